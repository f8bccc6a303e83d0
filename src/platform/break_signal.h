#pragma once

namespace quire::platform {

// Whether a break signal (INT, TERM, HUP) has arrived. The front end's
// handler notes it, and the front end's waits and the machine's break
// test look at it.
bool BreakSignalled();
// Safe inside a signal handler.
void NoteBreakSignal(int signal);
void ClearBreakSignal();
// The signal that asked for the break, once one did, else 0.
int BreakSignalNumber();
// A break asked for by TERM or HUP ends the process by that signal, once
// the terminal is given back and the record kept, so that whoever sent it
// sees it; INT (Ctrl-C) ends with the break's exit code. Returns only when
// no such signal came.
void EndByBreakSignal();

}  // namespace quire::platform
