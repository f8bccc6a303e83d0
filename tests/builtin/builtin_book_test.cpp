/*
 * Checks the book built into the program itself: its whole region must pass CheckWholeRegion, and
 * each decoded line, left margin included, must fit 80 columns.
 */
#include <gtest/gtest.h>

#include "book/book.h"
#include "builtin/own_region.h"
#include "support/decoded_lines.h"

namespace quire::builtin {
namespace {

TEST(BuiltinBook, IsASoundBookInASoundRegion) { EXPECT_EQ(region::CheckWholeRegion(OwnRegion()), ""); }

// The guide is written for the 80-column screen: no line needs scrolling.
TEST(BuiltinBook, EveryLineFitsTheScreen) {
  book::PhraseTable phrases(region::PhrasesOf(OwnRegion()));
  book::Book guide(region::ImageOf(OwnRegion()), phrases);
  const std::vector<std::string> lines = testing::DecodeAll(guide);
  for (size_t n = 0; n < lines.size(); ++n) {
    size_t width = guide.Header.LeftMargin();
    // Attribute codes and '~' add nothing to the width. The cast keeps bytes above 127 from
    // turning negative where char is signed.
    for (char c : lines[n])
      if (!book::layout::IsAttributeCode(static_cast<uint8_t>(c)) && c != '~') ++width;
    EXPECT_LE(width, 80u) << "line " << n + 1 << ": " << lines[n];
  }
}

}  // namespace
}  // namespace quire::builtin
