/*
 * Tests that CheckWideImage accepts a freshly built image and reports both every shorter prefix of
 * it and each of a table of single damages. Built makes the image, and PartStart and Set32 find
 * and overwrite numbers through the fields of the layout, so the damages need no fixed offsets.
 * Each one is recognised by a piece of the message it must cause.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "compiler/wide_image_builder.h"
#include "widebook/image_check.h"
#include "widebook/stored_numbers.h"
#include "widebook/wide_layout.h"

namespace quire::widebook {
namespace {

using Image = std::vector<uint8_t>;

Image Built() {
  compiler::WideContents c;
  c.title = "Księga";
  // The damages count on these contents: with one heading and four lines, a heading count of 2 and
  // a line count of 5 are wrong.
  c.menuHeadings = {"Spis"};
  c.lines = {"Pierwszy wiersz tekstu.", "\x06Drugi\x05 wiersz: 汉字 😀", "", "Pierwszy wiersz tekstu."};
  c.chapters = {{2, 1, "Jeden"}, {2, 3, "Dwa"}};
  auto built = compiler::BuildWideImage(c);
  // EXPECT, since ASSERT can only be used in a function that returns nothing.
  EXPECT_TRUE(built.ok()) << built.error;
  return built.image;
}

size_t PartStart(const Image& image, layout::Part p) { return Stored32(image, layout::PartField(p)); }

void Set32(Image& image, size_t at, uint32_t value) {
  // The lowest byte goes first, whatever the byte order of the machine.
  for (size_t k = 0; k < 4; ++k) image[at + k] = static_cast<uint8_t>(value >> (8 * k));
}

TEST(WideImageCheck, EveryTruncationIsAFault) {
  const Image image = Built();
  // Without this, a check that refused every image would pass the loop.
  ASSERT_EQ(CheckWideImage(image), "");
  for (size_t size = 0; size < image.size(); ++size)
    EXPECT_NE(CheckWideImage(std::span(image).first(size)), "") << size << " bytes";
}

TEST(WideImageCheck, EachDamageIsNamed) {
  struct Damage {
    const char* what;
    std::function<void(Image&)> damage;
    const char* fault;
  };
  using layout::Part;
  const std::vector<Damage> damages = {
      {"marker", [](Image& i) { i[0] = 'X'; }, "marker"},
      {"header size", [](Image& i) { Set32(i, layout::kMenuHeadingCount, 2); }, "the header says"},
      {"part offset", [](Image& i) { Set32(i, layout::PartField(Part::Tokens), 0xFFFFFFF0); }, "the token table starts"},
      {"part size", [](Image& i) { Set32(i, layout::PartField(Part::Text) + 4, 0x7FFFFFFF); }, "past the image"},
      {"title outside the pool", [](Image& i) { Set32(i, layout::kTitle, 0xFFFFFFFF); }, "the title runs"},
      {"bad UTF-8 in the pool", [](Image& i) { i[PartStart(i, Part::Pool) + 1] = 0xFF; }, "the title is not UTF-8"},
      {"token count", [](Image& i) { Set32(i, PartStart(i, Part::Tokens), 5000); }, "more than 4080"},
      {"token end", [](Image& i) { Set32(i, PartStart(i, Part::Tokens) + 8, 0); }, "token 0 ends"},
      {"line count", [](Image& i) { Set32(i, layout::kLineCount, 5); }, "the line index is"},
      {"line order",
       [](Image& i) { Set32(i, PartStart(i, Part::LineIndex) + 4, Stored32(i, PartStart(i, Part::LineIndex) + 8) + 1); },
       "line 2 ends"},
      {"tree level", [](Image& i) { i[PartStart(i, Part::Tree)] = 4; }, "level 4"},
      {"tree order", [](Image& i) { Set32(i, PartStart(i, Part::Tree) + 4, 4); }, "before entry 1"},
      {"tree line", [](Image& i) { Set32(i, PartStart(i, Part::Tree) + 4, 9); }, "outside the book's lines"},
      {"code past the tokens", [](Image& i) { i[PartStart(i, Part::Text)] = 239; }, "names token 239"},
      {"cut two-byte code",
       [](Image& i) { i[PartStart(i, Part::Text) + Stored32(i, PartStart(i, Part::LineIndex) + 4) - 1] = 254; },
       "two-byte code at the line's end"},
      {"bad escape", [](Image& i) { i[PartStart(i, Part::Text)] = layout::kEscape; }, "escapes no UTF-8"},
      {"left margin", [](Image& i) { i[layout::kLeftMargin] = 80; }, "LeftMargin"},
  };
  for (const Damage& d : damages) {
    // A new image for each damage, so that no fault hides behind an earlier one.
    Image image = Built();
    d.damage(image);
    EXPECT_NE(CheckWideImage(image).find(d.fault), std::string::npos)
        << d.what << ": " << CheckWideImage(image);
  }
}

}  // namespace
}  // namespace quire::widebook
