#include "platform/corelib/text/html_escape.h"

#include "platform/corelib/text/markup_escape.h"

namespace kelo::corelib {

std::string EscapeHtml(std::string_view text) { return EscapeMarkup(text, {.apostrophe = "&#39;"}); }

}  // namespace kelo::corelib
