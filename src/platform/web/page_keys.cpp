#include "platform/web/page_keys.h"

#include <array>
#include <optional>

#include "codepage/utf8.h"
#include "platform/pc_keys.h"

namespace quire::platform::web {
namespace {

using pc_keys::Extended;
using pc_keys::Plain;

PageKey Key(PcKey key) { return {PageKey::Kind::kKey, key}; }
PageKey CommandKey(PcKey key) { return {PageKey::Kind::kKey, key, true}; }

// The one code point of a key that types a character, if it is one.
std::optional<char32_t> SingleCodePoint(std::string_view text) {
  const std::optional<codepage::Utf8Char> c = codepage::DecodeUtf8Char(text);
  if (!c || c->length != text.size()) return std::nullopt;
  return c->code;
}

// A key's name and its scan code, or the character it types.
struct NamedKey {
  std::string_view name;
  uint8_t value;
};

// Keys reported as character 0 and a scan code.
constexpr std::array kExtendedKeys = {
    NamedKey{"ArrowUp", pc_keys::kUp},     NamedKey{"ArrowDown", pc_keys::kDown},
    NamedKey{"ArrowLeft", pc_keys::kLeft}, NamedKey{"ArrowRight", pc_keys::kRight},
    NamedKey{"Home", pc_keys::kHome},      NamedKey{"End", pc_keys::kEnd},
    NamedKey{"Insert", pc_keys::kIns},     NamedKey{"Delete", pc_keys::kDel},
};

// Keys that type a control character.
constexpr std::array kControlKeys = {
    NamedKey{"Enter", pc_keys::kEnter},
    NamedKey{"Escape", pc_keys::kEsc},
    NamedKey{"Backspace", pc_keys::kBackspace},
};

std::optional<PcKey> FunctionKey(const BrowserKey& event) {
  if (event.key.size() < 2 || event.key.size() > 3 || event.key[0] != 'F') return std::nullopt;
  int n = 0;
  for (char c : event.key.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > 10) return std::nullopt;
  if (event.alt) return pc_keys::AltF(n);
  if (event.ctrl) return pc_keys::CtrlF(n);
  if (event.shift) return pc_keys::ShiftF(n);
  return pc_keys::F(n);
}

// Alt and a letter key, found by the key's place so that a layout that
// types another character with Alt (as macOS does) still gives the letter.
std::optional<PcKey> AltLetter(const BrowserKey& event) {
  constexpr std::string_view kPrefix = "Key";
  if (event.code.size() != kPrefix.size() + 1 || !event.code.starts_with(kPrefix)) return std::nullopt;
  const char letter = event.code.back();
  if (letter < 'A' || letter > 'Z') return std::nullopt;
  return pc_keys::Alt(letter);
}

}  // namespace

PageKey PcKeyFromBrowser(const BrowserKey& event, const codepage::CodePage& codePage) {
  if (event.meta) return {};
  for (const NamedKey& named : kExtendedKeys) {
    if (event.key == named.name && !event.alt) return Key(Extended(named.value));
  }
  if (event.key == "PageUp" && !event.alt) return Key(Extended(event.ctrl ? pc_keys::kCtrlPgUp : pc_keys::kPgUp));
  if (event.key == "PageDown" && !event.alt) return Key(Extended(event.ctrl ? pc_keys::kCtrlPgDn : pc_keys::kPgDn));
  if (std::optional<PcKey> key = FunctionKey(event)) return CommandKey(*key);
  if (event.ctrl && event.alt) {
    // AltGr, as Windows reports it, types the character of the key.
    if (std::optional<char32_t> point = SingleCodePoint(event.key)) {
      if (std::optional<uint8_t> byte = codePage.FromUnicode(*point)) return Key(Plain(*byte));
    }
    return {};
  }
  if (event.alt) {
    if (std::optional<PcKey> key = AltLetter(event)) return CommandKey(*key);
    return {};
  }
  if (event.key == "Tab") return Key(event.shift ? Extended(pc_keys::kShiftTab) : Plain(pc_keys::kTab));
  if (event.ctrl) {
    // Ctrl-Shift-C belongs to the browser.
    if (event.key == "c" || (event.key == "C" && !event.shift)) return {PageKey::Kind::kBreak, {}};
    return {};
  }
  for (const NamedKey& named : kControlKeys) {
    if (event.key == named.name) return Key(Plain(named.value));
  }
  if (std::optional<char32_t> point = SingleCodePoint(event.key)) {
    if (*point >= 0x20) {
      if (std::optional<uint8_t> byte = codePage.FromUnicode(*point)) return Key(Plain(*byte));
    }
  }
  return {};
}

}  // namespace quire::platform::web
