// CKeloSupport: the remote support. With a support address set, the
// desktop opens it; otherwise the support program beside this one starts.
#pragma once

#include <string>

namespace kelo::app {

class CKeloSupport {
 public:
  virtual ~CKeloSupport() = default;

  // "kelosupport", else "Support_Tool", in the program folder; empty when
  // neither exists.
  static std::string GetSupportProgram();
  static bool IsAvailable();
  static bool Run();
};

}  // namespace kelo::app
