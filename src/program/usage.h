#pragma once
#include <span>
#include <string>

#include "platform/front_end.h"

namespace quire::program {

// What quire --help and quire --version print; the keys are the reader's
// and the front end's own.
std::string ReaderUsage(std::span<const platform::OwnKey> ownKeys);
std::string ReaderVersion();

}  // namespace quire::program
