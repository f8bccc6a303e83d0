# Sending and printing where something could be lost or the reader held
# up, in a real terminal: Esc right behind the overwrite answer over a
# file, a link, a file nobody may read, a pipe and a device (each left as
# it was, nothing left beside it); a disk that fills up (an old file kept,
# a new one never made); a pipe that takes nothing as the file and as the
# printer (Esc gives the run up and the reader goes on); a printer that
# comes after the start, and one that is a file not made until something
# is printed.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/books.sh"
e2e_init "$1"

# 2000 lines of 40 characters: more than a pipe holds.
book=$(e2e_output_book safe "Safe Output Book" 2000)

run="$E2E_TMP/run"
mkdir "$run" "$run/real"
cd "$run" || e2e_fail "no folder to run in"

# A pipe held open for reading and writing by a process that never reads it.
mkfifo stall
sleep 600 3<>stall &
holder=$!
trap 'kill $holder 2>/dev/null; e2e_cleanup' EXIT

# start_reader 'VARIABLES': the book with the environment given, its
# process id in $run/pid.
start_reader() {
  e2e_start 80 25 xterm-256color "echo \$\$ >'$run/pid'; $1 exec '$book'"
  e2e_wait_for "Safe Output Book"
}
bottom_bar() {
  e2e_screen | tail -1 | grep -q '^ L:'
}
whole_book_in() {
  [ "$(grep -c 'of the safe book' "$1")" -eq 2000 ]
}
no_temporary() {
  ! ls -A "$run" "$run/real" | grep -q '^\.quire-'
}
send_over() {  # an existing name: T, all of the book, the name, Y
  e2e_send t w
  e2e_wait_for "Filename to send to:"
  e2e_type "$1"
  e2e_send Enter
  e2e_wait_for "File already exists, Overwrite? (Y/N) Y"
}

printf old >regular.txt
printf old >real/target.txt
ln -s real/target.txt link.txt
printf old >unreadable.txt
chmod 200 unreadable.txt
mkfifo pipe
sleep 600 4<>pipe &
pipe_holder=$!
trap 'kill $holder $pipe_holder 2>/dev/null; e2e_cleanup' EXIT
mknod device c 1 3 2>/dev/null || ln -s /dev/null device

start_reader ""
# name | test that it is as it was
while IFS='|' read -r name check; do
  send_over "$name"
  e2e_send y Escape
  e2e_poll bottom_bar || e2e_fail "$name: no bottom bar after Esc"
  eval "$check" || e2e_fail "$name: not as it was after Esc ($check)"
  no_temporary || e2e_fail "$name: a temporary file was left"
done <<'CASES'
regular.txt|[ "$(cat regular.txt)" = old ]
link.txt|[ -L link.txt ] && [ "$(cat real/target.txt)" = old ]
unreadable.txt|[ "$(stat -c %a unreadable.txt)" = 200 ] && [ "$(cat unreadable.txt)" = old ]
pipe|[ -p pipe ]
device|[ -c device ] || [ -L device ]
CASES

# The pipe takes nothing: Esc gives the run up all the same.
send_over stall
e2e_send y
e2e_poll e2e_stalled "$(cat "$run/pid")" '^ \. \. \. sending text to STALL ' || e2e_fail "the send never stalled"
e2e_send Escape
e2e_poll bottom_bar || e2e_fail "Esc did not end the stalled send"
[ -p stall ] || e2e_fail "the pipe is gone"
e2e_send PageDown
e2e_wait_for " L:   45   2% "
e2e_send q
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code after the stalled send"

# Files may not grow past 1 KB: the disk is full. Sent over an old file it
# stays; a new one is never made.
start_reader "ulimit -f 2; trap '' XFSZ;"
send_over regular.txt
e2e_send y
e2e_wait_for "File write error.  Press Esc."
e2e_send Escape
e2e_poll bottom_bar || e2e_fail "no bottom bar after the full disk"
e2e_send t w
e2e_wait_for "Filename to send to:"
e2e_type new.txt
e2e_send Enter
e2e_wait_for "File write error.  Press Esc."
e2e_send Escape
e2e_poll bottom_bar || e2e_fail "no bottom bar after the full disk"
[ "$(cat regular.txt)" = old ] || e2e_fail "the full disk cost the old file"
[ ! -e new.txt ] || e2e_fail "the full disk left a new file"
no_temporary || e2e_fail "the full disk left a temporary file"
e2e_send q
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code after the full disk"

# The printer takes nothing: Esc gives the print up.
start_reader "QUIRE_PRINTER=stall"
e2e_print_whole_book
e2e_poll e2e_stalled "$(cat "$run/pid")" '^  PRINTING \(press Esc to cancel\)  ' || e2e_fail "the print never stalled"
e2e_send Escape
e2e_poll bottom_bar || e2e_fail "Esc did not end the stalled print"
e2e_send q
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code after the stalled print"

# read_all FIFO OUT: in the background, a reader that has the pipe open
# before this returns and copies all it gets to OUT.
read_all() {
  perl -MFcntl -e '
    my ($fifo, $out, $ready) = @ARGV;
    sysopen(my $in, $fifo, O_RDONLY | O_NONBLOCK) or die "open $fifo: $!";
    fcntl($in, F_SETFL, fcntl($in, F_GETFL, 0) & ~O_NONBLOCK);
    open(my $o, ">", $out) or die; binmode $o; $o->autoflush(1);
    open(my $flag, ">", $ready) or die; close $flag;
    while (1) {
      my $n = sysread($in, my $buf, 65536);
      die "read: $!" unless defined $n;
      if ($n == 0) { select(undef, undef, undef, 0.01); next; }
      print $o $buf;
    }' "$1" "$2" "$E2E_TMP/ready" &
  e2e_poll test -f "$E2E_TMP/ready" || e2e_fail "the pipe reader never opened $1"
}

# A printer that is switched on after the start is found; a printer that is
# a file not there yet is not made by the start.
mkfifo late-lpt
start_reader "QUIRE_PRINTER='$run/late-lpt'"
e2e_send p
e2e_wait_for "Printer not ready.  Press Esc."
e2e_send Escape
e2e_poll bottom_bar || e2e_fail "no bottom bar after Printer not ready"
read_all late-lpt "$E2E_TMP/printed"
reader_pid=$!
trap 'kill $holder $pipe_holder $reader_pid 2>/dev/null; e2e_cleanup' EXIT
e2e_print_whole_book
e2e_poll bottom_bar || e2e_fail "the late printer did not print"
e2e_poll whole_book_in "$E2E_TMP/printed" ||
  e2e_fail "the late printer got $(grep -c 'of the safe book' "$E2E_TMP/printed") lines"
e2e_send q
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code after the late printer"

start_reader "QUIRE_PRINTER='$run/new-lpt'"
e2e_send q
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code of a run that printed nothing"
[ ! -e new-lpt ] || e2e_fail "the start made the printer's file"
start_reader "QUIRE_PRINTER='$run/new-lpt'"
e2e_print_whole_book
e2e_poll bottom_bar || e2e_fail "the printer's file was not printed to"
whole_book_in new-lpt || e2e_fail "the printer's file lacks lines"
e2e_send q
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code after printing to a new file"
echo "safe output: all passed"
