#include "book/image_check.h"

#include <cstring>

#include "book/image_layout.h"

namespace quire::book {

namespace {

using namespace layout;

std::string Num(size_t n) { return std::to_string(n); }

class HeaderView {
 public:
  explicit HeaderView(std::span<const uint8_t> header) : h_(header) {}
  uint8_t Byte(size_t offset) const { return h_[offset]; }
  uint16_t Word(size_t offset) const { return static_cast<uint16_t>(h_[offset] | (h_[offset + 1] << 8)); }

 private:
  std::span<const uint8_t> h_;
};

std::string CheckCount(const char* name, size_t value, size_t low, size_t high) {
  if (value >= low && value <= high) return {};
  return std::string(name) + " is " + Num(value) + ", outside " + Num(low) + ".." + Num(high);
}

std::string CheckCounts(const HeaderView& h) {
  for (const std::string& problem : {
           CheckCount("LineCount", h.Word(kLineCount), 1, kLineMax),
           CheckCount("ChapterCount", h.Byte(kChapterCount), 0, kChapterMax),
           CheckCount("SectionCount", h.Byte(kSectionCount), 0, kSectionMax),
           CheckCount("MenuHeadingCount", h.Byte(kMenuHeadingCount), 0, kMenuHeadingMax),
           CheckCount("InfoLineCount", h.Byte(kInfoLineCount), 0, kInfoLineMax),
       })
    if (!problem.empty()) return problem;
  if (h.Byte(kLeftMargin) >= 80) return "LeftMargin is " + Num(h.Byte(kLeftMargin)) + "; it must stay below 80";
  return {};
}

std::string CheckStrings(const HeaderView& h) {
  auto check = [&](const std::string& name, size_t offset, size_t max) -> std::string {
    if (h.Byte(offset) <= max) return {};
    return "the length byte of " + name + " is " + Num(h.Byte(offset)) + ", beyond its field of " + Num(max);
  };
  std::string problem = check("the title", kTitle, kTitleMax);
  for (size_t k = 1; problem.empty() && k <= h.Byte(kMenuHeadingCount); ++k)
    problem = check("menu heading " + Num(k), kMenuHeading + kNameField * (k - 1), kNameMax);
  for (size_t i = 1; problem.empty() && i <= h.Byte(kChapterCount); ++i)
    problem = check("chapter name " + Num(i), kChapterName + kNameField * (i - 1), kNameMax);
  for (size_t k = 1; problem.empty() && k <= h.Byte(kInfoLineCount); ++k)
    problem = check("information line " + Num(k), kInfoLine + kInfoLineField * (k - 1), kInfoLineLength);
  return problem;
}

// Every line of every block: the first at offset 0, each one ending in a CR
// inside its block, each next one starting right after that CR.
std::string CheckLines(const HeaderView& h, std::span<const uint8_t> image,
                       const std::function<void(std::span<const uint8_t>)>& blockChecked) {
  const size_t lineCount = h.Word(kLineCount);
  size_t previous = 0;
  for (size_t k = 1; k <= kBlockCount; ++k) {
    size_t last = h.Word(kBlockLastLine + 2 * (k - 1));
    if (last < previous)
      return "BlockLastLine[" + Num(k) + "] is " + Num(last) + ", below BlockLastLine[" + Num(k - 1) + "] (" +
             Num(previous) + ")";
    if (k < kBlockCount && last > lineCount)
      return "BlockLastLine[" + Num(k) + "] is " + Num(last) + ", beyond LineCount (" + Num(lineCount) + ")";
    if (k == kBlockCount && last != lineCount)
      return "BlockLastLine[5] is " + Num(last) + " where LineCount is " + Num(lineCount);
    std::span<const uint8_t> block = image.subspan(BlockStart(k), kBlockSize);
    size_t expected = 0;
    for (size_t n = previous + 1; n <= last; ++n) {
      size_t offset = h.Word(kLineCount + 2 * n);
      if (offset != expected) {
        if (n == previous + 1)
          return "line " + Num(n) + ", the first of text block " + Num(k) + ", starts at offset " + Num(offset) +
                 " instead of 0";
        return "line " + Num(n) + " starts at offset " + Num(offset) + " of text block " + Num(k) +
               " instead of " + Num(expected) + ", right after the CR of line " + Num(n - 1);
      }
      const void* cr = std::memchr(block.data() + offset, kCarriageReturn, block.size() - offset);
      if (cr == nullptr)
        return "line " + Num(n) + " in text block " + Num(k) + " has no CR before the end of the block";
      expected = static_cast<size_t>(static_cast<const uint8_t*>(cr) - block.data()) + 1;
    }
    if (blockChecked) blockChecked(block);
    previous = last;
  }
  return {};
}

std::string CheckSections(const HeaderView& h) {
  const size_t lineCount = h.Word(kLineCount), sections = h.Byte(kSectionCount);
  const size_t chapters = h.Byte(kChapterCount);
  if (sections < chapters)
    return Num(chapters) + " chapters but only " + Num(sections) + " sections: every chapter starts a section";
  size_t previous = 0;
  for (size_t i = 1; i <= sections; ++i) {
    size_t start = h.Word(kSectionStart + 2 * (i - 1));
    if (start < 1 || start > lineCount)
      return "section " + Num(i) + " starts at line " + Num(start) + ", outside the book's lines 1.." +
             Num(lineCount);
    if (start <= previous)
      return "section " + Num(i) + " starts at line " + Num(start) + ", not after section " + Num(i - 1) +
             " (line " + Num(previous) + ")";
    previous = start;
  }
  return {};
}

std::string CheckPhrases(std::span<const uint8_t> phrases) {
  for (size_t k = 0; k < kPhraseCount; ++k) {
    uint8_t length = phrases[k * kPhraseEntrySize];
    if (length < 1 || length > kPhraseLengthMax)
      return "phrase " + Num(k + 1) + " (code " + Num(kFirstPhraseCode + k) + ") has length " + Num(length) +
             "; phrases have 1 to 5 characters";
  }
  return {};
}

}  // namespace

std::string CheckImage(std::span<const uint8_t> image, std::span<const uint8_t> phrases,
                       const std::function<void(std::span<const uint8_t>)>& blockChecked) {
  if (image.size() != kImageSize)
    return "the image is " + Num(image.size()) + " bytes where " + Num(kImageSize) + " are needed";
  if (phrases.size() != kPhraseTableSize)
    return "the phrase table is " + Num(phrases.size()) + " bytes where " + Num(kPhraseTableSize) + " are needed";
  HeaderView header(image.subspan(kHeaderStart, kHeaderSize));
  std::string problem = CheckCounts(header);
  if (problem.empty()) problem = CheckLines(header, image, blockChecked);
  if (problem.empty()) problem = CheckSections(header);
  if (problem.empty()) problem = CheckStrings(header);
  if (problem.empty()) problem = CheckPhrases(phrases);
  return problem;
}

}  // namespace quire::book
