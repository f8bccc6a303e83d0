# Books in other code pages, bound from their manuscripts: Polish, Czech,
# Russian, Greek and Turkish sentences each take the code page they need
# and read as written in a UTF-8 terminal and as plain look-alikes in the
# C locale; a decomposed manuscript binds the same; a search typed in
# lower case finds accented capitals; a text no one code page holds is
# refused with the pages that would hold it. The sample book in books/
# binds, reads, and comes out in UTF-8 when piped.
. "$(dirname "$0")/lib.sh"
e2e_init "$1"
repo=$(cd "$(dirname "$0")/../.." && pwd)

# bind NAME: the manuscript on standard input bound to $E2E_TMP/NAME.
bind() {
  cat >"$E2E_TMP/$1.txt"
  "$E2E_BUILD/quire-bind" "$E2E_TMP/$1.txt" --reader "$E2E_BUILD/quire" -o "$E2E_TMP/$1" >"$E2E_TMP/$1.out" 2>&1 ||
    e2e_fail "$1 was not bound: $(cat "$E2E_TMP/$1.out")"
}

# reads NAME PAGE TEXT LOOK-ALIKE: --check names the code page, and the
# book's first line shows in UTF-8 and as its look-alike in the C locale.
reads() {
  local name=$1 page=$2 text=$3 plain=$4
  "$E2E_BUILD/quire-bind" --check "$E2E_TMP/$name.txt" | grep -q "^  code page $page (" ||
    e2e_fail "$name: --check does not name code page $page"
  e2e_start 80 25 xterm-256color "$E2E_TMP/$name"
  e2e_wait_for "$text"
  e2e_send q
  e2e_wait_exit >/dev/null
  e2e_start 80 25 screen "$E2E_TMP/$name" C
  e2e_wait_for "$plain"
  e2e_send q
  e2e_wait_exit >/dev/null
}

echo "-- five languages, five code pages"
printf '@title Polski\nPchnąć w tę łódź jeża lub ośm skrzyń fig.\n' | bind polish
reads polish 852 "Pchnąć w tę łódź jeża lub ośm skrzyń fig." "Pchnac w te lodz jeza lub osm skrzyn fig."
printf '@title Česky\nPříliš žluťoučký kůň úpěl ďábelské ódy.\n' | bind czech
reads czech 852 "Příliš žluťoučký kůň úpěl ďábelské ódy." "Prilis zlutoucky kun upel dabelske ody."
printf '@title Русский\nСъешь же ещё этих мягких французских булок.\n' | bind russian
reads russian 866 "Съешь же ещё этих мягких французских булок." "Sbesb ze ese etih magkih francuzskih bulok."
printf '@title Ελληνικά\nΚαλημέρα, ο ήλιος φωτίζει την Αθήνα.\n' | bind greek
reads greek 737 "Καλημέρα, ο ήλιος φωτίζει την Αθήνα." "Kalhmera, o hlios fwtizei thv Aohva."
printf "@title Türkçe\nGüneşli bir günde İstanbul'a ılık bir rüzgâr esti.\n" | bind turkish
reads turkish 857 "Güneşli bir günde İstanbul'a ılık bir rüzgâr esti." "Gunesli bir gunde Istanbul'a ilik bir ruzgar esti."

echo "-- a decomposed manuscript binds as the composed one"
printf '@title Polski\nPchna\314\250c\314\201 w te\314\250 \305\202o\314\201dz\314\201.\n' | bind decomposed
reads decomposed 852 "Pchnąć w tę łódź." "Pchnac w te lodz."

echo "-- a search in lower case finds the capitals"
printf '@title Szukanie\n@pre\nwiersz 1\nwiersz 2\nŻÓŁW I ŁÓDŹ\n@end\n' | bind search
e2e_start 80 25 xterm-256color "$E2E_TMP/search"
e2e_wait_for "ŻÓŁW I ŁÓDŹ"
e2e_send f
e2e_type "żółw i łódź"
e2e_wait_for "Text Search - żółw i łódź"
e2e_send Enter Enter
e2e_wait_gone "Text Search"
# The find is marked in black on cyan.
marked() { e2e_screen_colours | grep -qF "$(e2e_colours 0 3)ŻÓŁW I ŁÓDŹ"; }
e2e_poll marked ||
  e2e_fail "the search for żółw i łódź did not find ŻÓŁW I ŁÓDŹ: $(e2e_screen_colours | sed -n 4p | cat -v)"
e2e_send q
e2e_wait_exit >/dev/null

echo "-- a text no one code page holds"
printf 'Łódź\nЖук\n' >"$E2E_TMP/mixed.txt"
if "$E2E_BUILD/quire-bind" "$E2E_TMP/mixed.txt" --reader "$E2E_BUILD/quire" -o "$E2E_TMP/mixed" 2>"$E2E_TMP/mixed.err"; then
  e2e_fail "a book of Polish and Russian was bound"
fi
grep -qF 'mixed.txt:2:1: "Ж" (U+0416) is not in code page 852 (code pages 866 and 855 hold it)' "$E2E_TMP/mixed.err" ||
  e2e_fail "the error does not name the code pages: $(cat "$E2E_TMP/mixed.err")"

echo "-- the sample book"
"$E2E_BUILD/quire-bind" "$repo/books/diller.txt" --reader "$E2E_BUILD/quire" -o "$E2E_TMP/diller" >/dev/null ||
  e2e_fail "books/diller.txt was not bound"
"$E2E_TMP/diller" | grep -qF "Příliš žluťoučký kůň úpěl ďábelské ódy." ||
  e2e_fail "the sample book piped to another program is not its text in UTF-8"
e2e_start 80 25 xterm-256color "$E2E_TMP/diller"
e2e_wait_for "Čeština"
e2e_wait_for "┌─────"
e2e_send Enter
e2e_wait_for "Zażółć gęślą jaźń."
e2e_wait_for "Języki Europy"
e2e_send q
e2e_wait_exit >/dev/null
echo "code pages: all passed"
