#pragma once

namespace quire::host {

// The one output file in the making: a temporary file that takes the name
// the user gave only once it is complete. It is noted here so that a signal
// that ends the program without unwinding its calls (QUIT, a crash) still
// removes it; every other way out removes it in the ordinary course.
void NoteUnfinishedFile(const char* path);
void ForgetUnfinishedFile();
// Safe inside a signal handler.
void RemoveUnfinishedFile();

}  // namespace quire::host
