/*
 * Rebuilds one line's text by letting WalkLine feed a sink that appends each unit to the caller's
 * string.
 */
#include "widebook/line_decoder.h"

#include <string_view>

#include "widebook/line_walk.h"

namespace quire::widebook {

namespace {

struct TextSink {
  std::string& out;
  bool keepCodes;

  void Text(std::string_view text) { out.append(text); }
  void Mark(uint8_t c) {
    if (c == layout::kTab) {
      // Eight blanks wherever the tab stands, with no rounding to a tab stop.
      out.append(layout::kTabColumns, ' ');
    } else if (keepCodes || !layout::IsAttributeCode(c)) {
      out.push_back(static_cast<char>(c));
    }
  }
};

}  // namespace

void DecodeLine(const WideBook& book, uint32_t n, std::string& target, bool KeepCodes) {
  target.clear();
  TextSink sink{target, KeepCodes};
  WalkLine(book, n, sink);
}

}  // namespace quire::widebook
