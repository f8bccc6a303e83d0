#pragma once
#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "compiler/inline_marks.h"

namespace quire::compiler {

// How a paragraph's lines are laid out.
struct WrapShape {
  size_t width = 80;        // the columns a line may fill
  size_t decodedMax = 255;  // the characters a line may take as the reader decodes it, codes included
  std::vector<Atom> first;  // in front of the first line: its indentation, a list's bullet
  std::vector<Atom> rest;   // in front of every later line: a block's indentation or a hanging indent
};

// Breaks a paragraph into lines, filling each with as many words as fit.
// Words are the runs of atoms between blanks and tabs; between two words of
// a line stands one blank; a Break atom ends a line; at a Soft atom a line
// may end inside a word, which otherwise goes on with no blank. A line fits when it
// takes at most `width` columns and, with the attribute codes that open and
// close its emphasis, at most `decodedMax` characters. A word too wide for
// any line stands alone on a line of its own. Each line goes to `take` as
// it is filled, so that a paragraph is never held twice, with the index in
// `atoms` of its first word.
using TakeLine = std::function<void(std::span<const Atom> line, size_t firstWord)>;
void WrapParagraph(std::span<const Atom> atoms, const WrapShape& shape, const TakeLine& take);

// The blanks and tabs a paragraph starts with, as the atoms of its first
// line's indentation; `atoms` is left with the rest.
std::vector<Atom> TakeIndentation(std::vector<Atom>& atoms);

}  // namespace quire::compiler
