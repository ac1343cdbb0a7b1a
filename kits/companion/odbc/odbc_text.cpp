/*
 * Converts texts between UTF-8 and UTF-16 and cuts a text to fit its column.
 */
#include "kits/companion/odbc/odbc_text.h"

#include "kits/companion/odbc/odbc_connection.h"
#include "platform/text/code_page.h"

namespace kelo::controller::odbc {

std::u16string OdbcWideText(std::string_view utf8) { return kelo::text::Utf8ToUtf16(utf8); }

std::string OdbcNarrowText(std::u16string_view utf16) { return kelo::text::Utf16ToUtf8(utf16); }

std::u16string CutToColumn(const std::string& text, std::size_t column_size) {
  std::u16string wide = OdbcWideText(text);
  const std::size_t limit = column_size > 0 ? column_size - 1 : 0;
  if (wide.size() <= limit) return wide;
  // With column size 5, "abc" and an emoji are 5 units against a limit of 4; a cut there would
  // split the pair, so 3 remain.
  std::size_t end = limit;
  // A surrogate pair stays whole or goes whole.
  if (end > 0 && wide[end - 1] >= 0xD800 && wide[end - 1] <= 0xDBFF) --end;
  wide.resize(end);
  return wide;
}

}  // namespace kelo::controller::odbc
