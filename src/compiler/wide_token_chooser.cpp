#include <algorithm>
#include <limits>
#include <unordered_map>

#include "codepage/utf8.h"
#include "compiler/wide_tokens.h"
#include "widebook/wide_layout.h"

namespace quire::compiler {

namespace layout = widebook::layout;

namespace {

// A long book is judged by a sample of about this size: the uses of
// phrases settle long before, and the time a choice takes stays bounded.
constexpr size_t kSampleBytes = 1024 * 1024;
// Codings of the sample that judge the table.
constexpr int kRounds = 4;

// Where each character of text starts, and where the text ends.
std::vector<size_t> CharStarts(std::string_view text) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size();) {
    starts.push_back(i);
    const size_t length = codepage::Utf8Length(static_cast<uint8_t>(text[i]));
    i += length == 0 || i + length > text.size() ? 1 : length;
  }
  starts.push_back(text.size());
  return starts;
}

bool IsMark(std::string_view text) {
  return text.size() == 1 && layout::IsMarkByte(static_cast<uint8_t>(text[0]));
}

// What a line may hold besides marks: a whole character that is text. A
// line with anything else gets no token for it, and the image check names
// the line.
bool IsTextChar(std::string_view ch) {
  const auto c = codepage::DecodeUtf8Char(ch);
  return c && c->length == ch.size() && layout::IsTextChar(c->code);
}

// Every step-th line, step chosen so that about kSampleBytes remain.
struct Sampled {
  std::vector<std::string_view> lines;
  size_t step;
};

Sampled Sample(std::span<const std::string> lines) {
  size_t bytes = 0;
  for (const std::string& line : lines) bytes += line.size();
  Sampled sample{{}, std::max<size_t>(1, bytes / kSampleBytes)};
  for (size_t n = 0; n < lines.size(); n += sample.step) sample.lines.push_back(lines[n]);
  return sample;
}

struct Scored {
  std::string text;
  double score;
};

// The characters and marks of the whole book, then the phrases of 2 to 8
// characters of the sample seen more than once, each scored by what it
// would save on its own: a character the bytes its escape would take, a
// phrase the bytes of its characters past a two-byte code.
std::vector<Scored> Candidates(std::span<const std::string> lines, const std::vector<std::string_view>& sample) {
  std::unordered_map<std::string_view, uint64_t> chars, phrases;
  for (const std::string& line : lines) {
    const std::vector<size_t> starts = CharStarts(line);
    for (size_t c = 0; c + 1 < starts.size(); ++c) {
      const std::string_view ch = std::string_view(line).substr(starts[c], starts[c + 1] - starts[c]);
      if (IsMark(ch) || IsTextChar(ch)) ++chars[ch];
    }
  }
  for (const std::string_view line : sample) {
    const std::vector<size_t> starts = CharStarts(line);
    for (size_t c = 0; c + 1 < starts.size(); ++c)
      for (size_t length = 2; length <= layout::kTokenCharsMax && c + length < starts.size(); ++length) {
        const std::string_view phrase = line.substr(starts[c], starts[c + length] - starts[c]);
        if (IsMark(phrase.substr(phrase.size() - (starts[c + length] - starts[c + length - 1])))) break;
        if (IsMark(phrase.substr(0, starts[c + 1] - starts[c]))) break;
        ++phrases[phrase];
      }
  }
  std::vector<Scored> scored;
  scored.reserve(chars.size() + phrases.size());
  // A mark has no escape: it always has a token.
  for (const auto& [text, count] : chars)
    scored.push_back({std::string(text), IsMark(text) ? std::numeric_limits<double>::max()
                                                      : static_cast<double>(count) * static_cast<double>(text.size() + 1) * 1e3});
  for (const auto& [text, count] : phrases)
    if (count > 1) scored.push_back({std::string(text), static_cast<double>(count) * (static_cast<double>(text.size()) - 1.5)});
  std::sort(scored.begin(), scored.end(),
            [](const Scored& a, const Scored& b) { return a.score != b.score ? a.score > b.score : a.text < b.text; });
  return scored;
}

// One character, or one mark byte.
bool IsSingle(const std::string& token) {
  return token.size() == codepage::Utf8Length(static_cast<uint8_t>(token[0]));
}

// The tokens the cheapest coding of the sample uses, most used first, and
// every character and mark besides: lines outside the sample need them. A
// phrase stays when its uses in the whole book pay for its place in the
// table (its bytes and their end), at a byte saved a use.
std::vector<std::string> ByUse(const std::vector<std::string>& tokens, const Sampled& sample) {
  std::vector<uint64_t> uses(tokens.size(), 0);
  const WideLineCoder coder(tokens);
  for (const std::string_view line : sample.lines) coder.CountUses(line, uses);
  std::vector<size_t> order(tokens.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return uses[a] > uses[b]; });
  std::vector<std::string> used;
  for (const size_t k : order)
    if (IsSingle(tokens[k]) || uses[k] * sample.step > 4 + tokens[k].size()) used.push_back(tokens[k]);
  return used;
}

}  // namespace

// The table starts as the best-scored candidates. Each round codes the
// sample with it, orders the tokens by their uses (so that the most used
// get one byte), and gives the places of the phrases the coding did not use
// to the next candidates. Characters are scored far above phrases, so every
// character the book uses has a token unless there are more than the table
// holds.
std::vector<std::string> ChooseWideTokens(std::span<const std::string> lines) {
  const Sampled sample = Sample(lines);
  const std::vector<Scored> candidates = Candidates(lines, sample.lines);
  std::vector<std::string> tokens;
  size_t next = 0;
  auto fill = [&] {
    for (; next < candidates.size() && tokens.size() < layout::kTokenMax; ++next) tokens.push_back(candidates[next].text);
  };
  fill();
  for (int round = 1;; ++round) {
    tokens = ByUse(tokens, sample);
    if (round == kRounds || next == candidates.size()) return tokens;
    fill();
  }
}

}  // namespace quire::compiler
