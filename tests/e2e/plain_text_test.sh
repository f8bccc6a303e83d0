# The reader whose output is no terminal: quire | cat in a real terminal
# writes the book as UTF-8 text and leaves the terminal alone, --text does
# the same on the terminal, a book that does not permit sending refuses
# with a line on standard error, and --help and --version answer on
# standard output.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/books.sh"
e2e_init "$1"

book=$(e2e_book text <<'BOOK'
@title Text Test Book
@output send
@margin 2
@lines
First **bold** line
┌─┐ @~hidden ~/shown é
@end
BOOK
)
closed=$(printf '@title Closed Book\n@output print\n@pre\nsecret\n@end\n' | e2e_book closed)
printf '  First bold line\n  ┌─┐ hidden ~/shown é\n' >"$E2E_TMP/text.expected"

# Through a pipe, started from a terminal: the text and nothing else, and
# the terminal left as it was, the shell's screen showing no more than the
# shell printed.
e2e_start 80 25 xterm-256color "'$book' | cat >'$E2E_TMP/text.pipe'"
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code through a pipe"
cmp -s "$E2E_TMP/text.expected" "$E2E_TMP/text.pipe" || e2e_fail "through a pipe: $(od -c "$E2E_TMP/text.pipe")"
e2e_expect_eq "$(e2e_screen | grep -c .)" 0 "lines on the terminal"
e2e_expect_eq "$(e2e_tmux display-message -p -t "$E2E_SESSION" '#{alternate_on}')" 0 "alternate screen"

# Into a file and with --text on the terminal: the same bytes.
"$book" >"$E2E_TMP/text.out" </dev/null || e2e_fail "writing to a file failed"
cmp -s "$E2E_TMP/text.expected" "$E2E_TMP/text.out" || e2e_fail "file: $(od -c "$E2E_TMP/text.out")"
e2e_start 80 25 xterm-256color "'$book' --text >'$E2E_TMP/text.tty'"
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code of --text"
cmp -s "$E2E_TMP/text.expected" "$E2E_TMP/text.tty" || e2e_fail "--text: $(od -c "$E2E_TMP/text.tty")"

# A book that may only be printed: one line on standard error, exit 1,
# nothing on standard output.
code=0
"$closed" >"$E2E_TMP/closed.out" 2>"$E2E_TMP/closed.err" </dev/null || code=$?
e2e_expect_eq "$code" 1 "exit code of a closed book"
e2e_expect_eq "$(wc -c <"$E2E_TMP/closed.out")" 0 "standard output of a closed book"
e2e_expect_eq "$(wc -l <"$E2E_TMP/closed.err")" 1 "lines on standard error"
grep -q "not permit" "$E2E_TMP/closed.err" || e2e_fail "the refusal: $(cat "$E2E_TMP/closed.err")"
# Renamed, it speaks as its new name.
cp "$closed" "$E2E_TMP/lighthouse"
"$E2E_TMP/lighthouse" >/dev/null 2>"$E2E_TMP/renamed.err" </dev/null
grep -q "^lighthouse: the author" "$E2E_TMP/renamed.err" || e2e_fail "renamed refusal: $(cat "$E2E_TMP/renamed.err")"
# A name that holds an escape sequence is shown escaped, not obeyed.
cp "$closed" "$E2E_TMP/$(printf 'owned\033]0;title\007')"
"$E2E_TMP/$(printf 'owned\033]0;title\007')" >/dev/null 2>"$E2E_TMP/escaped.err" </dev/null
grep -q '^owned\\033]0;title\\007: the author' "$E2E_TMP/escaped.err" ||
  e2e_fail "escaped name: $(od -c "$E2E_TMP/escaped.err")"

# --help in the terminal: the usage on the ordinary screen, exit 0.
e2e_start 80 50 xterm-256color "'$E2E_BUILD/quire' --help"
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code of --help"
e2e_screen_has "Keys:" || e2e_fail "no usage"
e2e_screen_has "QUIRE_STATE" || e2e_fail "the usage does not name QUIRE_STATE"
e2e_screen_has "Ctrl-Z          stop; fg goes on" || e2e_fail "the usage does not name Ctrl-Z"
e2e_screen_has "Q, Ctrl-C       quit at once" || e2e_fail "the usage does not name Ctrl-C"
e2e_screen_has "A file that exists: Y or Enter overwrites it" || e2e_fail "the usage does not give the answers"
version=$("$E2E_BUILD/quire" --version) || e2e_fail "--version failed"
case $version in "quire "[0-9]*) ;; *) e2e_fail "--version: $version" ;; esac
bind_version=$("$E2E_BUILD/quire-bind" --version) || e2e_fail "quire-bind --version failed"
e2e_expect_eq "$bind_version" "quire-bind ${version#quire }" "quire-bind --version"
