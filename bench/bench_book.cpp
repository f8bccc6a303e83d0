/*
 * Builds one benchmark book per process, from a text file or from generated lines, and keeps it
 * for the whole run. The lines are wrapped into a source and compiled in memory, and a book is
 * opened over the compiled image. Lines, compiled result and book therefore stay available
 * together; a compile that fails throws from the constructor.
 */
#include "bench_book.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

#include "book/image_layout.h"

namespace quire::bench {

namespace {

// Lines of up to 31 columns of common words, the width of the benchmark book.
std::vector<std::string> StandInLines() {
  const char* words[] = {"the",  "and",   "of",    "to",    "in",     "that",   "he",      "was",
                         "it",   "his",   "for",   "with",  "as",     "they",   "all",     "which",
                         "upon", "their", "unto",  "shall", "said",   "there",  "people",  "house",
                         "land", "came",  "before", "every", "water", "morning", "brought", "children"};
  // The fixed seed and plain modulo repeat the same text on each run; the standard fixes mt19937's
  // sequence but not that of its distributions.
  std::mt19937 random(16800);
  std::vector<std::string> lines;
  while (lines.size() < book::layout::kLineMax) {
    std::string line = lines.size() % 4 == 0 ? "  " + std::to_string(lines.size() / 4 + 1) : "";
    for (;;) {
      const std::string word = words[random() % std::size(words)];
      if (line.size() + 1 + word.size() > 31) break;
      line += (line.empty() ? "" : " ") + word;
    }
    lines.push_back(line);
  }
  return lines;
}

// A source of one preformatted block holding the lines as they are.
std::string SourceOf(const std::vector<std::string>& lines) {
  std::string source = "@title The benchmark book\n@output both\n@pre\n";
  for (const std::string& line : lines) {
    // The backslash keeps a text line that starts with '@' from being read as a directive such as
    // @end.
    if (!line.empty() && line[0] == '@') source += '\\';
    source += line + '\n';
  }
  return source + "@end\n";
}

}  // namespace

BenchBook& BenchBook::Get() {
  static BenchBook book;
  return book;
}

BenchBook::BenchBook() {
  const char* path = std::getenv("QUIRE_BENCH_TEXT");
  if (path != nullptr) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines_.push_back(line);
    name_ = "the text of QUIRE_BENCH_TEXT";
  }
  if (lines_.empty()) {
    lines_ = StandInLines();
    name_ = "a stand-in text";
  }
  compiled_ = compiler::CompileBook(SourceOf(lines_), "bench");
  if (!compiled_.ok()) throw std::runtime_error("the benchmark book does not bind: " + compiled_.errors.front());
  // The span points into compiled_.image, so compiled_ must not change while the book lives;
  // declared before book_, it is destroyed after it.
  book_ = std::make_unique<book::Book>(std::span<const uint8_t, book::layout::kImageSize>(compiled_.image.data(),
                                                                                      book::layout::kImageSize),
                                       compiled_.phrases);
}

}  // namespace quire::bench
