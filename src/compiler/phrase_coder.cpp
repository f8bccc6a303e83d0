/*
 * Rewrites plain lines into the stored form that takes the fewest bytes with a given phrase table,
 * switching between the two spellings of a tilde on the way. The constructor sorts the table's
 * phrases into lists by first byte, and Parse prices every suffix of a line against those lists.
 * Code then walks the choices Parse made, while CodedSize needs just the price, so both must treat
 * the no-expand fallback alike.
 */
#include "compiler/phrase_coder.h"

#include <algorithm>
#include <cstring>

#include "compiler/source_chars.h"

namespace quire::compiler {

namespace {

// True where the byte at i would be misread if stored as itself, so that only a phrase can supply
// it. The no-expand mark is special at index 0 alone; later in a line it may stand for itself.
bool NeedsPhrase(std::string_view plain, size_t i) {
  auto c = static_cast<uint8_t>(plain[i]);
  if (c == kShownTilde || book::layout::IsPhraseCode(c)) return true;
  return i == 0 && c == book::layout::kNoExpandMark;
}

}  // namespace

PhraseCoder::PhraseCoder(const book::PhraseTable& table) {
  for (unsigned code = book::layout::kFirstPhraseCode; code <= book::layout::kLastPhraseCode; ++code) {
    std::string phrase(table.Phrase(static_cast<uint8_t>(code)));
    if (phrase.empty()) continue;
    // A tilde in a phrase is painted as one: it is how a book shows a tilde.
    std::replace(phrase.begin(), phrase.end(), static_cast<char>(book::layout::kHiddenMark), static_cast<char>(kShownTilde));
    if (!std::all_of(phrase.begin(), phrase.end(), [](char c) { return IsPhraseByte(static_cast<uint8_t>(c)); }))
      continue;
    Entry entry{static_cast<uint8_t>(code), static_cast<uint8_t>(phrase.size()), {}};
    std::copy(phrase.begin(), phrase.end(), entry.bytes.begin());
    lengthOfCode_[code] = entry.length;
    byFirstByte_[entry.bytes[0]].push_back(entry);
  }
}

size_t PhraseCoder::Parse(std::string_view plain, std::vector<size_t>& cost, std::vector<uint8_t>& choice) const {
  const size_t n = plain.size();
  cost.assign(n + 1, kImpossible);
  choice.assign(n + 1, 0);
  cost[n] = 0;
  // Goes from the end, so the cost after any phrase is already known. With phrases "the" and "the
  // ", the line "the " gets cost[3] = 1 and cost[0] = 1: the longer phrase beats "the" plus a
  // blank, which takes 2.
  for (size_t i = n; i-- > 0;) {
    size_t best = kImpossible;
    uint8_t bestChoice = 0;
    if (!NeedsPhrase(plain, i) && cost[i + 1] != kImpossible) best = cost[i + 1] + 1;
    for (const Entry& e : byFirstByte_[static_cast<uint8_t>(plain[i])]) {
      // kImpossible is the largest size_t: adding one would wrap to 0 and look like the cheapest
      // coding.
      if (i + e.length > n || cost[i + e.length] == kImpossible) continue;
      // Ties go to the byte itself: fewer phrases cut at the screen edge.
      if (cost[i + e.length] + 1 >= best) continue;
      if (std::memcmp(plain.data() + i, e.bytes.data(), e.length) != 0) continue;
      best = cost[i + e.length] + 1;
      bestChoice = e.code;
    }
    cost[i] = best;
    choice[i] = bestChoice;
  }
  return cost[0];
}

std::string PhraseCoder::Code(std::string_view plain) const {
  std::vector<size_t> cost;
  std::vector<uint8_t> choice;
  if (Parse(plain, cost, choice) == kImpossible) {
    // Without phrases a tilde cannot be shown: it is kept as the hidden
    // mark, which the search still finds.
    std::string stored(1, static_cast<char>(book::layout::kNoExpandMark));
    stored.append(plain);
    std::replace(stored.begin(), stored.end(), static_cast<char>(kShownTilde), static_cast<char>(book::layout::kHiddenMark));
    return stored;
  }
  std::string stored;
  stored.reserve(cost[0]);
  for (size_t i = 0; i < plain.size();) {
    if (choice[i] == 0) {
      stored.push_back(plain[i]);
      ++i;
    } else {
      stored.push_back(static_cast<char>(choice[i]));
      i += lengthOfCode_[choice[i]];
    }
  }
  return stored;
}

size_t PhraseCoder::CodedSize(std::string_view plain) const {
  std::vector<size_t> cost;
  std::vector<uint8_t> choice;
  size_t size = Parse(plain, cost, choice);
  // The extra byte is the no-expand mark; turning tildes into hidden marks keeps the length.
  return size == kImpossible ? plain.size() + 1 : size;
}

std::string DecodedText(std::string_view plain) {
  std::string text;
  for (char c : plain) {
    if (static_cast<uint8_t>(c) == book::layout::kTab) {
      text.append(8, ' ');
    } else {
      text += static_cast<uint8_t>(c) == kShownTilde ? static_cast<char>(book::layout::kHiddenMark) : c;
    }
  }
  return text;
}

book::PhraseTable MakePhraseTable(const std::vector<std::string>& phrases) {
  std::array<uint8_t, book::layout::kPhraseTableSize> bytes{};
  for (size_t k = 0; k < book::layout::kPhraseCount; ++k) {
    uint8_t* entry = &bytes[k * book::layout::kPhraseEntrySize];
    std::string phrase = k < phrases.size() ? phrases[k] : std::string(" ");
    std::replace(phrase.begin(), phrase.end(), static_cast<char>(kShownTilde), static_cast<char>(book::layout::kHiddenMark));
    // An entry is a length byte, then the phrase, then zeros. Longer phrases are cut to fit.
    size_t length = std::min(phrase.size(), book::layout::kPhraseLengthMax);
    entry[0] = static_cast<uint8_t>(length);
    std::copy_n(phrase.begin(), length, entry + 1);
  }
  return book::PhraseTable(bytes);
}

}  // namespace quire::compiler
