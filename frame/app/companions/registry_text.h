// A text value of the registry layer; empty when the key or the value is
// missing or holds no text.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/registry/registry.h"

namespace kelo::app {

// A null value name reads the key's default value.
CString ReadRegistryText(HKEY root, LPCSTR key, LPCSTR value);

}  // namespace kelo::app
