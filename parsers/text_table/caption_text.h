// CCaptionText: the caption of a column or an indicator entry, taken from
// the calling module's string table by id or given as a text. Held in the
// installation's ANSI page, so that its length is the width it takes.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/wintypes.h"

namespace kelo::parsers::text_table {

class CCaptionText {
 public:
  // The module's string of that id; empty when the table has none.
  static CCaptionText FromStringId(UINT id);

  CCaptionText() = default;
  // An ANSI text.
  explicit CCaptionText(std::string_view text) : text_(text) {}
  explicit CCaptionText(const char* text) : text_(text != nullptr ? text : "") {}
  explicit CCaptionText(std::u16string_view text);

  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace kelo::parsers::text_table
