/*
 * Turns a one-letter answer into the first and last line kept in the reader, setting the cancel
 * flag before the switch so that Esc, which matches no case, leaves the range alone.
 */
#include "navigation/line_range.h"

#include <string>

#include "platform/pc_keys.h"

namespace quire::navigation {

void AskLineRange(reader::Reader& r, Prompts& prompts) {
  namespace keys = platform::pc_keys;
  // A bar with no wording; the cursor stands where a default letter would.
  static const std::string kBar(67, ' ');
  uint8_t choice = prompts.AskOneLetter({kBar, "CSW", 'S', true});
  r.PromptCancelled = choice == keys::kEsc ? keys::kEsc : 0;
  if (choice == 'S' && r.Book.Header.SectionCount() == 0) choice = 'W';

  switch (choice) {
    case 'S':
      r.RangeFirst = r.Book.SectionStartOf(r.TopLine);
      r.RangeLast = r.Book.SectionEndOf(r.TopLine);
      break;
    case 'W':
      r.RangeFirst = 1;
      r.RangeLast = r.LineCount;
      break;
    case 'C': {
      // The page has two rows fewer than the screen: with 25 rows and TopLine 100 the last line is
      // 122, cut to LineCount near the end.
      unsigned last = r.TopLine + r.ScreenRows - 3u;
      r.RangeFirst = r.TopLine;
      r.RangeLast = static_cast<uint16_t>(last < r.LineCount ? last : r.LineCount);
      break;
    }
    default: break;
  }
}

}  // namespace quire::navigation
