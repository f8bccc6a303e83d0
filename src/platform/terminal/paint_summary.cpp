/*
 * Joins the counts of a paint into one line for the trace, leaving out those that are zero.
 */
#include "platform/terminal/paint_summary.h"

namespace quire::platform::terminal {
namespace {

std::string Counted(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string DescribePaint(const PaintSummary& summary) {
  std::string text = summary.cleared ? "full redraw" : "";
  // The comma depends on earlier text, so whichever part comes first gets none.
  auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
  if (summary.scrolls > 0) add(Counted(summary.scrolls, "scroll", "scrolls"));
  if (summary.rows > 0) add(Counted(summary.rows, "changed row", "changed rows"));
  return text.empty() ? "the cursor only" : text;
}

}  // namespace quire::platform::terminal
