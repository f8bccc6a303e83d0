#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "host/path_folder.h"
#include "platform/posix_io.h"
#include "platform/printer.h"

#if __has_include(<linux/lp.h>)
#include <linux/lp.h>
#define QUIRE_HAVE_LPGETSTATUS 1
#endif

namespace quire::platform {
namespace {

constexpr const char* kUsualDevices[] = {"/dev/usb/lp0", "/dev/lp0"};

std::string FirstUsualDevice() {
  for (const char* device : kUsualDevices) {
    struct stat facts {};
    if (stat(device, &facts) == 0) return device;
  }
  return {};
}

// "LPT1" over a descriptor opened for writing when a job first needs it: a
// printer device, whose status the driver tells, or a file or pipe, which
// is always ready. The end of the job, or a write that fails, closes it, so
// that the next status or write opens it afresh (a printer switched off and
// on again, a spooler started again, a file renamed or removed).
class SystemPrinter final : public PrinterDevice {
 public:
  SystemPrinter(std::string path, OutputWait& wait) : path_(std::move(path)), wait_(wait) {}
  ~SystemPrinter() override { Close(); }
  SystemPrinter(const SystemPrinter&) = delete;
  SystemPrinter& operator=(const SystemPrinter&) = delete;

  uint8_t Status() override {
    if (fd_ >= 0) {
      const uint8_t status = DeviceStatus();
      if (status != printer_status::kNoPrinter) return status;
      Close();
    }
    if (!Open(false)) return couldBeMade_ ? printer_status::kReady : printer_status::kNoPrinter;
    return DeviceStatus();
  }

  IoResult Write(std::string_view bytes, const CancelCheck& cancel) override {
    if (fd_ < 0 && !Open(true)) return IoResult::Failed(openError_);
    const IoResult result = WriteWaiting(fd_, bytes, wait_, cancel);
    if (result.IsFailed()) Close();
    return result;
  }

  void EndJob() override { Close(); }

 private:
  static constexpr unsigned kUsbCharMajor = 180;

  // Without creating it, a file that is not there yet stays so; couldBeMade_
  // then tells whether the first write can make it.
  bool Open(bool create) {
    const std::string path = path_.empty() ? FirstUsualDevice() : path_;
    couldBeMade_ = false;
    if (path.empty()) {
      openError_ = ENODEV;
      return false;
    }
    const int flags = O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | (create ? O_CREAT : 0);
    fd_ = OpenWithoutWaiting(path.c_str(), flags, 0666);
    if (fd_ < 0) {
      openError_ = errno;
      couldBeMade_ = !create && errno == ENOENT && !path_.empty() &&
                     access(host::FolderOf(path).c_str(), W_OK | X_OK) == 0;
      return false;
    }
    struct stat facts {};
    usb_ = fstat(fd_, &facts) == 0 && S_ISCHR(facts.st_mode) && major(facts.st_rdev) == kUsbCharMajor;
    // Raw mode: a terminal line passes every byte on without changing it.
    if (isatty(fd_) && tcgetattr(fd_, &savedModes_) == 0) {
      termios raw = savedModes_;
      raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
      restoreModes_ = tcsetattr(fd_, TCSANOW, &raw) == 0;
    }
    return true;
  }

  void Close() {
    if (fd_ < 0) return;
    if (restoreModes_) tcsetattr(fd_, TCSANOW, &savedModes_);
    restoreModes_ = false;
    close(fd_);
    fd_ = -1;
  }

  uint8_t DeviceStatus() {
#ifdef QUIRE_HAVE_LPGETSTATUS
    int portStatus = 0;
    if (ioctl(fd_, LPGETSTATUS, &portStatus) == 0) return PrinterStatusFromPort(portStatus, usb_);
    if (errno != ENOTTY && errno != EINVAL) return printer_status::kNoPrinter;
#endif
    return printer_status::kReady;
  }

  std::string path_;
  OutputWait& wait_;
  int fd_ = -1;
  int openError_ = 0;
  bool couldBeMade_ = false;
  bool usb_ = false;
  termios savedModes_{};
  bool restoreModes_ = false;
};

}  // namespace

std::unique_ptr<PrinterDevice> SystemLpt1(std::string path, OutputWait& wait) {
  return std::make_unique<SystemPrinter>(std::move(path), wait);
}

std::string Lpt1PathFromEnvironment() {
  const char* named = std::getenv("QUIRE_PRINTER");
  return named != nullptr ? named : "";
}

}  // namespace quire::platform
