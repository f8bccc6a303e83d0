#include "platform/web/page/page_front_end.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "platform/screen_memory.h"
#include "platform/web/page_keys.h"
#include "platform/web/printed_pages.h"
#include "reader/key_help.h"

// The page's script (page.js) defines quirePage; these are its calls.
// Those declared EM_ASYNC_JS suspend the program until the page resolves
// them, giving the page back to the browser meanwhile.

// clang-format off
EM_JS(void, PageStart, (const uint32_t* glyphs), {
  quirePage.start(FS, Array.from(HEAPU32.subarray(glyphs >> 2, (glyphs >> 2) + 256)));
});
EM_JS(int, PageRows, (), { return quirePage.rows(); });
EM_JS(void, PagePresent, (const uint8_t* cells, int rows, int column, int row, int cursor, int blink), {
  quirePage.present(HEAPU8.subarray(cells, cells + rows * 160), rows, column, row, cursor, blink);
});
EM_ASYNC_JS(void, PageWaitForInput, (), { await quirePage.waitForInput(); });
EM_ASYNC_JS(void, PageSleep, (unsigned milliseconds), { await quirePage.sleep(milliseconds); });
EM_ASYNC_JS(void, PageYield, (), { await quirePage.yieldToBrowser(); });
EM_JS(void, PageBell, (), { quirePage.bell(); });
EM_JS(void, PageWriteOutput, (const char* text, int length), {
  quirePage.writeOutput(UTF8ToString(text, length));
});
EM_JS(void, PageDeliverFiles, (), { quirePage.deliverFiles(); });
EM_JS(void, PagePrintJob, (const uint8_t* bytes, int length, const char* html, int htmlLength), {
  quirePage.printJob(HEAPU8.slice(bytes, bytes + length), UTF8ToString(html, htmlLength));
});
EM_JS(void, PageShowChoices, (const int* areas, int count, int highlighted), {
  quirePage.showChoices(Array.from(HEAP32.subarray(areas >> 2, (areas >> 2) + 3 * count)), highlighted);
});
// clang-format on

namespace quire::platform::web {
namespace {

// Cursor shapes as the page draws them.
constexpr int kCursorHidden = 0, kCursorUnderline = 1, kCursorBlock = 2;
// Modifier bits of a keydown, as the page passes them.
constexpr int kShift = 1, kCtrl = 2, kAlt = 4, kMeta = 8;
// Long work gives the browser a turn this often, so that keys (Esc to
// stop a search) and the screen get through.
constexpr double kYieldIntervalMs = 50;
constexpr mode_t kUsualFileMask = 022;

}  // namespace

PageFrontEnd::PageFrontEnd(const codepage::CodePage& codePage) : codePage_(codePage) {
  // The page's file system starts with a mask that leaves new files no
  // permissions at all; the usual one of a process leaves them readable.
  umask(kUsualFileMask);
  std::array<uint32_t, 256> glyphs{};
  for (int byte = 0; byte < 256; ++byte) glyphs[byte] = codePage_.ToUnicode(static_cast<uint8_t>(byte));
  PageStart(glyphs.data());
  lastYieldMs_ = emscripten_get_now();
}

PageFrontEnd::~PageFrontEnd() { DeliverOutput(); }

std::unique_ptr<PrinterDevice> PageFrontEnd::MakePrinter() {
  auto printer = std::make_unique<PagePrinter>();
  printer_ = printer.get();
  return printer;
}

PageFrontEnd::KeyTaken PageFrontEnd::KeyDown(const char* key, const char* code, int modifiers) {
  const PageKey meaning = PcKeyFromBrowser({key, code, (modifiers & kShift) != 0, (modifiers & kCtrl) != 0,
                                            (modifiers & kAlt) != 0, (modifiers & kMeta) != 0},
                                           codePage_);
  switch (meaning.kind) {
    case PageKey::Kind::kNone: return KeyTaken::kNo;
    case PageKey::Kind::kKey:
      // The browser keeps a command key the reader does nothing for (F5, F6, Alt-D).
      if (meaning.commandOnly && !reader::IsCommandScanCode(meaning.key.scanCode)) return KeyTaken::kNo;
      keys_.push_back(meaning.key);
      return KeyTaken::kKey;
    case PageKey::Kind::kBreak: breakRequested_ = true; return KeyTaken::kBreak;
  }
  return KeyTaken::kNo;
}

void PageFrontEnd::Type(PcKey key) { keys_.push_back(key); }

void PageFrontEnd::Resize(int rows) {
  rows = std::clamp(rows, kMinimumRows, ScreenMemory::kMaxRows);
  if (rows != rows_) {
    rows_ = rows;
    newRows_ = rows;
  }
}

DisplayFacts PageFrontEnd::Display() {
  rows_ = std::clamp(PageRows(), kMinimumRows, ScreenMemory::kMaxRows);
  DisplayFacts facts;
  facts.videoMode = 3;
  facts.rows = static_cast<uint8_t>(rows_);
  return facts;
}

void PageFrontEnd::Present(const ScreenView& view) {
  const int cursor = !view.cursorVisible ? kCursorHidden : view.cursorUnderline ? kCursorUnderline : kCursorBlock;
  PagePresent(view.cells, view.rows, view.cursorColumn, view.cursorRow, cursor, view.blinkEnabled ? 1 : 0);
}

void PageFrontEnd::CollectKeys(KeyboardBuffer& buffer, bool wait) {
  if (!wait && emscripten_get_now() - lastYieldMs_ >= kYieldIntervalMs) {
    PageYield();
    lastYieldMs_ = emscripten_get_now();
  }
  for (;;) {
    while (!keys_.empty()) {
      buffer.Push(keys_.front());
      keys_.pop_front();
    }
    if (!wait || !buffer.Empty() || breakRequested_ || newRows_ != 0) return;
    DeliverOutput();
    PageWaitForInput();
    lastYieldMs_ = emscripten_get_now();
  }
}

void PageFrontEnd::Sleep(unsigned milliseconds) {
  PageSleep(milliseconds);
  lastYieldMs_ = emscripten_get_now();
}

uint64_t PageFrontEnd::NowMilliseconds() { return static_cast<uint64_t>(emscripten_get_now()); }

void PageFrontEnd::Bell() { PageBell(); }

void PageFrontEnd::ShowChoices(std::span<const ChoiceArea> entries, int highlighted) {
  std::vector<int> areas;
  areas.reserve(3 * entries.size());
  for (const ChoiceArea& area : entries) areas.insert(areas.end(), {area.row, area.firstColumn, area.lastColumn});
  PageShowChoices(areas.data(), static_cast<int>(entries.size()), highlighted);
}

int PageFrontEnd::NewRows() { return std::exchange(newRows_, 0); }

void PageFrontEnd::WriteStandardOutput(std::string_view text) {
  PageWriteOutput(text.data(), static_cast<int>(text.size()));
}

void PageFrontEnd::WriteStandardError(std::string_view text) {
  PageWriteOutput(text.data(), static_cast<int>(text.size()));
}

void PageFrontEnd::DeliverOutput() {
  PageDeliverFiles();
  if (printer_ == nullptr) return;
  const std::string job = printer_->TakeJob();
  if (job.empty()) return;
  const std::string pages = PrintedPagesHtml(job, codePage_);
  PagePrintJob(reinterpret_cast<const uint8_t*>(job.data()), static_cast<int>(job.size()), pages.data(),
               static_cast<int>(pages.size()));
}

}  // namespace quire::platform::web
