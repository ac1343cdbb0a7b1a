// The rows of the locale table (internal to the library).
#pragma once

#include <span>

#include "platform/oleaut/locale.h"

namespace kelo::oleaut {

std::span<const LocaleInfo> LocaleTable();

}  // namespace kelo::oleaut
