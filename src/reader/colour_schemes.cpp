#include "reader/colour_schemes.h"

#include <array>

namespace quire::reader {

namespace {

// Normal and highlighted text share their background in every scheme, so
// blanks look the same in both.
constexpr std::array<SchemeColours, kLastScheme + 1> kSchemes{{
    {0x07, 0x0E, 0x70},  // 0: light grey on black, yellow, black on light grey
    {0x07, 0x0C, 0x80},  // 1: light grey, light red, black on dark grey
    {0x07, 0x0C, 0x40},  // 2: light grey, light red, black on red
    {0x07, 0x0E, 0x80},  // 3: light grey, yellow, black on dark grey
    {0x07, 0x0F, 0x1E},  // 4: light grey, white, yellow on blue
    {0x0F, 0x0E, 0x4F},  // 5: white, yellow, white on red
    {0x02, 0x03, 0x80},  // 6: green, cyan, black on dark grey
    {0x0E, 0x0F, 0x1F},  // 7: yellow, white, white on blue
    {0x03, 0x0F, 0x90},  // 8: cyan, white, black on light blue
    {0x03, 0x0F, 0x30},  // 9: cyan, white, black on cyan
    {0x1F, 0x1E, 0x90},  // 10: white on blue, yellow on blue, black on light blue
    {0x1F, 0x1E, 0x70},  // 11: white on blue, yellow on blue, black on light grey
    {0x1F, 0x1E, 0x30},  // 12: white on blue, yellow on blue, black on cyan
    {0x1E, 0x1F, 0x70},  // 13: yellow on blue, white on blue, black on light grey
    {0x1A, 0x1F, 0x90},  // 14: light green on blue, white on blue, black on light blue
    {0x9F, 0x9E, 0x70},  // 15: white on light blue, yellow on light blue, black on light grey
    {0x5E, 0x5F, 0x40},  // 16: yellow on magenta, white on magenta, black on red
    {0x8F, 0x8E, 0x70},  // 17: white on dark grey, yellow on dark grey, black on light grey
    {0x6E, 0x6F, 0x40},  // 18: yellow on brown, white on brown, black on red
}};

}  // namespace

SchemeColours SchemeRow(uint8_t s) { return kSchemes[s > kLastScheme ? kLastScheme : s]; }

uint8_t MarkAttrOf(uint8_t foundAttr, uint8_t normalAttr) {
  constexpr uint8_t kYellow = 0x0E, kWhite = 0x0F;
  const uint8_t normalFore = normalAttr & 0x0F;
  const uint8_t fore = normalFore == kYellow || normalFore == kWhite ? normalFore : kWhite;
  // A light grey find (the monochrome screen's reverse) would hide white:
  // there the mark is bright text on the page's own ground.
  constexpr uint8_t kLightGreyGround = 0x70;
  const uint8_t ground = (foundAttr & 0x70) == kLightGreyGround ? normalAttr & 0xF0 : foundAttr & 0xF0;
  return static_cast<uint8_t>(ground | fore);
}

int ParseSchemeArgument(std::string_view argument) {
  std::string_view text = argument.substr(0, 6);
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return -1;
  int value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  if (negative) value = -value;
  return value >= 0 && value <= kLastScheme ? value : -1;
}

}  // namespace quire::reader
