#include "program/program.h"

namespace quire::program {

Program::Program(platform::Machine& machine, book::Book& book)
    : Screen(machine),
      Keyboard(machine, Screen),
      Writes(machine, Screen, Keyboard),
      Reader(machine, Screen, Keyboard, Writes, book, *this),
      Editor(machine, Keyboard),
      Prompts(Reader, Editor),
      Sender(Reader, Prompts),
      Printing(Reader, Prompts),
      machine_(machine) {}

int Program::Run() {
  try {
    Screen.StartUp();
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
