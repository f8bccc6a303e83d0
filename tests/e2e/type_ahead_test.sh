# Keys typed while a search's message stands in a real terminal: each is
# read as it was typed. An Esc and a Y a moment after it are the quit
# question and its answer, not one Alt key.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/books.sh"
e2e_init "$1"

book=$(e2e_numbered_book type_ahead 100 "Type Ahead")
e2e_start 80 25 xterm-256color "QUIRE_STATE=off '$book'"
e2e_wait_for "Type Ahead"
e2e_send /
e2e_wait_for "Search forward -"
e2e_type "absent"
e2e_send Enter
e2e_wait_for "- Forward search unsuccessful -"
e2e_send Escape
# The typist's pause between two keys, well inside the message's time.
sleep 0.3
e2e_send y
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code after Esc and Y during the message"
