#include "platform/video_bios.h"

namespace quire::platform {

namespace {
constexpr uint8_t kProbeVideoState = 1, kProbeAddressing = 2, kProbeEgaInfo = 4;
}

VideoBios::VideoBios(ScreenMemory& screen, const DisplayFacts& facts)
    : screen_(screen), mode_(facts.videoMode), rows_(facts.rows), probes_(facts.egaVgaProbes) {
  if (mode_ == kMonochromeTextMode) {
    cursorStart_ = 12;
    cursorEnd_ = 13;
  }
}

void VideoBios::Interrupt(Registers& r) {
  switch (r.ah()) {
    case 0x00: SetMode(r); break;
    case 0x01: SetCursorShape(r); break;
    case 0x02: SetCursorPosition(r); break;
    case 0x03: GetCursorPosition(r); break;
    case 0x0F: GetMode(r); break;
    case 0x10: Palette(r); break;
    case 0x12: AlternateSelect(r); break;
    case 0x1C: VideoState(r); break;
    default: break;  // functions the reader never calls
  }
}

// Text modes 3 and 7 give 80 x 25 and a blank screen in light grey on black.
void VideoBios::SetMode(Registers& r) {
  mode_ = r.al() & 0x7F;
  rows_ = 25;
  for (int row = 1; row <= ScreenMemory::kMaxRows; ++row) {
    for (int column = 1; column <= ScreenMemory::kColumns; ++column) {
      size_t offset = ScreenMemory::CellOffset(column, row);
      screen_.Write(offset, ' ');
      screen_.Write(offset + 1, 0x07);
    }
  }
  cursorColumn_ = cursorRow_ = 0;
  cursorStart_ = mode_ == kMonochromeTextMode ? 12 : 6;
  cursorEnd_ = mode_ == kMonochromeTextMode ? 13 : 7;
  blinkEnabled_ = true;
}

void VideoBios::SetCursorShape(Registers& r) {
  cursorStart_ = r.ch();
  cursorEnd_ = r.cl();
}

void VideoBios::SetCursorPosition(Registers& r) {
  if (r.bh() != 0) return;  // only page 0 is shown
  cursorRow_ = r.dh();
  cursorColumn_ = r.dl();
}

void VideoBios::GetCursorPosition(Registers& r) {
  r.set_dh(static_cast<uint8_t>(cursorRow_));
  r.set_dl(static_cast<uint8_t>(cursorColumn_));
  r.set_ch(cursorStart_);
  r.set_cl(cursorEnd_);
}

void VideoBios::GetMode(Registers& r) {
  r.set_al(mode_);
  r.set_ah(ScreenMemory::kColumns);
  r.set_bh(0);
}

void VideoBios::Palette(Registers& r) {
  if (r.al() != 0x03 || (probes_ == 0)) return;  // only EGA and VGA have this switch
  blinkEnabled_ = r.bl() != 0;
}

void VideoBios::AlternateSelect(Registers& r) {
  if (r.bl() == 0x32 && (probes_ & kProbeAddressing)) {
    r.set_al(0x12);
  } else if (r.bl() == 0x10 && (probes_ & kProbeEgaInfo)) {
    r.set_bh(mode_ == kMonochromeTextMode ? 1 : 0);  // colour or mono addressing
    r.set_bl(3);                   // 256 KiB of video memory
    r.cx = 0x0009;                 // feature bits and switch settings
  }
}

void VideoBios::VideoState(Registers& r) {
  if (r.al() == 0x00 && (probes_ & kProbeVideoState)) {
    r.set_al(0x1C);
    r.bx = 0x0010;  // buffer size in 64-byte blocks
  }
}

}  // namespace quire::platform
