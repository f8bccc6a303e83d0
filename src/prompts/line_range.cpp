#include "prompts/line_range.h"

#include <string>

namespace quire::prompts {

std::optional<LineRange> AskLineRange(reader::Reader& r, Prompts& prompts) {
  // A bar with no wording; the cursor stands where a default letter would.
  static const std::string kBar(67, ' ');
  uint8_t choice = prompts.AskOneLetter({kBar, "CSW", 'S', true});
  if (choice == 'S' && r.Book.Header.SectionCount() == 0) choice = 'W';

  switch (choice) {
    case 'S': return LineRange{r.Book.SectionStartOf(r.TopLine()), r.Book.SectionEndOf(r.TopLine())};
    case 'W': return LineRange{1, r.LineCount()};
    case 'C': {
      const unsigned last = r.TopLine() + r.ScreenRows() - 3u;
      return LineRange{r.TopLine(), static_cast<uint16_t>(last < r.LineCount() ? last : r.LineCount())};
    }
    default: return std::nullopt;
  }
}

}  // namespace quire::prompts
