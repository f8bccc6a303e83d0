#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "compiler/inline_marks.h"

namespace quire::compiler {

// A table's cells, row by row, each the atoms of its text.
using TableRows = std::vector<std::vector<std::vector<Atom>>>;

struct TableLine {
  std::vector<Atom> atoms;
  size_t row;  // the row it shows, counted from 0
};

// The lines of a table: columns two blanks apart, each as wide as its
// widest cell, and a rule of `ruleChar` under the first row. A table wider
// than `width` has its widest columns narrowed, down to eight columns, and
// their cells wrapped, so that a row takes several lines; a word wider than
// its column widens the column.
std::vector<TableLine> LayOutTable(const TableRows& rows, size_t width, uint8_t ruleChar);

}  // namespace quire::compiler
