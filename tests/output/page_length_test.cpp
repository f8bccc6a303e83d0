#include <gtest/gtest.h>

#include "output/page_length.h"
#include "output/printer_codes.h"

namespace quire::testing {
namespace {

TEST(PageLength, AnswersAreReadAsSignedWholeNumbers) {
  struct Case {
    const char* answer;
    int16_t pageLength;
    bool accepted;
  };
  const Case cases[] = {
      {"66", 66, true},
      {"13", 13, true},
      {"199", 199, true},
      {"12", 12, false},
      {"200", 200, false},
      {"0", 0, false},
      {"-20", -20, false},
      {"  40", 40, true},
      {"+40", 40, true},
      {"40 ", 66, false},   // nothing may follow the digits
      {"40x", 66, false},
      {"", 66, false},
      {"   ", 66, false},
      {"-", 66, false},
      {"abc", 66, false},
      {"65549", 13, false},       // 1000Dh: kept as 13, but the number read is refused
      {"99999999", -7937, false},  // 5F5E0FFh, low 16 bits E0FFh
      {"0000013", 13, true},
      {"0000000013", 0, false},  // only the first 8 characters count
      {"12345678x", 24910, false},  // BC614Eh: the x is the ninth character
  };
  for (const Case& c : cases) {
    output::PageLengthAnswer got = output::ReadPageLength(c.answer);
    EXPECT_EQ(got.pageLength, c.pageLength) << '"' << c.answer << '"';
    EXPECT_EQ(got.accepted, c.accepted) << '"' << c.answer << '"';
  }
}

TEST(PageLength, TheCommandCarriesTheLength) {
  EXPECT_EQ(output::PageLengthCommandFor(output::LaserCodes(), true, 66), "\x1b&l66P");
  EXPECT_EQ(output::PageLengthCommandFor(output::LaserCodes(), true, 199), "\x1b&l199P");
  EXPECT_EQ(output::PageLengthCommandFor(output::DotMatrixCodes(), false, 66), "\x1b" "CB");
  EXPECT_EQ(output::PageLengthCommandFor(output::DotMatrixCodes(), false, 26), "\x1b" "C\x1a") << "byte 26 unchanged";
}

}  // namespace
}  // namespace quire::testing
