#include "navigation/text_search.h"

#include "book/line_decoder.h"
#include "navigation/search_screen.h"
#include "platform/pc_keys.h"

namespace quire::navigation {

namespace {

namespace keys = platform::pc_keys;

// The scan looks at the keyboard and shows its progress on every line
// whose number is a multiple of this.
constexpr uint16_t kProgressStep = 80;

}  // namespace

void TextSearcher::TextSearch() {
  if (!AskSearch()) return;
  searchLine_ = range_.RangeFirst;
  Scan();
}

void TextSearcher::RepeatSearch() {
  repeatSearchFlag_ = true;
  searchLine_ = resumeLine_ != 0 ? resumeLine_ : range_.RangeFirst;
  Scan();
  repeatSearchFlag_ = false;
}

bool TextSearcher::AskSearch() {
  // The search takes the letters of the book beyond ASCII too.
  std::optional<std::string> text =
      prompts_.AskText("Text Search - ", searchText_, screen::TypableChars::kWithPcCharacters);
  if (!text) return false;
  searchText_ = std::move(*text);
  searchKey_ = reader_.Book.CodePage.UpperCaseString(searchText_);
  skip_ = SkipTable(searchKey_);
  filter_ = KeyFilter(reader_.Book, searchKey_);
  // A new search starts its own run of finds: R goes on from this search's
  // finds, never from an earlier search's.
  resumeLine_ = 0;

  const std::string prompt = std::string(" Search: G)lobal, L)ocal - : ") + (searchGlobal_ ? "G " : "L ");
  const uint8_t answer = prompts_.AskOneLetter({prompt, "GL", searchGlobal_ ? 'G' : 'L', true});
  const bool cancelled = answer == keys::kEsc;
  if (!cancelled) searchGlobal_ = answer == 'G';
  // Set also on Esc: R can then run the new text over this range.
  SetRange();
  return !cancelled;
}

void TextSearcher::SetRange() {
  if (searchGlobal_) {
    range_ = {1, reader_.LineCount()};
  } else {
    range_ = {reader_.Book.SectionStartOf(reader_.TopLine()), reader_.Book.SectionEndOf(reader_.TopLine())};
  }
}

void TextSearcher::Scan() {
  ShowSearching(reader_);
  const auto span = static_cast<uint16_t>(range_.RangeLast - range_.RangeFirst + 1);
  // A repeat makes no progress step on the first line it examines.
  bool progressStep = !repeatSearchFlag_;
  // The blocks the scan has passed are given back: only the page shown is
  // read again.
  int block = reader_.Book.BlockOf(searchLine_);

  while (searchLine_ <= range_.RangeLast) {
    if (progressStep && searchLine_ % kProgressStep == 0) {
      if (const int now = reader_.Book.BlockOf(searchLine_); now != block) {
        reader_.Machine.PassedOver(reader_.Book.Block(block));
        block = now;
      }
      if (SearchStopped(reader_)) {
        reader_.DrawStatusBars();
        reader_.DrawPage();
        return;
      }
      ShowSearchProgress(reader_, static_cast<uint16_t>(searchLine_ - range_.RangeFirst), span);
    }
    progressStep = true;

    size_t position = 0;
    if (filter_.MayHold(reader_.Book, searchLine_)) {
      const std::string_view line = book::DecodeLineForSearch(reader_.Book, searchLine_, lineBuffer_);
      position = FindText(searchKey_, skip_, line);
    }
    ++searchLine_;
    if (position > 0) {
      ShowFind(static_cast<uint16_t>(searchLine_ - 1), position);
      return;
    }
  }

  prompts_.ClearBottomRow();
  ShowSearchFailure();
  reader_.Keyboard.WaitForKey(kSearchMessageMs);
  reader_.DrawStatusBars();
}

void TextSearcher::ShowFind(uint16_t line, size_t position) {
  resumeLine_ = static_cast<uint16_t>(line + 1);
  ShowFoundText(reader_, line, position, searchText_.size());
}

void TextSearcher::ShowSearchFailure() {
  const char* message = nullptr;
  if (repeatSearchFlag_) {
    message = searchGlobal_ ? "- Repeat (global) search unsuccessful -" : "- Repeat (local) search unsuccessful -";
  } else {
    message = searchGlobal_ ? "- Global search unsuccessful -" : "- Local search unsuccessful -";
  }
  ShowSearchMessage(reader_, message);
}

}  // namespace quire::navigation
