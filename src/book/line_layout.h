#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "book/book.h"
#include "book/image_layout.h"

namespace quire::book {

// How the page shows lines: the two text attributes, the sideways scroll
// and the left margin.
struct LineLook {
  uint8_t NormalAttr = 0x07;
  uint8_t HighlightAttr = 0x0E;
  uint8_t HorizontalOffset = 0;
  uint8_t LeftMargin = 0;
};

// Where line n's stored bytes start (past a no-expand mark), its text block
// and that block's end, and whether its phrase codes are expanded (not in a
// no-expand line, nor with phrase coding off): for a pass that finds the CR
// on its way.
struct LineStart {
  const uint8_t* bytes;
  const uint8_t* limit;
  bool expand;
  int block;
};

inline LineStart StartOfStoredLine(const Book& book, uint16_t n) {
  const int k = book.BlockOf(n);
  auto block = book.Block(k);
  const uint8_t* start = block.data() + std::min<size_t>(book.Header.LineOffset(n), block.size());
  const uint8_t* limit = block.data() + block.size();
  bool expand = book.Header.PhraseFlag() != 0;
  if (expand && start != limit && *start == layout::kNoExpandMark) {
    ++start;
    expand = false;
  }
  return {start, limit, expand, k};
}

// The stored bytes of line n, without the CR that ends it, and whether its
// phrase codes are expanded. The scan never leaves the line's text block.
struct StoredLine {
  const uint8_t* bytes;
  const uint8_t* end;
  bool expand;

  bool IsExpandedPhrase(uint8_t c) const { return expand && layout::IsPhraseCode(c); }
};

inline StoredLine FindStoredLine(const Book& book, uint16_t n) {
  const LineStart line = StartOfStoredLine(book, n);
  const void* cr = std::memchr(line.bytes, layout::kCarriageReturn, static_cast<size_t>(line.limit - line.bytes));
  return {line.bytes, cr != nullptr ? static_cast<const uint8_t*>(cr) : line.limit, line.expand};
}

// One stored byte as the page shows it: an attribute code, which only
// changes the attribute, or a unit (a character, a tab, a phrase or the
// hidden mark) with its plain text and the columns it takes. The hidden mark
// takes no column and is never shown.
struct LineUnit {
  bool attributeCode;
  bool shown;
  std::string_view plain;
  int width;
};

inline LineUnit UnitOf(const Book& book, const StoredLine& line, const uint8_t* p) {
  static constexpr std::string_view kTabBlanks = "        ";
  static constexpr std::string_view kHidden = "~";
  const uint8_t c = *p;
  if (layout::IsAttributeCode(c)) return {true, false, {}, 0};
  if (c == layout::kTab) return {false, true, kTabBlanks, 8};
  if (line.IsExpandedPhrase(c)) {
    const std::string_view phrase = book.Phrases.Phrase(c);
    return {false, true, phrase, static_cast<int>(phrase.size())};
  }
  if (c == layout::kHiddenMark) return {false, false, kHidden, 0};
  return {false, true, std::string_view(reinterpret_cast<const char*>(p), 1), 1};
}

// Lays line n out on a screen row the way the page shows it, in one forward
// pass, and tells the sink what goes where:
//   sink.Start(column): painting starts at this column, the columns before it
//     are blank; 0 means the whole row is blank (no line, or all of it
//     scrolled off to the left) and nothing else follows;
//   sink.Unit(plain, column, attr): plain text painted from column, or not
//     shown when column is 0 (scrolled off, no room left, or the hidden
//     mark). Each character, tab (eight blanks) or phrase comes as one or
//     more pieces in order, so that one cut by the left edge or by column 80
//     shows only its visible cells;
//   sink.End(column, attr): the first column after the text, 81 at most; the
//     rest of the row takes attr.
// Attribute codes are not units: they only change the attribute.
template <typename Sink>
void LayOutLine(const Book& book, const LineLook& look, uint16_t n, Sink& sink) {
  static constexpr int kLastColumn = static_cast<int>(layout::kScreenColumns);
  if (n > book.Header.LineCount()) {
    sink.Start(0);
    return;
  }
  const StoredLine line = FindStoredLine(book, n);
  const uint8_t* p = line.bytes;
  uint8_t attr = look.NormalAttr;
  auto attributeOf = [&look](uint8_t code) { return layout::IsOnCode(code) ? look.HighlightAttr : look.NormalAttr; };

  int col = look.LeftMargin + 1;
  // The visible end of a phrase that begins left of the visible area.
  std::string_view straddling;
  uint8_t straddlingAttr = attr;
  if (look.HorizontalOffset > 0) {
    // Every unit that would begin at screen column 1 or further left is not
    // shown; W is where the next one begins, counted from 0 at the left edge
    // of the unscrolled row.
    int w = look.LeftMargin;
    for (; p != line.end && w <= look.HorizontalOffset; ++p) {
      const LineUnit unit = UnitOf(book, line, p);
      if (unit.attributeCode) {
        attr = attributeOf(*p);
        continue;
      }
      std::string_view hidden = unit.plain;
      // The characters of a phrase that reach past the left edge are shown
      // from column 2, as single characters there would be; a tab there
      // stays blank.
      const int shown = w + unit.width - (look.HorizontalOffset + 1);
      if (shown > 0 && line.IsExpandedPhrase(*p)) {
        straddling = hidden.substr(hidden.size() - static_cast<size_t>(shown));
        straddlingAttr = attr;
        hidden.remove_suffix(straddling.size());
      }
      sink.Unit(hidden, 0, attr);
      w += unit.width;
    }
    if (p == line.end && straddling.empty()) {
      sink.Start(0);
      return;
    }
    col = w - look.HorizontalOffset + 1 - static_cast<int>(straddling.size());
  }
  sink.Start(col);

  // Paints what of a piece fits up to column 80; a piece cut there fills
  // the row, so nothing later in the line is painted after it.
  auto paint = [&](std::string_view piece, uint8_t pieceAttr) {
    const auto room = static_cast<size_t>(std::max(0, kLastColumn + 1 - col));
    const std::string_view fits = piece.substr(0, std::min(piece.size(), room));
    if (!fits.empty()) sink.Unit(fits, col, pieceAttr);
    if (fits.size() < piece.size()) sink.Unit(piece.substr(fits.size()), 0, pieceAttr);
    col += static_cast<int>(fits.size());
  };
  paint(straddling, straddlingAttr);

  for (; p != line.end; ++p) {
    const LineUnit unit = UnitOf(book, line, p);
    if (unit.attributeCode) {
      attr = attributeOf(*p);
    } else if (unit.shown) {
      paint(unit.plain, attr);
    } else {
      sink.Unit(unit.plain, 0, attr);
    }
  }
  sink.End(col, attr);
}

}  // namespace quire::book
