# The mouse wheel with QUIRE_MOUSE=on: reporting is on while the reader runs
# and off once it has ended; a turn of the wheel down or up, in either form
# of report, moves the page three lines, and does nothing in a question.
# In the chapter menu a turn moves the highlight one entry. Without the
# setting, reporting stays off and a wheel report moves nothing.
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

menu_book=$({
  printf '@title Wheel Menu\n@colours 0\n'
  for chapter in One Two Three; do printf '@chapter %s\n@pre\n%s text\n@end\n' "$chapter" "$chapter"; done
} | e2e_book wheel_menu)
# The colours of a chapter's entry: the highlight is black on cyan.
highlighted() {
  e2e_screen_colours | grep -qF "$(e2e_colours 0 3)$1"
}
e2e_start 80 25 xterm-256color "QUIRE_MOUSE=on QUIRE_STATE=off $menu_book"
e2e_wait_for "Use arrow keys or type letters:"
e2e_poll highlighted One || e2e_fail "the menu should open on One"
e2e_send -H $sgr_wheel_down
e2e_poll highlighted Two || e2e_fail "a turn down should highlight Two, the next entry"
e2e_send -H $sgr_wheel_down
e2e_poll highlighted Three || e2e_fail "a second turn down should highlight Three"
e2e_send -H $x10_wheel_up
e2e_poll highlighted Two || e2e_fail "a turn up should highlight Two again"
e2e_send Enter
e2e_wait_for "Two text"
e2e_send q
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code after the menu"

e2e_start 80 25 xterm-256color "$book"
e2e_wait_for "$(position '   23  23% ')"
e2e_expect_eq "$(mouse_flag)" 0 "mouse reporting without QUIRE_MOUSE"
e2e_send -H $sgr_wheel_down
e2e_send Down
e2e_wait_for "$(position '   24  24% ')"
e2e_send q
e2e_wait_exit >/dev/null
