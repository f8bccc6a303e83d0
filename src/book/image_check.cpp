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
  if (h.Byte(kLeftMargin) >= kScreenColumns)
    return "LeftMargin is " + Num(h.Byte(kLeftMargin)) + "; it must stay below " + Num(kScreenColumns);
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

// The CRs among bytes, eight at a time: a byte of a word XOR eight CRs is
// zero exactly where the word holds a CR, and exactly then the sum below
// leaves its top bit clear. The byte lanes count up to kWordsPerRun each
// before they are added up, so that their sum fits the top byte of one
// multiplication: one more, and a run of 256 CRs would count as none.
size_t CountCarriageReturns(std::span<const uint8_t> bytes) {
  constexpr uint64_t kOnes = 0x0101010101010101ULL, kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  constexpr uint64_t kCrs = kOnes * kCarriageReturn;
  constexpr int kWordsPerRun = UINT8_MAX / 8;
  static_assert(8 * kWordsPerRun <= UINT8_MAX, "the eight lanes' sum fits one byte");
  const uint8_t* p = bytes.data();
  const uint8_t* const wordsEnd = p + bytes.size() / 8 * 8;
  size_t count = 0;
  while (p != wordsEnd) {
    uint64_t lanes = 0;
    for (int i = 0; i < kWordsPerRun && p != wordsEnd; ++i, p += 8) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      word ^= kCrs;
      lanes += (~(((word & kLow7) + kLow7) | word) & ~kLow7) >> 7;
    }
    count += (lanes * kOnes) >> 56;
  }
  for (const uint8_t* end = bytes.data() + bytes.size(); p != end; ++p) count += *p == kCarriageReturn;
  return count;
}

// A quick test that the lines first..last tile a block as CheckLines wants:
// the first at offset 0, each next one right after a CR, a CR after the
// last one, and no CR besides. It passes exactly the blocks the walk line by
// line passes (every line's span ends in a CR and the spans are contiguous,
// so with no other CR each one is the first after its line's start), at a
// fraction of the cost: the reader checks its book at every start.
bool LinesTileBlock(const HeaderView& h, size_t first, size_t last, std::span<const uint8_t> block) {
  if (first > last) return true;
  if (h.Word(kLineCount + 2 * first) != 0) return false;
  size_t offset = 0;
  for (size_t n = first + 1; n <= last; ++n) {
    const size_t next = h.Word(kLineCount + 2 * n);
    if (next <= offset || next > block.size() || block[next - 1] != kCarriageReturn) return false;
    offset = next;
  }
  const void* cr = std::memchr(block.data() + offset, kCarriageReturn, block.size() - offset);
  if (cr == nullptr) return false;
  const size_t end = static_cast<size_t>(static_cast<const uint8_t*>(cr) - block.data()) + 1;
  return CountCarriageReturns(block.first(end)) == last - first + 1;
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
    // The walk names what is wrong; a block that passes the quick test needs none.
    const size_t firstToWalk = LinesTileBlock(h, previous + 1, last, block) ? last + 1 : previous + 1;
    size_t expected = 0;
    for (size_t n = firstToWalk; n <= last; ++n) {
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
