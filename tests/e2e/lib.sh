# Whole-program test helpers: a program runs in a tmux server of its own, at a
# given size, terminal type and locale; the test types keys into it and reads
# its screen. Sourced by tests/e2e/*_test.sh, which ctest runs as
#   bash script BUILD_DIR
#
#   e2e_init "$1"                       # once, first: the build folder
#   e2e_start 80 25 xterm-256color 'command with arguments' [locale]
#   e2e_wait_for "text on the screen"   # polls, fails after E2E_TIMEOUT seconds
#   e2e_send PageDown M-c C-PageUp S-F3 Escape Enter   # tmux key names
#   e2e_type "literal text"
#   e2e_screen / e2e_screen_colours / e2e_cursor
#   e2e_colours 0 7                     # PC colours as capture-pane -e shows them
#   e2e_expect_screen expected.txt      # E2E_UPDATE=1 writes the file instead
#   e2e_expect_screen_visible file      # the same with colours, waiting for it
#   code=$(e2e_wait_exit)
#   e2e_poll e2e_stalled PID "banner"   # waiting for a device that takes nothing
#   e2e_wait_keys_read                  # before looking for what keys did not do
#
# Esc followed at once by a key reads as an Alt key: send Escape on its own
# and wait for its effect before the next key.

set -u

E2E_TIMEOUT=${E2E_TIMEOUT:-30}
E2E_SESSION=e2e

e2e_init() {
  E2E_BUILD=$(cd "${1:?e2e_init needs the build folder}" && pwd)
  E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/quire-e2e.XXXXXX")
  E2E_SOCKET_STEM="quire-e2e-$(basename "$0" .sh)-$$-$RANDOM"
  E2E_STARTS=0
  E2E_SOCKET="$E2E_SOCKET_STEM-0"
  unset TMUX TMUX_PANE
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
  # No reading records, so that every run starts as the book does; the
  # tests of resuming name a folder of their own.
  export QUIRE_STATE=off
  trap e2e_cleanup EXIT
}

e2e_cleanup() {
  tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1
  rm -rf "$E2E_TMP"
}

e2e_tmux() {
  tmux -L "$E2E_SOCKET" "$@"
}

# Prints the message and the screen as it stands, and ends the test.
e2e_fail() {
  echo "FAIL: $*" >&2
  if e2e_tmux has-session -t "$E2E_SESSION" 2>/dev/null; then
    echo "--- screen ---" >&2
    e2e_screen >&2
    echo "--- cursor (x y visible): $(e2e_cursor) ---" >&2
  fi
  exit 1
}

# e2e_start WIDTH HEIGHT TERM COMMAND [LOCALE]: runs the shell command in a
# fresh server (ending the one before), in the locale (C.UTF-8 unless
# given); its exit code is kept for e2e_wait_exit.
e2e_start() {
  local width=$1 height=$2 term=$3 command=$4 locale=${5:-C.UTF-8}
  # The server before takes a while to end on a busy machine, and a new one
  # on its socket meets it there: each start has a socket of its own.
  e2e_tmux kill-server >/dev/null 2>&1
  E2E_STARTS=$((E2E_STARTS + 1))
  E2E_SOCKET="$E2E_SOCKET_STEM-$E2E_STARTS"
  rm -f "$E2E_TMP/exit"
  cat >"$E2E_TMP/tmux.conf" <<CONF
set -g default-terminal "$term"
set -g status off
set -g remain-on-exit on
set -g history-limit 0
set -sg escape-time 0
CONF
  printf '%s\n' "$command" >"$E2E_TMP/command.sh"
  printf 'sh %s\necho $? >%s\n' "$E2E_TMP/command.sh" "$E2E_TMP/exit.tmp" >"$E2E_TMP/run.sh"
  printf 'mv %s %s\n' "$E2E_TMP/exit.tmp" "$E2E_TMP/exit" >>"$E2E_TMP/run.sh"
  # The pane lives on after the command: a dead pane gets tmux's notice on
  # its last row, which scrolls the screen up by one and takes its first
  # row away before the test has read it.
  printf 'exec sleep 100000\n' >>"$E2E_TMP/run.sh"
  e2e_tmux -u -f "$E2E_TMP/tmux.conf" new-session -d -s "$E2E_SESSION" -x "$width" -y "$height" \
    -e LANG="$locale" -e LC_ALL="$locale" -c "$PWD" "sh $E2E_TMP/run.sh" ||
    e2e_fail "tmux could not start: $command"
}

# Keys by tmux name (Enter, Escape, Up, PageDown, F10, S-F3, C-PageUp, M-c...).
e2e_send() {
  e2e_tmux send-keys -t "$E2E_SESSION" "$@" || e2e_fail "cannot send keys: $*"
}

# Text typed as it stands, no key names.
e2e_type() {
  e2e_tmux send-keys -t "$E2E_SESSION" -l "$1" || e2e_fail "cannot type: $1"
}

# The screen as plain text, trailing blanks cut, the line-drawing set's
# lines as the characters they show.
e2e_screen() {
  e2e_screen_visible | "$E2E_BUILD/quire-e2e-cells" --text
}

# The screen with its colours and attributes as escape sequences, a cell
# in reverse written as the colours it shows (the reader may send a look
# as another's colours reversed).
e2e_screen_colours() {
  e2e_tmux capture-pane -p -e -t "$E2E_SESSION" | sed 's/\x1b/\\e/g; s/\x0e/\\N/g; s/\x0f/\\O/g' |
    "$E2E_BUILD/quire-e2e-cells" --codes
}

# "x y visible", x and y from 0.
e2e_cursor() {
  e2e_tmux display-message -p -t "$E2E_SESSION" '#{cursor_x} #{cursor_y} #{cursor_flag}'
}

# Runs a check command until it succeeds or the time is up.
e2e_poll() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

e2e_screen_has() {
  e2e_screen | grep -qF -- "$1"
}

e2e_wait_for() {
  e2e_poll e2e_screen_has "$1" || e2e_fail "the screen never showed: $1"
}

e2e_wait_gone() {
  e2e_poll e2e_screen_lacks "$1" || e2e_fail "the screen still shows: $1"
}

e2e_screen_lacks() {
  ! e2e_screen_has "$1"
}

# e2e_stalled PID PATTERN: the program waits for a device that takes
# nothing: the bottom row matches the pattern (the banner of a send or a
# print, up while the run goes on) and the process sleeps in poll.
e2e_stalled() {
  e2e_screen | tail -1 | grep -qE "$2" || return 1
  case $(cat "/proc/$1/wchan" 2>/dev/null) in
    *poll*) return 0 ;;
    *) return 1 ;;
  esac
}

# e2e_keys_read: every key sent has been read and the program waits for
# more (quire-e2e-keys-read says how that is known). What keys did not do
# shows on no screen; this is when to look for it.
e2e_keys_read() {
  local tty
  tty=$(e2e_tmux display-message -p -t "$E2E_SESSION" '#{pane_tty}') || return 1
  "$E2E_BUILD/quire-e2e-keys-read" "$tty"
}

# Waits until the keys sent have been read and stay so a moment later (the
# answer to the last of them drawn).
e2e_wait_keys_read() {
  e2e_poll e2e_keys_read_twice || e2e_fail "the keys sent were never read"
}

e2e_keys_read_twice() {
  e2e_keys_read && sleep 0.05 && e2e_keys_read
}

# Waits for the command to end and prints its exit code.
e2e_wait_exit() {
  e2e_poll test -f "$E2E_TMP/exit" || e2e_fail "the program did not end"
  cat "$E2E_TMP/exit"
}

# The screen with its colours and attributes, the escape, shift-out and
# shift-in characters written as \e, \N and \O: readable, and fit for a file
# of expected screens.
e2e_screen_visible() {
  e2e_screen_colours | sed 's/\x1b/\\e/g; s/\x0e/\\N/g; s/\x0f/\\O/g'
}

# Waits until the screen, colours included, shows what the one in the file
# shows, cell for cell (a blank's foreground, which does not show, aside);
# E2E_UPDATE=1 writes the file from the screen once it stands still instead.
e2e_expect_screen_visible() {
  local expected=$1
  if [ "${E2E_UPDATE:-0}" = 1 ]; then
    e2e_poll e2e_screen_stands_still || e2e_fail "the screen never stood still"
    e2e_screen_visible >"$expected"
    return
  fi
  e2e_poll e2e_screen_visible_is "$expected" && return
  e2e_screen_visible | diff -u --label expected --label actual "$expected" - >&2
  e2e_screen_visible | "$E2E_BUILD/quire-e2e-cells" |
    diff -u --label "expected cells" --label "actual cells" <("$E2E_BUILD/quire-e2e-cells" <"$expected") - >&2
  e2e_fail "the screen differs from $expected"
}

e2e_screen_visible_is() {
  [ "$(e2e_screen_visible | "$E2E_BUILD/quire-e2e-cells")" = "$("$E2E_BUILD/quire-e2e-cells" <"$1")" ]
}

e2e_screen_stands_still() {
  local before
  before=$(e2e_screen_visible)
  sleep 0.1
  [ "$(e2e_screen_visible)" = "$before" ]
}

# Compares the screen with a file of the expected screen; E2E_UPDATE=1
# writes the file from the screen instead.
e2e_expect_screen() {
  local expected=$1
  if [ "${E2E_UPDATE:-0}" = 1 ]; then
    e2e_screen >"$expected"
    return
  fi
  e2e_screen >"$E2E_TMP/actual"
  diff -u --label expected --label actual "$expected" "$E2E_TMP/actual" >&2 ||
    e2e_fail "the screen differs from $expected"
}

# The colour codes capture-pane shows for PC colours (0..15) in a 256-colour
# terminal, which gets the palette's shades nearest to them:
# e2e_fg FG, e2e_bg BG, e2e_colours FG BG.
E2E_PALETTE=(16 19 34 37 124 127 130 248 240 63 83 87 203 207 227 231)
e2e_fg() {
  printf '\033[38;5;%sm' "${E2E_PALETTE[$1]}"
}
e2e_bg() {
  printf '\033[48;5;%sm' "${E2E_PALETTE[$1]}"
}
e2e_colours() {
  e2e_fg "$1"
  e2e_bg "$2"
}

e2e_expect_eq() {
  [ "$1" = "$2" ] || e2e_fail "${3:-value}: expected '$2', got '$1'"
}
