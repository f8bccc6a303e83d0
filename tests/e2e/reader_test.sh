# The reader in a real terminal: the first screen cell for cell, the moves,
# colour cycling, the quit question, Q, the colour option, a damaged book
# and a terminal too small.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/books.sh"
e2e_init "$1"
expected=$(dirname "$0")/expected

book=$(e2e_numbered_book hundred 100 "Numbered Test Book")

bottom() {  # the bottom bar for a position text of columns 4..14
  printf ' L:%s↑↓ PgUp/PgDn Home End  F=Find R=Repeat                     Q=Quit' "$1"
}

e2e_start 80 25 xterm-256color "$book"
e2e_wait_for "$(bottom '   23  23% ')"
e2e_expect_screen "$expected/first_screen_25.txt"
# Status bars in black on light grey, text in light grey on black (scheme 0).
e2e_screen_colours | head -1 | grep -qF "$(e2e_colours 0 7)Numbered Test Book" ||
  e2e_fail "top bar colours: $(e2e_screen_colours | head -1 | cat -v)"
e2e_expect_eq "$(e2e_cursor | cut -d' ' -f3)" 0 "cursor hidden on the page"

move() {  # keys, then the position the bottom bar must show
  local position=$1
  shift
  e2e_send "$@"
  e2e_wait_for "$(bottom "$position")"
}
move '   45  45% ' PageDown
move '   46  46% ' Down
move '   47  47% ' Space
move '   46  46% ' Up
move '   24  24% ' PageUp
move '  100 100% ' End
move '   23  23% ' Home
move '  100 100% ' C-PageDown
move '   23  23% ' C-PageUp
move '  100 100% ' S-F3
move '   23  23% ' C-F10
row2_is() {
  [ "$(e2e_screen | sed -n 2p)" = "$1" ]
}
row2_is_not() {
  ! row2_is "$1"
}
e2e_send Right Right
e2e_poll row2_is_not "Line 1" || e2e_fail "sideways scroll did not move the page"
e2e_send Tab Tab
e2e_poll row2_is "" || e2e_fail "scrolled past every line, the page should be blank"
e2e_send BTab BTab Left Left
e2e_poll row2_is "Line 1" || e2e_fail "back at offset 0 the page should show Line 1"

# Alt with a key the PC gives no code for does nothing; Alt-Space is a
# blank, which moves down a line.
e2e_send M-Enter M-1 M-0 M-- M-= M-/ M-, M-BSpace M-Tab
e2e_send M-Space
e2e_wait_for "$(bottom '   24  24% ')"
e2e_screen_lacks "Quit?" || e2e_fail "an Alt key opened the quit question"
e2e_send Up
e2e_wait_for "$(bottom '   23  23% ')"

# Alt-C: scheme 1 has the status bars in black on dark grey.
e2e_send M-c
e2e_poll sh -c "tmux -L $E2E_SOCKET capture-pane -p -e -t $E2E_SESSION | head -1 | grep -qF '$(e2e_bg 8)'" ||
  e2e_fail "Alt-C did not change the status bar colours"

# The quit question: N goes back, Enter quits.
e2e_send Escape
e2e_wait_for "  Quit? (Y/N) Y  "
e2e_expect_eq "$(e2e_cursor)" "14 24 1" "cursor on the default answer"
e2e_send x F1 Up
e2e_wait_keys_read
e2e_screen_has "  Quit? (Y/N) Y  " || e2e_fail "x, F1 or Up ended the quit question"
e2e_send n
e2e_wait_for "$(bottom '   23  23% ')"
e2e_send Escape
e2e_wait_for "Quit? (Y/N)"
e2e_send Enter
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code after the quit question"

# Q quits at once, in either case.
for q in q Q; do
  e2e_start 80 25 xterm-256color "$book"
  e2e_wait_for "$(bottom '   23  23% ')"
  e2e_send "$q"
  e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code after $q"
done

# Fifty rows: a taller page.
e2e_start 80 50 xterm-256color "$book"
e2e_wait_for "$(bottom '   48  48% ')"
e2e_send PageDown
e2e_wait_for "$(bottom '   95  95% ')"
e2e_send q
e2e_wait_exit >/dev/null

# The colour option's message stays on the ordinary screen.
e2e_start 80 25 xterm-256color "$book 19"
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code of a bad colour option"
e2e_wait_for "Valid colours 0..18"
e2e_start 80 25 xterm-256color "$book 18"
e2e_wait_for "Numbered Test Book"
e2e_screen_colours | sed -n 2p | grep -qF "$(e2e_colours 14 6)" ||
  e2e_fail "scheme 18 should show yellow on brown"
e2e_send q
e2e_wait_exit >/dev/null

# Ctrl-C ends the program at once and gives the terminal back.
# (The shell stays a moment: tmux scrolls a dead pane by a line.)
e2e_start 80 25 xterm-256color "$book; stty -a | head -1 | cut -d';' -f1; sleep 2"
e2e_wait_for "$(bottom '   23  23% ')"
e2e_send C-c
e2e_wait_for "^C"
e2e_wait_for "speed"

# A damaged book is refused before anything is shown.
cp "$book" "$E2E_TMP/damaged"
e2e_flip_bit "$E2E_TMP/damaged" $(($(e2e_region_at "$book") + 320000))
e2e_start 80 25 xterm-256color "$E2E_TMP/damaged 2>$E2E_TMP/damaged.err"
e2e_expect_eq "$(e2e_wait_exit)" 2 "exit code of a damaged book"
grep -q "damaged: the book region's checksum does not match" "$E2E_TMP/damaged.err" ||
  e2e_fail "damaged book message: $(cat "$E2E_TMP/damaged.err")"

# Too small a terminal gets a message, not a garbled screen, in the name the
# book was started by.
# (tmux scrolls a dead pane by a line, so the message is read from a file.)
e2e_start 70 20 xterm-256color "$book 2>$E2E_TMP/small.err"
e2e_expect_eq "$(e2e_wait_exit)" 1 "exit code in a small terminal"
grep -qF "hundred: the terminal is 70 x 20; hundred needs at least 80 x 24." "$E2E_TMP/small.err" ||
  e2e_fail "small terminal message: $(cat "$E2E_TMP/small.err")"
echo "reader: all passed"
