// "DBUpdState" under HKEY_CURRENT_USER\SOFTWARE\Quorvane\KeloAssign
// plus\Database: non-zero once the updater left the database set ready.
#pragma once

#include <cstdint>

namespace kelo::controller::data {

// 0 when the value or its key is missing.
std::uint32_t ReadUpdateState();
// False when the key cannot be made or the value written.
bool WriteUpdateState(std::uint32_t state);

}  // namespace kelo::controller::data
