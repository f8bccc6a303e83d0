#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/posix_io.h"
#include "platform/printer.h"

#if __has_include(<linux/lp.h>)
#include <linux/lp.h>
#define QUIRE_HAVE_LPGETSTATUS 1
#endif

namespace quire::platform {
namespace {

// "LPT1" over a descriptor opened for writing: a printer device, whose
// status the driver tells, or a file or pipe, which is always ready.
class DevicePrinter final : public PrinterDevice {
 public:
  explicit DevicePrinter(int fd) : fd_(fd) {
    struct stat facts {};
    if (fstat(fd_, &facts) == 0 && S_ISCHR(facts.st_mode)) {
      usb_ = major(facts.st_rdev) == kUsbCharMajor;
    }
    // Raw mode: a terminal line passes every byte on without changing it.
    if (isatty(fd_) && tcgetattr(fd_, &savedModes_) == 0) {
      termios raw = savedModes_;
      raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
      restoreModes_ = tcsetattr(fd_, TCSANOW, &raw) == 0;
    }
  }
  ~DevicePrinter() override {
    if (restoreModes_) tcsetattr(fd_, TCSANOW, &savedModes_);
    close(fd_);
  }
  DevicePrinter(const DevicePrinter&) = delete;
  DevicePrinter& operator=(const DevicePrinter&) = delete;

  uint8_t Status() override {
#ifdef QUIRE_HAVE_LPGETSTATUS
    int portStatus = 0;
    if (ioctl(fd_, LPGETSTATUS, &portStatus) == 0) return PrinterStatusFromPort(portStatus, usb_);
    if (errno != ENOTTY && errno != EINVAL) return printer_status::kNoPrinter;
#endif
    return printer_status::kReady;
  }

  int Write(std::string_view bytes) override {
    return WriteAll(fd_, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }

 private:
  static constexpr unsigned kUsbCharMajor = 180;

  int fd_;
  bool usb_ = false;
  termios savedModes_{};
  bool restoreModes_ = false;
};

bool PathExists(const char* path) {
  struct stat facts {};
  return stat(path, &facts) == 0;
}

}  // namespace

// Opened without waiting, so a pipe nobody reads yet counts as no printer
// instead of holding up the start; writes then wait as usual. A pipe whose
// reader goes away makes writes fail rather than end the program.
std::unique_ptr<PrinterDevice> OpenLpt1(const std::string& path) {
  int fd = OpenWithoutWaiting(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  return std::make_unique<DevicePrinter>(fd);
}

std::unique_ptr<PrinterDevice> OpenLpt1FromEnvironment() {
  const char* named = std::getenv("QUIRE_PRINTER");
  if (named != nullptr && *named != '\0') return OpenLpt1(named);
  for (const char* device : {"/dev/usb/lp0", "/dev/lp0"}) {
    if (PathExists(device)) return OpenLpt1(device);
  }
  return nullptr;
}

}  // namespace quire::platform
