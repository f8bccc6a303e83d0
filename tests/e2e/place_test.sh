# Keeping one's place and finding one's way in a real terminal: the page,
# colour scheme and bookmarks come back after Q and after SIGTERM,
# a book bound again starts fresh, --fresh starts once without the record,
# G goes to a share of the book, / and ? search from here and wrap, N goes
# on, and the help window comes over the page and goes again.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/books.sh"
e2e_init "$1"

chapters_book() {  # the source of a book of three chapters of 300 lines; $1 added at its end
  printf '@title Place Test Book\n@colours 0\n'
  for chapter in One Two Three; do
    printf '@chapter %s\n@pre\n' "$chapter"
    seq -f "$chapter line %03g" 1 300
    printf '@end\n'
  done
  printf '%s' "${1:-}"
}
book=$(chapters_book | e2e_book place)
state="$E2E_TMP/state"
reader() {  # the command that runs the book with the test's own records
  printf "QUIRE_STATE= XDG_STATE_HOME='%s' sh -c 'echo \$\$ >\"%s/pid\"; exec \"%s\" %s'" "$state" "$E2E_TMP" "$book" "${1:-}"
}
row() {
  e2e_screen | sed -n "$1p"
}
top_line_is() {
  [ "$(row 2)" = "$1" ]
}
expect_top_line() {
  e2e_poll top_line_is "$1" || e2e_fail "the page should start with '$1'"
}
# The colours of the entry of a chapter in the menu: the highlight (black
# on cyan) or the menu's own (white on blue).
highlighted() {
  e2e_screen_colours | grep -qF "$(e2e_colours 0 3)$1"
}

# First sitting: chapter Two, a page on, scheme 1, a bookmark, Q.
e2e_start 80 25 xterm-256color "$(reader)"
e2e_wait_for "Use arrow keys or type letters:"
e2e_send Down Enter
expect_top_line "Two line 001"
e2e_send PageDown
expect_top_line "Two line 023"
e2e_send M-c
e2e_send b
e2e_wait_for "Bookmarks"
e2e_wait_for "No bookmarks yet."
e2e_send IC
e2e_wait_for "  323  Two"
e2e_send Escape
e2e_wait_gone "Bookmarks"
e2e_send q
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code after Q"
[ "$(ls "$state/quire" | wc -l)" = 1 ] || e2e_fail "one record expected in $state/quire: $(ls -a "$state/quire")"

# Second sitting: the page of the first at once, in scheme 1 (black on
# dark grey bars), with the bookmark; M opens the menu on Two, the chapter
# read, and Esc goes back to the page.
e2e_start 80 25 xterm-256color "$(reader)"
expect_top_line "Two line 023"
e2e_send m
e2e_wait_for "Use arrow keys or type letters:"
e2e_poll highlighted "Two" || e2e_fail "the menu should highlight Two"
e2e_send Escape
e2e_wait_gone "Use arrow keys or type letters:"
expect_top_line "Two line 023"
e2e_screen_colours | head -1 | grep -qF "$(e2e_colours 0 8)" ||
  e2e_fail "the top bar should be in scheme 1: $(e2e_screen_colours | head -1 | cat -v)"
e2e_send b
e2e_wait_for "  323  Two"
e2e_send Escape
e2e_wait_gone "Bookmarks"

# G with a share: 50% of 900 lines is line 450, the 150th of Two.
e2e_send g
e2e_wait_for "Go to line or %:"
e2e_type "50%"
e2e_send Enter
expect_top_line "Two line 150"
e2e_send g
e2e_wait_for "Go to line or %:"
e2e_type "half"
e2e_send Enter
e2e_wait_for "Give a line number, or a share of the book and %.  Press Esc."
e2e_send Escape
e2e_wait_gone "Press Esc."
expect_top_line "Two line 150"

# SIGTERM ends the reader by the signal, after the place is kept.
kill -TERM "$(cat "$E2E_TMP/pid")"
e2e_expect_eq "$(e2e_wait_exit)" 143 "exit code after SIGTERM"
e2e_start 80 25 xterm-256color "$(reader)"
expect_top_line "Two line 150"
e2e_send q
e2e_wait_exit >/dev/null

# --fresh starts as the book does, once.
e2e_start 80 25 xterm-256color "$(reader --fresh)"
e2e_wait_for "Use arrow keys or type letters:"
e2e_poll highlighted "One" || e2e_fail "--fresh should highlight One"
e2e_send Escape
expect_top_line "One line 001"
e2e_send Escape
e2e_wait_for "Quit? (Y/N) Y"
e2e_send y
e2e_wait_exit >/dev/null

# The same book bound again with one more line is another book.
book=$(chapters_book 'One more line.
' | e2e_book place)
e2e_start 80 25 xterm-256color "$(reader)"
e2e_wait_for "Use arrow keys or type letters:"
e2e_poll highlighted "One" || e2e_fail "a changed book should start on One"
e2e_send Escape
expect_top_line "One line 001"
# A sitting that leaves the book where it found it keeps no record.
e2e_send PageDown
expect_top_line "One line 023"
e2e_send q
e2e_wait_exit >/dev/null
[ "$(ls "$state/quire" | wc -l)" = 2 ] || e2e_fail "two records expected: $(ls "$state/quire")"

# / and ? from here in a book without chapters.
numbered=$(e2e_numbered_book numbered 600 "Numbered")
e2e_start 80 25 xterm-256color "'$numbered'"
e2e_wait_for "Numbered"
e2e_send End
expect_top_line "Line 578"
e2e_send /
e2e_wait_for "Search forward -"
e2e_type "line 25"
e2e_send Enter
e2e_wait_for "- Search went on from the start -"
e2e_expect_eq "$(row 12)" "Line 25" "row 12 after / wrapped"
e2e_screen_colours | sed -n 12p | grep -qF "$(e2e_colours 0 3)Line 25" || e2e_fail "the find is not marked"
e2e_send n
e2e_wait_for " L:  262  44% "
e2e_expect_eq "$(row 12)" "Line 250" "row 12 after N"
e2e_send "?"
e2e_wait_for "Search backward - line 25"
e2e_send Enter
e2e_wait_for " L:   37   6% "
e2e_expect_eq "$(row 12)" "Line 25" "row 12 after ?"
e2e_send n
e2e_wait_for "- Search went on from the end -"
e2e_expect_eq "$(row 12)" "Line 259" "row 12 after N wrapped backwards"

# F1 and H: the help over the page, the terminal's own keys in it too; any
# key takes it away again.
e2e_send Home
expect_top_line "Line 1"
# What each cell shows (a blank's foreground, which does not show, aside).
before=$(e2e_screen_visible | "$E2E_BUILD/quire-e2e-cells")
for key in F1 h; do
  e2e_send "$key"
  e2e_wait_for "Any key closes this window"
  e2e_screen_has "$(printf '%-16s%s' 'F1, H' 'this help')" || e2e_fail "the help should name F1 and H"
  e2e_screen_has "$(printf '%-16s%s' 'Q, Ctrl-C' 'quit at once')" || e2e_fail "the help should name Q and Ctrl-C"
  e2e_screen_has "$(printf '%-16s%s' 'Mouse wheel' 'three lines')" || e2e_fail "the help should name the wheel"
  e2e_screen_has "T and P: S or Enter this section" || e2e_fail "the help should give the answers of T and P"
  e2e_screen_has "$(printf '%-16s%s' 'Ctrl-L' 'draw all again')" || e2e_fail "the help should name Ctrl-L"
  e2e_screen_has "$(printf '%-16s%s' 'Ctrl-Z' 'stop; fg goes on')" || e2e_fail "the help should name Ctrl-Z"
  e2e_send x
  e2e_wait_gone "Any key closes this window"
  e2e_expect_eq "$(e2e_screen_visible | "$E2E_BUILD/quire-e2e-cells")" "$before" "the page after the help"
done
e2e_send q
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code"
