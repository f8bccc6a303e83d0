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
e2e_wait_for "quire needs at least 80 x 24."
e2e_send End
resize 60 24
e2e_wait_for "The terminal is 60 x 24;"

# Large enough again: the same screen as before, cell for cell.
resize 80 25
e2e_expect_screen_visible "$E2E_TMP/at25"

# A question asked at 25 rows keeps them until it is answered; then the
# page is drawn for the new rows.
e2e_send Escape
e2e_wait_for "  Quit? (Y/N) Y  "
resize 80 30
e2e_poll row_is 25 "  Quit? (Y/N) Y  PgUp/PgDn Home End  F=Find R=Repeat                     Q=Quit" ||
  e2e_fail "the question should stay on row 25"
cursor_on_answer() {
  [ "$(e2e_cursor)" = "14 24 1" ]
}
e2e_poll cursor_on_answer || e2e_fail "the cursor should stand on the default answer"
e2e_send n
wait_row 30 "$(bottom '   50  50% ')"
wait_row 2 "Line 23"

e2e_send q
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code"
echo "resize: all passed"
