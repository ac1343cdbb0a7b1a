#include "platform/corelib/text/markup_escape.h"

namespace kelo::corelib {
namespace {

bool IsForbiddenControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

}  // namespace

std::string EscapeMarkup(std::string_view text, const MarkupEscaping& escaping) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += escaping.apostrophe; break;
      case '\n': escaped += escaping.line_ends_as_references ? "&#xa;" : "\n"; break;
      case '\r': escaped += escaping.line_ends_as_references ? "&#xd;" : "\r"; break;
      case '\t': escaped += escaping.tab_as_reference ? "&#x9;" : "\t"; break;
      default: escaped += escaping.control_replacement != '\0' && IsForbiddenControl(c) ? escaping.control_replacement : c;
    }
  }
  return escaped;
}

}  // namespace kelo::corelib
