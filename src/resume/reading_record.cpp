/*
 * Turns a reading record into text and back. FormatRecord writes the format line and then one line
 * per item; ParseRecord wants that first line but takes the items after it in any order. Both use
 * the same name constants, so renaming one changes writing and reading together and makes older
 * text unreadable. FormatRecord checks no ranges: a record with TopLine 0 is written, but does not
 * parse.
 */
#include "resume/reading_record.h"

#include <charconv>

namespace quire::resume {

namespace {

// ParseRecord narrows its numbers to 16 and 8 bits with plain casts after the range check, so a
// limit raised past its field's type would wrap silently without this.
static_assert(kLineMax <= UINT16_MAX && kOffsetMax <= UINT8_MAX && kChapterMax <= UINT8_MAX && kSchemeMax <= UINT8_MAX,
              "the record's fields hold their largest values");

constexpr std::string_view kFormatLine = "quire reading record 1";
constexpr std::string_view kTopLine = "TopLine", kHorizontalOffset = "HorizontalOffset",
                           kCurrentChapter = "CurrentChapter", kColourScheme = "ColourScheme",
                           kBookmark = "Bookmark";

// A whole unsigned decimal number in 1..max (0..max when zeroAllowed).
std::optional<unsigned> Number(std::string_view text, unsigned max, bool zeroAllowed) {
  unsigned value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  // from_chars accepts no leading blank or sign, reports an overflow as an error, and stops at the
  // first non-digit, so the test against end refuses "12x". Leading zeros pass: "007" is 7.
  if (error != std::errc() || at != end || text.empty() || value > max) return std::nullopt;
  if (value == 0 && !zeroAllowed) return std::nullopt;
  return value;
}

}  // namespace

std::string FormatRecord(const ReadingRecord& record) {
  std::string text(kFormatLine);
  text += '\n';
  auto add = [&text](std::string_view name, unsigned value) {
    text += name;
    text += ' ';
    text += std::to_string(value);
    text += '\n';
  };
  add(kTopLine, record.TopLine);
  add(kHorizontalOffset, record.HorizontalOffset);
  add(kCurrentChapter, record.CurrentChapter);
  // No line is written when no scheme was chosen; scheme 0 is a choice and gets its line.
  if (record.ColourScheme) add(kColourScheme, *record.ColourScheme);
  for (uint16_t line : record.Bookmarks) add(kBookmark, line);
  return text;
}

std::optional<ReadingRecord> ParseRecord(std::string_view text) {
  if (text.empty() || text.back() != '\n') return std::nullopt;  // cut short
  ReadingRecord record;
  bool first = true, seenTop = false, seenOffset = false, seenChapter = false;
  while (!text.empty()) {
    // The newline checked above still ends the text, so find succeeds on each pass. With npos, end
    // + 1 would wrap to 0 and the text would never get shorter.
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (first) {
      if (line != kFormatLine) return std::nullopt;
      first = false;
      continue;
    }
    const size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const std::string_view name = line.substr(0, blank), value = line.substr(blank + 1);
    // A repeated name gives nothing, just as a bad number does, so one test in each branch covers
    // both.
    auto take = [&](bool& seen, unsigned max, bool zeroAllowed) -> std::optional<unsigned> {
      if (seen) return std::nullopt;
      seen = true;
      return Number(value, max, zeroAllowed);
    };
    if (name == kTopLine) {
      const auto n = take(seenTop, kLineMax, false);
      if (!n) return std::nullopt;
      record.TopLine = static_cast<uint16_t>(*n);
    } else if (name == kHorizontalOffset) {
      const auto n = take(seenOffset, kOffsetMax, true);
      if (!n) return std::nullopt;
      record.HorizontalOffset = static_cast<uint8_t>(*n);
    } else if (name == kCurrentChapter) {
      const auto n = take(seenChapter, kChapterMax, false);
      if (!n) return std::nullopt;
      record.CurrentChapter = static_cast<uint8_t>(*n);
    } else if (name == kColourScheme) {
      // The optional itself marks a repeat here; no seen flag is needed, as a record without a
      // scheme is whole.
      if (record.ColourScheme) return std::nullopt;
      const auto n = Number(value, kSchemeMax, true);
      if (!n) return std::nullopt;
      record.ColourScheme = static_cast<uint8_t>(*n);
    } else if (name == kBookmark) {
      const auto n = Number(value, kLineMax, false);
      if (!n || record.Bookmarks.size() == kBookmarksMax) return std::nullopt;
      // Strictly rising order also rules out duplicates: after 40, both 40 and 39 are refused.
      // MergeRecords needs this order for its binary searches.
      if (!record.Bookmarks.empty() && *n <= record.Bookmarks.back()) return std::nullopt;
      record.Bookmarks.push_back(static_cast<uint16_t>(*n));
    } else {
      return std::nullopt;
    }
  }
  if (!seenTop || !seenOffset || !seenChapter) return std::nullopt;
  return record;
}

}  // namespace quire::resume
