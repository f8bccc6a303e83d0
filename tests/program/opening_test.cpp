#include <gtest/gtest.h>

#include "platform/pc_keys.h"
#include "program/reader_options.h"
#include "resume/record_store.h"
#include "support/headless_reader.h"
#include "support/temp_directory.h"

namespace quire::testing {
namespace {

namespace keys = platform::pc_keys;
using program::OpeningPlace;
using program::ReadReaderOptions;

constexpr uint64_t kIdentity = 0x5eed;
const platform::PcKey kQuit = keys::Plain('q');

TEST(ReaderOptions, LineAndFindTakeTheNextArgument) {
  const struct {
    std::vector<std::string> commandLine;
    std::optional<uint32_t> line;
    std::optional<std::string> find;
    bool problem;
    std::vector<std::string> arguments;
  } cases[] = {
      {{"--line", "40"}, 40, std::nullopt, false, {}},
      {{"3", "--line", "007"}, 7, std::nullopt, false, {"3"}},
      // A number past any book stays past it, never wrapping round.
      {{"--line", "99999999999"}, 65536, std::nullopt, false, {}},
      {{"--find", "Line 12", "--fresh"}, std::nullopt, "Line 12", false, {}},
      {{"--find", "--line"}, std::nullopt, "--line", false, {}},
      {{"--line"}, std::nullopt, std::nullopt, true, {}},
      {{"--line", "0"}, std::nullopt, std::nullopt, true, {}},
      {{"--line", "+5"}, std::nullopt, std::nullopt, true, {}},
      {{"--find", ""}, std::nullopt, std::nullopt, true, {}},
      {{"--find"}, std::nullopt, std::nullopt, true, {}},
      // +5 is the scheme argument it always was.
      {{"+5"}, std::nullopt, std::nullopt, false, {"+5"}},
  };
  for (const auto& c : cases) {
    const std::string name = ::testing::PrintToString(c.commandLine);
    const program::ReaderOptions options = ReadReaderOptions(c.commandLine);
    EXPECT_EQ(options.opening.line, c.line) << name;
    EXPECT_EQ(options.opening.find, c.find) << name;
    EXPECT_EQ(!options.problem.empty(), c.problem) << name;
    EXPECT_EQ(options.arguments, c.arguments) << name;
  }
}

// A book of three chapters of 300 lines, which would open on the menu.
compiler::BookContents Chapters() {
  compiler::BookContents contents = PlainContents(NumberedLines(900));
  contents.chapterNames = {"One", "Two", "Three"};
  contents.sectionStarts = {1, 301, 601};
  return contents;
}

TEST(Opening, OpensOnThePageOverTheKeptPlaceAndIsKept) {
  TestBook book(Chapters());
  const struct {
    const char* name;
    OpeningPlace opening;
    uint16_t topLine;
  } cases[] = {
      {"line", {450, std::nullopt}, 450},
      {"line beyond the book", {65536, std::nullopt}, 878},
      // Found as / finds: line 1 itself counts, and the first place wins.
      {"find on line 1", {std::nullopt, "line 1"}, 1},
      // The find stands on the page as / shows it, below its top.
      {"find", {std::nullopt, "LINE 612"}, 602},
      // Not found: the kept place, on the page.
      {"find not found", {std::nullopt, "Line 9999"}, 500},
      {"find beyond the code page", {std::nullopt, "Line \u4e00"}, 500},
  };
  for (const auto& c : cases) {
    TempDirectory temp;
    temp.Write("0000000000005eed", "quire reading record 1\nTopLine 500\nHorizontalOffset 0\nCurrentChapter 2\n");
    HeadlessReader r(book.Get(), {}, {}, resume::RecordStore(temp.Path().string(), kIdentity));
    r.Program.OpenAt(c.opening);
    std::string firstRow;
    r.Front.Then([&] { firstRow = r.Row(2); });
    r.Front.Type(kQuit);
    ASSERT_EQ(r.Run(), 0) << c.name;
    EXPECT_EQ(r.State().TopLine(), c.topLine) << c.name;
    // The page, not the chapter menu.
    EXPECT_EQ(firstRow.substr(0, 5 + std::to_string(c.topLine).size()), "Line " + std::to_string(c.topLine))
        << c.name << ": " << firstRow;
    EXPECT_EQ(resume::RecordStore(temp.Path().string(), kIdentity).Load()->TopLine, c.topLine) << c.name;
  }
}

TEST(Opening, JumpsCountCommandsThatMoveThePageElsewhere) {
  TestBook book(Chapters());
  HeadlessReader r(book.Get());
  r.Program.OpenAt({1, std::nullopt});
  std::vector<uint32_t> jumps;
  const auto note = [&] { jumps.push_back(r.Program.Jumps()); };
  r.Front.Then(note);
  r.Front.Type(keys::Extended(keys::kPgDn));  // a scroll
  r.Front.Then(note);
  r.Front.Type(keys::Plain('g'));
  // Not while a question waits for its answer.
  r.Front.Then([&] { EXPECT_FALSE(r.Program.MoveTo(5)); });
  r.Front.TypeText("700");
  r.Front.Type(keys::Plain(keys::kEnter));
  r.Front.Then(note);
  r.Front.Type({keys::Plain('/'), keys::Plain(keys::kEsc)});  // asked, not moved
  r.Front.Then(note);
  // Between commands the page can be sent elsewhere, as no jump.
  r.Front.Then([&] { EXPECT_TRUE(r.Program.MoveTo(40)); });
  r.Front.Then(note);
  std::string firstRow;
  r.Front.Then([&] { firstRow = r.Row(2); });
  r.Front.Type(kQuit);
  ASSERT_EQ(r.Run(), 0);
  EXPECT_EQ(jumps, (std::vector<uint32_t>{0, 0, 1, 1, 1}));
  EXPECT_EQ(r.State().TopLine(), 40);
  EXPECT_EQ(firstRow.substr(0, 8), "Line 40 ");
}

}  // namespace
}  // namespace quire::testing
