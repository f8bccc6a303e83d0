#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quire::resume {

// What the reader keeps of one book from one sitting to the next: the page
// (TopLine), the colour scheme when one was chosen with Alt-C, and the
// bookmarks, in line order; also the sideways shift and the chapter last
// highlighted in the chapter menu, which the reader no longer takes up
// but keeps so that one format serves old records and new. The values are
// as the reader left them; the reader fits them to the book when it takes
// them up.
struct ReadingRecord {
  uint16_t TopLine = 1;
  uint8_t HorizontalOffset = 0;
  uint8_t CurrentChapter = 1;
  std::optional<uint8_t> ColourScheme;
  std::vector<uint16_t> Bookmarks;

  bool operator==(const ReadingRecord&) const = default;
};

// The largest values a record holds, the reader's own: anything above is
// damage. The program, which knows the reader, ties them to its limits.
inline constexpr unsigned kLineMax = 16800;  // lines of a book
inline constexpr unsigned kOffsetMax = 193;  // columns the page shifts
inline constexpr unsigned kChapterMax = 56;
inline constexpr unsigned kSchemeMax = 18;  // the last colour scheme
// Bookmarks beyond those the reader keeps are dropped when it takes the
// record up; a file with more than this many is damaged.
inline constexpr size_t kBookmarksMax = 1000;

// The record as a small text file: a first line naming the format, then one
// "Name value" line for each item, a "Bookmark line" line per bookmark.
std::string FormatRecord(const ReadingRecord& record);

// The record a file holds; nothing when it is not one, or is damaged in any
// way (a missing first line, an unknown or repeated name, a value that is
// no number or out of its range, bookmarks out of order), so that a damaged
// file never puts the reader on a page nobody chose.
std::optional<ReadingRecord> ParseRecord(std::string_view text);

}  // namespace quire::resume
