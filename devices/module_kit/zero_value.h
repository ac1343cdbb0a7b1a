// The A0/F0 accumulator under the kit's names, for the device modules that
// write A0 or F0 values; the arithmetic itself is shared with the parsers.
#pragma once

#include "corelib/maths/zero_value.h"

namespace kelo::devices::kit {

using kelo::maths::CZeroValue;
using kelo::maths::CZeroValueA0;
using kelo::maths::CZeroValueF;

}  // namespace kelo::devices::kit
