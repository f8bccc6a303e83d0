#pragma once
#include <cstdint>
#include <string_view>

namespace quire::reader {

// The attributes of one colour scheme.
struct SchemeColours {
  uint8_t NormalAttr;
  uint8_t HighlightAttr;
  uint8_t StatusAttr;
};

inline constexpr uint8_t kLastScheme = 18;

// Row s of the scheme table; rows above 18 give row 18.
SchemeColours SchemeRow(uint8_t s);

// The attribute of the other places of a find on the page: the find's
// background under light text, the scheme's normal foreground where that
// is yellow or white, else white. Bright on the find's dark ground, it
// reads as the find's lighter form at every colour depth (bold where
// there are only eight), and no scheme's text has that ground. A light
// grey find (a monochrome screen's) gives bright text on the normal ground.
uint8_t MarkAttrOf(uint8_t foundAttr, uint8_t normalAttr);

// The scheme a command-line argument asks for: its first six characters
// read as a whole decimal number in 0..18. Returns -1 for anything else.
int ParseSchemeArgument(const std::string_view argument);

}  // namespace quire::reader
