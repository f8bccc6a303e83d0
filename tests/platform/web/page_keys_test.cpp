#include "platform/web/page_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "codepage/code_page.h"
#include "platform/pc_keys.h"

namespace quire::platform::web {
namespace {

namespace keys = pc_keys;

struct KeyCase {
  BrowserKey event;
  PageKey::Kind kind;
  PcKey key;
};

constexpr auto kKey = PageKey::Kind::kKey;
constexpr auto kNone = PageKey::Kind::kNone;
constexpr auto kBreak = PageKey::Kind::kBreak;

std::string Describe(const BrowserKey& e) {
  return std::string(e.key) + " " + std::string(e.code) + (e.shift ? " shift" : "") + (e.ctrl ? " ctrl" : "") +
         (e.alt ? " alt" : "") + (e.meta ? " meta" : "");
}

TEST(PageKeys, KeydownEventsGiveThePcKeysOfTheReader) {
  const KeyCase cases[] = {
      {{"PageDown", "PageDown"}, kKey, keys::Extended(keys::kPgDn)},
      {{"PageDown", "PageDown", false, true}, kKey, keys::Extended(keys::kCtrlPgDn)},
      {{"PageUp", "PageUp", false, true}, kKey, keys::Extended(keys::kCtrlPgUp)},
      {{"ArrowUp", "ArrowUp"}, kKey, keys::Extended(keys::kUp)},
      {{"End", "End"}, kKey, keys::Extended(keys::kEnd)},
      {{"Delete", "Delete"}, kKey, keys::Extended(keys::kDel)},
      {{"F1", "F1"}, kKey, keys::F(1)},
      {{"F3", "F3", true}, kKey, keys::ShiftF(3)},
      {{"F10", "F10", false, true}, kKey, keys::CtrlF(10)},
      {{"F10", "F10", false, false, true}, kKey, keys::AltF(10)},
      // Alt and a letter by the key's place, whatever character the layout gives.
      {{"\xC3\xA7", "KeyC", false, false, true}, kKey, keys::Alt('C')},
      {{"q", "KeyQ", false, false, true}, kKey, keys::Alt('Q')},
      {{"Tab", "Tab"}, kKey, keys::Plain(keys::kTab)},
      {{"Tab", "Tab", true}, kKey, keys::Extended(keys::kShiftTab)},
      {{"Enter", "NumpadEnter"}, kKey, keys::Plain(keys::kEnter)},
      {{"Escape", "Escape"}, kKey, keys::Plain(keys::kEsc)},
      {{"Backspace", "Backspace"}, kKey, keys::Plain(keys::kBackspace)},
      {{"q", "KeyQ"}, kKey, keys::Plain('q')},
      {{"M", "KeyM", true}, kKey, keys::Plain('M')},
      {{" ", "Space"}, kKey, keys::Plain(' ')},
      // Typed letters go through the PC character set: e acute is 82h.
      {{"\xC3\xA9", "Digit2"}, kKey, keys::Plain(0x82)},
      // AltGr, as Windows reports it.
      {{"@", "KeyQ", false, true, true}, kKey, keys::Plain('@')},
      {{"c", "KeyC", false, true}, kBreak, {}},
      // The browser's own: a character the PC lacks, F11, other Ctrl and
      // Meta shortcuts, modifiers alone, dead keys.
      {{"\xE2\x82\xAC", "KeyE", false, true, true}, kNone, {}},
      {{"\xE2\x82\xAC", "Digit4"}, kNone, {}},
      {{"F11", "F11"}, kNone, {}},
      {{"C", "KeyC", true, true}, kNone, {}},
      {{"t", "KeyT", false, true}, kNone, {}},
      {{"c", "KeyC", false, false, false, true}, kNone, {}},
      {{"Shift", "ShiftLeft", true}, kNone, {}},
      {{"Dead", "BracketLeft"}, kNone, {}},
      {{"1", "Digit1", false, false, true}, kNone, {}},
  };
  for (const KeyCase& c : cases) {
    const PageKey got = PcKeyFromBrowser(c.event);
    EXPECT_EQ(got.kind, c.kind) << Describe(c.event);
    if (c.kind == kKey) {
      EXPECT_EQ(got.key, c.key) << Describe(c.event) << ": " << int(got.key.character) << "," << int(got.key.scanCode);
    }
  }
}

// Function keys and Alt-letters are marked as the command loop's alone, so
// the page can leave those it does nothing for to the browser.
TEST(PageKeys, OnlyFunctionKeysAndAltLettersAreCommandKeys) {
  EXPECT_TRUE(PcKeyFromBrowser({"F5", "F5"}).commandOnly);
  EXPECT_TRUE(PcKeyFromBrowser({"F10", "F10", true}).commandOnly);
  EXPECT_TRUE(PcKeyFromBrowser({"d", "KeyD", false, false, true}).commandOnly);
  EXPECT_FALSE(PcKeyFromBrowser({"PageDown", "PageDown"}).commandOnly);
  EXPECT_FALSE(PcKeyFromBrowser({"Tab", "Tab"}).commandOnly);
  EXPECT_FALSE(PcKeyFromBrowser({"q", "KeyQ"}).commandOnly);
}

// A typed character becomes its byte in the book's code page; one the page
// lacks is the browser's, even where 437 has it (and the other way round).
TEST(PageKeys, TypedCharactersBecomeBytesOfTheBooksCodePage) {
  struct TypedCase {
    unsigned codePage;
    BrowserKey event;
    PageKey::Kind kind;
    uint8_t byte;
  };
  const TypedCase cases[] = {
      {852, {"\xC5\x82", "Digit3"}, kKey, 0x88},           // l with stroke
      {852, {"\xC5\xBC", "Slash"}, kKey, 0xBE},            // z with dot above
      {852, {"\xC4\x84", "KeyA", false, true, true}, kKey, 0xA4},  // A with ogonek, by AltGr
      {852, {"\xC3\xB1", "Semicolon"}, kNone, 0},          // n with tilde: 437 has it, 852 not
      {437, {"\xC5\x82", "Digit3"}, kNone, 0},
      {437, {"\xC3\xB1", "Semicolon"}, kKey, 0xA4},
      {866, {"\xD0\x96", "Semicolon", true}, kKey, 0x86},  // Cyrillic capital zhe
      {866, {"\xD1\x8F", "KeyZ"}, kKey, 0xEF},             // Cyrillic small ya
      {737, {"\xCF\x89", "KeyV"}, kKey, 0xE0},             // Greek small omega
      {737, {"\xCE\xAC", "KeyA"}, kKey, 0xE1},             // Greek small alpha with tonos
      {737, {"q", "KeyQ"}, kKey, 'q'},
  };
  for (const TypedCase& c : cases) {
    const codepage::CodePage* page = codepage::FindCodePage(c.codePage);
    ASSERT_NE(page, nullptr) << c.codePage;
    const PageKey got = PcKeyFromBrowser(c.event, *page);
    EXPECT_EQ(got.kind, c.kind) << c.codePage << ": " << Describe(c.event);
    if (c.kind == kKey) {
      EXPECT_EQ(got.key, keys::Plain(c.byte)) << c.codePage << ": " << Describe(c.event);
    }
  }
  // Keys that type no character mean the same in every page.
  EXPECT_EQ(PcKeyFromBrowser({"PageDown", "PageDown"}, *codepage::FindCodePage(866)).key, keys::Extended(keys::kPgDn));
}

}  // namespace
}  // namespace quire::platform::web
