#include "compiler/markdown_table.h"

#include <algorithm>
#include <numeric>

#include "compiler/paragraph_wrap.h"

namespace quire::compiler {

namespace {

constexpr size_t kGap = 2, kNarrowest = 8;

// The widths of the columns: as wide as their cells, or narrowed, widest
// first, until the table fits or every column is down to kNarrowest.
std::vector<size_t> ColumnWidths(const TableRows& rows, size_t width) {
  std::vector<size_t> widths;
  for (const auto& row : rows)
    for (size_t c = 0; c < row.size(); ++c) {
      if (widths.size() <= c) widths.push_back(0);
      widths[c] = std::max(widths[c], AtomsWidth(row[c]));
    }
  const size_t gaps = widths.empty() ? 0 : kGap * (widths.size() - 1);
  const size_t room = width > gaps ? width - gaps : 0;
  size_t total = std::accumulate(widths.begin(), widths.end(), size_t{0});
  while (total > room) {
    auto widest = std::max_element(widths.begin(), widths.end());
    if (*widest <= kNarrowest) break;
    --*widest;
    --total;
  }
  return widths;
}

// A cell's lines at its column's width. Emphasis that goes on from line to
// line is closed at the end of each and opened again at the next, since
// each line of the table shows several cells.
std::vector<std::vector<Atom>> CellLines(const std::vector<Atom>& cell, size_t width) {
  if (AtomsWidth(cell) <= width) return {cell};
  WrapShape shape;
  shape.width = width;
  shape.decodedMax = SIZE_MAX;
  std::vector<std::vector<Atom>> lines;
  bool open = false;
  Atom mark{Atom::Kind::Mark};
  WrapParagraph(cell, shape, [&](std::span<const Atom> wrapped, size_t) {
    std::vector<Atom>& line = lines.emplace_back();
    if (open) line.push_back(mark);
    for (const Atom& a : wrapped) {
      line.push_back(a);
      if (a.kind != Atom::Kind::Mark) continue;
      open = !open;
      mark = a;
    }
    if (open) line.push_back(mark);
  });
  return lines;
}

}  // namespace

std::vector<TableLine> LayOutTable(const TableRows& rows, size_t width, uint8_t ruleChar) {
  std::vector<size_t> widths = ColumnWidths(rows, width);
  std::vector<std::vector<std::vector<std::vector<Atom>>>> cells(rows.size());
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) {
      cells[r].push_back(CellLines(rows[r][c], widths[c]));
      for (const std::vector<Atom>& line : cells[r].back()) widths[c] = std::max(widths[c], AtomsWidth(line));
    }
  const Atom blank{Atom::Kind::Char, ' '};
  std::vector<TableLine> lines;
  for (size_t r = 0; r < rows.size(); ++r) {
    size_t height = 0;
    for (const auto& cell : cells[r]) height = std::max(height, cell.size());
    for (size_t k = 0; k < height; ++k) {
      std::vector<Atom> line;
      for (size_t c = 0; c < cells[r].size(); ++c) {
        if (c > 0) line.insert(line.end(), kGap, blank);
        static const std::vector<Atom> kEmpty;
        const std::vector<Atom>& text = k < cells[r][c].size() ? cells[r][c][k] : kEmpty;
        line.insert(line.end(), text.begin(), text.end());
        if (c + 1 < cells[r].size()) line.insert(line.end(), widths[c] - AtomsWidth(text), blank);
      }
      // A row's later lines, where its last cells have ended, end with text.
      if (k > 0)
        while (!line.empty() && line.back().kind == Atom::Kind::Char && line.back().byte == ' ') line.pop_back();
      lines.push_back({std::move(line), r});
    }
    if (r == 0) {
      std::vector<Atom> rule;
      for (size_t c = 0; c < widths.size(); ++c) {
        if (c > 0) rule.insert(rule.end(), kGap, blank);
        rule.insert(rule.end(), widths[c], Atom{Atom::Kind::Char, ruleChar});
      }
      lines.push_back({std::move(rule), r});
    }
  }
  return lines;
}

}  // namespace quire::compiler
