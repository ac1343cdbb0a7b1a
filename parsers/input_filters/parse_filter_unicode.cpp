#include "parsers/input_filters/parse_filter_unicode.h"

#include "platform/text/code_page.h"

namespace kelo::parsers {

unsigned char CParseFilterUnicode::Filter(char* scratch) {
  unit_[count_ & 1] = static_cast<std::uint8_t>(*scratch);
  ++count_;
  if ((count_ & 1) != 0) return 0;
  char16_t unit = static_cast<char16_t>(unit_[0] | (unit_[1] << 8));
  int written = WideCharToMultiByte(CP_UTF8, 0, &unit, 1, scratch, 4, nullptr, nullptr);
  return written > 0 ? static_cast<unsigned char>(written) : 0;
}

}  // namespace kelo::parsers
