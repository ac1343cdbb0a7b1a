/*
 * Pairs the bytes into 16-bit units, low byte first, and converts the units of one call together.
 */
#include "views/report/report_text_decoder.h"

#include "platform/text/code_page.h"

namespace kelo::views::report {

std::string CReportTextDecoder::Decode(const char* bytes, std::size_t count) {
  std::u16string wide;
  // The extra unit is for a kept byte: with one pending, 3 new bytes give 3 / 2 + 1 = 2 units.
  wide.reserve(count / 2 + 1);
  std::size_t at = 0;
  auto take = [&](unsigned char low, unsigned char high) {
    const char16_t unit = static_cast<char16_t>(low | (high << 8));
    if (unit != 0) wide.push_back(unit);
  };
  // An empty piece leaves the kept byte waiting.
  if (pending_ && count > 0) {
    take(*pending_, static_cast<unsigned char>(bytes[0]));
    pending_.reset();
    at = 1;
  }
  for (; at + 1 < count; at += 2) take(static_cast<unsigned char>(bytes[at]), static_cast<unsigned char>(bytes[at + 1]));
  if (at < count) pending_ = static_cast<unsigned char>(bytes[at]);
  return kelo::text::FromUtf16(wide);
}

}  // namespace kelo::views::report
