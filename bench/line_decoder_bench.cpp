// Expanding stored lines: into plain text for the search and the output,
// onto a screen row, and a whole page through the reader.
#include <benchmark/benchmark.h>

#include "bench_book.h"
#include "book/line_decoder.h"
#include "platform/headless/headless_front_end.h"
#include "platform/machine.h"
#include "reader/text_line.h"
#include "screen/text_screen.h"
#include "support/headless_reader.h"

namespace {

using namespace quire;

uint16_t NextLine(uint16_t n, uint16_t count) { return static_cast<uint16_t>(n % count + 1); }

void BM_DecodeLine(benchmark::State& state) {
  book::Book& b = bench::BenchBook::Get().Book();
  const uint16_t count = b.Header.LineCount();
  std::string plain;
  plain.reserve(book::kPlainLineMax);
  uint16_t n = 1;
  for (auto _ : state) {
    book::DecodeLine(b, n, plain, false);
    benchmark::DoNotOptimize(plain.data());
    n = NextLine(n, count);
  }
  state.SetLabel(bench::BenchBook::Get().Name());
}
BENCHMARK(BM_DecodeLine);

struct ScreenRig {
  platform::headless::HeadlessFrontEnd front;
  platform::Machine machine{front, {}};
  screen::TextScreen screen{machine};
};

// One row, with the page scrolled sideways by the argument.
void BM_DrawTextLine(benchmark::State& state) {
  book::Book& b = bench::BenchBook::Get().Book();
  const uint16_t count = b.Header.LineCount();
  ScreenRig rig;
  book::LineLook look{0x07, 0x0E, static_cast<uint8_t>(state.range(0)), 0};
  uint16_t n = 1;
  for (auto _ : state) {
    reader::DrawTextLine(b, rig.screen, look, n, 5);
    n = NextLine(n, count);
  }
}
BENCHMARK(BM_DrawTextLine)->Arg(0)->Arg(7);

// The reader's own DrawPage, 23 rows, a page further on each time.
void BM_DrawPage(benchmark::State& state) {
  testing::HeadlessReader reader(bench::BenchBook::Get().Book());
  reader.Run();  // start-up, then the wait for a key ends the script
  reader::Reader& r = reader.State();
  const uint16_t last = static_cast<uint16_t>(r.LineCount() - 22);
  for (auto _ : state) {
    r.DrawPage();
    r.SetTopLine(r.TopLine() + 22 <= last ? static_cast<uint16_t>(r.TopLine() + 22) : 1);
  }
}
BENCHMARK(BM_DrawPage);

}  // namespace
