/*
 * Makes key texts from numbers and from UTF-16 texts, so that both compare with ANSI keys.
 */
#include "parsers/text_table/text_key.h"

#include "platform/text/code_page.h"
#include "platform/text/number_text.h"

namespace kelo::parsers::text_table {

CTextKey::CTextKey(long number) : text_(kelo::text::FormatInt64(number)) {}

CTextKey::CTextKey(std::u16string_view text) : text_(kelo::text::FromUtf16(text)) {}

}  // namespace kelo::parsers::text_table
