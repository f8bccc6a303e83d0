#!/usr/bin/env bash
# The second format's coded size on the King James text (its first 9000
# lines and the whole), beside the first format's coding of the same lines,
# gzip -9 and xz -9; its build time and decode speed.
#   bench/widebook_size.sh BUILD_DIR
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/kjv_book.sh
. "$here/kjv_book.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
kjv_book "$work"
head -9000 "$work/kjv-whole.txt" >"$work/kjv-9000.txt"
for text in "$work/kjv-9000.txt" "$work/kjv-whole.txt"; do
  echo "== $(basename "$text")"
  "$build/quire_widebook_size" "$text"
  bytes=$(wc -c <"$text")
  for packer in "gzip -9" "xz -9"; do
    packed=$($packer -c "$text" | wc -c)
    awk -v p="$packer" -v n="$packed" -v t="$bytes" 'BEGIN { printf "%s: %d bytes (%.1f %% smaller)\n", p, n, 100 - 100 * n / t }'
  done
done
