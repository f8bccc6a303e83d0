#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace quire::compiler {

// Everything a second-format image holds, as values: the lines as UTF-8
// with their mark bytes (widebook/wide_layout.h), not yet coded.
struct WideContents {
  std::string title;
  std::string language;  // a BCP 47 tag, empty when unknown
  std::vector<std::string> menuHeadings;
  std::vector<std::string> infoLines;
  uint8_t menuColours = 1;
  uint8_t colourScheme = 0;
  uint8_t leftMargin = 0;
  uint8_t outputMode = 0;
  uint16_t printerCodePage = 437;
  struct Chapter {
    uint8_t level;  // 1 part, 2 chapter, 3 section
    uint32_t firstLine;
    std::string name;
  };
  std::vector<Chapter> chapters;  // in line order
  std::vector<std::string> lines;
};

struct WideBuildResult {
  std::vector<uint8_t> image;
  std::string error;  // empty when the image was built
  bool ok() const { return error.empty(); }
};

// Chooses the tokens, codes every line and lays the image out; the image
// is checked before it is handed over, and the check's sentence is the
// error of contents it cannot hold (a line that is not UTF-8 of text
// characters and marks, chapters out of order).
WideBuildResult BuildWideImage(const WideContents& contents);

// The columns a line takes: each character's width (two for East Asian
// wide ones, none for a combining mark), eight for a tab, none for the
// other marks.
uint32_t WideLineColumns(const std::string& line);

}  // namespace quire::compiler
