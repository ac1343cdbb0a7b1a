// CHttpHeaders: the header lines of one answer, by name (trimmed, upper
// case) in byte order, one value per name; the status code under "RESULT".
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace kelo::http {

class CHttpHeaders {
 public:
  static constexpr char kResult[] = "RESULT";

  // Replaces the content with the header block (status line first). A
  // value keeps everything after the first colon, colons included; a line
  // without a colon is no header and is skipped.
  void Parse(const void* bytes, size_t length);
  // The value stored under exactly that name, or empty.
  std::string Get(std::string_view name) const;
  void Clear() { entries_.clear(); }
  // True while no header block has been parsed since the last Clear.
  bool IsEmpty() const { return entries_.empty(); }
  // One JSON object, an entry a line, names and values escaped; empty text
  // when there is no entry, else it ends with LF.
  std::string ToJson() const;
  // One element line an entry, names made element names, values escaped.
  std::string ToXml() const;

  const std::map<std::string, std::string>& Entries() const { return entries_; }

 private:
  std::map<std::string, std::string> entries_;
};

}  // namespace kelo::http
