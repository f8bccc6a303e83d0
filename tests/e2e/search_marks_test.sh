# The places of a / find in a real terminal: the find in black on cyan, the
# text's other places on the page in white on cyan, gone after PgDn; then L's
# window of every line that holds the text, and Enter going to one.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/books.sh"
e2e_init "$1"

# "apple" on lines 5, 8, 12 and 40..59: 23 lines.
book=$({
  printf '@title Orchard\n@colours 0\n@pre\n'
  for n in $(seq 1 100); do
    case $n in
      5) echo "an apple a day" ;;
      8) echo "Apple pie" ;;
      12) echo "the APPLE tree" ;;
      4[0-9] | 5[0-9]) echo "apple $n" ;;
      *) echo "filler $n" ;;
    esac
  done
  printf '@end\n'
} | e2e_book orchard)

row_colours() {
  e2e_screen_colours | sed -n "$1p"
}
row_has() {  # row, colours, text
  row_colours "$1" | grep -qF "$2$3"
}
expect_row() {  # row, colours, text, what
  e2e_poll row_has "$1" "$2" "$3" || e2e_fail "$4: $(row_colours "$1" | cat -v)"
}
no_cyan_ground() {
  ! e2e_screen_colours | sed -n 2,24p | grep -qF "$(e2e_bg 3)"
}

e2e_start 80 25 xterm-256color "$book"
e2e_wait_for "filler 1"

e2e_send /
e2e_wait_for "Search forward - "
e2e_type "apple"
e2e_send Enter
expect_row 6 "$(e2e_colours 0 3)" "apple" "the find on line 5 in black on cyan"
expect_row 9 "$(e2e_colours 15 3)" "Apple" "line 8 marked in white on cyan"
expect_row 13 "$(e2e_colours 15 3)" "APPLE" "line 12 marked in white on cyan"

# The marks go with the page: lines 40..45 on the next page are not marked.
e2e_send PageDown
e2e_wait_for "apple 40"
e2e_poll no_cyan_ground || e2e_fail "marks after PgDn: $(e2e_screen_colours | grep -F "$(e2e_bg 3)" | cat -v)"

# L asks with /'s text as the default and lists every line, the count on top.
e2e_send l
e2e_wait_for "List places - apple"
e2e_send Enter
e2e_wait_for " 23 lines "
e2e_screen | sed -n 7p | grep -qF "│     5  an apple a day " || e2e_fail "the first entry: $(e2e_screen | sed -n 7p)"
expect_row 8 "$(e2e_colours 0 3)" "Apple" "the place in the second entry"
e2e_send Down Enter
# Enter goes to line 8 as / would, and marks the page's other places.
expect_row 9 "$(e2e_colours 0 3)" "Apple" "line 8 is the find"
expect_row 6 "$(e2e_colours 15 3)" "apple" "line 5 marked after Enter"
e2e_screen_lacks " 23 lines " || e2e_fail "the window should be closed"

e2e_send q
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code"
echo "search marks: all passed"
