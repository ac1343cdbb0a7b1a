// Whether a secret stands in the clear in what a test reads back: a file's
// bytes, an XML document, a text built for a log or a display.
//
// A sealed secret is written as "sealed:" and hex digits. A secret made of
// hex digits alone (a PIN such as "4711") also turns up by chance among the
// digits of a sealed text, about once in 65,536 places, which is no leak:
// only an occurrence outside a sealed text counts.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace kelo::store::testing {

// `wide`: the bytes hold UTF-16 (little-endian) texts, as property sets do.
inline bool SecretInClear(std::string_view bytes, std::string_view clear, bool wide) {
  const std::size_t unit = wide ? 2 : 1;
  auto encoded = [&](std::string_view text) {
    std::string out;
    for (char c : text) {
      out.push_back(c);
      if (wide) out.push_back('\0');
    }
    return out;
  };
  const std::string needle = encoded(clear);
  const std::string sealed = encoded("sealed:");
  auto hex_at = [&](std::size_t at) {
    return at + unit <= bytes.size() && std::isxdigit(static_cast<unsigned char>(bytes[at])) &&
           (!wide || bytes[at + 1] == '\0');
  };
  for (std::size_t at = bytes.find(needle); at != std::string_view::npos; at = bytes.find(needle, at + 1)) {
    std::size_t start = at;
    while (start >= unit && hex_at(start - unit)) start -= unit;
    if (start < sealed.size() || bytes.substr(start - sealed.size(), sealed.size()) != sealed) return true;
  }
  return false;
}

}  // namespace kelo::store::testing
