#include "platform/terminal/cursor_shape.h"

namespace quire::platform::terminal {
namespace {

constexpr std::string_view kSteadyUnderline = "\x1b[4 q";
// Shape 0 is the terminal's default, the one its user chose; terminfo's Se
// may name another (xterm's sets a steady block).
constexpr std::string_view kDefaultShape = "\x1b[0 q";

}  // namespace

CursorShapeCodes CursorShapeCodesFor(std::string_view describedUnderline, std::string_view term, bool insideTmux) {
  if (!describedUnderline.empty()) {
    return {std::string(describedUnderline), std::string(kDefaultShape)};
  }
  if (insideTmux || term.starts_with("xterm") || term.starts_with("tmux")) {
    return {std::string(kSteadyUnderline), std::string(kDefaultShape)};
  }
  return {};
}

}  // namespace quire::platform::terminal
