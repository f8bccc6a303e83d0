/*
 * Puts characters and attributes straight into text screen memory, where a cell is two bytes, the
 * character and then its attribute. StartUp asks the video BIOS for the mode and sets
 * ScreenSegment, which CursorShow consults later. The area and colour methods work out an
 * attribute and a width, then hand each row to the plain Put methods. Cursor shape and blinking go
 * through the BIOS or the adapter's port instead.
 */
#include "screen/text_screen.h"

#include "platform/registers.h"

namespace quire::screen {

using platform::Registers;
using platform::ScreenMemory;

void TextScreen::StartUp() {
  ScreenSegment = GetVideoMode() == platform::kMonochromeTextMode ? kMonoSegment : kColourSegment;
}

uint8_t TextScreen::GetVideoMode() {
  Registers r;
  r.set_ah(0x0F);
  machine_.VideoInterrupt(r);
  return r.al();
}

bool TextScreen::IsEgaVga() {
  Registers r;
  // A BIOS that knows the function answers with its number in AL, here 1Ch and in the next
  // question 12h; an older one leaves AL at 0.
  r.ax = 0x1C00;
  r.cx = 0x0007;
  machine_.VideoInterrupt(r);
  if (r.al() == 0x1C) return true;

  r = Registers{};
  r.ax = 0x1200;
  r.set_bl(0x32);
  machine_.VideoInterrupt(r);
  if (r.al() == 0x12) return true;

  r = Registers{};
  r.set_ah(0x12);
  r.set_bl(0x10);
  // An EGA BIOS returns its feature bits and switch settings in CX, so FFFFh is still there only
  // when the function is unknown.
  r.cx = 0xFFFF;
  machine_.VideoInterrupt(r);
  return r.cx != 0xFFFF;
}

void TextScreen::StoreByte(size_t offset, uint8_t value) {
  machine_.Screen().Write(offset, value);
}

void TextScreen::PutString(uint8_t column, uint8_t row, uint8_t attr, std::string_view text) {
  // Nothing checks the right edge from here on, so the caller must keep the text within its row.
  size_t offset = ScreenMemory::CellOffset(column, row);
  for (char ch : text) {
    machine_.Screen().Write(offset, static_cast<uint8_t>(ch));
    machine_.Screen().Write(offset + 1, attr);
    offset += 2;
  }
}

void TextScreen::PutChars(uint8_t column, uint8_t row, std::string_view text) {
  size_t offset = ScreenMemory::CellOffset(column, row);
  for (char ch : text) {
    StoreByte(offset, static_cast<uint8_t>(ch));
    offset += 2;
  }
}

void TextScreen::PutAttrs(uint8_t column, uint8_t row, uint8_t attr, int16_t count) {
  // The added 1 steps from the character to the attribute byte; a count of 0 or less writes
  // nothing.
  size_t offset = ScreenMemory::CellOffset(column, row) + 1;
  for (int16_t i = 0; i < count; ++i) {
    StoreByte(offset, attr);
    offset += 2;
  }
}

void TextScreen::PutStringColours(uint8_t column, uint8_t row, uint8_t fore, uint8_t back, std::string_view text) {
  PutString(column, row, MakeAttr(fore, back), text.substr(0, kScreenColumns));
}

void TextScreen::PutCentredColours(uint8_t left, uint8_t right, uint8_t row, uint8_t fore, uint8_t back,
                                   std::string_view text) {
  text = text.substr(0, kScreenColumns);
  int width = right - left + 1;
  int length = static_cast<int>(text.size());
  // An odd spare column goes to the right: 11 characters in columns 1 to 80 leave 69, so start is
  // 1 + 34 = 35. Text that fills the space or exceeds it starts at left.
  int start = length >= width ? left : left + (width - length) / 2;
  PutStringColours(static_cast<uint8_t>(start), row, fore, back, text);
}

void TextScreen::ColourArea(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t fore, uint8_t back) {
  // The counter is an int because a uint8_t could never pass a bottom of 255, and the loop would
  // not end.
  for (int row = top; row <= bottom; ++row) {
    PutAttrs(left, static_cast<uint8_t>(row), MakeAttr(fore, back), static_cast<uint8_t>(right - left + 1));
  }
}

void TextScreen::ClearArea(int16_t left, int16_t top, int16_t right, int16_t bottom, uint8_t fore, uint8_t back) {
  if (right > kScreenColumns) right = kScreenColumns;
  for (int row = top; row <= bottom; ++row) {
    PutString(static_cast<uint8_t>(left), static_cast<uint8_t>(row), MakeAttr(fore, back),
              CharRun(static_cast<uint8_t>(right - left + 1), ' '));
  }
}

void TextScreen::FillArea(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t fore, uint8_t back,
                          char ch) {
  ColourArea(left, top, right, bottom, fore, back);
  for (int row = top; row <= bottom; ++row) {
    PutChars(left, static_cast<uint8_t>(row), CharRun(static_cast<uint8_t>(right - left + 1), ch));
  }
}

uint8_t TextScreen::CharAt(uint8_t column, uint8_t row) {
  return machine_.Screen().Read(ScreenMemory::CellOffset(column, row));
}

std::string TextScreen::CharRun(uint8_t count, char ch) {
  // A negative width arrives as a large count: from column 8 to 5 is -2, or 254 in eight bits, and
  // yields a single character.
  if (count > kScreenColumns) return std::string(1, ch);
  return std::string(count, ch);
}

void TextScreen::SetBrightBackground(uint8_t kind) {
  if (kind == adapter_kind::kColourGraphics) {
    // With blinking off, the attribute's top bit becomes part of the background, which makes
    // colours 8 to 15 available there.
    machine_.PortOut(platform::cga::kModeControlPort, platform::cga::kTextBrightBackground);
  } else if (kind == adapter_kind::kEgaVga) {
    Registers r;
    r.ax = 0x1003;
    r.set_bl(0x00);
    machine_.VideoInterrupt(r);
  }
}

void TextScreen::RestoreBlink(uint8_t kind) {
  if (kind == adapter_kind::kColourGraphics) {
    machine_.PortOut(platform::cga::kModeControlPort, platform::cga::kTextBlinking);
  } else if (kind == adapter_kind::kEgaVga) {
    Registers r;
    r.ax = 0x1003;
    r.set_bl(0x01);
    machine_.VideoInterrupt(r);
  }
}

void TextScreen::SetCursorShape(uint8_t start, uint8_t end) {
  Registers r;
  r.set_ah(0x01);
  r.set_ch(start);
  r.set_cl(end);
  machine_.VideoInterrupt(r);
}

void TextScreen::CursorShow() {
  // Each pair is the bottom two scan lines of a cell, 14 lines high on the monochrome adapter and
  // 8 on the colour one.
  if (ScreenSegment == kMonoSegment) {
    SetCursorShape(12, 13);
  } else {
    SetCursorShape(6, 7);
  }
}

}  // namespace quire::screen
