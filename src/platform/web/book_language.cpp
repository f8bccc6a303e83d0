/*
 * Looks the number up in a small fixed table; the tags are string literals, so a returned view
 * stays valid throughout the run.
 */
#include "platform/web/book_language.h"

#include <array>
#include <utility>

namespace quire::platform::web {

std::string_view LanguageOfCodePage(unsigned codePage) {
  static constexpr std::array<std::pair<unsigned, std::string_view>, 4> kLanguages{
      {{737, "el"}, {857, "tr"}, {860, "pt"}, {861, "is"}}};
  for (const auto& [number, language] : kLanguages) {
    if (number == codePage) return language;
  }
  return {};
}

}  // namespace quire::platform::web
