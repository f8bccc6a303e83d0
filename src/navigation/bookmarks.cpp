/*
 * Keeps a sorted list of page lines without duplicates and runs the window that shows and edits
 * it. The window's loop draws the list, waits for one key, changes the list or the highlight and
 * draws again. The highlight is an index into the list, so each change to the list must leave it
 * on an entry, or at 0 when there is none. Enter and Esc both clear the front end's choices and
 * close the window before they leave.
 */
#include "navigation/bookmarks.h"

#include <algorithm>
#include <vector>

#include "book/image_layout.h"
#include "book/line_decoder.h"
#include "codepage/letter_case.h"
#include "navigation/list_window_layout.h"
#include "platform/front_end.h"
#include "platform/pc_keys.h"

namespace quire::navigation {

namespace {

namespace keys = platform::pc_keys;

using namespace list_window;
constexpr size_t kChapterWidth = 20;

}  // namespace

// With 10 and 30 in the list, 20 goes in at index 1, and adding 20 again returns 1. The duplicate
// is looked for before the limit, so a line already in a full list still gets its index.
size_t BookmarkList::Add(uint16_t line) {
  const auto at = std::lower_bound(lines_.begin(), lines_.end(), line);
  if (at != lines_.end() && *at == line) return static_cast<size_t>(at - lines_.begin());
  if (lines_.size() == kMax) return lines_.size();
  const auto added = lines_.insert(at, line);
  return static_cast<size_t>(added - lines_.begin());
}

void BookmarkList::Remove(size_t index) {
  if (index < lines_.size()) lines_.erase(lines_.begin() + static_cast<ptrdiff_t>(index));
}

void BookmarkList::Assign(const std::vector<uint16_t>& lines, uint16_t lineCount) {
  lines_.clear();
  for (uint16_t line : lines) {
    // Add sorts and drops duplicates, so the input may come in any order. Of too many lines the
    // first kMax different ones stay, not the lowest.
    if (line >= 1 && line <= lineCount && lines_.size() < kMax) Add(line);
  }
}

void BookmarksWindow::ShowBookmarks() {
  reader::Reader& r = reader_;
  const bool colour = r.Screen.IsColourScreen();
  fore_ = colour ? 15 : 7;
  back_ = colour ? 1 : 0;
  barAttr_ = colour ? 0x30 : 0x70;
  size_t highlighted = 0;
  // Serves the first showing and each reopening for a new size; highlighted is captured by
  // reference, so the bar comes back where it was.
  auto open = [&] {
    windows_.OpenFramedWindow(kLeft, kTop, kRight, kBottom, fore_, back_, 1);
    r.Screen.PutCentredColours(kLeft, kRight, kTitleRow, 14, back_, "Bookmarks");
    r.Screen.PutCentredColours(kLeft, kRight, kHintRow, fore_, back_,
                               "Ins or A: add this page   Del: remove   Enter: go   Esc: close");
    DrawList(highlighted);
  };
  open();
  // The highlight moves to a bookmark just added; a full list adds none.
  auto add = [&] {
    if (const size_t at = Bookmarks.Add(r.TopLine()); at < Bookmarks.Lines().size()) highlighted = at;
  };
  for (;;) {
    DrawList(highlighted);
    uint8_t key = 0;
    {
      // For a new size the window closes first and covers the new page again.
      const screen::ScreenLayers::Open window(r.Keyboard.Layers, open, [this] { windows_.CloseFramedWindow(); });
      key = r.Keyboard.ReadKeyCode();
    }
    // Taken before the key acts; the cases that change the list, Ins and Del, do not use it.
    const size_t count = Bookmarks.Lines().size();
    if (r.Keyboard.ExtendedKey) {
      switch (key) {
        case keys::kUp: highlighted = highlighted == 0 ? (count == 0 ? 0 : count - 1) : highlighted - 1; break;
        case keys::kDown: highlighted = highlighted + 1 >= count ? 0 : highlighted + 1; break;
        case keys::kHome: highlighted = 0; break;
        case keys::kEnd: highlighted = count == 0 ? 0 : count - 1; break;
        case keys::kIns: add(); break;
        case keys::kDel:
          Bookmarks.Remove(highlighted);
          // Removing the last of three moves the bar from 2 to 1. An empty list is tested first,
          // because size() - 1 would wrap around.
          highlighted = std::min(highlighted, Bookmarks.Lines().empty() ? 0 : Bookmarks.Lines().size() - 1);
          break;
        default: break;
      }
      continue;
    }
    if (codepage::UpperCase(key) == 'A') {
      add();
    } else if (key == keys::kEsc) {
      break;
    } else if (key == keys::kEnter && count > 0) {
      r.Machine.Front().ShowChoices({}, 0);
      windows_.CloseFramedWindow();
      r.SetTopLine(std::min(Bookmarks.Lines()[highlighted], r.LastPageTop()));
      r.DrawPage();
      return;
    }
  }
  r.Machine.Front().ShowChoices({}, 0);
  windows_.CloseFramedWindow();
}

void BookmarksWindow::DrawList(size_t highlighted) {
  reader::Reader& r = reader_;
  const std::vector<uint16_t>& lines = Bookmarks.Lines();
  const uint8_t plain = screen::TextScreen::MakeAttr(fore_, back_);
  std::vector<platform::ChoiceArea> entries;
  // Every row is written, the unused ones as blanks, so a removed bookmark leaves no old text
  // behind.
  for (size_t i = 0; i < BookmarkList::kMax; ++i) {
    const auto row = static_cast<uint8_t>(kFirstRow + i);
    std::string text = i < lines.size() ? EntryText(lines[i]) : std::string();
    if (i == 0 && lines.empty()) text = "No bookmarks yet.";
    text.resize(kTextWidth, ' ');
    r.Screen.PutString(kTextColumn - 1, row, i == highlighted && i < lines.size() ? barAttr_ : plain,
                       " " + text + " ");
    if (i < lines.size()) entries.push_back({row, kTextColumn - 1, kTextColumn + kTextWidth});
  }
  r.Machine.Front().ShowChoices(entries, static_cast<int>(highlighted));
}

// "  1234  Chapter name          the first words of the line"
std::string BookmarksWindow::EntryText(uint16_t line) {
  reader::Reader& r = reader_;
  std::string text = reader::Reader::NumberText(line, 5) + "  ";
  if (const int chapter = r.Book.ChapterOf(line); chapter != 0) {
    std::string name = r.Header().ChapterName(chapter);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    name.resize(kChapterWidth, ' ');
    text += name + "  ";
  }
  book::DecodeLineForOutput(r.Book, line, decoded_);
  // Attribute codes go before the leading blanks are skipped and the room is measured, so that
  // neither counts them as text.
  std::erase_if(decoded_, [](char c) { return book::layout::IsAttributeCode(static_cast<uint8_t>(c)); });
  const size_t first = decoded_.find_first_not_of(' ');
  std::string_view words = first == std::string::npos ? std::string_view() : std::string_view(decoded_).substr(first);
  // The text so far must not be longer than kTextWidth, or this unsigned difference wraps to a
  // huge room.
  const size_t room = kTextWidth - text.size();
  if (words.size() > room) {
    words = words.substr(0, room);
    // Whole words only, when there is a blank to cut at.
    if (const size_t blank = words.rfind(' '); blank != std::string_view::npos && blank > 0) words = words.substr(0, blank);
  }
  text += words;
  return text;
}

}  // namespace quire::navigation
