#include "navigation/text_search.h"

#include "book/line_decoder.h"
#include "codepage/letter_case.h"
#include "navigation/drawn_columns.h"
#include "navigation/find_in_view.h"
#include "platform/pc_keys.h"

namespace quire::navigation {

namespace {

namespace keys = platform::pc_keys;

// The scan looks at the keyboard and shows its progress on every line
// whose number is a multiple of this.
constexpr uint16_t kProgressStep = 80;
constexpr unsigned kFailureShownMs = 1500;
constexpr uint8_t kPercentColumn = 13;  // between the parentheses of " Searching (    ) "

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
  searchKey_ = codepage::UpperCaseString(searchText_);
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
  const uint8_t bottomRow = reader_.ScreenRows();
  reader_.Screen.PutString(1, bottomRow, reader_.PromptAttr(), " Searching (    ) ");
  const auto span = static_cast<uint16_t>(range_.RangeLast - range_.RangeFirst + 1);
  // A repeat makes no progress step on the first line it examines.
  bool progressStep = !repeatSearchFlag_;

  while (searchLine_ <= range_.RangeLast) {
    if (progressStep && searchLine_ % kProgressStep == 0) {
      if (reader_.Machine.Con.KeyPressed()) {
        const uint8_t key = reader_.Keyboard.ReadKeyCode();
        if (key == keys::kEsc && !reader_.Keyboard.ExtendedKey) {
          reader_.DrawStatusBars();
          reader_.DrawPage();
          return;
        }
      }
      const uint16_t percent =
          reader::Reader::RoundedPercent(static_cast<uint16_t>(searchLine_ - range_.RangeFirst), span);
      reader_.Screen.PutString(kPercentColumn, bottomRow, reader_.PromptAttr(),
                               reader::Reader::NumberText(percent, 3) + "%");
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
  reader_.Machine.Con.Delay(kFailureShownMs);
  reader_.DrawStatusBars();
}

void TextSearcher::ShowFind(uint16_t line, size_t position) {
  resumeLine_ = static_cast<uint16_t>(line + 1);
  // The find stands on row 12, or higher up near the start of the book.
  reader_.SetTopLine(line >= 11 ? static_cast<uint16_t>(line - 10) : 1);
  // A find outside the visible columns scrolls the page sideways to it.
  reader_.SetHorizontalOffset(OffsetShowingFind(reader_.Book, reader_.Look(), line, position, searchText_));
  reader_.DrawPage();

  const auto row = static_cast<uint8_t>(line - reader_.TopLine() + 2);
  const PlainColumns columns = DrawnColumns(reader_.Book, reader_.Look(), line);
  for (size_t i = 0; i < searchText_.size(); ++i) {
    const uint8_t column = columns[position - 1 + i];
    if (column == 0) continue;
    const char shown = static_cast<char>(reader_.Screen.CharAt(column, row));
    reader_.Screen.PutString(column, row, reader_.FoundAttr(), std::string_view(&shown, 1));
  }
  reader_.DrawStatusBars();
}

void TextSearcher::ShowSearchFailure() {
  const char* message = nullptr;
  if (repeatSearchFlag_) {
    message = searchGlobal_ ? "- Repeat (global) search unsuccessful -" : "- Repeat (local) search unsuccessful -";
  } else {
    message = searchGlobal_ ? "- Global search unsuccessful -" : "- Local search unsuccessful -";
  }
  reader_.Screen.PutCentredColours(1, 80, reader_.ScreenRows(), 14, 0, message);
}

}  // namespace quire::navigation
