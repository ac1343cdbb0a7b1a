// A new random GUID in registry form, with braces
// ("{0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9}"); empty when the random source
// fails.
#pragma once

#include <string>

namespace kelo::crypto {

std::string NewRegistryGuid();

}  // namespace kelo::crypto
