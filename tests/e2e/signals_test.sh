# INT, TERM, HUP and QUIT sent to the reader, and Ctrl-C typed, in the
# chapter menu, on the page, in the search field, during a search, in the
# middle of sending to a file and in the middle of printing (both stalled on
# a pipe that nobody reads): the program ends (INT and Ctrl-C as a break
# with "^C" and exit code 130; TERM and HUP as a break with "^C", then by
# the signal itself, so the shell sees 143 and 129; QUIT by its default
# action) and
# leaves the terminal exactly as it found it: the same `stty -a`, the
# alternate screen left, the cursor shown, keypad, origin, insert and wrap
# modes and the scrolling region as before. The other signals whose default
# ends a process (USR1, ALRM, XCPU, ...) end it by the signal with the
# terminal given back, and under a file-size limit of 0 a file sent fails
# as "File write error", leaving nothing, and Q still gives the terminal
# back and ends with 0.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/books.sh"
e2e_init "$1"

# Two chapters, so the menu comes first, and more text than a pipe holds, so
# that sending and printing to a pipe nobody reads stall half-way.
book=$( {
  printf '@title Signal Test Book\n@output both\n'
  for chapter in One Two; do
    printf '@chapter %s\n@pre\n' "$chapter"
    for i in $(seq 1200); do printf 'Chapter %s, line %04d: some text to fill a pipe with.\n' "$chapter" "$i"; done
    printf '@end\n'
  done
} | e2e_book signals)

# A pipe held open for reading and writing by a process that never reads it.
stall="$E2E_TMP/stall"
mkfifo "$stall"
sleep 600 3<>"$stall" &
holder=$!
trap 'kill $holder 2>/dev/null; e2e_cleanup' EXIT

run="$E2E_TMP/run"
mkdir "$run"
cd "$run" || e2e_fail "no folder to run in"

flags() {
  e2e_tmux display-message -p -t "$E2E_SESSION" \
    'alternate #{alternate_on} cursor #{cursor_flag} keypad #{keypad_cursor_flag} #{keypad_flag} insert #{insert_flag} origin #{origin_flag} wrap #{wrap_flag} mouse #{mouse_any_flag} region #{scroll_region_upper}-#{scroll_region_lower}'
}

# Starts the reader from a shell that notes the terminal's modes before and
# after it and the reader's exit code; the shell waits for "go" first, so
# that the pane's modes can be read before the reader changes them.
limit=unlimited
state=off
start() {
  rm -f "$run"/ready "$run"/go "$run"/pid "$run"/code "$run"/done "$run"/stty.*
  e2e_start 80 25 xterm-256color "ulimit -c 0
stty -a >'$run/stty.before'
touch '$run/ready'
while [ ! -e '$run/go' ]; do sleep 0.02; done
sh -c 'echo \$\$ >\"$run/pid\"; ulimit -f $limit; QUIRE_STATE=$state XDG_STATE_HOME=\"$run/state\" QUIRE_PRINTER=\"$stall\" exec \"$book\"'
echo \$? >'$run/code'
stty -a >'$run/stty.after'
touch '$run/done'
exec sleep 600"
  e2e_poll test -e "$run/ready" || e2e_fail "the shell did not start"
  flags_before=$(flags)
  touch "$run/go"
  e2e_wait_for "Use arrow keys or type letters:"
}

to_menu() { :; }
to_page() {
  e2e_send Enter
  e2e_wait_for " L:"
}
to_prompt() {
  to_page
  e2e_send f
  e2e_wait_for "Text Search -"
  e2e_type "some"
}
to_search() {  # the failure message stays for a second and a half
  to_page
  e2e_send f
  e2e_wait_for "Text Search -"
  e2e_type "nowhere in the book"
  e2e_send Enter
  e2e_wait_for "Search: G)lobal, L)ocal"
  e2e_send g
  e2e_wait_for "Global search unsuccessful"
}
to_send() {
  to_page
  e2e_send t w
  e2e_wait_for "Filename to send to:"
  e2e_type "../stall"
  e2e_send Enter
  e2e_wait_for "File already exists, Overwrite?"
  e2e_send y
  e2e_poll e2e_stalled "$(cat "$run/pid")" '^ \. \. \. sending text to \.\./STALL ' ||
    e2e_fail "sending never stalled on the pipe"
}
to_print() {
  to_page
  e2e_print_whole_book
  e2e_poll e2e_stalled "$(cat "$run/pid")" '^  PRINTING \(press Esc to cancel\)  ' ||
    e2e_fail "printing never stalled on the pipe"
}

tried=0
for place in menu page prompt search send print; do
  for signal in INT TERM HUP QUIT C-c; do
    what="$signal in the $place"
    start
    "to_$place"
    e2e_expect_eq "$(flags | cut -d' ' -f1-2)" "alternate 1" "$what: the reader is on the alternate screen"
    if [ "$signal" = C-c ]; then
      e2e_send C-c
    else
      kill "-$signal" "$(cat "$run/pid")"
    fi
    e2e_poll test -e "$run/done" || e2e_fail "$what: the reader did not end"
    case $signal in
      QUIT) e2e_expect_eq "$(cat "$run/code")" 131 "$what: exit code" ;;
      TERM) e2e_expect_eq "$(cat "$run/code")" 143 "$what: exit code" ;;
      HUP) e2e_expect_eq "$(cat "$run/code")" 129 "$what: exit code" ;;
      *) e2e_expect_eq "$(cat "$run/code")" 130 "$what: exit code" ;;
    esac
    [ "$signal" = QUIT ] || e2e_screen_has "^C" || e2e_fail "$what: no ^C on the screen"
    e2e_expect_eq "$(flags)" "$flags_before" "$what: terminal modes"
    diff -u "$run/stty.before" "$run/stty.after" >&2 || e2e_fail "$what: stty -a differs"
    tried=$((tried + 1))
  done
done
for signal in USR1 USR2 ALRM PIPE XCPU VTALRM PROF SYS TRAP IO PWR STKFLT; do
  what="$signal on the page"
  start
  to_page
  kill "-$signal" "$(cat "$run/pid")"
  e2e_poll test -e "$run/done" || e2e_fail "$what: the reader did not end"
  e2e_expect_eq "$(cat "$run/code")" "$((128 + $(kill -l "$signal")))" "$what: exit code"
  e2e_expect_eq "$(flags)" "$flags_before" "$what: terminal modes"
  diff -u "$run/stty.before" "$run/stty.after" >&2 || e2e_fail "$what: stty -a differs"
  tried=$((tried + 1))
done

limit=0 state=on
start
to_page
e2e_send t w
e2e_wait_for "Filename to send to:"
e2e_type "out.txt"
e2e_send Enter
e2e_wait_for "File write error"
[ -z "$(find "$run" -name '.quire-*')" ] || e2e_fail "a file-size limit left $(find "$run" -name '.quire-*')"
[ ! -e "$run/out.txt" ] || e2e_fail "a file-size limit left out.txt"
e2e_send Escape
e2e_wait_gone "File write error"
# A move, so that Q has a record to write.
e2e_send PageDown
e2e_wait_for "Chapter One, line 0045"
e2e_send q
e2e_poll test -e "$run/done" || e2e_fail "under a file-size limit of 0 Q did not end the reader"
e2e_expect_eq "$(cat "$run/code")" 0 "exit code of Q under a file-size limit of 0"
e2e_expect_eq "$(flags)" "$flags_before" "terminal modes after Q under a file-size limit of 0"
diff -u "$run/stty.before" "$run/stty.after" >&2 || e2e_fail "Q under a file-size limit of 0: stty -a differs"
[ -d "$run/state/quire" ] || e2e_fail "no record was tried under the file-size limit"
[ -z "$(find "$run/state" -name '.quire-*')" ] || e2e_fail "the record left $(find "$run/state" -name '.quire-*')"
limit=unlimited state=off

echo "signals: all passed ($tried signals)"
