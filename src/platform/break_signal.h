#pragma once

namespace quire::platform {

// Whether a break signal (INT, TERM, HUP) has arrived. The front end's
// handler notes it, and the front end's waits and the machine's break
// test look at it.
bool BreakSignalled();
// Safe inside a signal handler.
void NoteBreakSignal();
void ClearBreakSignal();

}  // namespace quire::platform
