#pragma once
#include <cstddef>
#include <span>
#include <vector>

#include "compiler/inline_marks.h"

namespace quire::compiler {

// Breaks a paragraph into lines of at most `width` columns, filling each
// line with as many words as fit. Words are the runs of atoms between
// blanks and tabs; between two words of a line stands one blank. Blanks and
// tabs in front of the first word indent the first line. A word wider than
// the width stands alone on a line of its own.
std::vector<std::vector<Atom>> WrapParagraph(std::span<const Atom> atoms, size_t width);

}  // namespace quire::compiler
