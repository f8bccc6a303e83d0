#include "builtin/builtin_book.h"

#include <gtest/gtest.h>

#include "book/book.h"
#include "book/image_check.h"
#include "support/decoded_lines.h"

namespace quire::builtin {
namespace {

TEST(BuiltinBook, IsASoundBook) { EXPECT_EQ(book::CheckImage(Image(), Phrases()), ""); }

// The guide is written for the 80-column screen: no line needs scrolling.
TEST(BuiltinBook, EveryLineFitsTheScreen) {
  book::PhraseTable phrases(Phrases());
  book::Book guide(Image(), phrases);
  const std::vector<std::string> lines = testing::DecodeAll(guide);
  for (size_t n = 0; n < lines.size(); ++n) {
    size_t width = guide.Header.LeftMargin();
    for (char c : lines[n])
      if (!book::layout::IsAttributeCode(static_cast<uint8_t>(c)) && c != '~') ++width;
    EXPECT_LE(width, 80u) << "line " << n + 1 << ": " << lines[n];
  }
}

}  // namespace
}  // namespace quire::builtin
