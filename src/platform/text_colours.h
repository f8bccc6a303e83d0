#pragma once
#include <array>
#include <cstdint>

// The colours of the PC's text modes, which every front end shows alike.
namespace quire::platform {

// What an attribute byte shows, in PC colours (0..15): bits 0-3 the
// foreground, bits 4-6 the background and bit 7 a blink while the blink
// switch is on, else the bright half of the background.
struct AttributeColours {
  int foreground;
  int background;
  bool blink;
};
constexpr AttributeColours ColoursOfAttribute(uint8_t attribute, bool blinkEnabled) {
  const bool bit7 = (attribute & 0x80) != 0;
  return {attribute & 0x0F, ((attribute >> 4) & 0x07) + (bit7 && !blinkEnabled ? 8 : 0), bit7 && blinkEnabled};
}

struct Rgb {
  int red, green, blue;  // 0..255
  bool operator==(const Rgb&) const = default;
};

// The colour a VGA shows for each PC colour. PC order is black, blue,
// green, cyan, red, magenta, brown, light grey, then the bright eight.
inline constexpr std::array<Rgb, 16> kVgaColours = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

}  // namespace quire::platform
