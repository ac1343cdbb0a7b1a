// The escaping of a text placed into HTML, as element content or as an
// attribute value in either kind of quotes.
#pragma once

#include <string>
#include <string_view>

namespace kelo::corelib {

// "&", "<", ">" and the double quote as entities, the apostrophe as "&#39;"
// (HTML 4 has no "&apos;"); every other byte as it stands.
std::string EscapeHtml(std::string_view text);

}  // namespace kelo::corelib
