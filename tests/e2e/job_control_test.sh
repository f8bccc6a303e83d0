# The reader among the shell's jobs and other writers to its terminal:
# Ctrl-Z, SIGTSTP and SIGSTOP stop it with the terminal given back as the
# shell wants it (cooked, echoing) and fg brings it back with the whole
# screen painted again; Ctrl-L paints the whole screen again after another
# program wrote over it; a mouse report of any of the terminal's mouse
# protocols is dropped whole, never read as keys.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/books.sh"
e2e_init "$1"

book=$(e2e_numbered_book jobs 200 "Job Control Book")
bottom_has() {
  e2e_screen | tail -1 | grep -qF " L:$1"
}
page_shows() {  # the position text, then what it is for
  e2e_poll bottom_has "$1" || e2e_fail "$2: the bottom bar should show$1"
}
the_page_again() {  # what it is for
  e2e_poll e2e_screen_visible_is "$E2E_TMP/page" || {
    e2e_screen_visible | diff -u --label before --label after "$E2E_TMP/page" - >&2
    e2e_fail "$1: the screen is not the page as it was"
  }
}

# An interactive shell, its job control on, the reader one of its jobs.
e2e_start 80 25 xterm-256color "PS1='ready> ' exec bash --norc --noprofile -i"
e2e_wait_for "ready>"
e2e_type "echo \$\$ >$E2E_TMP/shell; $book"
e2e_send Enter
page_shows '   23  12% ' "at start"
e2e_send Down
page_shows '   24  12% ' "Down"
e2e_screen_visible >"$E2E_TMP/page"
pid=$(pgrep -n -P "$(cat "$E2E_TMP/shell")") || e2e_fail "no reader among the shell's children"

# Stopping: by the key, by each signal; fg resumes it, repainted in full.
for way in Ctrl-Z SIGTSTP SIGSTOP; do
  case $way in
    Ctrl-Z) e2e_send C-z ;;
    *) kill -"${way#SIG}" "$pid" ;;
  esac
  e2e_wait_for "Stopped"
  e2e_send C-l  # the shell's own clear, so that nothing of the page is left
  e2e_type "stty -a | tr ' ' '\n' | grep -x -e icanon -e echo -e isig | tr '\n' ' '; echo"
  e2e_send Enter
  e2e_wait_for "isig icanon echo"
  e2e_type "fg"
  e2e_send Enter
  the_page_again "$way, then fg"
  e2e_send Down Up
  page_shows '   24  12% ' "$way, then fg: keys"
done

# Another program writes over the screen; Ctrl-L brings the page back.
tty=$(e2e_tmux display-message -p -t "$E2E_SESSION" '#{pane_tty}')
printf '\033[2J\033[5;5H\033[41mwritten from elsewhere\033[0m' >"$tty"
e2e_wait_for "written from elsewhere"
e2e_send C-l
the_page_again "Ctrl-L after another program's writing"

# Mouse reports a program left switched on: a click at column 49, row 5
# (whose old form sends Q, the quit key) in each protocol, then Down.
for report in "1b 5b 4d 20 51 25 1b 5b 4d 23 51 25" "1b 5b 3c 30 3b 34 39 3b 35 4d 1b 5b 3c 30 3b 34 39 3b 35 6d" \
  "1b 5b 33 32 3b 34 39 3b 35 4d"; do
  e2e_tmux send-keys -t "$E2E_SESSION" -H $report || e2e_fail "cannot send $report"
  e2e_send Down Up
  page_shows '   24  12% ' "mouse report $report"
  the_page_again "mouse report $report"
done

e2e_send q
gone() { ! kill -0 "$pid" 2>/dev/null; }
e2e_poll gone || e2e_fail "q did not end the reader"
echo "job control: all passed"
