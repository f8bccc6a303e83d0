/*
 * Checks the base64 coder by itself, then a page that carries its module as base64: the bytes are
 * taken out, changed and put back with the text around them untouched.
 */
#include "bind/web_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quire::bind {
namespace {

TEST(Base64, RoundTripsEveryLengthAndRefusesWhatIsNotBase64) {
  std::vector<uint8_t> bytes;
  // Lengths 0 to 7 meet each remainder by 3, and so no padding, one = and two.
  for (int n = 0; n < 8; ++n) {
    EXPECT_EQ(Base64Decode(Base64Encode(bytes)), bytes) << n;
    bytes.push_back(static_cast<uint8_t>(0xFB + n * 37));
  }
  EXPECT_EQ(Base64Encode({'Q', 'u', 'i', 'r', 'e'}), "UXVpcmU=");
  // In turn: padding left out, padding inside the text, a character outside the alphabet, a letter
  // after the padding, padding at the front.
  for (const char* bad : {"UXVpcmU", "UXV=cmU=", "UX*pcmU=", "UXVpcm=U", "=UXVpcmU"}) {
    EXPECT_FALSE(Base64Decode(bad).has_value()) << bad;
  }
}

TEST(WebPage, TheModuleIsReadFromItsElementAndWrittenBackInPlace) {
  const std::string before = "<html><script id=\"quire-reader\" type=\"application/octet-stream\">\n";
  const std::string after = "\n</script><script>var x;</script></html>";
  std::string problem;
  std::optional<WebPage> page = ReadWebPage(before + "AGFzbQ==" + after, problem);
  ASSERT_TRUE(page.has_value()) << problem;
  EXPECT_EQ(page->program, (std::vector<uint8_t>{0, 'a', 's', 'm'}));
  // A fifth byte turns the last group from one byte into two, so bQ== becomes bQE=.
  page->program.push_back(1);
  EXPECT_EQ(WriteWebPage(*page), before + "AGFzbQE=" + after);

  for (const std::string& html : {std::string("<html></html>"), before + "not base64!" + after,
                                  before + "AGFzbQ==" + after + before + "AGFzbQ==" + after}) {
    EXPECT_FALSE(ReadWebPage(html, problem).has_value()) << html;
    EXPECT_NE(problem.find("not a Quire web reader"), std::string::npos);
  }
}

}  // namespace
}  // namespace quire::bind
