/*
 * Builds the help text as one string: fixed usage, the key table, the answers to the prompts, then
 * the fixed environment section. Keys and answers come from the tables in reader and prompts, so a
 * new entry there appears here by itself, while options and environment variables are written by
 * hand.
 */
#include "program/usage.h"

#include <vector>

#include "prompts/answer_help.h"
#include "reader/key_help.h"

namespace quire::program {

namespace {

// The range 0..18 is plain text, not taken from reader::kLastScheme, so a change in the number of
// schemes has to be made here too.
constexpr const char* kUsage = R"(Usage: quire [SCHEME] [--fresh] [--line N | --find TEXT] [--text]
       quire --help | --version

Shows the book this program carries, page by page, in the terminal. When
standard output is not a terminal (quire > book.txt, quire | less), or with
--text, it writes the whole book as plain text instead, where the book
permits sending its text to a file.

  SCHEME     a colour scheme, 0..18, for this run
  --fresh    starts at the beginning, without the place kept from last time
             (the bookmarks and colours kept stay)
  --line N   opens the book at line N (beyond its end: the last page)
  --find TEXT
             opens the book at the first place of TEXT, as / finds it from
             line 1 (not found: the usual start, and the search's message)
  --text     writes the book as plain text on standard output
  --help     shows this text
  --version  shows the version

A web book opens at the same places from its address: book.html#line=N,
book.html#find=TEXT; the address follows the reader as it moves.

)";

constexpr const char* kEnvironment = R"(
Environment:
  XDG_STATE_HOME  the reader keeps each book's page, colours and
                  bookmarks in XDG_STATE_HOME/quire (without it, in
                  ~/.local/state/quire), one small file per book
  QUIRE_STATE     off: keeps and reads no such file
  QUIRE_PRINTER   the device or file printing goes to
  QUIRE_MOUSE     on: the mouse wheel moves the text three lines, the
                  chapter menu's highlight one entry
  NO_COLOR        set: the book in black and white
)";

// The keys in two columns, as the help window shows them.
std::string KeyColumns(std::span<const platform::OwnKey> ownKeys) {
  const std::vector<reader::KeyHelpLine> lines = reader::KeyHelp(ownKeys);
  // Rounds up, so an odd entry goes to the left column: 5 entries give 3 rows, with 0 to 2 on the
  // left and 3 and 4 on the right.
  const size_t perColumn = (lines.size() + 1) / 2;
  auto entry = [&](size_t i) {
    std::string text = lines[i].keys;
    // Pads the key names so that the descriptions line up. resize also cuts, so kKeyHelpKeysWidth
    // has to hold the longest joined list of names.
    text.resize(reader::kKeyHelpKeysWidth + 1, ' ');
    text += lines[i].does;
    return text;
  };
  std::string text = "Keys:\n";
  for (size_t row = 0; row < perColumn; ++row) {
    std::string line = "  " + entry(row);
    if (row + perColumn < lines.size()) {
      // The indent, a full entry and a gap of 2 make up the left column's width, so the right one
      // starts at the same place in every row.
      line.resize(2 + reader::kKeyHelpKeysWidth + 1 + reader::kKeyHelpDoesWidth + 2, ' ');
      line += entry(row + perColumn);
    }
    text += line + "\n";
  }
  text += "\nAnswers:\n";
  for (std::string_view answer : prompts::kAnswerHelp) text += "  " + std::string(answer) + "\n";
  return text;
}

}  // namespace

std::string ReaderUsage(std::span<const platform::OwnKey> ownKeys) {
  return std::string(kUsage) + KeyColumns(ownKeys) + kEnvironment;
}

std::string ReaderVersion() { return std::string("quire ") + QUIRE_VERSION + "\n"; }

}  // namespace quire::program
