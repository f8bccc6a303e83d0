/*
 * Holds the code pages to three references: their own two directions, a list of published
 * positions, and utf8proc's case mapping. The first test shows that bytes and characters lead to
 * each other, which a table with two glyphs swapped would still pass; the anchors catch that for
 * the characters they name. The case and alphabet tests then rely on FromUnicode to get from
 * letters to bytes. The last test covers how text names a page.
 */
#include "codepage/code_page.h"

#include <gtest/gtest.h>
#include <utf8proc.h>

#include <set>
#include <utility>

namespace quire::codepage {
namespace {

TEST(CodePage, EveryByteRoundTripsAndTheUpperHalfIsOneToOne) {
  for (const CodePage* page : AllCodePages()) {
    // The set starts empty for each page, and insert reports false for a glyph already in it,
    // which is how a repeat within one upper half shows.
    std::set<char32_t> upperHalf;
    for (unsigned byte = 0; byte < 256; ++byte) {
      const char32_t glyph = page->ToUnicode(static_cast<uint8_t>(byte));
      const std::optional<uint8_t> back = page->FromUnicode(glyph);
      ASSERT_TRUE(back) << page->Number() << " byte " << byte;
      // These bytes share one glyph, and a glyph leads back to one byte, so they would fail both
      // checks below; the continue keeps them out. U+00A0 is a different character and still goes
      // through those checks.
      if (byte >= 128 && glyph == U' ') {
        // A byte without a character: three of 857's, shown as a blank.
        EXPECT_EQ(page->Number(), 857u);
        EXPECT_TRUE(byte == 0xD5 || byte == 0xE7 || byte == 0xF2) << byte;
        continue;
      }
      if (byte >= 128) {
        EXPECT_TRUE(upperHalf.insert(glyph).second) << page->Number() << " repeats U+" << std::hex << static_cast<unsigned>(glyph);
        EXPECT_EQ(*back, byte) << page->Number();
      } else if (byte == 0) {
        EXPECT_EQ(*back, ' ');
      } else if (*back != byte) {
        // A picture glyph the upper half also holds is that byte's character.
        EXPECT_GE(*back, 128) << page->Number() << " byte " << byte;
      }
    }
    EXPECT_EQ(page->FromUnicode(0), std::nullopt);
    EXPECT_EQ(page->FromUnicode(0x20AC), std::nullopt) << page->Number();  // none has the euro sign
  }
}

TEST(CodePage, KnownCharactersStandWhereThePublishedLayoutsPutThem) {
  struct Anchor {
    unsigned page;
    uint8_t byte;
    char32_t glyph;
  };
  // The soft hyphen is given by number because it would not be seen between quotes. The Cyrillic А
  // and the Greek Α look like the Latin A but are other code points, so a row retyped with the
  // Latin letter fails.
  const Anchor anchors[] = {
      {437, 0x82, U'é'}, {437, 0xE1, U'ß'}, {437, 0xC9, U'╔'},
      {850, 0x9B, U'ø'}, {850, 0xB8, U'©'}, {850, 0xD5, U'ı'}, {850, 0xF5, U'§'}, {850, 0xF0, 0x00AD},
      {852, 0x88, U'ł'}, {852, 0x9D, U'Ł'}, {852, 0xA5, U'ą'}, {852, 0xD8, U'ě'}, {852, 0xFD, U'ř'},
      {852, 0xE7, U'š'}, {852, 0xC9, U'╔'},
      {855, 0xA0, U'а'}, {855, 0xA1, U'А'}, {855, 0xEF, U'№'}, {855, 0xDE, U'я'},
      {866, 0x80, U'А'}, {866, 0x9F, U'Я'}, {866, 0xA0, U'а'}, {866, 0xEF, U'я'}, {866, 0xF1, U'ё'}, {866, 0xCD, U'═'},
      {737, 0x80, U'Α'}, {737, 0x97, U'Ω'}, {737, 0xAA, U'ς'}, {737, 0xE0, U'ω'}, {737, 0xF0, U'Ώ'},
      {857, 0x8D, U'ı'}, {857, 0x98, U'İ'}, {857, 0x9E, U'Ş'}, {857, 0xA7, U'ğ'}, {857, 0xEC, U'ì'},
      {860, 0x84, U'ã'}, {860, 0x8E, U'Ã'}, {861, 0x8C, U'ð'}, {861, 0x8B, U'Ð'},
      {863, 0x84, U'Â'}, {865, 0x9B, U'ø'}, {865, 0xAF, U'¤'}, {865, 0xDB, U'█'},
  };
  for (const Anchor& a : anchors) {
    const CodePage* page = FindCodePage(a.page);
    ASSERT_NE(page, nullptr) << a.page;
    EXPECT_EQ(page->ToUnicode(a.byte), a.glyph) << a.page << " byte " << int(a.byte);
  }
  EXPECT_EQ(FindCodePage(1252), nullptr);
  // Addresses are compared here: the default page is the same object that the lookup and the front
  // of the list give, not an equal copy.
  EXPECT_EQ(&DefaultCodePage(), FindCodePage(kDefaultCodePage));
  EXPECT_EQ(AllCodePages().front(), &DefaultCodePage());
}

TEST(CodePage, UpperCaseAgreesWithUnicodeForEveryLetter) {
  for (const CodePage* page : AllCodePages()) {
    for (unsigned byte = 1; byte < 256; ++byte) {
      const char32_t glyph = page->ToUnicode(static_cast<uint8_t>(byte));
      auto capital = static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(glyph)));
      EXPECT_EQ(UnicodeUpperCase(glyph), capital) << page->Number() << " U+" << std::hex << static_cast<unsigned>(glyph);
      if (page->Number() == kTurkishCodePage && glyph == U'i') capital = U'İ';
      const std::optional<uint8_t> capitalByte = page->FromUnicode(capital);
      // A byte changes only if its glyph has another capital and the page holds that capital. Byte
      // 230 of 437 is µ, whose capital is the Greek U+039C; 437 lacks it, so 230 must come back.
      EXPECT_EQ(page->UpperCase(static_cast<uint8_t>(byte)), capital != glyph && capitalByte ? *capitalByte : byte)
          << page->Number() << " byte " << byte;
    }
  }
}

TEST(CodePage, FoldsTheLetterPairsOfEachPage) {
  struct Pair {
    unsigned page;
    char32_t small, capital;
  };
  // Both ς and σ have the capital Σ, so folding cannot be undone. A new row must name a page of
  // ours and two letters it holds, because the lookups below are dereferenced at once.
  const Pair pairs[] = {{437, U'é', U'É'}, {437, U'ä', U'Ä'}, {850, U'ø', U'Ø'}, {852, U'ł', U'Ł'},
                        {852, U'ž', U'Ž'}, {866, U'д', U'Д'}, {866, U'ё', U'Ё'}, {855, U'љ', U'Љ'},
                        {737, U'ς', U'Σ'}, {737, U'ά', U'Ά'}, {861, U'þ', U'Þ'}, {857, U'ğ', U'Ğ'},
                        {857, U'ş', U'Ş'}, {857, U'ı', U'I'}, {857, U'i', U'İ'}, {850, U'i', U'I'}};
  for (const Pair& p : pairs) {
    const CodePage& page = *FindCodePage(p.page);
    EXPECT_EQ(page.UpperCase(*page.FromUnicode(p.small)), *page.FromUnicode(p.capital)) << p.page;
  }
  // Letters whose capital the page lacks stay as they are.
  EXPECT_EQ(DefaultCodePage().UpperCase(uint8_t{0xE0}), 0xE0);  // α: 437 has no capital alpha
  EXPECT_EQ(DefaultCodePage().UpperCase(uint8_t{0x98}), 0x98);  // ÿ
  const CodePage& turkish = *FindCodePage(kTurkishCodePage);
  EXPECT_EQ(turkish.UpperCaseString("Ii"), "I\x98") << "I is the capital of ı, not of i";
  EXPECT_EQ(TurkishUpperCase(U'i'), U'İ');
  EXPECT_EQ(TurkishUpperCase(U'ı'), U'I');
  EXPECT_EQ(TurkishUpperCase(U'ğ'), U'Ğ');
}

// The languages the guide and the format's description give each page:
// the page holds every letter of their alphabets, small and capital.
TEST(CodePage, HoldsTheAlphabetsTheDocumentsClaim) {
  struct Claim {
    unsigned page;
    const char* language;
    std::u32string_view letters;
    // The value goes for each letter of the row, so a false row may list only letters the page
    // lacks. That is why Ukrainian on 866 names just і and І.
    bool held;
  };
  const Claim claims[] = {
      {852, "Polish", U"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ", true},
      {852, "Czech", U"áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ", true},
      {852, "Hungarian", U"áéíóöőúüűÁÉÍÓÖŐÚÜŰ", true},
      {852, "Romanian with cedillas", U"ăâîşţĂÂÎŞŢ", true},
      {866, "Russian", U"абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", true},
      {866, "Ukrainian", U"іІ", false},
      {855, "Ukrainian", U"абвгдеєжзиіїйклмнопрстуфхцчшщьюяАБВГДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯ", true},
      {855, "Belarusian", U"ўЎёЁіІ", true},
      {855, "Serbian", U"ђјљњћџЂЈЉЊЋЏ", true},
      {737, "Greek", U"αβγδεζηθικλμνξοπρσςτυφχψωάέήίόύώΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ", true},
      {857, "Turkish", U"çğıöşüÇĞİÖŞÜ", true},
      {850, "Danish and Norwegian", U"æøåÆØÅ", true},
      {850, "Icelandic", U"ðþýÐÞÝ", true},
      {850, "Portuguese", U"ãõçÃÕÇ", true},
  };
  for (const Claim& c : claims) {
    const CodePage& page = *FindCodePage(c.page);
    for (char32_t letter : c.letters)
      EXPECT_EQ(page.FromUnicode(letter).has_value(), c.held)
          << c.page << " " << c.language << " U+" << std::hex << static_cast<unsigned>(letter);
  }
}

}  // namespace
// What --codepage and @codepage take: a number that names one of ours.
TEST(CodePage, IsNamedByItsNumberOnly) {
  // A 0 stands for no page. 0x354 is 852 in hexadecimal and is still refused, as are the sign and
  // the leading blank that strtoul would accept; the last number is too big for 32 bits and must
  // not wrap around to some page.
  const std::pair<const char*, unsigned> cases[] = {
      {"852", 852}, {"437", 437}, {"737", 737}, {"1252", 0}, {"", 0},     {"85a", 0},
      {"-852", 0},  {" 852", 0},  {"852 ", 0},  {"0x354", 0}, {"99999999999", 0},
  };
  for (const auto& [text, number] : cases) {
    const CodePage* page = CodePageNamed(text);
    EXPECT_EQ(page != nullptr ? page->Number() : 0u, number) << '"' << text << '"';
  }
  EXPECT_EQ(CodePageNumbers().rfind("437, 850, 852, ", 0), 0u) << CodePageNumbers();
}

}  // namespace quire::codepage
