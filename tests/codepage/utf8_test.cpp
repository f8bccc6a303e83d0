/*
 * Checks the UTF-8 encoder against fixed bytes, then uses it to feed the decoder each scalar
 * value, and last gives the decoder sequences it must refuse. The fixed bytes matter because a
 * mistake shared by both directions would pass the round trip.
 */
#include "codepage/utf8.h"

#include <gtest/gtest.h>

namespace quire::testing {
namespace {

TEST(Utf8, EncodesEachLengthAtItsBounds) {
  // The values are the last and first of neighbouring lengths. The zero byte needs the counted
  // constructor, as a plain literal would end at it and give an empty string.
  const std::pair<char32_t, std::string> cases[] = {
      {0x00, std::string(1, '\0')}, {0x7F, "\x7F"},         {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},          {0x800, "\xE0\xA0\x80"}, {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"}, {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& [c, bytes] : cases) {
    EXPECT_EQ(codepage::EncodeUtf8(c), bytes) << static_cast<unsigned>(c);
    std::string appended = "x";
    codepage::AppendUtf8(c, appended);
    EXPECT_EQ(appended, "x" + bytes);
  }
}

TEST(Utf8, DecodesWhatItEncodesForEveryScalarValue) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    codepage::Utf8Bytes bytes{};
    const size_t length = codepage::EncodeUtf8(c, bytes);
    ASSERT_EQ(codepage::Utf8Length(static_cast<uint8_t>(bytes[0])), length) << static_cast<unsigned>(c);
    // The tail shows that decoding takes one character and that its length leaves out what
    // follows.
    const std::optional<codepage::Utf8Char> decoded =
        codepage::DecodeUtf8Char(std::string(bytes.data(), length) + "tail");
    ASSERT_TRUE(decoded) << static_cast<unsigned>(c);
    EXPECT_EQ(decoded->code, c);
    EXPECT_EQ(decoded->length, length);
  }
}

TEST(Utf8, RefusesIllFormedSequences) {
  const char* cases[] = {
      "",                  // nothing
      "\x80",              // stray continuation
      "\xC0\x80",          // overlong two bytes
      "\xC1\xBF",          // overlong two bytes
      "\xE0\x80\x80",      // overlong three bytes
      "\xF0\x8F\xBF\xBF",  // overlong four bytes
      "\xED\xA0\x80",      // surrogate
      "\xF4\x90\x80\x80",  // beyond Unicode
      "\xF5\x80\x80\x80",  // lead beyond Unicode
      "\xE2\x94",          // cut short
      "\xE2\x41\x80",      // bad continuation
  };
  for (const char* text : cases) EXPECT_FALSE(codepage::DecodeUtf8Char(text)) << ::testing::PrintToString(text);
  // Length 0 marks a byte that cannot begin a character.
  for (int lead : {0x80, 0xBF, 0xC0, 0xC1, 0xF5, 0xFF}) EXPECT_EQ(codepage::Utf8Length(static_cast<uint8_t>(lead)), 0u);
}

}  // namespace
}  // namespace quire::testing
