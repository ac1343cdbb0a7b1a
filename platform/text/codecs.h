// The converters behind the code-page functions. Each converts a whole text
// and reports failure only where the caller asked for strictness.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/wintypes.h"

namespace kelo::text::detail {

// The 256 characters of a code page we convert by our own table (1252, 850),
// or null for any other page.
const char16_t* SingleByteTable(UINT codePage);

// The byte of `c` in a table's page, or -1 when the page lacks it.
int SingleByteOf(const char16_t* table, char16_t c);

// UTF-8. Strict decoding fails on the first invalid sequence; otherwise each
// maximal invalid run becomes U+FFFD. Strict encoding fails on a lone
// surrogate; otherwise it becomes U+FFFD.
std::optional<std::u16string> DecodeUtf8(std::string_view bytes, bool strict);
std::optional<std::string> EncodeUtf8(std::u16string_view text, bool strict);

// Any other code page through iconv. Undecodable bytes become U+FFFD (or
// fail when strict); characters the page lacks become `replacement`.
bool IconvKnows(UINT codePage);
std::optional<std::u16string> DecodeIconv(UINT codePage, std::string_view bytes, bool strict);
std::optional<std::string> EncodeIconv(UINT codePage, std::u16string_view text,
                                       std::string_view replacement, bool* usedDefault);

}  // namespace kelo::text::detail
