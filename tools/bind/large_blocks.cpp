#include "bind/large_blocks.h"

#include "book/image_layout.h"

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

// Set in by four blanks or a tab: code, unless it goes on a paragraph.
bool IsIndented(std::string_view line) { return line.starts_with('\t') || line.starts_with("    "); }

// A line that begins a block of its own: a list item, a quote or a heading.
bool BeginsBlock(std::string_view line) {
  line = Trimmed(line);
  if (line.empty()) return false;
  if (line[0] == '>' || line[0] == '#') return true;
  if ((line[0] == '-' || line[0] == '*' || line[0] == '+') && (line.size() == 1 || line[1] == ' ' || line[1] == '\t'))
    return true;
  const size_t digits = line.find_first_not_of("0123456789");
  return digits > 0 && digits != std::string_view::npos && digits <= 9 && (line[digits] == '.' || line[digits] == ')') &&
         (digits + 1 == line.size() || line[digits + 1] == ' ' || line[digits + 1] == '\t');
}

// A line that makes no book line of its own: a directive, or the
// definition of a link reference or a footnote.
bool MakesNoLine(std::string_view text) {
  return text.starts_with('@') || (text.starts_with('[') && text.find("]:") != std::string_view::npos);
}

std::string TooLarge(const std::string& name, size_t line, const char* what, size_t largest, const char* change) {
  return name + ":" + std::to_string(line) + ":1: this " + what + " is larger than " + std::to_string(largest) +
         " bytes, more than a book can show: " + change;
}

}  // namespace

std::string RefuseLargeBlock(std::string_view source, const std::string& name) {
  // The block the lines read so far belong to, its first line and its bytes.
  enum class Block { None, Paragraph, Table, Code, Html } block = Block::None;
  bool fenced = false;
  std::string_view previous;
  size_t number = 0, blockLine = 0, blockBytes = 0, blocks = 0;
  while (!source.empty()) {
    const size_t end = source.find('\n');
    const std::string_view line = source.substr(0, end), text = Trimmed(line);
    const size_t size = end == std::string_view::npos ? source.size() : end + 1;
    ++number;
    auto begin = [&](Block kind, size_t first, size_t bytes) {
      if (kind != Block::Table && !MakesNoLine(text)) ++blocks;
      block = kind;
      blockLine = first;
      blockBytes = bytes;
    };
    if (fenced) {
      fenced = !IsFence(line);
    } else if (text.empty()) {
      block = Block::None;
    } else if (block == Block::Table) {
      blockBytes += size;
      if (blockBytes > kLargestTable)
        return TooLarge(name, blockLine, "table", kLargestTable, "split it into smaller tables");
    } else if (IsFence(line)) {
      fenced = true;
      block = Block::None;
    } else if (IsDelimiterRow(line) && previous.find('|') != std::string_view::npos) {
      begin(Block::Table, number - 1, previous.size() + 1 + size);
    } else if (text.starts_with('#')) {
      begin(Block::None, number, 0);  // a heading is a line of its own
    } else if (const bool opens = BeginsBlock(line); !opens && block == Block::Paragraph) {
      blockBytes += size;
    } else if (!opens && (block == Block::Html || (block == Block::Code && IsIndented(line)))) {
      // Kept as written, never read for links and emphasis.
    } else if (!opens && block == Block::None && IsIndented(line)) {
      begin(Block::Code, number, 0);
    } else if (!opens && block == Block::None && text.starts_with('<')) {
      block = Block::Html;
    } else {
      begin(Block::Paragraph, number, size);  // a list item, a quote, or text after code or of its own
    }
    if (blocks > book::layout::kLineMax)
      return name + ":" + std::to_string(number) + ":1: the book has more than " +
             std::to_string(book::layout::kLineMax) + " paragraphs, headings and other blocks, each a line of the " +
             "book at least, where at most " + std::to_string(book::layout::kLineMax) + " lines fit";
    if (block == Block::Paragraph && blockBytes > kLargestParagraph)
      return TooLarge(name, blockLine, "paragraph", kLargestParagraph, "put blank lines between its parts");
    previous = line;
    source.remove_prefix(size);
  }
  return {};
}

}  // namespace quire::bind
