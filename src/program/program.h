#pragma once
#include "book/book.h"
#include <memory>
#include <optional>

#include "navigation/bookmarks.h"
#include "navigation/chapter_menu.h"
#include "navigation/go_to_question.h"
#include "navigation/help_window.h"
#include "navigation/here_search.h"
#include "navigation/info_screen.h"
#include "navigation/places_window.h"
#include "prompts/prompts.h"
#include "navigation/text_search.h"
#include "output/print_range.h"
#include "output/send_to_file.h"
#include "platform/machine.h"
#include "program/opening_place.h"
#include "reader/commands.h"
#include "reader/reader.h"
#include "resume/record_keeper.h"
#include "screen/cursor_writes.h"
#include "screen/framed_windows.h"
#include "screen/keyboard.h"
#include "screen/line_editor.h"
#include "screen/text_screen.h"

namespace quire::program {

// One whole reader: the screen and keyboard services, the reader and the
// commands built on it, over one machine and one book. Run() is the main
// sequence, from the services' start to the exit code. With a record
// store, the run starts where the last one left the book (unless told to
// start fresh: then at the beginning, with the kept bookmarks and scheme)
// and records where it leaves it, on every way out after the
// first screen but a crash.
class Program final : private reader::Commands {
 public:
  Program(platform::Machine& machine, const book::Book& book, std::unique_ptr<const resume::RecordKeeper> records = nullptr,
          bool fresh = false);

  // Where this start opens the book, over the kept place (which is then
  // kept as usual).
  void OpenAt(OpeningPlace opening) { opening_ = std::move(opening); }
  // Moves the page to start at line n (fitted to the book) while the
  // command loop waits for a key; false otherwise, and the page stays. It
  // counts as no jump: the page is told where to go, not taken there.
  bool MoveTo(uint32_t n);
  // How many commands have moved the page to another place by a jump (a
  // chapter, a search, a line, a bookmark) rather than by scrolling.
  uint32_t Jumps() const { return jumps_; }

  int Run();
  // The record's place, chapter, scheme and bookmarks, taken from the
  // parts that own them and kept; also while the run goes on (the web
  // reader keeps its place as it moves, having no way out of its own).
  // False when the record could not be kept.
  bool KeepRecord();

  screen::TextScreen Screen;
  screen::Keyboard Keyboard;
  screen::FramedWindows Windows;
  screen::CursorWrites Writes;
  reader::Reader Reader;
  navigation::ChapterMenuScreen Menu;
  navigation::InfoScreen Info;
  screen::LineEditor Editor;
  prompts::Prompts Prompts;
  navigation::TextSearcher Search;
  output::TextSender Sender;
  output::Printing Printing;
  navigation::HereSearcher Here;
  navigation::PlacesWindow Places;
  navigation::GoToQuestion GoTo;
  navigation::BookmarksWindow Marks;
  navigation::HelpWindow Help;

 private:
  void TextSearch() override { Jump([this] { Search.TextSearch(); }); }
  bool HasSearchText() const override { return !Search.SearchText().empty(); }
  void RepeatSearch() override { Jump([this] { Search.RepeatSearch(); }); }
  void ShowInfoScreen() override { Info.ShowInfoScreen(); }
  void ChapterMenu() override { Jump([this] { Menu.ChapterMenu(); }); }
  void SendToFile() override { Sender.SendToFile(); }
  void PrintRange() override { Printing.PrintRange(); }
  void SearchForward() override { Jump([this] { Here.SearchForward(); }); }
  void SearchBackward() override { Jump([this] { Here.SearchBackward(); }); }
  void SearchNext() override { Jump([this] { Here.SearchNext(); }); }
  void ListPlaces() override { Jump([this] { Places.ListPlaces(); }); }
  void GoToLine() override { Jump([this] { GoTo.GoToLine(); }); }
  void ShowBookmarks() override { Jump([this] { Marks.ShowBookmarks(); }); }
  void ShowHelp() override { Help.ShowHelp(); }

  // The record's place, scheme and bookmarks, given to the parts that own
  // them before start-up; and the same taken from them.
  void TakeUpRecord();
  // The opening place over the record's, before start-up; its text is
  // looked for once the page is shown.
  void TakeUpOpening();
  void FindOpeningText();
  // The record of the page, scheme and bookmarks as the parts hold them now.
  resume::ReadingRecord RecordLeft() const;
  // Notes, once start-up is done, whether the store holds what the reader
  // shows: it does unless the opening place, the command line's scheme or
  // a record fitted to the book changed something.
  void NoteRecordHeld();
  // Runs a command that may move the page elsewhere, counting it a jump
  // when it did.
  template <typename Command>
  void Jump(Command command) {
    const uint16_t before = Reader.TopLine();
    command();
    if (Reader.TopLine() != before) ++jumps_;
  }

  std::unique_ptr<const resume::RecordKeeper> records_;
  std::optional<resume::ReadingRecord> taken_;  // as loaded at start, for the merge
  // What the store holds of this sitting as the parts would give it now:
  // a record equal to it is not written again.
  std::optional<resume::ReadingRecord> held_;
  bool fresh_;
  OpeningPlace opening_;
  uint32_t jumps_ = 0;
};

}  // namespace quire::program
