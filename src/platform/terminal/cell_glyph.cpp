#include "platform/terminal/cell_glyph.h"

#include <string_view>

#include "codepage/code_page.h"

namespace quire::platform::terminal {
namespace {

struct LineDrawingSymbol {
  uint8_t byte;
  char letter;
};

// Code page 437 symbols the line-drawing set can stand for. It has single
// lines only, so double and mixed lines fall back to them. A terminal whose
// set lacks one of them gets the customary ASCII look-alike.
constexpr LineDrawingSymbol kLineDrawing[] = {
    // shades, vertical lines, right tees, top-right corners
    {176, 'a'}, {177, 'a'}, {178, 'a'}, {179, 'x'}, {180, 'u'}, {181, 'u'}, {182, 'u'},
    {183, 'k'}, {184, 'k'}, {185, 'u'}, {186, 'x'}, {187, 'k'}, {188, 'j'}, {189, 'j'},
    {190, 'j'}, {191, 'k'},
    // bottom-left corners, tees, horizontal lines, crosses
    {192, 'm'}, {193, 'v'}, {194, 'w'}, {195, 't'}, {196, 'q'}, {197, 'n'}, {198, 't'},
    {199, 't'}, {200, 'm'}, {201, 'l'}, {202, 'v'}, {203, 'w'}, {204, 't'}, {205, 'q'},
    {206, 'n'}, {207, 'v'},
    // tees, corners, crosses, blocks
    {208, 'v'}, {209, 'w'}, {210, 'w'}, {211, 'm'}, {212, 'm'}, {213, 'l'}, {214, 'l'},
    {215, 'n'}, {216, 'n'}, {217, 'j'}, {218, 'l'}, {219, '0'}, {220, '0'}, {221, '0'},
    {222, '0'}, {223, '0'},
    // arrows and triangles
    {24, '-'}, {25, '.'}, {26, '+'}, {27, ','}, {30, '-'}, {31, '.'}, {16, '+'}, {17, ','},
    // diamond, bullets, square, degree, plus-minus, less and greater or equal, pi, pound
    {4, '`'}, {7, '~'}, {249, '~'}, {250, '~'}, {254, '~'}, {248, 'f'}, {241, 'g'},
    {243, 'y'}, {242, 'z'}, {227, '{'}, {156, '}'},
};

// Plain stand-ins for the bytes the line-drawing set has no symbol for:
// letters without their accents, look-alike signs. 0..31 and 127 first,
// then 128..255, sixteen to a row.
constexpr char kLowStandIns[] = "\x20oo****o#oo*****><|!PS-|^v><L-^v";
constexpr char kHighStandIns[] =
    "CueaaaaceeeiiiAA"  // 80h: accented letters
    "EaAooouuyOUcLYPf"  // 90h: accented letters, currency signs
    "aiounNao?--?\?!<>"  // A0h: accented letters, ordinals, marks, fractions
    "################"  // B0h..DFh: shades, boxes and blocks
    "################"
    "################"
    "aBGpSsutFOOd8fen"  // E0h: Greek letters and signs
    "=+><()/~o..vn2# "; // F0h: signs, degree, dots, root, no-break space
static_assert(sizeof kLowStandIns == 33 && sizeof kHighStandIns == 129);

// Stand-ins for the letters of the other code pages that 437 lacks: Latin
// letters without their marks, Cyrillic and Greek letters as the Latin
// letter they look or sound like. Each string starts at the code point
// named beside it.
constexpr char32_t kLatinFrom = 0x00C0;
constexpr std::string_view kLatinStandIns =
    "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty"
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
constexpr char32_t kCyrillicFrom = 0x0400;
constexpr std::string_view kCyrillicStandIns =
    "EEDGESIIJLNCKIUDABVGDEZZIJKLMNOPRSTUFHCCSSbYbEUAabvgdezzijklmnoprstufhccssbybeuaeedgesiijlnckiud";
constexpr char32_t kGreekFrom = 0x0386;
constexpr std::string_view kGreekStandIns =
    "A.EHI?O?YOiABGDEZHOIKLMNXOPR?STYFXPOIYaehiyabgdezhoiklmvxoprsstufxpwiuouw";
// Signs of the other code pages that 437 lacks.
constexpr struct {
  char32_t sign;
  char standIn;
} kSignStandIns[] = {
    {0x00A4, '*'}, {0x00A6, '|'}, {0x00A8, '"'}, {0x00A9, 'C'}, {0x00AD, '-'}, {0x00AE, 'R'}, {0x00AF, '-'},
    {0x00B3, '3'}, {0x00B4, '\''}, {0x00B8, ','}, {0x00B9, '1'}, {0x00BE, '?'}, {0x02C7, '\''}, {0x02D8, '\''},
    {0x02D9, '\''}, {0x02DB, ','}, {0x02DD, '"'}, {0x2017, '_'}, {0x2116, 'N'},
};

char StandInFor(char32_t c) {
  const auto in = [c](char32_t from, std::string_view standIns) { return c >= from && c - from < standIns.size(); };
  if (in(kLatinFrom, kLatinStandIns)) return kLatinStandIns[c - kLatinFrom];
  if (in(kCyrillicFrom, kCyrillicStandIns)) return kCyrillicStandIns[c - kCyrillicFrom];
  if (in(kGreekFrom, kGreekStandIns)) return kGreekStandIns[c - kGreekFrom];
  for (const auto& s : kSignStandIns)
    if (s.sign == c) return s.standIn;
  return '?';
}

// 437's look-alike of a byte of it.
Glyph Cp437LookAlike(uint8_t byte) {
  if (byte >= 32 && byte < 127) return Glyph{byte, false};
  for (const LineDrawingSymbol& symbol : kLineDrawing) {
    if (symbol.byte == byte) return Glyph{static_cast<char32_t>(symbol.letter), true};
  }
  if (byte == 127) return Glyph{U'^', false};
  const char standIn = byte < 32 ? kLowStandIns[byte] : kHighStandIns[byte - 128];
  return Glyph{static_cast<char32_t>(standIn), false};
}

}  // namespace

Glyph GlyphFor(uint8_t byte, bool utf8, const codepage::CodePage& page) {
  if (byte == 0 || byte == 255) return Glyph{};
  const char32_t c = page.ToUnicode(byte);
  if (utf8) return Glyph{c, false};
  // What 437 shows for the same glyph, wherever the code page has it.
  if (const std::optional<uint8_t> inCp437 = codepage::DefaultCodePage().FromUnicode(c))
    return Cp437LookAlike(*inCp437);
  return Glyph{static_cast<char32_t>(StandInFor(c)), false};
}

}  // namespace quire::platform::terminal
