/*
 * Writes the reports on how full a book is and what a refused one must lose. Summary measures a
 * finished image from its header and blocks, while RefusedSummary and WhatToChange work from the
 * counts of a refused compile. Those two share CountedLimits, so the table and the advice go by
 * the same numbers. Both tables are built from Row, which keeps their columns in line.
 */
#include "bind/bind_summary.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "book/book_header.h"

namespace quire::bind {

namespace {

using namespace book::layout;

// The smaller number is taken from the larger, since a size_t difference below zero would wrap: 90
// of 100 gives "10 left", 103 of 100 gives "3 over".
std::string Row(const char* what, size_t used, size_t limit, const char* unit = "") {
  char text[160];
  std::snprintf(text, sizeof text, "  %-18s %6zu of %-6zu%s %6zu %s\n", what, used, limit, unit,
                used > limit ? used - limit : limit - used, used > limit ? "over" : "left");
  return text;
}

// The counted limits: what each is called in the table and in what to
// change, what the book asks and what fits.
struct Counted {
  const char* row;
  const char *item, *items;
  size_t asked, limit;
};

std::vector<Counted> CountedLimits(const compiler::LimitUse& a) {
  return {{"lines", "line", "lines", a.lines, kLineMax},
          {"chapters", "chapter", "chapters", a.chapters, kChapterMax},
          {"sections", "section", "sections", a.sections, kSectionMax},
          {"menu headings", "menu heading line", "menu heading lines", a.menuHeadings, kMenuHeadingMax},
          {"information lines", "information line", "information lines", a.infoLines, kInfoLineMax}};
}

constexpr size_t kTextRoom = kBlockCount * kBlockSize;

}  // namespace

std::string Summary(std::span<const uint8_t, kImageSize> image) {
  book::BookHeader h(image.subspan<kHeaderStart, kHeaderSize>());
  std::string s;
  s += Row("lines", h.LineCount(), kLineMax);
  s += Row("chapters", h.ChapterCount(), kChapterMax);
  s += Row("sections", h.SectionCount(), kSectionMax);
  s += Row("menu headings", h.MenuHeadingCount(), kMenuHeadingMax);
  s += Row("information lines", h.InfoLineCount(), kInfoLineMax);
  s += Row("title characters", h.Title().size(), kTitleMax);

  std::string blocks;
  // Lines are numbered from 1; first is the lowest line not yet placed in a block. A block whose
  // last line lies before it holds no lines and counts as 0 bytes.
  size_t total = 0, first = 1;
  for (int k = 1; k <= static_cast<int>(kBlockCount); ++k) {
    const size_t last = h.BlockLastLine(k);
    size_t used = 0;
    if (last >= first) {
      // The block ends at the CR of its last line.
      std::span<const uint8_t> block = image.subspan(BlockStart(static_cast<size_t>(k)), kBlockSize);
      // Searching from the start of the last line passes over the CRs of earlier lines. With that
      // line at offset 1000 and its CR at 1040, used is 1041, the CR included.
      auto from = block.begin() + h.LineOffset(static_cast<int>(last));
      used = static_cast<size_t>(std::find(from, block.end(), kCarriageReturn) - block.begin()) + 1;
    }
    total += used;
    char text[160];
    if (last >= first) {
      std::snprintf(text, sizeof text, "    block %d %14zu of %-6zu bytes, lines %zu to %zu\n", k, used, kBlockSize,
                    first, last);
    } else {
      std::snprintf(text, sizeof text, "    block %d %14zu of %-6zu bytes\n", k, used, kBlockSize);
    }
    blocks += text;
    first = std::max(first, last + 1);
  }
  s += Row("coded text", total, kBlockCount * kBlockSize, " bytes");
  s += blocks;
  return s;
}

// When text did not fit, the coded row is the full room plus the bytes over, so Row shows exactly
// codedBytesOver as "over", the same figure WhatToChange gives.
std::string RefusedSummary(const compiler::CompiledBook& compiled) {
  std::string s;
  for (const Counted& c : CountedLimits(compiled.asked)) s += Row(c.row, c.asked, c.limit);
  // Lines are not split over blocks: the room a block has left beside a
  // line too long for it is lost.
  const size_t used = compiled.codedBytesOver > 0 ? kTextRoom + compiled.codedBytesOver : compiled.wholeCodedBytes;
  return s + Row("coded text", used, kTextRoom, " bytes");
}

std::string WhatToChange(const compiler::CompiledBook& compiled) {
  std::vector<std::string> changes;
  for (const Counted& c : CountedLimits(compiled.asked))
    if (c.asked > c.limit)
      changes.push_back("remove " + std::to_string(c.asked - c.limit) + " " +
                        (c.asked - c.limit == 1 ? c.item : c.items));
  // The estimate multiplies before it divides, to keep the ratio's fraction: 100 bytes over, with
  // 30000 plain bytes held in 20000 coded, gives about 150. With no coded bytes there is no ratio,
  // and the estimate is left out.
  if (const size_t over = compiled.codedBytesOver; over > 0) {
    std::string change = "shorten the text by " + std::to_string(over) + " coded bytes";
    // The lines kept tell how much plain text a coded byte holds.
    if (compiled.codedBytes > 0)
      change += " (about " + std::to_string(over * compiled.plainBytes / compiled.codedBytes) + " bytes of plain text)";
    changes.push_back(change);
  }
  // Limit errors are taken off because the entries above speak for them. This needs
  // limitErrorCount to be no more than errorCount, or the difference wraps.
  const size_t others = compiled.errorCount - compiled.limitErrorCount;
  const char* other = changes.empty() ? "" : " other";
  if (others > 0)
    changes.push_back(others == 1 ? std::string("mend the") + other + " mistake"
                                  : "mend the " + std::to_string(others) + other + " mistakes");
  // Joins the entries as a sentence does: "a and b" for two, "a, b and c" for three.
  std::string s;
  for (size_t k = 0; k < changes.size(); ++k)
    s += (k == 0 ? "" : k + 1 == changes.size() ? " and " : ", ") + changes[k];
  return s.empty() ? s : "to bind it, " + s;
}

// 1000 bytes stored in 600 are 40.0% smaller; text that grew shows a negative figure, and empty
// text shows 0.0 instead of dividing by zero.
std::string CompressionLine(size_t plainBytes, size_t codedBytes) {
  char text[200];
  std::snprintf(text, sizeof text, "  compression: %zu bytes of plain text stored in %zu, %.1f%% smaller\n", plainBytes,
                codedBytes, plainBytes ? 100.0 * (1.0 - static_cast<double>(codedBytes) / static_cast<double>(plainBytes)) : 0.0);
  return text;
}

}  // namespace quire::bind
