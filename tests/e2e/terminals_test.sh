# The reader in each terminal a user is likely to sit in, and in a locale
# without UTF-8: the chapter menu, a page of boxes, accents, symbols and
# emphasis, and the information window, cell for cell with their colours;
# where the cursor stands; and a handful of keys, which tmux sends in its
# own way whatever TERM names.
#
# What each terminal type gets:
#   xterm-256color, tmux-256color, rxvt-unicode-256color
#                                  the 256-colour palette's shades of the PC colours
#   xterm, screen, linux           eight colours, bright foregrounds bold, backgrounds folded
#   vt100                          no colours: a monochrome display, bold, reverse and
#                                  underline; a cursor that cannot hide waits in the corner
#   LANG=C                         the line-drawing set for boxes, plain stand-ins elsewhere
#   linux, vt100                   no alternate screen: the cleared screen is left behind
#
# E2E_UPDATE=1 writes the expected screens instead of comparing them.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/books.sh"
e2e_init "$1"
expected=$(dirname "$0")/expected/terminals
mkdir -p "$expected"

book=$(
  {
    cat <<'BOOK'
@title Terminals
@heading TERMINALS
@heading the same in every one
@colours 18
@info A book for the tests of the terminal front end.
@info Boxes: ┌─┐ ╔═╗
@chapter Boxes and letters
@pre
  ┌────────┬────────┐  ╔════════╦════════╗  ╓────╖ ╒════╕
  │ single │ lines  │  ║ double ║ lines  ║  ║ mx ║ │ mx │
  ├────────┼────────┤  ╠════════╬════════╣  ╟────╢ ╞════╡
  └────────┴────────┘  ╚════════╩════════╝  ╙────╜ ╘════╛
  ░░ ▒▒ ▓▓ ██ ▄▄ ▌▐ ▀▀ ■ ° ± ≤ ≥ π £ · ∙ ↑ ↓ → ←
  café naïve Æsop Straße señor ¿qué? «quote» ½ ¼ α Σ µ ∞ √ ²
@end
@lines
  **Bold** text, *italic* text and __underlined__ text.
@end
@chapter Numbers
@pre
BOOK
    seq -f 'Number %g' 1 60
    echo '@end'
  } | e2e_book terminals
)

cursor_is() {
  [ "$(e2e_cursor)" = "$1" ]
}
expect_cursor() {  # "x y visible", then what it is for
  e2e_poll cursor_is "$1" || e2e_fail "$cell: $2: the cursor is at $(e2e_cursor), not $1"
}
bottom_has() {  # the position text of columns 4..14 on the bottom bar
  e2e_screen | tail -1 | grep -qF " L:$1"
}
move() {  # a key, then the position the bottom bar must show
  e2e_send "$1"
  e2e_poll bottom_has "$2" || e2e_fail "$cell: $1 should show$2"
}
row3() {
  e2e_screen | sed -n 3p
}
row3_is() {
  [ "$(row3)" = "$1" ]
}
row3_is_not() {
  [ "$(row3)" != "$1" ]
}
shift_page() {  # a key, then what row 3 must show
  e2e_send "$1"
  e2e_poll row3_is "$2" || e2e_fail "$cell: after $1 row 3 should read '$2'"
}
# Whether the text of the bars shows: the first character of the top and of
# the bottom row, its foreground not its background's colour.
colour_of() {  # an SGR colour as "N" (dark), "bN" (bright) or "pN" (palette)
  case $1 in
    5\;*) echo "p${1#5;}" ;;
    3? | 4?) echo "${1#?}" ;;
    9? | 10?) echo "b${1: -1}" ;;
    *) echo "own-$1" ;;  # 39 and 49, the terminal's own colours, differ
  esac
}
bars_readable() {
  local row key fg bg
  for row in 1 25; do
    key=$(e2e_screen_visible | "$E2E_BUILD/quire-e2e-cells" | sed -n "${row}p" | grep -o '{[^}]*fg[^}]*}' | head -1)
    case $key in *reverse*) continue ;; esac
    fg=$(echo "$key" | sed -n 's/.*fg\([^ }]*\).*/\1/p')
    bg=$(echo "$key" | sed -n 's/^{bg\([^ ]*\).*/\1/p')
    [ -n "$fg" ] || return 1
    [ "$(colour_of "$fg")" != "$(colour_of "$bg")" ] || return 1
  done
}
status_colours() {
  e2e_screen_colours | tail -1 | cut -c1-40
}
status_colours_differ() {
  [ "$(status_colours)" != "$1" ]
}

for cell in xterm-256color:C.UTF-8 xterm:C.UTF-8 screen:C.UTF-8 tmux-256color:C.UTF-8 \
  linux:C.UTF-8 vt100:C.UTF-8 rxvt-unicode-256color:C.UTF-8 xterm-256color:C linux:C vt100:C; do
  term=${cell%%:*} locale=${cell#*:}
  name="$expected/$term.$locale"
  e2e_start 80 25 "$term" "$book" "$locale"

  # The book has two chapters: it starts in the chapter menu.
  e2e_wait_for "Use arrow keys or type letters:"
  e2e_expect_screen_visible "$name.menu.txt"
  expect_cursor "49 23 1" "behind the menu's prompt"

  e2e_send Enter
  e2e_wait_for "I=Info  M=Menu"
  e2e_expect_screen_visible "$name.page.txt"
  visible=0
  [ "$term" = vt100 ] && visible=1  # vt100 cannot hide it: it waits in the last cell
  expect_cursor "79 24 $visible" "on the page"

  e2e_send i
  e2e_wait_for "A book for the tests of the terminal front end."
  e2e_expect_screen_visible "$name.info.txt"
  e2e_send Escape
  e2e_wait_gone "A book for the tests"

  move Down '   24  36% '
  move PageDown '   46  69% '
  move PageUp '   24  36% '
  move End '   67 100% '
  move Home '   23  34% '
  move C-PageDown '   67 100% '
  move C-PageUp '   23  34% '
  move S-F3 '   67 100% '
  move C-F10 '   23  34% '
  move M-F9 '   24  36% '
  move M-F1 '   23  34% '
  # Sideways by one column and by eight, and back: what a scrolled row
  # shows depends on the book's phrases, so the rows are compared.
  unscrolled=$(row3)
  e2e_send Right
  e2e_poll row3_is_not "$unscrolled" || e2e_fail "$cell: Right did not scroll the page"
  e2e_poll e2e_screen_stands_still || e2e_fail "$cell: the screen never stood still"
  by_one=$(row3)
  e2e_send Tab
  e2e_poll row3_is_not "$by_one" || e2e_fail "$cell: Tab did not scroll the page"
  shift_page BTab "$by_one"
  shift_page Left "$unscrolled"

  # Alt-C: the next colour scheme, on a colour screen only.
  before=$(status_colours)
  e2e_send M-c
  if [ "$term" = vt100 ]; then
    e2e_wait_keys_read
    e2e_expect_eq "$(status_colours)" "$before" "$cell: Alt-C on a monochrome screen"
  else
    e2e_poll status_colours_differ "$before" || e2e_fail "$cell: Alt-C kept the colours"
  fi

  e2e_send Escape
  e2e_wait_for "Quit? (Y/N) Y"
  expect_cursor "14 24 1" "on the default answer"
  e2e_send Enter
  e2e_expect_eq "$(e2e_wait_exit)" 0 "$cell: exit code"
  # Without an alternate screen the terminal keeps the last screen shown:
  # the cleared one, the shell going on at the top left.
  case $term in
    vt100 | linux)
      [ -z "$(e2e_screen | tr -d ' \n')" ] || e2e_fail "$cell: the screen was left with text on it"
      expect_cursor "0 0 1" "given back at the top left"
      ;;
  esac
done
# Bars in black on dark grey (schemes 1, 3, 6) or on light blue (8, 10,
# 14), where eight colours fold the bright backgrounds: their text shows.
for term in xterm screen linux xterm-256color; do
  for scheme in 1 3 6 8 10 14; do
    cell="$term scheme $scheme"
    e2e_start 80 25 "$term" "$book $scheme"
    e2e_wait_for "Use arrow keys or type letters:"
    e2e_send Enter
    e2e_wait_for "I=Info  M=Menu"
    e2e_poll bars_readable || e2e_fail "$cell: the bars' text does not show"
    e2e_send q
    e2e_expect_eq "$(e2e_wait_exit)" 0 "$cell: exit code"
  done
done
echo "terminals: all passed"
