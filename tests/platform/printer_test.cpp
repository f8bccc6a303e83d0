#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/printer.h"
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

TEST(PrinterPort, WithoutADeviceNothingIsReadyAndWritesFail) {
  platform::PendingIoResult io;
  platform::PrinterPort port(io);
  EXPECT_FALSE(Ready(port.Status()));
  port.Write("x");
  EXPECT_NE(io.Read(), 0);
  EXPECT_EQ(io.Read(), 0);
}

TEST(PrinterPort, AMemoryPrinterThatGoesOffLineStaysOffLine) {
  platform::PendingIoResult io;
  platform::PrinterPort port(io);
  auto owned = std::make_unique<platform::MemoryPrinter>();
  platform::MemoryPrinter& printer = *owned;
  printer.FailAfter = 3;
  port.Attach(std::move(owned));
  EXPECT_TRUE(Ready(port.Status()));
  port.Write("ab");
  EXPECT_EQ(io.Read(), 0);
  port.Write("cd");
  EXPECT_NE(io.Read(), 0);
  port.Write("e");
  EXPECT_NE(io.Read(), 0);
  EXPECT_EQ(printer.Received(), "ab");
}

TEST(Lpt1, AFileIsAppendedToAndGetsEveryWriteAtOnce) {
  TempDirectory dir;
  dir.Write("lpt1", "before|");
  auto printer = platform::OpenLpt1(dir.PathOf("lpt1"));
  ASSERT_NE(printer, nullptr);
  EXPECT_EQ(printer->Status(), status::kReady);
  EXPECT_EQ(printer->Write(std::string("\x1b" "E\0\x1a\r\n", 6)), 0);
  EXPECT_EQ(dir.Read("lpt1"), std::string("before|\x1b" "E\0\x1a\r\n", 13)) << "raw and unbuffered";
  EXPECT_EQ(printer->Write("x"), 0);
  EXPECT_EQ(dir.Read("lpt1").back(), 'x');
}

TEST(Lpt1, NothingOpensInAMissingDirectoryOrOnAPipeNobodyReads) {
  TempDirectory dir;
  EXPECT_EQ(platform::OpenLpt1(dir.PathOf("nodir/lpt1")), nullptr);
  ASSERT_EQ(mkfifo(dir.PathOf("pipe").c_str(), 0600), 0);
  EXPECT_EQ(platform::OpenLpt1(dir.PathOf("pipe")), nullptr) << "and the start is not held up";
}

TEST(Lpt1, APipeWhoseReaderWentAwayFailsTheWriteWithoutEndingTheProgram) {
  TempDirectory dir;
  ASSERT_EQ(mkfifo(dir.PathOf("pipe").c_str(), 0600), 0);
  int reader = open(dir.PathOf("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  auto printer = platform::OpenLpt1(dir.PathOf("pipe"));
  ASSERT_NE(printer, nullptr);
  EXPECT_EQ(printer->Status(), status::kReady);
  EXPECT_EQ(printer->Write("ab"), 0);
  char got[2] = {};
  EXPECT_EQ(read(reader, got, 2), 2);
  close(reader);
  EXPECT_NE(printer->Write("c"), 0);
}

TEST(Lpt1, TheEnvironmentNamesTheDevice) {
  TempDirectory dir;
  setenv("QUIRE_PRINTER", dir.PathOf("printed").c_str(), 1);
  auto printer = platform::OpenLpt1FromEnvironment();
  ASSERT_NE(printer, nullptr);
  printer->Write("hello");
  EXPECT_EQ(dir.Read("printed"), "hello");
  setenv("QUIRE_PRINTER", dir.PathOf("nodir/printed").c_str(), 1);
  EXPECT_EQ(platform::OpenLpt1FromEnvironment(), nullptr);
  unsetenv("QUIRE_PRINTER");
}

}  // namespace
}  // namespace quire::testing
