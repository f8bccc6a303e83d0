#!/usr/bin/env bash
# Binding time and peak memory of quire-bind --check on the shapes of book
# source that cost it most, at 1, 2, 4 and 8 MiB (8 MiB is the largest
# source it reads), measured with /usr/bin/time -v. Prints the table that
# bench/README.md shows.
#
#   bench/bind_shapes.sh [QUIRE_BIND] [FOLDER]
#
# QUIRE_BIND is the binder to measure (build/quire-bind), FOLDER where the
# sources are made (a new temporary folder, removed afterwards).
set -euo pipefail
bind=${1:-build/quire-bind}
[ -x "$bind" ] || { echo "no binder at $bind (build it, or name it)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (the Debian package time)" >&2; exit 1; }
if [ $# -ge 2 ]; then
  folder=$2
  mkdir -p "$folder"
else
  folder=$(mktemp -d)
  trap 'rm -rf "$folder"' EXIT
fi

# shape NAME BYTES FILE: writes BYTES bytes of the shape to FILE.
shape() {
  local name=$1 bytes=$2 file=$3
  case $name in
    # One paragraph of opening brackets, none closed.
    md-brackets) yes '[' | tr -d '\n' | head -c "$bytes" ;;
    # One paragraph of links.
    md-links) yes '[a](b) ' | tr -d '\n' | head -c "$bytes" ;;
    # Paragraphs of 60000 opening brackets, each under the paragraph size.
    md-bracket-paragraphs) awk 'BEGIN { p = ""; for (k = 0; k < 60000; ++k) p = p "["; for (;;) printf "%s\n\n", p }' |
      head -c "$bytes" ;;
    # Paragraphs of one word each.
    md-short-paragraphs) yes 'x' | sed G | head -c "$bytes" ;;
    # One fenced code block of one-character lines.
    md-code-lines) { echo '```'; yes 'x'; } | head -c "$bytes" ;;
    # Lists nested 100 deep, over and over.
    md-deep-lists) awk 'BEGIN { for (;;) for (d = 0; d < 100; ++d) printf "%*s- item\n", 2 * d, "" }' |
      head -c "$bytes" ;;
    # One table 200 columns wide.
    md-wide-table) awk 'BEGIN { row = ""; rule = ""; for (c = 0; c < 200; ++c) { row = row "| ab "; rule = rule "|---" }
                                print row "|"; print rule "|"; for (;;) print row "|" }' | head -c "$bytes" ;;
    # One paragraph of words on one line.
    plain-paragraph) yes 'words ' | tr -d '\n' | head -c "$bytes" ;;
    # One paragraph of words on many lines.
    plain-paragraph-lines) yes 'words words words words words words words words words words words' |
      head -c "$bytes" ;;
    # Paragraphs of one short word each: a book line for every two bytes.
    plain-short-lines) yes 'x' | sed G | head -c "$bytes" ;;
  esac >"$file"
}

printf '| %-17s | %4s | %9s | %13s | %15s |\n' shape MiB seconds "peak RSS (MB)" "bytes/input byte"
printf '|%s|%s|%s|%s|%s|\n' ------------------- ------ ----------- --------------- -----------------
for name in md-brackets md-links md-bracket-paragraphs md-short-paragraphs md-code-lines md-deep-lists md-wide-table plain-paragraph plain-paragraph-lines plain-short-lines; do
  for mib in 1 2 4 8; do
    ending=txt
    [[ $name == md-* ]] && ending=md
    file="$folder/$name-$mib.$ending"
    # The generators end when head has enough: their pipes fail by design.
    shape "$name" $((mib * 1024 * 1024)) "$file" || true
    [ "$(wc -c <"$file")" -eq $((mib * 1024 * 1024)) ] || { echo "could not make $file" >&2; exit 1; }
    # --check binds the book in memory and writes nothing; a book too big is
    # refused after it is measured whole, which is the cost measured here.
    /usr/bin/time -v "$bind" --check "$file" >/dev/null 2>"$folder/time.txt" || true
    seconds=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0; for (i = 1; i <= n; ++i) s = s * 60 + p[i]; print s }' "$folder/time.txt")
    kb=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$folder/time.txt")
    printf '| %-17s | %4d | %9.2f | %13.1f | %15.1f |\n' "$name" "$mib" "$seconds" "$(echo "$kb / 1024" | bc -l)" \
      "$(echo "$kb * 1024 / ($mib * 1048576)" | bc -l)"
  done
done
