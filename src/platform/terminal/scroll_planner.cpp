#include "platform/terminal/scroll_planner.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/terminal/cursor_planner.h"
#include "platform/terminal/shortest_codes.h"

namespace quire::platform::terminal {
namespace {

constexpr int kRowBytes = 160;

}  // namespace

void ScrollPlanner::TakeBackgroundFor(const uint8_t* firstNewRow, const std::array<Look, 256>& looks) {
  constexpr int kColumns = ShownTerminal::kColumns;
  ShownTerminal& t = terminal_;
  // Columns beyond the screen's stay in the terminal's own colours.
  if (t.Columns() > kColumns) {
    if (!t.lookKnown || t.currentLook.background != Look::kOwnColour) t.SetLook(Look{});
    return;
  }
  // The one their blanks need, if they end in blanks.
  const uint8_t lastByte = firstNewRow[(kColumns - 1) * 2];
  const Look& blank = looks[firstNewRow[(kColumns - 1) * 2 + 1]];
  Look with;
  if (t.Glyph(lastByte).blank && t.LookToEraseWith(blank, with)) {
    t.SetLook(with);
  } else if (!t.currentLook.Erasable()) {
    // What an erase in reverse gives differs between terminals.
    t.SetLook(Look{});
  }
}

std::optional<RowMove> ScrollPlanner::Apply(const RowScroll& scroll, int rows, const uint8_t* cells,
                                            const std::array<Look, 256>& looks) {
  ShownTerminal& t = terminal_;
  const TerminalCapabilities& caps = t.Caps();
  const int top = scroll.top - 1;
  const int bottom = scroll.bottom - 1;
  const int lines = scroll.lines;
  const int height = bottom - top + 1;
  const int count = std::abs(lines);
  if (top < 0 || bottom >= rows || height < 2 || lines == 0 || count >= height) return std::nullopt;
  const bool up = lines > 0;
  const int firstNew = up ? bottom - count + 1 : top;

  // With back-colour erase the rows scrolled in take the current background.
  if (caps.backColourErase) TakeBackgroundFor(cells + firstNew * kRowBytes, looks);

  // In a scrolling region: the region, the cursor at its edge, and a
  // forward or reverse scroll.
  std::string regionWay;
  const std::string& one = up ? caps.scrollForward : caps.scrollReverse;
  const std::string& by = up ? caps.scrollForwardBy : caps.scrollReverseBy;
  const bool regionSet = t.regionKnown && t.regionTop == top && t.regionBottom == bottom;
  if (!caps.scrollRegion.empty() && !one.empty()) {
    std::string scrolls = Repeated(one, count);
    if (!by.empty()) KeepShorter(scrolls, t.Fill(by, count));
    regionWay = (regionSet ? std::string() : t.Fill(caps.scrollRegion, top, bottom)) +
                "\x01" + scrolls;  // \x01 marks where the cursor move goes
  }
  // By deleting and inserting lines, in the whole screen or in the region
  // when it is this one.
  auto lineCodes = [&](const std::string& oneCode, const std::string& manyCode) {
    std::string codes = oneCode.empty() ? std::string() : Repeated(oneCode, count);
    if (!manyCode.empty()) {
      if (codes.empty()) codes = t.Fill(manyCode, count);
      else KeepShorter(codes, t.Fill(manyCode, count));
    }
    return codes;
  };
  const std::string deletes = lineCodes(caps.deleteLine, caps.deleteLines);
  const std::string inserts = lineCodes(caps.insertLine, caps.insertLines);
  const bool wholeScreen = t.regionKnown && t.regionTop == 0 && t.regionBottom == t.Rows() - 1;
  const bool linesUsable = !deletes.empty() && !inserts.empty() && (regionSet || wholeScreen);

  // The cost of each: codes plus a move of about a cursor address each.
  const size_t move = t.Fill(caps.cursorAddress, bottom, 0).size();
  const size_t regionCost = regionWay.empty() ? SIZE_MAX : regionWay.size() - 1 + move;
  size_t linesCost = SIZE_MAX;
  const bool oneStep = regionSet || bottom == t.Rows() - 1;
  if (linesUsable) {
    linesCost = oneStep ? move + (up ? deletes : inserts).size() : 2 * move + deletes.size() + inserts.size();
  }
  if (regionCost == SIZE_MAX && linesCost == SIZE_MAX) return std::nullopt;

  CursorPlanner cursor(t);
  if (regionCost <= linesCost) {
    if (!regionSet) t.SetRegion(top, bottom);
    cursor.MoveTo(up ? bottom : top, t.cursorKnown ? t.cursorColumn : 0);
    t.Write(regionWay.substr(regionWay.find('\x01') + 1));
  } else if (oneStep) {
    cursor.MoveTo(top, 0);
    t.Write(up ? deletes : inserts);
  } else {
    cursor.MoveTo(up ? top : bottom - count + 1, 0);
    t.Write(deletes);
    cursor.MoveTo(up ? bottom - count + 1 : top, 0);
    t.Write(inserts);
  }

  // What the terminal shows moves the same way.
  const RowMove moved{up ? top + count : top, up ? top : top + count, height - count, firstNew, count};
  t.MoveRows(moved.from, moved.to, moved.kept, moved.firstNew, moved.count);
  return moved;
}

}  // namespace quire::platform::terminal
