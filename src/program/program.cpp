#include "program/program.h"

namespace quire::program {

Program::Program(platform::Machine& machine, book::Book& book)
    : Screen(machine),
      Keyboard(machine, Screen),
      Windows(machine, Screen, Keyboard, book.CodePage),
      Writes(machine, Screen, Keyboard),
      Reader(machine, Screen, Keyboard, Writes, book, *this),
      Menu(Reader, Windows),
      Info(Reader, Windows),
      Editor(machine, Keyboard),
      Prompts(Reader, Editor),
      Search(Reader, Prompts),
      Sender(Reader, Prompts),
      Printing(Reader, Prompts) {}

int Program::Run() {
  try {
    Screen.StartUp();
    Windows.StartUp();
    Keyboard.StartUp();
    Reader.StartUp();
    Reader.CommandLoop();
    Reader.ShutDown();
    return 0;
  } catch (const platform::ProgramEnd& end) {
    return end.exitCode;
  }
}

}  // namespace quire::program
