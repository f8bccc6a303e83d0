#include "widebook/chapter_tree.h"

namespace quire::widebook {

namespace {

// How many entries start at line n or before: the tree's first lines never
// go down, so a binary search finds it.
uint32_t EntriesFrom(const WideBook& book, uint32_t n) {
  uint32_t low = 0, high = book.ChapterCount();
  while (low < high) {
    const uint32_t mid = low + (high - low) / 2;
    if (book.Chapter(mid + 1).firstLine <= n) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return low;
}

}  // namespace

uint32_t ChapterOf(const WideBook& book, uint32_t n) {
  if (book.ChapterCount() == 0) return 0;
  const uint32_t before = EntriesFrom(book, n);
  return before == 0 ? 1 : before;
}

uint32_t SectionStartOf(const WideBook& book, uint32_t topLine) {
  const uint32_t i = ChapterOf(book, topLine);
  return i == 0 ? 1 : book.Chapter(i).firstLine;
}

uint32_t SectionEndOf(const WideBook& book, uint32_t topLine) {
  const uint32_t start = SectionStartOf(book, topLine);
  const uint32_t later = EntriesFrom(book, start);
  return later < book.ChapterCount() ? book.Chapter(later + 1).firstLine - 1 : book.LineCount();
}

}  // namespace quire::widebook
