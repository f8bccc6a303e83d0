# QUIRE_TRACE: the file gets the capabilities the terminal lacks, the keys
# read with their bytes, and each presentation with its bytes and why; it is
# made for the user only, a symbolic link is not followed, and a file that
# cannot be opened is one message while the reader runs as ever. Without
# the setting nothing is written.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/books.sh"
e2e_init "$1"

book=$(e2e_numbered_book trace 100 "Trace Test Book")
trace=$E2E_TMP/trace.log

e2e_start 80 25 xterm-256color "QUIRE_TRACE=$trace $book"
e2e_wait_for "Trace Test Book"
e2e_send PageDown
e2e_wait_for "Line 24"
e2e_send q
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code after q"
[ -f "$trace" ] || e2e_fail "no trace file"
grep -q '^terminal xterm-256color lacks: .*Sync' "$trace" || e2e_fail "no line of what the terminal lacks"
grep -q '^read 4 bytes: "\\e\[6~"$' "$trace" || e2e_fail "the bytes of PgDn are not traced"
grep -q '^key PgDn (00 51)$' "$trace" || e2e_fail "the PgDn key is not traced"
grep -q "^key 'q' (71 00)$" "$trace" || e2e_fail "the q key is not traced"
grep -q '^sent [0-9]* bytes (present: full redraw, 25 changed rows): "\\e\[?1049h' "$trace" ||
  e2e_fail "the first presentation is not traced"
grep -q '^sent [0-9]* bytes (present: .*changed row' "$trace" || e2e_fail "no presentation of changed rows"
grep -q '^sent [0-9]* bytes (leaving full-screen mode)' "$trace" || e2e_fail "leaving is not traced"
e2e_expect_eq "$(stat -c %a "$trace")" 600 "the trace file's mode"

# A symbolic link is not followed: one message, and the reader runs.
ln -s "$E2E_TMP/elsewhere" "$E2E_TMP/link"
e2e_start 80 25 xterm-256color "QUIRE_TRACE=$E2E_TMP/link $book 2>$E2E_TMP/errors"
e2e_wait_for "Trace Test Book"
e2e_send q
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code with a trace file that cannot be opened"
[ ! -e "$E2E_TMP/elsewhere" ] || e2e_fail "the trace followed a symbolic link"
e2e_expect_eq "$(wc -l <"$E2E_TMP/errors")" 1 "messages for a trace file that cannot be opened"
grep -q "cannot write the terminal trace to $E2E_TMP/link" "$E2E_TMP/errors" ||
  e2e_fail "the message does not name the trace file: $(cat "$E2E_TMP/errors")"

# Without the setting nothing is written.
rm -f "$trace"
e2e_start 80 25 xterm-256color "$book"
e2e_wait_for "Trace Test Book"
e2e_send q
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code without a trace"
[ ! -e "$trace" ] || e2e_fail "a trace without QUIRE_TRACE"
echo "PASS"
