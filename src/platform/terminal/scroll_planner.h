#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "platform/front_end.h"
#include "platform/terminal/cell_look.h"
#include "platform/terminal/shown_terminal.h"

namespace quire::platform::terminal {

// Rows that moved: kept rows from one row to another, count rows from
// firstNew scrolled in (0-based).
struct RowMove {
  int from;
  int to;
  int kept;
  int firstNew;
  int count;
};

// Moves the machine's rows on the terminal by the cheapest way it has: a
// scroll in a scrolling region, or deleting and inserting lines.
class ScrollPlanner {
 public:
  explicit ScrollPlanner(ShownTerminal& terminal) : terminal_(terminal) {}

  // The scroll of a screen of the given rows whose cells are now as given;
  // what the terminal shows moves with it. Nothing where the terminal
  // cannot scroll those rows: they are compared cell by cell.
  std::optional<RowMove> Apply(const RowScroll& scroll, int rows, const uint8_t* cells,
                               const std::array<Look, 256>& looks);

 private:
  // With back-colour erase, the background the rows scrolled in take.
  void TakeBackgroundFor(const uint8_t* firstNewRow, const std::array<Look, 256>& looks);

  ShownTerminal& terminal_;
};

}  // namespace quire::platform::terminal
