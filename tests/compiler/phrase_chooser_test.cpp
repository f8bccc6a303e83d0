/*
 * Checks the choice of phrases by what it achieves: lines are given to the chooser, its phrases
 * become a table, and a coder built on that table stores the same lines. Size is compared with two
 * simpler ways of filling the table, on a real English text. Other tests check the phrases
 * themselves, their limits at control codes, and that decoding the stored lines gives the input
 * back. A table must be complete before its coder is made, and lines must be decoded with the
 * table that coded them.
 */
#include "compiler/phrase_chooser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "compiler/phrase_coder.h"
#include "support/decoded_lines.h"

namespace quire::compiler {
namespace {

using namespace book;

// The first chapter of Genesis in the King James Version (public domain).
constexpr const char* kGenesisOne = R"(  1 In the beginning God created the heaven and the earth.
  2 And the earth was without form, and void; and darkness was upon the face of
the deep. And the Spirit of God moved upon the face of the waters.
  3 And God said, Let there be light: and there was light.
  4 And God saw the light, that it was good: and God divided the light from the
darkness.
  5 And God called the light Day, and the darkness he called Night. And the
evening and the morning were the first day.
  6 And God said, Let there be a firmament in the midst of the waters, and let
it divide the waters from the waters.
  7 And God made the firmament, and divided the waters which were under the
firmament from the waters which were above the firmament: and it was so.
  8 And God called the firmament Heaven. And the evening and the morning were
the second day.
  9 And God said, Let the waters under the heaven be gathered together unto one
place, and let the dry land appear: and it was so.
  10 And God called the dry land Earth; and the gathering together of the
waters called he Seas: and God saw that it was good.
  11 And God said, Let the earth bring forth grass, the herb yielding seed, and
the fruit tree yielding fruit after his kind, whose seed is in itself, upon the
earth: and it was so.
  12 And the earth brought forth grass, and herb yielding seed after his kind,
and the tree yielding fruit, whose seed was in itself, after his kind: and God
saw that it was good.
  13 And the evening and the morning were the third day.
  14 And God said, Let there be lights in the firmament of the heaven to divide
the day from the night; and let them be for signs, and for seasons, and for
days, and years:
  15 And let them be for lights in the firmament of the heaven to give light
upon the earth: and it was so.
  16 And God made two great lights; the greater light to rule the day, and the
lesser light to rule the night: he made the stars also.
  17 And God set them in the firmament of the heaven to give light upon the
earth,
  18 And to rule over the day and over the night, and to divide the light from
the darkness: and God saw that it was good.
  19 And the evening and the morning were the fourth day.
  20 And God said, Let the waters bring forth abundantly the moving creature
that hath life, and fowl that may fly above the earth in the open firmament of
heaven.
  21 And God created great whales, and every living creature that moveth, which
the waters brought forth abundantly, after their kind, and every winged fowl
after his kind: and God saw that it was good.
  22 And God blessed them, saying, Be fruitful, and multiply, and fill the
waters in the seas, and let fowl multiply in the earth.
  23 And the evening and the morning were the fifth day.
  24 And God said, Let the earth bring forth the living creature after his
kind, cattle, and creeping thing, and beast of the earth after his kind: and it
was so.
  25 And God made the beast of the earth after his kind, and cattle after their
kind, and every thing that creepeth upon the earth after his kind: and God saw
that it was good.
  26 And God said, Let us make man in our image, after our likeness: and let
them have dominion over the fish of the sea, and over the fowl of the air, and
over the cattle, and over all the earth, and over every creeping thing that
creepeth upon the earth.
  27 So God created man in his own image, in the image of God created he him;
male and female created he them.
  28 And God blessed them, and God said unto them, Be fruitful, and multiply,
and replenish the earth, and subdue it: and have dominion over the fish of the
sea, and over the fowl of the air, and over every living thing that moveth upon
the earth.
  29 And God said, Behold, I have given you every herb bearing seed, which is
upon the face of all the earth, and every tree, in the which is the fruit of a
tree yielding seed; to you it shall be for meat.
  30 And to every beast of the earth, and to every fowl of the air, and to
every thing that creepeth upon the earth, wherein there is life, I have given
every green herb for meat: and it was so.
  31 And God saw every thing that he had made, and, behold, it was very good.
And the evening and the morning were the sixth day.
)";

// The line ends are dropped, and the newline that closes the text does not give an extra empty
// line. The verse indents stay, so they count as text to be coded.
std::vector<std::string> Lines(const char* text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Adds one byte a line for the carriage return that ends it in storage, so that an empty line
// costs one byte and not none. The table itself is not counted; that is fair between tables, as
// each has the same number of entries.
size_t StoredSize(const std::vector<std::string>& lines, const PhraseTable& table) {
  PhraseCoder coder(table);
  size_t size = 0;
  for (const std::string& line : lines) size += coder.Code(line).size() + 1;
  return size;
}

// The simplest table there is: the 128 most frequent pairs of characters.
PhraseTable MostFrequentPairs(const std::vector<std::string>& lines) {
  // Pairs are counted at every position, overlaps included: "aaa" counts "aa" twice, though a
  // coder could use it only once there. The bound is written i + 1 < size because size - 1 would
  // wrap round on an empty line.
  std::map<std::string, size_t> counts;
  for (const std::string& line : lines)
    for (size_t i = 0; i + 1 < line.size(); ++i) ++counts[line.substr(i, 2)];
  // The count comes first in the pair so that sorting compares counts before characters.
  std::vector<std::pair<size_t, std::string>> byCount;
  for (const auto& [pair, count] : counts) byCount.push_back({count, pair});
  // Sorting through reverse iterators puts the largest count in front. Equal counts are ordered by
  // the characters, also descending, so the table is the same on every run.
  std::sort(byCount.rbegin(), byCount.rend());
  std::vector<std::string> pairs;
  // 128 is the number of phrase codes, 127 to 254. A text with fewer distinct pairs gives a
  // shorter list, and the table fills the remainder with blanks.
  for (size_t k = 0; k < byCount.size() && k < 128; ++k) pairs.push_back(byCount[k].second);
  return MakePhraseTable(pairs);
}

TEST(ChoosePhrases, ShrinksRealTextMoreThanPairMergingAndTheMostFrequentPairs) {
  const std::vector<std::string> lines = Lines(kGenesisOne);
  size_t plain = 0;
  // Counts the line end as StoredSize does, so that the plain and coded sizes can be compared.
  for (const std::string& line : lines) plain += line.size() + 1;
  const size_t chosen = StoredSize(lines, MakePhraseTable(ChoosePhrases(lines)));
  const size_t merged = StoredSize(lines, MakePhraseTable(PairMergedPhrases(lines)));
  const size_t pairs = StoredSize(lines, MostFrequentPairs(lines));
  // The order of the three sizes is the point of the test: choosing must beat merging, and merging
  // must beat bare pair counts. A change to the chooser that still round trips but loses this
  // order fails here.
  EXPECT_LT(chosen, merged);
  EXPECT_LT(merged, pairs);
  // The limit is 40 percent of the plain size, in whole numbers: 1000 plain bytes would have to be
  // coded in fewer than 400.
  EXPECT_LT(chosen, plain * 4 / 10) << "plain " << plain << ", coded " << chosen;
}

TEST(ChoosePhrases, FillsTheTableWithPhrasesOfPhraseBytes) {
  const std::vector<std::string> lines = Lines(kGenesisOne);
  const std::vector<std::string> phrases = ChoosePhrases(lines);
  EXPECT_EQ(phrases.size(), 128u);
  // A set drops duplicates, so equal sizes mean that no phrase takes up two of the 128 entries.
  EXPECT_EQ(std::set<std::string>(phrases.begin(), phrases.end()).size(), phrases.size());
  for (const std::string& phrase : phrases) {
    EXPECT_GE(phrase.size(), 2u) << phrase;
    EXPECT_LE(phrase.size(), 5u) << phrase;
    // The cast keeps bytes above 127 from arriving as negative values where char is signed.
    EXPECT_TRUE(std::all_of(phrase.begin(), phrase.end(), [](char c) { return IsPhraseByte(static_cast<uint8_t>(c)); }))
        << phrase;
  }
  // A second run must give the same phrases in the same order. The order matters as much as the
  // choice, because a phrase's place in the list decides its code.
  EXPECT_EQ(ChoosePhrases(lines), phrases);
}

TEST(ChoosePhrases, NeverSpansCodesTabsOrHiddenMarks) {
  // Codes, the tab and the tilde cut the lines into pieces. That leaves "xy" three times, and x, y
  // and a blank standing alone, which are too short for a phrase. So "xy" is the one answer, and
  // the empty line adds nothing.
  const std::vector<std::string> lines = {"\x06xy\x05\tx~y", "\x10xy\x11 \x06xy\x05", ""};
  EXPECT_EQ(ChoosePhrases(lines), std::vector<std::string>{"xy"});
}

TEST(ChoosePhrases, CodesTablesDrawnWithLineCharacters) {
  // ┌────┬────┐ / │ ab │ cd │ / └────┴────┘, as lines of code page 437.
  const std::string rule = "\xC4\xC4\xC4\xC4";
  // Each of the 22 lines is 11 bytes long. The corners and joints of the top and bottom lines
  // occur just once, while the middle row is repeated 20 times, so a choice made by frequency
  // alone could leave the rare characters without a phrase.
  std::vector<std::string> lines = {"\xDA" + rule + "\xC2" + rule + "\xBF"};
  for (int n = 0; n < 20; ++n) lines.push_back("\xB3 ab \xB3 cd \xB3");
  lines.push_back("\xC0" + rule + "\xC1" + rule + "\xD9");
  const PhraseTable table = MakePhraseTable(ChoosePhrases(lines));
  PhraseCoder coder(table);
  std::vector<std::string> stored;
  for (const std::string& line : lines) {
    stored.push_back(coder.Code(line));
    // A leading byte 1 marks a line whose high bytes stand for themselves, since some of them are
    // in no phrase. Such a line gets no use from the table, so here the phrases must cover every
    // line character. No line is empty, so there is a first byte to look at.
    EXPECT_NE(stored.back()[0], '\x01') << line;
  }
  EXPECT_EQ(testing::DecodeStored(stored, table), lines);
  // Plain, the table would take 22 times 12 bytes, or 264; the limit is 88.
  EXPECT_LE(StoredSize(lines, table), 22u * 4);  // three bytes a line and its CR
}

// The size tests would also pass if the coder lost characters. This one shows that the short form
// of the same text still holds all of it.
TEST(ChoosePhrases, RoundTripsEveryLine) {
  const std::vector<std::string> lines = Lines(kGenesisOne);
  const PhraseTable table = MakePhraseTable(ChoosePhrases(lines));
  PhraseCoder coder(table);
  std::vector<std::string> stored;
  for (const std::string& line : lines) stored.push_back(coder.Code(line));
  EXPECT_EQ(testing::DecodeStored(stored, table), lines);
}

}  // namespace
}  // namespace quire::compiler
