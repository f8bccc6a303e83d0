# Resize storms: the terminal resized tens of times within a second, down
# to 1 x 1, far beyond 80 x 25 and back, while the reader shows the page,
# the chapter menu, the information window and a prompt. The reader never
# ends, and once the terminal is 80 x 25 again it shows exactly what it
# showed before the storm, cursor included, and goes on taking keys.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/books.sh"
e2e_init "$1"

book=$( {
  printf '@title Resize Test Book\n@heading RESIZED\n@info Information, line one.\n@info Line two.\n'
  for chapter in North South East West; do
    printf '@chapter %s\n@pre\n' "$chapter"
    for i in $(seq 40); do printf '%s, line %d: ┌──┐ box and text\n' "$chapter" "$i"; done
    printf '@end\n'
  done
} | e2e_book resize)

sizes="1x1 80x25 40x12 1x25 80x1 200x60 2x2 81x26 79x24 300x100 10x3 80x25 1x1 120x40 5x50 80x24 80x26 1x1"

# Forty resizes or more, as fast as tmux takes them; fails when the reader ends.
storm() {
  local started=$SECONDS count=0 size
  for round in 1 2 3; do
    for size in $sizes; do
      e2e_tmux resize-window -t "$E2E_SESSION" -x "${size%x*}" -y "${size#*x}" || e2e_fail "tmux cannot resize to $size"
      count=$((count + 1))
    done
  done
  e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
  [ $((SECONDS - started)) -le 3 ] || e2e_fail "the storm took $((SECONDS - started)) s"
  [ ! -e "$E2E_TMP/exit" ] || e2e_fail "the reader ended in the storm (exit code $(cat "$E2E_TMP/exit"))"
  storms=$((storms + 1))
  resizes=$((resizes + count + 1))
}

# The cursor's place counts only where it is shown.
cursor_of() {
  case $1 in
    *" 0") echo hidden ;;
    *) echo "$1" ;;
  esac
}
same_screen() {
  [ "$(e2e_screen)" = "$before" ] && [ "$(cursor_of "$(e2e_cursor)")" = "$(cursor_of "$cursor_before")" ]
}

# After the storm the screen and the cursor come back as they were.
weather() {
  local what=$1
  before=$(e2e_screen)
  cursor_before=$(e2e_cursor)
  storm
  if ! e2e_poll same_screen; then
    e2e_screen >"$E2E_TMP/after"
    printf '%s\n' "$before" | diff -u --label before --label after - "$E2E_TMP/after" >&2
    e2e_fail "$what: the screen (cursor $(e2e_cursor), was $cursor_before) differs after the storm"
  fi
}

storms=0
resizes=0
e2e_start 80 25 xterm-256color "$book"
e2e_wait_for "Use arrow keys or type letters:"
e2e_send Down
weather "the chapter menu"
e2e_send Enter
e2e_wait_for "South, line 1:"
weather "the page"
e2e_send Right Down
e2e_wait_for "uth, line 2:"
weather "the page scrolled sideways"
e2e_send i
e2e_wait_for "Information, line one."
weather "the information window"
e2e_send x
e2e_wait_gone "Information, line one."
e2e_send f
e2e_wait_for "Text Search -"
e2e_type "box"
weather "the search field"
e2e_send Escape
e2e_wait_gone "Text Search -"
e2e_send PageDown
e2e_wait_for "uth, line 24:"
e2e_send q
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code after the storms"
echo "resize: all passed ($storms storms, $resizes resizes)"
