#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "codepage/code_page.h"
#include "platform/front_end.h"
#include "platform/printer.h"

namespace quire::platform::web {

// The printer of the page: every byte sent to "LPT1" is kept for the job
// the page hands to the browser, which the front end does when the
// program next waits for a key.
class PagePrinter final : public PrinterDevice {
 public:
  uint8_t Status() override { return printer_status::kReady; }
  IoResult Write(std::string_view bytes, const CancelCheck&) override {
    job_ += bytes;
    return IoResult::Done();
  }
  std::string TakeJob() { return std::move(job_); }

 private:
  std::string job_;
};

// The machine's front end in a web page: screen memory shown as rows of
// text in the page, the page's keydown events as PC keys, waits as
// suspensions of the program that give the page back to the browser.
// Files the program writes, and print jobs, are offered to the user by
// the page at the next wait for a key. The page's script (page.js) holds
// the other half. Screen bytes, typed characters and printed pages are of
// the book's code page.
class PageFrontEnd : public FrontEnd {
 public:
  explicit PageFrontEnd(const codepage::CodePage& codePage);
  ~PageFrontEnd() override;
  PageFrontEnd(const PageFrontEnd&) = delete;
  PageFrontEnd& operator=(const PageFrontEnd&) = delete;

  // The printer that stands for "LPT1"; the machine owns it once attached.
  std::unique_ptr<PrinterDevice> MakePrinter();

  static constexpr int kMinimumRows = 25;

  // What a keydown of the page was.
  enum class KeyTaken { kNo = 0, kKey = 1, kBreak = 2 };
  KeyTaken KeyDown(const char* key, const char* code, int modifiers);
  // A key the page makes itself (for a touch).
  void Type(PcKey key);
  // The window now holds this many rows; a wait for a key ends.
  void Resize(int rows);

  DisplayFacts Display() override;
  void Present(const ScreenView& view) override;
  void CollectKeys(KeyboardBuffer& buffer, bool wait) override;
  // The page's files live in its memory and take every byte at once.
  OutputWaitEnd WaitToWrite(int, KeyboardBuffer&) override { return OutputWaitEnd::kWritable; }
  void Sleep(unsigned milliseconds) override;
  uint64_t NowMilliseconds() override;
  void Bell() override;
  // The browser keeps these for its tabs; Home and End do the same.
  static constexpr std::string_view kKeptKeys[] = {"Ctrl-PgUp", "Ctrl-PgDn"};
  std::span<const std::string_view> KeptKeys() const override { return kKeptKeys; }
  // A tap on an entry chooses it (the page's script).
  void ShowChoices(std::span<const ChoiceArea> entries, int highlighted) override;
  bool BreakRequested() override { return breakRequested_; }
  int NewRows() override;
  void Restore() override {}
  void WriteStandardOutput(std::string_view text) override;
  void WriteStandardError(std::string_view text) override;

 private:
  // Hands what the last command made (files, a print job) to the page.
  void DeliverOutput();

  const codepage::CodePage& codePage_;
  std::deque<PcKey> keys_;
  bool breakRequested_ = false;
  int rows_ = kMinimumRows;  // as the machine was last told
  int newRows_ = 0;          // not yet reported to the machine
  double lastYieldMs_ = 0;
  PagePrinter* printer_ = nullptr;
};

}  // namespace quire::platform::web
