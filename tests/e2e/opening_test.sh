# Opening at a place asked for on the command line: --line N shows the page
# at line N (past the end, the last page) even in a book of chapters and
# over the kept place, which then keeps it; --find TEXT opens at the first
# place of TEXT, and a text not found starts as usual with the search's
# message; a wrong value is refused before the screen is touched.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/books.sh"
e2e_init "$1"

book=$({
  printf '@title Opening Test Book\n@colours 0\n'
  for chapter in One Two Three; do
    printf '@chapter %s\n@pre\n' "$chapter"
    seq -f "$chapter line %03g" 1 300
    printf '@end\n'
  done
} | e2e_book opening)
state="$E2E_TMP/state"
reader() {  # the command that runs the book with the test's own records
  printf "QUIRE_STATE= XDG_STATE_HOME='%s' \"%s\" %s" "$state" "$book" "${1:-}"
}
top_line_is() {
  [ "$(e2e_screen | sed -n 2p)" = "$1" ]
}
expect_top_line() {
  e2e_poll top_line_is "$1" || e2e_fail "the page should start with '$1': $(e2e_screen | sed -n 2p)"
}

e2e_start 80 25 xterm-256color "$(reader '--line 450')"
expect_top_line "Two line 150"
e2e_send q
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code after --line"

# The place is kept as usual: the next start shows it at once.
e2e_start 80 25 xterm-256color "$(reader)"
expect_top_line "Two line 150"
e2e_send q
e2e_wait_exit >/dev/null

e2e_start 80 25 xterm-256color "$(reader '5 --line 100000')"
expect_top_line "Three line 278"
e2e_send q
e2e_wait_exit >/dev/null

# The find stands on the page's row 12, marked, as / shows it.
e2e_start 80 25 xterm-256color "$(reader "--find 'THREE LINE 001'")"
e2e_wait_for " L:  613 "
e2e_expect_eq "$(e2e_screen | sed -n 12p)" "Three line 001" "row 12 after --find"
e2e_screen_colours | sed -n 12p | grep -qF "$(e2e_colours 0 3)Three line 001" || e2e_fail "the find is not marked"
e2e_send q
e2e_wait_exit >/dev/null

e2e_start 80 25 xterm-256color "$(reader '--find nowhere')"
e2e_wait_for "- Forward search unsuccessful -"
e2e_send q
e2e_wait_exit >/dev/null
top=$(sed -n 's/^TopLine //p' "$state"/quire/*)
e2e_expect_eq "$top" 591 "the kept place after a find not found"

for wrong in "--line" "--line 0" "--line +5" "--find"; do
  e2e_start 80 25 xterm-256color "$(reader "$wrong") 2>'$E2E_TMP/error'"
  e2e_expect_eq "$(e2e_wait_exit)" 2 "exit code of $wrong"
  grep -q "see --help" "$E2E_TMP/error" || e2e_fail "no message for $wrong: $(cat "$E2E_TMP/error")"
done
