/*
 * Puts one book image through two passes and aborts at the first rule broken. The first decodes
 * each line directly and draws it on one fixed row; the second runs the whole program on keys
 * queued beforehand. Each pass has its own machine, with a marker byte written to screen memory
 * before the work and looked for after it, so a stray write shows as a changed byte.
 */
#include "show_book.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "book/book.h"
#include "book/line_decoder.h"
#include "platform/headless/headless_front_end.h"
#include "platform/machine.h"
#include "platform/pc_keys.h"
#include "program/program.h"
#include "reader/text_line.h"
#include "screen/text_screen.h"

namespace quire::fuzz {

namespace {

using namespace platform::pc_keys;
using platform::ScreenMemory;

// Differs from the attributes 0x07 and 0x0E, so a cell never drawn also fails the attribute check.
constexpr uint8_t kMarker = 0xEE;
constexpr uint8_t kDrawRow = 5;

void Require(bool condition) {
  if (!condition) std::abort();
}

void FillRows(ScreenMemory& screen, int firstRow) {
  for (size_t i = ScreenMemory::CellOffset(1, firstRow); i < screen.size(); ++i) screen.Write(i, kMarker);
}

// Both rows are included. When firstRow is lastRow + 1 the range is empty and the answer is true.
bool RowsUntouched(const ScreenMemory& screen, int firstRow, int lastRow) {
  const size_t end = lastRow > ScreenMemory::kMaxRows ? screen.size() : ScreenMemory::CellOffset(1, lastRow + 1);
  for (size_t i = ScreenMemory::CellOffset(1, firstRow); i < end; ++i)
    if (screen.Read(i) != kMarker) return false;
  return true;
}

void DecodeAndDrawEveryLine(const book::Book& b, uint8_t offset) {
  platform::headless::HeadlessFrontEnd front;
  platform::Machine machine(front, {});
  screen::TextScreen screen(machine);
  FillRows(machine.Screen(), 1);
  const book::LineLook plainLook{0x07, 0x0E, 0, b.Header.LeftMargin()};
  const book::LineLook scrolledLook{0x07, 0x0E, offset, b.Header.LeftMargin()};
  std::string plain;
  const int lineCount = b.Header.LineCount();
  // One number past the last line is tried too. The counter is an int, since a 16-bit one would
  // wrap after 65535.
  for (int n = 1; n <= lineCount + 1; ++n) {
    const auto line = static_cast<uint16_t>(n);
    book::DecodeLine(b, line, plain, true);
    Require(plain.size() <= book::kPlainLineMax);
    book::DecodeLine(b, line, plain, false);
    Require(plain.size() <= book::kPlainLineMax);
    // Odd lines take the scrolled look. Every line lands on the same row, so one check of the
    // other rows after the loop covers them all.
    reader::DrawTextLine(b, screen, n % 2 == 0 ? plainLook : scrolledLook, line, kDrawRow);
  }
  Require(RowsUntouched(machine.Screen(), 1, kDrawRow - 1));
  Require(RowsUntouched(machine.Screen(), kDrawRow + 1, ScreenMemory::kMaxRows));
  for (int column = 1; column <= 80; ++column) {
    const uint8_t attr = machine.Screen().Read(ScreenMemory::CellOffset(column, kDrawRow) + 1);
    Require(attr == 0x07 || attr == 0x0E);
  }
}

// Bits 0 and 1 pick the rows, bit 2 the mode, bit 3 the probes: variant 6 gives 50 rows, mode 7
// and probes 7.
platform::DisplayFacts DisplayOf(uint8_t variant) {
  static constexpr uint8_t kRows[] = {25, 43, 50, 25};
  platform::DisplayFacts facts;
  facts.rows = kRows[variant & 3];
  facts.videoMode = (variant & 4) != 0 ? 7 : 3;
  facts.egaVgaProbes = (variant & 8) != 0 ? 0 : 7;
  return facts;
}

// Keys that reach every screen of the reader. With two or more chapters
// the menu comes first and takes the first group; otherwise the page does,
// where they are harmless moves.
void TypeTour(platform::headless::HeadlessFrontEnd& front) {
  front.Type({Extended(kEnd), Extended(kRight), Extended(kLeft), Extended(kDown), Plain('c'), Plain('h'),
              Plain(kBackspace), Plain(kEnter)});
  front.Type({Extended(kPgDn), Extended(kEnd), Extended(kPgUp), Extended(kHome), Extended(kRight), Extended(kRight),
              Plain(kTab), Plain(kTab), Extended(kShiftTab), Alt('c'), Alt('c')});
  front.Type({Plain('I'), Plain('x')});
  front.Type({Plain('M'), Extended(kEnd), Extended(kLeft), Extended(kUp), Plain(kEnter)});
  front.Type({Extended(kDown), Plain(' '), Extended(kCtrlPgDn), Extended(kUp)});
  front.Type({Plain(kEsc), Plain('N'), Plain('Q')});
}

void RunReader(const book::Book& b, uint8_t variant) {
  const platform::DisplayFacts facts = DisplayOf(variant);
  platform::headless::HeadlessFrontEnd front(facts);
  platform::Machine machine(front, {});
  program::Program program(machine, b);
  FillRows(machine.Screen(), facts.rows + 1);
  TypeTour(front);
  int code = -1;
  try {
    code = program.Run();
  } catch (const platform::headless::KeysExhausted&) {
    // A program still asking for keys after the tour fails the check below, just as a nonzero exit
    // code does.
    code = -1;
  }
  Require(code == 0);
  Require(RowsUntouched(machine.Screen(), facts.rows + 1, ScreenMemory::kMaxRows));
}

}  // namespace

void ShowWholeBook(std::span<const uint8_t> image, std::span<const uint8_t> phrases, uint8_t variant) {
  // Fixed-size spans are made from both below, which is undefined when either is too short.
  Require(image.size() == book::layout::kImageSize && phrases.size() == book::layout::kPhraseTableSize);
  const std::vector<uint8_t> heapImage(image.begin(), image.end());
  const std::span<const uint8_t, book::layout::kImageSize> fixed(heapImage.data(), book::layout::kImageSize);
  const book::PhraseTable table(phrases.first<book::layout::kPhraseTableSize>());
  {
    book::Book b(fixed, table);
    // Brings the scroll into 0..193, so variant 200 scrolls by 6; the display is picked from the
    // whole variant.
    DecodeAndDrawEveryLine(b, static_cast<uint8_t>(variant % 194));
  }
  book::Book b(fixed, table);
  RunReader(b, variant);
}

}  // namespace quire::fuzz
