// Escaping of texts that a device sends before they are written into the
// JSON or XML blocks handed to the parser, so that a value can never close
// the structure around it.
#pragma once

#include <string>
#include <string_view>

namespace kelo::http {

// The text as the inside of a JSON string: quote, backslash and the control
// characters escaped (\u00XX), other bytes unchanged.
std::string EscapeJson(std::string_view text);
// The text as XML character data: & < > " ' as entities; control characters
// other than tab, LF and CR, which XML cannot carry, become '?', so that a
// device's stray byte cannot make the block unreadable. Line ends stay as
// they stand, as the blocks' parsers have always been given them: this
// keeps it apart from the text helpers' XML escapers.
std::string EscapeXml(std::string_view text);
// The text without blanks, tabs, CR and LF at both ends.
std::string_view TrimSpace(std::string_view text);
// Letters compared without regard to case (ASCII).
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace kelo::http
