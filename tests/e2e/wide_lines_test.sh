# Lines wider than the screen in a real terminal: scrolled sideways, every
# row is the line's text cut to the visible columns (phrases cut at both
# edges like single characters), and a search for a word beyond column 80,
# one with an accented letter, scrolls it into view and marks it.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/books.sh"
e2e_init "$1"

lines=(
  "In the beginning God created the heaven and the earth, and the earth was without form and void."
  "And the Spirit of God moved upon the face of the waters; and God said, Let there be light: and there was."
  "Genesis 1 and Genesis 2 and Genesis 3 and Genesis 4 and Genesis 5 and Genesis 6 and the café at the end"
)
book=$( {
  printf '@title Wide Lines\n@colours 0\n@pre\n'
  printf '%s\n' "${lines[@]}"
  printf '@end\n'
} | e2e_book wide)

row() {
  e2e_screen | sed -n "$1p"
}
# Line i as the page shows it at the given offset, trailing blanks cut.
cut_line() {  # INDEX OFFSET
  local text=${lines[$1]} offset=$2 shown
  if [ "$offset" -eq 0 ]; then shown=${text:0:80}; else shown=" ${text:offset+1:79}"; fi
  printf '%s' "$shown" | sed 's/ *$//'
}
rows_cut_at() {  # OFFSET
  local i
  for i in 0 1 2; do
    [ "$(row $((i + 2)))" = "$(cut_line "$i" "$1")" ] || return 1
  done
}
expect_offset() {  # OFFSET
  e2e_poll rows_cut_at "$1" || {
    for i in 0 1 2; do printf 'want: %s\n got: %s\n' "$(cut_line "$i" "$1")" "$(row $((i + 2)))" >&2; done
    e2e_fail "the rows at offset $1"
  }
}

e2e_start 80 25 xterm-256color "$book" C.UTF-8
e2e_wait_for "Wide Lines"
expect_offset 0
offset=0
for key in Right Right Right Tab Right Tab Tab; do
  e2e_send "$key"
  if [ "$key" = Tab ]; then offset=$((offset + 8)); else offset=$((offset + 1)); fi
  expect_offset "$offset"
done
e2e_send Home BTab BTab BTab BTab
expect_offset 0

# The word beyond column 80 scrolls into view and stands marked.
e2e_send f
e2e_wait_for "Text Search"
e2e_type "café"
e2e_send Enter Enter
# "café" stands at 88..91 of the line: the first Tab stop that shows it whole
# is 16; its four characters are marked in black on cyan.
expect_offset 16
e2e_screen_colours | sed -n 4p | grep -qF "$(e2e_colours 0 3)café" ||
  e2e_fail "the find is not marked: $(e2e_screen_colours | sed -n 4p | cat -v)"
e2e_send q
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code"
echo "wide lines: all passed"
