/*
 * Turns the contents of a book into the bytes of an image, or into a message that says why they do
 * not fit. The contents are checked first, because the later writes rely on their counts, lengths
 * and order. BlockFitter then measures the coded lines, and only when all of them fit are the
 * lines and the header written. Measuring and writing go on to a new block by the same rule, so a
 * change to one must be made in the other.
 */
#include "compiler/book_builder.h"

#include <algorithm>

namespace quire::compiler {

namespace {

using namespace book::layout;

// Words are stored low byte first whatever the machine: 0x1234 becomes 34 12.
void PutWord(std::vector<uint8_t>& image, size_t offset, uint16_t value) {
  image[offset] = static_cast<uint8_t>(value & 0xFF);
  image[offset + 1] = static_cast<uint8_t>(value >> 8);
}

// The length goes into one byte and nothing here checks the field's room, so CheckContents must
// have passed the text. What the text leaves of its field keeps the filler.
void PutString(std::vector<uint8_t>& image, size_t offset, const std::string& text) {
  image[offset] = static_cast<uint8_t>(text.size());
  std::copy(text.begin(), text.end(), image.begin() + static_cast<ptrdiff_t>(offset + 1));
}

// The count must be above the limit, or the unsigned subtraction wraps.
std::string TooMany(const char* what, size_t count, size_t limit) {
  return std::string("too many ") + what + ": " + std::to_string(count) + " where at most " +
         std::to_string(limit) + " fit (" + std::to_string(count - limit) + " too many)";
}

// Index 0 leaves the number out, for things a book has only one of, such as the title; others
// count from 1.
std::string TooLong(const char* what, size_t index, size_t length, size_t limit) {
  return std::string(what) + (index ? " " + std::to_string(index) : std::string()) + " is " +
         std::to_string(length) + " characters long where at most " + std::to_string(limit) +
         " fit (" + std::to_string(length - limit) + " too many)";
}

// Returns the message of the first limit broken, or an empty string, which BuildResult::ok() takes
// as success. The counts checked here are later cast to a byte or a word.
std::string CheckContents(const BookContents& c) {
  if (c.lines.empty()) return "the book has no lines";
  if (c.lines.size() > kLineMax) return TooMany("lines", c.lines.size(), kLineMax);
  if (c.chapterNames.size() > kChapterMax) return TooMany("chapters", c.chapterNames.size(), kChapterMax);
  if (c.sectionStarts.size() > kSectionMax) return TooMany("sections", c.sectionStarts.size(), kSectionMax);
  if (c.menuHeadings.size() > kMenuHeadingMax)
    return TooMany("menu headings", c.menuHeadings.size(), kMenuHeadingMax);
  if (c.infoLines.size() > kInfoLineMax) return TooMany("information lines", c.infoLines.size(), kInfoLineMax);
  if (c.sectionStarts.size() < c.chapterNames.size())
    return "every chapter needs a section: " + std::to_string(c.chapterNames.size()) + " chapters but " +
           std::to_string(c.sectionStarts.size()) + " sections";
  if (c.title.size() > kTitleMax) return TooLong("the title", 0, c.title.size(), kTitleMax);
  for (size_t i = 0; i < c.chapterNames.size(); ++i)
    if (c.chapterNames[i].size() > kNameMax) return TooLong("chapter name", i + 1, c.chapterNames[i].size(), kNameMax);
  for (size_t i = 0; i < c.menuHeadings.size(); ++i)
    if (c.menuHeadings[i].size() > kNameMax) return TooLong("menu heading", i + 1, c.menuHeadings[i].size(), kNameMax);
  for (size_t i = 0; i < c.infoLines.size(); ++i)
    if (c.infoLines[i].size() > kInfoLineLength)
      return TooLong("information line", i + 1, c.infoLines[i].size(), kInfoLineLength);
  if (c.leftMargin >= kScreenColumns)
    return "the left margin must stay below " + std::to_string(kScreenColumns) + " (it is " + std::to_string(c.leftMargin) + ")";
  uint16_t previous = 0;
  for (size_t i = 0; i < c.sectionStarts.size(); ++i) {
    uint16_t s = c.sectionStarts[i];
    if (s < 1 || s > c.lines.size())
      return "section " + std::to_string(i + 1) + " starts at line " + std::to_string(s) +
             ", outside the book's " + std::to_string(c.lines.size()) + " lines";
    // Starts must rise strictly, so two sections cannot share a line.
    if (i > 0 && s <= previous)
      return "section " + std::to_string(i + 1) + " starts at line " + std::to_string(s) +
             ", not after section " + std::to_string(i) + " (line " + std::to_string(previous) + ")";
    previous = s;
  }
  for (size_t n = 0; n < c.lines.size(); ++n) {
    if (c.lines[n].find(static_cast<char>(kCarriageReturn)) != std::string::npos)
      return "line " + std::to_string(n + 1) + " holds a CR, which ends stored lines";
    // The added 1 is the CR. A line that passes fits an empty block, so the layout never has to go
    // on by more than one block for a line.
    if (c.lines[n].size() + 1 > kBlockSize) return "line " + std::to_string(n + 1) + " is longer than a text block";
  }
  return {};
}

}  // namespace

// Lines are never split, so one that does not fit the rest of a block begins the next. Once the
// last block refuses a line, later ones are refused too, even short ones, since lines are stored
// in order. With 10 bytes left there, lines of 14 and 4 bytes take 15 and 5 with their CRs: rest_
// is 20, spare_ 10, and the book is 10 bytes over.
bool BlockFitter::Add(size_t bytes) {
  const size_t size = bytes + 1;
  bytes_ += size;
  if (!full_ && used_ + size > kBlockSize) {
    if (block_ == kBlockCount) {
      full_ = true;
      spare_ = kBlockSize - used_;
    } else {
      ++block_;
      used_ = 0;
    }
  }
  if (full_) {
    rest_ += size;
    return false;
  }
  used_ += size;
  ++lines_;
  return true;
}

BlockFit FitBlocks(const std::vector<std::string>& lines) {
  BlockFitter fitter;
  for (const std::string& line : lines) fitter.Add(line.size());
  return fitter.Fit();
}

BuildResult BuildImage(const BookContents& c) {
  BuildResult result;
  result.error = CheckContents(c);
  if (!result.ok()) return result;

  std::vector<uint8_t>& image = result.image;
  // Text blocks are filled with blanks, so the room behind a block's last line holds no stray
  // bytes.
  image.assign(kImageSize, ' ');
  const size_t h = kHeaderStart;
  // Filler in the header is the letter I, as in the images we know.
  std::fill(image.begin() + static_cast<ptrdiff_t>(h), image.end(), 'I');

  // This must come before the layout: the loop below does not test for a block past the last, and
  // would write outside lastLine.
  const BlockFit fit = FitBlocks(c.lines);
  if (fit.lines < c.lines.size()) {
    result.image.clear();
    result.error = "the coded text does not fit the five text blocks of " + std::to_string(kBlockSize) +
                   " bytes: " + std::to_string(fit.bytesOver) + " bytes too many";
    return result;
  }
  // Lines go into blocks 1..5 in order, each block filled as far as it goes.
  uint16_t lastLine[kBlockCount] = {};
  size_t block = 1, used = 0;
  for (size_t n = 1; n <= c.lines.size(); ++n) {
    const std::string& line = c.lines[n - 1];
    if (used + line.size() + 1 > kBlockSize) {
      lastLine[block - 1] = static_cast<uint16_t>(n - 1);
      ++block;
      used = 0;
    }
    size_t start = BlockStart(block) + used;
    std::copy(line.begin(), line.end(), image.begin() + static_cast<ptrdiff_t>(start));
    image[start + line.size()] = kCarriageReturn;
    PutWord(image, h + kLineCount + 2 * n, static_cast<uint16_t>(used));
    used += line.size() + 1;
  }
  // The block in use and any empty ones after it all get the last line of the book: 70 lines that
  // end in block 2 give 40, 70, 70, 70, 70.
  for (size_t k = block; k <= kBlockCount; ++k) lastLine[k - 1] = static_cast<uint16_t>(c.lines.size());

  image[h + kBlockCountField] = kBlockCount;
  image[h + kLeftMargin] = c.leftMargin;
  image[h + kColourScheme] = c.colourScheme;
  PutString(image, h + kTitle, c.title);
  image[h + kMenuHeadingCount] = static_cast<uint8_t>(c.menuHeadings.size());
  for (size_t k = 0; k < c.menuHeadings.size(); ++k) PutString(image, h + kMenuHeading + kNameField * k, c.menuHeadings[k]);
  image[h + kMenuColours] = c.menuColours;
  image[h + kChapterCount] = static_cast<uint8_t>(c.chapterNames.size());
  for (size_t i = 0; i < c.chapterNames.size(); ++i) PutString(image, h + kChapterName + kNameField * i, c.chapterNames[i]);
  for (size_t k = 0; k < kBlockCount; ++k) PutWord(image, h + kBlockLastLine + 2 * k, lastLine[k]);
  // Both reserved words are set to zero, as they would otherwise hold the filler letters.
  PutWord(image, h + kReserved, 0);
  PutWord(image, h + kReserved + 2, 0);
  PutWord(image, h + kLineCount, static_cast<uint16_t>(c.lines.size()));
  image[h + kSectionCount] = static_cast<uint8_t>(c.sectionStarts.size());
  for (size_t i = 0; i < c.sectionStarts.size(); ++i) PutWord(image, h + kSectionStart + 2 * i, c.sectionStarts[i]);
  image[h + kPhraseFlag] = c.phraseFlag;
  image[h + kInfoLineCount] = static_cast<uint8_t>(c.infoLines.size());
  for (size_t k = 0; k < c.infoLines.size(); ++k) PutString(image, h + kInfoLine + kInfoLineField * k, c.infoLines[k]);
  image[h + kOutputMode] = c.outputMode;
  return result;
}

}  // namespace quire::compiler
