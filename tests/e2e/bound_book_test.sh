# A bound book as authors and packagers treat it: stripped (strip,
# strip --strip-debug, objcopy --strip-all), run without /proc, run
# execute-only by another user, with a byte appended: the same book shows.
# A book damaged in its record, a text block, its header or its phrases is
# refused with exit code 2 and a message naming the fault. quire-bind takes
# as --reader only a Quire reader of its own format, binds onto a bound
# book by replacing its book, and a break signal or a file-size limit while
# it writes leaves no unfinished file.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/books.sh"
e2e_init "$1"

book=$(e2e_book bound <<'TEXT'
@title Bound and Stripped
@info Made to be stripped by packagers.
@chapter First
The text of the first chapter.
@chapter Second
The text of the second chapter.
TEXT
)

# Runs the command and checks the book's menu, a page, its title and its
# information window, then Q and exit code 0.
shows_book() {
  local command=$1 what=$2
  e2e_start 80 25 xterm-256color "$command"
  e2e_wait_for "Second"
  e2e_send Enter
  e2e_wait_for "The text of the first chapter."
  e2e_wait_for "Bound and Stripped"
  e2e_send i
  e2e_wait_for "Made to be stripped by packagers."
  e2e_send Escape
  e2e_wait_gone "Made to be stripped by packagers."
  e2e_send q
  local code
  code=$(e2e_wait_exit)
  [ "$code" = 0 ] || e2e_fail "$what: exit code $code"
}

copy() {
  cp "$book" "$E2E_TMP/$1" && printf '%s\n' "$E2E_TMP/$1"
}

echo "-- stripped and changed as packagers do"
program=$(copy stripped) && strip "$program" || e2e_fail "strip failed"
shows_book "$program" "after strip"
program=$(copy debug-stripped) && strip --strip-debug "$program" || e2e_fail "strip --strip-debug failed"
shows_book "$program" "after strip --strip-debug"
program=$(copy objcopied) && objcopy --strip-all "$program" || e2e_fail "objcopy --strip-all failed"
shows_book "$program" "after objcopy --strip-all"
program=$(copy appended) && printf 'x' >>"$program"
shows_book "$program" "with a byte appended"

echo "-- without /proc"
if unshare -m sh -c 'umount -l /proc && ! test -e /proc/self' 2>/dev/null; then
  shows_book "unshare -m sh -c 'umount -l /proc && ! test -e /proc/self && exec $book'" "without /proc"
else
  echo "SKIP: no mount namespace with /proc unmounted can be made here"
fi

echo "-- execute-only for another user"
if [ "$(id -u)" = 0 ] && id nobody >/dev/null 2>&1 && command -v setpriv >/dev/null; then
  chmod 711 "$E2E_TMP"
  program=$(copy execute-only) && chmod 711 "$program"
  as_nobody="setpriv --reuid=nobody --regid=nogroup --clear-groups"
  ! $as_nobody cat "$program" >/dev/null 2>&1 || e2e_fail "nobody can read the execute-only program"
  shows_book "$as_nobody $program" "execute-only"
else
  echo "SKIP: needs root, the user nobody and setpriv"
fi

echo "-- damaged books"
image=48 header=$((48 + 5 * 64512)) phrases=$((48 + 359506))
while read -r name offset fault; do
  program=$(copy "damaged-$name")
  at=$(e2e_region_at "$program")
  [ -n "$at" ] || e2e_fail "no book region in the bound book"
  e2e_flip_bit "$program" $((at + offset))
  code=0
  "$program" </dev/null >/dev/null 2>"$E2E_TMP/err" || code=$?
  [ "$code" = 2 ] || e2e_fail "$name: exit code $code, not 2"
  grep -qF "damaged-$name: the book in this program is damaged: $fault" "$E2E_TMP/err" ||
    e2e_fail "$name: the message was: $(cat "$E2E_TMP/err")"
done <<CASES
marker 2 the book region's marker is damaged
record 16 the book region has format version 0 where 1 is known
block $((image + 200)) the book region's checksum does not match its bytes
header $((header + 4)) the book region's checksum does not match its bytes
phrases $((phrases + 1)) the book region's checksum does not match its bytes
CASES

echo "-- readers quire-bind takes and refuses"
source_text="$E2E_TMP/bound.txt"
newer="$E2E_TMP/newer-reader"
cp "$E2E_BUILD/quire" "$newer"
e2e_flip_bit "$newer" $(($(e2e_region_at "$newer") + 17))
printf 'not a program\n' >"$E2E_TMP/text"
while read -r reader found; do
  out="$E2E_TMP/refused"
  code=0
  "$E2E_BUILD/quire-bind" "$source_text" -o "$out" --reader "$reader" 2>"$E2E_TMP/err" || code=$?
  [ "$code" = 1 ] || e2e_fail "--reader $reader: exit code $code, not 1"
  grep -qF "$reader $found" "$E2E_TMP/err" || e2e_fail "--reader $reader: the message was: $(cat "$E2E_TMP/err")"
  [ ! -e "$out" ] || e2e_fail "--reader $reader: something was written"
done <<CASES
/bin/ls is not a Quire reader (it holds no book region)
$E2E_TMP/text is not a Quire reader (it holds no book region)
$newer is a Quire reader of a newer format (version 257; version 1 is written here)
CASES

rebound=$(e2e_numbered_book other 30 "Bound Again")
"$E2E_BUILD/quire-bind" --image "$E2E_TMP/other.image" --phrases "$E2E_TMP/other.phrases" --reader "$book" \
  -o "$E2E_TMP/rebound" || e2e_fail "cannot bind onto a bound book"
[ "$(stat -c %s "$E2E_TMP/rebound")" = "$(stat -c %s "$E2E_BUILD/quire")" ] ||
  e2e_fail "a book bound onto a bound book is not the reader's size"
[ "$(stat -c %s "$rebound")" = "$(stat -c %s "$E2E_BUILD/quire")" ] || e2e_fail "a bound book is not the reader's size"
e2e_start 80 25 xterm-256color "$E2E_TMP/rebound"
e2e_wait_for "Bound Again"
e2e_wait_for "Line 1"
e2e_send q
[ "$(e2e_wait_exit)" = 0 ] || e2e_fail "the rebound book did not end with 0"

echo "-- a break signal while quire-bind writes"
# A reader made large with zeros after its code, so that the write lasts
# long enough to be caught: stopped as soon as its unfinished file shows,
# signalled, continued.
large="$E2E_TMP/large-reader"
cp "$E2E_BUILD/quire" "$large" && truncate -s +400M "$large"
mkdir "$E2E_TMP/out"
set -m  # background jobs of their own, which do not ignore INT
for signal in INT TERM HUP; do
  "$E2E_BUILD/quire-bind" "$source_text" -o "$E2E_TMP/out/book" --reader "$large" 2>/dev/null &
  binder=$!
  deadline=$((SECONDS + E2E_TIMEOUT))
  until compgen -G "$E2E_TMP/out/.quire-*" >/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] && kill -0 "$binder" 2>/dev/null || break
  done
  kill -STOP "$binder" 2>/dev/null
  [ ! -e "$E2E_TMP/out/book" ] || e2e_fail "$signal: the write ended before it could be caught"
  kill -"$signal" "$binder"
  kill -CONT "$binder"
  code=0
  { wait "$binder"; } 2>/dev/null || code=$?
  [ "$code" -gt 128 ] || e2e_fail "$signal: quire-bind ended with $code, not by the signal"
  leftovers=$(ls -A "$E2E_TMP/out")
  [ -z "$leftovers" ] || e2e_fail "$signal: left behind: $leftovers"
done
set +m

echo "-- a file-size limit while quire-bind writes"
code=0
(ulimit -f 100 && exec "$E2E_BUILD/quire-bind" "$source_text" -o "$E2E_TMP/out/book") 2>"$E2E_TMP/err" || code=$?
e2e_expect_eq "$code" 1 "exit code past the file-size limit"
grep -q "cannot write" "$E2E_TMP/err" || e2e_fail "past the file-size limit: $(cat "$E2E_TMP/err")"
leftovers=$(ls -A "$E2E_TMP/out")
[ -z "$leftovers" ] || e2e_fail "the file-size limit left behind: $leftovers"
echo "PASS"
