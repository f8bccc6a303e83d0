#include "navigation/bookmarks.h"

#include <gtest/gtest.h>

#include "platform/pc_keys.h"
#include "support/headless_reader.h"

namespace quire::testing {
namespace {

namespace keys = platform::pc_keys;
using navigation::BookmarkList;

TEST(BookmarkList, KeepsLinesInOrderOnceEachUpToTheMost) {
  BookmarkList list;
  EXPECT_EQ(list.Add(50), 0u);
  EXPECT_EQ(list.Add(10), 0u);
  EXPECT_EQ(list.Add(30), 1u);
  EXPECT_EQ(list.Add(30), 1u);  // already there
  EXPECT_EQ(list.Lines(), (std::vector<uint16_t>{10, 30, 50}));
  list.Remove(1);
  list.Remove(7);  // no such bookmark
  EXPECT_EQ(list.Lines(), (std::vector<uint16_t>{10, 50}));
  for (uint16_t line = 100; list.Lines().size() < BookmarkList::kMax; ++line) list.Add(line);
  EXPECT_EQ(list.Add(5), BookmarkList::kMax);  // full
  EXPECT_EQ(list.Add(50), 1u);                 // but one there is found
  EXPECT_EQ(list.Lines().front(), 10);

  list.Assign({900, 3, 0, 3, 1200, 7}, 1000);  // a kept list: only lines of this book
  EXPECT_EQ(list.Lines(), (std::vector<uint16_t>{3, 7, 900}));
}

compiler::BookContents ChapterBook() {
  compiler::BookContents contents = PlainContents(NumberedLines(600));
  contents.lines[199] = "\x06" "Bold\x05 words~ that go on and on and on, far longer than the window has room for";
  contents.chapterNames = {"Genesis", "Exodus"};
  contents.sectionStarts = {1, 200};
  return contents;
}

std::string Padded(std::string text) {
  text.resize(62, ' ');
  return text;
}

// Keys typed on the page, the window's rows 7..18 read just before the last
// key closes it.
struct Marked {
  std::vector<std::string> rows;
  uint16_t topLine;
  std::vector<uint16_t> lines;
};

Marked Mark(book::Book& b, const std::vector<platform::PcKey>& typed, uint16_t startLine) {
  HeadlessReader r(b, {3, 24, 0x7});
  r.Front.Type(keys::Plain(keys::kEsc));  // from the chapter menu to the page
  r.Front.Then([&] {
    r.State().SetTopLine(startLine);
    r.State().DrawPage();
  });
  Marked marked;
  for (size_t i = 0; i < typed.size(); ++i) {
    if (i + 1 == typed.size()) {
      r.Front.Then([&] {
        for (int row = 7; row <= 18; ++row) marked.rows.push_back(r.Text(9, row, 62));
      });
    }
    r.Front.Type(typed[i]);
  }
  EXPECT_EQ(r.Run(), -1);
  marked.topLine = r.State().TopLine();
  marked.lines = r.Program.Marks.Bookmarks.Lines();
  return marked;
}

TEST(BookmarksWindow, AddsRemovesAndGoes) {
  TestBook book(ChapterBook());
  const platform::PcKey b = keys::Plain('b'), ins = keys::Extended(keys::kIns), del = keys::Extended(keys::kDel),
                        esc = keys::Plain(keys::kEsc), enter = keys::Plain(keys::kEnter),
                        up = keys::Extended(keys::kUp);

  // Ins and A add the page; Esc closes and keeps them.
  Marked m = Mark(book.Get(), {b, ins, esc, keys::Extended(keys::kPgDn), b, keys::Plain('a'), esc}, 200);
  EXPECT_EQ(m.lines, (std::vector<uint16_t>{200, 221}));  // a page is 21 lines on at 24 rows
  m = Mark(book.Get(), {b, ins, esc, keys::Extended(keys::kPgDn), b, keys::Plain('A'), esc}, 200);
  EXPECT_EQ(m.lines, (std::vector<uint16_t>{200, 221}));
  // Each row: the number, the chapter, the first words whole (no marks).
  EXPECT_EQ(m.rows[0], Padded("  200  Exodus                Bold words that go on and on and"));
  EXPECT_EQ(m.rows[1], Padded("  221  Exodus                Line 221"));
  EXPECT_EQ(m.rows[2], std::string(62, ' '));
  EXPECT_EQ(m.topLine, 221);

  // Enter goes to the highlighted one; Del removes it.
  m = Mark(book.Get(), {b, ins, esc, keys::Extended(keys::kPgDn), b, ins, up, enter}, 200);
  EXPECT_EQ(m.topLine, 200);
  m = Mark(book.Get(), {b, ins, esc, keys::Extended(keys::kPgDn), b, ins, up, del, esc}, 200);
  EXPECT_EQ(m.lines, (std::vector<uint16_t>{221}));
  EXPECT_EQ(m.topLine, 221);
  // Del on the last, highlighted bookmark: the highlight falls back to the
  // one before, which Enter goes to; with none left, Enter does nothing.
  m = Mark(book.Get(), {b, ins, esc, keys::Extended(keys::kPgDn), b, ins, del, enter}, 200);
  EXPECT_EQ(m.lines, (std::vector<uint16_t>{200}));
  EXPECT_EQ(m.topLine, 200);
  m = Mark(book.Get(), {b, ins, del, enter, esc}, 10);
  EXPECT_TRUE(m.lines.empty());
  EXPECT_EQ(m.topLine, 10);
  m = Mark(book.Get(), {b, del, enter, esc}, 10);  // nothing to remove or go to
  EXPECT_TRUE(m.lines.empty());
  EXPECT_EQ(m.rows[0], Padded("No bookmarks yet."));
  EXPECT_EQ(m.topLine, 10);

  // A full list takes no more: the highlight stays on a bookmark, and
  // Enter goes to it.
  std::vector<platform::PcKey> full;
  for (size_t i = 0; i < BookmarkList::kMax; ++i) {
    full.insert(full.end(), {b, ins, esc, keys::Extended(keys::kPgDn)});
  }
  full.insert(full.end(), {b, ins, enter});
  m = Mark(book.Get(), full, 1);
  EXPECT_EQ(m.lines.size(), BookmarkList::kMax);
  EXPECT_EQ(m.lines.back(), 232);
  EXPECT_EQ(m.topLine, 1) << "the first bookmark, where the highlight starts";

  // A bookmark on the last page goes to End's page at most.
  m = Mark(book.Get(), {b, ins, esc, keys::Extended(keys::kHome), b, enter}, 595);
  EXPECT_EQ(m.topLine, 579);
}

TEST(BookmarksWindow, TellsTheFrontEndWhereEachBookmarkStands) {
  TestBook book(ChapterBook());
  HeadlessReader r(book.Get(), {3, 24, 0x7});
  r.Front.Type(keys::Plain(keys::kEsc));
  r.Front.Type(keys::Plain('b'));
  std::vector<platform::ChoiceArea> empty{{0, 0, 0}};
  r.Front.Then([&] { empty = r.Front.Choices(); });
  r.Front.Type(keys::Extended(keys::kIns));
  r.Front.Type(keys::Plain(keys::kEsc));
  r.Front.Type(keys::Extended(keys::kPgDn));
  r.Front.Type(keys::Plain('b'));
  r.Front.Type(keys::Extended(keys::kIns));
  std::vector<platform::ChoiceArea> shown;
  int highlighted = -1;
  std::vector<std::string> texts;
  r.Front.Then([&] {
    shown = r.Front.Choices();
    highlighted = r.Front.HighlightedChoice();
    for (const platform::ChoiceArea& a : shown) texts.push_back(r.Text(a.firstColumn + 1, a.row, 5));
  });
  r.Front.Type(keys::Plain(keys::kEsc));
  bool emptied = false;
  r.Front.Then([&] { emptied = r.Front.Choices().empty(); });
  EXPECT_EQ(r.Run(), -1);
  EXPECT_TRUE(empty.empty()) << "no bookmarks, nothing to choose";
  EXPECT_EQ(texts, (std::vector<std::string>{"    1", "   22"}));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].row, 7);
  EXPECT_EQ(shown[0].lastColumn - shown[0].firstColumn + 1, 64) << "the whole bar";
  EXPECT_EQ(highlighted, 1) << "the bookmark just added";
  EXPECT_TRUE(emptied) << "the window closed";
}

TEST(BookmarksWindow, GivesThePageBack) {
  TestBook book(PlainContents(NumberedLines(600)));
  HeadlessReader r(book.Get(), {3, 24, 0x7});
  HeadlessReader::Snapshot before{};
  r.Front.Then([&] { before = r.Take(); });
  r.Front.Type({keys::Plain('b'), keys::Extended(keys::kIns), keys::Plain(keys::kEsc)});
  ASSERT_EQ(r.Run(), -1);
  EXPECT_EQ(r.Take(), before);
}

}  // namespace
}  // namespace quire::testing
