// Whether the value a row shows differs from the property's: equal
// values do not, other types are compared after converting the
// property's value to the shown one's type, and an empty value equals an
// empty text and a zero number (and another empty value).
#pragma once

#include "platform/oleaut/variant.h"

namespace kelo::views::property {

// `stored` is the property's value, `shown` the row's.
bool ValuesDiffer(const VARIANT& stored, const VARIANT& shown);

}  // namespace kelo::views::property
