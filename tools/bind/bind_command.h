#pragma once
#include <ostream>
#include <span>
#include <string>

namespace quire::bind {

// Runs quire-bind on its arguments (the program name left out). selfPath is
// where the running quire-bind lives: the reader is looked for beside it.
// Returns the exit code: 0 done, 1 the work failed, 2 the arguments are wrong.
int RunBind(std::span<const std::string> args, const std::string& selfPath, std::ostream& out, std::ostream& err);

}  // namespace quire::bind
