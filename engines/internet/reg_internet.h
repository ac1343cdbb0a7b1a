// CRegInternet: the settings of the online service, read afresh for every
// exchange from the settings key (settings_key.h). A value that is missing
// or empty keeps its default.
#pragma once

#include <string>

namespace kelo::internet {

struct InternetSettings {
  std::string scheme;  // with its colon, "https:" or "http:"
  std::string host;
  std::string port;  // empty: the scheme's port
  std::string path;
  std::string user_name;
  std::string password;  // opened from its protected form; empty when it does not open
  std::string certificate_authority;  // empty: the system's authorities
  unsigned connect_timeout_ms = 0;
  unsigned receive_timeout_ms = 0;
};

class CRegInternet {
 public:
  static InternetSettings Read();
};

}  // namespace kelo::internet
