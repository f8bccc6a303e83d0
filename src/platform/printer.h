#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/io_result.h"
#include "platform/output_wait.h"

namespace quire::platform {

// Bits of the printer BIOS status byte (interrupt 17h).
namespace printer_status {
inline constexpr uint8_t kTimeOut = 0x01;
inline constexpr uint8_t kIoError = 0x08;
inline constexpr uint8_t kSelected = 0x10;
inline constexpr uint8_t kOutOfPaper = 0x20;
inline constexpr uint8_t kAcknowledge = 0x40;
inline constexpr uint8_t kNotBusy = 0x80;
// A printer on line, with paper, waiting for data.
inline constexpr uint8_t kReady = kNotBusy | kSelected;
// No printer answered: the port timed out.
inline constexpr uint8_t kNoPrinter = kTimeOut | kIoError;
}  // namespace printer_status

// The status register of a parallel port, as the printer driver reports
// it, turned into the BIOS status byte: the BIOS flips the acknowledge and
// error lines, which are active low on the port. A USB printer reports only
// paper, selection and error in the same bits and has no busy line.
uint8_t PrinterStatusFromPort(int portStatus, bool usb);

// What stands behind "LPT1": a device, a file or pipe, or a capture in
// memory. Each write is passed on before it returns.
class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  virtual uint8_t Status() = 0;
  // `cancel` is asked about each key that comes while the device takes
  // nothing.
  virtual IoResult Write(std::string_view bytes, const CancelCheck& cancel) = 0;
  // A print job is over: a device or file opened for it is closed, so that
  // the next job looks for it afresh.
  virtual void EndJob() {}
};

// The first parallel port: the status byte of the printer BIOS and the raw
// byte stream of "LPT1". Without a device attached nothing answers: the
// status says so and every write fails.
class PrinterPort {
 public:
  void Attach(std::unique_ptr<PrinterDevice> device) { device_ = std::move(device); }
  PrinterDevice* Device() const { return device_.get(); }

  // Interrupt 17h, function 02h, printer 0.
  uint8_t Status() { return device_ ? device_->Status() : printer_status::kNoPrinter; }
  IoResult Write(std::string_view bytes, const CancelCheck& cancel);
  void EndJob() {
    if (device_) device_->EndJob();
  }

 private:
  std::unique_ptr<PrinterDevice> device_;
};

// A printer captured in memory, for tests: the bytes it received, a status
// to answer with, and a failure after a given number of bytes.
class MemoryPrinter final : public PrinterDevice {
 public:
  uint8_t StatusByte = printer_status::kReady;
  // A write that would take the stream past this many bytes fails, and
  // every write after it.
  size_t FailAfter = SIZE_MAX;

  const std::string& Received() const { return received_; }
  // How many writes the bytes came in.
  int Writes() const { return writes_; }
  uint8_t Status() override { return StatusByte; }
  IoResult Write(std::string_view bytes, const CancelCheck& cancel) override;

 private:
  std::string received_;
  int writes_ = 0;
  bool failed_ = false;  // once off line, it stays so
};

// "LPT1" as the system has it: the device or file at `path` (a file is
// appended to), or, with no path, the first of the usual printer devices
// that exists. Nothing is opened until the status is asked or bytes are
// printed, and it is closed at the end of each job and after a failure, so
// a printer switched on later, or a file moved or removed, is found afresh
// by the next job; a file that does not exist yet counts as ready when it
// could be made, and is made by the first write. Writes that have to wait
// for the device wait in `wait`.
std::unique_ptr<PrinterDevice> SystemLpt1(std::string path, OutputWait& wait);
// The path QUIRE_PRINTER names, or empty for the usual devices.
std::string Lpt1PathFromEnvironment();

}  // namespace quire::platform
