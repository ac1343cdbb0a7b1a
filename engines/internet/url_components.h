// CUrlComponents: the parts of a service URL as the URL parser splits it.
// Only http and https URLs with a host crack.
#pragma once

#include <string>

namespace kelo::internet {

struct CUrlComponents {
  std::string scheme;  // "http" or "https"
  std::string host;
  std::string port;    // empty: the scheme's
  std::string path;    // with its leading "/"
  std::string query;   // without its "?"

  static bool Crack(const std::string& url, CUrlComponents& out);
};

}  // namespace kelo::internet
