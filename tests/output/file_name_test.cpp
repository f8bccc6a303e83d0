/*
 * Checks how a typed name becomes a UTF-8 path.
 */
#include "output/file_name.h"

#include <gtest/gtest.h>

namespace quire::testing {
namespace {

TEST(FileNamePath, TheFieldsCodePageBecomesUtf8AndALeadingTildeTheHomeFolder) {
  struct Case {
    std::string typed;
    const char* home;
    std::string path;
  };
  // A tilde is replaced only when it stands alone or before a slash, so "~ann" stays. A null or
  // relative home also leaves it as typed. Byte 84h becomes ä, C3h A4h in UTF-8.
  const Case cases[] = {
      {"notes.txt", "/home/ann", "notes.txt"},
      {"~/notes.txt", "/home/ann", "/home/ann/notes.txt"},
      {"~", "/home/ann", "/home/ann"},
      {"~ann/notes.txt", "/home/ann", "~ann/notes.txt"},
      {"a/~/b", "/home/ann", "a/~/b"},
      {"~/notes.txt", nullptr, "~/notes.txt"},
      {"~/notes.txt", "relative", "~/notes.txt"},
      {"a b \x84.txt", "/home/ann", "a b \xc3\xa4.txt"},
      {"\x9b\xe1", "/home/ann", "\xc2\xa2\xc3\x9f"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(output::FileNamePath(c.typed, codepage::DefaultCodePage(), c.home), c.path) << c.typed;
  }
}

}  // namespace
}  // namespace quire::testing
