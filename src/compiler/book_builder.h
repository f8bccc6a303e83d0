#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "book/image_layout.h"

namespace quire::compiler {

// Everything a book image holds, in a form a program can fill: header
// fields as values and the lines as their stored bytes (already coded,
// without the CR that ends each line).
struct BookContents {
  std::string title;
  std::vector<std::string> menuHeadings;  // at most 3
  uint8_t menuColours = 1;
  uint8_t colourScheme = 0;
  uint8_t leftMargin = 0;
  uint8_t outputMode = 0;
  uint8_t phraseFlag = 1;
  std::vector<std::string> chapterNames;  // at most 56
  std::vector<uint16_t> sectionStarts;    // first line of each section, at most 140
  std::vector<std::string> infoLines;     // at most 10
  std::vector<std::string> lines;         // stored bytes of lines 1..n
};

struct BuildResult {
  std::vector<uint8_t> image;  // kImageSize bytes when ok
  std::string error;           // empty when the book fits
  bool ok() const { return error.empty(); }
};

// How many of the stored lines, in order, the five text blocks hold (each
// block filled as far as it goes), and by how many bytes the rest overflow
// them.
struct BlockFit {
  size_t lines = 0;
  size_t bytesOver = 0;
};
BlockFit FitBlocks(const std::vector<std::string>& lines);

// Lays the lines out over the five text blocks (each block filled as far
// as it goes, in line order) and fills the header. Refuses, with a message
// that says by how much, a book that does not fit a limit of the image.
BuildResult BuildImage(const BookContents& contents);

}  // namespace quire::compiler
