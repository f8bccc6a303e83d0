/*
 * Asks for a line or share, has ReadGoToAnswer interpret it against the current line count, and
 * redraws the page only for a usable answer.
 */
#include "navigation/go_to_question.h"

#include <algorithm>

#include "navigation/go_to_line.h"

namespace quire::navigation {

void GoToQuestion::GoToLine() {
  const std::optional<std::string> answer = prompts_.AskText("Go to line or %: ", "");
  if (!answer) return;
  const GoToAnswer goTo = ReadGoToAnswer(*answer, reader_.LineCount());
  switch (goTo.kind) {
    case GoToAnswer::Kind::Nothing: return;
    case GoToAnswer::Kind::Bad: prompts_.ShowMessage("Give a line number, or a share of the book and %"); return;
    case GoToAnswer::Kind::Line:
      // A line after LastPageTop does not become the top line; the page then starts at
      // LastPageTop.
      reader_.SetTopLine(std::min(goTo.line, reader_.LastPageTop()));
      reader_.DrawPage();
      return;
  }
}

}  // namespace quire::navigation
