/*
 * Builds a UTF-8 path from a typed name, copying home unconverted, since only the typed characters
 * are in the book's code page.
 */
#include "output/file_name.h"

#include "codepage/utf8.h"

namespace quire::output {

std::string FileNamePath(std::string_view typed, const codepage::CodePage& codePage, const char* home) {
  std::string path;
  const bool homeNamed = home != nullptr && home[0] == '/';
  if (homeNamed && (typed == "~" || typed.starts_with("~/"))) {
    path = home;
    // Only the "~" goes; the slash after it stays to join home and the rest.
    typed.remove_prefix(1);
  }
  for (char c : typed) codepage::AppendUtf8(codePage.ToUnicode(static_cast<uint8_t>(c)), path);
  return path;
}

}  // namespace quire::output
