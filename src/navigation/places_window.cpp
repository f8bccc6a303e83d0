/*
 * Searches the book for a text and lets the user pick a line from the results in a window.
 * ListPlaces holds the whole flow: it sets the scan's key, collects the places while GoOn reports
 * progress, then loops drawing the list and reading keys. The places, the highlight and the first
 * row are members, so the window can be rebuilt for a new size without losing them. The scan's key
 * has to stay set while the window is open, because DrawEntry searches each listed line again for
 * the places to mark.
 */
#include "navigation/places_window.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "book/image_layout.h"
#include "book/line_decoder.h"
#include "navigation/list_window_layout.h"
#include "navigation/search_screen.h"
#include "platform/pc_keys.h"

namespace quire::navigation {

namespace {

namespace keys = platform::pc_keys;

// The bookmarks' window, for the places.
using namespace list_window;
constexpr size_t kChapterWidth = 12;
// The place stands this far into the shown text when the line is longer.
constexpr size_t kLead = 12;

constexpr uint8_t kColourBar = 0x70, kMonoPlace = 0x0F;

std::string CountText(size_t count) { return " " + std::to_string(count) + (count == 1 ? " line " : " lines "); }

}  // namespace

void PlacesWindow::ListPlaces() {
  reader::Reader& r = reader_;
  const std::optional<std::string> text = here_.AskHereText("List places - ");
  if (!text) return;
  scan_.SetKey(r.Book, r.Book.CodePage.UpperCaseString(*text));
  ShowSearching(r);
  std::optional<std::vector<TextPlace>> places = scan_.EveryLine(r.Book, *this);
  if (!places) {
    r.DrawStatusBars();
    return;
  }
  if (places->empty()) {
    here_.ShowUnsuccessful(ScanDirection::Forward);
    return;
  }
  r.DrawStatusBars();
  // From here on the list has at least one entry, which MoveTo and Enter rely on.
  places_ = std::move(*places);
  highlighted_ = first_ = 0;
  const bool colour = r.Screen.IsColourScreen();
  fore_ = colour ? 15 : 7;
  back_ = colour ? 1 : 0;
  Open(*text);
  for (;;) {
    DrawList();
    uint8_t key = 0;
    {
      // For a new size the window closes first and covers the new page again.
      const screen::ScreenLayers::Open window(
          r.Keyboard.Layers, [&] { Open(*text); }, [this] { windows_.CloseFramedWindow(); });
      key = r.Keyboard.ReadKeyCode();
    }
    // Extended codes are dealt with first and apart, so the code of an arrow is never compared
    // with Esc or Enter.
    if (r.Keyboard.ExtendedKey) {
      switch (key) {
        case keys::kUp: MoveTo(highlighted_ == 0 ? 0 : highlighted_ - 1); break;
        case keys::kDown: MoveTo(highlighted_ + 1); break;
        // The index is unsigned, so the test comes before the subtraction: from entry 5 a page up
        // goes to 0 instead of wrapping round.
        case keys::kPgUp: MoveTo(highlighted_ < kRows ? 0 : highlighted_ - kRows); break;
        case keys::kPgDn: MoveTo(highlighted_ + kRows); break;
        case keys::kHome: MoveTo(0); break;
        case keys::kEnd: MoveTo(places_.size() - 1); break;
        default: break;
      }
      continue;
    }
    if (key == keys::kEsc) break;
    if (key == keys::kEnter) {
      windows_.CloseFramedWindow();
      here_.GoToPlace(*text, places_[highlighted_]);
      return;
    }
  }
  windows_.CloseFramedWindow();
}

// Leaves highlighted_ and first_ as they are, so a window opened again after a change of size
// shows the same entries.
void PlacesWindow::Open(const std::string& text) {
  reader::Reader& r = reader_;
  windows_.OpenFramedWindow(kLeft, kTop, kRight, kBottom, fore_, back_, 1);
  r.Screen.PutCentredColours(kLeft, kRight, kTop, fore_, back_, CountText(places_.size()));
  r.Screen.PutCentredColours(kLeft, kRight, kTitleRow, 14, back_,
                             std::string_view("Places of \"" + text + "\"").substr(0, kTextWidth));
  r.Screen.PutCentredColours(kLeft, kRight, kHintRow, fore_, back_,
                             "Arrows, PgUp, PgDn, Home, End: move   Enter: go   Esc: close");
  DrawList();
}

// An index past the end is cut to the last entry, so callers add without checking; the list must
// not be empty, or size() - 1 would wrap. The list scrolls only as far as needed: with first_ 0,
// moving to entry 12 makes first_ 1 and puts the bar on the last of the 12 rows.
void PlacesWindow::MoveTo(size_t index) {
  highlighted_ = std::min(index, places_.size() - 1);
  if (highlighted_ < first_) first_ = highlighted_;
  if (highlighted_ >= first_ + kRows) first_ = highlighted_ - kRows + 1;
}

void PlacesWindow::DrawList() {
  // Rows past the end of the list are drawn too, as blanks.
  for (size_t i = 0; i < kRows; ++i) DrawEntry(first_ + i, static_cast<uint8_t>(kFirstRow + i));
}

// "  1234  Chapter       the text around the place", the places marked.
void PlacesWindow::DrawEntry(size_t index, uint8_t row) {
  reader::Reader& r = reader_;
  const bool bar = index == highlighted_;
  const uint8_t attr = bar ? kColourBar : screen::TextScreen::MakeAttr(fore_, back_);
  const uint8_t placeAttr = r.Screen.IsColourScreen() ? r.FoundAttr() : kMonoPlace;
  std::string shown;
  std::vector<bool> marked;  // for each character of shown
  if (index < places_.size()) {
    const uint16_t line = places_[index].line;
    shown = reader::Reader::NumberText(line, 5) + "  ";
    if (const int chapter = r.Book.ChapterOf(line); chapter != 0) {
      std::string name = r.Header().ChapterName(chapter);
      while (!name.empty() && name.back() == ' ') name.pop_back();
      name.resize(kChapterWidth, ' ');
      shown += name + "  ";
    }
    marked.assign(shown.size(), false);
    // The line's plain text as the page shows it (no hidden marks), each
    // character marked where a place covers it.
    book::DecodeLine(r.Book, line, decoded_, false);
    // Flags go by position in decoded_, hidden marks included, because that is how the scan
    // counts; overlapping places simply set the same flag twice.
    std::vector<bool> covered(decoded_.size(), false);
    for (size_t at = scan_.FirstAfter(r.Book, line, 0); at != 0; at = scan_.FirstAfter(r.Book, line, at)) {
      std::fill_n(covered.begin() + static_cast<ptrdiff_t>(at - 1),
                  std::min(scan_.Key().size(), decoded_.size() - (at - 1)), true);
    }
    std::string text;
    std::vector<bool> textMarked;
    size_t firstPlace = 0;
    // Dropping the hidden marks shifts what follows, so the flags and the place's position are
    // carried over to indexes into text here.
    for (size_t i = 0; i < decoded_.size(); ++i) {
      if (static_cast<uint8_t>(decoded_[i]) == book::layout::kHiddenMark) continue;
      if (i + 1 == places_[index].position) firstPlace = text.size();
      text += decoded_[i];
      textMarked.push_back(covered[i]);
    }
    // With a chapter the number takes 7 characters and the name 14, which leaves 41 of the 62 for
    // the text.
    const size_t room = kTextWidth - shown.size();
    // Leading blanks are skipped, but never past the place, which may itself begin with a blank.
    size_t start = std::min(text.find_first_not_of(' '), firstPlace);
    // With room 41, a text of 80 characters, start 4 and the place at 50, start becomes 38 and the
    // place stands 12 characters in.
    if (firstPlace > start + kLead && text.size() - start > room) start = firstPlace - kLead;
    const size_t length = std::min(room, text.size() - start);
    shown.append(text, start, length);
    marked.insert(marked.end(), textMarked.begin() + static_cast<ptrdiff_t>(start),
                  textMarked.begin() + static_cast<ptrdiff_t>(start + length));
  }
  shown.resize(kTextWidth, ' ');
  r.Screen.PutString(kTextColumn - 1, row, attr, " " + shown + " ");
  // Painted after the whole row, one character at a time, so the places keep their own colours on
  // the highlight bar too.
  for (size_t i = 0; i < marked.size(); ++i) {
    if (marked[i]) r.Screen.PutString(static_cast<uint8_t>(kTextColumn + i), row, placeAttr, shown.substr(i, 1));
  }
}

// The scan's callback: false tells it to stop. The keyboard is looked at before the progress is
// painted.
bool PlacesWindow::GoOn(unsigned examined, unsigned total) {
  if (SearchStopped(reader_)) return false;
  ShowSearchProgress(reader_, examined, total);
  return true;
}

}  // namespace quire::navigation
