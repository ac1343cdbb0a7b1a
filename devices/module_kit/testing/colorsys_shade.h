// The shades of colours by Python's colorsys under the kit's names, for the
// device modules' tests.
#pragma once

#include "corelib/maths/testing/colorsys_shade.h"

namespace kelo::devices::kit::testing {

using kelo::maths::testing::ColorsysShade;

}  // namespace kelo::devices::kit::testing
