# Lines kept as written are kept to the byte: a @pre block and Markdown code
# come back from --text exactly as their source, stars, underscores,
# backslashes and tildes included.
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

cat >"$E2E_TMP/lines" <<'LINES'
grep -n -- 'f.*\.c$' *g*.h
find . -name '*~' -o -name '__pycache__' -prune
/* a C comment */ int *p = &a[*q];
    **not bold**, _not_ __underlined__ \*as\* written @~ \\ ~/
LINES

{
  printf '@title Verbatim\n@output send\n@pre\n'
  cat "$E2E_TMP/lines"
  printf '@end\n'
} >"$E2E_TMP/pre.txt"
"$E2E_BUILD/quire-bind" "$E2E_TMP/pre.txt" -o "$E2E_TMP/pre" --reader "$E2E_BUILD/quire" 2>"$E2E_TMP/pre.said" ||
  e2e_fail "quire-bind refused the @pre book: $(cat "$E2E_TMP/pre.said")"
grep -q 'kept as text' "$E2E_TMP/pre.said" && e2e_fail "a @pre block was read for marks: $(cat "$E2E_TMP/pre.said")"
"$E2E_TMP/pre" --text >"$E2E_TMP/pre.out" </dev/null || e2e_fail "--text of the @pre book failed"
cmp -s "$E2E_TMP/lines" "$E2E_TMP/pre.out" || e2e_fail "the @pre block: $(diff "$E2E_TMP/lines" "$E2E_TMP/pre.out")"

# Markdown: a fenced block, an indented block and code spans. Code blocks
# are set in by four blanks, which are taken off before comparing.
{
  printf '@output send\n\n```sh\n'
  cat "$E2E_TMP/lines"
  printf '```\n\n'
  sed 's/^/    /' "$E2E_TMP/lines"
  printf '\n``%s``\n' "$(head -1 "$E2E_TMP/lines")"
} >"$E2E_TMP/code.md"
"$E2E_BUILD/quire-bind" "$E2E_TMP/code.md" -o "$E2E_TMP/code" --reader "$E2E_BUILD/quire" 2>/dev/null ||
  e2e_fail "quire-bind refused the Markdown book"
"$E2E_TMP/code" --text >"$E2E_TMP/code.out" </dev/null || e2e_fail "--text of the Markdown book failed"
{
  cat "$E2E_TMP/lines"
  echo
  cat "$E2E_TMP/lines"
} >"$E2E_TMP/code.expected"
sed -n '1,9p' "$E2E_TMP/code.out" | sed 's/^    //' >"$E2E_TMP/code.blocks"
cmp -s "$E2E_TMP/code.expected" "$E2E_TMP/code.blocks" ||
  e2e_fail "Markdown code: $(diff "$E2E_TMP/code.expected" "$E2E_TMP/code.blocks")"
e2e_expect_eq "$(sed -n 11p "$E2E_TMP/code.out")" "$(head -1 "$E2E_TMP/lines")" "a code span"
echo "verbatim: ok"
