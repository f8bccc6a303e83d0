#pragma once
#include <cstdint>

// Where the windows that list lines of the book (the bookmarks, the places
// of a text) stand: columns 6..75, rows 4..21, so that they fit a display of
// 24 rows and leave the status bars alone; the title on row 5, the entries
// on rows 7..18 with a blank column either side of their text, the hint on
// row 20.
namespace quire::navigation::list_window {

inline constexpr int16_t kLeft = 6, kTop = 4, kRight = 75, kBottom = 21;
inline constexpr uint8_t kTitleRow = 5, kFirstRow = 7, kHintRow = 20;
inline constexpr uint8_t kTextColumn = 9, kTextWidth = 62;

}  // namespace quire::navigation::list_window
