/*
 * Brings GUID texts to one form, so that they can be compared and used as keys.
 */
#include "platform/com/same_guid.h"

#include <optional>

#include "platform/com/guid_text.h"

namespace kelo::com {
namespace {

constexpr std::size_t kBracedLength = 38;

std::optional<GUID> ValueOf(std::string_view text) {
  // 36 characters is the length without braces, so they are added before parsing.
  if (text.size() + 2 == kBracedLength) return ParseGuid("{" + std::string(text) + "}");
  return ParseGuid(text);
}

}  // namespace

std::string GuidKey(std::string_view text) {
  std::optional<GUID> value = ValueOf(text);
  return value ? GuidToString(*value) : std::string(text);
}

bool IsSameGuid(std::string_view a, std::string_view b) { return GuidKey(a) == GuidKey(b); }

}  // namespace kelo::com
