#pragma once
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace quire::compiler {

// The library keeps a node for every block, line, bracket and mark of the
// text it parses, some hundred bytes each, until it is freed; a source read
// in pieces of about this size holds no more than one piece's nodes.
inline constexpr size_t kMarkdownPieceBytes = 16 * 1024;

// Where a Markdown source may be cut into pieces that the library parses
// one at a time exactly as it parses them together: the index of each
// piece's first line, 0 first. A piece begins at a line that follows a
// blank line, outside fenced code and HTML blocks that blank lines do not
// end, and starts with none of a blank, a list item or a directive, so
// that nothing before it goes on into it. A source with a line that may
// define a link reference or a footnote (any "]:"), which reach across the
// whole text, is one piece.
std::vector<size_t> MarkdownPieces(std::span<const std::string_view> lines);

}  // namespace quire::compiler
