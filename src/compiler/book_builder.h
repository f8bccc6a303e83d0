#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "book/image_layout.h"
#include "codepage/code_page.h"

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
  unsigned codePage = codepage::kDefaultCodePage;  // the character set of every text byte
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

// The same, a line at a time, for lines that are not all kept.
class BlockFitter {
 public:
  // A line of so many stored bytes, without its CR; false for it and every
  // line after it once one does not fit.
  bool Add(size_t bytes);
  BlockFit Fit() const { return {lines_, full_ ? rest_ - spare_ : 0}; }
  // The bytes of every line added, CRs included.
  size_t Bytes() const { return bytes_; }

 private:
  size_t block_ = 1, used_ = 0, lines_ = 0, bytes_ = 0;
  bool full_ = false;
  size_t spare_ = 0, rest_ = 0;  // once full: the room left in the last block, the bytes that did not fit
};

// Lays the lines out over the five text blocks (each block filled as far
// as it goes, in line order) and fills the header. Refuses, with a message
// that says by how much, a book that does not fit a limit of the image.
BuildResult BuildImage(const BookContents& contents);

}  // namespace quire::compiler
