#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "reader/reader.h"
#include "screen/framed_windows.h"

namespace quire::navigation {

// The reader's bookmarks: pages (their TopLine), in line order, each once,
// at most as many as the window shows.
class BookmarkList {
 public:
  static constexpr size_t kMax = 12;

  const std::vector<uint16_t>& Lines() const { return lines_; }
  // Adds line unless the list is full; the index where line stands, or
  // Lines().size() when it could not be added.
  size_t Add(uint16_t line);
  void Remove(size_t index);
  // Takes the lines of a kept list that lie in 1..lineCount, in order, at
  // most kMax of them.
  void Assign(const std::vector<uint16_t>& lines, uint16_t lineCount);

 private:
  std::vector<uint16_t> lines_;
};

// B: the bookmarks in a framed window, one row each (line number, chapter,
// the first words of the line), with a highlight bar. Ins or A adds the
// page, Del removes the highlighted bookmark, Enter goes to it, Esc closes.
class BookmarksWindow {
 public:
  BookmarksWindow(reader::Reader& reader, screen::FramedWindows& windows) : reader_(reader), windows_(windows) {}

  void ShowBookmarks();

  BookmarkList Bookmarks;

 private:
  void DrawList(size_t highlighted);
  std::string EntryText(uint16_t line);

  reader::Reader& reader_;
  screen::FramedWindows& windows_;
  uint8_t fore_ = 15, back_ = 1, barAttr_ = 0x30;
  std::string decoded_;
};

}  // namespace quire::navigation
