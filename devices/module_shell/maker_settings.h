// Settings an administrator gives a maker's devices, read from the machine's
// registry under "Software\Quorvane\Kelo\Devices\<maker word>". Nothing of
// the sort is built in: a module without the setting writes nothing.
#pragma once

#include <string>

namespace kelo::devices::shell {

inline constexpr const char* kCloudHostValue = "CloudHost";
// Of devices that connect to the system as clients: the local address the
// system listens on for them, and the one address it accepts them from.
inline constexpr const char* kListenAddressValue = "ListenAddress";
inline constexpr const char* kPeerValue = "Peer";

// The text of the maker's setting; empty when not set or not a text.
std::string MakerSetting(const char* maker_word, const char* value_name);
// The host name of the maker's cloud service; empty when not set.
inline std::string CloudHostSetting(const char* maker_word) { return MakerSetting(maker_word, kCloudHostValue); }

}  // namespace kelo::devices::shell
