/*
 * One pass over the lines picks the places to cut, carrying the open fence, the awaited end of an
 * HTML block and the bytes since the last cut. While a fence or HTML block is open, its lines are
 * looked at only for its end. The reader then parses each piece with the next one's first line
 * added, and joins the rest into one piece if the library begins no block there.
 */
#include "compiler/markdown_pieces.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace quire::compiler {

namespace {

// On a line of blanks the search gives npos, which the minimum turns into the line's size, so the
// result is empty.
std::string_view Unindented(std::string_view line) {
  return line.substr(std::min(line.find_first_not_of(" \t"), line.size()));
}

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

bool IsListItem(std::string_view text) {
  auto endsMarker = [&](size_t k) { return k == text.size() || text[k] == ' ' || text[k] == '\t' || text[k] == '\r'; };
  if (!text.empty() && (text[0] == '-' || text[0] == '*' || text[0] == '+')) return endsMarker(1);
  // "12) x" has two digits, then a mark and a blank, so it is an item; "3.14" is not, as a digit
  // follows its point.
  const size_t digits = std::min(text.find_first_not_of("0123456789"), text.size());
  return digits > 0 && digits < text.size() && (text[digits] == '.' || text[digits] == ')') && endsMarker(digits + 1);
}

// `start` is in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view start) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return text.size() >= start.size() &&
         std::equal(start.begin(), start.end(), text.begin(), [&](char a, char b) { return a == lower(b); });
}

// What ends the HTML block a line opens when blank lines do not, or "".
std::string_view HtmlEnd(std::string_view text) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kBlocks{{
      {"<![cdata[", "]]>"}, {"<!--", "-->"}, {"<?", "?>"}, {"<script", "</script>"},
      {"<pre", "</pre>"}, {"<style", "</style>"}, {"<textarea", "</textarea>"}, {"<!", ">"}}};
  // The order matters: "<!" comes last, or "<!-- a > b" would seem closed by its ">" while "-->"
  // is still to come.
  for (const auto& [start, end] : kBlocks)
    if (StartsWithNoCase(text, start) && text.find(end, start.size()) == std::string_view::npos) return end;
  return {};
}

}  // namespace

std::vector<size_t> MarkdownPieces(std::span<const std::string_view> lines) {
  // Even a source without lines gives one piece, so the caller has a first piece to parse.
  std::vector<size_t> starts{0};
  // A definition may stand in a quote or a list, or have its label broken
  // over lines: any "]:" will do.
  const bool defines = std::any_of(lines.begin(), lines.end(),
                                   [](std::string_view line) { return line.find("]:") != std::string_view::npos; });
  if (defines) return starts;
  char fence = 0;
  size_t fenceLength = 0, bytes = 0;
  std::string_view htmlEnd;
  for (size_t k = 0; k < lines.size(); ++k) {
    const std::string_view line = lines[k], text = Unindented(line);
    // The line end counts too, and the current line is added before the size test, so a cut
    // restarts the count with that line.
    bytes += line.size() + 1;
    if (fence != 0) {
      // A closing fence is set in by three blanks at most.
      const size_t run = std::min(text.find_first_not_of(fence), text.size());
      // The closing run must be at least as long as the opening one, with only blanks after it:
      // three backticks do not close a fence of four.
      if (line.size() - text.size() <= 3 && line.find('\t') >= line.size() - text.size() && run >= fenceLength &&
          IsBlank(text.substr(run)))
        fence = 0;
      continue;
    }
    if (!htmlEnd.empty()) {
      if (line.find(htmlEnd) != std::string_view::npos) htmlEnd = {};
      continue;
    }
    // The size only allows a cut, which waits for the next fitting line, so a piece may grow well
    // past the limit. A line with "@" is refused because directives are blanked before the layout
    // parse, and no block would begin there.
    if (bytes > kMarkdownPieceBytes && k > 0 && IsBlank(lines[k - 1]) && text.size() == line.size() && !IsBlank(line) &&
        !IsListItem(text) && !text.starts_with('@')) {
      starts.push_back(k);
      bytes = line.size() + 1;
    }
    if (text.starts_with("```") || text.starts_with("~~~")) {
      fence = text[0];
      fenceLength = std::min(text.find_first_not_of(fence), text.size());
    } else {
      htmlEnd = HtmlEnd(text);
    }
  }
  return starts;
}

}  // namespace quire::compiler
