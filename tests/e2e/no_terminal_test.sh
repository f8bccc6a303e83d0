# The reader without a controlling terminal, its standard input not the
# terminal (setsid with standard input from /dev/null, and with it closed):
# the keyboard is the terminal it draws on, it takes no CPU while it waits,
# and when that terminal goes it ends through the break path at once.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/books.sh"
e2e_init "$1"

book=$(e2e_numbered_book alone 100 "Alone Book")
bottom_has() {
  e2e_screen | tail -1 | grep -qF " L:$1"
}
reader_gone() {
  ! kill -0 "$pid" 2>/dev/null
}
ticks() {  # user and system CPU ticks of the reader so far
  awk '{ print $14 + $15 }' "/proc/$pid/stat"
}

for input in "</dev/null" "<&-"; do
  rm -f "$E2E_TMP/shell" "$E2E_TMP/code"
  e2e_start 80 25 xterm-256color \
    "setsid sh -c 'echo \$\$ >$E2E_TMP/shell; $book $input; echo \$? >$E2E_TMP/code' & sleep 600"
  e2e_poll test -s "$E2E_TMP/shell" || e2e_fail "$input: setsid did not start"
  e2e_wait_for " L:   23  23% "
  pid=$(pgrep -n -P "$(cat "$E2E_TMP/shell")") || e2e_fail "$input: no reader"
  e2e_send Down
  e2e_poll bottom_has '   24  24% ' || e2e_fail "$input: the keyboard is not the terminal"

  before=$(ticks)
  sleep 1
  spent=$(($(ticks) - before))
  [ "$spent" -le 1 ] || e2e_fail "$input: $spent CPU ticks in a second of waiting for a key"

  e2e_tmux kill-server
  e2e_poll reader_gone || e2e_fail "$input: the reader did not end with its terminal"
  e2e_poll test -s "$E2E_TMP/code" || e2e_fail "$input: no exit code"
  e2e_expect_eq "$(cat "$E2E_TMP/code")" 130 "$input: exit code after the terminal went"
done
echo "no terminal: all passed"
