#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "book/book.h"
#include "book/line_decoder.h"
#include "navigation/find_text.h"
#include "navigation/key_filter.h"

namespace quire::navigation {

enum class ScanDirection { Forward, Backward };

// A place in the book: a line, and a 1-based position in its plain text
// (0 is before its first character).
struct TextPlace {
  uint16_t line = 1;
  size_t position = 0;

  bool operator==(const TextPlace&) const = default;
};

// A position after every character of a line: a forward scan from it starts
// with the next line.
inline constexpr size_t kPastLineEnd = book::kPlainLineMax + 1;

struct HereFind {
  TextPlace place;
  bool wrapped = false;  // found only after passing the book's end (or start)

  bool operator==(const HereFind&) const = default;
};

// Told how the scan gets on; false stops it.
class ScanProgress {
 public:
  // Every kProgressStep lines examined, of total.
  virtual bool GoOn(unsigned examined, unsigned total) = 0;

 protected:
  ~ScanProgress() = default;
};

// The scan of the search from here: from a place in one direction through
// the whole book, wrapping past its end (or start) once, to the next place
// the key stands at. Each line is tested with the key filter first and
// decoded only when it may hold the key, into a buffer of the scan's own,
// so nothing is allocated per line. The key is compared as FindText
// compares, with the line's letters made capitals.
class HereScan {
 public:
  static constexpr unsigned kProgressStep = 80;

  // key already upper-cased.
  void SetKey(const book::Book& book, std::string_view key);
  const std::string& Key() const { return key_; }

  // Forward: the first place after `from` (on from's line, then the lines
  // below, then from the start); backward: the last place before it. A
  // place found only after wrapping says so; from's own line is looked at
  // again last, for the places on the far side of `from`.
  std::optional<HereFind> Find(const book::Book& book, TextPlace from, ScanDirection direction,
                               ScanProgress& progress);
  // The first place of every line that holds the key, in line order; none
  // when the progress stops the scan.
  std::optional<std::vector<TextPlace>> EveryLine(const book::Book& book, ScanProgress& progress);

  // The place in line n nearest to `after` (forward: the first at a position
  // above after; backward: the last below before), 0 when none.
  size_t FirstAfter(const book::Book& book, uint16_t n, size_t after);
  size_t LastBefore(const book::Book& book, uint16_t n, size_t before);

 private:
  std::string_view Line(const book::Book& book, uint16_t n);

  std::string key_;
  SkipTable skip_;
  KeyFilter filter_;
  book::SearchLineBuffer lineBuffer_{};
};

}  // namespace quire::navigation
