#include "platform/terminal/cell_glyph.h"

#include "codepage/cp437.h"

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

}  // namespace

Glyph GlyphFor(uint8_t byte, bool utf8) {
  if (byte == 0 || byte == 255) return Glyph{};
  if (utf8) return Glyph{codepage::Cp437ToUnicode(byte), false};
  if (byte >= 32 && byte < 127) return Glyph{byte, false};
  for (const LineDrawingSymbol& symbol : kLineDrawing) {
    if (symbol.byte == byte) return Glyph{static_cast<char32_t>(symbol.letter), true};
  }
  if (byte == 127) return Glyph{U'^', false};
  const char standIn = byte < 32 ? kLowStandIns[byte] : kHighStandIns[byte - 128];
  return Glyph{static_cast<char32_t>(standIn), false};
}

}  // namespace quire::platform::terminal
