#include <benchmark/benchmark.h>

#include "book/line_decoder.h"
#include "platform/headless/headless_front_end.h"
#include "platform/machine.h"
#include "screen/text_screen.h"
#include "support/test_book.h"

namespace {

using namespace quire;

// A book of 16800 short lines (the image holds 19 stored bytes a line on
// average at most), each with a phrase and an emphasised word.
testing::TestBook& ProseBook() {
  static testing::TestBook book = [] {
    book::BookContents contents = testing::PlainContents({});
    for (int n = 1; n <= 16800; ++n) {
      contents.lines.push_back("\x7F \x06" "day\x05 " + std::to_string(n) + "\tsaw");
    }
    return testing::TestBook(contents, testing::MakePhrases({"the"}));
  }();
  return book;
}

void BM_DecodeLine(benchmark::State& state) {
  book::Book& b = ProseBook().Get();
  std::string plain;
  plain.reserve(255);
  uint16_t n = 1;
  for (auto _ : state) {
    book::DecodeLine(b, n, plain, false);
    benchmark::DoNotOptimize(plain.data());
    n = static_cast<uint16_t>(n % 16800 + 1);
  }
}
BENCHMARK(BM_DecodeLine);

struct ScreenRig {
  platform::headless::HeadlessFrontEnd front;
  platform::Machine machine{front, {}};
  screen::TextScreen screen{machine};
};

void BM_DrawTextLine(benchmark::State& state) {
  book::Book& b = ProseBook().Get();
  ScreenRig rig;
  book::LineLook look{0x07, 0x0E, static_cast<uint8_t>(state.range(0)), 0};
  uint16_t n = 1;
  for (auto _ : state) {
    book::DrawTextLine(b, rig.screen, look, n, 5);
    n = static_cast<uint16_t>(n % 16800 + 1);
  }
}
BENCHMARK(BM_DrawTextLine)->Arg(0)->Arg(7);

void BM_DrawPage(benchmark::State& state) {
  book::Book& b = ProseBook().Get();
  ScreenRig rig;
  book::LineLook look{0x07, 0x0E, 0, 0};
  uint16_t top = 1;
  for (auto _ : state) {
    for (uint16_t i = top; i <= top + 22; ++i) book::DrawTextLine(b, rig.screen, look, i, static_cast<uint8_t>(i - top + 2));
    top = static_cast<uint16_t>(top % 16000 + 22);
  }
}
BENCHMARK(BM_DrawPage);

}  // namespace
