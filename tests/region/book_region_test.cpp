/*
 * Tests the fixed-size region inside a reader program that holds a book's image, its phrase table
 * and a record of version, sizes, flags, identity and checksum. The fixture gives each test a
 * fresh program with a small book bound in; the tests change bytes or bind another book and
 * compare the message they get, where an empty one means sound. CheckReader and BindBook take a
 * whole program, CheckRegion and CheckWholeRegion a single region. A change meant to get past the
 * checksum must be followed by Seal, which makes identity and checksum again. The checksum builder
 * is tested by itself at the end.
 */
#include "region/book_region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "region/checksum.h"
#include "support/region_program.h"

namespace quire::region {
namespace {

using book::layout::kHeaderStart;
using book::layout::kImageSize;
using book::layout::kPhraseTableSize;
using testing::RegionProgram;

// Returns a view and not a copy, so writes through it change the program, and resizing the vector
// leaves it dangling. The program must hold kRegionSize bytes from the offset on, since first does
// not promise a check.
std::span<uint8_t, kRegionSize> RegionIn(std::vector<uint8_t>& program, size_t at = RegionProgram::kRegionAt) {
  return std::span(program).subspan(at).first<kRegionSize>();
}

class BookRegion : public ::testing::Test {
 protected:
  // Declared before program, whose initialiser reads the image and phrases from it.
  testing::SmallBook book = testing::MakeSmallBook("first line");
  std::vector<uint8_t> program = testing::MakeRegionProgram(book.image, book.phrases).bytes;
};

TEST_F(BookRegion, HoldsTheBookPutIntoItWithItsRecord) {
  const Region region = RegionIn(program);
  EXPECT_EQ(CheckRegion(region), "");
  EXPECT_TRUE(std::ranges::equal(ImageOf(region), book.image));
  EXPECT_TRUE(std::ranges::equal(PhrasesOf(region), book.phrases));
  const Record record = ReadRecord(region);
  EXPECT_EQ(record.version, kFormatVersion);
  EXPECT_EQ(record.flags, 0u);
  EXPECT_EQ(record.imageSize, kImageSize);
  EXPECT_EQ(record.phraseSize, kPhraseTableSize);
  // The identity is computed again from the book's own bytes, not from the region, so a wrong copy
  // could not vouch for itself.
  EXPECT_EQ(record.identity, BookIdentity(Image(book.image.data(), kImageSize), Phrases(book.phrases.data(), kPhraseTableSize)));
}

TEST_F(BookRegion, IsFoundByItsMarkerAndTheBooksInsideAreNotSearched) {
  EXPECT_EQ(FindRegions(program), std::vector<size_t>{RegionProgram::kRegionAt});
  // A program without the marker gives an empty list.
  EXPECT_EQ(FindRegions(std::vector<uint8_t>(1000, 0x51)), std::vector<size_t>{});

  // A book may hold any bytes, the marker's too.
  const std::array<uint8_t, kMarkerSize> marker = Marker();
  // The copy lies ten bytes into the image. A search that went on byte by byte after the first hit
  // would report a second region here, so it has to step over the whole region it found.
  std::copy(marker.begin(), marker.end(), program.begin() + RegionProgram::kRegionAt + kImageAt + 10);
  EXPECT_EQ(FindRegions(program), std::vector<size_t>{RegionProgram::kRegionAt});

  std::vector<uint8_t> two = program;
  two.insert(two.end(), program.begin(), program.end());
  // The second region lies one program length further on, which shows that stepping over the first
  // does not run past the next.
  EXPECT_EQ(FindRegions(two), (std::vector<size_t>{RegionProgram::kRegionAt, program.size() + RegionProgram::kRegionAt}));
}

TEST_F(BookRegion, BindingReplacesTheBookAndNothingElse) {
  const testing::SmallBook other = testing::MakeSmallBook("another book");
  // Binding works in place, so it is done on a copy and the untouched program stays for the
  // comparisons.
  std::vector<uint8_t> bound = program;
  std::string problem;
  ASSERT_TRUE(BindBook(bound, Image(other.image.data(), kImageSize), Phrases(other.phrases.data(), kPhraseTableSize),
                       codepage::kDefaultCodePage, problem))
      << problem;
  EXPECT_EQ(bound.size(), program.size());
  // The bytes before the region, and below those after it, must come through unchanged, for they
  // are the program itself.
  EXPECT_TRUE(std::equal(program.begin(), program.begin() + RegionProgram::kRegionAt, bound.begin()));
  EXPECT_TRUE(std::equal(program.end() - RegionProgram::kBytesAfter, program.end(), bound.end() - RegionProgram::kBytesAfter));
  const Region region = RegionIn(bound);
  EXPECT_EQ(CheckRegion(region), "");
  EXPECT_TRUE(std::ranges::equal(ImageOf(region), other.image));
  EXPECT_NE(ReadRecord(region).identity, ReadRecord(RegionIn(program)).identity);
}

// One change to a sound program and the answer expected for it, where an empty string means the
// program is taken.
struct ReaderCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  // Takes the vector and not a span because some rows cut, double or replace the program.
  std::function<void(std::vector<uint8_t>& program)> change;
  const char* found;  // CheckReader's answer
  friend void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }
};

class Readers : public BookRegion, public ::testing::WithParamInterface<ReaderCase> {};

TEST_P(Readers, AreTakenOnlyWithOneRegionOfThisFormat) {
  GetParam().change(program);
  // Taken after the row's change and before BindBook, so that the comparison below sees just what
  // a refused binding did.
  const std::vector<uint8_t> before = program;
  size_t at = 0;
  EXPECT_EQ(CheckReader(program, at), GetParam().found);
  const testing::SmallBook other = testing::MakeSmallBook("another book");
  std::string problem;
  const bool bound = BindBook(program, Image(other.image.data(), kImageSize),
                              Phrases(other.phrases.data(), kPhraseTableSize), codepage::kDefaultCodePage, problem);
  EXPECT_EQ(bound, std::string(GetParam().found).empty());
  // BindBook must refuse with the same words as CheckReader.
  EXPECT_EQ(problem, GetParam().found);
  if (!bound) {
    EXPECT_EQ(program, before);
  }
}

// In OtherSizes the low byte of 768 goes from 0 to 1, which gives the 769 in the message. The two
// cut rows end one byte short of the region and two bytes into the version field, and both must be
// reported as cut short.
INSTANTIATE_TEST_SUITE_P(
    Cases, Readers,
    ::testing::Values(
        ReaderCase{"Sound", [](std::vector<uint8_t>&) {}, ""},
        ReaderCase{"RegionAtTheVeryEnd", [](std::vector<uint8_t>& p) { p.resize(p.size() - RegionProgram::kBytesAfter); },
                   ""},
        ReaderCase{"NoRegion", [](std::vector<uint8_t>& p) { p.assign(5, 'x'); },
                   "not a Quire reader (it holds no book region)"},
        ReaderCase{"TwoRegions", [](std::vector<uint8_t>& p) { p.insert(p.end(), p.begin(), p.end()); },
                   "not a Quire reader (it holds 2 book regions, where a reader has one)"},
        ReaderCase{"NewerFormat", [](std::vector<uint8_t>& p) { p[RegionProgram::kRegionAt + kVersionAt] = 2; },
                   "a Quire reader of a newer format (version 2; version 1 is written here)"},
        ReaderCase{"OlderFormat", [](std::vector<uint8_t>& p) { p[RegionProgram::kRegionAt + kVersionAt] = 0; },
                   "a Quire reader of an older format (version 0; version 1 is written here)"},
        ReaderCase{"OtherSizes", [](std::vector<uint8_t>& p) { p[RegionProgram::kRegionAt + kPhraseSizeAt] = 1; },
                   "a damaged Quire reader (its book region gives an image of 359506 bytes and a phrase table of "
                   "769 where 359506 and 768 are needed)"},
        ReaderCase{"CutInTheBook", [](std::vector<uint8_t>& p) { p.resize(RegionProgram::kRegionAt + kRegionSize - 1); },
                   "a damaged Quire reader (its book region is cut short)"},
        ReaderCase{"CutInTheRecord", [](std::vector<uint8_t>& p) { p.resize(RegionProgram::kRegionAt + kVersionAt + 2); },
                   "a damaged Quire reader (its book region is cut short)"}),
    [](const ::testing::TestParamInfo<ReaderCase>& row) { return row.param.name; });

struct Damage {
  const char* name;
  size_t at;          // offset in the region of the byte changed
  // Must not be 0, or nothing changes. For example, 0x03 turns version 1 into 2, and 0x01 turns
  // the image size 359506 into 359507.
  uint8_t value;      // exclusive-or'ed into it
  bool sealed;        // identity and checksum made again over the change, so that only the later checks see it
  const char* fault;  // a part of the message
  friend void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }
};

class DamagedRegion : public BookRegion, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedRegion, IsRefusedWithItsFault) {
  const std::span<uint8_t, kRegionSize> region = RegionIn(program);
  region[GetParam().at] ^= GetParam().value;
  // Sealing has to follow the change. Done before it, the checksum would no longer match and would
  // hide the fault the row is after.
  if (GetParam().sealed) Seal(region);
  // Looks for a part of the message, since the full text may say more than the row names.
  EXPECT_NE(CheckWholeRegion(region).find(GetParam().fault), std::string::npos) << CheckWholeRegion(region);
}

constexpr size_t kHeader = kImageAt + kHeaderStart;

// Marker, version and size faults are named without a new seal, so those checks come before the
// checksum. UnsoundHeader turns a line count of 2 into 0, and UnsoundPhrases a length of 3 into 9
// (3 xor 0x0A). UnknownFlag sets the lowest bit of the third flags byte, worth 65536: the code
// page reads as 0, but the flags are not the plain 0 that stands for 437.
INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedRegion,
    ::testing::Values(
        Damage{"Marker", 3, 0x20, false, "the book region's marker is damaged"},
        Damage{"Version", kVersionAt, 0x03, false, "the book region has format version 2 where 1 is known"},
        Damage{"ImageSize", kImageSizeAt, 0x01, false, "an image of 359507 bytes"},
        Damage{"Flags", kFlagsAt, 0x01, false, "checksum does not match"},
        Damage{"Checksum", kChecksumAt + 7, 0x80, false, "checksum does not match"},
        Damage{"ABlock", kImageAt + 5, 0x01, false, "checksum does not match"},
        Damage{"TheHeader", kHeader + book::layout::kTitle + 1, 0x01, false, "checksum does not match"},
        Damage{"ThePhrases", kPhrasesAt + 700, 0x01, false, "checksum does not match"},
        Damage{"UnsoundHeader", kHeader + book::layout::kLineCount, 0x02, true, "LineCount is 0"},
        Damage{"UnsoundPhrases", kPhrasesAt, 0x0A, true, "phrase 1 (code 127) has length 9"},
        Damage{"UnknownCodePage", kFlagsAt, 0x01, true, "names code page 1 (flags 1), which this reader does not know"},
        Damage{"UnknownFlag", kFlagsAt + 2, 0x01, true, "names code page 0 (flags 65536)"}),
    [](const ::testing::TestParamInfo<Damage>& row) { return row.param.name; });

// The reader trusts the seal: an image walked by the binder and sealed is
// not walked again, while the whole check still finds what the seal hides.
TEST_F(BookRegion, TheReadersCheckStopsAtTheSeal) {
  const std::span<uint8_t, kRegionSize> region = RegionIn(program);
  // Turns the line count from 2 into 0, a fault that the checksum reports until the region is
  // sealed over it.
  region[kHeader + book::layout::kLineCount] ^= 0x02;
  EXPECT_EQ(CheckRegion(region), "the book region's checksum does not match its bytes");
  Seal(region);
  EXPECT_EQ(CheckRegion(region), "");
  EXPECT_NE(CheckWholeRegion(region).find("LineCount is 0"), std::string::npos) << CheckWholeRegion(region);
}

TEST_F(BookRegion, KeepsTheBooksCodePageInItsRecord) {
  const std::span<uint8_t, kRegionSize> region = RegionIn(program);
  // Code page 437 is stored as flags 0, while the others below are stored as their own number.
  EXPECT_EQ(CodePageOf(region).Number(), 437u) << "a 437 book's record is as it always was";
  for (unsigned number : {850u, 852u, 866u, 737u}) {
    PutBook(region, Image(book.image.data(), kImageSize), Phrases(book.phrases.data(), kPhraseTableSize), number);
    EXPECT_EQ(CheckRegion(region), "") << number;
    EXPECT_EQ(ReadRecord(region).flags, number);
    EXPECT_EQ(CodePageOf(region).Number(), number);
  }
  // The region still carries 737 from the loop, so this shows that putting in a 437 book sets the
  // flags back to 0.
  PutBook(region, Image(book.image.data(), kImageSize), Phrases(book.phrases.data(), kPhraseTableSize), 437);
  EXPECT_EQ(ReadRecord(region).flags, 0u);
}

TEST_F(BookRegion, AnIdentityThatIsNotTheBooksIsRefused) {
  const std::span<uint8_t, kRegionSize> region = RegionIn(program);
  // Seal is no use here, as it would make the identity right again, so the checksum alone is
  // rebuilt by hand.
  region[kIdentityAt] ^= 1;
  // The checksum made again over the changed identity.
  ChecksumBuilder sum;
  // The sum takes the book first, from the image to the region's end, and then the record from the
  // version up to the checksum. If these ranges or their order differed from the region's own,
  // CheckRegion would stop at the checksum and never reach the identity.
  sum.Add(std::span<const uint8_t>(region).subspan(kImageAt));
  sum.Add(std::span<const uint8_t>(region).subspan(kVersionAt, kChecksumAt - kVersionAt));
  // Stored low byte first: bits 0 to 7 go to kChecksumAt and bits 56 to 63 seven bytes later.
  for (size_t i = 0; i < 8; ++i) region[kChecksumAt + i] = static_cast<uint8_t>(sum.Value() >> (8 * i));
  EXPECT_EQ(CheckRegion(region), "the book's identity does not match its bytes");
}

// The reader sums its book in pieces; the sum must not depend on where the
// pieces break, and must see a change of any one byte.
TEST(RegionChecksum, IsTheSameInPiecesAndSeesEveryChangedByte) {
  std::vector<uint8_t> bytes(1000);
  // The values repeat after 256 bytes and neighbours differ, so bytes summed in the wrong place do
  // not look like the right ones.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  const std::span<const uint8_t> all(bytes);
  const auto sum = [](std::span<const uint8_t> b) {
    ChecksumBuilder builder;
    builder.Add(b);
    return builder.Value();
  };
  const uint64_t whole = sum(all);
  // Split 0 makes the first piece empty and 999 the last one. The middle piece is a single byte,
  // and 31, 32 and 33 put it around a 32-byte boundary.
  for (size_t split : {0, 1, 31, 32, 33, 100, 999}) {
    ChecksumBuilder pieces;
    pieces.Add(all.first(split));
    pieces.Add(all.subspan(split, 1));
    pieces.Add(all.subspan(split + 1));
    EXPECT_EQ(pieces.Value(), whole) << "split at " << split;
  }
  // 1000 bytes are 31 blocks of 32 and eight more, so 991 ends the last full block and 999 lies in
  // the remainder.
  for (size_t at : {0, 7, 8, 31, 500, 991, 999}) {
    std::vector<uint8_t> changed = bytes;
    // Flips a single bit, the smallest change a byte can have.
    changed[at] ^= 0x40;
    EXPECT_NE(sum(changed), whole) << "byte " << at;
  }
}

}  // namespace
}  // namespace quire::region
