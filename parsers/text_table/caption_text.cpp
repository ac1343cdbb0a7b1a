/*
 * Converts UTF-16 captions once, on construction, and string table captions take the same way, so
 * Text() only returns stored bytes.
 */
#include "parsers/text_table/caption_text.h"

#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::text_table {

CCaptionText CCaptionText::FromStringId(UINT id) { return CCaptionText(std::u16string_view(kelo::com::LoadString(id))); }

CCaptionText::CCaptionText(std::u16string_view text) : text_(kelo::text::FromUtf16(text)) {}

}  // namespace kelo::parsers::text_table
