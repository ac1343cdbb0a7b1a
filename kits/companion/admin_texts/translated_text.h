// The administration tools' texts in the language their start set up
// (platform/ui/catalog_language.h).
#pragma once

#include <string>
#include <string_view>

namespace kelo::controller_admin {

// The loaded catalog's text for `english`, else `english`.
std::string TrText(std::string_view english);

}  // namespace kelo::controller_admin
