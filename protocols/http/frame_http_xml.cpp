#include "protocols/http/frame_http_xml.h"

#include <cstring>

#include "protocols/http/text_escape.h"

namespace kelo::http {

using kelo::protocols::CBuffer;

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool StartsWith(const char* at, const char* end, std::string_view text) {
  return static_cast<size_t>(end - at) >= text.size() && std::memcmp(at, text.data(), text.size()) == 0;
}

const char* SkipPast(const char* at, const char* end, std::string_view text) {
  std::string_view rest(at, static_cast<size_t>(end - at));
  size_t found = rest.find(text);
  return found == std::string_view::npos ? nullptr : at + found + text.size();
}

struct Tag {
  const char* begin = nullptr;       // the '<'
  const char* end = nullptr;         // after the '>'
  std::string_view name;
  const char* attributes = nullptr;  // after the name
  const char* attributes_end = nullptr;
  bool closing = false;
  bool empty = false;  // <name/>
};

// The next element tag at or after `at`, skipping comments, CDATA,
// declarations and processing instructions; false when there is none.
bool NextTag(const char* at, const char* end, Tag* tag) {
  while (at != nullptr && at < end) {
    if (*at != '<') {
      ++at;
      continue;
    }
    if (StartsWith(at, end, "<!--")) {
      at = SkipPast(at + 4, end, "-->");
    } else if (StartsWith(at, end, "<![CDATA[")) {
      at = SkipPast(at + 9, end, "]]>");
    } else if (StartsWith(at, end, "<?")) {
      at = SkipPast(at + 2, end, "?>");
    } else if (StartsWith(at, end, "<!")) {
      at = SkipPast(at + 2, end, ">");
    } else {
      tag->begin = at;
      const char* p = at + 1;
      tag->closing = p < end && *p == '/';
      if (tag->closing) ++p;
      const char* name = p;
      while (p < end && !IsSpace(*p) && *p != '>' && *p != '/') ++p;
      tag->name = std::string_view(name, static_cast<size_t>(p - name));
      tag->attributes = p;
      char quote = 0;
      for (; p < end; ++p) {
        if (quote != 0) {
          if (*p == quote) quote = 0;
        } else if (*p == '"' || *p == '\'') {
          quote = *p;
        } else if (*p == '>') {
          break;
        }
      }
      if (p >= end) return false;
      tag->empty = !tag->closing && p > tag->attributes && p[-1] == '/';
      tag->attributes_end = tag->empty ? p - 1 : p;
      tag->end = p + 1;
      return true;
    }
  }
  return false;
}

// The first element of that name: its start tag's end and its end tag's
// start, nested elements of the same name counted.
bool FindElement(const char* begin, const char* end, std::string_view name, const char** content,
                 const char** content_end) {
  Tag tag;
  const char* at = begin;
  while (NextTag(at, end, &tag)) {
    at = tag.end;
    if (tag.closing || !EqualsNoCase(tag.name, name)) continue;
    if (tag.empty) {
      *content = *content_end = tag.end;
      return true;
    }
    const char* inside = tag.end;
    int depth = 1;
    Tag inner;
    for (const char* p = inside; NextTag(p, end, &inner); p = inner.end) {
      if (!EqualsNoCase(inner.name, name) || inner.empty) continue;
      depth += inner.closing ? -1 : 1;
      if (depth == 0) {
        *content = inside;
        *content_end = inner.begin;
        return true;
      }
    }
    return false;
  }
  return false;
}

}  // namespace

std::string CFrameHttpXml::GetElementText(const char* begin, const char* end, std::string_view name) {
  const char *content = nullptr, *content_end = nullptr;
  if (begin == nullptr || end == nullptr || !FindElement(begin, end, name, &content, &content_end)) return {};
  return std::string(content, content_end);
}

bool CFrameHttpXml::NarrowToElement(const char** begin, const char** end, std::string_view name) {
  const char *content = nullptr, *content_end = nullptr;
  if (begin == nullptr || end == nullptr || *begin == nullptr || *end == nullptr ||
      !FindElement(*begin, *end, name, &content, &content_end)) {
    return false;
  }
  *begin = content;
  *end = content_end;
  return true;
}

bool CFrameHttpXml::NarrowToStartTag(const char** begin, const char** end, std::string_view name) {
  if (begin == nullptr || end == nullptr || *begin == nullptr || *end == nullptr) return false;
  Tag tag, found;
  bool any = false;
  for (const char* at = *begin; NextTag(at, *end, &tag); at = tag.end) {
    if (tag.closing || !EqualsNoCase(tag.name, name)) continue;
    std::string_view attributes(tag.attributes, static_cast<size_t>(tag.attributes_end - tag.attributes));
    if (TrimSpace(attributes).empty()) continue;
    found = tag;
    any = true;
  }
  if (!any) return false;
  *begin = found.attributes;
  *end = found.attributes_end;
  return true;
}

std::string CFrameHttpXml::GetAttribute(const char* begin, const char* end, std::string_view name) {
  if (begin == nullptr || end == nullptr) return {};
  const char* p = begin;
  while (p < end) {
    while (p < end && (IsSpace(*p) || *p == '<' || *p == '>' || *p == '/')) ++p;
    const char* key = p;
    while (p < end && !IsSpace(*p) && *p != '=' && *p != '>' && *p != '/' && *p != '"' && *p != '\'') ++p;
    std::string_view key_text(key, static_cast<size_t>(p - key));
    while (p < end && IsSpace(*p)) ++p;
    if (p >= end || *p != '=') {
      if (p < end && (*p == '"' || *p == '\'')) {
        // A stray quoted text: skip it whole.
        const char* close = static_cast<const char*>(std::memchr(p + 1, *p, static_cast<size_t>(end - p - 1)));
        p = close == nullptr ? end : close + 1;
      } else if (p == key) {
        ++p;
      }
      continue;
    }
    ++p;
    while (p < end && IsSpace(*p)) ++p;
    if (p >= end || (*p != '"' && *p != '\'')) continue;
    char quote = *p++;
    const char* value = p;
    const char* close = static_cast<const char*>(std::memchr(p, quote, static_cast<size_t>(end - p)));
    if (close == nullptr) return {};
    if (EqualsNoCase(key_text, name)) return std::string(value, close);
    p = close + 1;
  }
  return {};
}

void CFrameHttpZared::OnContent(CBuffer& buffer, VARIANT* result, LONG count) {
  LONG available = static_cast<LONG>(buffer.GetLength());
  if (count < 0 || count > available) count = available;
  OnContentData(buffer, count);
  std::string_view page;
  if (page_.Add(buffer.GetData(), static_cast<size_t>(count), &page)) OnPage(page);
  OutputBuffer().Append(buffer.GetData(), static_cast<ULONG>(count));
}

}  // namespace kelo::http
