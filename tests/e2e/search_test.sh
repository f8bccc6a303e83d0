# The text search in a real terminal: a search typed and edited in the
# field, the find on row 12 with its characters marked, R, the failure
# message, and Esc and Down at the prompts.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/books.sh"
e2e_init "$1"

book=$(e2e_numbered_book six_hundred 600 "Search Test Book")

bottom() {  # the bottom bar for a position text of columns 4..14
  printf ' L:%s↑↓ PgUp/PgDn Home End  F=Find R=Repeat                     Q=Quit' "$1"
}
row() {
  e2e_screen | sed -n "$1p"
}
field_is() {  # the prompt and the 37 cells of the field, trailing blanks cut
  [ "$(row 25 | cut -c1-52 | sed 's/ *$//')" = "$(printf ' Text Search - %s' "$1" | sed 's/ *$//')" ]
}
# The cursor at column x (from 0) of the bottom row, shown.
cursor_at() {
  [ "$(e2e_cursor)" = "$1 24 1" ]
}
expect_field() {  # text, cursor column from 0
  e2e_poll field_is "$1" || e2e_fail "the field should hold '$1'"
  e2e_poll cursor_at "$2" || e2e_fail "the cursor should be at $2 behind '$1'"
}

e2e_start 80 25 xterm-256color "$book"
e2e_wait_for "$(bottom '   23   4% ')"

# The field starts at column 16 (x 15), just behind the prompt.
e2e_send f
expect_field "" 15
e2e_type "lie 2x"
expect_field "lie 2x" 21
e2e_send BSpace
e2e_type "5"
expect_field "lie 25" 21
e2e_send Home Right Right
e2e_type "n"
expect_field "line 25" 18
# Ins switches to overwriting; Del removes under the cursor.
e2e_send IC Home
e2e_type "L"
expect_field "Line 25" 16
e2e_send End Left DC
expect_field "Line 2" 21
e2e_type "5"
expect_field "Line 25" 22
e2e_send IC Enter
e2e_wait_for " Search: G)lobal, L)ocal - : G"
e2e_poll cursor_at 29 || e2e_fail "the cursor should stand on the G"
e2e_send Enter

# Line 25 is found and stands on row 12, its seven characters marked in
# black on cyan; the rest of the row keeps the page's colours.
e2e_wait_for "$(bottom '   37   6% ')"
e2e_expect_eq "$(row 12)" "Line 25" "row 12 after the find"
e2e_screen_colours | sed -n 12p | grep -qF "$(e2e_colours 0 3)Line 25" ||
  e2e_fail "the find is not marked: $(e2e_screen_colours | sed -n 12p | cat -v)"
e2e_expect_eq "$(e2e_screen_colours | grep -cF "$(e2e_bg 3)")" 1 "rows with a mark"
e2e_expect_eq "$(e2e_cursor | cut -d' ' -f3)" 0 "cursor hidden after the search"

# R finds the next line that holds the text, Line 250: only its first seven
# characters are marked.
e2e_send r
e2e_wait_for "$(bottom '  262  44% ')"
e2e_expect_eq "$(row 12)" "Line 250" "row 12 after R"
e2e_screen_colours | sed -n 12p | grep -qF "$(e2e_colours 0 3)Line 25$(printf '\033[')" ||
  e2e_fail "the repeat find is not marked: $(e2e_screen_colours | sed -n 12p | cat -v)"
e2e_screen_colours | sed -n 12p | grep -qF "$(e2e_bg 3)Line 250" &&
  e2e_fail "the mark runs past the find: $(e2e_screen_colours | sed -n 12p | cat -v)"
e2e_send r
e2e_wait_for "$(bottom '  263  44% ')"

# Esc in the field gives the old text back and ends the command.
e2e_send f
expect_field "Line 25" 22
e2e_type "xyz"
expect_field "xyz" 18
e2e_send Escape
e2e_wait_for "$(bottom '  263  44% ')"
e2e_expect_eq "$(e2e_cursor | cut -d' ' -f3)" 0 "cursor hidden after Esc"
# Down ends the edit like Enter; Esc at the scope question cancels.
e2e_send f
expect_field "Line 25" 22
e2e_send Down
e2e_wait_for " Search: G)lobal, L)ocal - : G"
e2e_send Escape
e2e_wait_for "$(bottom '  263  44% ')"

# A search that finds nothing says so for a moment, then the bar is back.
e2e_send f
e2e_type "absent"
e2e_send Enter
e2e_wait_for " Search: G)lobal, L)ocal - : G"
e2e_send l
e2e_wait_for "- Local search unsuccessful -"
e2e_expect_eq "$(row 25)" "                         - Local search unsuccessful -" "the message, centred"
e2e_screen_colours | sed -n 25p | grep -qF "$(e2e_fg 14)- Local search unsuccessful -" ||
  e2e_fail "the message should be yellow on black: $(e2e_screen_colours | sed -n 25p | cat -v)"
e2e_wait_for "$(bottom '  263  44% ')"
e2e_expect_eq "$(row 12)" "Line 251" "the page stays after a failure"

e2e_send q
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code"
echo "search: all passed"
