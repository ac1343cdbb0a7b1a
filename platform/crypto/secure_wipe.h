// Overwrites a secret's bytes in a way the compiler may not drop as a dead
// store, before its memory is freed or reused.
#pragma once

#include <cstddef>
#include <string>

namespace kelo::crypto {

void SecureWipe(void* data, std::size_t size);

// Wipes the text's bytes, then empties it.
void SecureWipe(std::string& text);

}  // namespace kelo::crypto
