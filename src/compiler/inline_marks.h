#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compiler/source_chars.h"

// The text of a book source line after its marks are read: characters,
// blanks, tabs and the switches of emphasis, each with its source line.
namespace quire::compiler {

enum class Emphasis : uint8_t { None, Bold, Italic, Underline };

struct Atom {
  enum class Kind : uint8_t {
    Char,   // one character byte (a no-break space is a Char blank)
    Blank,  // a blank at which a paragraph may be broken
    Tab,    // a tab: eight blanks in the book
    Mark,   // emphasis switches here (on when off, off when on)
    Break,  // the line ends here, inside its paragraph
    Soft,   // a paragraph may be broken here, inside a word, with nothing added
  };
  // A paragraph holds an atom for each character, so an atom is kept to
  // eight bytes: a source of at most 8 MiB has fewer lines than 2^32.
  constexpr Atom(Kind k, uint8_t b = 0, Emphasis e = Emphasis::None, size_t sourceLine = 0)
      : kind(k), byte(b), emphasis(e), line(static_cast<uint32_t>(sourceLine)) {}
  Kind kind;
  uint8_t byte;        // for Char
  Emphasis emphasis;   // for Mark
  uint32_t line;
};

// The characters a backslash makes plain.
inline constexpr bool IsEscapable(char32_t c) { return c == '\\' || c == '*' || c == '_' || c == '@'; }

// The emphasis open at a point of a block of text, and the mark that
// opened it: where it stands in the source and which atom it is.
struct EmphasisState {
  Emphasis open = Emphasis::None;
  size_t line = 0, column = 0, atom = 0;
  const char* mark = "";
};

// The mistakes of one line kept whole: no more are ever shown, and a line of
// megabytes of control characters must not hold a message for each.
inline constexpr size_t kLineErrorsKept = 50;

// What reading one line found wrong or changed.
struct LineNotes {
  std::vector<std::pair<size_t, std::string>> errors;    // column, message: the first kLineErrorsKept
  size_t errorsNotKept = 0;                              // and how many more
  std::vector<std::pair<size_t, std::string>> warnings;  // column, message
  struct StandIn {
    size_t column;
    char32_t code;
    std::u32string_view standIn;
  };
  std::vector<StandIn> standIns;  // characters given stand-ins
  size_t standInEnd = 0;  // where a stand-in word ends in the atoms, which the next word must not join
};

// Reads the characters of one source line: "**" switches bold, "*" italic,
// "__" underline, but only at the edges of words: a mark opens at the start
// of a word (after the line's start, a blank or punctuation, before a
// character that is not a blank) and closes at the end of one (after a
// character that is not a blank, before the line's end, a blank or
// punctuation). Every other star or underscore is a character, and so is a
// mark that cannot open or close where it stands; where it looks like a
// mark all the same, a warning says why it was not taken. A backslash
// before "\", "*", "_" or "@" makes it a plain character; "@~" is the
// hidden mark; "~" is a tilde; a blank is a Blank, a tab a Tab. `state`
// carries the open emphasis from line to line of a block.
void ReadMarks(std::span<const SourceChar> chars, size_t line, const codepage::CodePage& page, EmphasisState& state,
               std::vector<Atom>& out, LineNotes& notes);

// Reads the characters of one line of a @pre block exactly as written: no
// mark, escape or hidden mark is looked for, and a blank is a character.
// Only a "\@" in front of the line's text is an "@", so that a line such as
// "\@end" can be shown.
void ReadVerbatim(std::span<const SourceChar> chars, size_t line, const codepage::CodePage& page,
                  std::vector<Atom>& out, LineNotes& notes);

// Emphasis still open at the end of its paragraph or block was opened by a
// mark that nothing closed: that mark becomes the characters it was written
// with. Returns the warning that says so; `block` names the paragraph or
// block.
std::string KeepUnclosedAsText(std::vector<Atom>& atoms, const EmphasisState& state, const char* block);

// Whether a byte of the book is a letter or a digit, which a word goes on
// with (the code pages keep their accented letters from 0x80 to 0xA5).
bool IsWordByte(uint8_t b);

// A character of the text, without marks: the Atom a source character
// gives in the page, or an error or substitution in notes.
void AddCharacter(const SourceChar& ch, size_t line, const codepage::CodePage& page, std::vector<Atom>& out,
                  LineNotes& notes);

// The width a line of atoms takes on screen: the hidden mark and the marks
// take no column, a tab eight.
size_t AtomWidth(const Atom& atom);
size_t AtomsWidth(std::span<const Atom> atoms);

// The characters an atom takes in a line as the reader decodes it for
// sending and printing, where attribute codes and hidden marks count too.
size_t AtomDecodedSize(const Atom& atom);

// The stored bytes of one book line. `open` is the emphasis open where the
// line begins, switched on again after its indentation; emphasis still open at its
// end is switched off there (a line never passes emphasis to the next) and
// is left in `open` for the next line of the block.
std::string RenderLine(std::span<const Atom> atoms, Emphasis& open);

}  // namespace quire::compiler
