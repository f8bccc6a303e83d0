#include "navigation/help_window.h"

#include <gtest/gtest.h>

#include "platform/pc_keys.h"
#include "platform/terminal/terminal_front_end.h"
#include "reader/key_help.h"
#include "support/headless_reader.h"

namespace quire::testing {
namespace {

namespace keys = platform::pc_keys;

TEST(KeyHelp, JoinsTheKeysThatDoTheSameAndFitsTwoColumns) {
  const std::vector<reader::KeyHelpLine> lines = reader::KeyHelp();
  auto keysFor = [&](std::string_view does) {
    for (const reader::KeyHelpLine& line : lines)
      if (line.does == does) return line.keys;
    return std::string("<none>");
  };
  EXPECT_EQ(keysFor("first page"), "Home, Ctrl-PgUp");
  EXPECT_EQ(keysFor("one line on"), "Down, Space");
  EXPECT_EQ(keysFor("8 columns sideways"), "Shift-Tab, Tab");
  EXPECT_EQ(keysFor("this help"), "F1, H");
  EXPECT_EQ(keysFor("quit at once"), "Q");
  for (const reader::KeyHelpLine& line : lines) {
    EXPECT_LE(line.keys.size(), reader::kKeyHelpKeysWidth) << line.keys;
    EXPECT_LE(line.does.size(), reader::kKeyHelpDoesWidth) << line.does;
  }
  for (const platform::OwnKey& own : platform::terminal::TerminalFrontEnd::kOwnKeys) {
    EXPECT_LE(own.key.size(), reader::kKeyHelpKeysWidth) << own.key;
    EXPECT_LE(own.does.size(), reader::kKeyHelpDoesWidth) << own.does;
  }
  // Two columns of at most 13 rows fit the window, with the terminal's keys.
  EXPECT_LE(lines.size() + std::size(platform::terminal::TerminalFrontEnd::kOwnKeys), 26u);
}

TEST(HelpWindow, ListsEveryKeyOverThePageAndGivesItBack) {
  TestBook book(PlainContents(NumberedLines(300)));
  for (const platform::PcKey opener : {keys::F(1), keys::Plain('h'), keys::Plain('H')}) {
    HeadlessReader r(book.Get(), {3, 24, 0x7});  // the smallest display the window is for
    r.Front.AnswerOwnKeys(platform::terminal::TerminalFrontEnd::kOwnKeys);
    HeadlessReader::Snapshot before{};
    std::string shown;
    r.Front.Then([&] { before = r.Take(); });
    r.Front.Type(opener);
    r.Front.Then([&] {
      for (int row = 1; row <= 24; ++row) shown += r.Row(row) + "\n";
    });
    r.Front.Type(keys::Extended(keys::kPgDn));  // closes the window and does nothing else
    ASSERT_EQ(r.Run(), -1);
    EXPECT_EQ(r.Take(), before);
    auto lists = [&](std::string_view key, std::string_view does) {
      return shown.find(std::string(key) + std::string(reader::kKeyHelpKeysWidth + 1 - key.size(), ' ') +
                        std::string(does)) != std::string::npos;
    };
    for (const reader::KeyHelpLine& line : reader::KeyHelp()) EXPECT_TRUE(lists(line.keys, line.does)) << line.keys << "\n" << shown;
    for (const platform::OwnKey& own : platform::terminal::TerminalFrontEnd::kOwnKeys) {
      EXPECT_TRUE(lists(own.key, own.does)) << own.key << "\n" << shown;
    }
    EXPECT_NE(shown.find("Letters work in either case."), std::string::npos) << shown;
    EXPECT_NE(shown.find("Any key closes this window"), std::string::npos) << shown;
    // The status bars stay in view.
    EXPECT_EQ(shown.substr(0, 9), "Test Book");
    EXPECT_NE(shown.find(" L:   22   7%"), std::string::npos) << shown;
  }
}

TEST(HelpWindow, LeavesOutTheKeysTheFrontEndKeeps) {
  static constexpr std::string_view kKept[] = {"Ctrl-PgUp", "Ctrl-PgDn"};
  TestBook book(PlainContents(NumberedLines(300)));
  HeadlessReader r(book.Get(), {3, 24, 0x7});
  r.Front.AnswerKeptKeys(kKept);
  std::string shown;
  r.Front.Type(keys::F(1));
  r.Front.Then([&] {
    for (int row = 1; row <= 24; ++row) shown += r.Row(row) + "\n";
  });
  r.Front.Type(keys::Plain(keys::kEsc));
  ASSERT_EQ(r.Run(), -1);
  EXPECT_EQ(shown.find("Ctrl-Pg"), std::string::npos) << shown;
  const std::string home = "Home" + std::string(reader::kKeyHelpKeysWidth - 3, ' ') + "first page";
  const std::string end = "End" + std::string(reader::kKeyHelpKeysWidth - 2, ' ') + "last page";
  EXPECT_NE(shown.find(home), std::string::npos) << shown;
  EXPECT_NE(shown.find(end), std::string::npos) << shown;
}

}  // namespace
}  // namespace quire::testing
