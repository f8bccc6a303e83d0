#include "platform/web/page_keys.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace quire::platform::web
