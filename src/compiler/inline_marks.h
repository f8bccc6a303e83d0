#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "compiler/source_chars.h"

// The text of a book source line after its marks are read: characters,
// blanks, tabs and the switches of emphasis, each with its place in the
// source.
namespace quire::compiler {

enum class Emphasis : uint8_t { None, Bold, Italic, Underline };

struct Atom {
  enum class Kind : uint8_t {
    Char,   // one character byte (a no-break space is a Char blank)
    Blank,  // a blank at which a paragraph may be broken
    Tab,    // a tab: eight blanks in the book
    Mark,   // emphasis switches here (on when off, off when on)
  };
  Kind kind;
  uint8_t byte = 0;                    // for Char
  Emphasis emphasis = Emphasis::None;  // for Mark
  size_t line = 0, column = 0;
};

// The emphasis open at a point of a block of text, and where it was opened.
struct EmphasisState {
  Emphasis open = Emphasis::None;
  size_t line = 0, column = 0;
};

// What reading one line found wrong or changed.
struct LineNotes {
  std::vector<std::pair<size_t, std::string>> errors;  // column, message
  size_t substitutions = 0;                            // typographic characters given plain equivalents
  size_t firstSubstitutionColumn = 0;
};

// Reads the characters of one source line from `first` on: "**" switches
// bold, "*" italic, "__" underline; a backslash before "\", "*", "_" or "@"
// makes it a plain character; a blank is a Blank, a tab a Tab. Emphasis
// does not nest: a mark that would open one emphasis inside another is an
// error. `state` carries the open emphasis from line to line of a block.
void ReadMarks(std::span<const SourceChar> chars, size_t first, size_t line, EmphasisState& state,
               std::vector<Atom>& out, LineNotes& notes);

// The width a line of atoms takes on screen: the hidden mark and the marks
// take no column, a tab eight.
size_t AtomWidth(const Atom& atom);

// The stored bytes of one book line. `open` is the emphasis open where the
// line begins, switched on again in front of it; emphasis still open at its
// end is switched off there (a line never passes emphasis to the next) and
// is left in `open` for the next line of the block.
std::string RenderLine(std::span<const Atom> atoms, Emphasis& open);

}  // namespace quire::compiler
