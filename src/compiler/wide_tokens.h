#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quire::compiler {

// Lines of the second format as the builder takes them: UTF-8 text, with
// the attribute codes, the tab and the hidden mark as their bytes
// (widebook/wide_layout.h).

// Chooses the book's tokens, most used first, so that the first 240 get
// one-byte codes: the characters the book uses, the marks it holds, then
// the phrases of 2 to 8 characters that save most, as many as the table's
// 4080 places hold. The phrases are judged by coding a sample of the lines
// with the table as it stands and keeping what that coding uses, a few
// times over. Deterministic: the same lines give the same tokens.
std::vector<std::string> ChooseWideTokens(std::span<const std::string> lines);

// Codes lines with a token table, each with the fewest bytes: a token
// below 240 takes one byte, a later one two, and a character no token gives
// takes the escape and its UTF-8 bytes.
class WideLineCoder {
 public:
  explicit WideLineCoder(const std::vector<std::string>& tokens);
  // The lookup holds views of the coder's own tokens.
  WideLineCoder(const WideLineCoder&) = delete;
  WideLineCoder& operator=(const WideLineCoder&) = delete;

  // Appends the codes of line to out.
  void Code(std::string_view line, std::string& out) const;
  // The tokens' uses in the cheapest coding of line, added to uses.
  void CountUses(std::string_view line, std::vector<uint64_t>& uses) const;

 private:
  // The cheapest coding of every suffix of line: cost[i] bytes from i,
  // choice[i] the token used at i or -1 for an escaped character.
  void Parse(std::string_view line) const;

  // Every token and every beginning of one, for the search that stops at
  // the first text no token begins with; -1 for a beginning only.
  std::unordered_map<std::string_view, int32_t> known_;
  std::vector<std::string> tokens_;
  mutable std::vector<uint32_t> cost_;
  mutable std::vector<int32_t> choice_;
  mutable std::vector<uint8_t> length_;  // bytes of the token or character chosen at i
};

}  // namespace quire::compiler
