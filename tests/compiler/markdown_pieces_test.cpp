/*
 * Checks where MarkdownPieces cuts a list of source lines, by the line indexes it returns.
 * AfterFiller puts enough code before a case's lines that a cut is due by size, so that the case's
 * own lines decide whether one is made. The table asks about its last line; the tests after it
 * compare whole lists of indexes.
 */
#include "compiler/markdown_pieces.h"

#include <gtest/gtest.h>

namespace quire::compiler {
namespace {

// Fenced code past the piece size and a paragraph set in, where no piece
// begins, then the lines of a case.
std::vector<std::string_view> AfterFiller(const std::vector<std::string_view>& tail) {
  std::vector<std::string_view> lines{"```"};
  // sizeof counts the terminating null, so each line weighs 12 bytes: its 11 characters and a line
  // break. The loop ends once the sum is past the piece size.
  for (size_t bytes = 0; bytes <= kMarkdownPieceBytes; bytes += sizeof "filler line") lines.emplace_back("filler line");
  lines.insert(lines.end(), {"```", "", "  Set in."});
  lines.insert(lines.end(), tail.begin(), tail.end());
  return lines;
}

struct PiecesCase {
  const char* name;
  std::vector<std::string_view> tail;
  bool cut;  // whether a piece begins at the tail's last line
  friend void PrintTo(const PiecesCase& c, std::ostream* os) { *os << c.name; }
};

class MarkdownPiecesAt : public ::testing::TestWithParam<PiecesCase> {};

TEST_P(MarkdownPiecesAt, CutsOnlyWhereNothingGoesOn) {
  const std::vector<std::string_view> lines = AfterFiller(GetParam().tail);
  const std::vector<size_t> pieces = MarkdownPieces(lines);
  ASSERT_FALSE(pieces.empty());
  EXPECT_EQ(pieces.front(), 0u);
  EXPECT_EQ(pieces.back() == lines.size() - 1, GetParam().cut);
}

// Three backticks do not close a fence of four, and a fence set in by four spaces closes nothing,
// so "Next" is still code in both rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkdownPiecesAt,
    ::testing::Values(PiecesCase{"AfterABlankLine", {"", "Next"}, true},
                      PiecesCase{"NotInsideAFence", {"```", "code", "", "Next"}, false},
                      PiecesCase{"NotInsideALongerFence", {"````", "```", "", "Next"}, false},
                      PiecesCase{"AfterAFence", {"```", "code", "```", "", "Next"}, true},
                      PiecesCase{"NotAtAFenceSetInTooFar", {"```", "    ```", "", "Next"}, false},
                      PiecesCase{"NotInsideAComment", {"<!-- a", "", "Next -->"}, false},
                      PiecesCase{"NotInsidePre", {"<PRE>", "", "Next"}, false},
                      PiecesCase{"AfterAClosedComment", {"<!-- a -->", "", "Next"}, true},
                      PiecesCase{"NotAtAListItem", {"- a", "", "- b"}, false},
                      PiecesCase{"NotAtANumberedItem", {"1. a", "", "2) b"}, false},
                      PiecesCase{"AtTextAfterAList", {"- a", "", "Next"}, true},
                      PiecesCase{"NotAtAnIndentedLine", {"- a", "", "  b"}, false},
                      PiecesCase{"NotAtADirective", {"", "@chapter Two"}, false},
                      PiecesCase{"NotWithoutABlankLine", {"text", "Next"}, false}),
    [](const ::testing::TestParamInfo<PiecesCase>& row) { return row.param.name; });

// Link and footnote definitions reach across the whole source.
TEST(MarkdownPieces, ASourceWithDefinitionsIsOnePiece) {
  for (const char* definition : {"[a]: /b", "> [a]: /b", "[^1]: note"}) {
    const std::vector<std::string_view> lines = AfterFiller({definition, "", "Next", ""});
    EXPECT_EQ(MarkdownPieces(lines), std::vector<size_t>{0}) << definition;
  }
}

TEST(MarkdownPieces, PiecesAreAboutThePieceSize) {
  std::vector<std::string_view> lines = AfterFiller({"", "Next", ""});
  const std::vector<std::string_view> more = AfterFiller({"", "Last"});
  lines.insert(lines.end(), more.begin(), more.end());
  // "Next" stands two lines before the second filler. That filler's opening fence follows a blank
  // line too, but the piece just begun is far below the size, so the next cut waits for "Last".
  EXPECT_EQ(MarkdownPieces(lines), (std::vector<size_t>{0, lines.size() - more.size() - 2, lines.size() - 1}));
}

}  // namespace
}  // namespace quire::compiler
