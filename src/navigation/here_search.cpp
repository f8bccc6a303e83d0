#include "navigation/here_search.h"

#include "navigation/search_screen.h"

namespace quire::navigation {

void HereSearcher::SearchForward() { Ask(ScanDirection::Forward); }
void HereSearcher::SearchBackward() { Ask(ScanDirection::Backward); }

void HereSearcher::Ask(ScanDirection direction) {
  const std::string_view prompt = direction == ScanDirection::Forward ? "Search forward - " : "Search backward - ";
  const std::optional<std::string> text =
      prompts_.AskText(prompt, hereText_.empty() ? std::string_view(fallbackText_) : std::string_view(hereText_),
                       screen::TypableChars::kWithPcCharacters);
  if (!text || text->empty()) return;
  hereText_ = *text;
  direction_ = direction;
  scan_.SetKey(reader_.Book, reader_.Book.CodePage.UpperCaseString(hereText_));
  lastFind_.reset();
  Scan(TopPlace());
}

void HereSearcher::SearchNext() {
  if (hereText_.empty()) return;
  const bool pageMoved = reader_.TopLine() != findTopLine_;
  Scan(lastFind_ && !pageMoved ? *lastFind_ : TopPlace());
}

TextPlace HereSearcher::TopPlace() const {
  // Forward from the line after the top line; backward from the one before.
  return {reader_.TopLine(), direction_ == ScanDirection::Forward ? kPastLineEnd : 0};
}

void HereSearcher::Scan(TextPlace from) {
  ShowSearching(reader_);
  stopped_ = false;
  const std::optional<HereFind> find = scan_.Find(reader_.Book, from, direction_, *this);
  if (stopped_) {
    reader_.DrawStatusBars();
    reader_.DrawPage();
    return;
  }
  if (!find) {
    prompts_.ClearBottomRow();
    ShowSearchMessage(reader_, direction_ == ScanDirection::Forward ? "- Forward search unsuccessful -"
                                                                    : "- Backward search unsuccessful -");
    reader_.Keyboard.WaitForKey(kSearchMessageMs);
    reader_.DrawStatusBars();
    return;
  }
  lastFind_ = find->place;
  ShowFoundText(reader_, find->place.line, find->place.position, scan_.Key().size());
  findTopLine_ = reader_.TopLine();
  if (find->wrapped) ShowWrapped();
}

// The find is on the page already; the message says how it was reached and
// gives way to the next key at once.
void HereSearcher::ShowWrapped() {
  prompts_.ClearBottomRow();
  ShowSearchMessage(reader_, direction_ == ScanDirection::Forward ? "- Search went on from the start -"
                                                                  : "- Search went on from the end -");
  reader_.Keyboard.WaitForKey(kSearchMessageMs);
  reader_.DrawStatusBars();
}

bool HereSearcher::GoOn(unsigned examined, unsigned total) {
  if (SearchStopped(reader_)) {
    stopped_ = true;
    return false;
  }
  ShowSearchProgress(reader_, examined, total);
  return true;
}

}  // namespace quire::navigation
