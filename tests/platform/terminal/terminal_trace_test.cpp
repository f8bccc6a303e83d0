/*
 * Checks the text a terminal trace is made of, then the trace file itself. The first tests call
 * the formatting functions directly, for raw bytes, key codes and paint summaries. The fixture's
 * tests name a file in QUIRE_TRACE, open a trace from the environment and read back what it wrote
 * or refused to write.
 */
#include "platform/terminal/terminal_trace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/pc_keys.h"
#include "platform/terminal/paint_summary.h"
#include "support/temp_directory.h"

namespace quire::platform::terminal {
namespace {

using namespace pc_keys;

TEST(TerminalTrace, BytesShowReadably) {
  struct Case {
    std::string bytes;
    std::string shown;
  };
  // The string with a zero byte needs its length given, or it would end before its first
  // character.
  const Case cases[] = {
      {"plain text", "plain text"},
      {"\x1b[6~", "\\e[6~"},
      {"\r\n\t", "\\r\\n\\t"},
      {"a\\b", "a\\\\b"},
      {std::string("\0\x08\x7f", 3), "\\x00\\x08\\x7F"},
      {"\xe2\x94\x80", "\\xE2\\x94\\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapedBytes(c.bytes), c.shown) << c.shown;
}

TEST(TerminalTrace, KeysByTheirNames) {
  struct Case {
    PcKey key;
    const char* name;
  };
  // The bytes in brackets are the character, then the extended code, in hex: 'q' is 71 00 and PgDn
  // 00 51. Alt-0 follows Alt-9 in the codes, so kAlt1 + 9 is 120 + 9 = 129, shown as 81.
  const Case cases[] = {
      {Extended(kPgDn), "PgDn (00 51)"},    {Extended(kUp), "Up (00 48)"},
      {F(10), "F10 (00 44)"},               {ShiftF(3), "Shift-F3 (00 56)"},
      {AltF(1), "Alt-F1 (00 68)"},          {Alt('c'), "Alt-C (00 2E)"},
      {Extended(kAlt1 + 9), "Alt-0 (00 81)"}, {Extended(kCtrlPgUp), "Ctrl-PgUp (00 84)"},
      {Plain('q'), "'q' (71 00)"},          {Plain(kEnter), "Enter (0D 00)"},
      {Plain(kEsc), "Esc (1B 00)"},         {Plain(12), "Ctrl-L (0C 00)"},
      {Plain(0x82), "byte 82 (82 00)"},     {Extended(1), "extended key (00 01)"},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyName(c.key), c.name) << c.name;
}

TEST(TerminalTrace, WhatAPresentationDoes) {
  struct Case {
    PaintSummary summary;
    const char* why;
  };
  // Parts that count zero are left out, and with both at zero only the cursor is named.
  const Case cases[] = {
      {{true, 0, 25}, "full redraw, 25 changed rows"},
      {{false, 1, 2}, "1 scroll, 2 changed rows"},
      {{false, 2, 1}, "2 scrolls, 1 changed row"},
      {{false, 0, 0}, "the cursor only"},
  };
  for (const Case& c : cases) EXPECT_EQ(DescribePaint(c.summary), c.why) << c.why;
}

class TraceFile : public ::testing::Test {
 protected:
  // Runs even when an ASSERT leaves a test early, so the setting cannot leak into the test that
  // expects tracing off.
  void TearDown() override { unsetenv("QUIRE_TRACE"); }
  quire::testing::TempDirectory directory_;
};

TEST_F(TraceFile, LinesAppendToTheFileForTheUserOnly) {
  const std::string path = directory_.PathOf("trace");
  directory_.Write("trace", "before\n");
  setenv("QUIRE_TRACE", path.c_str(), 1);
  {
    TerminalTrace trace;
    std::string message;
    trace.OpenFromEnvironment(message);
    EXPECT_EQ(message, "");
    ASSERT_TRUE(trace.On());
    trace.Lacks("vt100", {"setaf", "bce"});
    trace.Read("\x1b[B");
    trace.Key(Extended(kDown));
    // The count is of raw bytes, not of the escaped text: six for the cursor move and four for
    // "Line" make 10.
    trace.Sent("present: 1 changed row", "\x1b[2;1HLine");
  }
  EXPECT_EQ(directory_.Read("trace"),
            "before\n"
            "terminal vt100 lacks: setaf bce\n"
            "read 3 bytes: \"\\e[B\"\n"
            "key Down (00 50)\n"
            "sent 10 bytes (present: 1 changed row): \"\\e[2;1HLine\"\n");

  // The first file was made by the test, with its own permissions; only a file the trace creates
  // can show the 0600 mode.
  std::filesystem::remove(path);
  {
    TerminalTrace trace;
    std::string message;
    trace.OpenFromEnvironment(message);
    ASSERT_TRUE(trace.On());
  }
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(TraceFile, OffWithoutTheSettingAndWhereTheFileCannotBeOpened) {
  std::string message;
  TerminalTrace off;
  off.OpenFromEnvironment(message);
  EXPECT_FALSE(off.On());
  EXPECT_EQ(message, "");
  off.Read("nothing");  // goes nowhere

  // The link's target does not exist, so an open that followed the link would create "elsewhere",
  // which the last check rules out.
  std::filesystem::create_symlink(directory_.PathOf("elsewhere"), directory_.PathOf("link"));
  const std::string link = directory_.PathOf("link");
  setenv("QUIRE_TRACE", link.c_str(), 1);
  TerminalTrace linked;
  linked.OpenFromEnvironment(message);
  EXPECT_FALSE(linked.On());
  EXPECT_EQ(message.rfind("cannot write the terminal trace to " + link + ": ", 0), 0u) << message;
  EXPECT_FALSE(directory_.Exists("elsewhere"));
}

}  // namespace
}  // namespace quire::platform::terminal
