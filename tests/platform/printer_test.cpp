#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/printer.h"
#include "support/scripted_wait.h"
#include "support/temp_directory.h"

namespace quire::testing {
namespace {

namespace status = platform::printer_status;

bool Ready(uint8_t s) { return (s & 0xB8) == 0x90; }

TEST(PrinterStatus, PortLinesBecomeTheBiosStatusByte) {
  struct Case {
    const char* name;
    int port;
    bool usb;
    uint8_t bios;
  };
  // Port lines: bit 7 not busy, 6 acknowledge (low active), 5 paper out,
  // 4 selected, 3 error (low active).
  const Case cases[] = {
      {"idle and on line", 0xD8, false, 0x90},
      {"busy", 0x58, false, 0x10},
      {"out of paper", 0xF8, false, 0xB0},
      {"off line", 0xC8, false, 0x80},
      {"error line low", 0xD0, false, 0x98},
      {"acknowledging", 0x98, false, 0xD0},
      {"usb on line", 0x18, true, 0x90},
      {"usb out of paper", 0x38, true, 0xB0},
      {"usb error", 0x10, true, 0x98},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::PrinterStatusFromPort(c.port, c.usb), c.bios) << c.name;
}

const platform::CancelCheck kNeverCancel = [] { return false; };

TEST(PrinterPort, WithoutADeviceNothingIsReadyAndWritesFail) {
  platform::PrinterPort port;
  EXPECT_FALSE(Ready(port.Status()));
  EXPECT_TRUE(port.Write("x", kNeverCancel).IsFailed());
}

TEST(PrinterPort, AMemoryPrinterThatGoesOffLineStaysOffLine) {
  platform::PrinterPort port;
  auto owned = std::make_unique<platform::MemoryPrinter>();
  platform::MemoryPrinter& printer = *owned;
  printer.FailAfter = 3;
  port.Attach(std::move(owned));
  EXPECT_TRUE(Ready(port.Status()));
  EXPECT_TRUE(port.Write("ab", kNeverCancel).IsDone());
  EXPECT_TRUE(port.Write("cd", kNeverCancel).IsFailed());
  EXPECT_TRUE(port.Write("e", kNeverCancel).IsFailed());
  EXPECT_EQ(printer.Received(), "ab");
}

TEST(Lpt1, AFileIsAppendedToAndGetsEveryWriteAtOnce) {
  TempDirectory dir;
  ScriptedWait wait;
  dir.Write("lpt1", "before|");
  auto printer = platform::SystemLpt1(dir.PathOf("lpt1"), wait);
  EXPECT_EQ(printer->Status(), status::kReady);
  EXPECT_TRUE(printer->Write(std::string("\x1b" "E\0\x1a\r\n", 6), kNeverCancel).IsDone());
  EXPECT_EQ(dir.Read("lpt1"), std::string("before|\x1b" "E\0\x1a\r\n", 13)) << "raw and unbuffered";
  EXPECT_TRUE(printer->Write("x", kNeverCancel).IsDone());
  EXPECT_EQ(dir.Read("lpt1").back(), 'x');
}

// Nothing is made on the disk before the first byte is printed; a file that
// could not be made is no printer.
TEST(Lpt1, AFileThatIsNotThereIsMadeByTheFirstWrite) {
  TempDirectory dir;
  ScriptedWait wait;
  auto printer = platform::SystemLpt1(dir.PathOf("new-file"), wait);
  EXPECT_EQ(printer->Status(), status::kReady);
  EXPECT_FALSE(dir.Exists("new-file"));
  EXPECT_TRUE(printer->Write("page", kNeverCancel).IsDone());
  EXPECT_EQ(dir.Read("new-file"), "page");
  auto nowhere = platform::SystemLpt1(dir.PathOf("nodir/lpt1"), wait);
  EXPECT_FALSE(Ready(nowhere->Status()));
  EXPECT_TRUE(nowhere->Write("x", kNeverCancel).IsFailed());
  EXPECT_FALSE(dir.Exists("nodir"));
}

// A pipe nobody reads is no printer, and the start is not held up; once a
// reader comes it is one; when the reader goes away the write fails
// without ending the program, and the printer is looked for again.
TEST(Lpt1, APipeIsAPrinterWhileSomebodyReadsIt) {
  TempDirectory dir;
  ScriptedWait wait;
  ASSERT_EQ(mkfifo(dir.PathOf("pipe").c_str(), 0600), 0);
  auto printer = platform::SystemLpt1(dir.PathOf("pipe"), wait);
  EXPECT_FALSE(Ready(printer->Status()));
  int reader = open(dir.PathOf("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(printer->Status(), status::kReady);
  EXPECT_TRUE(printer->Write("ab", kNeverCancel).IsDone());
  char got[2] = {};
  EXPECT_EQ(read(reader, got, 2), 2);
  close(reader);
  EXPECT_TRUE(printer->Write("c", kNeverCancel).IsFailed());
  EXPECT_FALSE(Ready(printer->Status()));
  reader = open(dir.PathOf("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  EXPECT_EQ(printer->Status(), status::kReady) << "opened again";
  EXPECT_TRUE(printer->Write("d", kNeverCancel).IsDone());
  EXPECT_EQ(read(reader, got, 2), 1);
  EXPECT_EQ(got[0], 'd');
  close(reader);
}

}  // namespace
}  // namespace quire::testing
