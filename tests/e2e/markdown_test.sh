# A Markdown book bound and read: its headings are the title and the chapter
# menu, and its lists, code, quotes, tables, rules and links are laid out on
# the page, with its tildes and stars as written.
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

cat >"$E2E_TMP/README.md" <<'MARKDOWN'
# Lamplighter

A small tool that lights the lamps of a street, one after another, at dusk.
Settings live in `~/.config/lamplighter`, and 2**10 lamps are the most it
lights in one evening.

## Installing

1. Fetch the sources from [the project page](https://lamps.example/src).
2. Build them with `make`; a long item wraps and its later lines stay under
   the text of the item, not under its number.
   - nested items go further in

```sh
make
	sudo make install
```

## Using it

> Lamps are lit from the north end of the street to the south end, and put
> out again in the same order at dawn.

| Option | Meaning |
|--------|---------|
| -n     | do nothing, say what would be lit |
| -q     | quietly |

---

Written by *A. Lamplighter*, see <https://lamps.example>.
MARKDOWN
"$E2E_BUILD/quire-bind" "$E2E_TMP/README.md" -o "$E2E_TMP/readme" --reader "$E2E_BUILD/quire" 2>/dev/null ||
  e2e_fail "quire-bind refused the Markdown book"

e2e_start 80 25 xterm-256color "$E2E_TMP/readme"
e2e_wait_for "Use arrow keys or type letters:"
e2e_expect_eq "$(e2e_screen | sed -n '12p;13p')" "$(printf '%s\n' \
  "│                                  Installing                                  │" \
  "│                                  Using it                                    │")" "the chapter menu"
e2e_send Enter
e2e_wait_for "Lamplighter                            Installing                I=Info  M=Menu"
cat >"$E2E_TMP/page.txt" <<'PAGE'
Installing

1. Fetch the sources from the project page [https://lamps.example/src].
2. Build them with make; a long item wraps and its later lines stay under the
   text of the item, not under its number.
   - nested items go further in

    make
            sudo make install

Using it

│ Lamps are lit from the north end of the street to the south end, and put out
│ again in the same order at dawn.

Option  Meaning
──────  ─────────────────────────────────
-n      do nothing, say what would be lit
-q      quietly

                              ────────────────────

Written by A. Lamplighter, see https://lamps.example.
PAGE
e2e_expect_eq "$(e2e_screen | sed -n '2,24p')" "$(cat "$E2E_TMP/page.txt")" "the first chapter's page"
e2e_send Home
e2e_wait_for "Settings live in ~/.config/lamplighter, and 2**10 lamps are the most it lights"
e2e_send q
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code"

# A bound book copied under another name speaks as that name.
cp "$E2E_TMP/readme" "$E2E_TMP/lamplighter"
e2e_start 90 20 xterm-256color "'$E2E_TMP/lamplighter' 2>'$E2E_TMP/said'"
e2e_wait_exit >/dev/null
e2e_expect_eq "$(cat "$E2E_TMP/said")" "lamplighter: the terminal is 90 x 20; lamplighter needs at least 80 x 24." \
  "the message of a renamed book"
echo "markdown: ok"
