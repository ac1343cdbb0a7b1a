// The sRGB colour profile (ICC version 2) built into the program from the
// system's free ICC profiles when it is compiled.
#pragma once

#include <span>

#include "platform/base/wintypes.h"

namespace kelo::pdf {

std::span<const BYTE> SrgbProfileBytes();

}  // namespace kelo::pdf
