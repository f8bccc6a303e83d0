#include "book/line_decoder.h"

#include <algorithm>
#include <string_view>

namespace quire::book {

namespace {

using namespace layout;

// The stored bytes of line n, without the CR that ends it, and whether the
// line's phrase codes are expanded.
struct StoredLine {
  const uint8_t* bytes;
  const uint8_t* end;
  bool expand;
};

StoredLine FindLine(Book& book, uint16_t n) {
  book.SelectTextBlock(n);
  auto block = book.CurrentBlockBytes();
  const uint8_t* start = block.data() + std::min<size_t>(book.Header.LineOffset(n), block.size());
  const uint8_t* limit = block.data() + block.size();
  const uint8_t* end = std::find(start, limit, kCarriageReturn);
  bool expand = book.Header.PhraseFlag() != 0;
  if (expand && start < end && *start == kNoExpandMark) {
    ++start;
    expand = false;
  }
  return {start, end, expand};
}

constexpr std::string_view kTabBlanks = "        ";
constexpr std::string_view kBlanks =
    "                                                                                ";  // 80

std::string_view Blanks(int count) { return kBlanks.substr(0, static_cast<size_t>(count)); }

bool IsExpandedPhrase(uint8_t c, bool expand) { return expand && c >= kFirstPhraseCode && c <= kLastPhraseCode; }

void Append(std::string& target, std::string_view text) {
  size_t room = kPlainLineMax - target.size();
  target.append(text.substr(0, room));
}

}  // namespace

void DecodeLine(Book& book, uint16_t n, std::string& target, bool KeepCodes) {
  target.clear();
  if (n > book.Header.LineCount()) return;
  StoredLine line = FindLine(book, n);
  for (const uint8_t* p = line.bytes; p != line.end && target.size() < kPlainLineMax; ++p) {
    uint8_t c = *p;
    if (c == kTab) {
      Append(target, kTabBlanks);
    } else if (IsExpandedPhrase(c, line.expand)) {
      Append(target, book.Phrases.Phrase(c));
    } else if (KeepCodes || !IsAttributeCode(c)) {
      target.push_back(static_cast<char>(c));
    }
  }
}

void DrawTextLine(Book& book, screen::TextScreen& screen, const LineLook& look, uint16_t n, uint8_t row) {
  if (n > book.Header.LineCount()) {
    screen.PutString(1, row, look.NormalAttr, kBlanks);
    return;
  }
  StoredLine line = FindLine(book, n);
  const uint8_t* p = line.bytes;
  uint8_t attr = look.NormalAttr;
  int col;

  if (look.HorizontalOffset == 0) {
    screen.PutString(1, row, look.NormalAttr, Blanks(look.LeftMargin));
    col = look.LeftMargin + 1;
  } else {
    // Skip the part of the line scrolled off to the left: every byte that
    // would begin at screen column 1 or further left.
    int w = look.LeftMargin;
    while (p != line.end && w <= look.HorizontalOffset) {
      uint8_t c = *p++;
      if (c == kTab) {
        w += 8;
      } else if (IsExpandedPhrase(c, line.expand)) {
        w += static_cast<int>(book.Phrases.Phrase(c).size());
      } else if (IsAttributeCode(c)) {
        attr = IsOnCode(c) ? look.HighlightAttr : look.NormalAttr;
      } else if (c != kHiddenMark) {
        w += 1;
      }
    }
    if (p == line.end) {
      screen.PutString(1, row, look.NormalAttr, kBlanks);
      return;
    }
    col = w - look.HorizontalOffset + 1;
    screen.PutString(1, row, look.NormalAttr, Blanks(col - 1));
  }

  for (; p != line.end; ++p) {
    uint8_t c = *p;
    if (IsAttributeCode(c)) {
      attr = IsOnCode(c) ? look.HighlightAttr : look.NormalAttr;
    } else if (c == kTab) {
      if (col < 73) {
        screen.PutString(static_cast<uint8_t>(col), row, attr, kTabBlanks);
        col += 8;
      }
    } else if (IsExpandedPhrase(c, line.expand)) {
      std::string_view phrase = book.Phrases.Phrase(c);
      int length = static_cast<int>(phrase.size());
      if (col + length - 1 <= 80) {
        screen.PutString(static_cast<uint8_t>(col), row, attr, phrase);
        col += length;
      }
    } else if (c != kHiddenMark) {
      if (col <= 80) {
        char ch = static_cast<char>(c);
        screen.PutString(static_cast<uint8_t>(col), row, attr, std::string_view(&ch, 1));
        col += 1;
      }
    }
  }
  if (col <= 80) {
    screen.PutString(static_cast<uint8_t>(col), row, attr, Blanks(81 - col));
  }
}

}  // namespace quire::book
