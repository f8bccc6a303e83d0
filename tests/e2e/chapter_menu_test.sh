# The chapter menu and the information window of a bound 31-chapter book:
# the menu cell for cell, the highlight, a jump by typing, Esc, and the
# information window opened and closed over a page.
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

animals="Aardvark Badger Camel Dingo Eagle Ferret Gazelle Heron Ibis Jackal Koala Lemur Marmot Newt Ocelot
Panda Quail Raven Salmon Tapir Urchin Vulture Walrus Yak Zebra Bison Cobra Dolphin Elk Falcon Gecko"
{
  echo "@title A Bestiary"
  echo "@heading A BESTIARY"
  echo "@heading in thirty-one chapters"
  echo "@info The animals of the world, one to a chapter."
  echo "@info"
  echo "@info Bound for the tests of the reader."
  for animal in $animals; do
    echo "@chapter $animal"
    for i in 1 2 3 4 5 6 7 8 9 10; do
      echo "About the $animal, line $i."
      echo
    done
  done
} >"$E2E_TMP/bestiary.txt"
"$E2E_BUILD/quire-make-image" "$E2E_TMP/bestiary.txt" "$E2E_TMP/bestiary.img" "$E2E_TMP/bestiary.phr" ||
  e2e_fail "quire-make-image refused the book"
"$E2E_BUILD/quire-bind" --image "$E2E_TMP/bestiary.img" --phrases "$E2E_TMP/bestiary.phr" -o "$E2E_TMP/bestiary" ||
  e2e_fail "quire-bind refused the book"

e2e_start 80 25 xterm-256color "$E2E_TMP/bestiary"
e2e_wait_for "Use arrow keys or type letters:"

# 31 names of width 8: three columns of 11, 10 and 10 at columns 13, 37
# and 61, from row 9; the headings over the top of the frame.
cat >"$E2E_TMP/menu.txt" <<'MENU'
┌──────────────────────────────────A BESTIARY──────────────────────────────────┐
│                            in thirty-one chapters                            │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│           Aardvark                Lemur                   Vulture            │
│           Badger                  Marmot                  Walrus             │
│           Camel                   Newt                    Yak                │
│           Dingo                   Ocelot                  Zebra              │
│           Eagle                   Panda                   Bison              │
│           Ferret                  Quail                   Cobra              │
│           Gazelle                 Raven                   Dolphin            │
│           Heron                   Salmon                  Elk                │
│           Ibis                    Tapir                   Falcon             │
│           Jackal                  Urchin                  Gecko              │
│           Koala                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│                Use arrow keys or type letters:                               │
└──────────────────────────────────────────────────────────────────────────────┘
MENU
e2e_expect_screen "$E2E_TMP/menu.txt"
e2e_expect_eq "$(e2e_cursor)" "49 23 1" "cursor behind the prompt"

# The highlight is black on cyan, the rest white on blue.
highlighted() {
  e2e_screen_colours | grep -qF "$(e2e_colours 0 3)$1"
}
e2e_poll highlighted "Aardvark" || e2e_fail "chapter 1 is not highlighted"
e2e_screen_colours | grep -qF "$(e2e_colours 15 1)" || e2e_fail "the menu is not white on blue"

# Right from the foot of column 1 lands at the top of column 3.
e2e_send Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up
e2e_poll highlighted "Koala" || e2e_fail "Up did not wrap round to chapter 11"
e2e_send Right
e2e_poll highlighted "Vulture" || e2e_fail "Right from chapter 11 did not reach chapter 22"

# Typing picks the longest common prefix; Enter jumps to the chapter.
e2e_send Home
e2e_type "ga"
e2e_wait_for "letters: ga"
e2e_poll highlighted "Gazelle" || e2e_fail "typing ga did not choose Gazelle"
e2e_expect_eq "$(e2e_cursor)" "51 23 1" "cursor behind the typed letters"
e2e_send Enter
e2e_wait_for "About the Gazelle, line 1."
e2e_expect_eq "$(e2e_screen | sed -n 2p)" "About the Gazelle, line 1." "first row of the page"
e2e_screen | sed -n 1p | grep -qF "Gazelle" || e2e_fail "the top bar does not name the chapter"
e2e_expect_eq "$(e2e_cursor | cut -d' ' -f3)" 0 "the cursor is hidden on the page"

# Esc leaves the page as it was; each opening highlights the chapter read.
e2e_screen >"$E2E_TMP/page.txt"
e2e_type "m"
e2e_wait_for "Use arrow keys or type letters:"
e2e_poll highlighted "Gazelle" || e2e_fail "the menu did not open on the chapter read"
e2e_send Down
e2e_poll highlighted "Heron" || e2e_fail "Down did not move the highlight"
e2e_send Escape
e2e_wait_gone "Use arrow keys or type letters:"
e2e_expect_screen "$E2E_TMP/page.txt"
e2e_type "m"
e2e_wait_for "Use arrow keys or type letters:"
e2e_poll highlighted "Gazelle" || e2e_fail "the menu should open on the chapter read, not the one Esc left"
e2e_send Escape
e2e_wait_gone "Use arrow keys or type letters:"

# The information window over the page; Down closes it and does not scroll.
# (A hidden cursor's place on the terminal is the painter's; the headless
# tests check that the window gives back its place and shape.)
e2e_type "i"
e2e_wait_for "The animals of the world, one to a chapter."
row() { e2e_screen | sed -n "$1p"; }
# Columns 8 to 71 of a row: the window's blank margin and its frame.
window_part() { local line; line=$(row "$1"); printf '%s' "${line:7:64}"; }
edge=$(printf '%61s' '' | sed 's/ /─/g')
inside() { printf ' │%*s%s%*s│' "$1" '' "$2" "$3" ''; }
e2e_expect_eq "$(window_part 6)" " ┌$edge┐" "window top"
e2e_expect_eq "$(window_part 8)" "$(inside 9 'The animals of the world, one to a chapter.' 9)" "line 1 from column 19"
e2e_expect_eq "$(window_part 9)" "$(inside 61 '' 0)" "line 2, empty"
e2e_expect_eq "$(window_part 10)" "$(inside 13 'Bound for the tests of the reader.' 14)" "line 3 from column 23"
e2e_expect_eq "$(window_part 20)" " └$edge┘" "window bottom"
e2e_expect_eq "$(row 5)" "$(sed -n 5p "$E2E_TMP/page.txt")" "the row above the window"
e2e_send Down
e2e_wait_gone "The animals of the world"
e2e_expect_screen "$E2E_TMP/page.txt"
e2e_expect_eq "$(e2e_cursor | cut -d' ' -f3)" 0 "the cursor stays hidden"

e2e_type "q"
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code"
echo "chapter menu: ok"
