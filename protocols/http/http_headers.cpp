#include "protocols/http/http_headers.h"

#include "protocols/http/text_escape.h"

namespace kelo::http {

namespace {

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// A header name made a valid element name: anything but letters, digits,
// '-', '_' and '.' becomes '_', and a name that cannot start an element
// gets a leading '_'.
std::string ElementName(std::string_view name) {
  std::string out;
  for (char c : name) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '_' || c == '.';
    out += plain ? c : '_';
  }
  if (out.empty() || !((out[0] >= 'A' && out[0] <= 'Z') || (out[0] >= 'a' && out[0] <= 'z') || out[0] == '_'))
    out.insert(out.begin(), '_');
  return out;
}

}  // namespace

void CHttpHeaders::Parse(const void* bytes, size_t length) {
  entries_.clear();
  if (bytes == nullptr || length == 0) return;
  entries_[kResult] = "999";
  std::string_view text(static_cast<const char*>(bytes), length);
  bool first = true;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first) {
      first = false;
      // The second blank-separated field of the status line.
      std::string_view rest = line;
      size_t blank = rest.find(' ');
      std::string_view code;
      if (blank != std::string_view::npos) {
        rest.remove_prefix(blank);
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        code = rest.substr(0, rest.find(' '));
      }
      entries_[kResult] = std::string(TrimSpace(code));
      continue;
    }
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string name = Upper(TrimSpace(line.substr(0, colon)));
    std::string_view value = TrimSpace(line.substr(colon + 1));
    if (!name.empty() || !value.empty()) entries_[name] = std::string(value);
  }
}

std::string CHttpHeaders::Get(std::string_view name) const {
  auto it = entries_.find(std::string(name));
  return it == entries_.end() ? std::string() : it->second;
}

std::string CHttpHeaders::ToJson() const {
  std::string out;
  for (const auto& [name, value] : entries_) {
    out += out.empty() ? "{" : ",";
    out += "\n\"" + EscapeJson(name) + "\":\"" + EscapeJson(value) + "\"";
  }
  if (!out.empty()) out += "\n}\n";
  return out;
}

std::string CHttpHeaders::ToXml() const {
  std::string out;
  for (const auto& [name, value] : entries_) {
    std::string element = ElementName(name);
    out += "<" + element + ">" + EscapeXml(value) + "</" + element + ">\n";
  }
  return out;
}

}  // namespace kelo::http
