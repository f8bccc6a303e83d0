/*
 * Converts port status to BIOS status bits and passes printed bytes to the attached device or a
 * capture in memory.
 */
#include "platform/printer.h"

#include <cerrno>

namespace quire::platform {

uint8_t PrinterStatusFromPort(int portStatus, bool usb) {
  uint8_t bits = static_cast<uint8_t>(portStatus & 0xF8);
  // A selected USB printer without error reports 0x18, which becomes 0x10 and then 0x90, kReady.
  if (usb) return static_cast<uint8_t>(((bits & 0x38) ^ printer_status::kIoError) | printer_status::kNotBusy);
  return static_cast<uint8_t>(bits ^ (printer_status::kAcknowledge | printer_status::kIoError));
}

IoResult PrinterPort::Write(std::string_view bytes, const CancelCheck& cancel) {
  return device_ ? device_->Write(bytes, cancel) : IoResult::Failed(EIO);
}

IoResult MemoryPrinter::Write(std::string_view bytes, const CancelCheck&) {
  ++writes_;
  // A write past the limit stores none of its bytes, even those that would fit.
  if (failed_ || received_.size() + bytes.size() > FailAfter) {
    failed_ = true;
    return IoResult::Failed(EIO);
  }
  received_ += bytes;
  return IoResult::Done();
}

}  // namespace quire::platform
