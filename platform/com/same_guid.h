// GUID texts compared as values: a stored class id is a value, and the
// storages give it back in capitals whatever case it was written in.
#pragma once

#include <string>
#include <string_view>

#include "platform/com/export.h"

namespace kelo::com {

// The one form of a GUID text, braced and in capitals, whatever the letter
// case of its digits and with or without braces, for keys; a text that is
// no GUID as it stands.
KELO_COM_API std::string GuidKey(std::string_view text);
// Whether two texts name the same GUID; texts that are no GUID are the
// same only when they are equal.
KELO_COM_API bool IsSameGuid(std::string_view a, std::string_view b);

}  // namespace kelo::com
