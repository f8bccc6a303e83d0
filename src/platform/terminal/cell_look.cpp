#include "platform/terminal/cell_look.h"

#include <string_view>

#include "platform/terminal/pc_colours.h"
#include "platform/text_colours.h"

namespace quire::platform::terminal {
namespace {

constexpr int kBlack = 0, kBlue = 1, kLightGrey = 7, kBright = 8;

// Light grey for text or ground of a dark colour, black for light grey.
int Contrasting(int colour) { return colour == kLightGrey ? kBlack : kLightGrey; }

// The terminal's colour number for a PC colour at a depth with colours.
int TerminalColour(int pcColour, ColourDepth depth) {
  return depth == ColourDepth::kPalette256 ? PaletteColour(pcColour) : AnsiColour(pcColour);
}

constexpr std::string_view kControlSequenceIntroducer = "\x1b[";

// The parameters of a lone select-graphic-rendition sequence (ESC [ ... m
// with digits and semicolons between), or nothing for any other code.
bool RenditionParameters(std::string_view code, std::string_view& parameters) {
  if (!code.starts_with(kControlSequenceIntroducer) || !code.ends_with('m')) return false;
  // Both tests passing means at least three characters, so the length cannot wrap below zero;
  // ESC[1;31m yields 1;31.
  parameters = code.substr(2, code.size() - 3);
  for (char c : parameters) {
    if ((c < '0' || c > '9') && c != ';') return false;
  }
  return true;
}

// Collects the codes of one change, joining renditions where all are.
class Codes {
 public:
  void Add(std::string_view code) {
    if (code.empty()) return;
    // A reset that ends in a rendition joins the others as parameter 0.
    if (plain_.empty() && code.size() > 3 && code.ends_with("\x1b[m")) {
      prefix_ = code.substr(0, code.size() - 3);
      code = "\x1b[0m";
    }
    std::string_view parameters;
    if (joinable_ && RenditionParameters(code, parameters) && !parameters.empty()) {
      if (!joined_.empty()) joined_ += ';';
      joined_.append(parameters);
    } else {
      // One code that cannot be merged, even a bare ESC[m, makes the whole change go out from
      // plain_, which holds every code in order.
      joinable_ = false;
    }
    plain_ += code;
  }
  void AppendTo(std::string& out) const {
    if (joinable_ && !joined_.empty()) {
      out += prefix_;
      out.append(kControlSequenceIntroducer);
      out += joined_;
      out += 'm';
    } else {
      out += prefix_;
      out += plain_;
    }
  }

 private:
  bool joinable_ = true;
  std::string prefix_;
  std::string joined_;
  std::string plain_;
};

}  // namespace

CellStyle StyleForAttribute(uint8_t attribute, ColourDepth depth, bool blinkEnabled) {
  const auto [foreground, background, blink] = ColoursOfAttribute(attribute, blinkEnabled);
  CellStyle style;
  style.blink = blink;
  switch (depth) {
    case ColourDepth::kPalette256:
    case ColourDepth::kSixteen:
      style.foreground = foreground;
      style.background = background;
      break;
    case ColourDepth::kEight:
      style.foreground = foreground & 7;
      style.background = background & 7;
      style.bold = (foreground & kBright) != 0;
      // Folding must not put text on a ground of its own colour (black on
      // dark grey would vanish): the folded bright ground gives way to one
      // that contrasts with the text. A bright foreground is shown bright
      // by its bold, so it stays.
      if (foreground != background && style.foreground == style.background && !style.bold) {
        style.background = Contrasting(style.foreground);
      }
      break;
    case ColourDepth::kMonochrome:
      style.bold = (foreground & kBright) != 0;
      style.reverse = (background & 7) == kLightGrey;
      style.underline = (foreground & 7) == kBlue && background == kBlack;
      break;
  }
  return style;
}


Look LookOfAttribute(uint8_t attribute, ColourDepth depth, bool blinkEnabled) {
  const CellStyle style = StyleForAttribute(attribute, depth, blinkEnabled);
  Look look;
  if (style.bold) look.flags |= Look::kBold;
  if (style.reverse) look.flags |= Look::kReverse;
  if (style.underline) look.flags |= Look::kUnderline;
  if (style.blink) look.flags |= Look::kBlink;
  // On eight and sixteen colours light grey on black is the terminal's own.
  const bool ownColours = depth != ColourDepth::kPalette256 && style.foreground == kLightGrey &&
                          style.background == kBlack;
  if (depth == ColourDepth::kMonochrome || ownColours) return look;
  look.foreground = static_cast<int16_t>(TerminalColour(style.foreground, depth));
  look.background = static_cast<int16_t>(TerminalColour(style.background, depth));
  return look;
}

bool ChangeLook(const TerminalCapabilities& capabilities, FilledCodes& filled, const Look& from,
                const Look& to, std::string& out) {
  if (from == to) return false;
  Codes codes;
  Look now = from;
  const bool toOwnColours = (to.foreground == Look::kOwnColour && now.foreground != Look::kOwnColour) ||
                            (to.background == Look::kOwnColour && now.background != Look::kOwnColour);
  // Without op only a reset gives the terminal's own colours back; reverse
  // alone ends without one where the entry has its own end.
  const uint8_t dropped = now.flags & ~to.flags;
  if (dropped == Look::kReverse && !capabilities.reverseOff.empty()) {
    codes.Add(capabilities.reverseOff);
    now.flags = static_cast<uint8_t>(now.flags & ~Look::kReverse);
  }
  const bool reset = (now.flags & ~to.flags) != 0 || (toOwnColours && capabilities.ownColours.empty());
  if (reset) {
    // Attributes can only be dropped all together, colours with them.
    codes.Add(capabilities.plain);
    now = Look{};
  }
  const uint8_t added = to.flags & ~now.flags;
  if ((added & Look::kBold) != 0) codes.Add(capabilities.bold);
  if ((added & Look::kReverse) != 0) codes.Add(capabilities.reverse);
  if ((added & Look::kUnderline) != 0) codes.Add(capabilities.underline);
  if ((added & Look::kBlink) != 0) codes.Add(capabilities.blink);
  if ((to.foreground == Look::kOwnColour && now.foreground != Look::kOwnColour) ||
      (to.background == Look::kOwnColour && now.background != Look::kOwnColour)) {
    codes.Add(capabilities.ownColours);
    now.foreground = now.background = Look::kOwnColour;
  }
  if (to.foreground != now.foreground) codes.Add(filled.Fill(capabilities.foreground, to.foreground));
  if (to.background != now.background) codes.Add(filled.Fill(capabilities.background, to.background));
  codes.AppendTo(out);
  return reset;
}

}  // namespace quire::platform::terminal
