/*
 * Calls the prompt functions directly on a started reader whose command loop never runs. Each test
 * first queues a script of keys and callbacks on the front end; a callback queued with Then runs
 * when the script reaches it, while the prompt is still waiting on row 25. There the tests look at
 * text, attributes and cursor, and after the call they check the answer and that the bottom bar is
 * back. The last test passes its characters through the terminal decoder first, so decoder and
 * line editor are checked together.
 */
#include "prompts/prompts.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/pc_keys.h"
#include "platform/terminal/key_decoder.h"
#include "support/headless_reader.h"

namespace quire::testing {
namespace {

namespace keys = platform::pc_keys;
using platform::PcKey;

const std::string kBottomBarStart = " L:   23  23% ";

// A reader started on a 100-line book, showing its first page, with the
// prompts called directly.
struct PromptsFixture {
  PromptsFixture() : book(PlainContents(NumberedLines(100))), r(book.Get()) {
    // Started by hand because Run is not used here: screen first, then keyboard, then the state
    // that draws the page and the bars.
    r.Program.Screen.StartUp();
    r.Program.Keyboard.StartUp();
    r.State().StartUp();
  }
  prompts::Prompts& Prompts() { return r.Program.Prompts; }
  // The question is gone: bottom bar back, cursor hidden.
  void ExpectTidied(const std::string& name) {
    // The question starts in the same column as the bar, so any of it left behind spoils these
    // first 14 characters.
    EXPECT_EQ(r.Row(25).substr(0, kBottomBarStart.size()), kBottomBarStart) << name;
    EXPECT_EQ(r.Attr(1, 25), r.State().StatusAttr()) << name;
    EXPECT_FALSE(r.Machine.Video().CursorVisible()) << name;
  }

  // Members are built in this order and r is constructed from book.Get(), so book has to come
  // first.
  TestBook book;
  HeadlessReader r;
};

TEST(Prompts, ClearBottomRowBlanksItInNormalAttr) {
  PromptsFixture f;
  f.Prompts().ClearBottomRow();
  EXPECT_EQ(f.r.Row(25), std::string(80, ' '));
  // Blanks look alike in any colour, so the attributes are checked cell by cell to show that the
  // bar's colour is gone too.
  for (int column = 1; column <= 80; ++column) EXPECT_EQ(f.r.Attr(column, 25), f.r.State().NormalAttr());
}

TEST(Prompts, ShowMessageWaitsForAPlainEsc) {
  PromptsFixture f;
  // ShowMessage adds the margins, the full stop and the Esc hint. That makes 34 characters, so
  // column 34 is the last one in the prompt colour and column 35 still belongs to the bar.
  const std::string shown = "  Printer not ready.  Press Esc.  ";
  const std::string bar = f.r.Row(25);
  // None of these four may close the message. The last has Esc's number as its scan code, not as
  // its character, so it is a different key.
  f.r.Front.Type({keys::Plain(keys::kEnter), keys::Plain('x'), keys::F(1), keys::Extended(keys::kEsc)});
  bool waited = false;
  f.r.Front.Then([&] {
    waited = true;
    EXPECT_EQ(f.r.Row(25).substr(0, shown.size()), shown);
    EXPECT_EQ(f.r.Attr(1, 25), f.r.State().PromptAttr());
    EXPECT_EQ(f.r.Attr(static_cast<int>(shown.size()), 25), f.r.State().PromptAttr());
    EXPECT_EQ(f.r.Row(25).substr(shown.size()), bar.substr(shown.size())) << "the rest of the row is not cleared";
    EXPECT_EQ(f.r.Attr(35, 25), f.r.State().StatusAttr()) << "the rest of the row keeps the bar";
  });
  f.r.Front.Type(keys::Plain(keys::kEsc));
  f.Prompts().ShowMessage("Printer not ready");
  // If ShowMessage returned early, the callback and its checks would be skipped without a failure;
  // this flag catches that.
  EXPECT_TRUE(waited);
  EXPECT_TRUE(f.r.Front.ScriptDone());
  f.ExpectTidied("ShowMessage");
}

TEST(Prompts, AskYesNo) {
  struct Case {
    const char* name;
    std::vector<PcKey> keys;
    bool answer;
  };
  // The extended key carries 78, the code of the letter N, in its scan code. Taking it for N would
  // answer false, so the Enter behind it has to supply the true.
  const Case cases[] = {
      {"y", {keys::Plain('y')}, true},
      {"Y", {keys::Plain('Y')}, true},
      {"n", {keys::Plain('n')}, false},
      {"Enter is the default yes", {keys::Plain(keys::kEnter)}, true},
      {"Esc, F1, Up and x are ignored", {keys::Plain(keys::kEsc), keys::F(1), keys::Extended(keys::kUp),
                                          keys::Plain('x'), keys::Plain('N')}, false},
      {"extended N (scan code 78) is not N", {keys::Extended('N'), keys::Plain(keys::kEnter)}, true},
  };
  // The default Y is character 32 of this text, which is where the cursor must stand. The video
  // cursor counts from 0, hence the + 1 below.
  const std::string prompt = " Pause after each page ? (Y/N) Y ";
  for (const Case& c : cases) {
    PromptsFixture f;
    bool asked = false;
    // Queued ahead of the keys, so it sees the question before the first of them is read.
    f.r.Front.Then([&] {
      asked = true;
      EXPECT_EQ(f.r.Row(25).substr(0, prompt.size()), prompt) << c.name;
      EXPECT_EQ(f.r.Attr(1, 25), f.r.State().PromptAttr()) << c.name;
      EXPECT_TRUE(f.r.Machine.Video().CursorVisible()) << c.name;
      EXPECT_EQ(f.r.Machine.Video().CursorColumn() + 1, 32) << c.name << ": on the Y";
      EXPECT_EQ(f.r.Machine.Video().CursorRow() + 1, 25) << c.name;
    });
    for (PcKey key : c.keys) f.r.Front.Type(key);
    EXPECT_EQ(f.Prompts().AskYesNo("Pause after each page"), c.answer) << c.name;
    EXPECT_TRUE(asked) << c.name;
    // Guards the ignored keys: Esc taken as a no would also return false, but would leave F1, Up,
    // x and N unread.
    EXPECT_TRUE(f.r.Front.ScriptDone()) << c.name << ": every key read";
    f.ExpectTidied(c.name);
  }
}

TEST(Prompts, OneLetterQuestionThatCanBeCancelled) {
  // The prompt is 18 characters long with the default S at column 17, under the cursor. The
  // accepted letters are given in upper case, and the answer comes back in upper case even when w
  // is typed.
  const prompts::OneLetterQuestion question{"   Which lines? S ", "CSW", 'S', true};
  struct Case {
    const char* name;
    std::vector<PcKey> keys;
    // Holds either an accepted letter or kEsc for a cancelled question, so callers must test for
    // kEsc.
    uint8_t answer;
  };
  const Case cases[] = {
      {"Enter means the default", {keys::Plain(keys::kEnter)}, 'S'},
      {"lower case is accepted", {keys::Plain('w')}, 'W'},
      {"Esc cancels", {keys::Plain(keys::kEsc)}, keys::kEsc},
      {"other keys wait", {keys::Plain('x'), keys::F(1), keys::Extended(keys::kLeft), keys::Plain('c')}, 'C'},
  };
  for (const Case& c : cases) {
    PromptsFixture f;
    f.r.Front.Then([&] {
      EXPECT_EQ(f.r.Text(1, 25, 18), question.prompt) << c.name;
      EXPECT_EQ(f.r.Machine.Video().CursorColumn() + 1, 17) << c.name;
    });
    for (PcKey key : c.keys) f.r.Front.Type(key);
    EXPECT_EQ(f.Prompts().AskOneLetter(question), c.answer) << c.name;
    f.ExpectTidied(c.name);
  }
}

TEST(Prompts, AskText) {
  struct Case {
    const char* name;
    std::vector<PcKey> keys;
    // Empty for a cancelled question, which differs from an empty text accepted with Enter.
    std::optional<std::string> result;
  };
  // The first printable key replaces the default, so x gives "x" and not "oldx"; Backspace instead
  // edits it, giving "ol". Up and Down finish the field just as Enter does.
  const Case cases[] = {
      {"Enter takes the edit", {keys::Plain('x'), keys::Plain(keys::kEnter)}, "x"},
      {"Esc cancels", {keys::Plain('x'), keys::Plain(keys::kEsc)}, std::nullopt},
      {"Down takes the edit", {keys::Plain(keys::kBackspace), keys::Extended(keys::kDown)}, "ol"},
      {"Up takes the edit", {keys::Extended(keys::kUp)}, "old"},
  };
  for (const Case& c : cases) {
    PromptsFixture f;
    f.r.Front.Then([&] {
      EXPECT_EQ(f.r.Text(1, 25, 19), " Text Search - old ") << c.name;
      // The prompt keeps the background bits of the prompt colour, with its foreground set to
      // 0x0F.
      EXPECT_EQ(f.r.Attr(1, 25), (f.r.State().PromptAttr() & 0x70) | 0x0F) << c.name;
      // One blank and the 14 characters of the question fill columns 1 to 15, so the field covers
      // 16 to 52 and the bar resumes at 53.
      EXPECT_EQ(f.r.Attr(16, 25), 0x1F) << c.name << ": the field";
      EXPECT_EQ(f.r.Attr(52, 25), 0x1F) << c.name << ": 37 cells wide";
      EXPECT_EQ(f.r.Attr(53, 25), f.r.State().StatusAttr()) << c.name;
      EXPECT_EQ(f.r.Machine.Video().CursorColumn() + 1, 19) << c.name << ": behind the default";
    });
    for (PcKey key : c.keys) f.r.Front.Type(key);
    EXPECT_EQ(f.Prompts().AskText("Text Search - ", "old"), c.result) << c.name;
    f.ExpectTidied(c.name);
  }
}

// Characters typed in a UTF-8 terminal, through the terminal's decoder and
// the line editor: the search field keeps every one the PC character set
// holds, the file-name field only blank to closing brace.
TEST(Prompts, TypedCharactersOfThePcCharacterSet) {
  struct Case {
    const char* name;
    std::u32string typed;
    std::string search;    // what the search field gives
    std::string fileName;  // what a file-name field gives
  };
  // Expected bytes are PC character codes: e acute is 0x82, sharp s 0xE1. The literal after \xE1
  // is split because the following e is itself a hex digit and would be read into the escape.
  const Case cases[] = {
      {"ASCII", U"abc 1~", "abc 1", "abc 1"},  // ~ is 126: no field takes it
      {"e acute", U"caf\u00E9", "caf\x82", "caf"},
      {"sharp s", U"stra\u00DFe", "stra\xE1" "e", "strae"},
      {"n tilde and a half", U"\u00F1\u00BD", "\xA4\xAB", ""},
      {"box line and block", U"\u2500\u2588", "\xC4\xDB", ""},
      {"no-break space is 255: no field takes it", U"a\u00A0b", "ab", "ab"},
      {"outside the PC set", U"\u20AC\u4E2D", "", ""},
  };
  const platform::terminal::KeyDecoder decoder({});
  for (const Case& c : cases) {
    // The same typing goes into both kinds of field, each time on a new fixture, so no text
    // carries over.
    for (screen::TypableChars chars : {screen::TypableChars::kWithPcCharacters, screen::TypableChars::kBlankToBrace}) {
      PromptsFixture f;
      for (char32_t ch : c.typed) {
        const platform::terminal::DecodedInput decoded = decoder.Decode(platform::terminal::TerminalInput::Character(ch));
        // A character that decodes to no key adds nothing to the script.
        if (decoded.key) f.r.Front.Type(*decoded.key);
      }
      f.r.Front.Type(keys::Plain(keys::kEnter));
      const bool search = chars == screen::TypableChars::kWithPcCharacters;
      // When all characters are refused, Enter still returns an empty text, which is not the same
      // as the empty optional of a cancel.
      EXPECT_EQ(f.Prompts().AskText("Field - ", "", chars), search ? c.search : c.fileName)
          << c.name << (search ? " (search)" : " (file name)");
    }
  }
}

}  // namespace
}  // namespace quire::testing
