// The web reader: the reader on the page's front end, showing the book in
// its own book region (the built-in guide, or the book quire-bind --web put
// there). The page's script
// starts a run with quire_run and starts another after the closing screen;
// its keydown, resize and touch handlers reach the run's front end here.
#include <emscripten.h>

#include <memory>
#include <string>
#include <string_view>

#include "book/book.h"
#include "builtin/own_region.h"
#include "platform/machine.h"
#include "platform/pc_keys.h"
#include "platform/web/book_language.h"
#include "platform/web/page/page_front_end.h"
#include "platform/web/page/page_record_store.h"
#include "output/plain_text.h"
#include "program/program.h"

// clang-format off
EM_JS(void, PageShowBook, (const char* title, int length, int tapKey), {
  quirePage.showBook(HEAPU8.slice(title, title + length), tapKey);
});
EM_JS(void, PageShowLanguage, (const char* tag, int length), {
  quirePage.showLanguage(UTF8ToString(tag, length));
});
EM_JS(void, PageBookText, (const char* text, int length), {
  quirePage.showBookText(UTF8ToString(text, length));
});
// clang-format on

namespace {

using quire::platform::web::PageFrontEnd;

// What a run ends with when its book is damaged, as the native reader.
constexpr int kBadBookExitCode = 2;

// The front end and program of the run in progress, for the page's event
// handlers.
PageFrontEnd* g_front = nullptr;
quire::program::Program* g_program = nullptr;

// Room for a keydown's key and code, each a short UTF-8 text.
constexpr int kKeyTextSize = 64;
char g_keyText[2 * kKeyTextSize];

}  // namespace

extern "C" {

// line (0: none) and find (null: none) are the place the page's address
// asks for.
EMSCRIPTEN_KEEPALIVE int quire_run(int line, const char* find) {
  const quire::region::Region region = quire::builtin::OwnRegion();
  PageFrontEnd front(quire::region::CodePageOf(region));
  const std::string problem = quire::region::CheckRegion(region);
  if (!problem.empty()) {
    front.WriteStandardError("The book in this page is damaged: " + problem + "\n");
    return kBadBookExitCode;
  }
  quire::platform::Machine machine(front, {});
  machine.Printer().Attach(front.MakePrinter());
  quire::book::Book book(quire::region::ImageOf(region), quire::book::PhraseTable(quire::region::PhrasesOf(region)),
                         quire::region::CodePageOf(region));
  // A tap on the top bar opens the chapter menu, or the information window
  // of a book without one.
  const char tapKey = book.Header.ChapterCount() > 1 ? 'M' : 'I';
  const std::string title = book.Header.Title();
  PageShowBook(title.data(), static_cast<int>(title.size()), tapKey);
  const std::string_view language = quire::platform::web::LanguageOfCodePage(book.CodePage.Number());
  PageShowLanguage(language.data(), static_cast<int>(language.size()));
  // The page's storage keeps where the reader left this book.
  quire::program::Program program(
      machine, book,
      std::make_unique<quire::platform::web::PageRecordStore>(quire::region::ReadRecord(region).identity,
                                                             quire::navigation::BookmarkList::kMax));
  quire::program::OpeningPlace opening;
  if (line > 0) opening.line = static_cast<uint32_t>(line);
  if (find != nullptr) opening.find = find;
  program.OpenAt(std::move(opening));
  g_front = &front;
  g_program = &program;
  const int code = program.Run();
  g_program = nullptr;
  g_front = nullptr;
  return code;
}

// Where the page writes a keydown's key (first half) and code (second).
EMSCRIPTEN_KEEPALIVE char* quire_key_text() { return g_keyText; }
EMSCRIPTEN_KEEPALIVE int quire_key_text_size() { return kKeyTextSize; }

EMSCRIPTEN_KEEPALIVE int quire_key_down(int modifiers) {
  if (g_front == nullptr) return 0;
  return static_cast<int>(g_front->KeyDown(g_keyText, g_keyText + kKeyTextSize, modifiers));
}

EMSCRIPTEN_KEEPALIVE void quire_type(int character, int scanCode) {
  if (g_front != nullptr) g_front->Type({static_cast<uint8_t>(character), static_cast<uint8_t>(scanCode)});
}

EMSCRIPTEN_KEEPALIVE void quire_resize(int rows) {
  if (g_front != nullptr) g_front->Resize(rows);
}

// Keeps the record of where the reader is now: 0 when the storage refused it.
EMSCRIPTEN_KEEPALIVE int quire_keep_record() { return g_program == nullptr || g_program->KeepRecord() ? 1 : 0; }

// The place for the page's address: the page's top line, and how many
// jumps (a chapter, a search, a line, a bookmark) the reader has made.
EMSCRIPTEN_KEEPALIVE int quire_top_line() { return g_program == nullptr ? 0 : g_program->Reader.TopLine(); }
EMSCRIPTEN_KEEPALIVE int quire_jumps() { return g_program == nullptr ? 0 : static_cast<int>(g_program->Jumps()); }
// Moves the page to line n for an address gone back to; 0 when the reader
// is busy with a command and the page stays.
EMSCRIPTEN_KEEPALIVE int quire_move_to(int n) {
  return g_program != nullptr && n > 0 && g_program->MoveTo(static_cast<uint32_t>(n)) ? 1 : 0;
}

// Gives the page the whole book as plain text, where the book permits
// sending it, for the browser's find and reading tools.
EMSCRIPTEN_KEEPALIVE void quire_book_text() {
  if (g_program == nullptr || !g_program->Reader.Book.Header.AllowsSending()) return;
  std::string text;
  quire::output::WriteBookText(g_program->Reader.Book, [&text](std::string_view piece) {
    text += piece;
    return true;
  });
  PageBookText(text.data(), static_cast<int>(text.size()));
}

// The attribute of the reader's messages on the bottom row.
EMSCRIPTEN_KEEPALIVE int quire_prompt_attr() { return g_program == nullptr ? 0 : g_program->Reader.PromptAttr(); }

}  // extern "C"
