#include "platform/sys/path_text.h"

#include "platform/text/code_page.h"

namespace kelo::sys::detail {

std::string PathToUtf8(const char16_t* text) {
  return text ? kelo::text::Utf16ToUtf8(text) : std::string();
}

std::u16string PathToUtf16(const std::string& text) { return kelo::text::Utf8ToUtf16(text); }

}  // namespace kelo::sys::detail
