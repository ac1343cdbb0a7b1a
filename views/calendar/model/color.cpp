/*
 * Turns a hexadecimal colour text into an opaque ARGB value, two digits for each channel after an
 * optional '#'.
 */
#include "views/calendar/model/color.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace kelo::calendar {

namespace {

// A missing part is the empty text, which reads as 0.
Argb ReadPart(std::string_view rest, std::size_t offset) {
  // A part cut short counts as missing: "#12345" gives 0xFF123400.
  if (rest.size() < offset + 2) return 0;
  const std::string part(rest.substr(offset, 2));
  // The mask keeps a signed part such as "-1" inside its own byte.
  return static_cast<Argb>(std::strtol(part.c_str(), nullptr, 16)) & 0xFFu;
}

}  // namespace

Argb CCalendarColor::Parse(const char* text) {
  if (text == nullptr) return 0;
  std::string_view rest(text);
  if (!rest.empty() && rest.front() == '#') rest.remove_prefix(1);
  return kOpaqueBlack | (ReadPart(rest, 0) << 16) | (ReadPart(rest, 2) << 8) | ReadPart(rest, 4);
}

}  // namespace kelo::calendar
