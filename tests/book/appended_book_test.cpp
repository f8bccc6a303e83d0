/*
 * Binds a book to a small stand-alone program file and looks for it again. A bound file is the
 * program, the image, the phrase table and a trailer, in that order, so the tests reach the parts
 * by counting back from the end of the file. AppendBook writes such a file and FindAppendedBook
 * opens it, telling a file without a book from one whose book is damaged. The damage cases change
 * a bound file on disk between these two calls. The last test checks the checksum without any
 * files.
 */
#include "book/appended_book.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "compiler/book_builder.h"
#include "compiler/phrase_coder.h"
#include "support/temp_directory.h"

namespace quire::book {
namespace {

using namespace compiler;

namespace fs = std::filesystem;
using Status = AppendedBook::Status;

// A file that cannot be opened gives an empty vector, so callers that need the file compare its
// size or contents.
std::vector<uint8_t> Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes;
  for (char c; in.get(c);) bytes.push_back(static_cast<uint8_t>(c));
  return bytes;
}

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> Image(const std::string& firstLine) {
  BookContents c;
  c.title = "Test";
  c.lines = {firstLine, "second line"};
  return BuildImage(c).image;
}

std::vector<uint8_t> Phrases() {
  const PhraseTable table = MakePhraseTable({"the", "and"});
  return {table.Bytes().begin(), table.Bytes().end()};
}

class AppendedBookFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.Path().empty());
    Write(reader, program);
  }
  // Files in the folder other than those the test made: temporary leftovers.
  std::vector<std::string> Strays() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir.Path())) {
      std::string name = e.path().filename().string();
      if (name != "reader" && name != "out") names.push_back(name);
    }
    return names;
  }

  testing::TempDirectory dir;
  // These paths are built from dir while the fixture is constructed, so dir must stay declared
  // above them: members are initialized in the order of their declaration.
  std::string reader = dir.PathOf("reader"), out = dir.PathOf("out");
  // Nine bytes are fewer than a trailer takes, so the test for a program without a book also
  // covers a file too short to hold one.
  std::vector<uint8_t> program = {0x7F, 'E', 'L', 'F', 1, 2, 3, 4, 5};
  std::vector<uint8_t> image = Image("first line"), phrases = Phrases();
  std::string error;
};

TEST_F(AppendedBookFiles, AProgramWithoutABookHasNone) {
  AppendedBook book = FindAppendedBook(reader);
  EXPECT_EQ(book.status, Status::None);
  EXPECT_EQ(book.problem, "");
}

TEST_F(AppendedBookFiles, AFileThatCannotBeReadHasNoneAndSaysWhy) {
  AppendedBook book = FindAppendedBook(dir.PathOf("missing"));
  EXPECT_EQ(book.status, Status::None);
  EXPECT_NE(book.problem.find("missing"), std::string::npos) << book.problem;
}

TEST_F(AppendedBookFiles, ABoundBookIsFoundAsItWasWritten) {
  ASSERT_TRUE(AppendBook(reader, image, phrases, out, error)) << error;
  std::vector<uint8_t> bound = Read(out);
  ASSERT_EQ(bound.size(), program.size() + image.size() + phrases.size() + appended::kTrailerSize);
  EXPECT_TRUE(std::equal(program.begin(), program.end(), bound.begin()));
  // The reader was written as an ordinary data file, without execute permission, yet the bound
  // program must come out as 0755 so that it can be run.
  EXPECT_EQ(fs::status(out).permissions() & fs::perms::all,
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                fs::perms::others_exec);

  AppendedBook book = FindAppendedBook(out);
  ASSERT_EQ(book.status, Status::Found) << book.problem;
  EXPECT_TRUE(std::equal(image.begin(), image.end(), book.Image().begin()));
  auto table = book.Phrases().Bytes();
  EXPECT_TRUE(std::equal(phrases.begin(), phrases.end(), table.begin()));

  // The image must stay readable through the new owner after a move. The title is stored as a
  // length byte and then its text, so + 1 reaches the T of "Test".
  AppendedBook moved = std::move(book);
  EXPECT_EQ(moved.Image()[layout::kHeaderStart + layout::kTitle + 1], 'T');
}

TEST_F(AppendedBookFiles, BindingABoundProgramReplacesItsBook) {
  ASSERT_TRUE(AppendBook(reader, image, phrases, out, error)) << error;
  const std::vector<uint8_t> other = Image("another book");
  // Here the program read and the file written are the same path, so the input must be read before
  // it is replaced. The size below shows that the first book was dropped: one kBookSize follows
  // the program, not two.
  ASSERT_TRUE(AppendBook(out, other, phrases, out, error)) << error;
  EXPECT_EQ(Read(out).size(), program.size() + appended::kBookSize);
  AppendedBook book = FindAppendedBook(out);
  ASSERT_EQ(book.status, Status::Found) << book.problem;
  EXPECT_TRUE(std::equal(other.begin(), other.end(), book.Image().begin()));
}

TEST_F(AppendedBookFiles, AFailedWriteLeavesTheOldFileAndNoLeftovers) {
  Write(out, {'o', 'l', 'd'});
  EXPECT_FALSE(AppendBook(dir.PathOf("no-reader"), image, phrases, out, error));
  EXPECT_NE(error.find("no-reader"), std::string::npos) << error;
  EXPECT_EQ(Read(out), (std::vector<uint8_t>{'o', 'l', 'd'}));

  // A folder in the way: everything is written, the rename fails.
  fs::remove(out);
  fs::create_directory(out);
  EXPECT_FALSE(AppendBook(reader, image, phrases, out, error));
  EXPECT_TRUE(fs::is_directory(out));
  EXPECT_EQ(Strays(), std::vector<std::string>{});

  // The target's folder does not exist, so no output file can be made there; the message has to
  // name the path.
  EXPECT_FALSE(AppendBook(reader, image, phrases, dir.PathOf("no-folder/out"), error));
  EXPECT_NE(error.find("no-folder"), std::string::npos) << error;
}

TEST_F(AppendedBookFiles, RefusesAnImageOrPhraseTableOfTheWrongSize) {
  // One byte short is enough: the size must match exactly, and a refusal must come without
  // creating the output.
  std::vector<uint8_t> shortImage(image.begin(), image.end() - 1);
  EXPECT_FALSE(AppendBook(reader, shortImage, phrases, out, error));
  EXPECT_FALSE(fs::exists(out));
}

struct Damage {
  const char* name;
  std::function<void(std::vector<uint8_t>& file)> damage;
  const char* problem;  // a part of the message
  // GoogleTest finds this by its name and prints the case's name with it; otherwise it would dump
  // the raw bytes of the struct.
  friend void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }
};

// Rewrites the trailer over the (damaged) image and phrases, so that only
// the check of the image itself can find the fault.
void Reseal(std::vector<uint8_t>& file) {
  // The book is the last kBookSize bytes, so this is where the image starts, however long the
  // program before it is. The file must hold at least that many bytes, or the subtraction wraps
  // around.
  size_t at = file.size() - appended::kBookSize;
  std::span<const uint8_t> bytes(file);
  auto trailer = appended::MakeTrailer(bytes.subspan(at, layout::kImageSize),
                                       bytes.subspan(at + layout::kImageSize, layout::kPhraseTableSize));
  std::copy(trailer.begin(), trailer.end(), file.end() - appended::kTrailerSize);
}

class DamagedAppendedBook : public AppendedBookFiles, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedAppendedBook, IsRefusedWithWhatIsWrong) {
  ASSERT_TRUE(AppendBook(reader, image, phrases, out, error)) << error;
  std::vector<uint8_t> file = Read(out);
  GetParam().damage(file);
  Write(out, file);
  AppendedBook book = FindAppendedBook(out);
  EXPECT_EQ(book.status, Status::Damaged);
  EXPECT_NE(book.problem.find(GetParam().problem), std::string::npos) << book.problem;
}

// Faults without Reseal leave the old trailer in place. A flipped bit in the image, the phrases or
// the stored sum (trailer offset 16) then shows up as a checksum mismatch. The version stands at
// trailer offset 0 and the image size at offset 4, low byte first: 359506 is even, so flipping its
// lowest bit gives the 359507 in the message.
INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedAppendedBook,
    ::testing::Values(
        Damage{"ChangedImageByte", [](std::vector<uint8_t>& f) { f[f.size() - appended::kBookSize + 5] ^= 1; },
               "checksum"},
        Damage{"ChangedPhraseByte", [](std::vector<uint8_t>& f) { f[f.size() - appended::kTrailerSize - 1] ^= 1; },
               "checksum"},
        Damage{"ChangedChecksum", [](std::vector<uint8_t>& f) { f[f.size() - appended::kTrailerSize + 16] ^= 1; },
               "checksum"},
        Damage{"UnknownVersion", [](std::vector<uint8_t>& f) { f[f.size() - appended::kTrailerSize] = 9; },
               "format version 9"},
        Damage{"WrongImageSize", [](std::vector<uint8_t>& f) { f[f.size() - appended::kTrailerSize + 4] ^= 1; },
               "an image of 359507 bytes"},
        Damage{"CutShort",
               [](std::vector<uint8_t>& f) {
                 // Keeps the trailer whole but only 100 bytes in front of it, far fewer than the
                 // image and phrases it describes.
                 f.erase(f.begin(), f.end() - appended::kTrailerSize - 100);
               },
               "too short"},
        Damage{"UnsoundImage",
               [](std::vector<uint8_t>& f) {
                 size_t header = f.size() - appended::kBookSize + layout::kHeaderStart;
                 // LineCount takes two bytes, and both must be cleared to make it 0.
                 f[header + layout::kLineCount] = 0;
                 f[header + layout::kLineCount + 1] = 0;
                 Reseal(f);
               },
               "LineCount is 0"},
        Damage{"UnsoundPhraseTable",
               [](std::vector<uint8_t>& f) {
                 // The first byte of the phrase table is the length of phrase 1. Without the
                 // reseal after it, the checksum would be blamed instead of the length.
                 f[f.size() - appended::kTrailerSize - layout::kPhraseTableSize] = 9;
                 Reseal(f);
               },
               "phrase 1 (code 127) has length 9"}),
    [](const ::testing::TestParamInfo<Damage>& row) { return row.param.name; });

// The reader sums its book in pieces of its own size; the sum must not
// depend on where the pieces break, and must see a change of any one byte.
TEST(AppendedBookChecksum, IsTheSameInPiecesAndSeesEveryChangedByte) {
  std::vector<uint8_t> bytes(1000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  const std::span<const uint8_t> all(bytes);
  const uint64_t whole = appended::Checksum(all, {});
  // Three pieces are added: split bytes, one byte, and the rest. At 0 the first piece is empty and
  // at 999 the last one is, so empty pieces must not alter the sum; 31, 32 and 33 break just
  // before, on and just after a multiple of 32.
  for (size_t split : {0, 1, 31, 32, 33, 100, 999}) {
    appended::ChecksumBuilder pieces;
    pieces.Add(all.first(split));
    pieces.Add(all.subspan(split, 1));
    pieces.Add(all.subspan(split + 1));
    EXPECT_EQ(pieces.Value(), whole) << "split at " << split;
  }
  // 1000 bytes are 31 groups of 32 and 8 more: 991 is the last byte of the final whole group, 999
  // the last byte of the remainder.
  for (size_t at : {0, 7, 8, 31, 500, 991, 999}) {
    std::vector<uint8_t> changed = bytes;
    changed[at] ^= 0x40;
    EXPECT_NE(appended::Checksum(changed, {}), whole) << "byte " << at;
  }
}

}  // namespace
}  // namespace quire::book
