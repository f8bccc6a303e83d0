# Faults while sending and printing, in a real terminal: a disk that fills
# up half-way through a send, one that fails only when the file is closed,
# names that cannot be created (a folder, a missing folder, a pipe nobody
# reads), a pipe whose reader goes away half-way, the longest name the field
# takes, a printer that goes away in the middle of a run and one that was
# never there. Each gives its message instead of passing for
# done, and afterwards the reader goes on paging and quits with exit code 0.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/books.sh"
e2e_init "$1"

# 200 lines of 40 characters: a whole send outruns the 1024-byte buffer, a
# page of 23 lines does not.
book=$(e2e_output_book faults "Faults Test Book" 200)

run="$E2E_TMP/run"
mkdir "$run" "$run/a-folder"
ln -s /dev/full "$run/full.txt"
cd "$run" || e2e_fail "no folder to run in"

bottom_bar() {
  e2e_screen | tail -1 | grep -q '^ L:'
}
# The message on the bottom row, then Esc, then the bottom bar again.
expect_message() {
  e2e_wait_for "$1.  Press Esc."
  e2e_send Escape
  e2e_poll bottom_bar || e2e_fail "no bottom bar after: $1"
}
send() {  # range key, name (typing replaces the name the field offers)
  e2e_send t "$1"
  e2e_wait_for "Filename to send to:"
  e2e_type "$2"
  e2e_send Enter
}

# read_pipe FIFO BYTES OUT: in the background, a reader that has the pipe
# open before this returns, takes BYTES bytes into OUT and goes away. (A
# reader started with a plain redirection may not have opened the pipe yet
# when the program opens it for writing.) The pipe holds one page of 4096
# bytes, so a writer with more to write than that cannot be done before the
# reader has gone.
read_pipe() {
  local ready="$E2E_TMP/ready.$RANDOM"
  perl -MFcntl -e '
    my ($fifo, $want, $out, $ready) = @ARGV;
    sysopen(my $in, $fifo, O_RDONLY | O_NONBLOCK) or die "open $fifo: $!";
    fcntl($in, F_SETFL, fcntl($in, F_GETFL, 0) & ~O_NONBLOCK);
    fcntl($in, 1031, 4096) or die "F_SETPIPE_SZ: $!";
    open(my $flag, ">", $ready) or die; close $flag;
    open(my $o, ">", $out) or die; binmode $o;
    my $got = 0;
    while ($got < $want) {
      my $n = sysread($in, my $buf, $want - $got);
      die "read: $!" unless defined $n;
      if ($n == 0) { select(undef, undef, undef, 0.01); next; }  # no writer yet
      print $o $buf;
      $got += $n;
    }' "$1" "$2" "$3" "$ready" &
  e2e_poll test -f "$ready" || e2e_fail "the pipe reader never opened $1"
}

faults=0
start_reader() {
  e2e_start 80 25 xterm-256color "$1"
  e2e_wait_for "Faults Test Book"
}

mkfifo "$E2E_TMP/never-read"
start_reader "QUIRE_PRINTER='$E2E_TMP/never-read' '$book'"

# The disk fills up once the buffer first goes out.
send w full.txt
e2e_wait_for "File already exists, Overwrite? (Y/N) Y"
e2e_send y
expect_message "File write error"
faults=$((faults + 1))

# A page fits the buffer: the disk is found full only when the file closes.
send c full.txt
e2e_wait_for "File already exists, Overwrite? (Y/N) Y"
e2e_send y
expect_message "File write error"
faults=$((faults + 1))

send w a-folder
expect_message "Cannot create a-folder"
send w no-folder/out.txt
expect_message "Cannot create no-folder/out.txt"
[ ! -e no-folder ] || e2e_fail "the missing folder was made"
faults=$((faults + 2))

# A pipe nobody reads cannot be created (rather than holding the reader up),
# and a pipe whose reader goes away half-way is a write error (rather than
# the end of the program, with the terminal left raw).
mkfifo unread-pipe short-pipe
send w unread-pipe
e2e_wait_for "File already exists, Overwrite? (Y/N) Y"
e2e_send y
expect_message "Cannot create unread-pipe"
read_pipe short-pipe 100 "$E2E_TMP/piped"
send w short-pipe
e2e_wait_for "File already exists, Overwrite? (Y/N) Y"
e2e_send y
expect_message "File write error"
wait
[ "$(wc -c <"$E2E_TMP/piped")" -eq 100 ] || e2e_fail "the pipe got $(wc -c <"$E2E_TMP/piped") bytes"
faults=$((faults + 2))

# The field holds 37 characters; a name that long is sent whole.
long=abcdefghijklmnopqrstuvwxyz-0123456789
send w "$long"
e2e_poll test -s "$long" || e2e_fail "no file $long"
e2e_poll bottom_bar || e2e_fail "no bottom bar after sending to $long"
[ "$(wc -l <"$long")" -eq 202 ] || e2e_fail "the long name got $(wc -l <"$long") lines, not 202"

# The printer's pipe has nobody reading it when the reader starts: no printer.
e2e_send p
expect_message "Printer not ready"
faults=$((faults + 1))

e2e_send PageDown
e2e_wait_for " L:   45  23% "
e2e_send q
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code after the send faults"

# A printer that takes 3000 bytes and goes away.
mkfifo "$E2E_TMP/lpt1"
read_pipe "$E2E_TMP/lpt1" 3000 "$E2E_TMP/printed"
start_reader "QUIRE_PRINTER='$E2E_TMP/lpt1' '$book'"
e2e_print_whole_book
expect_message "Printer write error"
wait
[ "$(wc -c <"$E2E_TMP/printed")" -eq 3000 ] || e2e_fail "the printer got $(wc -c <"$E2E_TMP/printed") bytes"
faults=$((faults + 1))
e2e_send PageDown
e2e_wait_for " L:   45  23% "
e2e_send q
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code after the printer went away"
echo "faults: all passed ($faults faults)"
