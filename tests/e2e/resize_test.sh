# A terminal that changes size under the reader: the page and the bars are
# drawn for the new rows from the same place; a question on the screen keeps
# its rows until it is answered; smaller than 80 x 24 a notice says so, and
# the screen comes back as it was when the terminal is large enough again.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/books.sh"
e2e_init "$1"

book=$(e2e_numbered_book hundred 100 "Numbered Test Book")

bottom() {  # the bottom bar for a position text of columns 4..14
  printf ' L:%s↑↓ PgUp/PgDn Home End  F=Find R=Repeat                     Q=Quit' "$1"
}
row_is() {  # ROW TEXT
  [ "$(e2e_screen | sed -n "${1}p")" = "$2" ]
}
row_has() {  # ROW TEXT
  e2e_screen | sed -n "${1}p" | grep -qF -- "$2"
}
wait_row() {  # ROW TEXT
  e2e_poll row_is "$1" "$2" || e2e_fail "row $1 should read: $2"
}
resize() {
  e2e_tmux resize-window -t "$E2E_SESSION" -x "$1" -y "$2" || e2e_fail "tmux cannot resize to $1 x $2"
}

e2e_start 80 25 xterm-256color "$book"
e2e_wait_for "$(bottom '   23  23% ')"
e2e_send PageDown
e2e_wait_for "$(bottom '   45  45% ')"
e2e_screen_visible >"$E2E_TMP/at25"

# Taller: the page runs on to row 39, the bar moves to row 40.
resize 80 40
wait_row 40 "$(bottom '   60  60% ')"
wait_row 2 "Line 23"
wait_row 39 "Line 60"
e2e_send PageDown
wait_row 40 "$(bottom '   97  97% ')"
e2e_send PageUp
wait_row 40 "$(bottom '   60  60% ')"

# Wider and shorter: the page is 80 columns as before, the rest blank.
resize 120 30
wait_row 30 "$(bottom '   50  50% ')"
wait_row 2 "Line 23"

# Too small: a notice with both sizes; keys typed at it are dropped.
resize 70 20
e2e_wait_for "The terminal is 70 x 20;"
e2e_wait_for "hundred needs at least 80 x 24."
e2e_send End
resize 60 24
e2e_wait_for "The terminal is 60 x 24;"

# Large enough again: the same screen as before, cell for cell.
resize 80 25
e2e_expect_screen_visible "$E2E_TMP/at25"

# A question, the menu or a window open while the terminal changes size is
# drawn again over the page of the new size, its typed text and cursor kept.
e2e_send Escape
e2e_wait_for "  Quit? (Y/N) Y  "
resize 80 30
quit_row="  Quit? (Y/N) Y  PgUp/PgDn Home End  F=Find R=Repeat                     Q=Quit"
wait_row 30 "$quit_row"
wait_row 29 "Line 50"
cursor_at() {  # COLUMN ROW, 0-based as tmux gives them
  [ "$(e2e_cursor)" = "$1 $2 1" ]
}
e2e_poll cursor_at 14 29 || e2e_fail "the cursor should stand on the default answer"
resize 80 24
wait_row 24 "$quit_row"
e2e_poll cursor_at 14 23 || e2e_fail "the cursor should stand on the default answer after a shrink"
e2e_send n
wait_row 24 "$(bottom '   44  44% ')"

# The line editor: typed text and the cursor in the field.
e2e_send f
e2e_wait_for "Text Search"
e2e_type "ine 4"
e2e_send Left
resize 100 40
e2e_poll row_has 40 " Text Search - ine 4" || e2e_fail "the field on row 40"
e2e_poll cursor_at 19 39 || e2e_fail "the cursor should stay in the field"
e2e_send Home
e2e_type "l"
resize 80 25
e2e_poll row_has 25 " Text Search - line 4" || e2e_fail "the field on row 25"
e2e_send Escape
wait_row 25 "$(bottom '   45  45% ')"

# The information window over the new page, and the page whole after it.
e2e_send i
e2e_wait_for "┌"
resize 80 40
wait_row 39 "Line 60"
e2e_poll row_has 20 " └───" || e2e_fail "the window's bottom edge on row 20"
resize 80 24
e2e_wait_for "└"
e2e_send Escape
wait_row 10 "Line 31"
wait_row 24 "$(bottom '   44  44% ')"
e2e_send q
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code"

# The chapter menu with typed letters, through a grow and a shrink to 24
# rows, where 56 chapters move up a row to stay clear of the prompt.
menu_book=$( {
  printf '@title Menu Resize Book\n'
  for i in $(seq 56); do printf '@chapter Part %02d\nText of part %d.\n' "$i" "$i"; done
} | e2e_book menu_resize)
e2e_start 80 25 xterm-256color "$menu_book"
e2e_wait_for "Use arrow keys or type letters: "
e2e_type "part 3"
resize 90 40
wait_row 39 "│                Use arrow keys or type letters: part 3                        │"
resize 80 24
wait_row 23 "│                Use arrow keys or type letters: part 3                        │"
row_has 22 "Part 19" || e2e_fail "the first column's last entry on row 22"
e2e_poll cursor_at 55 22 || e2e_fail "the cursor after the typed letters"
e2e_send Enter
e2e_wait_for "Text of part 30."
e2e_send q
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code"

# Q and Esc at the notice quit, as it says, wherever the reader was.
for key in q Escape; do
  e2e_start 80 25 xterm-256color "$book"
  e2e_wait_for "$(bottom '   23  23% ')"
  e2e_send f
  e2e_wait_for "Text Search"
  resize 70 20
  e2e_wait_for "Q quits."
  e2e_send "$key"
  e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code after $key at the notice"
done
echo "resize: all passed"
