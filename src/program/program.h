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
#include "prompts/prompts.h"
#include "navigation/text_search.h"
#include "output/print_range.h"
#include "output/send_to_file.h"
#include "platform/machine.h"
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

  int Run();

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
  navigation::GoToQuestion GoTo;
  navigation::BookmarksWindow Marks;
  navigation::HelpWindow Help;

 private:
  void TextSearch() override { Search.TextSearch(); }
  bool HasSearchText() const override { return !Search.SearchText().empty(); }
  void RepeatSearch() override { Search.RepeatSearch(); }
  void ShowInfoScreen() override { Info.ShowInfoScreen(); }
  void ChapterMenu() override { Menu.ChapterMenu(); }
  void SendToFile() override { Sender.SendToFile(); }
  void PrintRange() override { Printing.PrintRange(); }
  void SearchForward() override { Here.SearchForward(); }
  void SearchBackward() override { Here.SearchBackward(); }
  void SearchNext() override { Here.SearchNext(); }
  void GoToLine() override { GoTo.GoToLine(); }
  void ShowBookmarks() override { Marks.ShowBookmarks(); }
  void ShowHelp() override { Help.ShowHelp(); }

  // The record's place, scheme and bookmarks, given to the parts that own
  // them before start-up; and the same taken from them.
  void TakeUpRecord();
  void KeepRecord();

  std::unique_ptr<const resume::RecordKeeper> records_;
  std::optional<resume::ReadingRecord> taken_;  // as loaded at start, for the merge
  bool fresh_;
};

}  // namespace quire::program
