# Sending text to a file and printing in a real terminal, with the printer
# pointed at a file: T and P end to end, byte for byte, a book in another
# code page selecting the printer's table for it, and "Printer not ready"
# when the printer's file cannot be opened.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/books.sh"
e2e_init "$1"

book=$(e2e_book output <<'BOOK'
@title Output Test Book
@output both
@lines
First **bold** line
┌─┐ @~hidden ~/shown
@end
BOOK
)
mkdir "$E2E_TMP/here"
cd "$E2E_TMP/here" || e2e_fail "no folder to run in"

e2e_start 80 25 xterm-256color "QUIRE_PRINTER='$E2E_TMP/lpt1' '$book'"
e2e_wait_for "Output Test Book"

# The file is written in the book's character set, box lines as bytes
# DA C4 BF; the hidden mark is left out, a shown tilde kept.
e2e_send T W
e2e_wait_for "Filename to send to:"
e2e_type "sent.txt"
e2e_send Enter
printf '\r\n\r\nFirst <bold> line\r\n\332\304\277 hidden ~/shown\r\n' >"$E2E_TMP/sent.expected"
e2e_poll cmp -s "$E2E_TMP/sent.expected" "$E2E_TMP/here/sent.txt" ||
  e2e_fail "sent file: $(od -c "$E2E_TMP/here/sent.txt" 2>&1)"

# Sending again to the same name asks first; N keeps the file.
e2e_send T W
e2e_wait_for "Filename to send to: sent.txt"
e2e_send Enter
e2e_wait_for "File already exists, Overwrite? (Y/N) Y"
e2e_send n
e2e_wait_gone "File already exists"
cmp -s "$E2E_TMP/sent.expected" "$E2E_TMP/here/sent.txt" || e2e_fail "the file was touched"

# Epson codes, page length 66, no pause: the corners print as blanks and
# the horizontal line as "-".
e2e_send P
e2e_wait_for "<H>ewlett Packard laser compatible or <E>pson dot matrix compatible ? E"
e2e_send Enter W
e2e_wait_for "Printing page length: 66"
e2e_send Enter
e2e_wait_for "Pause after each page ? (Y/N) Y"
e2e_send n
{
  printf '\033CB%72s1.\r\n' ''
  printf '\r\n%.0s' 1 2 3 4 5
  printf 'First \033Ebold\033F line\r\n -  hidden ~/shown\r\n'
  for i in $(seq 58); do printf '\r\n'; done
} >"$E2E_TMP/lpt1.expected"
e2e_poll cmp -s "$E2E_TMP/lpt1.expected" "$E2E_TMP/lpt1" || e2e_fail "printed: $(od -c "$E2E_TMP/lpt1" 2>&1 | head)"
e2e_send q
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code"

# A book in code page 852 (the sample book) selects the laser's PC-852
# symbol set right after the page-length command, once, and prints its
# letters as the book's bytes.
repo=$(cd "$(dirname "$0")/../.." && pwd)
"$E2E_BUILD/quire-bind" "$repo/books/diller.txt" --reader "$E2E_BUILD/quire" -o "$E2E_TMP/diller" >/dev/null ||
  e2e_fail "books/diller.txt was not bound"
e2e_start 80 25 xterm-256color "QUIRE_PRINTER='$E2E_TMP/lpt1-852' '$E2E_TMP/diller'"
e2e_wait_for "Čeština"
e2e_send Enter
e2e_wait_for "Zażółć gęślą jaźń."
e2e_send P
e2e_wait_for "<H>ewlett Packard laser compatible"
e2e_send H W
e2e_wait_for "Printing page length: 66"
e2e_send Enter
e2e_wait_for "Pause after each page ? (Y/N) Y"
e2e_send n
{
  printf '\033&l66P\033(17U%72s1.\r\n' ''
  printf '\r\n%.0s' 1 2 3 4 5
  printf 'Za\276\242\210\206 g\251\230l\245 ja\253\344.'
} >"$E2E_TMP/lpt1-852.expected"
starts_as_expected() {
  cmp -s -n "$(wc -c <"$E2E_TMP/lpt1-852.expected")" "$E2E_TMP/lpt1-852.expected" "$E2E_TMP/lpt1-852"
}
e2e_poll starts_as_expected || e2e_fail "printed in 852: $(od -c "$E2E_TMP/lpt1-852" 2>&1 | head)"
e2e_wait_gone "PRINTING"
e2e_expect_eq "$(grep -c $'\033(17U' "$E2E_TMP/lpt1-852")" 1 "symbol set selections"
e2e_send q
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code"

# A printer file in a missing folder opens nothing: the printer is not ready.
e2e_start 80 25 xterm-256color "QUIRE_PRINTER='$E2E_TMP/nodir/lpt1' '$book'"
e2e_wait_for "Output Test Book"
e2e_send P
e2e_wait_for "Printer not ready.  Press Esc."
e2e_send Enter
e2e_wait_keys_read
e2e_screen_has "Printer not ready.  Press Esc." || e2e_fail "Enter closed the message"
e2e_send Escape
e2e_wait_gone "Printer not ready"
e2e_send q
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code"
[ ! -e "$E2E_TMP/nodir" ] || e2e_fail "the missing folder was made"
echo PASS
