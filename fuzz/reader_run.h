#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "book/book.h"
#include "platform/headless/headless_front_end.h"
#include "platform/machine.h"
#include "program/program.h"
#include "sample_books.h"

namespace quire::fuzz {

// What stands behind "LPT1" for a run.
enum class PrinterKind : uint8_t {
  kReady,         // takes everything
  kNeverThere,    // nothing attached: not ready
  kOutOfPaper,    // attached, but its status says no
  kGoesAway,      // takes some bytes, then every write fails
};

struct RunSetup {
  platform::DisplayFacts display;
  PrinterKind printer = PrinterKind::kReady;
  size_t printerBytes = 0;  // what a printer that goes away takes first
  std::string folder;       // where sent files go: a folder of the fuzz run's own
};

// One whole reader on a headless machine over a sample book, driven by keys
// typed ahead, with the checks that must hold however it is driven. After
// every key: TopLine within the book, the sideways scroll and the chapter
// within their ranges, at most the one framed window the reader opens, no
// cell below the screen's last row ever written, a shown cursor inside the
// screen. After a way out (Esc and N, five times, which ends every
// question, message, window and run of output and closes the quit question
// again): back on the page with no window open and the cursor hidden, the
// page rows showing exactly the lines from TopLine, the bottom bar the
// position and the top bar the title. A failed check names itself on
// standard error and aborts.
class ReaderRun {
 public:
  ReaderRun(const SampleBook& sample, const RunSetup& setup);
  ReaderRun(const ReaderRun&) = delete;
  ReaderRun& operator=(const ReaderRun&) = delete;

  // A key, then the checks after it.
  void Type(platform::PcKey key);
  void TypeWayOut();

  // Runs to the end of the keys: the exit code, or -1 when the keys ran
  // out first. Either way the checks of the end hold (a program that ended
  // gave exit code 0 and its framed windows back).
  int Run();

  size_t KeysTyped() const { return keys_; }
  // Keys the program read, each followed by its checks.
  size_t KeysRead() const { return keysRead_; }
  size_t PageChecks() const { return pageChecks_; }
  const platform::headless::HeadlessFrontEnd& Front() const { return front_; }

 private:
  void CheckAfterKey();
  void CheckAtPage();

  book::Book book_;
  platform::headless::HeadlessFrontEnd front_;
  platform::Machine machine_;
  program::Program program_;
  size_t keys_ = 0, keysRead_ = 0, pageChecks_ = 0;
};

// Makes a fresh folder for sent files, with the traps the reader must
// survive in it: "full", a link to /dev/full (a disk that is full), and
// "dir", a folder. Empty() takes every file out again but those.
class SendFolder {
 public:
  SendFolder();
  ~SendFolder();
  SendFolder(const SendFolder&) = delete;
  SendFolder& operator=(const SendFolder&) = delete;

  const std::string& Path() const { return path_; }
  void Empty();

 private:
  std::string path_;
};

}  // namespace quire::fuzz
