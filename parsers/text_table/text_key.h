// CTextKey: the key of a column, indicator entry or limit. Token-value
// kinds and sensor names share one key space, so every key is a text: a
// number as "%li", a sensor's GUID text or name as it is. Keys compare as
// texts, byte for byte.
#pragma once

#include <string>
#include <string_view>

namespace kelo::parsers::text_table {

class CTextKey {
 public:
  // The number as "%li" ("-1", "35").
  explicit CTextKey(long number);
  // An ANSI text.
  explicit CTextKey(std::string_view text) : text_(text) {}
  explicit CTextKey(const char* text) : text_(text != nullptr ? text : "") {}
  // A wide text, in the installation's ANSI page.
  explicit CTextKey(std::u16string_view text);

  const std::string& Text() const { return text_; }

  bool operator==(const CTextKey& other) const { return text_ == other.text_; }
  bool operator<(const CTextKey& other) const { return text_ < other.text_; }

 private:
  std::string text_;
};

}  // namespace kelo::parsers::text_table
