#include "platform/terminal/cell_glyph.h"

#include <gtest/gtest.h>
#include <utf8proc.h>

#include <cctype>

namespace quire::platform::terminal {
namespace {

const codepage::CodePage& kCp437 = codepage::DefaultCodePage();

TEST(CellGlyph, Utf8ShowsEveryByteAsItsOwnGlyph) {
  EXPECT_EQ(GlyphFor(0, true, kCp437), (Glyph{U' ', false}));
  EXPECT_EQ(GlyphFor(255, true, kCp437), (Glyph{U' ', false}));
  EXPECT_EQ(GlyphFor(3, true, kCp437), (Glyph{U'\u2665', false}));
  EXPECT_EQ(GlyphFor(24, true, kCp437), (Glyph{U'\u2191', false}));
  EXPECT_EQ(GlyphFor(127, true, kCp437), (Glyph{U'\u2302', false}));
  EXPECT_EQ(GlyphFor(201, true, kCp437), (Glyph{U'\u2554', false}));
  EXPECT_EQ(GlyphFor('A', true, kCp437), (Glyph{U'A', false}));
}

TEST(CellGlyph, ElsewhereBoxesUseTheLineDrawingSetAndTheRestAPlainStandIn) {
  struct Case {
    uint8_t byte;
    Glyph glyph;
  };
  const Case cases[] = {
      {'A', {U'A', false}},  {' ', {U' ', false}},  {0, {U' ', false}},   {255, {U' ', false}},
      {179, {U'x', true}},   {186, {U'x', true}},   {196, {U'q', true}},  {205, {U'q', true}},
      {218, {U'l', true}},   {201, {U'l', true}},   {191, {U'k', true}},  {187, {U'k', true}},
      {192, {U'm', true}},   {200, {U'm', true}},   {217, {U'j', true}},  {188, {U'j', true}},
      {195, {U't', true}},   {180, {U'u', true}},   {194, {U'w', true}},  {193, {U'v', true}},
      {197, {U'n', true}},   {176, {U'a', true}},   {219, {U'0', true}},  {24, {U'-', true}},
      {25, {U'.', true}},    {156, {U'}', true}},   {248, {U'f', true}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GlyphFor(c.byte, false, kCp437), c.glyph) << "byte " << int(c.byte);
  }
  struct StandIn {
    const char* name;
    uint8_t byte;
    char32_t character;
  };
  const StandIn standIns[] = {
      {"e acute", 130, U'e'},   {"u diaeresis", 129, U'u'}, {"capital A ring", 143, U'A'},
      {"n tilde", 164, U'n'},   {"sharp s", 225, U'B'},     {"guillemet", 174, U'<'},
      {"face", 1, U'o'},        {"pilcrow", 20, U'P'},      {"house", 127, U'^'},
      {"superscript two", 253, U'2'}, {"division sign", 246, U'/'}, {"up-down arrow", 18, U'|'},
  };
  for (const StandIn& s : standIns) {
    EXPECT_EQ(GlyphFor(s.byte, false, kCp437), (Glyph{s.character, false})) << s.name;
  }
  // Every byte shows as something printable.
  for (int byte = 0; byte < 256; ++byte) {
    const Glyph glyph = GlyphFor(static_cast<uint8_t>(byte), false, kCp437);
    EXPECT_TRUE(glyph.character >= 0x20 && glyph.character < 0x7F) << "byte " << byte;
  }
}

TEST(CellGlyph, OtherCodePagesShowTheirOwnGlyphsAndLookAlikes) {
  struct Case {
    unsigned page;
    uint8_t byte;
    char32_t utf8, lookAlike;
    bool lineDrawing;
  };
  const Case cases[] = {
      {852, 0x88, U'ł', U'l', false}, {852, 0xA5, U'ą', U'a', false}, {852, 0xB7, U'Ě', U'E', false},
      {852, 0xC9, U'╔', U'l', true},  {852, 0x82, U'é', U'e', false}, {866, 0x84, U'Д', U'D', false},
      {866, 0xEF, U'я', U'a', false}, {866, 0xCD, U'═', U'q', true},  {855, 0xEF, U'№', U'N', false},
      {737, 0x80, U'Α', U'A', false}, {737, 0xE0, U'ω', U'w', false}, {737, 0xAA, U'ς', U's', false},
      {850, 0xB8, U'©', U'C', false}, {850, 0x9D, U'Ø', U'O', false}, {865, 0x9B, U'ø', U'o', false},
  };
  for (const Case& c : cases) {
    const codepage::CodePage& page = *codepage::FindCodePage(c.page);
    EXPECT_EQ(GlyphFor(c.byte, true, page), (Glyph{c.utf8, false})) << c.page << " byte " << int(c.byte);
    EXPECT_EQ(GlyphFor(c.byte, false, page), (Glyph{c.lookAlike, c.lineDrawing})) << c.page << " byte " << int(c.byte);
  }
  // Every byte of every code page shows as something printable, and every
  // letter as a letter (or pi as the line-drawing set's).
  for (const codepage::CodePage* page : codepage::AllCodePages()) {
    for (int byte = 0; byte < 256; ++byte) {
      const Glyph glyph = GlyphFor(static_cast<uint8_t>(byte), false, *page);
      EXPECT_TRUE(glyph.character >= 0x20 && glyph.character < 0x7F) << page->Number() << " byte " << byte;
      const char32_t c = page->ToUnicode(static_cast<uint8_t>(byte));
      const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(c));
      if (!glyph.lineDrawing && (category == UTF8PROC_CATEGORY_LU || category == UTF8PROC_CATEGORY_LL)) {
        EXPECT_TRUE(std::isalpha(static_cast<int>(glyph.character))) << page->Number() << " byte " << byte;
      }
    }
  }
}

}  // namespace
}  // namespace quire::platform::terminal
