/*
 * Scans the book's lines for one key, forward or backward, and reports places as 1-based
 * positions. Line filters and decodes, FirstAfter and LastBefore search within one line, and Find
 * and EveryLine walk the lines while reporting progress. SetKey must come first, as an empty key
 * finds nothing.
 */
#include "navigation/here_scan.h"

namespace quire::navigation {

// The filter is built from this book as well as the key, so scanning another book needs a new
// SetKey.
void HereScan::SetKey(const book::Book& book, std::string_view key) {
  key_ = key;
  skip_ = SkipTable(key_);
  filter_ = KeyFilter(book, key_);
}

// A line the filter rules out comes back empty, which both callers treat as holding no place. The
// buffer is reused, so a returned view must not be kept past the next call.
std::string_view HereScan::Line(const book::Book& book, uint16_t n) {
  if (!filter_.MayHold(book, n)) return {};
  return book::DecodeLineForSearch(book, n, lineBuffer_);
}

size_t HereScan::FirstAfter(const book::Book& book, uint16_t n, size_t after) {
  const std::string_view text = Line(book, n);
  // This also keeps substr within range when after is kPastLineEnd.
  if (after >= text.size()) return 0;
  const size_t at = FindText(key_, skip_, text.substr(after));
  return at == 0 ? 0 : after + at;
}

size_t HereScan::LastBefore(const book::Book& book, uint16_t n, size_t before) {
  const std::string_view text = Line(book, n);
  size_t last = 0;
  for (size_t from = 0; from < text.size();) {
    const size_t at = FindText(key_, skip_, text.substr(from));
    if (at == 0 || from + at >= before) break;
    last = from + at;
    // Resuming one character past the start of the last place finds AA in AAAA at 1, 2 and 3.
    from = last;  // the next place may overlap this one
  }
  return last;
}

std::optional<HereFind> HereScan::Find(const book::Book& book, TextPlace from, ScanDirection direction,
                                       ScanProgress& progress) {
  const uint16_t count = book.Header.LineCount();
  if (key_.empty() || count == 0 || from.line < 1 || from.line > count) return std::nullopt;
  const bool forward = direction == ScanDirection::Forward;
  const unsigned total = count + 1u;  // from's line is looked at twice

  // from's line on the near side of from, then every other line in turn,
  // then from's line on the far side.
  size_t position = forward ? FirstAfter(book, from.line, from.position) : LastBefore(book, from.line, from.position);
  if (position != 0) return HereFind{{from.line, position}, false};
  uint16_t n = from.line;
  bool wrapped = false;
  for (unsigned examined = 1; examined < count; ++examined) {
    if (examined % kProgressStep == 0 && !progress.GoOn(examined, total)) return std::nullopt;
    if (forward) {
      wrapped = wrapped || n == count;
      n = n == count ? 1 : static_cast<uint16_t>(n + 1);
      position = FirstAfter(book, n, 0);
    } else {
      wrapped = wrapped || n == 1;
      n = n == 1 ? count : static_cast<uint16_t>(n - 1);
      // LastBefore excludes the position it is given, so one beyond kPastLineEnd admits the whole
      // line.
      position = LastBefore(book, n, kPastLineEnd + 1);
    }
    if (position != 0) return HereFind{{n, position}, wrapped};
  }
  // The loop stops at count - 1, so a step falling on count is reported here: with 160 lines, 80
  // in the loop and 160 here.
  if (count % kProgressStep == 0 && !progress.GoOn(count, total)) return std::nullopt;
  position = forward ? FirstAfter(book, from.line, 0) : LastBefore(book, from.line, kPastLineEnd + 1);
  // A place here lies on the far side of from: the near side came first.
  if (position != 0) return HereFind{{from.line, position}, true};
  return std::nullopt;
}

std::optional<std::vector<TextPlace>> HereScan::EveryLine(const book::Book& book, ScanProgress& progress) {
  std::vector<TextPlace> places;
  if (key_.empty()) return places;
  const uint16_t count = book.Header.LineCount();
  for (unsigned n = 1; n <= count; ++n) {
    if (n % kProgressStep == 0 && !progress.GoOn(n, count)) return std::nullopt;
    const auto line = static_cast<uint16_t>(n);
    if (const size_t position = FirstAfter(book, line, 0); position != 0) places.push_back({line, position});
  }
  return places;
}

}  // namespace quire::navigation
