/*
 * Runs the reader program on a headless machine with scripted keys and aborts with a message as
 * soon as a rule is broken. Type and TypeWayOut only queue keys and the checks that follow them;
 * Run then starts the program that reads them, so everything is queued first. The checks look at
 * the program's state and at screen memory, where a marker laid down at construction betrays
 * writes below the visible rows. SendFolder gives a run a temporary directory, which Empty puts
 * back to its starting state.
 */
#include "reader_run.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "book/line_decoder.h"
#include "platform/pc_keys.h"
#include "platform/printer.h"
#include "reader/text_line.h"
#include "screen/text_screen.h"

namespace quire::fuzz {

namespace {

using platform::ScreenMemory;
namespace keys = platform::pc_keys;

constexpr uint8_t kMarker = 0xEE;
constexpr uint8_t kLastOffset = reader::Reader::kShiftLimit + reader::Reader::kTabWidth;

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "reader check failed: %s\n", what);
  std::abort();
}

// Takes the character bytes only, so comparisons made with it say nothing about colours. Columns
// and rows count from 1.
std::string CharsOfRow(const ScreenMemory& screen, int row, int first, int count) {
  std::string text;
  for (int column = first; column < first + count; ++column)
    text += static_cast<char>(screen.Read(ScreenMemory::CellOffset(column, row)));
  return text;
}

bool BelowScreenUntouched(const ScreenMemory& screen, int rows) {
  static const std::vector<uint8_t> kMarkers(screen.size(), kMarker);
  const size_t from = ScreenMemory::CellOffset(1, rows + 1);
  return std::memcmp(screen.data() + from, kMarkers.data(), screen.size() - from) == 0;
}

}  // namespace

ReaderRun::ReaderRun(const SampleBook& sample, const RunSetup& setup)
    : book_(ImageOf(sample.image), sample.phrases),
      front_(setup.display),
      machine_(front_, {}),
      program_(machine_, book_) {
  machine_.Disk().SetBaseDirectory(setup.folder);
  if (setup.printer != PrinterKind::kNeverThere) {
    auto printer = std::make_unique<platform::MemoryPrinter>();
    if (setup.printer == PrinterKind::kOutOfPaper) printer->StatusByte = 0xB0;
    if (setup.printer == PrinterKind::kGoesAway) printer->FailAfter = setup.printerBytes;
    machine_.Printer().Attach(std::move(printer));
  }
  // The marker has to be in place before the first queued check, since that compares everything
  // from row rows + 1 to the end of screen memory with it.
  const size_t below = ScreenMemory::CellOffset(1, setup.display.rows + 1);
  std::fill(machine_.Screen().data() + below, machine_.Screen().data() + machine_.Screen().size(), kMarker);
}

void ReaderRun::Type(platform::PcKey key) {
  front_.Type(key);
  front_.Then([this] { CheckAfterKey(); });
  ++keys_;
}

// Five Esc and N pairs are ten keys, each with its own CheckAfterKey; the page check comes once,
// after the last.
void ReaderRun::TypeWayOut() {
  for (int i = 0; i < 5; ++i) {
    Type(keys::Plain(keys::kEsc));
    Type(keys::Plain('N'));
  }
  front_.Then([this] { CheckAtPage(); });
}

int ReaderRun::Run() {
  int code = -1;
  try {
    code = program_.Run();
  } catch (const platform::headless::KeysExhausted&) {
    // Keys that run out before the program ends are no failure, but the checks below hold only for
    // a finished program and are skipped.
    return -1;
  }
  Require(code == 0, "the program ends with exit code 0");
  Require(program_.Windows.WindowCount() == 0, "every framed window is closed at the end");
  Require(BelowScreenUntouched(machine_.Screen(), machine_.Video().Rows()), "nothing written below the screen");
  return code;
}

void ReaderRun::CheckAfterKey() {
  const reader::Reader& r = program_.Reader;
  const int rows = machine_.Video().Rows();
  // An empty book still has TopLine 1, hence the max.
  Require(r.TopLine() >= 1 && r.TopLine() <= std::max<int>(1, r.LineCount()), "TopLine within the book");
  Require(r.HorizontalOffset() <= kLastOffset, "HorizontalOffset within 0..193");
  const int chapters = book_.Header.ChapterCount();
  const int chapter = program_.Menu.CurrentChapter();
  Require(chapter >= 1 && (chapters == 0 || chapter <= chapters), "CurrentChapter a chapter");
  Require(program_.Windows.WindowCount() <= 1, "at most one framed window open");
  Require(BelowScreenUntouched(machine_.Screen(), rows), "nothing written below the screen");
  ++keysRead_;
  const platform::ScreenView& view = front_.LastView();
  if (view.cursorVisible)
    Require(view.cursorRow >= 1 && view.cursorRow <= rows && view.cursorColumn >= 1 && view.cursorColumn <= 80,
            "a shown cursor stands inside the screen");
}

void ReaderRun::CheckAtPage() {
  reader::Reader& r = program_.Reader;
  const int rows = r.ScreenRows();
  Require(program_.Windows.WindowCount() == 0, "no framed window open on the page");
  Require(!front_.LastView().cursorVisible, "the cursor hidden on the page");

  // The page as drawing its lines afresh gives it.
  platform::headless::HeadlessFrontEnd scratchFront(front_.Display());
  platform::Machine scratch(scratchFront, {});
  screen::TextScreen scratchScreen(scratch);
  for (int row = 2; row <= rows - 1; ++row) {
    const auto line = static_cast<uint16_t>(r.TopLine() + row - 2);
    reader::DrawTextLine(book_, scratchScreen, r.Look(), line, static_cast<uint8_t>(row));
    Require(CharsOfRow(machine_.Screen(), row, 1, 80) == CharsOfRow(scratch.Screen(), row, 1, 80),
            "the page shows the lines from TopLine");
  }
  // The same 32 comes from 10 + 25 - 3, held to LineCount near the end of the book. In a book of
  // 320 lines that is 10 percent.
  const int lastShown = std::min<int>(r.TopLine() + rows - 3, r.LineCount());
  const auto percent = static_cast<uint16_t>(std::round(static_cast<double>(lastShown) / r.LineCount() * 100.0));
  const std::string position =
      reader::Reader::NumberText(static_cast<uint16_t>(lastShown), 5) + reader::Reader::NumberText(percent, 4) + "%";
  Require(CharsOfRow(machine_.Screen(), rows, 1, 3) == " L:", "the bottom bar on the bottom row");
  Require(CharsOfRow(machine_.Screen(), rows, 4, 10) == position, "the bottom bar shows the position");
  const std::string title = book_.Header.Title();
  Require(CharsOfRow(machine_.Screen(), 1, 1, static_cast<int>(title.size())) == title, "the top bar shows the title");
  ++pageChecks_;
}

SendFolder::SendFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/quire-sent-XXXXXX";
  // mkdtemp writes the unique name over the X's in pattern, so path_ is taken only afterwards.
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
  Empty();
}

SendFolder::~SendFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// Only the full link and the dir directory survive, and only while they are still of that kind: a
// plain file named full is deleted and the link made again. Writing to /dev/full fails as on a
// full disk, and dir is a name that cannot be opened as a file for writing.
void SendFolder::Empty() {
  namespace fs = std::filesystem;
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(path_, ignored)) {
    const std::string name = entry.path().filename().string();
    if (name == "full" && entry.is_symlink()) continue;
    if (name == "dir" && entry.is_directory() && !entry.is_symlink()) continue;
    fs::remove_all(entry.path(), ignored);
  }
  if (!fs::is_symlink(path_ + "/full")) fs::create_symlink("/dev/full", path_ + "/full", ignored);
  if (!fs::is_directory(path_ + "/dir")) fs::create_directory(path_ + "/dir", ignored);
}

}  // namespace quire::fuzz
