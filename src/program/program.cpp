#include "program/program.h"

#include <algorithm>
#include <limits>

#include "book/image_layout.h"
#include "codepage/utf8.h"
#include "reader/colour_schemes.h"
#include "resume/reading_record.h"

namespace quire::program {

// A record holds whatever the reader can have, and nothing it cannot.
static_assert(resume::kLineMax == book::layout::kLineMax);
static_assert(resume::kChapterMax == book::layout::kChapterMax);
static_assert(resume::kOffsetMax == reader::Reader::kShiftLimit + reader::Reader::kTabWidth);
static_assert(resume::kSchemeMax == reader::kLastScheme);
static_assert(resume::kBookmarksMax >= navigation::BookmarkList::kMax);

Program::Program(platform::Machine& machine, const book::Book& book, std::unique_ptr<const resume::RecordKeeper> records,
                 bool fresh)
    : Screen(machine),
      Keyboard(machine, Screen),
      Windows(machine, Screen, Keyboard, book.CodePage),
      Writes(Screen, Keyboard),
      Reader(machine, Screen, Keyboard, Writes, book, *this),
      Menu(Reader, Windows),
      Info(Reader, Windows),
      Editor(machine, Keyboard),
      Prompts(Reader, Editor),
      Search(Reader, Prompts),
      Sender(Reader, Prompts),
      Printing(Reader, Prompts),
      Here(Reader, Prompts, Search.SearchText()),
      Places(Reader, Windows, Here),
      GoTo(Reader, Prompts),
      Marks(Reader, Windows),
      Help(Reader, Windows),
      records_(std::move(records)),
      fresh_(fresh) {}

int Program::Run() {
  bool started = false;
  try {
    Screen.StartUp();
    Windows.StartUp();
    Keyboard.StartUp();
    TakeUpRecord();
    TakeUpOpening();
    Reader.StartUp();
    NoteRecordHeld();
    started = true;
    FindOpeningText();
    Reader.CommandLoop();
    Reader.ShutDown();
    // The terminal is given back first: a record that fails however it
    // fails leaves no terminal in full-screen mode.
    Reader.Machine.Front().Restore();
    KeepRecord();  // a record that cannot be written is no reason to fail
    return 0;
  } catch (const platform::ProgramEnd& end) {
    // The quit question and a break end the run from inside it.
    Reader.Machine.Front().Restore();
    if (started) KeepRecord();
    return end.exitCode;
  }
}

void Program::TakeUpRecord() {
  if (!records_) return;
  taken_ = records_->Load();
  const std::optional<resume::ReadingRecord>& record = taken_;
  if (!record) return;
  // The command line's scheme still wins: start-up applies it after this.
  if (record->ColourScheme) Reader.SetStartScheme(*record->ColourScheme);
  Marks.Bookmarks.Assign(record->Bookmarks, Reader.Book.Header.LineCount());
  // --fresh starts at the beginning this once: the bookmarks and the scheme
  // are the reader's still, and stay in the record.
  if (fresh_) return;
  Reader.SetStartPlace(record->TopLine);
}

void Program::TakeUpOpening() {
  if (!opening_.Given()) return;
  Reader.SetStartOnPage();
  if (!opening_.line) return;
  // Start-up fits a line beyond the book to its last page.
  const auto line = static_cast<uint16_t>(std::min<uint32_t>(*opening_.line, std::numeric_limits<uint16_t>::max()));
  Reader.SetStartPlace(line);
}

void Program::FindOpeningText() {
  if (!opening_.find) return;
  // The text in the book's code page; a character it has no byte for is
  // in no line of the book.
  std::string text;
  for (std::string_view rest = *opening_.find; !rest.empty();) {
    const std::optional<codepage::Utf8Char> c = codepage::DecodeUtf8Char(rest);
    const std::optional<uint8_t> byte = c ? Reader.Book.CodePage.FromUnicode(c->code) : std::nullopt;
    if (!byte) {
      Here.ShowUnsuccessful(navigation::ScanDirection::Forward);
      return;
    }
    text += static_cast<char>(*byte);
    rest.remove_prefix(c->length);
  }
  Here.FindFromStart(text);
}

bool Program::MoveTo(uint32_t n) {
  if (!Reader.AwaitsCommandKey()) return false;
  const auto line = static_cast<uint16_t>(std::clamp<uint32_t>(n, 1, Reader.LastPageTop()));
  if (line != Reader.TopLine()) {
    Reader.SetTopLine(line);
    Reader.DrawStatusBars();
    Reader.DrawPage();
    Reader.Machine.Present();
  }
  return true;
}

resume::ReadingRecord Program::RecordLeft() const {
  resume::ReadingRecord record;
  record.TopLine = Reader.TopLine();
  record.HorizontalOffset = Reader.HorizontalOffset();
  // Not taken up (the menu opens on the chapter read) but kept in the format.
  record.CurrentChapter = Menu.CurrentChapter();
  // Only a scheme chosen with Alt-C: the book's own is the book's to change.
  if (Reader.Header().ColourScheme() != Reader.Book.Header.ColourScheme()) {
    record.ColourScheme = Reader.Header().ColourScheme();
  }
  record.Bookmarks = Marks.Bookmarks.Lines();
  return record;
}

void Program::NoteRecordHeld() {
  // No record reads as the book's start, so a sitting that starts there
  // has nothing to keep until it moves.
  const resume::ReadingRecord held = taken_.value_or(resume::ReadingRecord{});
  resume::ReadingRecord begun = RecordLeft();
  // The sideways shift and the menu's chapter are not taken up: the
  // store's stand for where the sitting began.
  begun.HorizontalOffset = held.HorizontalOffset;
  begun.CurrentChapter = held.CurrentChapter;
  if (begun == held) held_ = RecordLeft();
}

bool Program::KeepRecord() {
  if (!records_) return true;
  const resume::ReadingRecord record = RecordLeft();
  // Nothing of this sitting's to add: the store is left as it is, and so is
  // what another reader kept in it meanwhile.
  if (held_ == record) return true;
  // Another reader of the book may have kept its record since this one
  // started.
  if (!records_->Keep(taken_, record, navigation::BookmarkList::kMax)) return false;
  held_ = record;
  return true;
}

}  // namespace quire::program
