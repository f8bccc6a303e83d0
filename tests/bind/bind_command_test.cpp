/*
 * Runs the bind command in-process against a temporary folder and checks its exit code, its
 * messages and the files it leaves. The fixture writes a small image, a phrase table, a reader
 * program and book sources before each test; Run then calls RunBind, and Read with BoundRegion
 * takes the written program apart again. The parameterised suite at the end adds awkward files to
 * the same folder and compares the folder's whole contents before and after each refused command.
 * Throughout, exit code 2 stands for a command line that does not make sense and 1 for a run that
 * failed on what it was given.
 */
#include "bind/bind_command.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "bind/large_blocks.h"
#include "bind/web_page.h"
#include "book/book_header.h"
#include "book/image_layout.h"
#include "compiler/book_builder.h"
#include "compiler/phrase_coder.h"
#include "region/book_region.h"
#include "support/region_program.h"
#include "support/other_user.h"
#include "support/temp_directory.h"

namespace quire::bind {
namespace {

void Write(const std::string& path, std::span<const uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as an empty vector, so a missing output shows up in the
// caller's checks of size or region.
std::vector<uint8_t> Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The one sound region of a bound program, or an empty span.
std::span<const uint8_t> BoundRegion(const std::vector<uint8_t>& program) {
  // The span returned at the end points into program, so callers keep the vector in a local for as
  // long as they use the region.
  const std::vector<size_t> found = region::FindRegions(program);
  // Comparing the bytes left after the region's start, instead of adding kRegionSize to it, keeps
  // the test free of overflow. Two regions count as none, so a bind that appended a second one
  // would not pass.
  if (found.size() != 1 || program.size() - found[0] < region::kRegionSize) return {};
  const region::Region bound(program.data() + found[0], region::kRegionSize);
  if (!region::CheckWholeRegion(bound).empty()) return {};
  return bound;
}

// The test framework builds a new fixture object for each test, so a test may overwrite the source
// or the bound program without another test seeing it.
class BindCommand : public ::testing::Test {
 protected:
  // The modes the outputs get follow the umask.
  void SetUp() override {
    // With 022 a new program gets 0777 less 022, which is 0755, and another output 0666 less 022,
    // which is 0644. The umask belongs to the whole process, so the old one is kept for TearDown
    // to put back.
    savedUmask = umask(022);
    compiler::BookContents contents;
    contents.lines = {"a line"};
    std::vector<uint8_t> bytes = compiler::BuildImage(contents).image;
    Write(image, bytes);
    Write(phrases, compiler::MakePhraseTable({"li"}).Bytes());
    // Run gives RunBind the path of quire-bind in this folder, so a reader named quire here is the
    // one used when --reader is absent.
    Write(dir.PathOf("quire"), reader);
    WriteText(dir.PathOf("quire-bind"), "the binder");
    WriteText(source, "@title Bound\n@chapter One\nSome text to bind.\n");
    WriteText(dir.PathOf("bad.txt"), "@title Bad\n@titel x\n");
  }
  void TearDown() override { umask(savedUmask); }
  static void WriteText(const std::string& path, const std::string& text) {
    Write(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  }

  // Empties both streams first, so out and err hold only what the latest run said. A test that
  // needs an earlier message has to look at it before the next call.
  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return RunBind(args, dir.PathOf("quire-bind"), out, err);
  }

  // The order of these members matters: reader is built from readersBook, and the paths further
  // down ask dir for their names, so each has to follow what it uses.
  const testing::SmallBook readersBook = testing::MakeSmallBook("the reader's own book");
  const std::vector<uint8_t> reader = testing::MakeRegionProgram(readersBook.image, readersBook.phrases).bytes;
  testing::TempDirectory dir;
  std::string image = dir.PathOf("book.image"), phrases = dir.PathOf("book.phrases"), bound = dir.PathOf("bound");
  std::string source = dir.PathOf("book.txt");
  std::ostringstream out, err;
  mode_t savedUmask = 0;
};

TEST_F(BindCommand, BindsIntoTheReaderBesideIt) {
  EXPECT_EQ(Run({"--image", image, "--phrases", phrases, "-o", bound}), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  const std::vector<uint8_t> program = Read(bound);
  // The book's region is replaced in place, so the program keeps the reader's exact size.
  ASSERT_EQ(program.size(), reader.size());
  const std::span<const uint8_t> region = BoundRegion(program);
  ASSERT_FALSE(region.empty());
  EXPECT_TRUE(std::ranges::equal(region.subspan(region::kImageAt, book::layout::kImageSize), Read(image)));
  // The bytes ahead of the region are the reader's own code and must come through unchanged.
  EXPECT_TRUE(std::equal(reader.begin(), reader.begin() + testing::RegionProgram::kRegionAt, program.begin()));
  struct stat about {};
  ASSERT_EQ(stat(bound.c_str(), &about), 0);
  // The mask 07777 drops the file type bits of st_mode and keeps the permissions with the set-id
  // and sticky bits. The result has to be executable, as it is a program.
  EXPECT_EQ(about.st_mode & 07777, 0755u);
}

TEST_F(BindCommand, BindsIntoTheReaderItIsGivenAndIntoABoundBookReplacingItsBook) {
  std::vector<uint8_t> other = reader;
  // Marks the copy in its first byte, which lies outside the region, so that the output shows
  // which reader was taken: the named one and not quire beside the command.
  other[0] = 'O';
  Write(dir.PathOf("other"), other);
  // Also covers the forms --name=value and --output, where the other tests write the value as a
  // separate argument and use -o.
  EXPECT_EQ(Run({"--image=" + image, "--phrases=" + phrases, "--output=" + bound, "--reader", dir.PathOf("other")}), 0)
      << err.str();
  EXPECT_EQ(Read(bound)[0], 'O');

  const std::string rebound = dir.PathOf("rebound");
  // The program bound a moment ago now serves as the reader. An unchanged size and a single sound
  // region show that the old book was replaced and not kept beside the new one.
  EXPECT_EQ(Run({source, "-o", rebound, "--reader", bound}), 0) << err.str();
  const std::vector<uint8_t> program = Read(rebound);
  EXPECT_EQ(program.size(), reader.size());
  const std::span<const uint8_t> region = BoundRegion(program);
  ASSERT_FALSE(region.empty());
  // The header sits at kHeaderStart within the image, and the image at kImageAt within the region,
  // so the two offsets add up. BookHeader is given a view of exactly kHeaderSize bytes.
  book::BookHeader header(region.subspan(region::kImageAt + book::layout::kHeaderStart).first<book::layout::kHeaderSize>());
  EXPECT_EQ(header.Title(), "Bound");
}

// The web reader's page stands beside quire-bind, or in the share folder
// of an installed quire-bind; its module is a program with a region.
TEST_F(BindCommand, BindsAWebBookIntoTheWebReaderBesideItOrInItsShareFolder) {
  // The three members are the page's text before the program, the program's bytes and the text
  // after it. WriteWebPage joins them into one page, and ReadWebPage below takes the written book
  // apart the same way.
  const WebPage webReader{"<html><script id=\"quire-reader\" type=\"application/octet-stream\">\n", reader,
                          "\n</script></html>"};
  const std::string html = WriteWebPage(webReader);
  std::filesystem::create_directories(dir.PathOf("bin"));
  std::filesystem::create_directories(dir.PathOf("share/quire"));
  WriteText(dir.PathOf("share/quire/quire-web.html"), html);
  const std::string page = dir.PathOf("book.html");
  out.str("");
  err.str("");
  // Calls RunBind itself because Run would name quire-bind in the folder's root. Only the path
  // bin/quire-bind counts: no such file is made, and the share folder is found from it as a
  // neighbour of bin.
  EXPECT_EQ(RunBind(std::vector<std::string>{source, "--web", "-o", page}, dir.PathOf("bin/quire-bind"), out, err), 0)
      << err.str();
  const std::vector<uint8_t> written = Read(page);
  std::string problem;
  const std::optional<WebPage> bookPage =
      ReadWebPage(std::string_view(reinterpret_cast<const char*>(written.data()), written.size()), problem);
  ASSERT_TRUE(bookPage.has_value()) << problem;
  // Only the program inside the page may differ from the reader's page, so the text on both sides
  // has to come back byte for byte.
  EXPECT_EQ(bookPage->before, webReader.before);
  EXPECT_EQ(bookPage->after, webReader.after);
  const std::span<const uint8_t> region = BoundRegion(bookPage->program);
  ASSERT_FALSE(region.empty());
  book::BookHeader header(region.subspan(region::kImageAt + book::layout::kHeaderStart).first<book::layout::kHeaderSize>());
  EXPECT_EQ(header.Title(), "Bound");
  struct stat about {};
  ASSERT_EQ(stat(page.c_str(), &about), 0);
  // A web book is a document, so it gets no executable bits: 0666 less 022 is 0644.
  EXPECT_EQ(about.st_mode & 07777, 0644u);

  // A page that holds no reader is refused, and --web needs -o.
  WriteText(dir.PathOf("quire-web.html"), "<html></html>");
  // Run names quire-bind in the folder's root, so the page just written beside it is the one
  // tried, not the good one under share.
  EXPECT_EQ(Run({source, "--web", "-o", dir.PathOf("other.html")}), 1);
  EXPECT_NE(err.str().find("quire-web.html is not a Quire web reader"), std::string::npos) << err.str();
  EXPECT_FALSE(std::filesystem::exists(dir.PathOf("other.html")));
  EXPECT_EQ(Run({source, "--web"}), 2);
}

TEST_F(BindCommand, HelpShowsUsageAndTheSourceFormat) {
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(out.str().find("Usage:"), std::string::npos);
  EXPECT_NE(out.str().find("  @chapter NAME"), std::string::npos);
}

TEST_F(BindCommand, VersionShowsTheVersionAlone) {
  EXPECT_EQ(Run({"--version"}), 0);
  const std::string shown = out.str();
  // rfind with position 0 can match only at the start, which makes this a test for a prefix. The
  // single line break checked next then means that nothing follows the version's own line.
  EXPECT_EQ(shown.rfind("quire-bind ", 0), 0u) << shown;
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 1) << shown;
  EXPECT_EQ(err.str(), "");
}

TEST_F(BindCommand, BindsABookSource) {
  EXPECT_EQ(Run({source, "-o", bound}), 0) << err.str();
  const std::vector<uint8_t> program = Read(bound);
  const std::span<const uint8_t> region = BoundRegion(program);
  ASSERT_FALSE(region.empty());
  book::BookHeader header(region.subspan(region::kImageAt + book::layout::kHeaderStart).first<book::layout::kHeaderSize>());
  EXPECT_EQ(header.Title(), "Bound");
  // Chapter names are asked for by a number that starts at 1.
  EXPECT_EQ(header.ChapterName(1), "One");
}

// A program reached by a symbolic link is bound where the link leads, and
// the link stays a link.
TEST_F(BindCommand, BindsThroughALinkAndKeepsIt) {
  // Makes the program the link will lead to. The second bind then replaces a file that is there
  // already, which needs no --force while the file is writable.
  ASSERT_EQ(Run({source, "-o", bound}), 0) << err.str();
  const std::string link = dir.PathOf("mybook");
  // A relative target is resolved from the link's own folder, not from the working directory, so
  // this leads to the bound program beside it.
  std::filesystem::create_symlink("bound", link);
  WriteText(source, "@title Bound again\nOther text.\n");
  EXPECT_EQ(Run({source, "-o", link}), 0) << err.str();
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  // Reads the target by its own name: had the link itself been replaced by a program, this would
  // still show the first title.
  const std::vector<uint8_t> program = Read(bound);
  const std::span<const uint8_t> region = BoundRegion(program);
  ASSERT_FALSE(region.empty());
  book::BookHeader header(region.subspan(region::kImageAt + book::layout::kHeaderStart).first<book::layout::kHeaderSize>());
  EXPECT_EQ(header.Title(), "Bound again");
}

// A link another user planted in a shared folder is not followed: the file
// it points at is not replaced by a program.
TEST_F(BindCommand, RefusesAnotherUsersLinkInASharedFolder) {
  WriteText(dir.PathOf("private"), "keep");
  std::filesystem::create_directory(dir.PathOf("shared"));
  // Giving a link to another user takes root, so an ordinary run skips the test here instead of
  // failing it.
  if (!testing::PlantLink(dir.PathOf("shared"), "book", dir.PathOf("private"), testing::kNobody)) {
    GTEST_SKIP() << "planting another user's link takes root";
  }
  EXPECT_EQ(Run({source, "-o", dir.PathOf("shared/book")}), 1);
  EXPECT_NE(err.str().find("the symbolic link " + dir.PathOf("shared/book") + " belongs to another user"),
            std::string::npos)
      << err.str();
  const std::vector<uint8_t> kept = Read(dir.PathOf("private"));
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "keep");
  // The one entry counted is the planted link. A second would be a temporary file left over from
  // the refused write.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.PathOf("shared")), {}), 1) << "nothing left";
}

// A manuscript's name and the characters it holds reach the terminal with
// every control and format character escaped.
TEST_F(BindCommand, MessagesShowNamesAndRefusedCharactersEscaped) {
  // The name holds an escape and a bell character, which would act on a terminal if printed raw.
  // The messages show them as the octal escapes \033 and \007.
  const std::string named = dir.PathOf("book\x1b]0;owned\x07.txt");
  // The literal is split after \xae because a hex escape takes in as many hex digits as follow,
  // and d, e and f are hex digits. The three bytes E2 80 AE are U+202E, a format character that
  // reverses the direction of text.
  WriteText(named, "@title T\nabc\xe2\x80\xae" "def\n");
  EXPECT_EQ(Run({"--check", named}), 1);
  const std::string said = err.str();
  EXPECT_NE(said.find("book\\033]0;owned\\007.txt"), std::string::npos) << said;
  EXPECT_NE(said.find("\\u202E"), std::string::npos) << said;
  // Seeing the escaped form is not enough, since the raw character could stand elsewhere in the
  // same message; these two checks rule that out for both characters.
  EXPECT_EQ(said.find('\x1b'), std::string::npos) << said;
  EXPECT_EQ(said.find("\xe2\x80\xae"), std::string::npos) << said;
}

TEST_F(BindCommand, WritesTheImageAndPhraseTableOfASource) {
  const std::string outImage = dir.PathOf("out.image"), outPhrases = dir.PathOf("out.phrases");
  // With a book source, --image and --phrases name files to write; without one, as in the check
  // below, they name files to read. The second run therefore reads back what the first wrote.
  EXPECT_EQ(Run({source, "--image", outImage, "--phrases", outPhrases}), 0) << err.str();
  EXPECT_EQ(std::filesystem::file_size(outImage), book::layout::kImageSize);
  EXPECT_EQ(std::filesystem::file_size(outPhrases), book::layout::kPhraseTableSize);
  EXPECT_EQ(Run({"--check", "--image", outImage, "--phrases", outPhrases}), 0) << err.str();
  EXPECT_NE(out.str().find("is a sound book"), std::string::npos) << out.str();
}

// An image file keeps no code page: writing one from a source in another
// says so, and binding it takes the one --codepage names, else 437.
TEST_F(BindCommand, AnImageIsBoundInTheCodePageGiven) {
  const std::string polish = dir.PathOf("polish.txt"), outImage = dir.PathOf("pl.image"), outPhrases = dir.PathOf("pl.phrases");
  // Letters such as ż and ł are in code page 852 but not in 437, so the source moves the book to
  // 852 with no option given.
  WriteText(polish, "@title Polski\n@chapter Jeden\nZażółć gęślą jaźń.\n");
  EXPECT_EQ(Run({polish, "--image", outImage, "--phrases", outPhrases}), 0) << err.str();
  EXPECT_NE(out.str().find(outImage + " is in code page 852: bind it with --codepage 852"), std::string::npos)
      << out.str();
  EXPECT_EQ(Run({source, "--image", dir.PathOf("a.image"), "--phrases", dir.PathOf("a.phrases")}), 0) << err.str();
  EXPECT_EQ(out.str(), "") << "a 437 image needs no word";
  EXPECT_EQ(Run({"--image", dir.PathOf("a.image"), "--phrases", dir.PathOf("a.phrases"), "-o", bound}), 0);
  // ASCII is the same in the code pages offered, so the warning about characters shown as 437's
  // has no cause here.
  EXPECT_EQ(err.str(), "") << "an image of ASCII text needs no code page";

  struct Case {
    std::vector<std::string> codePage;
    unsigned bound;
    const char* checked;
    bool warned;  // that the letters beyond ASCII show as 437's
  };
  const Case cases[] = {
      {{"--codepage", "852"}, 852, "  code page 852 (given)", false},
      {{}, 437, "  code page 437 (an image names none; --codepage gives one)", true},
  };
  // Each case checks the image and then binds it with the same options, so the code page that
  // --check reports can be held against the one the program really carries.
  for (const Case& c : cases) {
    std::vector<std::string> check = {"--check", "--image", outImage, "--phrases", outPhrases};
    check.insert(check.end(), c.codePage.begin(), c.codePage.end());
    EXPECT_EQ(Run(check), 0) << err.str();
    EXPECT_NE(out.str().find(c.checked), std::string::npos) << out.str();
    std::vector<std::string> bind = {"--image", outImage, "--phrases", outPhrases, "-o", bound};
    bind.insert(bind.end(), c.codePage.begin(), c.codePage.end());
    EXPECT_EQ(Run(bind), 0) << err.str();
    // The search gives 0 only when the errors begin with the warning. Comparing that with warned
    // covers both cases in one line: it has to stand first in the one and not stand first in the
    // other.
    EXPECT_EQ(err.str().find("quire-bind: warning: " + outImage +
                             " holds characters beyond ASCII, which show as those of code page 437") == 0,
              c.warned)
        << err.str();
    const std::vector<uint8_t> program = Read(bound);
    const std::span<const uint8_t> region = BoundRegion(program);
    ASSERT_FALSE(region.empty());
    // The code page is read from the region, where the bound program keeps it for the reader; the
    // image alone could not tell.
    EXPECT_EQ(region::CodePageOf(region::Region(region.data(), region.size())).Number(), c.bound);
  }
}

TEST_F(BindCommand, ChecksASourceAndWritesNothing) {
  EXPECT_EQ(Run({"--check", source}), 0) << err.str();
  EXPECT_NE(out.str().find("book.txt makes a sound book:"), std::string::npos) << out.str();
  // The source has one line of text; the @title and @chapter lines take none of the 16800, which
  // leaves 16799.
  EXPECT_NE(out.str().find("  lines                   1 of 16800   16799 left"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("    block 1             "), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("compression"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("  a program bound from it is " + std::to_string(reader.size()) +
                           " bytes, as large as the reader " + dir.PathOf("quire")),
            std::string::npos)
      << out.str();
  // SetUp writes six files: the image, the phrase table, quire, quire-bind, book.txt and bad.txt.
  // A seventh would be something the check wrote, so a file added to SetUp has to be counted here
  // too.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 6);
}

// One run has to name both mistakes of bad.txt, so reading goes on past the unknown directive. The
// place is given as line and column, both counted from 1.
TEST_F(BindCommand, ReportsEveryMistakeOfASource) {
  EXPECT_EQ(Run({dir.PathOf("bad.txt"), "-o", bound}), 1);
  EXPECT_NE(err.str().find("bad.txt:2:1: unknown directive @titel"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("bad.txt: the book has no text"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("bad.txt was not bound"), std::string::npos) << err.str();
  EXPECT_FALSE(std::filesystem::exists(bound));
}

// A check of a refused book still shows what is known of its limits and
// its code page, and ends with what would let it bind.
TEST_F(BindCommand, ChecksARefusedSourceAndSaysWhatToChange) {
  // The misspelt directive comes on top of 57 chapters, one more than the 56 allowed. The closing
  // sentence thus has a number to remove and one other mistake to mend.
  std::string chapters = "@titel x\n";
  for (int n = 0; n < 57; ++n) chapters += "@chapter C\nx\n";
  // The standard fixes the sequence of mt19937 for a given seed, so the text and its coded size
  // are the same on each run.
  std::mt19937 random(1);
  std::string text = "@pre\n";
  // 17000 lines within @pre are 200 more than the 16800 allowed. They hold 680000 random letters,
  // and 26 equally likely letters carry about 4.7 bits each, so even ideal coding needs some
  // 400000 bytes where five blocks of 64512 give 322560. The text is thus over two limits at once.
  for (int n = 0; n < 17000; ++n) {
    for (int k = 0; k < 40; ++k) text += static_cast<char>('a' + random() % 26);
    text += "\n";
  }
  text += "@end\n";
  struct Case {
    std::string source;
    std::vector<std::string> rows;
    std::string change;
  } cases[] = {
      {chapters,
       {"  chapters               57 of 56          1 over\n", "  sections               56 of 140        84 left\n"},
       "was not bound: to bind it, remove 1 chapter and mend the other mistake\n"},
      {text, {"  lines               17000 of 16800     200 over\n"}, "was not bound: to bind it, remove 200 lines and "},
  };
  for (const Case& c : cases) {
    WriteText(source, c.source);
    EXPECT_EQ(Run({"--check", source}), 1);
    EXPECT_NE(out.str().find("book.txt makes no sound book:\n"), std::string::npos) << out.str();
    for (const std::string& row : c.rows) EXPECT_NE(out.str().find(row), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("  code page 437 ("), std::string::npos) << out.str();
    EXPECT_NE(err.str().find(c.change), std::string::npos) << err.str();
  }
  // The coded text is over by what its row says, and the change says so.
  const size_t row = out.str().find("  coded text ");
  ASSERT_NE(row, std::string::npos) << out.str();
  const std::string over = out.str().substr(row, out.str().find('\n', row) - row);
  ASSERT_EQ(over.substr(over.size() - 5), " over") << over;
  // Cuts out the number before the closing " over". In "x 1234 over", 11 characters long, the
  // search starts at index 5, the last digit, and finds the blank at 1; the cut then begins at 2
  // and takes 11 - 5 - 1 - 1 = 4 characters, "1234".
  const std::string bytes = over.substr(over.rfind(' ', over.size() - 6) + 1, over.size() - 5 - over.rfind(' ', over.size() - 6) - 1);
  // The size is taken from the table and not written here, so a change in the coding does not
  // break the test; what it holds to is that the table, the advice and the error give the same
  // number.
  EXPECT_NE(err.str().find("shorten the text by " + bytes + " coded bytes (about "), std::string::npos) << err.str();
  EXPECT_NE(err.str().find(": the coded text does not fit the five text blocks of 64512 bytes: " + bytes + " bytes too many"),
            std::string::npos)
      << err.str();
}

// A character with a stand-in binds with a warning naming it, or with
// --strict is refused.
TEST_F(BindCommand, StrictRefusesStandIns) {
  WriteText(source, "@title Œuvre\n@info i\nCœur.\n");
  EXPECT_EQ(Run({source, "-o", bound}), 0) << err.str();
  EXPECT_NE(err.str().find("\"Œ\" (U+0152) as \"OE\" once, \"œ\" (U+0153) as \"oe\" once"), std::string::npos)
      << err.str();
  // The first run left a program here. Without removing it, the check at the end could not tell
  // whether the strict run had written one.
  std::filesystem::remove(bound);
  EXPECT_EQ(Run({source, "-o", bound, "--strict"}), 1);
  EXPECT_NE(err.str().find("book.txt:3:2: \"œ\" (U+0153) would stand as \"oe\", which --strict refuses"),
            std::string::npos)
      << err.str();
  EXPECT_FALSE(std::filesystem::exists(bound));
}

// A book is read as Markdown for its name or for --from, as plain text
// otherwise: "# Title" is a heading in one and text in the other.
TEST_F(BindCommand, ChoosesTheFormatByNameOrOption) {
  WriteText(dir.PathOf("book.md"), "# Marked\n\ntext\n");
  WriteText(dir.PathOf("notes.txt"), "# Marked\n\ntext\n");
  // Binds with the arguments given and returns the title of the resulting book, so the four
  // expectations below differ only in the file's name and the option.
  auto title = [&](std::vector<std::string> args) {
    args.insert(args.end(), {"-o", bound});
    EXPECT_EQ(Run(args), 0) << err.str();
    const std::vector<uint8_t> program = Read(bound);
    const std::span<const uint8_t> region = BoundRegion(program);
    // An empty title is the expected answer for plain text, so a missing book needs an answer of
    // its own or it would pass for one.
    if (region.empty()) return std::string("<no book>");
    return std::string(
        book::BookHeader(region.subspan(region::kImageAt + book::layout::kHeaderStart).first<book::layout::kHeaderSize>())
            .Title());
  };
  EXPECT_EQ(title({dir.PathOf("book.md")}), "Marked");
  EXPECT_EQ(title({dir.PathOf("notes.txt")}), "");
  EXPECT_EQ(title({dir.PathOf("notes.txt"), "--from", "markdown"}), "Marked");
  // --from outweighs the name: the .md file is read as plain text, and its heading line becomes
  // text and no title.
  EXPECT_EQ(title({dir.PathOf("book.md"), "--from=plain"}), "");
}

// Only a Markdown table is held to the table size: not the same rows in
// fenced code, nor in a plain book.
TEST_F(BindCommand, HoldsOnlyMarkdownTablesToTheTableSize) {
  // The loop stops with the first row past the limit. The two heading rows take 20 bytes and each
  // further row 16, so 16383 of them make 262148 bytes, just over the 262144 that the refusal
  // names. That is 16385 lines, still under the 16800 a book may have.
  std::string rows = "| a | b |\n|---|---|\n";
  while (rows.size() <= kLargestTable) rows += "| cell | cell |\n";
  WriteText(dir.PathOf("fenced.md"), "# Fenced\n\n```\n" + rows + "```\n");
  WriteText(dir.PathOf("rows.txt"), "@title Rows\n@pre\n" + rows + "@end\n");
  for (const char* name : {"fenced.md", "rows.txt"}) {
    Run({"--check", dir.PathOf(name)});
    EXPECT_EQ(err.str().find("this table is larger"), std::string::npos) << name << ": " << err.str();
    // The table of limits has to be there, which shows that the check got that far and did not
    // stop early for another reason without the message sought above.
    EXPECT_NE(out.str().find("  lines"), std::string::npos) << name << ": " << out.str();
  }
}

// Only a paragraph is held to the paragraph size: as much text in fenced
// or indented code, in a tight list or in paragraphs between blank lines
// binds.
TEST_F(BindCommand, HoldsOnlyMarkdownParagraphsToTheParagraphSize) {
  // Repeats a line until the text is just past the limit, by less than one line's length, so the
  // cases here stand close above the size that is still allowed.
  auto repeated = [](const std::string& line) {
    std::string text;
    while (text.size() <= kLargestParagraph) text += line;
    return text;
  };
  // Each text is larger than the limit as a whole, but none has a single paragraph of that size.
  // The links and open brackets are there so that the content would be costly or odd to read if it
  // were taken for one paragraph.
  const std::map<std::string, std::string> binding{
      {"fenced.md", "# Fenced\n\n```\n" + repeated("[a](b) [\n") + "```\n"},
      {"indented.md", "# Indented\n\n" + repeated("    [a](b) [\n")},
      {"list.md", "# List\n\n" + repeated("- [a](b) item\n")},
      {"paragraphs.md", "# Paragraphs\n\n" + repeated("[a](b) words\n\n")},
  };
  for (const auto& [name, text] : binding) {
    WriteText(dir.PathOf(name), text);
    Run({"--check", dir.PathOf(name)});
    EXPECT_EQ(err.str().find("this paragraph is larger"), std::string::npos) << name << ": " << err.str();
  }
  // Size counts however it comes about: one long line, many short lines with no blank line between
  // them, or the text of a list item.
  const std::map<std::string, std::string> refused{
      {"line.md", "# One line\n\n" + repeated("[")},
      {"lines.md", "# Short lines\n\ntext\n" + repeated("x\n")},
      {"item.md", "# An item\n\n- " + repeated("x\n")},
  };
  for (const auto& [name, text] : refused) {
    WriteText(dir.PathOf(name), text);
    EXPECT_EQ(Run({"--check", dir.PathOf(name)}), 1) << name;
    EXPECT_NE(err.str().find(dir.PathOf(name) + ":3:1: this paragraph is larger than 65536 bytes"), std::string::npos)
        << name << ": " << err.str();
  }
}

// More blocks than a book has lines are refused at the first too many, as
// are as many list items; directives and link definitions are no blocks.
TEST_F(BindCommand, RefusesMoreMarkdownBlocksThanABookHasLines) {
  std::string paragraphs, items, definitions = "# Links\n\n";
  // Links and comments come to 16800 each, so counting either kind along with the heading would
  // already pass the limit.
  for (size_t k = 0; k < book::layout::kLineMax; ++k) definitions += "[a" + std::to_string(k) + "]: b\n\n@comment\n\n";
  // One round more than the limit, so that the last paragraph and the last item are the first too
  // many.
  for (size_t k = 0; k <= book::layout::kLineMax; ++k) {
    paragraphs += "x\n\n";
    items += "- x\n";
  }
  WriteText(dir.PathOf("paragraphs.md"), paragraphs);
  WriteText(dir.PathOf("items.md"), items);
  WriteText(dir.PathOf("definitions.md"), definitions);
  for (const auto& [name, line] : {std::pair{"paragraphs.md", 33601}, std::pair{"items.md", 16801}}) {
    EXPECT_EQ(Run({"--check", dir.PathOf(name)}), 1) << name;
    EXPECT_NE(err.str().find(dir.PathOf(name) + ":" + std::to_string(line) +
                             ":1: the book has more than 16800 paragraphs, headings and other blocks"),
              std::string::npos)
        << name << ": " << err.str();
  }
  Run({"--check", dir.PathOf("definitions.md")});
  EXPECT_EQ(err.str().find("other blocks"), std::string::npos) << err.str();
}

// New outputs get the permissions the umask lets through, the program's
// executable bits included; --force replaces a read-only output.
TEST_F(BindCommand, HonoursTheUmaskAndReplacesAReadOnlyOutputWhenForced) {
  struct Case {
    mode_t mask;
    unsigned program, other;
  } cases[] = {{022, 0755, 0644}, {077, 0700, 0600}, {027, 0750, 0640}, {0111, 0666, 0666}};
  for (const Case& c : cases) {
    // The mask is narrowed for the one run only and put back before the ASSERT, which leaves the
    // test at once when it fails.
    const mode_t before = umask(c.mask);
    const std::string outImage = dir.PathOf("out.image");
    // Both files whose modes are looked at are removed, so that each mask works on new files and
    // not on those of the case before.
    std::filesystem::remove(bound);
    std::filesystem::remove(outImage);
    const int bound1 = Run({source, "-o", bound, "--image", outImage, "--phrases", dir.PathOf("out.phrases")});
    umask(before);
    ASSERT_EQ(bound1, 0) << err.str();
    struct stat program {}, written {};
    ASSERT_EQ(stat(bound.c_str(), &program), 0);
    ASSERT_EQ(stat(outImage.c_str(), &written), 0);
    EXPECT_EQ(program.st_mode & 07777, c.program) << std::oct << c.mask;
    EXPECT_EQ(written.st_mode & 07777, c.other) << std::oct << c.mask;
  }
  // Permissions alone make the file read-only here. The refusal has to come from looking at them,
  // as replacing a file in a writable folder does not need the right to write to the file itself.
  ASSERT_EQ(chmod(bound.c_str(), 0444), 0);
  EXPECT_EQ(Run({source, "-o", bound}), 1);
  EXPECT_NE(err.str().find("it is read-only (--force replaces it)"), std::string::npos) << err.str();
  EXPECT_EQ(Run({source, "-o", bound, "--force"}), 0) << err.str();
  EXPECT_FALSE(BoundRegion(Read(bound)).empty());
}

// A failure to write the program says what failed, without pointing at the
// reader, which was found.
TEST_F(BindCommand, AnOutputThatCannotBeWrittenIsNotBlamedOnTheReader) {
  // The folder named missing is never made. The reader is in place, so the hint about where it was
  // looked for would mislead and must not appear.
  EXPECT_EQ(Run({source, "-o", dir.PathOf("missing/bound")}), 1);
  EXPECT_NE(err.str().find("cannot create a file in " + dir.PathOf("missing")), std::string::npos) << err.str();
  EXPECT_EQ(err.str().find("looked for beside"), std::string::npos) << err.str();
}

// One command line that has to be refused, with its exit code and a piece of the message. Names
// are kept symbolic because the temporary folder is known only once the fixture exists, long after
// these rows are built.
struct Refusal {
  const char* name;
  std::vector<std::string> args;  // IMAGE, PHRASES, OUT and DIR stand for the fixture's paths
  int exitCode;
  const char* message;  // DIR stands for the fixture's folder here too
  bool withoutReader = false;
  // The test framework finds this by argument lookup and prints the row's name where it would
  // otherwise dump the bytes of the struct.
  friend void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }
};

class BindCommandRefusals : public BindCommand, public ::testing::WithParamInterface<Refusal> {
 protected:
  // The base SetUp has to run first: it fills the folder and writes the source that the link below
  // leads to.
  void SetUp() override {
    BindCommand::SetUp();
    const uint8_t shortImage[] = {1, 2, 3};
    Write(dir.PathOf("short.image"), shortImage);
    // The right size but nothing in it, so this image passes the size check that stops short.image
    // and is refused for its contents, at a LineCount of 0.
    Write(dir.PathOf("unsound.image"), std::vector<uint8_t>(book::layout::kImageSize, 0));
    std::vector<uint8_t> newer = reader;
    // Only the version number in the region changes, so the file is still recognised as a reader,
    // but as one of version 2 where version 1 is written.
    newer[testing::RegionProgram::kRegionAt + region::kVersionAt] = 2;
    Write(dir.PathOf("newer"), newer);
    // Opening a fifo for reading waits until someone writes to it, and nobody does here. A run
    // that opened it before looking at its type would hang.
    ASSERT_EQ(mkfifo(dir.PathOf("fifo").c_str(), 0600), 0);
    WriteText(dir.PathOf("latin1.txt"), "Caf\xE9 cr\xE8me\nna\xEFve\n");
    std::filesystem::create_directory(dir.PathOf("folder"));
    std::filesystem::create_symlink(source, dir.PathOf("link"));
    WriteText(dir.PathOf("kept"), "a book kept read-only");
    ASSERT_EQ(chmod(dir.PathOf("kept").c_str(), 0444), 0);
    std::string table = "# Wide\n\n| a | b |\n|---|---|\n";
    while (table.size() <= kLargestTable) table += "| cell | cell |\n";
    WriteText(dir.PathOf("table.md"), table);
  }
  std::string Expand(std::string text) const {
    // Each pass searches the text from its start again, so the loop ends because the folder's own
    // path does not contain DIR/. Several paths in one message are replaced in turn.
    for (size_t at; (at = text.find("DIR/")) != std::string::npos;) text.replace(at, 4, dir.PathOf(""));
    // These words count only when they are the whole argument. A message that needs such a path
    // spells it with DIR/, as in DIR/book.image.
    if (text == "IMAGE") return image;
    if (text == "PHRASES") return phrases;
    return text == "OUT" ? bound : text;
  }
  // Every name in the folder with what it holds (regular files) or its type.
  std::map<std::string, std::string> Contents() const {
    std::map<std::string, std::string> all;
    for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(dir.Path())) {
      // Only regular files are read. The fifo is left closed, since reading it would wait without
      // end.
      const std::vector<uint8_t> bytes = e.is_regular_file() ? Read(e.path().string()) : std::vector<uint8_t>{};
      all[e.path().filename().string()] =
          e.is_symlink() ? "link" : e.is_regular_file() ? std::string(bytes.begin(), bytes.end()) : "other";
    }
    return all;
  }
};

TEST_P(BindCommandRefusals, SayWhyAndWriteNothing) {
  std::vector<std::string> args;
  for (const std::string& arg : GetParam().args) args.push_back(Expand(arg));
  // Done before the contents are noted, so that the missing reader is part of the state compared
  // against.
  if (GetParam().withoutReader) std::filesystem::remove(dir.PathOf("quire"));
  const std::map<std::string, std::string> before = Contents();
  EXPECT_EQ(Run(args), GetParam().exitCode);
  EXPECT_NE(err.str().find(Expand(GetParam().message)), std::string::npos) << err.str();
  // A plain comparison within EXPECT_TRUE keeps a failure short; EXPECT_EQ would print the
  // contents of each file, images and programs included.
  EXPECT_TRUE(Contents() == before) << "the folder changed";
  // One row names /dev/null as its output. It lies outside the folder, so the comparison above
  // would not notice it being replaced by a file.
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

// Each row's name becomes part of a test's name, so it has to be unique and made of letters,
// digits or underscores. Messages are matched as a piece of the errors; where one runs over a line
// break, it also fixes what comes next, such as "nothing was written" or the first place in the
// file. PhrasesSwapped is caught by size alone: the phrase table given as the image is 768 bytes.
// A row that needs a new file gets it from SetUp above.
INSTANTIATE_TEST_SUITE_P(
    Cases, BindCommandRefusals,
    ::testing::Values(
        Refusal{"UnknownOption", {"--imag", "IMAGE"}, 2, "unknown option --imag"},
        Refusal{"TwoSources", {"a.txt", "b.txt", "-o", "OUT"}, 2, "one book source at a time (a.txt and b.txt)"},
        Refusal{"SourceWithNothingToWrite", {"DIR/book.txt"}, 2, "nothing to write"},
        Refusal{"ImageWithoutPhrases", {"DIR/book.txt", "--image", "IMAGE"}, 2, "--image and --phrases go together"},
        Refusal{"ReaderWithoutProgram", {"DIR/book.txt", "--reader", "DIR/quire", "--check"}, 2,
                "--reader goes with -o"},
        Refusal{"SourceMissing", {"DIR/none.txt", "-o", "OUT"}, 1, "cannot read"},
        Refusal{"MissingValue", {"--image"}, 2, "--image needs a value"},
        Refusal{"UnknownFormat", {"DIR/book.txt", "--from", "html", "-o", "OUT"}, 2, "--from takes plain or markdown"},
        Refusal{"GivenTwice", {"-o", "OUT", "-o", "OUT"}, 2, "-o is given twice"},
        Refusal{"ChaptersOfAPlainBook", {"DIR/book.txt", "--chapters", "2", "-o", "OUT"}, 2,
                "--chapters chooses the headings that make a Markdown book's chapters"},
        Refusal{"ChaptersOfNoLevel", {"DIR/book.txt", "--from", "markdown", "--chapters", "7", "-o", "OUT"}, 2,
                "--chapters takes the heading level of the chapters, 1 to 6"},
        Refusal{"CodePageWithASource", {"DIR/book.txt", "--codepage", "852", "-o", "OUT"}, 2,
                "--codepage goes with --image without a book source"},
        Refusal{"UnknownCodePage", {"--image", "IMAGE", "--phrases", "PHRASES", "--codepage", "1252", "-o", "OUT"}, 2,
                "--codepage takes one of 437, 850, 852"},
        Refusal{"StrictWithAnImage", {"--image", "IMAGE", "--phrases", "PHRASES", "--strict", "-o", "OUT"}, 2,
                "--strict goes with a book source"},
        Refusal{"SourceIsAFifo", {"DIR/fifo", "-o", "OUT"}, 1,
                "cannot read DIR/fifo: it is not a regular file (give it as standard input, \"-\", to read it)"},
        Refusal{"SourceIsADevice", {"/dev/zero", "--check"}, 1, "cannot read /dev/zero: it is not a regular file"},
        // Files that are plainly no manuscript: one sentence says what they are.
        Refusal{"SourceIsAProgram", {"/bin/ls", "--check"}, 1,
                "quire-bind: /bin/ls is a program, not text: give the manuscript of a book\n/bin/ls:1:"},
        Refusal{"SourceIsLatin1", {"DIR/latin1.txt", "--check"}, 1,
                "quire-bind: DIR/latin1.txt is not UTF-8 but looks like ISO-8859-1 (Latin-1) text: convert it first, "
                "as with iconv -f ISO-8859-1 -t UTF-8\nDIR/latin1.txt:1:4: this is not valid UTF-8"},
        Refusal{"MissingOutput", {"--image", "IMAGE", "--phrases", "PHRASES"}, 2, "nothing to do"},
        Refusal{"ReadOnlyProgram", {"DIR/book.txt", "-o", "DIR/kept"}, 1,
                "refusing to replace DIR/kept: it is read-only (--force replaces it)\nnothing was written"},
        Refusal{"ReadOnlyPhrases", {"DIR/book.txt", "--image", "DIR/new.image", "--phrases", "DIR/kept"}, 1,
                "refusing to replace DIR/kept: it is read-only (--force replaces it)"},
        Refusal{"LargeTable", {"DIR/table.md", "--check"}, 1,
                "quire-bind: DIR/table.md:3:1: this table is larger than 262144 bytes, more than a book can show: "
                "split it into smaller tables\n"},
        Refusal{"ForceWithNothingToWrite", {"DIR/book.txt", "--check", "--force"}, 2,
                "--force goes with a file to write"},
        Refusal{"ImageMissing", {"--image", "DIR/none", "--phrases", "PHRASES", "-o", "OUT"}, 1, "cannot read"},
        Refusal{"ImageTooShort", {"--image", "DIR/short.image", "--phrases", "PHRASES", "-o", "OUT"}, 1,
                "the image is 3 bytes where 359506 are needed"},
        Refusal{"PhrasesSwapped", {"--image", "PHRASES", "--phrases", "IMAGE", "-o", "OUT"}, 1, "the image is 768"},
        Refusal{"UnsoundImage", {"--image", "DIR/unsound.image", "--phrases", "PHRASES", "-o", "OUT"}, 1,
                "is not a sound book: LineCount is 0"},
        Refusal{"NoReaderBeside", {"--image", "IMAGE", "--phrases", "PHRASES", "-o", "OUT"}, 1,
                "looked for beside quire-bind", true},
        // Readers that are not what quire-bind can bind into.
        Refusal{"ReaderIsAnotherProgram", {"DIR/book.txt", "-o", "OUT", "--reader", "/bin/ls"}, 1,
                "/bin/ls is not a Quire reader (it holds no book region)\nnothing was written"},
        Refusal{"ReaderIsAText", {"DIR/book.txt", "-o", "OUT", "--reader", "DIR/bad.txt"}, 1,
                "DIR/bad.txt is not a Quire reader (it holds no book region)"},
        Refusal{"ReaderOfANewerFormat", {"DIR/book.txt", "-o", "OUT", "--reader", "DIR/newer"}, 1,
                "DIR/newer is a Quire reader of a newer format (version 2; version 1 is written here)"},
        Refusal{"ReaderIsAFifo", {"DIR/book.txt", "-o", "OUT", "--reader", "DIR/fifo"}, 1,
                "DIR/fifo is not a Quire reader (it is not a regular file)"},
        Refusal{"ReaderIsAFolder", {"DIR/book.txt", "-o", "OUT", "--reader", "DIR/folder"}, 1,
                "DIR/folder is not a Quire reader (it is not a regular file)"},
        Refusal{"BadReaderWritesNoImageEither",
                {"DIR/book.txt", "--image", "DIR/new.image", "--phrases", "DIR/new.phrases", "-o", "OUT", "--reader",
                 "DIR/bad.txt"},
                1, "is not a Quire reader"},
        // Outputs that would destroy what the run reads, or are no files.
        Refusal{"OutputOntoTheSource", {"DIR/book.txt", "-o", "DIR/book.txt"}, 1,
                "refusing to write DIR/book.txt: it is the book source\nnothing was written"},
        Refusal{"OutputOntoTheSourceByALink", {"DIR/book.txt", "-o", "DIR/link"}, 1,
                "refusing to write DIR/link: it is the book source"},
        Refusal{"ImageOutputOntoTheSource", {"DIR/book.txt", "--image", "DIR/book.txt", "--phrases", "DIR/p"}, 1,
                "refusing to write DIR/book.txt: it is the book source"},
        Refusal{"OutputOntoTheImageRead", {"--image", "IMAGE", "--phrases", "PHRASES", "-o", "IMAGE"}, 1,
                "refusing to write DIR/book.image: it is the book image read by --image"},
        Refusal{"OutputOntoThePhrasesRead", {"--image", "IMAGE", "--phrases", "PHRASES", "-o", "PHRASES"}, 1,
                "refusing to write DIR/book.phrases: it is the phrase table read by --phrases"},
        Refusal{"OutputOntoTheReaderBeside", {"DIR/book.txt", "-o", "DIR/quire"}, 1,
                "refusing to write DIR/quire: it is the reader copied"},
        Refusal{"OutputOntoTheReaderNamed", {"DIR/book.txt", "-o", "DIR/newer", "--reader", "DIR/newer"}, 1,
                "refusing to write DIR/newer: it is the reader copied"},
        Refusal{"OutputOntoQuireBind", {"DIR/book.txt", "-o", "DIR/quire-bind"}, 1,
                "refusing to write DIR/quire-bind: it is quire-bind itself"},
        Refusal{"OutputOntoADevice", {"DIR/book.txt", "-o", "/dev/null"}, 1,
                "refusing to write /dev/null: it is not a regular file"},
        Refusal{"OutputOntoAFifo", {"DIR/book.txt", "-o", "DIR/fifo"}, 1,
                "refusing to write DIR/fifo: it is not a regular file"},
        Refusal{"OutputOntoAFolder", {"DIR/book.txt", "-o", "DIR/folder"}, 1,
                "refusing to write DIR/folder: it is not a regular file"}),
    [](const ::testing::TestParamInfo<Refusal>& row) { return row.param.name; });

}  // namespace
}  // namespace quire::bind
