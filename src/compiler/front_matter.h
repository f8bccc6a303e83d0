#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quire::compiler {

// The front matter a Markdown file may open with, as static-site tools read
// it: a "---" line, a YAML-style mapping of "key: value" lines (with
// comments, blank lines, and indented lines that go on a value or list its
// items), and a closing "---" or "..." line.
struct FrontMatter {
  struct Field {
    std::string key, value;
    size_t line;  // counted from 1
  };
  std::vector<Field> fields;
  size_t lines = 0;  // the lines it takes, both fences included
};

// The front matter at the start of `lines` (each without its line end, a
// byte order mark already taken off), or nothing when the first line is no
// "---" or what follows is no mapping: then the "---" is Markdown's own.
std::optional<FrontMatter> ReadFrontMatter(std::span<const std::string_view> lines);

}  // namespace quire::compiler
