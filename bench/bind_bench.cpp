// Binding: the whole way from a book source to an image, and its parts.
// QUIRE_BENCH_TEXT may name a plain text file (one book line a line) whose
// compression is reported against pair merging and the 128 most frequent
// pairs of characters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "book/image_check.h"
#include "compiler/book_compiler.h"
#include "compiler/book_source.h"
#include "compiler/phrase_chooser.h"
#include "compiler/phrase_coder.h"

namespace {

using namespace quire::book;
using namespace quire::compiler;

// A file that cannot be opened gives an empty string, not an error.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A book at the line limit: 16800 lines of English-like words, about 35
// characters each, in 56 chapters.
const std::string& LongSource() {
  // Built on the first call only; the benchmarks below call this ahead of their timing loops, so
  // making the text is not timed.
  static const std::string source = [] {
    const char* words[] = {"the", "and", "of", "to", "in", "that", "he", "was", "it", "his", "for", "with",
                           "as", "they", "all", "which", "upon", "their", "unto", "shall", "said", "there",
                           "people", "house", "land", "came", "before", "every", "little", "water", "morning",
                           "evening", "brought", "father", "children", "answered", "country", "between"};
    std::mt19937 random(16800);
    std::string text = "@title A long book\n@pre\n";
    for (int n = 0; n < 16800; ++n) {
      // At n = 0 this closes the still empty block opened above and starts chapter 1; n = 300
      // starts chapter 2, and the last, at n = 16500, is chapter 56.
      if (n % 300 == 0) text += "@end\n@chapter Chapter " + std::to_string(n / 300 + 1) + "\n@pre\n";
      // The length is tested before a word is added, so a line ends with 35 to 43 characters: at
      // 34, a space and a word of eight letters still go on.
      std::string line;
      while (line.size() < 35) line += std::string(line.empty() ? "" : " ") + words[random() % std::size(words)];
      text += line + "\n";
    }
    return text + "@end\n";
  }();
  return source;
}

// The lines as the parser leaves them, so that the later stages can be timed without the parsing.
std::vector<std::string> PlainLines(const std::string& source) { return ParseBookSource(source, "bench").contents.lines; }

void BM_CompileLongBook(benchmark::State& state) {
  const std::string& source = LongSource();
  // Declared outside the loop because the result of the last round is still needed for the error
  // check and the counter.
  CompiledBook book;
  for (auto _ : state) {
    book = CompileBook(source, "long.txt");
    benchmark::DoNotOptimize(book.image.data());
  }
  if (!book.ok()) state.SkipWithError(book.errors.front().c_str());
  // The share of the plain size that coding saves: 400 coded bytes for 1000 plain ones give 60.
  state.counters["reduction_%"] = 100.0 * (1.0 - double(book.codedBytes) / double(book.plainBytes));
}
BENCHMARK(BM_CompileLongBook)->Unit(benchmark::kMillisecond);

void BM_ParseLongBook(benchmark::State& state) {
  const std::string& source = LongSource();
  for (auto _ : state) benchmark::DoNotOptimize(ParseBookSource(source, "long.txt").contents.lines.size());
}
BENCHMARK(BM_ParseLongBook)->Unit(benchmark::kMillisecond);

void BM_ChoosePhrasesLongBook(benchmark::State& state) {
  const std::vector<std::string> lines = PlainLines(LongSource());
  for (auto _ : state) benchmark::DoNotOptimize(ChoosePhrases(lines).size());
}
BENCHMARK(BM_ChoosePhrasesLongBook)->Unit(benchmark::kMillisecond);

void BM_CodeLongBook(benchmark::State& state) {
  const std::vector<std::string> lines = PlainLines(LongSource());
  // Choosing the phrases and building the coder happen before the loop, so that only the coding of
  // lines is timed.
  const PhraseCoder coder(MakePhraseTable(ChoosePhrases(lines)));
  // Summed over all iterations, not for one pass over the book, because the library divides the
  // total by the total time to get a rate.
  size_t bytes = 0;
  for (auto _ : state)
    for (const std::string& line : lines) {
      benchmark::DoNotOptimize(coder.Code(line).size());
      bytes += line.size();
    }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_CodeLongBook)->Unit(benchmark::kMillisecond);

void BM_CompileGuide(benchmark::State& state) {
  // The macro is joined to the path as a neighbouring string literal, so the build must define it
  // with its quotes.
  const std::string source = ReadText(QUIRE_SOURCE_DIR "/books/quire.txt");
  CompiledBook book;
  for (auto _ : state) book = CompileBook(source, "quire.txt");
  if (!book.ok()) state.SkipWithError(book.errors.front().c_str());
  state.counters["reduction_%"] = 100.0 * (1.0 - double(book.codedBytes) / double(book.plainBytes));
}
BENCHMARK(BM_CompileGuide)->Unit(benchmark::kMillisecond);

void BM_CheckImage(benchmark::State& state) {
  // Compiled once outside the loop; only the check of the finished image is timed.
  const CompiledBook book = CompileBook(LongSource(), "long.txt");
  for (auto _ : state) benchmark::DoNotOptimize(CheckImage(book.image, book.phrases.Bytes()));
}
BENCHMARK(BM_CheckImage)->Unit(benchmark::kMicrosecond);

size_t StoredBytes(const std::vector<std::string>& lines, const std::vector<std::string>& phrases) {
  const PhraseCoder coder(MakePhraseTable(phrases));
  size_t bytes = 0;
  // The added byte stands for the end of the line, as it does in the plain size this is compared
  // with: a line of 10 characters coded in 4 bytes counts as 5 against 11.
  for (const std::string& line : lines) bytes += coder.CodedSize(line) + 1;
  return bytes;
}

// Compression of an outside text: the chosen phrases, pair merging alone,
// and the 128 most frequent pairs of characters.
void BM_CompressOutsideText(benchmark::State& state) {
  const char* path = std::getenv("QUIRE_BENCH_TEXT");
  if (path == nullptr) {
    state.SkipWithError("QUIRE_BENCH_TEXT names no text file");
    return;
  }
  std::vector<std::string> lines;
  std::istringstream in(ReadText(path));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  size_t plain = 0;
  std::map<std::string, size_t> pairs;
  for (const std::string& line : lines) {
    plain += line.size() + 1;
    // Written as i + 1 < size, since size - 1 would wrap round on an empty line. Pairs may
    // overlap, so "aaa" counts "aa" twice.
    for (size_t i = 0; i + 1 < line.size(); ++i)
      if (IsPhraseByte(static_cast<uint8_t>(line[i])) && IsPhraseByte(static_cast<uint8_t>(line[i + 1])))
        ++pairs[line.substr(i, 2)];
  }
  std::vector<std::pair<size_t, std::string>> byCount;
  for (const auto& [pair, count] : pairs) byCount.push_back({count, pair});
  // Sorting through reverse iterators puts the highest count first; among equal counts the pair
  // later in byte order comes first, so the choice of 128 is the same on each run.
  std::sort(byCount.rbegin(), byCount.rend());
  std::vector<std::string> frequentPairs;
  for (size_t k = 0; k < byCount.size() && k < 128; ++k) frequentPairs.push_back(byCount[k].second);

  std::vector<std::string> chosen;
  // Only the choice of phrases is timed. The three codings are sized after the loop and reported
  // as counters.
  for (auto _ : state) chosen = ChoosePhrases(lines);
  auto reduction = [&](size_t stored) { return 100.0 * (1.0 - double(stored) / double(plain)); };
  state.counters["plain_bytes"] = double(plain);
  // quire_compare looks up this counter and the two below by these exact names, so a new name here
  // needs the same change there.
  state.counters["chosen_%"] = reduction(StoredBytes(lines, chosen));
  state.counters["pair_merging_%"] = reduction(StoredBytes(lines, PairMergedPhrases(lines)));
  state.counters["frequent_pairs_%"] = reduction(StoredBytes(lines, frequentPairs));
}
// One iteration is enough, as the figures of interest are sizes. Fixing the count also makes the
// library add "/iterations:1" to the benchmark's name, and quire_compare searches for it in that
// form.
BENCHMARK(BM_CompressOutsideText)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
