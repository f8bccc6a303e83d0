// The whole reader on the headless machine, driven by any keys, over the
// sample books, with the checks of ReaderRun after every key and, where the
// input says so and at its end, after a way out to the page.
//
// Byte 0 picks the book (bits 0-1), the display (bits 2-3 the rows, bit 4
// monochrome, bit 5 a CGA-class adapter) and the printer (bits 6-7); byte
// 1 is what a printer that goes away takes, in 64-byte steps. Then every
// byte is a key: from 128 on one of the keys the reader knows, 255 a way
// out with the checks of the page, 240..254 an extended key whose scan code
// is the next byte, anything else (text among it) that byte as a plain
// key. A '/' is typed as '_', so that every name a send is given stays
// inside the folder of the run.
#include <cstdint>
#include <iterator>

#include "fuzz_input.h"
#include "platform/pc_keys.h"
#include "reader_run.h"
#include "sample_books.h"

namespace {

using namespace quire;
using namespace platform::pc_keys;
using platform::PcKey;

constexpr PcKey kNamedKeys[] = {
    Extended(kUp), Extended(kDown), Extended(kPgUp), Extended(kPgDn), Extended(kHome), Extended(kEnd),
    Extended(kCtrlPgUp), Extended(kCtrlPgDn), Extended(kLeft), Extended(kRight), Plain(kTab), Extended(kShiftTab),
    Plain(' '), Alt('c'), Plain(kEsc), Plain(kEnter), Plain(kBackspace), Extended(kDel), Extended(kIns), F(1),
    ShiftF(3), CtrlF(10), AltF(1), Plain('F'), Plain('R'), Plain('I'), Plain('M'), Plain('T'), Plain('P'),
    Plain('Q'), Plain('Y'), Plain('N'), Plain('G'), Plain('L'), Plain('C'), Plain('S'), Plain('W'), Plain('E'),
    Plain('H'), Plain('f'), Plain('r'), Plain('i'), Plain('m'), Plain('t'), Plain('p'), Plain('y'), Plain('n'),
    Plain('g'), Plain('l'), Plain('c'), Plain('s'), Plain('w'), Plain('e'), Plain('h'), Plain('a'), Plain('o'),
    Plain('x'), Plain('1'), Plain('6'), Plain('0'), Plain('-'),
};
constexpr uint8_t kFirstNamedKey = 128;
constexpr uint8_t kWayOut = 255;
constexpr uint8_t kFirstRawExtended = 240;

constexpr fuzz::PrinterKind kPrinters[] = {fuzz::PrinterKind::kReady, fuzz::PrinterKind::kNeverThere,
                                           fuzz::PrinterKind::kOutOfPaper, fuzz::PrinterKind::kGoesAway};

fuzz::SendFolder& Folder() {
  static fuzz::SendFolder folder;
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  const uint8_t choice = in.Byte();
  const auto& samples = fuzz::SampleBooks();
  static constexpr uint8_t kRows[] = {25, 43, 50, 26};
  fuzz::RunSetup setup;
  setup.display.rows = kRows[(choice >> 2) & 3];
  setup.display.videoMode = (choice & 0x10) != 0 ? 7 : 3;
  setup.display.egaVgaProbes = (choice & 0x20) != 0 ? 0 : 7;
  setup.printer = kPrinters[choice >> 6];
  setup.printerBytes = static_cast<size_t>(in.Byte()) * 64;
  setup.folder = Folder().Path();

  fuzz::ReaderRun run(samples[choice % samples.size()], setup);
  while (!in.Empty()) {
    const uint8_t b = in.Byte();
    if (b >= kFirstNamedKey && b - kFirstNamedKey < static_cast<int>(std::size(kNamedKeys))) {
      run.Type(kNamedKeys[b - kFirstNamedKey]);
    } else if (b == kWayOut) {
      run.TypeWayOut();
    } else if (b >= kFirstRawExtended) {
      run.Type(Extended(in.Byte()));
    } else {
      run.Type(Plain(b == '/' ? '_' : b));
    }
  }
  run.TypeWayOut();
  run.Type(Plain('Q'));
  run.Run();
  Folder().Empty();
  return 0;
}
