#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "navigation/here_scan.h"
#include "navigation/place_marks.h"
#include "prompts/prompts.h"
#include "reader/reader.h"

namespace quire::navigation {

// The search from here: / asks for a text and finds its next place after
// the page's top line, ? its last place before it, both through the whole
// book and past its end (or start) with a message saying so; N finds the
// next place in the direction of the last / or ?, from the last find, or
// from the top line when the page has moved since. A find is shown as F
// shows one, with every other place on the page marked (PlaceMarks). This
// search has its own text and places: F and R never see them.
class HereSearcher final : private ScanProgress {
 public:
  // fallbackText: the field's default before the first / or ?, F's text.
  HereSearcher(reader::Reader& reader, prompts::Prompts& prompts, const std::string& fallbackText)
      : reader_(reader), prompts_(prompts), fallbackText_(fallbackText) {}

  void SearchForward();
  void SearchBackward();
  void SearchNext();

  // The last text asked for with / or ?.
  const std::string& HereText() const { return hereText_; }

  // The field of / with its default, after prompt; nothing on Esc or an
  // empty answer.
  std::optional<std::string> AskHereText(std::string_view prompt);
  // Finds text's first place in the book (line 1 included) as a forward
  // find of / shows it, or says the search was unsuccessful.
  void FindFromStart(const std::string& text);
  // Shows place of text as a forward find of / shows it; N goes on from it.
  void GoToPlace(const std::string& text, TextPlace place);
  // The message of a search in direction that found nothing, for its time.
  void ShowUnsuccessful(ScanDirection direction);

 private:
  void Ask(ScanDirection direction);
  void TakeText(const std::string& text, ScanDirection direction);
  void ShowPlace(TextPlace place);
  // The page's top line as the place to start from.
  TextPlace TopPlace() const;
  void Scan(TextPlace from);
  void ShowWrapped();
  bool GoOn(unsigned examined, unsigned total) override;

  reader::Reader& reader_;
  prompts::Prompts& prompts_;
  const std::string& fallbackText_;
  std::string hereText_;
  ScanDirection direction_ = ScanDirection::Forward;
  HereScan scan_;
  PlaceMarks marks_{reader_};
  std::optional<TextPlace> lastFind_;
  uint16_t findTopLine_ = 0;  // TopLine as the last find left it
  bool stopped_ = false;      // Esc during the scan
};

}  // namespace quire::navigation
