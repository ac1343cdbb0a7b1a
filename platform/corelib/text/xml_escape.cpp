#include "platform/corelib/text/xml_escape.h"

#include "platform/corelib/text/markup_escape.h"

namespace kelo::corelib {

std::string EscapeXmlText(std::string_view text) {
  return EscapeMarkup(text, {.apostrophe = "&apos;", .line_ends_as_references = true});
}

std::string EscapeXmlAttribute(std::string_view text) {
  return EscapeMarkup(text, {.apostrophe = "&apos;", .line_ends_as_references = true, .tab_as_reference = true});
}

}  // namespace kelo::corelib
