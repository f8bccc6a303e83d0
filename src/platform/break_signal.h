#pragma once

namespace quire::platform {

// Whether a break signal (INT, TERM, HUP) has arrived. The front end's
// handler notes it; file and printer writes look at it when a signal cuts a
// write short, so that a stalled device gives way to the break instead of
// being waited on for ever.
bool BreakSignalled();
// Safe inside a signal handler.
void NoteBreakSignal();
void ClearBreakSignal();

}  // namespace quire::platform
