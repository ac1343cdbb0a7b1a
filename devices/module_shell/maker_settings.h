// Settings an administrator gives a maker's devices, read from the machine's
// registry under "Software\Quorvane\Kelo\Devices\<maker word>". Nothing of
// the sort is built in: a module without the setting writes nothing.
#pragma once

#include <string>

namespace kelo::devices::shell {

inline constexpr const char* kCloudHostValue = "CloudHost";

// The host name of the maker's cloud service; empty when not set.
std::string CloudHostSetting(const char* maker_word);

}  // namespace kelo::devices::shell
