// The colour shades under the kit's names, for the device modules' sensor
// tables; the arithmetic itself is shared with the views.
#pragma once

#include "corelib/maths/color_ref.h"

namespace kelo::devices::kit {

using kelo::maths::CColorRef;
using kelo::maths::LightenedColour;

}  // namespace kelo::devices::kit
