/*
 * Checks the search that goes from a place in the book to the next or previous place of a key,
 * mostly by holding it against a slow search. AllPlaces lists the places of a key in book order,
 * and NaiveFind picks from that list the result Find should give, wrap flag included. Two smaller
 * tests fix by hand the wrap and the progress reports. SetKey has to come before Find, and keys
 * are given in capitals, since AllPlaces makes only the line capitals.
 */
#include "navigation/here_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "book/line_decoder.h"
#include "codepage/letter_case.h"
#include "support/test_book.h"

namespace quire::testing {
namespace {

using navigation::HereFind;
using navigation::ScanDirection;
using navigation::TextPlace;

// Lets a scan run to its end and keeps the counts it reports, for a test to compare afterwards.
class AlwaysOn final : public navigation::ScanProgress {
 public:
  bool GoOn(unsigned examined, unsigned total) override {
    calls.push_back(examined);
    EXPECT_LE(examined, total);
    return true;
  }
  std::vector<unsigned> calls;
};

class StopAt final : public navigation::ScanProgress {
 public:
  explicit StopAt(unsigned at) : at_(at) {}
  // Refuses at the first report that has reached at_: with 160, a report of 80 goes on and one of
  // 160 stops.
  bool GoOn(unsigned examined, unsigned) override { return examined < at_; }

 private:
  unsigned at_;
};

// Every place of key in the book, in book order, found the slow way: each
// line decoded whole, made capitals and compared at every position.
std::vector<TextPlace> AllPlaces(book::Book& b, const std::string& key) {
  std::vector<TextPlace> places;
  std::string line;
  for (uint16_t n = 1; n <= b.Header.LineCount(); ++n) {
    book::DecodeLine(b, n, line, false);
    const std::string upper = codepage::UpperCaseString(line);
    // Written as a sum because upper.size() - key.size() would wrap round on a line shorter than
    // the key. Moving on by one keeps overlapping places: "AH AH AH AH" holds "AH AH AH" at
    // positions 1 and 4.
    for (size_t at = 0; at + key.size() <= upper.size(); ++at) {
      if (upper.compare(at, key.size(), key) == 0) places.push_back({n, at + 1});
    }
  }
  return places;
}

bool Before(const TextPlace& a, const TextPlace& b) {
  return a.line != b.line ? a.line < b.line : a.position < b.position;
}

std::optional<HereFind> NaiveFind(const std::vector<TextPlace>& places, TextPlace from, ScanDirection direction) {
  if (places.empty()) return std::nullopt;
  if (direction == ScanDirection::Forward) {
    // Before is strict, so a place equal to from is passed over and comes back only through the
    // wrap, flagged true.
    for (const TextPlace& p : places)
      if (Before(from, p)) return HereFind{p, false};
    return HereFind{places.front(), true};
  }
  for (auto p = places.rbegin(); p != places.rend(); ++p)
    if (Before(*p, from)) return HereFind{*p, false};
  return HereFind{places.back(), true};
}

// Lines of words, some held in phrase codes, many lines long enough to
// fill more than one text block, a tab here and there, emphasis codes
// inside words, and a line that holds no phrases.
std::vector<std::string> MixedLines(int count) {
  const std::vector<std::string> words = {"the", "moses", "Aaron", "and", "\x80", "\x81", "ses", "ark",
                                          "m\x06o\x05ses", "\tsaid", "ah", "\x82"};
  std::mt19937 random(16);
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    std::string line;
    const int length = static_cast<int>(random() % 12);
    for (int w = 0; w < length; ++w) line += words[random() % words.size()] + " ";
    lines.push_back(line);
  }
  lines[7] = "\x01plain \x80 no phrases MOSES";
  return lines;
}

TEST(HereScan, FindsWhatANaiveSearchFindsBothWaysAndWraps) {
  compiler::BookContents contents = PlainContents(MixedLines(6000));
  TestBook testBook(contents, MakePhrases({" Mo", "ses", "sai"}));
  book::Book& b = testBook.Get();
  ASSERT_GT(b.Header.BlockLastLine(1), 0);
  ASSERT_LT(b.Header.BlockLastLine(1), 6000) << "the book should fill more than one block";

  for (const std::string key : {"MOSES", "SES", "M", "ARK AND", "AH AH AH", "SAID", "ABSENT"}) {
    const std::vector<TextPlace> places = AllPlaces(b, key);
    navigation::HereScan scan;
    scan.SetKey(b, key);
    // Position 0 stands before a line's first character and kPastLineEnd after its last, so the
    // first two starts have the whole book ahead of them in one direction.
    std::vector<TextPlace> starts = {{1, 0}, {6000, navigation::kPastLineEnd}, {8, 0}, {8, 22}};
    for (uint16_t n = 1; n <= 6000; n += 97) starts.push_back({n, n % 3 == 0 ? navigation::kPastLineEnd : n % 7});
    for (const TextPlace& p : places) {
      // Starting on a place tests that Find leaves its own start out.
      if (p.line % 13 == 0) starts.push_back(p);
    }
    for (const TextPlace& from : starts) {
      for (ScanDirection direction : {ScanDirection::Forward, ScanDirection::Backward}) {
        AlwaysOn progress;
        EXPECT_EQ(scan.Find(b, from, direction, progress), NaiveFind(places, from, direction))
            << key << " from " << from.line << ":" << from.position
            << (direction == ScanDirection::Forward ? " forward" : " backward");
      }
    }
  }
}

TEST(HereScan, WrapsOnlyPastTheEnd) {
  TestBook testBook(PlainContents({"a key", "nothing", "key key", "nothing"}));
  book::Book& b = testBook.Get();
  navigation::HereScan scan;
  scan.SetKey(b, "KEY");
  AlwaysOn progress;
  const auto forward = [&](TextPlace from) { return scan.Find(b, from, ScanDirection::Forward, progress); };
  const auto backward = [&](TextPlace from) { return scan.Find(b, from, ScanDirection::Backward, progress); };
  EXPECT_EQ(forward({1, 0}), (HereFind{{1, 3}, false}));
  EXPECT_EQ(forward({1, 3}), (HereFind{{3, 1}, false}));
  EXPECT_EQ(forward({3, 1}), (HereFind{{3, 5}, false}));  // the next place in the same line
  EXPECT_EQ(forward({3, 5}), (HereFind{{1, 3}, true}));
  EXPECT_EQ(forward({1, navigation::kPastLineEnd}), (HereFind{{3, 1}, false}));
  EXPECT_EQ(backward({3, 5}), (HereFind{{3, 1}, false}));
  EXPECT_EQ(backward({3, 1}), (HereFind{{1, 3}, false}));
  EXPECT_EQ(backward({1, 3}), (HereFind{{3, 5}, true}));
  EXPECT_EQ(backward({1, 0}), (HereFind{{3, 5}, true}));
  // The only place, looked for from itself, is found again after a wrap.
  TestBook single(PlainContents({"x", "the key", "y"}));
  navigation::HereScan one;
  one.SetKey(single.Get(), "KEY");
  EXPECT_EQ(one.Find(single.Get(), {2, 5}, ScanDirection::Forward, progress), (HereFind{{2, 5}, true}));
  EXPECT_EQ(one.Find(single.Get(), {2, 5}, ScanDirection::Backward, progress), (HereFind{{2, 5}, true}));
}

TEST(HereScan, ReportsProgressAndStopsWhenTold) {
  TestBook testBook(PlainContents(NumberedLines(400)));
  book::Book& b = testBook.Get();
  navigation::HereScan scan;
  scan.SetKey(b, "ABSENT");
  AlwaysOn progress;
  EXPECT_FALSE(scan.Find(b, {100, 0}, ScanDirection::Backward, progress).has_value());
  EXPECT_EQ(progress.calls, (std::vector<unsigned>{80, 160, 240, 320, 400}));

  scan.SetKey(b, "LINE 399");
  StopAt stop(160);
  // A stopped scan gives the same empty result as a key that is not there, so the result alone
  // does not tell the two apart.
  EXPECT_FALSE(scan.Find(b, {1, 0}, ScanDirection::Forward, stop).has_value());  // stopped before line 399
  StopAt late(1000);
  // 1000 is more than the book's 400 lines, so nothing stops this scan, and the earlier stop must
  // not have spoilt it.
  EXPECT_EQ(scan.Find(b, {1, 0}, ScanDirection::Forward, late), (HereFind{{399, 1}, false}));
}

}  // namespace
}  // namespace quire::testing
