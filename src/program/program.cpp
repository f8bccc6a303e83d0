#include "program/program.h"

#include "book/image_layout.h"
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
    Reader.StartUp();
    started = true;
    Reader.CommandLoop();
    Reader.ShutDown();
    KeepRecord();
    return 0;
  } catch (const platform::ProgramEnd& end) {
    // The quit question and a break end the run from inside it.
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

void Program::KeepRecord() {
  if (!records_) return;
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
  // Another reader of the book may have kept its record since this one
  // started; a record that cannot be written is no reason to fail.
  records_->Keep(taken_, record, navigation::BookmarkList::kMax);
}

}  // namespace quire::program
