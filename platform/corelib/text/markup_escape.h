// The one escaping loop under every XML and HTML escaper, byte by byte:
// "&", "<", ">" and the double quote always as entities; the apostrophe,
// the line ends, tab and the control bytes XML cannot carry as the target
// document wants them. Bytes of 0x80 and above pass unchanged, so the text
// keeps its own encoding.
#pragma once

#include <string>
#include <string_view>

namespace kelo::corelib {

struct MarkupEscaping {
  std::string_view apostrophe = "&apos;";
  // Line feed and carriage return as "&#xa;" and "&#xd;".
  bool line_ends_as_references = false;
  bool tab_as_reference = false;
  // What a C0 control byte other than tab, line feed and carriage return
  // becomes; '\0' keeps it as it is.
  char control_replacement = '\0';
};

std::string EscapeMarkup(std::string_view text, const MarkupEscaping& escaping);

}  // namespace kelo::corelib
