# The tmux harness itself, on small shell commands: start, screen text and
# colours, typing, key names, cursor, screen comparison, keys read and exit
# code.
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

# Text, colours, the terminal type and the locale the command sees.
e2e_start 80 25 xterm-256color '
printf "hello from %s\n" "$TERM"
printf "\033[31mred\033[0m \342\226\222 %s\n" "$(locale charmap)"
printf "name? "
read -r name
printf "got:%s\n" "$name"
exit 3'
e2e_wait_for "name?"
e2e_expect_eq "$(e2e_cursor)" "6 2 1" "cursor after the prompt"
e2e_screen_colours | grep -qF "$(printf '\033[31mred')" || e2e_fail "no red in the coloured capture"
{
  printf 'hello from xterm-256color\nred ▒ UTF-8\nname?\n'
  for _ in $(seq 22); do echo; done
} >"$E2E_TMP/expected"
e2e_expect_screen "$E2E_TMP/expected"
printf 'hello\n' >"$E2E_TMP/wrong"
(e2e_expect_screen "$E2E_TMP/wrong") 2>/dev/null && e2e_fail "a different screen compared equal"

e2e_type "a b"
e2e_send Enter
e2e_wait_for "got:a b"
e2e_expect_eq "$(e2e_wait_exit)" 3 "exit code"

# Key names reach the program as the terminal's sequences.
e2e_start 80 25 tmux-256color '
stty raw -echo
printf "ready\r\n"
dd bs=1 count=8 2>/dev/null | od -An -c | tr -s " " | tr "\n" " "
printf "\r\ndone\r\n"'
e2e_wait_for ready
e2e_send M-c PageDown Escape
e2e_send C-c
e2e_wait_for done
e2e_screen | grep -qF '033 c 033 [ 6 ~ 033 003' || e2e_fail "keys arrived otherwise"
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code"

# A size of its own.
e2e_start 100 40 xterm 'stty size; sleep 30'
e2e_wait_for "40 100"

# Keys count as read only once the program has taken them and waits again.
e2e_start 80 25 xterm "
stty raw -echo
printf 'ready\\r\\n'
until [ -e $E2E_TMP/go ]; do sleep 0.05; done
dd bs=1 count=3 2>/dev/null >/dev/null
printf 'taken\\r\\n'
sleep 30"
e2e_wait_for ready
e2e_send a b c
! e2e_keys_read || e2e_fail "keys counted as read while none was"
touch "$E2E_TMP/go"
e2e_wait_for taken
e2e_wait_keys_read
echo "harness: ok"
