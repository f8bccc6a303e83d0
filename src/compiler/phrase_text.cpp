/*
 * Reduces lines to distinct runs with their counts, and thins them out when there is too much
 * text. The runs and weights are parallel vectors, so an index must mean the same run in both.
 */
#include "compiler/phrase_text.h"

#include <algorithm>
#include <unordered_map>

#include "book/image_layout.h"
#include "compiler/phrase_coder.h"

namespace quire::compiler {

size_t PhraseText::Bytes() const {
  size_t bytes = 0;
  for (size_t r = 0; r < runs.size(); ++r) bytes += runs[r].size() * weights[r];
  return bytes;
}

bool IsPhraseCodable(std::string_view line) {
  if (!line.empty() && static_cast<uint8_t>(line[0]) == book::layout::kNoExpandMark) return false;
  return std::none_of(line.begin(), line.end(), [](char c) { return book::layout::IsPhraseCode(static_cast<uint8_t>(c)); });
}

PhraseText CollectPhraseText(std::span<const std::string> plainLines) {
  PhraseText text;
  std::unordered_map<std::string, size_t> index;
  auto add = [&](std::string run) {
    if (run.size() < 2) return;
    auto [it, added] = index.try_emplace(std::move(run), text.runs.size());
    if (added) {
      text.runs.push_back(it->first);
      text.weights.push_back(0);
    }
    ++text.weights[it->second];
  };
  for (const std::string& line : plainLines) {
    if (!IsPhraseCodable(line)) continue;
    size_t start = 0;
    // Goes one step past the last byte so that a run reaching the end of the line is added too.
    for (size_t i = 0; i <= line.size(); ++i) {
      if (i < line.size() && IsPhraseByte(static_cast<uint8_t>(line[i]))) continue;
      add(line.substr(start, i - start));
      start = i + 1;
    }
  }
  return text;
}

PhraseText SamplePhraseText(const PhraseText& text, size_t maxBytes) {
  const size_t bytes = text.Bytes();
  if (bytes <= maxBytes) return text;
  // Rounded up: 1000 bytes with maxBytes 300 give step 4. The step counts distinct runs, not
  // bytes, so the sample may still exceed maxBytes, which must not be 0.
  const size_t step = (bytes + maxBytes - 1) / maxBytes;
  PhraseText sample;
  for (size_t r = 0; r < text.runs.size(); r += step) {
    sample.runs.push_back(text.runs[r]);
    sample.weights.push_back(text.weights[r]);
  }
  return sample;
}

}  // namespace quire::compiler
