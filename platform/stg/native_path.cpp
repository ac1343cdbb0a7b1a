/*
 * Converts file names between UTF-16 and the system's UTF-8, one function for each direction.
 */
#include "platform/stg/native_path.h"

#include "platform/text/code_page.h"

namespace kelo::stg {

std::string NativePath(std::u16string_view path) { return kelo::text::Utf16ToUtf8(path); }

std::u16string PathFromNative(std::string_view path) { return kelo::text::Utf8ToUtf16(path); }

}  // namespace kelo::stg
