#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace quire::program {

// Where one start opens the book, in place of the kept place: a line (one
// beyond the book stands for the last page), or the first place of a text
// (UTF-8) as / finds it from the book's start. Either opens on the page,
// also in a book of chapters.
struct OpeningPlace {
  std::optional<uint32_t> line;
  std::optional<std::string> find;

  bool Given() const { return line || find; }
};

}  // namespace quire::program
