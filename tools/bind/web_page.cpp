/*
 * Splits an HTML page around its base64 module and joins it again. ReadWebPage finds the two
 * markers and decodes the text between them; WriteWebPage encodes the program and puts it back in
 * that place. The markers stay in the before and after parts, so writing needs only to join three
 * strings.
 */
#include "bind/web_page.h"

#include <array>

namespace quire::bind {
namespace {

// The element that holds the module, as the page is made (make_page.py).
constexpr std::string_view kModuleStart = "<script id=\"quire-reader\" type=\"application/octet-stream\">\n";
constexpr std::string_view kModuleEnd = "\n</script>";
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotBase64 = -1;

// '=' keeps the value kNotBase64, so it passes only where Base64Decode skips the lookup for
// padding.
constexpr std::array<int, 256> DecodeTable() {
  std::array<int, 256> table{};
  table.fill(kNotBase64);
  for (size_t i = 0; i < kAlphabet.size(); ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int>(i);
  return table;
}
constexpr std::array<int, 256> kDecode = DecodeTable();

}  // namespace

std::string Base64Encode(const std::vector<uint8_t>& bytes) {
  std::string text;
  // Each started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t left = bytes.size() - i;
    const uint32_t group = (uint32_t{bytes[i]} << 16) | (left > 1 ? uint32_t{bytes[i + 1]} << 8 : 0) |
                           (left > 2 ? uint32_t{bytes[i + 2]} : 0);
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    text += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
    text += left > 2 ? kAlphabet[group & 63] : '=';
  }
  return text;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Only the last group may be padded: "TQ==" gives 2 and one byte, "TWE=" gives 1 and two
    // bytes. In "T=E=" the first '=' is looked up and refused.
    const int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
    uint32_t group = 0;
    for (int j = 0; j < 4; ++j) {
      // A padded place adds six zero bits, so the group is always 24 bits wide and the shifts
      // below hold for it too.
      const int value = j >= 4 - padding ? 0 : kDecode[static_cast<uint8_t>(text[i + j])];
      if (value == kNotBase64) return std::nullopt;
      group = (group << 6) | static_cast<uint32_t>(value);
    }
    bytes.push_back(static_cast<uint8_t>(group >> 16));
    if (padding < 2) bytes.push_back(static_cast<uint8_t>(group >> 8));
    if (padding < 1) bytes.push_back(static_cast<uint8_t>(group));
  }
  return bytes;
}

std::optional<WebPage> ReadWebPage(std::string_view html, std::string& problem) {
  const size_t start = html.find(kModuleStart);
  // npos is passed on from start to end, so one test covers either marker missing.
  const size_t from = start == std::string_view::npos ? start : start + kModuleStart.size();
  const size_t end = from == std::string_view::npos ? from : html.find(kModuleEnd, from);
  // A second start marker is refused too, since the module would then be ambiguous.
  if (end == std::string_view::npos || html.find(kModuleStart, from) != std::string_view::npos) {
    problem = "not a Quire web reader (no reader module in the page)";
    return std::nullopt;
  }
  std::optional<std::vector<uint8_t>> program = Base64Decode(html.substr(from, end - from));
  if (!program) {
    problem = "not a Quire web reader (its reader module is not base64)";
    return std::nullopt;
  }
  return WebPage{std::string(html.substr(0, from)), std::move(*program), std::string(html.substr(end))};
}

std::string WriteWebPage(const WebPage& page) { return page.before + Base64Encode(page.program) + page.after; }

}  // namespace quire::bind
