#include "navigation/drawn_columns.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/headless/headless_front_end.h"
#include "platform/headless/screen_snapshot.h"
#include "platform/machine.h"
#include "reader/text_line.h"
#include "screen/text_screen.h"
#include "support/test_book.h"

namespace quire::navigation {
namespace {

// The columns are right when, for every line and look, each plain character
// given a column is the character the page draws there, and every visible
// character the page draws is given to exactly one plain character.
TEST(DrawnColumns, AgreeWithThePageDrawing) {
  // 127 " the", 128 "ing", 129 "abcd"
  const book::PhraseTable phrases = testing::MakePhrases({" the", "ing", "abcd"});
  const std::vector<std::string> lines = {
      "plain text here",
      "a~b~c \x06" "bold\x05 end~",
      "\ttab then\x7F words\x80",
      std::string(77, 'x') + "\x81" "yz",  // the phrase is cut at 80; nothing follows it
      std::string(72, 'x') + "\tq",        // a tab at 73 fills the row; q is not drawn
      "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789",
      "\x01\x7F\x80 not expanded",
      "\tword",
      "\x81\x7F" " after two phrases",
      "~~~hidden start",
      "",
      std::string(250, 'w') + "\tab",  // the tab is cut at the 255th plain character
  };
  compiler::BookContents contents = testing::PlainContents(lines);
  for (uint8_t margin : {uint8_t{0}, uint8_t{3}}) {
    contents.leftMargin = margin;
    testing::TestBook book(contents, phrases);
    platform::headless::HeadlessFrontEnd front;
    platform::Machine machine(front, {});
    screen::TextScreen screen(machine);
    for (int offset : {0, 1, 2, 3, 4, 5, 9, 30, 100}) {
      const book::LineLook look{0x07, 0x0E, static_cast<uint8_t>(offset), margin};
      for (uint16_t n = 1; n <= lines.size() + 1; ++n) {
        const std::string where = "margin " + std::to_string(margin) + " offset " + std::to_string(offset) +
                                  " line " + std::to_string(n);
        reader::DrawTextLine(book.Get(), screen, look, n, 5);
        std::string plain;
        book::DecodeLine(book.Get(), n, plain, false);
        const PlainColumns columns = DrawnColumns(book.Get(), look, n);
        const std::string row = platform::headless::CellText(machine.Screen(), 1, 5);
        std::set<int> taken;
        for (size_t i = 0; i < plain.size(); ++i) {
          const int column = columns[i];
          if (column == 0) continue;
          ASSERT_LE(column, 80) << where;
          ASSERT_EQ(row[column - 1], plain[i]) << where << " plain " << i;
          ASSERT_TRUE(taken.insert(column).second) << where << " column " << column << " given twice";
          ASSERT_NE(plain[i], '~') << where << ": a hidden mark has no column";
        }
        for (size_t i = plain.size(); i < columns.size(); ++i) ASSERT_EQ(columns[i], 0) << where;
        for (int column = 1; column <= 80; ++column) {
          if (row[column - 1] != ' ') {
            ASSERT_TRUE(taken.count(column)) << where << " column " << column;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace quire::navigation
