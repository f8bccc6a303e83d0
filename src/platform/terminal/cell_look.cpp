/*
 * Turns PC attribute bytes into looks, and the step between two looks into the codes to write.
 * LookOfAttribute takes its style and colour numbers from the cell style functions. ChangeLook
 * tracks in a local copy what the codes so far leave on the terminal and feeds each needed
 * capability in order to a Codes collector, which appends one merged sequence or the codes one
 * after another. No look is remembered between calls, so the caller must pass as the old look the
 * one the terminal really has.
 */
#include "platform/terminal/cell_look.h"

#include <string_view>


namespace quire::platform::terminal {
namespace {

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

Look LookOfAttribute(uint8_t attribute, ColourDepth depth, bool blinkEnabled) {
  const CellStyle style = StyleForAttribute(attribute, depth, blinkEnabled);
  Look look;
  if (style.bold) look.flags |= Look::kBold;
  if (style.reverse) look.flags |= Look::kReverse;
  if (style.underline) look.flags |= Look::kUnderline;
  if (style.blink) look.flags |= Look::kBlink;
  // Pair 0 leaves both colours at kOwnColour: 0x0F on eight colours is bold with 7 on 0, so only
  // the bold flag is set.
  if (depth == ColourDepth::kMonochrome || PairNumber(style, depth) == 0) return look;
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
  // Without op only a reset gives the terminal's own colours back.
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
    // op gives up both colours at once, so one that should stay is sent again below.
    now.foreground = now.background = Look::kOwnColour;
  }
  if (to.foreground != now.foreground) codes.Add(filled.Fill(capabilities.foreground, to.foreground));
  if (to.background != now.background) codes.Add(filled.Fill(capabilities.background, to.background));
  codes.AppendTo(out);
  return reset;
}

}  // namespace quire::platform::terminal
