/*
 * Runs the line editor against scripted keys and checks what it returns, what it leaves on the
 * screen and where the cursor ends. A test queues its keys on the front end first and then calls
 * the editor, which takes them until one ends the edit. Checks in the middle of an edit are queued
 * among the keys as callbacks. The dots the fixture puts on the screen show which cells the editor
 * wrote and which it left alone.
 */
#include "screen/line_editor.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "platform/headless/headless_front_end.h"
#include "platform/headless/screen_snapshot.h"
#include "platform/pc_keys.h"

namespace quire::screen {
namespace {

namespace keys = platform::pc_keys;
using platform::PcKey;

// Plain keys carry a character and extended keys a scan code. The two ranges overlap, as Up has
// the code 72 and so has the letter H, so the kind of key matters as much as its number.
const PcKey kEnter = keys::Plain(keys::kEnter), kEsc = keys::Plain(keys::kEsc);
const PcKey kBack = keys::Plain(keys::kBackspace);
const PcKey kLeft = keys::Extended(keys::kLeft), kRight = keys::Extended(keys::kRight);
const PcKey kHome = keys::Extended(keys::kHome), kEnd = keys::Extended(keys::kEnd);
const PcKey kDel = keys::Extended(keys::kDel), kIns = keys::Extended(keys::kIns);
const PcKey kUp = keys::Extended(keys::kUp), kDown = keys::Extended(keys::kDown);

// A key script: text as plain keys, and single keys.
using Step = std::variant<const char*, PcKey>;

// The screen and keyboard services of one headless machine, with the
// screen filled with dots so that the cells the editor writes stand out.
struct EditorFixture {
  explicit EditorFixture(platform::DisplayFacts facts = {})
      : front(facts), machine(front, {}), screen(machine), keyboard(machine, screen), editor(machine, keyboard) {
    screen.StartUp();
    keyboard.StartUp();
    screen.FillArea(1, 1, 80, 25, 7, 0, '.');
  }
  // Only queues the keys, in the order given; the editor takes them later, when it asks for input.
  void Type(std::initializer_list<Step> steps) {
    for (const Step& step : steps) {
      if (const auto* text = std::get_if<const char*>(&step)) {
        front.TypeText(*text);
      } else {
        front.Type(std::get<PcKey>(step));
      }
    }
  }
  std::string Cells(int column, int row, int count) const {
    return platform::headless::CellText(machine.Screen(), column, row, count);
  }
  uint8_t Attr(int column, int row) const { return platform::headless::AttrAt(machine.Screen(), column, row); }

  // The editor is built from the machine and the keyboard, and those from the members above them,
  // so this order has to stay.
  platform::headless::HeadlessFrontEnd front;
  platform::Machine machine;
  TextScreen screen;
  Keyboard keyboard;
  LineEditor editor;
};

TEST(LineEditor, EditFieldKeyScripts) {
  struct Case {
    const char* name;
    const char* defaultText;
    uint16_t width;
    bool insert;
    // The array behind each list lives as long as cases does, because the list is initialised in
    // place as a member of the aggregate.
    std::initializer_list<Step> script;
    const char* result;
    uint8_t termKey;
    // Dots mark cells that were never written. A default is drawn without padding, so \"abc\"
    // leaves dots behind it, while clearing it on the first key or leaving with Esc blanks the
    // field to its full width. Backspace and Del blank just the one cell they free.
    const char* cells;  // the field's cells and the two after it
    // Counts from 1 at the field's first cell, so width + 1 means the cursor stands behind the
    // field, as it does after Esc.
    int cursor;         // field position of the cursor at the end
  };
  // A full field shows how the modes differ. With width 5 and \"abcdefg\", insert mode drops f and
  // g and gives \"abcde\"; overwrite mode keeps the cursor on the fifth cell, where e, f and g
  // replace each other, and gives \"abcdg\". In the Esc case the edits reach \"x\" before Esc
  // throws them away and returns \"abc\".
  const Case cases[] = {
      {"first typable key clears the default", "abc", 10, true, {"x", kEnter}, "x", 13, "x         ..", 2},
      {"Left, then x inserts", "abc", 10, true, {kLeft, "x", kEnter}, "abxc", 13, "abxc........", 4},
      {"Left, then x overwrites", "abc", 10, false, {kLeft, "x", kEnter}, "abx", 13, "abx.........", 4},
      {"Backspace first trims the default", "abc", 10, true, {kBack, kEnter}, "ab", 13, "ab .........", 3},
      {"End, then Enter keeps the default", "abc", 10, true, {kEnd, kEnter}, "abc", 13, "abc.........", 4},
      {"Esc after edits shows the default and blanks", "abc", 10, true, {"xy", kLeft, kDel, kEsc}, "abc", 27,
       "abc       ..", 11},
      {"a full field drops keys in insert mode", "", 5, true, {"abcdefg", kEnter}, "abcde", 13, "abcde..", 5},
      {"a full field replaces its last cell in overwrite mode", "", 5, false, {"abcdefg", kEnter}, "abcdg", 13,
       "abcdg..", 5},
      {"tilde first leaves the default and ends the first-key state", "abc", 10, true, {"~", "x", kEnter}, "abcx",
       13, "abcx........", 5},
      {"Tab first does the same", "abc", 10, true, {"\t", "x", kEnter}, "abcx", 13, "abcx........", 5},
      {"a character from 128 up does the same", "abc", 10, true, {keys::Plain(200), "x", kEnter}, "abcx", 13,
       "abcx........", 5},
      {"an unbound extended key does the same", "abc", 10, true, {keys::F(1), "x", kEnter}, "abcx", 13,
       "abcx........", 5},
      {"a blank first clears and leaves one blank", "abc", 10, true, {" ", kEnter}, " ", 13, "          ..", 2},
      {"Up ends the edit with the text", "abc", 10, true, {"x", kUp}, "x", 72, "x         ..", 2},
      {"Down ends the edit with the text", "abc", 10, true, {kLeft, kDown}, "abc", 80, "abc.........", 3},
      {"capital H is text, not Up", "abc", 10, true, {"H", kEnter}, "H", 13, "H         ..", 2},
      {"Home, then x goes in front", "abc", 10, true, {kHome, "x", kEnter}, "xabc", 13, "xabc........", 2},
      {"Del removes under the cursor and blanks the freed cell", "abc", 10, true, {kHome, kRight, kDel, kEnter},
       "ac", 13, "ac .........", 2},
      {"Del past the end changes nothing", "abc", 10, true, {kDel, kEnter}, "abc", 13, "abc.........", 4},
      {"Right stops one past the text", "abc", 10, true, {kHome, kRight, kRight, kRight, kRight, kRight, kEnter},
       "abc", 13, "abc.........", 4},
      {"Right stops on the last cell", "abcde", 5, true, {kHome, kRight, kRight, kRight, kRight, kRight, kEnter},
       "abcde", 13, "abcde..", 5},
      {"Backspace and Left at the start do nothing", "abc", 10, true, {kHome, kBack, kLeft, kEnter}, "abc", 13,
       "abc.........", 1},
      {"Backspace in the middle", "abcd", 10, true, {kLeft, kLeft, kBack, kEnter}, "acd", 13, "acd ........", 2},
      {"End on a full field stands on the last character", "abcde", 5, true, {kEnd, "x", kEnter}, "abcde", 13,
       "abcde..", 5},
      {"End on a full field, overwrite replaces it", "abcde", 5, false, {kEnd, "x", kEnter}, "abcdx", 13,
       "abcdx..", 5},
      {"overwrite in the middle writes one cell", "abcd", 10, false, {kHome, "xy", kEnter}, "xycd", 13,
       "xycd........", 3},
      {"a default as long as the field takes no typing", "abcde", 5, true, {"x", kEnter}, "x", 13, "x    ..", 2},
  };
  for (const Case& c : cases) {
    EditorFixture f;
    f.editor.InsertMode = c.insert;
    // The keys must be queued before the call, as EditField returns only on a key that ends the
    // edit. Every script therefore ends with Enter, Esc, Up or Down.
    f.Type(c.script);
    uint8_t termKey = 0;
    const std::string result = f.editor.EditField(11, 5, c.width, 0x1F, c.defaultText, termKey);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(termKey, c.termKey) << c.name;
    // Codes 72 and 80 are also the letters H and P, so a caller needs this flag to know that the
    // edit ended on an arrow key.
    EXPECT_EQ(f.keyboard.ExtendedKey, c.termKey == 72 || c.termKey == 80) << c.name;
    EXPECT_EQ(f.Cells(11, 5, c.width + 2), c.cells) << c.name;
    // The field starts at column 11, so taking off 10 turns the screen column into a position that
    // starts at 1.
    EXPECT_EQ(f.keyboard.CursorColumn() - 10, c.cursor) << c.name;
    EXPECT_EQ(f.keyboard.CursorRow(), 5) << c.name;
    EXPECT_EQ(f.Attr(11, 5), std::string_view(c.cells)[0] == '.' ? 0x07 : 0x1F) << c.name;
  }
}

TEST(LineEditor, DefaultShownWithTheEditCursorBehindIt) {
  EditorFixture f;
  bool checked = false;
  // Queued ahead of Enter, this runs after the default is drawn and before the edit ends. The flag
  // makes the test fail if the callback never runs.
  f.front.Then([&] {
    checked = true;
    EXPECT_EQ(f.Cells(11, 5, 4), "abc.");
    EXPECT_EQ(f.keyboard.CursorColumn(), 14);
    EXPECT_TRUE(f.machine.Video().CursorVisible());
  });
  f.Type({kEnter});
  uint8_t termKey = 0;
  f.editor.EditField(11, 5, 10, 0x1F, "abc", termKey);
  EXPECT_TRUE(checked);
}

TEST(LineEditor, InsertModeHoldsForLaterFields) {
  EditorFixture f;
  uint8_t termKey = 0;
  // Ins switches to overwriting and also ends the first-key state, so x is added to the default
  // instead of clearing it. At the end of the text both modes give the same result; the next
  // field, where x replaces c, shows that the switch held.
  f.Type({kIns, "x", kEnter});
  EXPECT_EQ(f.editor.EditField(11, 5, 10, 0x1F, "abc", termKey), "abcx");
  f.Type({kLeft, "x", kEnter});
  EXPECT_EQ(f.editor.EditField(11, 6, 10, 0x1F, "abc", termKey), "abx") << "still overwriting";
  f.Type({kIns, kLeft, "x", kEnter});
  EXPECT_EQ(f.editor.EditField(11, 7, 10, 0x1F, "abc", termKey), "abxc") << "inserting again";
}

TEST(LineEditor, AskFieldColoursThePromptAndFieldWhileEditingOnly) {
  struct Case {
    const char* name;
    platform::DisplayFacts facts;
    uint8_t fieldAttr;
  };
  const Case cases[] = {{"colour", {}, 0x1F}, {"mono", {7, 25, 0x7}, 0x70}};
  for (const Case& c : cases) {
    EditorFixture f(c.facts);
    // Dropping bit 7 turns the background Ch into 4, and with foreground 15 the prompt becomes
    // 4Fh.
    const uint8_t callerAttr = 0xCE;  // bit 7 set: the prompt drops it
    bool checked = false;
    f.Type({"x"});
    // Stands between x and y in the queue, so it sees the field with x typed and the default
    // already cleared. The prompt takes columns 1 to 8 and the field 9 to 16.
    f.front.Then([&] {
      checked = true;
      EXPECT_EQ(f.Cells(1, 25, 17), " Find - x       .") << c.name;
      EXPECT_EQ(f.Attr(1, 25), 0x4F) << c.name << ": bright white over the caller's background";
      EXPECT_EQ(f.Attr(8, 25), 0x4F) << c.name;
      EXPECT_EQ(f.Attr(9, 25), c.fieldAttr) << c.name;
      EXPECT_EQ(f.Attr(16, 25), c.fieldAttr) << c.name;
      EXPECT_EQ(f.Attr(17, 25), 0x07) << c.name << ": nothing past the field";
    });
    f.Type({"y", kEnter});
    // Goes in as the default and comes back as the result.
    std::string answer = "abc";
    uint8_t termKey = 0;
    f.editor.AskField(1, 25, 8, callerAttr, " Find - ", answer, termKey);
    EXPECT_TRUE(checked) << c.name;
    EXPECT_EQ(answer, "xy") << c.name;
    EXPECT_EQ(termKey, 13) << c.name;
    EXPECT_EQ(f.Cells(1, 25, 17), " Find - xy      .") << c.name;
    // On return both prompt and field take the caller's attribute unchanged, with bit 7 set again.
    for (int column = 1; column <= 16; ++column) EXPECT_EQ(f.Attr(column, 25), callerAttr) << c.name << " " << column;
    EXPECT_EQ(f.keyboard.CursorColumn(), 17) << c.name << ": behind the last blank";
    EXPECT_TRUE(f.machine.Video().CursorVisible()) << c.name;
  }
}

TEST(LineEditor, AskFieldEscGivesTheDefaultBack) {
  EditorFixture f;
  f.Type({"xyz", kEsc});
  std::string answer = "abc";
  uint8_t termKey = 0;
  f.editor.AskField(1, 25, 8, platform::Console::kNormalAttr, " Find - ", answer, termKey);
  EXPECT_EQ(answer, "abc");
  EXPECT_EQ(termKey, 27);
  EXPECT_EQ(f.Cells(1, 25, 17), " Find - abc     .");
}

}  // namespace
}  // namespace quire::screen
