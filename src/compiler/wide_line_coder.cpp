/*
 * Finds the cheapest coding of a line by working from its end to its start, so that the best cost
 * of every remainder is known when a token before it is weighed. Parse leaves the result in cost_,
 * choice_ and length_, and Code and CountUses then walk it forwards. These arrays are reused by
 * each call, so calls on one coder must not overlap, const or not.
 */
#include "compiler/wide_tokens.h"

#include "codepage/utf8.h"
#include "widebook/wide_layout.h"

namespace quire::compiler {

namespace layout = widebook::layout;

namespace {

// The bytes of the character line[i..] begins with; one for a byte that
// begins none, which the image check then refuses.
size_t CharBytes(std::string_view line, size_t i) {
  const size_t length = codepage::Utf8Length(static_cast<uint8_t>(line[i]));
  return length == 0 || i + length > line.size() ? 1 : length;
}

uint32_t CodeBytes(size_t k) { return k < layout::kOneByteTokens ? 1 : 2; }

}  // namespace

WideLineCoder::WideLineCoder(const std::vector<std::string>& tokens) : tokens_(tokens) {
  // The keys are views into tokens_, so they are taken from the member and not from the argument.
  // A beginning never replaces a real token: with "th" then "the", "th" keeps 0, and in the other
  // order its -1 is overwritten by 1.
  for (size_t k = 0; k < tokens_.size(); ++k) {
    const std::string_view token = tokens_[k];
    known_[token] = static_cast<int32_t>(k);
    for (size_t cut = 1; cut < token.size(); ++cut) known_.try_emplace(token.substr(0, cut), -1);
  }
}

void WideLineCoder::Parse(std::string_view line) const {
  const size_t n = line.size();
  cost_.assign(n + 1, 0);
  choice_.assign(n + 1, -1);
  length_.assign(n + 1, 0);
  // Only positions where a character starts get a length; the zeros left elsewhere make the
  // backward pass skip them.
  for (size_t i = 0; i < n; i += length_[i]) length_[i] = static_cast<uint8_t>(CharBytes(line, i));
  for (size_t i = n; i-- > 0;) {
    const size_t own = length_[i];
    if (own == 0) continue;  // inside a character
    cost_[i] = static_cast<uint32_t>(1 + own) + cost_[i + own];
    for (size_t end = i + own;;) {
      const auto found = known_.find(line.substr(i, end - i));
      if (found == known_.end()) break;
      if (found->second >= 0) {
        const uint32_t c = CodeBytes(static_cast<size_t>(found->second)) + cost_[end];
        if (c < cost_[i] || (c == cost_[i] && end - i > length_[i])) {
          cost_[i] = c;
          choice_[i] = found->second;
          length_[i] = static_cast<uint8_t>(end - i);
        }
      }
      if (end == n) break;
      end += CharBytes(line, end);
    }
  }
}

void WideLineCoder::Code(std::string_view line, std::string& out) const {
  Parse(line);
  for (size_t i = 0; i < line.size(); i += length_[i]) {
    const int32_t k = choice_[i];
    if (k < 0) {
      out.push_back(static_cast<char>(layout::kEscape));
      out.append(line.substr(i, length_[i]));
    } else if (static_cast<size_t>(k) < layout::kOneByteTokens) {
      out.push_back(static_cast<char>(k));
    } else {
      // With 240 one-byte tokens, token 500 gives two = 260: the first byte is kFirstTwoByteCode +
      // 1, the second 4.
      const size_t two = static_cast<size_t>(k) - layout::kOneByteTokens;
      out.push_back(static_cast<char>(layout::kFirstTwoByteCode + (two >> 8)));
      out.push_back(static_cast<char>(two & 0xFF));
    }
  }
}

void WideLineCoder::CountUses(std::string_view line, std::vector<uint64_t>& uses) const {
  Parse(line);
  for (size_t i = 0; i < line.size(); i += length_[i])
    if (choice_[i] >= 0) ++uses[static_cast<size_t>(choice_[i])];
}

}  // namespace quire::compiler
