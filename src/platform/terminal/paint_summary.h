#pragma once
#include <string>

namespace quire::platform::terminal {

// What the renderer's output since it was last sent does, for the trace.
struct PaintSummary {
  bool cleared = false;  // a full redraw: the terminal cleared first
  int scrolls = 0;       // row moves sent as terminal scrolls
  int rows = 0;          // rows whose changed cells were sent
};

// "full redraw, 25 changed rows", "1 scroll, 2 changed rows", "the cursor
// only".
std::string DescribePaint(const PaintSummary& summary);

}  // namespace quire::platform::terminal
