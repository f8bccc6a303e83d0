#pragma once
#include <optional>
#include <span>
#include <string>

namespace quire::bind {

// The arguments of quire-bind, as given.
struct Options {
  std::optional<std::string> source;  // the book source (the one argument that is not an option)
  std::optional<std::string> image, phrases, out, reader, from, codePage, chapters;
  bool check = false;
  bool strict = false;  // refuse characters with stand-ins
  bool web = false;  // -o writes a web book (one HTML file) from the web reader
  bool force = false;  // replace read-only outputs
  bool help = false;
  bool version = false;
};

// Reads "--name VALUE", "--name=VALUE", "-o VALUE" and one source file; on
// failure problem says what is wrong.
std::optional<Options> ReadOptions(std::span<const std::string> args, std::string& problem);

}  // namespace quire::bind
