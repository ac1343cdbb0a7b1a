#include "protocols/http/frame_http_json.h"

#include <cstdint>

#include "protocols/http/text_escape.h"

namespace kelo::http {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

const char* SkipSpace(const char* at, const char* end) {
  while (at < end && IsSpace(*at)) ++at;
  return at;
}

void AppendUtf8(uint32_t code, std::string* out) {
  if (code < 0x80) {
    *out += static_cast<char>(code);
  } else if (code < 0x800) {
    *out += static_cast<char>(0xC0 | (code >> 6));
    *out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    *out += static_cast<char>(0xE0 | (code >> 12));
    *out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Reads the string whose opening quote is at `at`; answers the position
// after its closing quote, or nullptr when the range ends first.
const char* ReadString(const char* at, const char* end, std::string* text) {
  for (++at; at < end; ++at) {
    char c = *at;
    if (c == '"') return at + 1;
    if (c != '\\') {
      if (text != nullptr) *text += c;
      continue;
    }
    if (++at >= end) return nullptr;
    if (text == nullptr) continue;
    switch (*at) {
      case 'b': *text += '\b'; break;
      case 'f': *text += '\f'; break;
      case 'n': *text += '\n'; break;
      case 'r': *text += '\r'; break;
      case 't': *text += '\t'; break;
      case 'u': {
        if (end - at < 5) return nullptr;
        uint32_t code = 0;
        for (int i = 1; i <= 4; ++i) {
          char h = at[i];
          int digit = (h >= '0' && h <= '9') ? h - '0'
                      : (h >= 'a' && h <= 'f') ? h - 'a' + 10
                      : (h >= 'A' && h <= 'F') ? h - 'A' + 10
                                               : -1;
          if (digit < 0) return nullptr;
          code = code * 16 + static_cast<uint32_t>(digit);
        }
        AppendUtf8(code, text);
        at += 4;
        break;
      }
      default: *text += *at; break;
    }
  }
  return nullptr;
}

// The end of the object or array that opens at `at`, or nullptr.
const char* SkipNested(const char* at, const char* end) {
  int depth = 0;
  for (; at < end; ++at) {
    if (*at == '"') {
      at = ReadString(at, end, nullptr);
      if (at == nullptr) return nullptr;
      --at;
    } else if (*at == '{' || *at == '[') {
      ++depth;
    } else if (*at == '}' || *at == ']') {
      if (--depth == 0) return at + 1;
    }
  }
  return nullptr;
}

// The value that starts at `at` (after the colon).
std::string ReadValue(const char* at, const char* end, const char** position) {
  *position = nullptr;
  at = SkipSpace(at, end);
  if (at >= end) return {};
  std::string value;
  if (*at == '"') {
    const char* after = ReadString(at, end, &value);
    if (after == nullptr) return {};
    *position = after;
    return value;
  }
  if (*at == '{' || *at == '[') {
    const char* after = SkipNested(at, end);
    if (after == nullptr) return {};
    *position = after;
    return std::string(at, after);
  }
  const char* stop = at;
  while (stop < end && *stop != ',' && *stop != '}' && *stop != ']' && *stop != '\n') ++stop;
  if (stop >= end) return {};
  *position = stop;
  return std::string(TrimSpace(std::string_view(at, static_cast<size_t>(stop - at))));
}

// Every key of that name in the range, in order; answers the position after
// the colon of the first (or last) one.
const char* FindKey(const char* begin, const char* end, std::string_view key, bool last) {
  const char* found = nullptr;
  for (const char* at = begin; at != nullptr && at < end;) {
    if (*at != '"') {
      ++at;
      continue;
    }
    std::string name;
    const char* after = ReadString(at, end, &name);
    if (after == nullptr) break;
    const char* colon = SkipSpace(after, end);
    if (colon < end && *colon == ':' && EqualsNoCase(name, key)) {
      found = colon + 1;
      if (!last) break;
    }
    at = after;
  }
  return found;
}

}  // namespace

std::string CFrameHttpJson::GetValue(const char* begin, const char* end, std::string_view key,
                                     const char** position) {
  return GetValueAfter(begin, end, key, false, position);
}

std::string CFrameHttpJson::GetValueAfter(const char* begin, const char* end, std::string_view key, bool last,
                                          const char** position) {
  const char* ignored = nullptr;
  const char** where = position != nullptr ? position : &ignored;
  *where = nullptr;
  if (begin == nullptr || end == nullptr || begin >= end || key.empty()) return {};
  const char* value = FindKey(begin, end, key, last);
  if (value == nullptr) return {};
  return ReadValue(value, end, where);
}

}  // namespace kelo::http
