/*
 * Checks how input read from a terminal becomes the keys of a PC. A KeyDecoder is given one input,
 * a character or the code of a named key, and optionally the one behind it; it answers with a key
 * or none, and tells whether the second input was used up and whether a break was asked for.
 * Characters are looked up in a code page, named keys in the table handed to the constructor. The
 * last test stands apart and tells function key schemes by the F13 sequence.
 */
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include "platform/pc_keys.h"
#include "platform/terminal/terminfo_keys.h"

namespace quire::platform::terminal {
namespace {

using namespace pc_keys;

// Stand-ins for the codes the key reader gives the keys a terminal names.
constexpr int kCodeUp = 1001, kCodeF1 = 1002, kCodeF10 = 1003, kCodeEnter = 1004,
              kCodePgDn = 1005;

// Code 4242 serves the tests below as an unknown key, so it must stay out of this table.
KeyDecoder Decoder() {
  return KeyDecoder({{kCodeUp, Extended(kUp)},
                     {kCodeF1, F(1)},
                     {kCodeF10, F(10)},
                     {kCodeEnter, Plain(kEnter)},
                     {kCodePgDn, Extended(kPgDn)}});
}

TerminalInput Char(char32_t c) { return TerminalInput::Character(c); }
TerminalInput Code(int code) { return TerminalInput::KeyCode(code); }

TEST(KeyDecoder, SingleInputs) {
  struct Case {
    const char* name;
    TerminalInput input;
    std::optional<PcKey> key;
  };
  // Several inputs meet in one key: 10, 13 and the keypad code give Enter, 8 and 127 give
  // Backspace. A control character without a named key keeps its number, as Ctrl-A does with 1.
  const Case cases[] = {
      {"letter", Char('a'), Plain('a')},
      {"capital", Char('A'), Plain('A')},
      {"space", Char(' '), Plain(' ')},
      {"line feed is Enter", Char(10), Plain(kEnter)},
      {"carriage return is Enter", Char(13), Plain(kEnter)},
      {"keypad Enter", Code(kCodeEnter), Plain(kEnter)},
      {"delete character is Backspace", Char(127), Plain(kBackspace)},
      {"Ctrl-H is Backspace", Char(8), Plain(kBackspace)},
      {"Tab", Char(9), Plain(kTab)},
      {"Esc alone", Char(27), Plain(kEsc)},
      {"Ctrl-A", Char(1), Plain(1)},
      {"NUL is no key", Char(0), std::nullopt},
      {"e acute is CP437 130", Char(U'\u00E9'), Plain(130)},
      {"box line typed", Char(U'\u2500'), Plain(196)},
      {"outside CP437", Char(U'\u20AC'), std::nullopt},
      {"function key", Code(kCodeUp), Extended(kUp)},
      {"unknown function key", Code(4242), std::nullopt},
  };
  const KeyDecoder decoder = Decoder();
  for (const Case& c : cases) {
    const DecodedInput decoded = decoder.Decode(c.input);
    EXPECT_EQ(decoded.key, c.key) << c.name;
    // This holds for each row, so Ctrl-C cannot join this table and has a test of its own.
    EXPECT_FALSE(decoded.breakRequested) << c.name;
  }
}

TEST(KeyDecoder, TypedLettersBecomeBytesOfTheBooksCodePage) {
  struct Case {
    unsigned page;
    char32_t typed;
    std::optional<PcKey> key;
  };
  const Case cases[] = {
      {852, U'ł', Plain(0x88)}, {852, U'é', Plain(0x82)}, {866, U'д', Plain(0xA4)},
      {866, U'Ё', Plain(0xF0)}, {737, U'λ', Plain(0xA2)}, {866, U'é', std::nullopt},
  };
  for (const Case& c : cases) {
    // The inputs are all characters, so the key table can be empty. The lookup's result is
    // dereferenced at once, so a row may only name a page that FindCodePage knows.
    const KeyDecoder decoder({}, *codepage::FindCodePage(c.page));
    const DecodedInput decoded = decoder.Decode(Char(c.typed));
    // The page is written before std::hex and stays decimal: a failure on the first row reads "852
    // U+142". The cast is needed because C++20 has no stream output for char32_t.
    EXPECT_EQ(decoded.key, c.key) << c.page << " U+" << std::hex << static_cast<unsigned>(c.typed);
    EXPECT_EQ(decoded.unshowable, !c.key) << "a letter the page cannot show is refused, not lost";
  }
}

// Were 3 also given as a key, the way Ctrl-A gives 1, one press would both break and count as
// typing.
TEST(KeyDecoder, CtrlCIsABreakNotAKey) {
  const DecodedInput decoded = Decoder().Decode(Char(3));
  EXPECT_TRUE(decoded.breakRequested);
  EXPECT_EQ(decoded.key, std::nullopt);
}

// Esc and the input right behind it are one Alt key, given as the PC gives
// Alt with that key or dropped; only Ctrl-C is left to break.
TEST(KeyDecoder, EscThenAKeyIsOneAltKey) {
  struct Case {
    const char* name;
    TerminalInput after;
    std::optional<PcKey> key;
    // Tells the caller whether the second input is spent. It is false only for Ctrl-C, which must
    // be decoded again by itself to raise the break.
    bool usedLookahead = true;
  };
  // The digit row is numbered by place on the keyboard, not by character: 1 to 9 give 120 to 128,
  // and 0, which stands after 9, gives 129.
  const Case cases[] = {
      {"Alt-C", Char('c'), Alt('c')},
      {"Alt-Shift-C", Char('C'), Alt('c')},
      {"Alt-Q", Char('q'), Extended(16)},
      {"Alt-M", Char('m'), Extended(50)},
      {"Alt-F1", Code(kCodeF1), AltF(1)},
      {"Alt-F10", Code(kCodeF10), AltF(10)},
      {"Alt-1", Char('1'), Extended(120)},
      {"Alt-9", Char('9'), Extended(128)},
      {"Alt-0", Char('0'), Extended(129)},
      {"Alt-minus", Char('-'), Extended(130)},
      {"Alt-equals", Char('='), Extended(131)},
      {"Alt-Space is a blank", Char(' '), Plain(' ')},
      {"Alt-Enter", Char(13), std::nullopt},
      {"Alt-Enter as line feed", Char(10), std::nullopt},
      {"Alt-Tab", Char(9), std::nullopt},
      {"Alt-Backspace", Char(127), std::nullopt},
      {"Alt-Ctrl-H", Char(8), std::nullopt},
      {"Alt-slash", Char('/'), std::nullopt},
      {"Alt-comma", Char(','), std::nullopt},
      {"Alt-e-acute", Char(U'\u00E9'), std::nullopt},
      {"Esc then Esc", Char(27), std::nullopt},
      {"Alt-Up", Code(kCodeUp), std::nullopt},
      {"Alt-PgDn", Code(kCodePgDn), std::nullopt},
      {"Alt with keypad Enter", Code(kCodeEnter), std::nullopt},
      {"Esc then an unknown key", Code(4242), std::nullopt},
      {"Esc then Ctrl-C: Esc, and the break next", Char(3), Plain(kEsc), false},
  };
  const KeyDecoder decoder = Decoder();
  for (const Case& c : cases) {
    const DecodedInput decoded = decoder.Decode(Char(27), c.after);
    EXPECT_EQ(decoded.key, c.key) << c.name;
    EXPECT_EQ(decoded.usedLookahead, c.usedLookahead) << c.name;
    EXPECT_FALSE(decoded.breakRequested) << c.name;
  }
  // Every printable byte after Esc is an Alt key or nothing, never Esc.
  for (char32_t c = 32; c < 127; ++c) {
    const DecodedInput decoded = decoder.Decode(Char(27), Char(c));
    EXPECT_TRUE(decoded.usedLookahead) << int(c);
    // The key is an optional, so a dropped combination, which is empty, passes as well.
    EXPECT_NE(decoded.key, Plain(kEsc)) << int(c);
  }
}

// A caller may pass the next input whatever the first one is. It has to be left unused here, or
// the c typed after x would be lost.
TEST(KeyDecoder, AltLooksOnlyBehindAnEsc) {
  const DecodedInput decoded = Decoder().Decode(Char('x'), Char('c'));
  EXPECT_EQ(decoded.key, Plain('x'));
  EXPECT_FALSE(decoded.usedLookahead);
}

// The first sequence is F1 with a modifier, the 2 after the semicolon standing for Shift; the
// second gives the key a number of its own, 25.
TEST(TerminfoKeys, SchemeFromTheF13Sequence) {
  EXPECT_EQ(SchemeOf("\x1b[1;2P"), FunctionKeyScheme::kXterm);
  EXPECT_EQ(SchemeOf("\x1b[25~"), FunctionKeyScheme::kVt220);
  EXPECT_EQ(SchemeOf(""), FunctionKeyScheme::kVt220);
}

}  // namespace
}  // namespace quire::platform::terminal
