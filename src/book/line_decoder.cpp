#include "book/line_decoder.h"

#include <string_view>

namespace quire::book {

namespace {

using namespace layout;

constexpr std::string_view kTabBlanks = "        ";
constexpr std::string_view kBlanks =
    "                                                                                ";  // 80

std::string_view Blanks(int count) { return kBlanks.substr(0, static_cast<size_t>(count)); }

void Append(std::string& target, std::string_view text) {
  size_t room = kPlainLineMax - target.size();
  target.append(text.substr(0, room));
}

// Paints what the layout places: every piece with one direct screen write,
// and the whole row every time, so no clearing is needed first.
class RowPainter {
 public:
  RowPainter(screen::TextScreen& screen, const LineLook& look, uint8_t row)
      : screen_(screen), look_(look), row_(row) {}

  void Start(int column) {
    if (column == 0) {
      screen_.PutString(1, row_, look_.NormalAttr, kBlanks);
    } else {
      screen_.PutString(1, row_, look_.NormalAttr, Blanks(column - 1));
    }
  }
  void Unit(std::string_view plain, int column, uint8_t attr) {
    if (column > 0) screen_.PutString(static_cast<uint8_t>(column), row_, attr, plain);
  }
  void End(int column, uint8_t attr) {
    if (column <= 80) screen_.PutString(static_cast<uint8_t>(column), row_, attr, Blanks(81 - column));
  }

 private:
  screen::TextScreen& screen_;
  const LineLook& look_;
  uint8_t row_;
};

}  // namespace

void DecodeLine(Book& book, uint16_t n, std::string& target, bool KeepCodes) {
  target.clear();
  if (n > book.Header.LineCount()) return;
  const StoredLine line = FindStoredLine(book, n);
  for (const uint8_t* p = line.bytes; p != line.end && target.size() < kPlainLineMax; ++p) {
    uint8_t c = *p;
    if (c == kTab) {
      Append(target, kTabBlanks);
    } else if (line.IsExpandedPhrase(c)) {
      Append(target, book.Phrases.Phrase(c));
    } else if (KeepCodes || !IsAttributeCode(c)) {
      target.push_back(static_cast<char>(c));
    }
  }
}

void DrawTextLine(Book& book, screen::TextScreen& screen, const LineLook& look, uint16_t n, uint8_t row) {
  RowPainter painter(screen, look, row);
  LayOutLine(book, look, n, painter);
}

}  // namespace quire::book
