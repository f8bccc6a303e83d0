#include "platform/terminal/size_notice.h"

namespace quire::platform::terminal {
namespace {

std::string Size(int columns, int rows) {
  return std::to_string(columns) + " x " + std::to_string(rows);
}

// Adds the words to lines of at most `width` characters.
void Wrap(const std::vector<std::string>& words, size_t width, std::vector<std::string>& lines) {
  std::string line;
  for (const std::string& word : words) {
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word.substr(0, width);
  }
  if (!line.empty()) lines.push_back(line);
}

}  // namespace

std::vector<std::string> SizeNoticeLines(int columns, int rows, int neededColumns, int neededRows,
                                         const std::string& program) {
  std::vector<std::string> lines;
  if (columns < 1) return lines;
  const size_t width = static_cast<size_t>(columns);
  // A size is one word: never split over two lines where it fits on one.
  Wrap({"The", "terminal", "is", Size(columns, rows) + ";"}, width, lines);
  Wrap({program, "needs", "at", "least", Size(neededColumns, neededRows) + "."}, width, lines);
  Wrap({"Make", "it", "larger", "to", "go", "on", "reading."}, width, lines);
  Wrap({"Q", "quits."}, width, lines);
  return lines;
}

}  // namespace quire::platform::terminal
