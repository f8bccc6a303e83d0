# Test books for the whole-program tests, bound into readers with
# quire-bind. Sourced after lib.sh and e2e_init.

# e2e_book NAME: writes the source on standard input to a book program
# $E2E_TMP/NAME and prints its path.
e2e_book() {
  local name=$1
  cat >"$E2E_TMP/$name.txt"
  "$E2E_BUILD/quire-make-image" "$E2E_TMP/$name.txt" "$E2E_TMP/$name.image" "$E2E_TMP/$name.phrases" ||
    e2e_fail "cannot code the test book $name"
  "$E2E_BUILD/quire-bind" --image "$E2E_TMP/$name.image" --phrases "$E2E_TMP/$name.phrases" \
    --reader "$E2E_BUILD/quire" -o "$E2E_TMP/$name" >/dev/null || e2e_fail "cannot bind the test book $name"
  printf '%s\n' "$E2E_TMP/$name"
}

# A book of N lines "Line 1" .. "Line N" with the given title, no chapters.
e2e_numbered_book() {
  local name=$1 lines=$2 title=${3:-Numbered}
  {
    printf '@title %s\n@colours 0\n@pre\n' "$title"
    seq -f 'Line %g' 1 "$lines"
    printf '@end\n'
  } | e2e_book "$name"
}

# e2e_output_book NAME TITLE LINES: a book that may be sent and printed, of
# LINES lines of 40 characters ("Line 0001 of the NAME book, ..."), and
# prints its path.
e2e_output_book() {
  local name=$1 title=$2 lines=$3
  {
    printf '@title %s\n@output both\n@pre\n' "$title"
    seq -f "Line %04g of the $name book, some text." 1 "$lines"
    printf '@end\n'
  } | e2e_book "$name"
}

# Prints the whole book: P, the Epson codes (Enter), W, page length 66
# (Enter), no pause between pages (N).
e2e_print_whole_book() {
  e2e_send p
  e2e_wait_for "<H>ewlett Packard laser compatible or <E>pson dot matrix compatible ? E"
  e2e_send Enter w
  e2e_wait_for "Printing page length: 66"
  e2e_send Enter
  e2e_wait_for "Pause after each page ? (Y/N) Y"
  e2e_send n
}

# e2e_region_at PROGRAM: the offset of the book region in a reader's file.
e2e_region_at() {
  LC_ALL=C grep -obUaP 'Quire book\x00\x1a\xf3\x6c\x95\x2e' "$1" | head -1 | cut -d: -f1
}

# e2e_flip_bit FILE OFFSET: changes the lowest bit of the byte at OFFSET.
e2e_flip_bit() {
  local byte
  byte=$(od -An -tu1 -j "$2" -N1 "$1" | tr -d ' ')
  printf "\\$(printf '%03o' $((byte ^ 1)))" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}
