/*
 * Runs the searches from a place in the book and shows their outcome. A new text goes through
 * TakeText, which prepares the scan; Scan then looks for a place, and ShowPlace displays it and
 * records it with the page's top line. SearchNext relies on that record to tell whether it may go
 * on from the last find.
 */
#include "navigation/here_search.h"

#include "navigation/search_screen.h"

namespace quire::navigation {

void HereSearcher::SearchForward() { Ask(ScanDirection::Forward); }
void HereSearcher::SearchBackward() { Ask(ScanDirection::Backward); }

std::optional<std::string> HereSearcher::AskHereText(std::string_view prompt) {
  std::optional<std::string> text =
      prompts_.AskText(prompt, hereText_.empty() ? std::string_view(fallbackText_) : std::string_view(hereText_),
                       screen::TypableChars::kWithPcCharacters);
  if (!text || text->empty()) return std::nullopt;
  return text;
}

void HereSearcher::Ask(ScanDirection direction) {
  const std::optional<std::string> text =
      AskHereText(direction == ScanDirection::Forward ? "Search forward - " : "Search backward - ");
  if (!text) return;
  TakeText(*text, direction);
  Scan(TopPlace());
}

// Forgetting the last find makes N start from the top line if the new text is not found.
void HereSearcher::TakeText(const std::string& text, ScanDirection direction) {
  hereText_ = text;
  direction_ = direction;
  scan_.SetKey(reader_.Book, reader_.Book.CodePage.UpperCaseString(hereText_));
  lastFind_.reset();
}

void HereSearcher::FindFromStart(const std::string& text) {
  TakeText(text, ScanDirection::Forward);
  Scan({1, 0});
}

void HereSearcher::GoToPlace(const std::string& text, TextPlace place) {
  TakeText(text, ScanDirection::Forward);
  ShowPlace(place);
}

void HereSearcher::ShowPlace(TextPlace place) {
  lastFind_ = place;
  ShowFoundText(reader_, place.line, place.position, scan_.Key().size());
  marks_.Show(scan_.Key(), place);
  // Read only after ShowFoundText has moved the page; the earlier top line would make SearchNext
  // think the user had moved it.
  findTopLine_ = reader_.TopLine();
}

void HereSearcher::SearchNext() {
  if (hereText_.empty()) return;
  const bool pageMoved = reader_.TopLine() != findTopLine_;
  Scan(lastFind_ && !pageMoved ? *lastFind_ : TopPlace());
}

// Either position leaves nothing on the near side of the top line, so its own text is searched
// last, after wrapping.
TextPlace HereSearcher::TopPlace() const {
  // Forward from the line after the top line; backward from the one before.
  return {reader_.TopLine(), direction_ == ScanDirection::Forward ? kPastLineEnd : 0};
}

void HereSearcher::Scan(TextPlace from) {
  ShowSearching(reader_);
  // Find returns nothing both when stopped and when the key is absent; this flag, set by GoOn,
  // tells them apart. In both cases lastFind_ keeps its value.
  stopped_ = false;
  const std::optional<HereFind> find = scan_.Find(reader_.Book, from, direction_, *this);
  if (stopped_) {
    reader_.DrawStatusBars();
    reader_.DrawPage();
    return;
  }
  if (!find) {
    ShowUnsuccessful(direction_);
    return;
  }
  ShowPlace(find->place);
  // The message comes after ShowPlace, which draws fresh status bars.
  if (find->wrapped) ShowWrapped();
}

void HereSearcher::ShowUnsuccessful(ScanDirection direction) {
  prompts_.ClearBottomRow();
  ShowSearchMessage(reader_, direction == ScanDirection::Forward ? "- Forward search unsuccessful -"
                                                                 : "- Backward search unsuccessful -");
  reader_.Keyboard.WaitForKey(kSearchMessageMs);
  reader_.DrawStatusBars();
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
