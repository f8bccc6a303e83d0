/*
 * Checks the list of keys that the help is made from, and the window that shows it over the page.
 * KeyHelp joins keys with the same effect into one line, and the tests use its output as the list
 * the window must show. The window tests read the screen by a probe while the window is open,
 * since the next key closes it. They also cover the keys a front end adds and those it keeps for
 * itself.
 */
#include "navigation/help_window.h"

#include <gtest/gtest.h>

#include "platform/pc_keys.h"
#include "platform/terminal/terminal_front_end.h"
#include "prompts/answer_help.h"
#include "reader/key_help.h"
#include "support/headless_reader.h"

namespace quire::testing {
namespace {

namespace keys = platform::pc_keys;

constexpr auto& kTerminalKeys = platform::terminal::TerminalFrontEnd::kOwnKeys;

TEST(KeyHelp, JoinsTheKeysThatDoTheSameAndFitsTwoColumns) {
  const std::vector<reader::KeyHelpLine> lines = reader::KeyHelp(kTerminalKeys);
  // Looks a line up by its effect. The fallback text differs from the expected keys, so a missing
  // line fails with a readable message.
  auto keysFor = [&](std::string_view does) {
    for (const reader::KeyHelpLine& line : lines)
      if (line.does == does) return line.keys;
    return std::string("<none>");
  };
  EXPECT_EQ(keysFor("first page"), "Home, Ctrl-PgUp");
  EXPECT_EQ(keysFor("one line on"), "Down, Space");
  EXPECT_EQ(keysFor("8 columns sideways"), "Shift-Tab, Tab");
  EXPECT_EQ(keysFor("this help"), "F1, H");
  EXPECT_EQ(keysFor("quit at once"), "Q, Ctrl-C") << "the terminal's own key joins the loop's";
  EXPECT_EQ(keysFor("three lines"), "Mouse wheel");
  EXPECT_EQ(keysFor("draw all again"), "Ctrl-L");
  for (const reader::KeyHelpLine& line : lines) {
    EXPECT_LE(line.keys.size(), reader::kKeyHelpKeysWidth) << line.keys;
    EXPECT_LE(line.does.size(), reader::kKeyHelpDoesWidth) << line.does;
  }
  // Two columns of at most 14 rows fit the window.
  EXPECT_LE(lines.size(), 28u);
}

TEST(HelpWindow, ListsEveryKeyAndAnswerOverThePageAndGivesItBack) {
  TestBook book(PlainContents(NumberedLines(300)));
  for (const platform::PcKey opener : {keys::F(1), keys::Plain('h'), keys::Plain('H')}) {
    HeadlessReader r(book.Get(), {3, 24, 0x7});  // the smallest display the window is for
    // Gives the headless front end the terminal's keys, so that the window should list the same
    // lines as KeyHelp(kTerminalKeys) below.
    r.Front.AnswerOwnKeys(kTerminalKeys);
    HeadlessReader::Snapshot before{};
    std::vector<std::string> rows;
    // Taken before the opener key, as the reference for the screen after closing.
    r.Front.Then([&] { before = r.Take(); });
    r.Front.Type(opener);
    r.Front.Then([&] {
      for (int row = 1; row <= 24; ++row) rows.push_back(r.Row(row));
    });
    // PgDn would move the page if it were passed on, and the comparison with the earlier snapshot
    // would then fail.
    r.Front.Type(keys::Extended(keys::kPgDn));  // closes the window and does nothing else
    ASSERT_EQ(r.Run(), -1);
    EXPECT_EQ(r.Take(), before);
    std::string shown;
    for (const std::string& row : rows) shown += row + "\n";
    auto lists = [&](std::string_view key, std::string_view does) {
      // The effect starts kKeyHelpKeysWidth + 1 cells after the keys do, so "F1, H" is followed by
      // kKeyHelpKeysWidth - 4 blanks. The unsigned subtraction relies on the keys fitting their
      // width, which the KeyHelp test checks.
      return shown.find(std::string(key) + std::string(reader::kKeyHelpKeysWidth + 1 - key.size(), ' ') +
                        std::string(does)) != std::string::npos;
    };
    for (const reader::KeyHelpLine& line : reader::KeyHelp(kTerminalKeys)) {
      EXPECT_TRUE(lists(line.keys, line.does)) << line.keys << "\n" << shown;
    }
    for (std::string_view answer : prompts::kAnswerHelp) EXPECT_NE(shown.find(answer), std::string::npos) << answer;
    EXPECT_NE(shown.find("Letters work in either case."), std::string::npos) << shown;
    EXPECT_NE(shown.find("Any key closes this window"), std::string::npos) << shown;
    // Inside the frame (columns 2 and 79, rows 2 and 23) the two columns
    // next to each side stay blank.
    ASSERT_EQ(rows.size(), 24u);
    for (int row = 3; row <= 22; ++row) {
      const std::string& text = rows[static_cast<size_t>(row - 1)];
      // Index 2 is column 3, just inside the left frame, and index 76 below is column 77, which
      // with 78 lies just inside the right one.
      EXPECT_EQ(text.substr(2, 2), "  ") << "row " << row << ": " << text;
      EXPECT_EQ(text.substr(76, 2), "  ") << "row " << row << ": " << text;
    }
    // The status bars stay in view.
    EXPECT_EQ(shown.substr(0, 9), "Test Book");
    // On 24 rows the page fills rows 2 to 23, so its last line is 22, and 22 of 300 lines is 7%.
    EXPECT_NE(shown.find(" L:   22   7%"), std::string::npos) << shown;
  }
}

// Kept keys must drop out of a joined line without taking the line along: "Home, Ctrl-PgUp"
// becomes "Home" with its effect still beside it.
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
  // "Home" takes 4 of the kKeyHelpKeysWidth + 1 cells, which leaves the width less 3 as blanks;
  // "End" is one shorter and leaves one more.
  const std::string home = "Home" + std::string(reader::kKeyHelpKeysWidth - 3, ' ') + "first page";
  const std::string end = "End" + std::string(reader::kKeyHelpKeysWidth - 2, ' ') + "last page";
  EXPECT_NE(shown.find(home), std::string::npos) << shown;
  EXPECT_NE(shown.find(end), std::string::npos) << shown;
}

}  // namespace
}  // namespace quire::testing
