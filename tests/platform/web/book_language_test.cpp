#include "platform/web/book_language.h"

#include <gtest/gtest.h>

namespace quire::platform::web {
namespace {

TEST(LanguageOfCodePage, NamesOnlyTheLanguagesACodePageIsForAlone) {
  const std::pair<unsigned, std::string_view> cases[] = {
      {737, "el"}, {857, "tr"}, {860, "pt"}, {861, "is"},
      // Code pages of several languages, and unknown numbers, name none.
      {437, ""}, {850, ""}, {852, ""}, {855, ""}, {863, ""}, {865, ""}, {866, ""}, {0, ""}};
  for (const auto& [codePage, language] : cases) EXPECT_EQ(LanguageOfCodePage(codePage), language) << codePage;
}

}  // namespace
}  // namespace quire::platform::web
