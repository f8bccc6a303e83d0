/*
 * Holds one fixed table of control sequences per printer family, picks the entry for an attribute
 * code, and completes the page-length command with its number.
 */
#include "output/printer_codes.h"

#include "book/image_layout.h"

namespace quire::output {

const PrinterCodeSet& LaserCodes() {
  static const PrinterCodeSet codes{
      "\x1b(s5B", "\x1b(s0B", "\x1b(s1S", "\x1b(s0S", "\x1b&dD", "\x1b&d@", "\x1b&lP",
  };
  return codes;
}

const PrinterCodeSet& DotMatrixCodes() {
  // The literals are split after \x1b because a hex escape would swallow a following hex digit
  // such as E or 4. The explicit length 3 keeps the zero byte that ends the underline-off
  // sequence.
  static const PrinterCodeSet codes{
      "\x1b" "E", "\x1b" "F", "\x1b" "4", "\x1b" "5", std::string("\x1b-\x01", 3), std::string("\x1b-\x00", 3),
      "\x1b" "C",
  };
  return codes;
}

const std::string* AttributeSequence(const PrinterCodeSet& codes, uint8_t c) {
  namespace layout = book::layout;
  switch (c) {
    case layout::kBoldOn: return &codes.BoldOn;
    case layout::kBoldOff: return &codes.BoldOff;
    case layout::kItalicOn: return &codes.ItalicOn;
    case layout::kItalicOff: return &codes.ItalicOff;
    case layout::kUnderlineOn: return &codes.UnderlineOn;
    case layout::kUnderlineOff: return &codes.UnderlineOff;
    default: return nullptr;
  }
}

std::string PageLengthCommandFor(const PrinterCodeSet& codes, bool laser, int16_t pageLength) {
  std::string command = codes.PageLengthCommand;
  if (laser) {
    // Length 66 goes in before the final P, giving ESC &l66P; the other branch appends the single
    // byte 66.
    command.insert(command.size() - 1, std::to_string(pageLength));
  } else {
    command += static_cast<char>(static_cast<uint8_t>(pageLength));
  }
  return command;
}

}  // namespace quire::output
