/*
 * Sorts the command line into flags and everything else; an unknown option is not refused here but
 * stays, in its order, among the arguments.
 */
#include "program/reader_options.h"

namespace quire::program {

ReaderOptions ReadReaderOptions(std::vector<std::string> commandLine) {
  ReaderOptions options;
  for (std::string& argument : commandLine) {
    if (argument == "--help") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == "--text") {
      options.text = true;
    } else if (argument == "--fresh") {
      options.fresh = true;
    } else {
      options.arguments.push_back(std::move(argument));
    }
  }
  return options;
}

}  // namespace quire::program
