#include "builtin/builtin_book.h"

#include <gtest/gtest.h>

#include "book/book.h"
#include "book/image_check.h"
#include "support/stored_line.h"

namespace quire::builtin {
namespace {

TEST(BuiltinBook, IsASoundBook) { EXPECT_EQ(book::CheckImage(Image(), Phrases()), ""); }

// The guide is written for the 80-column screen: no line needs scrolling.
TEST(BuiltinBook, EveryLineFitsTheScreen) {
  book::PhraseTable phrases(Phrases());
  book::Book guide(Image(), phrases);
  for (uint16_t n = 1; n <= guide.Header.LineCount(); ++n) {
    guide.SelectTextBlock(n);
    auto block = guide.CurrentBlockBytes();
    size_t start = guide.Header.LineOffset(n), end = start;
    while (block[end] != book::layout::kCarriageReturn) ++end;
    std::string plain = testing::ExpandStoredLine(
        std::string_view(reinterpret_cast<const char*>(&block[start]), end - start), phrases);
    size_t width = guide.Header.LeftMargin();
    for (char c : plain)
      if (!book::layout::IsAttributeCode(static_cast<uint8_t>(c)) && c != '~') ++width;
    EXPECT_LE(width, 80u) << "line " << n << ": " << plain;
  }
}

}  // namespace
}  // namespace quire::builtin
