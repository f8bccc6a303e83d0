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

// Where line n's stored bytes start (past a no-expand mark), the end of its
// text block, and whether its phrase codes are expanded (not in a no-expand
// line, nor with phrase coding off): for a pass that finds the CR on its way.
struct LineStart {
  const uint8_t* bytes;
  const uint8_t* limit;
  bool expand;
};

inline LineStart StartOfStoredLine(Book& book, uint16_t n) {
  book.SelectTextBlock(n);
  auto block = book.CurrentBlockBytes();
  const uint8_t* start = block.data() + std::min<size_t>(book.Header.LineOffset(n), block.size());
  const uint8_t* limit = block.data() + block.size();
  bool expand = book.Header.PhraseFlag() != 0;
  if (expand && start != limit && *start == layout::kNoExpandMark) {
    ++start;
    expand = false;
  }
  return {start, limit, expand};
}

// The stored bytes of line n, without the CR that ends it, and whether its
// phrase codes are expanded. The scan never leaves the line's text block.
struct StoredLine {
  const uint8_t* bytes;
  const uint8_t* end;
  bool expand;

  bool IsExpandedPhrase(uint8_t c) const {
    return expand && c >= layout::kFirstPhraseCode && c <= layout::kLastPhraseCode;
  }
};

inline StoredLine FindStoredLine(Book& book, uint16_t n) {
  const LineStart line = StartOfStoredLine(book, n);
  const void* cr = std::memchr(line.bytes, layout::kCarriageReturn, static_cast<size_t>(line.limit - line.bytes));
  return {line.bytes, cr != nullptr ? static_cast<const uint8_t*>(cr) : line.limit, line.expand};
}

// Lays line n out on a screen row the way the page shows it, in one forward
// pass, and tells the sink what goes where:
//   sink.Start(column): painting starts at this column, the columns before it
//     are blank; 0 means the whole row is blank (no line, or all of it
//     scrolled off to the left) and nothing else follows;
//   sink.Unit(plain, column, attr): plain text painted from column, or not
//     shown when column is 0 (scrolled off, no room left, or the hidden
//     mark). Each character, tab (eight blanks) or phrase comes as one or
//     more pieces in order, so that a phrase cut by the left edge or by
//     column 80 shows only its visible part;
//   sink.End(column, attr): the first column after the text, 81 at most; the
//     rest of the row takes attr.
// Attribute codes are not units: they only change the attribute.
template <typename Sink>
void LayOutLine(Book& book, const LineLook& look, uint16_t n, Sink& sink) {
  using namespace layout;
  static constexpr std::string_view kTabBlanks = "        ";
  static constexpr std::string_view kHidden = "~";
  static constexpr int kLastColumn = 80;
  if (n > book.Header.LineCount()) {
    sink.Start(0);
    return;
  }
  const StoredLine line = FindStoredLine(book, n);
  const uint8_t* p = line.bytes;
  uint8_t attr = look.NormalAttr;
  auto single = [](const uint8_t* c) { return std::string_view(reinterpret_cast<const char*>(c), 1); };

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
      const uint8_t c = *p;
      if (IsAttributeCode(c)) {
        attr = IsOnCode(c) ? look.HighlightAttr : look.NormalAttr;
      } else if (c == kTab) {
        sink.Unit(kTabBlanks, 0, attr);
        w += 8;
      } else if (line.IsExpandedPhrase(c)) {
        std::string_view phrase = book.Phrases.Phrase(c);
        const int length = static_cast<int>(phrase.size());
        // The characters of a phrase that reach past the left edge are
        // shown from column 2, as single characters there would be.
        const int hidden = std::min(length, look.HorizontalOffset + 1 - w);
        const int shown = length - hidden;
        w += length;
        if (shown > 0) {
          straddling = phrase.substr(static_cast<size_t>(hidden));
          straddlingAttr = attr;
          phrase = phrase.substr(0, static_cast<size_t>(hidden));
        }
        sink.Unit(phrase, 0, attr);
      } else if (c == kHiddenMark) {
        sink.Unit(kHidden, 0, attr);
      } else {
        sink.Unit(single(p), 0, attr);
        w += 1;
      }
    }
    if (p == line.end && straddling.empty()) {
      sink.Start(0);
      return;
    }
    col = w - look.HorizontalOffset + 1;
  }

  // Paints what of a piece fits up to column 80; a piece cut there fills
  // the row, so nothing later in the line is painted after it.
  auto paint = [&](std::string_view piece, uint8_t pieceAttr) {
    const auto room = static_cast<size_t>(std::max(0, kLastColumn + 1 - col));
    const std::string_view shown = piece.substr(0, std::min(piece.size(), room));
    if (!shown.empty()) sink.Unit(shown, col, pieceAttr);
    if (shown.size() < piece.size()) sink.Unit(piece.substr(shown.size()), 0, pieceAttr);
    col += static_cast<int>(shown.size());
  };
  sink.Start(col - static_cast<int>(straddling.size()));
  col -= static_cast<int>(straddling.size());
  paint(straddling, straddlingAttr);

  for (; p != line.end; ++p) {
    const uint8_t c = *p;
    if (IsAttributeCode(c)) {
      attr = IsOnCode(c) ? look.HighlightAttr : look.NormalAttr;
    } else if (c == kTab) {
      paint(kTabBlanks, attr);
    } else if (line.IsExpandedPhrase(c)) {
      paint(book.Phrases.Phrase(c), attr);
    } else if (c == kHiddenMark) {
      sink.Unit(kHidden, 0, attr);
    } else {
      paint(single(p), attr);
    }
  }
  sink.End(col, attr);
}

}  // namespace quire::book
