# The mouse wheel with QUIRE_MOUSE=on: reporting is on while the reader runs
# and off once it has ended; a turn of the wheel down or up, in either form
# of report, moves the page three lines, and does nothing in a question.
# Without the setting, reporting stays off and a wheel report moves nothing.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/books.sh"
e2e_init "$1"

book=$(e2e_numbered_book wheel 100 "Wheel Test Book")

position() {  # the bottom bar's position text, lines and per cent
  printf ' L:%s↑↓' "$1"
}
mouse_flag() { e2e_tmux display -p -t "$E2E_SESSION" '#{mouse_any_flag}'; }
sgr_wheel_down='1b 5b 3c 36 35 3b 34 30 3b 31 30 4d'   # Esc [ < 65;40;10 M
x10_wheel_up='1b 5b 4d 60 48 2a'                       # Esc [ M, 32+64, column 40, row 10

e2e_start 80 25 xterm-256color "QUIRE_MOUSE=on $book"
e2e_wait_for "$(position '   23  23% ')"
e2e_expect_eq "$(mouse_flag)" 1 "mouse reporting while the reader runs"
e2e_send -H $sgr_wheel_down
e2e_wait_for "$(position '   26  26% ')"
e2e_send -H $x10_wheel_up
e2e_wait_for "$(position '   23  23% ')"
# In a question the wheel does nothing: a field half typed is neither taken
# nor left.
e2e_send f
e2e_wait_for " Text Search - "
e2e_type "Lin"
e2e_send -H $sgr_wheel_down
e2e_send -H $x10_wheel_up
e2e_type "e 7"
e2e_wait_for " Text Search - Line 7 "
e2e_send Escape
e2e_wait_for "$(position '   23  23% ')"
e2e_send q
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code after q"
e2e_expect_eq "$(mouse_flag)" 0 "mouse reporting after q"

e2e_start 80 25 xterm-256color "$book"
e2e_wait_for "$(position '   23  23% ')"
e2e_expect_eq "$(mouse_flag)" 0 "mouse reporting without QUIRE_MOUSE"
e2e_send -H $sgr_wheel_down
e2e_send Down
e2e_wait_for "$(position '   24  24% ')"
e2e_send q
e2e_wait_exit >/dev/null
