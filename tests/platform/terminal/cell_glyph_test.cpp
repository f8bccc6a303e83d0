#include "platform/terminal/cell_glyph.h"

#include <gtest/gtest.h>

namespace quire::platform::terminal {
namespace {

TEST(CellGlyph, Utf8ShowsEveryByteAsItsOwnGlyph) {
  EXPECT_EQ(GlyphFor(0, true), (Glyph{U' ', false}));
  EXPECT_EQ(GlyphFor(255, true), (Glyph{U' ', false}));
  EXPECT_EQ(GlyphFor(3, true), (Glyph{U'\u2665', false}));
  EXPECT_EQ(GlyphFor(24, true), (Glyph{U'\u2191', false}));
  EXPECT_EQ(GlyphFor(127, true), (Glyph{U'\u2302', false}));
  EXPECT_EQ(GlyphFor(201, true), (Glyph{U'\u2554', false}));
  EXPECT_EQ(GlyphFor('A', true), (Glyph{U'A', false}));
}

TEST(CellGlyph, ElsewhereBoxesUseTheLineDrawingSetAndTheRestAPlainStandIn) {
  struct Case {
    uint8_t byte;
    Glyph glyph;
  };
  // A flagged character is a code in the VT100 line-drawing set and not text: 'q' draws a
  // horizontal line. That set has no double lines, so 196 and 205 both give 'q'.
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
    EXPECT_EQ(GlyphFor(c.byte, false), c.glyph) << "byte " << int(c.byte);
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
    EXPECT_EQ(GlyphFor(s.byte, false), (Glyph{s.character, false})) << s.name;
  }
  // Every byte shows as something printable.
  for (int byte = 0; byte < 256; ++byte) {
    const Glyph glyph = GlyphFor(static_cast<uint8_t>(byte), false);
    EXPECT_TRUE(glyph.character >= 0x20 && glyph.character < 0x7F) << "byte " << byte;
  }
}

}  // namespace
}  // namespace quire::platform::terminal
