/*
 * Checks that both forms of upper-casing, for strings and for single characters, change a to z and
 * leave other bytes alone.
 */
#include "codepage/letter_case.h"

#include <gtest/gtest.h>

namespace quire::testing {
namespace {

TEST(LetterCase, OnlyAToZChange) {
  // The signs `, {, @ and [ stand directly beside the letter ranges, where a wrong bound would
  // show.
  const std::string mixed = "Mixed 123 {az} \x84\x81\x94 `@[";
  EXPECT_EQ(codepage::UpperCaseString(mixed), "MIXED 123 {AZ} \x84\x81\x94 `@[");
  EXPECT_EQ(codepage::UpperCaseString(""), "");
  for (int c = 0; c < 256; ++c) {
    const auto byte = static_cast<uint8_t>(c);
    const uint8_t expected = c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 32) : byte;
    EXPECT_EQ(codepage::UpperCase(byte), expected) << c;
    EXPECT_EQ(codepage::UpperCase(static_cast<char>(byte)), static_cast<char>(expected)) << c;
  }
}

}  // namespace
}  // namespace quire::testing
