#include "compiler/phrase_chooser.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string_view>

#include "book/image_layout.h"
#include "compiler/pair_merging.h"
#include "compiler/phrase_coder.h"
#include "compiler/phrase_text.h"
#include "compiler/run_coder.h"
#include "compiler/source_chars.h"

namespace quire::compiler {

namespace {

// A long book is judged by a sample of this size: phrase statistics settle
// long before, and the time a choice takes stays bounded.
constexpr size_t kSampleBytes = 256 * 1024;
// The substrings that pruning starts from.
constexpr size_t kCandidates = 1024;
constexpr size_t kSwapsPerRound = 8;
constexpr int kMaxRounds = 60;
// Phrases of line-drawing characters tried.
constexpr size_t kLineDrawingTries = 24;
// The longest book line as the reader decodes it.
constexpr size_t kDecodedLineMax = 255;

// A substring of up to five bytes as a number: its length, then its bytes.
uint64_t Key(const char* bytes, size_t length) {
  uint64_t key = length;
  for (size_t k = 0; k < length; ++k) key = (key << 8) | static_cast<uint8_t>(bytes[k]);
  return key;
}

std::string KeyText(uint64_t key) {
  size_t length = 1;
  while ((key >> (8 * length)) != length) ++length;
  std::string text(length, '\0');
  for (size_t k = length; k-- > 0; key >>= 8) text[k] = static_cast<char>(key & 0xFF);
  return text;
}

// Bytes a substring would save, summed over its occurrences, each counted
// once where occurrences overlap.
struct Gain {
  uint64_t key = 0;  // the substring; 0 marks an empty slot
  int64_t bytes = 0;
  uint32_t lastRun = 0;  // 1 + the run of the last occurrence counted
  uint32_t lastEnd = 0;  // where that occurrence ends

  void Add(uint32_t run, size_t start, size_t length, int64_t saved) {
    if (lastRun == run + 1 && start < lastEnd) return;
    bytes += saved;
    lastRun = run + 1;
    lastEnd = static_cast<uint32_t>(start + length);
  }
};

// Open addressing over the substrings' keys: every pass looks up every
// substring of every run, and this is where the time goes.
class GainTable {
 public:
  GainTable() : slots_(1 << 16) {}

  Gain& operator[](uint64_t key) {
    const size_t mask = slots_.size() - 1;
    for (size_t at = ((key * 0x9E3779B97F4A7C15ULL) >> 20) & mask;; at = (at + 1) & mask) {
      Gain& g = slots_[at];
      if (g.key == key) return g;
      if (g.key != 0) continue;
      if (2 * ++used_ > slots_.size()) {
        Grow();
        return (*this)[key];
      }
      g.key = key;
      return g;
    }
  }

  // The `count` substrings that save most, best first.
  std::vector<std::string> Best(size_t count) const {
    std::vector<const Gain*> gains;
    for (const Gain& g : slots_)
      if (g.key != 0 && g.bytes > 0) gains.push_back(&g);
    count = std::min(count, gains.size());
    std::partial_sort(gains.begin(), gains.begin() + static_cast<ptrdiff_t>(count), gains.end(),
                      [](const Gain* a, const Gain* b) { return a->bytes != b->bytes ? a->bytes > b->bytes : a->key < b->key; });
    std::vector<std::string> best;
    for (size_t k = 0; k < count; ++k) best.push_back(KeyText(gains[k]->key));
    return best;
  }

  int64_t BytesOf(const std::string& substring) {
    return (*this)[Key(substring.data(), substring.size())].bytes;
  }

 private:
  void Grow() {
    std::vector<Gain> old(slots_.size() * 2);
    old.swap(slots_);
    used_ = 0;
    for (const Gain& g : old)
      if (g.key != 0) (*this)[g.key] = g;
  }

  std::vector<Gain> slots_;
  size_t used_ = 0;
};

// What one pass over the text with a set of phrases finds out.
struct Analysis {
  // Per phrase, by how much the text would grow without it. Each use is
  // judged on its own: the best coding of its run that does not use the
  // phrase just there.
  std::vector<uint64_t> loss;
  // Per substring that is not a phrase, what adding it would save.
  GainTable gains;
};

Analysis Analyse(const RunBuffer& text, const std::vector<std::string>& phrases, bool withGains) {
  Analysis a;
  a.loss.assign(phrases.size(), 0);
  RunCoder coder(phrases);
  std::vector<uint32_t> back, forward;
  std::vector<int> choice;
  for (size_t r = 0; r < text.Count(); ++r) {
    const std::string_view run = text.Run(r);
    const uint64_t weight = text.Weight(r);
    const uint32_t cost = coder.Backward(run, back, choice);
    coder.Forward(run, forward);
    for (size_t i = 0; i < run.size();) {
      const int used = choice[i];
      if (used < 0) {
        ++i;
        continue;
      }
      const size_t end = i + coder.Length(used);
      // Without this use the coding passes through a place inside it, or
      // uses another phrase that spans it.
      uint32_t other = UINT32_MAX;
      for (size_t j = i + 1; j < end; ++j) other = std::min(other, forward[j] + back[j]);
      for (size_t x = end > book::layout::kPhraseLengthMax ? end - book::layout::kPhraseLengthMax : 0; x <= i; ++x)
        coder.ForEachMatch(run, x, [&](int k, size_t length) {
          if (x + length >= end && !(x == i && k == used)) other = std::min(other, forward[x] + 1 + back[x + length]);
        });
      a.loss[static_cast<size_t>(used)] += weight * (other - cost);
      i = end;
    }
    if (!withGains) continue;
    for (size_t i = 0; i + 1 < run.size(); ++i)
      for (size_t length = 2; length <= book::layout::kPhraseLengthMax && i + length <= run.size(); ++length) {
        const uint32_t with = forward[i] + 1 + back[i + length];
        if (with < cost)
          a.gains[Key(run.data() + i, length)].Add(static_cast<uint32_t>(r), i, length,
                                                  static_cast<int64_t>(weight * (cost - with)));
      }
  }
  return a;
}

// The substrings that would save most each on its own: occurrences times
// the bytes each saves.
std::vector<std::string> Candidates(const RunBuffer& text) {
  GainTable counts;
  for (size_t r = 0; r < text.Count(); ++r) {
    const std::string_view run = text.Run(r);
    for (size_t i = 0; i + 1 < run.size(); ++i)
      for (size_t length = 2; length <= book::layout::kPhraseLengthMax && i + length <= run.size(); ++length)
        counts[Key(run.data() + i, length)].Add(static_cast<uint32_t>(r), i, length,
                                                static_cast<int64_t>(text.Weight(r) * (length - 1)));
  }
  return counts.Best(kCandidates);
}

// Drops the phrases whose loss would cost least, a fifth of those above
// the table's 128 at a time, judging again after each drop.
std::vector<std::string> Prune(const RunBuffer& text, std::vector<std::string> phrases) {
  while (phrases.size() > book::layout::kPhraseCount) {
    const std::vector<uint64_t> loss = Analyse(text, phrases, false).loss;
    std::vector<size_t> order(phrases.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return loss[a] < loss[b]; });
    const size_t drop = std::max<size_t>(1, (phrases.size() - book::layout::kPhraseCount) / 5);
    std::vector<bool> dropped(phrases.size());
    for (size_t k = 0; k < drop; ++k) dropped[order[k]] = true;
    std::vector<std::string> kept;
    for (size_t k = 0; k < phrases.size(); ++k)
      if (!dropped[k]) kept.push_back(std::move(phrases[k]));
    phrases = std::move(kept);
  }
  return phrases;
}

// Swaps phrases that save little for substrings that would save more,
// keeping a set of swaps only when the whole text really gets smaller.
// Estimates of overlapping substrings count the same bytes, so fewer swaps
// at a time are tried until a set helps.
class Refiner {
 public:
  Refiner(const RunBuffer& text, std::vector<std::string> phrases)
      : text_(text), phrases_(std::move(phrases)), total_(TotalCost(text_, phrases_)) {
    phrases_.resize(book::layout::kPhraseCount);
  }

  bool Round() {
    Analysis a = Analyse(text_, phrases_, true);
    std::vector<size_t> victims(phrases_.size());
    for (size_t k = 0; k < victims.size(); ++k) victims[k] = k;
    std::stable_sort(victims.begin(), victims.end(), [&](size_t x, size_t y) { return a.loss[x] < a.loss[y]; });
    const std::vector<std::string> candidates = a.gains.Best(kSwapsPerRound);
    std::vector<std::pair<size_t, std::string>> swaps;
    for (size_t k = 0; k < candidates.size(); ++k) {
      if (a.gains.BytesOf(candidates[k]) <= static_cast<int64_t>(a.loss[victims[k]])) break;
      swaps.push_back({victims[k], candidates[k]});
    }
    for (size_t count = swaps.size(); count > 0; count /= 2)
      if (TrySwaps({swaps.begin(), swaps.begin() + static_cast<ptrdiff_t>(count)})) return true;
    return false;
  }

  std::vector<std::string> Result() const {
    std::vector<std::string> result;
    for (const std::string& p : phrases_)
      if (!p.empty()) result.push_back(p);
    return result;
  }

 private:
  bool TrySwaps(const std::vector<std::pair<size_t, std::string>>& swaps) {
    std::vector<std::string> trial = phrases_;
    for (const auto& [slot, phrase] : swaps) trial[slot] = phrase;
    const uint64_t total = TotalCost(text_, trial);
    if (total >= total_) return false;
    phrases_ = std::move(trial);
    total_ = total;
    return true;
  }

  const RunBuffer& text_;
  std::vector<std::string> phrases_;  // 128 slots, empty when unused
  uint64_t total_;
};

// Lines that hold bytes 127..254 (tables and boxes drawn with line
// characters) are stored as they are unless phrases give every one of those
// bytes. First the sets of such bytes that whole lines need are tried as
// one-character phrases, the sets most lines need first (a line is only
// phrase coded once all its bytes are given); then the substrings of those
// lines that hold such bytes, most frequent first. Each try takes the
// places of the phrases that save least, and is kept when the text as a
// whole really gets smaller.
std::vector<std::string> CoverLineDrawing(std::span<const std::string> lines, const RunBuffer& text,
                                          std::vector<std::string> phrases) {
  std::vector<const std::string*> drawn;
  size_t bytes = 0;
  for (const std::string& line : lines)
    if (!IsPhraseCodable(line)) {
      drawn.push_back(&line);
      bytes += line.size();
    }
  if (drawn.empty()) return phrases;
  if (bytes > kSampleBytes / 4) {
    const size_t step = (4 * bytes + kSampleBytes - 1) / kSampleBytes;
    for (size_t k = 0; k * step < drawn.size(); ++k) drawn[k] = drawn[k * step];
    drawn.resize((drawn.size() + step - 1) / step);
  }

  auto isCode = [](char c) { return book::layout::IsPhraseCode(static_cast<uint8_t>(c)); };
  std::map<std::string, size_t> sets, substrings;
  for (const std::string* line : drawn) {
    std::string set;
    for (char c : *line)
      if (isCode(c) && set.find(c) == std::string::npos) set += c;
    std::sort(set.begin(), set.end());
    if (!set.empty()) ++sets[set];
    for (size_t i = 0; i < line->size(); ++i)
      for (size_t length = 2; length <= book::layout::kPhraseLengthMax && i + length <= line->size(); ++length) {
        std::string_view s = std::string_view(*line).substr(i, length);
        if (!IsPhraseByte(static_cast<uint8_t>(s.back()))) break;
        if (std::any_of(s.begin(), s.end(), isCode)) substrings[std::string(s)] += length;
      }
  }
  std::vector<std::vector<std::string>> tries;
  for (const auto* counts : {&sets, &substrings}) {
    std::vector<std::pair<size_t, std::string>> ranked;
    for (const auto& [substring, weight] : *counts) ranked.push_back({weight, substring});
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [weight, substring] : ranked) {
      std::vector<std::string>& added = tries.emplace_back();
      if (counts == &sets) {
        for (char c : substring)
          if (std::find(phrases.begin(), phrases.end(), std::string(1, c)) == phrases.end()) added.push_back({c});
      } else {
        added.push_back(substring);
      }
    }
  }

  auto cost = [&](const std::vector<std::string>& table) {
    PhraseCoder coder(MakePhraseTable(table));
    uint64_t total = TotalCost(text, table);
    for (const std::string* line : drawn) total += coder.CodedSize(*line);
    return total;
  };
  std::vector<size_t> victims(phrases.size());
  const std::vector<uint64_t> loss = Analyse(text, phrases, false).loss;
  for (size_t k = 0; k < victims.size(); ++k) victims[k] = k;
  std::stable_sort(victims.begin(), victims.end(), [&](size_t a, size_t b) { return loss[a] > loss[b]; });

  uint64_t best = cost(phrases);
  size_t tried = 0;
  for (const std::vector<std::string>& added : tries) {
    if (added.empty() || tried++ == kLineDrawingTries) continue;
    std::vector<std::string> trial = phrases;
    std::vector<size_t> freed = victims;
    for (const std::string& phrase : added) {
      if (trial.size() < book::layout::kPhraseCount) {
        trial.push_back(phrase);
      } else if (!freed.empty()) {
        trial[freed.back()] = phrase;
        freed.pop_back();
      }
    }
    const uint64_t total = cost(trial);
    if (total >= best) continue;
    best = total;
    phrases = std::move(trial);
    victims = std::move(freed);
  }
  return phrases;
}

// A tilde can be shown only through a phrase, so a book that holds one gets
// the one-character phrase of a tilde in place of the phrase that saves
// least; lines that also hold line-drawing characters get those as
// one-character phrases too, as far as the table has room, so that they are
// coded and their tildes shown.
std::vector<std::string> GiveTildes(std::span<const std::string> lines, const RunBuffer& text,
                                    std::vector<std::string> phrases) {
  const char tilde = static_cast<char>(kShownTilde);
  std::string needed;
  for (const std::string& line : lines) {
    if (line.find(tilde) == std::string::npos) continue;
    if (needed.empty()) needed += tilde;
    for (char c : line)
      if (book::layout::IsPhraseCode(static_cast<uint8_t>(c)) && needed.find(c) == std::string::npos) needed += c;
  }
  std::vector<std::string> missing;
  for (char c : needed)
    if (std::find(phrases.begin(), phrases.end(), std::string(1, c)) == phrases.end()) missing.push_back({c});
  if (missing.empty()) return phrases;
  const std::vector<uint64_t> loss = Analyse(text, phrases, false).loss;
  std::vector<size_t> victims;
  for (size_t k = 0; k < phrases.size(); ++k)
    if (phrases[k].size() > 1 || needed.find(phrases[k][0]) == std::string::npos) victims.push_back(k);
  std::stable_sort(victims.begin(), victims.end(), [&](size_t a, size_t b) { return loss[a] < loss[b]; });
  size_t next = 0;
  for (std::string& phrase : missing) {
    if (phrases.size() < book::layout::kPhraseCount) {
      phrases.push_back(std::move(phrase));
    } else if (next < victims.size()) {
      phrases[victims[next++]] = std::move(phrase);
    }
  }
  return phrases;
}

}  // namespace

std::vector<std::string> PairMergedPhrases(std::span<const std::string> plainLines) {
  return MergePairs(SamplePhraseText(CollectPhraseText(plainLines), kSampleBytes));
}

// Pruning: from the substrings that would save most each on its own, the
// least useful are dropped until 128 remain, each judged among the others
// (so that of "the", " the" and " the " only those that earn their place
// stay). Then rounds of swaps polish the table.
std::vector<std::string> ChoosePhrases(std::span<const std::string> plainLines) {
  const std::span<const std::string> judged = plainLines.first(JudgedLines(plainLines));
  const RunBuffer text(SamplePhraseText(CollectPhraseText(judged), kSampleBytes));
  Refiner refiner(text, Prune(text, Candidates(text)));
  int round = 0;
  while (round++ < kMaxRounds && refiner.Round()) continue;
  return GiveTildes(plainLines, text, CoverLineDrawing(judged, text, refiner.Result()));
}

size_t JudgedLines(std::span<const std::string> plainLines) {
  // Stored, a line takes at most its plain bytes, a no-expand mark and its
  // CR; a block leaves unused at most the room of one line.
  constexpr size_t kLineRoomMax = kDecodedLineMax + 2;
  constexpr size_t kRoomForAnyCoding = book::layout::kBlockCount * book::layout::kBlockSize -
                                       (book::layout::kBlockCount - 1) * kLineRoomMax;
  size_t bytes = 0;
  for (size_t n = 0; n < plainLines.size(); ++n) {
    bytes += plainLines[n].size() + 2;
    if (bytes >= kRoomForAnyCoding) return n;
  }
  return plainLines.size();
}

}  // namespace quire::compiler
