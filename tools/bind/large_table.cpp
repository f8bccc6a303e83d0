/*
 * Walks a Markdown source once, line by line, and stops at the first table that outgrows the
 * limit. A nonzero tableLine means the walk is inside a table, where fences and delimiter rows go
 * unexamined until a blank line ends it. Outside one, the line before is kept, since a header row
 * is known only by the delimiter row under it.
 */
#include "bind/large_table.h"

namespace quire::bind {

namespace {

std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

bool IsFence(std::string_view line) {
  line = Trimmed(line);
  return line.starts_with("```") || line.starts_with("~~~");
}

// A table's delimiter row: dashes, colons, pipes and blanks, a dash and a
// pipe among them.
bool IsDelimiterRow(std::string_view line) {
  line = Trimmed(line);
  if (line.find('-') == std::string_view::npos || line.find('|') == std::string_view::npos) return false;
  return line.find_first_not_of("-:| \t") == std::string_view::npos;
}

}  // namespace

std::string RefuseLargeTable(std::string_view source, const std::string& name) {
  bool fenced = false;
  std::string_view previous;
  size_t number = 0, tableLine = 0, tableBytes = 0;
  while (!source.empty()) {
    const size_t end = source.find('\n');
    const std::string_view line = source.substr(0, end);
    const size_t size = end == std::string_view::npos ? source.size() : end + 1;
    ++number;
    if (tableLine != 0 && Trimmed(line).empty()) tableLine = 0;
    if (tableLine != 0) {
      tableBytes += size;
      // A table of exactly 262144 bytes still passes.
      if (tableBytes > kLargestTable)
        return name + ":" + std::to_string(tableLine) + ":1: this table is larger than " +
               std::to_string(kLargestTable) + " bytes, more than a book can show: split it into smaller tables";
    } else if (IsFence(line)) {
      fenced = !fenced;
    } else if (!fenced && IsDelimiterRow(line) && previous.find('|') != std::string_view::npos) {
      tableLine = number - 1;
      tableBytes = previous.size() + 1 + size;
    }
    previous = line;
    source.remove_prefix(size);
  }
  return {};
}

}  // namespace quire::bind
