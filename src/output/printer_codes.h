#pragma once
#include <cstdint>
#include <string>

namespace quire::output {

// The control sequences one printer family needs: emphasis on and off,
// and the command that sets the page length (completed with the length).
struct PrinterCodeSet {
  std::string BoldOn, BoldOff;
  std::string ItalicOn, ItalicOff;
  std::string UnderlineOn, UnderlineOff;
  std::string PageLengthCommand;
};

// The laser printer's codes (PCL) or the dot-matrix printer's (ESC/P).
const PrinterCodeSet& LaserCodes();
const PrinterCodeSet& DotMatrixCodes();

// The sequence an attribute code of a decoded line stands for, or nullptr
// for any other character.
const std::string* AttributeSequence(const PrinterCodeSet& codes, uint8_t c);

// The page-length command with the length in it: the laser takes it as
// decimal digits before the command's final letter, the dot matrix as one
// byte at the end.
std::string PageLengthCommandFor(const PrinterCodeSet& codes, bool laser, int16_t pageLength);

}  // namespace quire::output
