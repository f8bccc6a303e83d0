/*
 * Fills the run's own copy of the colour scheme and chapter names, and brings the names to a
 * common width for display.
 */
#include "reader/working_header.h"

#include <algorithm>

namespace quire::reader {

WorkingHeader::WorkingHeader(const book::BookHeader& header)
    : colourScheme_(header.ColourScheme()) {
  for (int i = 1; i <= header.ChapterCount(); ++i) chapterNames_.push_back(header.ChapterName(i));
}

void WorkingHeader::PadChapterNames() {
  size_t width = 0;
  // Blanks go first so that they do not count towards the width: "One   " and "Three" give 5, not
  // 6.
  for (std::string& name : chapterNames_) {
    while (!name.empty() && name.back() == ' ') name.pop_back();
    width = std::max(width, name.size());
  }
  // Needs a second pass, as the width is known only after the last name.
  for (std::string& name : chapterNames_) name.resize(width, ' ');
  chapterNameWidth_ = static_cast<uint8_t>(width);
}

void WorkingHeader::CutChapterNames(uint8_t width) {
  for (std::string& name : chapterNames_) {
    if (name.size() > width) name.resize(width);
  }
  chapterNameWidth_ = width;
}

}  // namespace quire::reader
