// The text form of a hive file, exact for every name and every value:
//
//   kelo-registry 1
//   key
//   key "Software" "Quorvane" "Kelo"
//   value "Path" sz "C:\\Kelo"
//   value "Count" dword 0000002a
//   value "Blob" hex(3):0aff
//   end
//
// Every key has a "key" line with its path (the root's is empty), parents
// before children, followed by its values. Texts are UTF-8 in double quotes
// with \\ \" \n \r \t \0 and \uXXXX (other control characters and unpaired
// surrogates) escaped. String data that ends in one terminator is written as
// text without it; other data as hexadecimal bytes with the type number. The
// closing "end" line shows the file is whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/registry/registry_key.h"

namespace kelo::registry {

std::string FormatHive(const RegistryKey& root);

// Nullopt for anything but a whole, well-formed hive text.
std::optional<RegistryKey> ParseHive(std::string_view text);

}  // namespace kelo::registry
