#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "book/book_header.h"

namespace quire::reader {

// The parts of the book's header that a run changes: the colour scheme
// (Alt-C steps it) and the chapter names (padded to one width at start-up,
// cut when three menu columns have no room for them). They are copied from
// the book when the reader is made and changed only here, so the book's own
// data is never written.
class WorkingHeader {
 public:
  explicit WorkingHeader(const book::BookHeader& header);

  uint8_t ColourScheme() const { return colourScheme_; }
  void SetColourScheme(uint8_t s) { colourScheme_ = s; }

  // Chapter i, 1-based.
  const std::string& ChapterName(int i) const { return chapterNames_[static_cast<size_t>(i - 1)]; }
  const std::vector<std::string>& ChapterNames() const { return chapterNames_; }
  // The width every name has after PadChapterNames or CutChapterNames.
  uint8_t ChapterNameWidth() const { return chapterNameWidth_; }

  // Takes trailing blanks off every name, then pads each with blanks to the
  // longest one's length, which becomes ChapterNameWidth.
  void PadChapterNames();
  // Cuts the names longer than width to width, which becomes
  // ChapterNameWidth.
  void CutChapterNames(uint8_t width);

 private:
  uint8_t colourScheme_;
  std::vector<std::string> chapterNames_;
  uint8_t chapterNameWidth_ = 0;
};

}  // namespace quire::reader
