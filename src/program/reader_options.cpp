/*
 * Walks the command line once from left to right, turning the options it knows into flags or an
 * opening place and passing other words on in their order. A bad value leaves a message in problem
 * and the walk goes on: a later message replaces it, but a later good option does not clear it.
 */
#include "program/reader_options.h"

#include <algorithm>
#include <limits>

namespace quire::program {

namespace {

// A line number of digits only; a number past any book stays one past it.
std::optional<uint32_t> LineNumber(const std::string& text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  constexpr uint32_t kBeyondAnyBook = std::numeric_limits<uint16_t>::max() + 1U;
  uint32_t n = 0;
  // Capping at each digit keeps a long number from overflowing: 70000 becomes 65536 at its last
  // digit, and further digits leave it there.
  for (const char c : text) n = std::min(kBeyondAnyBook, n * 10 + static_cast<uint32_t>(c - '0'));
  if (n == 0) return std::nullopt;
  return n;
}

}  // namespace

ReaderOptions ReadReaderOptions(std::vector<std::string> commandLine) {
  ReaderOptions options;
  for (auto argument = commandLine.begin(); argument != commandLine.end(); ++argument) {
    const bool hasValue = argument + 1 != commandLine.end();
    if (*argument == "--help") {
      options.help = true;
    } else if (*argument == "--version") {
      options.version = true;
    } else if (*argument == "--text") {
      options.text = true;
    } else if (*argument == "--fresh") {
      options.fresh = true;
    } else if (*argument == "--line") {
      // The next word is consumed whatever it is, so "--line --text" reports a problem and does
      // not set text.
      options.opening.line = hasValue ? LineNumber(*++argument) : std::nullopt;
      if (!options.opening.line) options.problem = "--line wants a line number, 1 or more";
    } else if (*argument == "--find") {
      if (hasValue && !(argument + 1)->empty()) {
        options.opening.find = std::move(*++argument);
      } else {
        options.problem = "--find wants a text to find";
        if (hasValue) ++argument;
      }
    } else {
      options.arguments.push_back(std::move(*argument));
    }
  }
  return options;
}

}  // namespace quire::program
