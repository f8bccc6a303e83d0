#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quire::bind {

// The web reader's page (quire-web.html): one HTML file that holds the
// reader's WebAssembly module, as base64, in one script element. A web
// book is the same page with the book bound into that module.
struct WebPage {
  std::string before;            // the HTML up to the module
  std::vector<uint8_t> program;  // the module's bytes
  std::string after;             // the HTML after it
};

// The page's parts; nothing when the text is not a web reader's page, with
// problem saying why.
std::optional<WebPage> ReadWebPage(std::string_view html, std::string& problem);

// The page's HTML with its module as it stands.
std::string WriteWebPage(const WebPage& page);

std::string Base64Encode(const std::vector<uint8_t>& bytes);
// Nothing when the text is not base64 (padding included).
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace quire::bind
