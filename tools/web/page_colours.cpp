// quire-page-colours: the web page's colours, made from the reader's own
// tables so that the page shows an attribute exactly as the terminal does.
//
//   quire-page-colours css   the style: --pcN, the VGA colour of PC colour
//                            N, and the classes fN (foreground) and bN
//                            (background) in those colours
//   quire-page-colours js    a script array: for the blink switch off (0)
//                            and on (1), the classes of each attribute byte;
//                            "k" marks a blinking cell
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
  } else if (what == "js") {
    PrintAttributeClasses();
  } else {
    std::fprintf(stderr, "usage: quire-page-colours css|js\n");
    return 2;
  }
  return 0;
}
