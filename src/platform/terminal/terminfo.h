#pragma once
#include <string>

// Terminal description look-ups. Kept apart because the terminfo header
// defines every capability name (columns, lines...) as a macro.
namespace quire::platform::terminal::terminfo {

// Loads the description named by TERM; it stays loaded, for the look-ups
// and for Fill, until Unload. False when there is no such description.
bool Load(int fd);
void Unload();

// A number of the current description; -1 when it lacks it.
int Number(const char* capability);

// A flag of the current description.
bool Flag(const char* capability);

// A string of the current description without its padding marks ("$<5>");
// empty when it lacks it.
std::string String(const char* capability);

// A string capability as the description has it, parameters and padding
// marks included, for Fill; empty when it lacks it.
std::string Template(const char* capability);

// A template with its parameters filled in, without padding marks. Needs a
// loaded description (some templates depend on it).
std::string Fill(const std::string& capability, int first, int second = 0);

// A string capability with one numeric parameter filled in; empty when the
// description lacks it.
std::string StringWith(const char* capability, int parameter);

}  // namespace quire::platform::terminal::terminfo
