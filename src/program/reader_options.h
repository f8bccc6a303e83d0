#pragma once
#include <string>
#include <vector>

#include "program/opening_place.h"

namespace quire::program {

// The reader's own options, taken out of the command line wherever they
// stand; what is left is the reader's argument list as before (the colour
// scheme number).
struct ReaderOptions {
  bool help = false;     // --help: the usage, then stop
  bool version = false;  // --version: the version, then stop
  bool text = false;     // --text: the book as plain text on standard output
  bool fresh = false;    // --fresh: start at the beginning, not the recorded place
  OpeningPlace opening;  // --line N, --find TEXT
  std::string problem;   // what is wrong with an option, if anything
  std::vector<std::string> arguments;
};

ReaderOptions ReadReaderOptions(std::vector<std::string> commandLine);

}  // namespace quire::program
