/*
 * Small helpers that pull values out of JSON bodies and build JSON text for requests. Value and
 * Hrefs rely on the position from GetValue, not on the text, to tell whether a key was found.
 */
#include "protocols/zared_rest/rest_values.h"

#include "protocols/http/frame_http_json.h"
#include "protocols/http/text_escape.h"

namespace kelo::zared {

// Blanks and slashes may alternate at the end: " /a/ / " becomes "/a", keeping its leading slash.
std::string TrimHref(std::string_view href) {
  while (!href.empty() && (href.back() == ' ' || href.back() == '/')) href.remove_suffix(1);
  while (!href.empty() && href.front() == ' ') href.remove_prefix(1);
  return std::string(href);
}

std::string Value(std::string_view body, std::string_view key, bool* found) {
  const char* position = nullptr;
  std::string value = http::CFrameHttpJson::GetValue(body.data(), body.data() + body.size(), key, &position);
  if (found != nullptr) *found = position != nullptr;
  return value;
}

std::vector<std::string> Hrefs(std::string_view body) {
  std::vector<std::string> values;
  const char* at = body.data();
  const char* end = body.data() + body.size();
  for (;;) {
    const char* position = nullptr;
    std::string value = http::CFrameHttpJson::GetValue(at, end, "href", &position);
    if (position == nullptr) break;
    values.push_back(TrimHref(value));
    // Searching on from the last find ends the loop; an empty href is still listed.
    at = position;
  }
  return values;
}

// The key is not escaped, so pass fixed names only.
std::string JsonPair(std::string_view key, std::string_view value) {
  return "\"" + std::string(key) + "\":\"" + http::EscapeJson(value) + "\"";
}

}  // namespace kelo::zared
