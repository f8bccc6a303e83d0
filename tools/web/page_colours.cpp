// quire-page-colours: the web page's colours, made from the reader's own
// tables so that the page shows an attribute exactly as the terminal does.
//
//   quire-page-colours css   the style: --pcN, the VGA colour of PC colour
//                            N, and the classes fN (foreground) and bN
//                            (background) in those colours, and black or
//                            white text for pairs of too little contrast
//                            when more is asked for
//   quire-page-colours js    a script array: for the blink switch off (0)
//                            and on (1), the classes of each attribute byte;
//                            "k" marks a blinking cell
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/text_colours.h"

namespace {

using quire::platform::ColoursOfAttribute;
using quire::platform::kVgaColours;

void PrintStyle() {
  std::printf(":root {");
  for (size_t pc = 0; pc < kVgaColours.size(); ++pc) {
    const quire::platform::Rgb& rgb = kVgaColours[pc];
    std::printf(" --pc%zu: #%02X%02X%02X;", pc, rgb.red, rgb.green, rgb.blue);
  }
  std::printf(" }\n");
  for (size_t pc = 0; pc < kVgaColours.size(); ++pc) std::printf(".f%zu { color: var(--pc%zu) }\n", pc, pc);
  for (size_t pc = 0; pc < kVgaColours.size(); ++pc) std::printf(".b%zu { background: var(--pc%zu) }\n", pc, pc);
}

// The relative luminance of a colour, as contrast ratios are reckoned.
double Luminance(const quire::platform::Rgb& rgb) {
  auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(rgb.red) + 0.7152 * linear(rgb.green) + 0.0722 * linear(rgb.blue);
}

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// A reader who asks for more contrast gets black or white text wherever
// a pair of the PC's colours is below 4.5 to 1; the schemes stay as they
// are for everyone else. Text in its own background is hidden on purpose.
void PrintMoreContrast() {
  constexpr double kLeast = 4.5;
  std::printf("@media (prefers-contrast: more) {\n");
  for (size_t back = 0; back < kVgaColours.size(); ++back) {
    const double backLight = Luminance(kVgaColours[back]);
    for (size_t fore = 0; fore < kVgaColours.size(); ++fore) {
      if (fore == back || Contrast(Luminance(kVgaColours[fore]), backLight) >= kLeast) continue;
      const bool white = Contrast(1.0, backLight) > Contrast(0.0, backLight);
      std::printf("  .f%zu.b%zu { color: %s }\n", fore, back, white ? "#FFFFFF" : "#000000");
    }
  }
  std::printf("}\n");
}

void PrintAttributeClasses() {
  std::printf("[");
  for (const bool blinkEnabled : {false, true}) {
    std::printf("%s\n  [", blinkEnabled ? "," : "");
    for (int attribute = 0; attribute < 256; ++attribute) {
      const auto colours = ColoursOfAttribute(static_cast<uint8_t>(attribute), blinkEnabled);
      std::printf("%s'f%d b%d%s'", attribute == 0 ? "" : ",", colours.foreground, colours.background,
                  colours.blink ? " k" : "");
    }
    std::printf("]");
  }
  std::printf("\n]");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc == 2 ? argv[1] : "";
  if (what == "css") {
    PrintStyle();
    PrintMoreContrast();
  } else if (what == "js") {
    PrintAttributeClasses();
  } else {
    std::fprintf(stderr, "usage: quire-page-colours css|js\n");
    return 2;
  }
  return 0;
}
