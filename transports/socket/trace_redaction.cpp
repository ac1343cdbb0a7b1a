/*
 * Replaces secrets in a copy of the traffic in two passes. The first walks the CRLF-separated
 * lines and replaces the whole value of a listed header; the second searches the result for listed
 * names followed by "=" or ":" and replaces the value behind them. Both change the text while
 * walking it, so after a replacement each moves its position on to the end of the inserted stars.
 */
#include "transports/socket/trace_redaction.h"

#include <cstring>

namespace kelo::socket_transport {

namespace {

constexpr const char* kSecretHeaders[] = {"authorization:", "proxy-authorization:", "cookie:", "set-cookie:",
                                          "x-auth-token:", "x-api-key:", "x-tgz-distro-token:"};
// "pairing_pin" and "session_token" need entries of their own: the "_" before "pin" or "token" is
// a name character, which rules out the shorter name there.
constexpr const char* kSecretNames[] = {"password",    "passwd",        "pin",      "pairing_pin", "token",
                                        "session_token", "secret",   "apikey",      "sessionid"};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the text is lowered, so the prefix, and with it both tables above, must be in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (Lower(text[i]) != prefix[i]) return false;
  return true;
}

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// The end of the value that starts at `at`: a quoted JSON text, or the
// text up to a separator.
size_t ValueEnd(const std::string& text, size_t at) {
  if (at < text.size() && text[at] == '"') {
    for (size_t i = at + 1; i < text.size(); ++i) {
      // Steps over the escaped character, so the inner quote of "p\"w" does not end the value.
      if (text[i] == '\\') ++i;
      else if (text[i] == '"') return i + 1;
    }
    return text.size();
  }
  size_t end = at;
  while (end < text.size() && std::strchr("&,}] \r\n\"", text[end]) == nullptr) ++end;
  return end;
}

}  // namespace

std::string RedactSecrets(std::string_view bytes) {
  std::string text(bytes);
  // Header lines.
  for (size_t line = 0; line < text.size();) {
    size_t end = text.find("\r\n", line);
    if (end == std::string::npos) end = text.size();
    for (const char* header : kSecretHeaders) {
      if (StartsWithNoCase(std::string_view(text).substr(line, end - line), header)) {
        size_t value = line + std::strlen(header);
        text.replace(value, end - value, " ***");
        // The four characters of " ***"; the step below then passes the CRLF.
        end = value + 4;
        break;
      }
    }
    line = end + 2;
  }
  // name=value and "name":value, the name standing on its own.
  for (size_t i = 0; i < text.size(); ++i) {
    // Most bytes start no name: the trace of a large answer stays cheap.
    if (std::strchr("apstAPST", text[i]) == nullptr || text[i] == 0) continue;
    for (const char* name : kSecretNames) {
      size_t length = std::strlen(name);
      if (!StartsWithNoCase(std::string_view(text).substr(i), name)) continue;
      if (i > 0 && IsNameChar(text[i - 1])) continue;
      size_t after = i + length;
      if (after < text.size() && text[after] == '"') ++after;
      if (after >= text.size() || IsNameChar(text[after])) continue;
      if (text[after] != '=' && text[after] != ':') continue;
      size_t value = after + 1;
      while (value < text.size() && text[value] == ' ') ++value;
      size_t end = ValueEnd(text, value);
      text.replace(value, end - value, "***");
      // The last star; the loop's own step goes on right behind it.
      i = value + 2;
      break;
    }
  }
  return text;
}

}  // namespace kelo::socket_transport
