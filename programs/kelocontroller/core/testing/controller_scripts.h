// Test support: the python3 peers of the controller's tests, found in the
// source tree beside this header.
#pragma once

#include <string>

namespace kelo::controller::testing {

inline std::string ControllerTestingScript(const char* name) {
  return std::string(KELO_SOURCE_DIR) + "/programs/kelocontroller/core/testing/" + name;
}

}  // namespace kelo::controller::testing
