/*
 * Recognises a block of "key: value" lines between fences at the top of a Markdown file and
 * returns its fields with the number of lines it takes. It goes through the lines once and gives
 * up with nothing at the first that does not fit, so no half-read block comes back.
 */
#include "compiler/front_matter.h"

#include <string_view>

namespace quire::compiler {

namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool IsKeyChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

std::string Unquoted(std::string_view value) {
  // The length test keeps a lone quote from being both opening and closing one.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::string(value);
}

// A block scalar's marker: the value is on the indented lines that follow.
bool IsBlockMarker(std::string_view value) {
  return value == "|" || value == ">" || value == "|-" || value == ">-" || value == "|+" || value == ">+";
}

}  // namespace

std::optional<FrontMatter> ReadFrontMatter(std::span<const std::string_view> lines) {
  // An indented "---" opens nothing. The comparison comes first, so front() is not called on an
  // empty line.
  if (lines.empty() || Trimmed(lines[0]) != "---" || lines[0].front() != '-') return std::nullopt;
  FrontMatter matter;
  for (size_t k = 1; k < lines.size(); ++k) {
    const std::string_view line = lines[k];
    const std::string_view text = Trimmed(line);
    if ((text == "---" || text == "...") && line.front() != ' ') {
      // Two fences without a field between them are left to Markdown.
      if (matter.fields.empty()) return std::nullopt;
      matter.lines = k + 1;
      return matter;
    }
    if (text.empty() || text.front() == '#') continue;
    if (line.front() == ' ' || line.front() == '\t') {
      // A value's next line, or an item of a list the key holds.
      if (matter.fields.empty()) return std::nullopt;
      std::string& value = matter.fields.back().value;
      const bool item = text.size() >= 2 && text[0] == '-' && text[1] == ' ';
      // "tags:" followed by indented "- a" and "- b" becomes "a, b"; other indented lines are
      // joined with a blank.
      if (!value.empty()) value += item ? ", " : " ";
      value += Unquoted(Trimmed(item ? text.substr(2) : text));
      continue;
    }
    size_t colon = 0;
    while (colon < line.size() && IsKeyChar(line[colon])) ++colon;
    // The colon needs a blank or the line's end after it, so "12:30" is no field and ends the
    // whole attempt.
    if (colon == 0 || colon >= line.size() || line[colon] != ':' ||
        (colon + 1 < line.size() && line[colon + 1] != ' ' && line[colon + 1] != '\t' && line[colon + 1] != '\r'))
      return std::nullopt;
    const std::string_view value = Trimmed(line.substr(colon + 1));
    // A block marker is dropped, leaving the value empty for the indented lines below to fill.
    matter.fields.push_back({std::string(line.substr(0, colon)), IsBlockMarker(value) ? "" : Unquoted(value), k + 1});
  }
  // No closing fence was found.
  return std::nullopt;
}

}  // namespace quire::compiler
