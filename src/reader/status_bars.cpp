/*
 * Draws the top bar with title, key hints and chapter name, and the bottom bar with position, keys
 * and output field. DrawStatusBars lays down both whole bars and then calls DrawPosition, which
 * writes only the changing parts over them and can also run alone after a move.
 */
#include "reader/reader.h"

namespace quire::reader {

namespace {

// The text of the bottom bar's output field for the book's OutputMode,
// before it is filled up with blanks to 19 columns.
std::string OutputFieldText(uint8_t outputMode) {
  switch (outputMode) {
    case book::output_mode::kPrint: return std::string(9, ' ');
    case book::output_mode::kSend: return std::string(10, ' ');
    case book::output_mode::kPrintAndSend: return std::string(19, ' ');
    default: return {};
  }
}

}  // namespace

std::string Reader::NumberText(uint16_t n, int width) {
  std::string digits = std::to_string(n);
  // Pads on the left; a number wider than width is kept whole.
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), ' ');
  return digits;
}

void Reader::DrawStatusBars() {
  std::string top = Book.Header.Title();
  // 64 columns of title and 16 of hints fill the 80 columns.
  top.resize(64, ' ');
  top += Book.Header.ChapterCount() > 0 ? " I=Info  M=Menu " : "         I=Menu ";
  Screen.PutString(1, 1, statusAttr_, top);

  std::string field = OutputFieldText(Book.Header.OutputMode());
  // Every output mode gets 19 columns, which keeps the bar at exactly 80.
  field.resize(19, ' ');
  std::string bottom = " L: " + std::string(10, ' ') + "\x18\x19" + " " + "Pg" +
                       "Up/PgDn Home End  F=Find R=Repeat " + field + " Q=Quit ";
  Writes.WriteCentred(1, screen::kScreenColumns, screenRows_, statusAttr_, bottom);
  DrawPosition();
}

void Reader::DrawPosition() {
  uint16_t lastShown = static_cast<uint16_t>(topLine_ + screenRows_ - 3);
  if (lastShown > lineCount_) lastShown = lineCount_;
  Screen.PutString(4, screenRows_, statusAttr_,
                   NumberText(lastShown, 5) + NumberText(RoundedPercent(lastShown, lineCount_), 4) + "%");

  const int chapter = Book.ChapterOf(topLine_);
  if (chapter == 0) return;
  Writes.WriteCentred(23, 64, 1, statusAttr_, "  " + header_.ChapterName(chapter));
}

}  // namespace quire::reader
