#include "platform/terminal/pc_colours.h"

#include <array>
#include <cstddef>

namespace quire::platform::terminal {
namespace {

// ANSI colour of each dark PC colour: black, blue, green, cyan, red,
// magenta, brown, light grey.
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The six levels of each primary in the colour cube.
constexpr int kCubeLevels[6] = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};
constexpr int kCubeFirst = 16, kGreyFirst = 232, kPaletteEnd = 256;

constexpr int DistanceSquared(const Rgb& a, const Rgb& b) {
  const int red = a.red - b.red, green = a.green - b.green, blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

constexpr Rgb CubeOrGreyRgb(int paletteColour) {
  if (paletteColour >= kGreyFirst) {
    const int level = 8 + 10 * (paletteColour - kGreyFirst);
    return {level, level, level};
  }
  const int index = paletteColour - kCubeFirst;
  return {kCubeLevels[index / 36], kCubeLevels[index / 6 % 6], kCubeLevels[index % 6]};
}

// The nearest palette colour of each PC colour, found by the compiler: the
// search looks at the whole palette.
constexpr std::array<int, 16> kNearest = [] {
  std::array<int, 16> nearest{};
  for (size_t pc = 0; pc < nearest.size(); ++pc) {
    const Rgb wanted = kVgaColours[pc];
    int best = kCubeFirst;
    for (int colour = kCubeFirst; colour < kPaletteEnd; ++colour) {
      if (DistanceSquared(CubeOrGreyRgb(colour), wanted) < DistanceSquared(CubeOrGreyRgb(best), wanted)) best = colour;
    }
    nearest[pc] = best;
  }
  return nearest;
}();

}  // namespace

Rgb PcRgb(int pcColour) { return kVgaColours[static_cast<size_t>(pcColour & 15)]; }

int AnsiColour(int pcColour) { return kAnsiOfPc[pcColour & 7] + (pcColour & 8); }

Rgb PaletteRgb(int paletteColour) { return CubeOrGreyRgb(paletteColour); }

int PaletteColour(int pcColour) { return kNearest[static_cast<size_t>(pcColour & 15)]; }

}  // namespace quire::platform::terminal
