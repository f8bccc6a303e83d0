# quire-bind's input: standard input and pipes as the book, and the inputs
# it refuses with a message instead of failing on them.
. "$(dirname "$0")/lib.sh"
e2e_init "$1"
bind="$E2E_BUILD/quire-bind"
printf '@title Piped\nText from a pipe.\n' >"$E2E_TMP/book.txt"

# "-" and a pipe both read standard input's text, to its end.
out=$(printf '@title Piped\nText from a pipe.\n' | "$bind" --check -) || e2e_fail "a book on standard input was refused"
e2e_expect_eq "$(printf '%s\n' "$out" | head -1)" "standard input makes a sound book:" "the name of standard input"
out=$("$bind" --check <(cat "$E2E_TMP/book.txt")) || e2e_fail "a book in a pipe was refused"
case $out in *"makes a sound book"*) ;; *) e2e_fail "a pipe's book: $out" ;; esac
printf '@title Piped\nText from a pipe.\n' | "$bind" - -o "$E2E_TMP/piped" --reader "$E2E_BUILD/quire" ||
  e2e_fail "binding standard input failed"
[ -x "$E2E_TMP/piped" ] || e2e_fail "no program from standard input"
out=$(printf '# Piped Markdown\n\ntext\n' | "$bind" --check --from markdown - 2>/dev/null) ||
  e2e_fail "Markdown on standard input was refused"
case $out in *"title characters       14 of 30"*) ;; *) e2e_fail "Markdown on standard input: $out" ;; esac

# Refusals: exit 1, one clear message, no crash.
mkdir "$E2E_TMP/folder"
truncate -s 9M "$E2E_TMP/huge.txt"
chmod 600 "$E2E_TMP/book.txt"
refused() { # expected message, then the arguments
  local expected=$1 err code
  shift
  err=$("$@" 2>&1 >/dev/null)
  code=$?
  e2e_expect_eq "$code" 1 "exit code of $*"
  case $err in *"$expected"*) ;; *) e2e_fail "$*: expected \"$expected\", got: $err" ;; esac
}
refused "cannot read $E2E_TMP/folder: it is a folder, not a file" "$bind" --check "$E2E_TMP/folder"
refused "is larger than 8388608 bytes, more than any book can hold" "$bind" --check "$E2E_TMP/huge.txt"
refused "is larger than 8388608 bytes" sh -c "head -c 9000000 /dev/zero | '$bind' --check -"
refused "cannot read $E2E_TMP/book.txt: Permission denied" \
  setpriv --reuid=65534 --regid=65534 --clear-groups "$bind" --check "$E2E_TMP/book.txt"

# Mistakes are shown up to fifty, and all of them counted.
for k in $(seq 70); do printf 'line %s \001\n' "$k"; done >"$E2E_TMP/bad.txt"
err=$("$bind" --check "$E2E_TMP/bad.txt" 2>&1 >/dev/null)
e2e_expect_eq "$(printf '%s\n' "$err" | grep -c 'control character')" 50 "mistakes shown"
case $err in *"... and 20 more mistakes: 70 in all, the first 50 shown"*) ;; *) e2e_fail "no count: $err" ;; esac
echo "bind input: ok"
