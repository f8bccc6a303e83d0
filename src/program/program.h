#pragma once
#include "book/book.h"
#include "navigation/chapter_menu.h"
#include "navigation/info_screen.h"
#include "navigation/prompts.h"
#include "navigation/text_search.h"
#include "output/print_range.h"
#include "output/send_to_file.h"
#include "platform/machine.h"
#include "reader/commands.h"
#include "reader/reader.h"
#include "screen/cursor_writes.h"
#include "screen/framed_windows.h"
#include "screen/keyboard.h"
#include "screen/line_editor.h"
#include "screen/text_screen.h"

namespace quire::program {

// One whole reader: the screen and keyboard services, the reader and the
// commands built on it, over one machine and one book. Run() is the main
// sequence, from the services' start to the exit code.
class Program final : private reader::Commands {
 public:
  Program(platform::Machine& machine, book::Book& book);

  int Run();

  screen::TextScreen Screen;
  screen::Keyboard Keyboard;
  screen::FramedWindows Windows;
  screen::CursorWrites Writes;
  reader::Reader Reader;
  navigation::ChapterMenuScreen Menu;
  navigation::InfoScreen Info;
  screen::LineEditor Editor;
  navigation::Prompts Prompts;
  navigation::TextSearcher Search;
  output::TextSender Sender;
  output::Printing Printing;

 private:
  void TextSearch() override { Search.TextSearch(); }
  bool HasSearchText() const override { return !Search.SearchText().empty(); }
  void RepeatSearch() override { Search.RepeatSearch(); }
  void ShowInfoScreen() override { Info.ShowInfoScreen(); }
  void ChapterMenu() override { Menu.ChapterMenu(); }
  void SendToFile() override { Sender.SendToFile(); }
  void PrintRange() override { Printing.PrintRange(); }
};

}  // namespace quire::program
