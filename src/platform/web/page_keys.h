#pragma once
#include <cstdint>
#include <string_view>

#include "codepage/code_page.h"
#include "platform/keyboard_buffer.h"

// The browser's keyboard events as the PC keyboard reports them.
namespace quire::platform::web {

// A keydown event as the page sees it: its `key` (the character typed, or
// the key's name such as "PageDown"), its `code` (the key's place on the
// keyboard, such as "KeyC") and the modifiers held.
struct BrowserKey {
  std::string_view key;
  std::string_view code;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

// What a keydown means to the machine: nothing (the browser keeps it), a
// key for the keyboard buffer, or a break (Ctrl-C). Function keys and Alt
// with a letter are only ever commands of the reader's command loop.
struct PageKey {
  enum class Kind { kNone, kKey, kBreak };
  Kind kind = Kind::kNone;
  PcKey key;
  bool commandOnly = false;
};

// Typed characters become the bytes of the book's code page; one it lacks
// is left to the browser.
PageKey PcKeyFromBrowser(const BrowserKey& event,
                         const codepage::CodePage& codePage = codepage::DefaultCodePage());

}  // namespace quire::platform::web
