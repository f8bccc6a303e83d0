// The text search: FindText on one line, the whole-book scan of the search
// command for a key the book does not hold, and beside them what the machine
// allows: a plain case-insensitive Horspool scan of the decoded text in one
// piece, and copying that text.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "bench_book.h"
#include "book/line_decoder.h"
#include "codepage/letter_case.h"
#include "navigation/find_text.h"
#include "navigation/here_scan.h"
#include "platform/pc_keys.h"
#include "support/headless_reader.h"

namespace {

using namespace quire;

// Words the benchmark book does not hold (the King James text's first 16800
// lines end in Leviticus): one with a rare letter, as most words have, and
// one of common letters only, which the scan's key filter helps least.
constexpr std::string_view kAbsentKey = "Jerusalem";
constexpr std::string_view kCommonLettersKey = "Athens";
constexpr std::string_view kKeys[] = {kAbsentKey, kCommonLettersKey};

// The decoded book in one piece, a line end after each line.
const std::string& DecodedText() {
  static const std::string text = [] {
    book::Book& b = bench::BenchBook::Get().Book();
    std::string all, line;
    for (uint16_t n = 1; n <= b.Header.LineCount(); ++n) {
      book::DecodeLine(b, n, line, false);
      all += line;
      all += '\n';
    }
    return all;
  }();
  return text;
}

void BM_FindText(benchmark::State& state) {
  book::Book& b = bench::BenchBook::Get().Book();
  const std::string key = codepage::UpperCaseString(kAbsentKey);
  const navigation::SkipTable skip(key);
  std::vector<std::string> lines;
  std::string line;
  for (uint16_t n = 1; n <= b.Header.LineCount(); ++n) {
    book::DecodeLine(b, n, line, false);
    lines.push_back(codepage::UpperCaseString(line));
  }
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(navigation::FindText(key, skip, lines[i]));
    i = i + 1 == lines.size() ? 0 : i + 1;
  }
}
BENCHMARK(BM_FindText);

// The R command over the whole book (the range of an F search for the same
// key): every line decoded, upper-cased and searched, the keyboard looked at
// every 80 lines, the failure message shown at the end.
void BM_WholeBookScan(benchmark::State& state) {
  const std::string_view key = kKeys[state.range(0)];
  testing::HeadlessReader reader(bench::BenchBook::Get().Book());
  reader.Front.Type(platform::pc_keys::Plain('F'));
  reader.Front.TypeText(key);
  reader.Front.Type({platform::pc_keys::Plain(platform::pc_keys::kEnter),
                     platform::pc_keys::Plain(platform::pc_keys::kEnter)});
  reader.Run();  // start-up and the F search; the wait for a key ends the script
  for (auto _ : state) reader.Program.Search.RepeatSearch();
  state.SetLabel(std::string(key) + ", " + bench::BenchBook::Get().Name());
}
BENCHMARK(BM_WholeBookScan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The scan of / and ? over the whole book for a key it does not hold, from
// the first line forward and from the last backward: the same filter and
// comparison as F's scan, in either direction, wrapping once.
class Unstopped final : public navigation::ScanProgress {
 public:
  bool GoOn(unsigned, unsigned) override { return true; }
};

void BM_WholeBookScanFromHere(benchmark::State& state) {
  const std::string key = codepage::UpperCaseString(kKeys[state.range(0)]);
  const bool forward = state.range(1) == 0;
  book::Book& b = bench::BenchBook::Get().Book();
  navigation::HereScan scan;
  scan.SetKey(b, key);
  Unstopped progress;
  const navigation::TextPlace from = forward ? navigation::TextPlace{1, navigation::kPastLineEnd}
                                             : navigation::TextPlace{b.Header.LineCount(), 0};
  const navigation::ScanDirection direction =
      forward ? navigation::ScanDirection::Forward : navigation::ScanDirection::Backward;
  for (auto _ : state) benchmark::DoNotOptimize(scan.Find(b, from, direction, progress));
  state.SetLabel(std::string(kKeys[state.range(0)]) + (forward ? ", forward, " : ", backward, ") +
                 bench::BenchBook::Get().Name());
}
BENCHMARK(BM_WholeBookScanFromHere)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

// L over the whole book, through the reader as F's scan above: the text
// asked for, every line looked at with the same filter and comparison, the
// list window opened on the lines found and closed with Esc (a key the book
// does not hold gives /'s message instead). "unto" stands in thousands of
// lines of either text, and the list holds every one.
constexpr std::string_view kListKeys[] = {kAbsentKey, kCommonLettersKey, "unto"};

void BM_ListPlaces(benchmark::State& state) {
  namespace keys = platform::pc_keys;
  const std::string_view key = kListKeys[state.range(0)];
  const bool found = state.range(0) == 2;
  testing::HeadlessReader reader(bench::BenchBook::Get().Book());
  reader.Front.Then([] {});
  reader.Run();  // start-up; the wait for a key ends the script
  for (auto _ : state) {
    reader.Front.TypeText(key);
    reader.Front.Type(keys::Plain(keys::kEnter));
    if (found) {
      // Typed ahead, the Esc would stop the scan: it waits for the window.
      reader.Front.Then([] {});
      reader.Front.Type(keys::Plain(keys::kEsc));
    }
    reader.Program.Places.ListPlaces();
  }
  state.SetLabel(std::string(key) + ", " + bench::BenchBook::Get().Name());
}
BENCHMARK(BM_ListPlaces)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Boyer-Moore-Horspool over the decoded text, the letters a..z matched in
// either case, as a search tool written for speed would do it.
size_t PlainHorspool(std::string_view key, std::string_view text) {
  auto fold = [](unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; };
  const size_t m = key.size();
  std::array<size_t, 256> skip;
  skip.fill(m);
  for (size_t j = 0; j + 1 < m; ++j) {
    const auto c = static_cast<unsigned char>(key[j]);
    skip[c] = m - 1 - j;
    if (c >= 'A' && c <= 'Z') skip[c + 32] = m - 1 - j;
  }
  for (size_t at = 0; at + m <= text.size(); at += skip[static_cast<unsigned char>(text[at + m - 1])]) {
    size_t j = m;
    while (j > 0 && fold(static_cast<unsigned char>(text[at + j - 1])) == static_cast<unsigned char>(key[j - 1])) --j;
    if (j == 0) return at;
  }
  return std::string_view::npos;
}

void BM_PlainHorspoolScan(benchmark::State& state) {
  const std::string& text = DecodedText();
  const std::string key = codepage::UpperCaseString(kKeys[state.range(0)]);
  for (auto _ : state) benchmark::DoNotOptimize(PlainHorspool(key, text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PlainHorspoolScan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CopyDecodedText(benchmark::State& state) {
  const std::string& text = DecodedText();
  std::string copy(text.size(), '\0');
  for (auto _ : state) {
    std::memcpy(copy.data(), text.data(), text.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CopyDecodedText)->Unit(benchmark::kMillisecond);

}  // namespace
