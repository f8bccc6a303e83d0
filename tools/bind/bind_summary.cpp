/*
 * Writes the report on how full a book image is and how much its text shrank. Summary reads the
 * counts from the image's header, measures the text blocks and sets each figure against its limit
 * through Row.
 */
#include "bind/bind_summary.h"

#include <algorithm>
#include <cstdio>

#include "book/book_header.h"

namespace quire::bind {

namespace {

using namespace book::layout;

// Used must not exceed limit: the subtraction is unsigned and would wrap to a huge number.
std::string Row(const char* what, size_t used, size_t limit, const char* unit = "") {
  char text[160];
  std::snprintf(text, sizeof text, "  %-18s %6zu of %-6zu%s %6zu left\n", what, used, limit, unit, limit - used);
  return text;
}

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
  size_t total = 0, first = 1;
  for (int k = 1; k <= static_cast<int>(kBlockCount); ++k) {
    const size_t last = h.BlockLastLine(k);
    size_t used = 0;
    if (last >= first) {
      // The block ends at the CR of its last line.
      std::span<const uint8_t> block = image.subspan(BlockStart(static_cast<size_t>(k)), kBlockSize);
      auto from = block.begin() + h.LineOffset(static_cast<int>(last));
      // One is added to count the CR itself: a CR at position 99 means 100 bytes used.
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
    // Taking the larger value keeps first from moving back when an empty block names an earlier
    // last line.
    first = std::max(first, last + 1);
  }
  // The total is printed above the blocks, so their lines are collected apart until it is known.
  s += Row("coded text", total, kBlockCount * kBlockSize, " bytes");
  s += blocks;
  return s;
}

std::string CompressionLine(size_t plainBytes, size_t codedBytes) {
  char text[200];
  // For example, 1000 plain bytes stored in 600 are 40.0% smaller; an empty text gives 0.0 instead
  // of a division by zero.
  std::snprintf(text, sizeof text, "  compression: %zu bytes of plain text stored in %zu, %.1f%% smaller\n", plainBytes,
                codedBytes, plainBytes ? 100.0 * (1.0 - static_cast<double>(codedBytes) / static_cast<double>(plainBytes)) : 0.0);
  return text;
}

}  // namespace quire::bind
