/*
 * Plain string scans take one comment or one tag after another off the front of the HTML and skip
 * the blanks between them. Each scan gives up at the first thing that does not fit. When neither
 * finds a use for the HTML, the Markdown reader keeps it as text.
 */
#include "compiler/markdown_html.h"

#include <cctype>

namespace quire::compiler {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view TrimmedStart(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  return s;
}

// std::tolower is defined only for EOF and the values of an unsigned char, so a negative char must
// be converted first.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The value of an attribute of one tag (its text between < and >).
std::optional<std::string> Attribute(std::string_view tag, std::string_view name) {
  for (size_t at = 0; at < tag.size(); ++at) {
    // The name must follow a blank, so "data-alt" is not taken for "alt", and the size test keeps
    // the comparison inside the tag. `name` must be in lower case, since only the tag's letters
    // are lowered.
    if (!IsSpace(tag[at]) || at + 1 + name.size() > tag.size()) continue;
    size_t k = 0;
    while (k < name.size() && Lower(tag[at + 1 + k]) == name[k]) ++k;
    if (k < name.size()) continue;
    std::string_view rest = TrimmedStart(tag.substr(at + 1 + name.size()));
    // A longer name such as "alternate", or an attribute without a value, has no "=" here, and the
    // search goes on.
    if (rest.empty() || rest.front() != '=') continue;
    rest = TrimmedStart(rest.substr(1));
    if (rest.empty()) return std::string();
    const char quote = rest.front() == '"' || rest.front() == '\'' ? rest.front() : 0;
    if (quote) rest.remove_prefix(1);
    size_t end = 0;
    while (end < rest.size() && (quote ? rest[end] != quote : !IsSpace(rest[end]) && rest[end] != '>' && rest[end] != '/'))
      ++end;
    return std::string(rest.substr(0, end));
  }
  return std::nullopt;
}

}  // namespace

bool IsHtmlComment(std::string_view html) {
  html = TrimmedStart(html);
  // Without this test, blank input would skip the loop and count as a comment.
  if (html.empty()) return false;
  while (!html.empty()) {
    if (!html.starts_with("<!--")) return false;
    const size_t end = html.find("-->", 4);
    if (end == std::string_view::npos) return false;
    html = TrimmedStart(html.substr(end + 3));
  }
  return true;
}

std::optional<std::string> ImageAltText(std::string_view html) {
  std::string alt;
  bool image = false;
  for (html = TrimmedStart(html); !html.empty(); html = TrimmedStart(html)) {
    if (html.front() != '<') return std::nullopt;
    const size_t end = html.find('>');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view tag = html.substr(1, end - 1);
    html.remove_prefix(end + 1);
    // The size is tested first so that tag[3] exists; a blank there tells "img" from a longer
    // name.
    if (tag.size() < 4 || Lower(tag[0]) != 'i' || Lower(tag[1]) != 'm' || Lower(tag[2]) != 'g' || !IsSpace(tag[3]))
      continue;
    const std::optional<std::string> text = Attribute(tag, "alt");
    // An empty text counts as none, so it adds no stray blank to the joined texts.
    if (!text || text->empty()) continue;
    if (image) alt += ' ';
    alt += *text;
    image = true;
  }
  if (!image) return std::nullopt;
  return alt;
}

}  // namespace quire::compiler
