// The fixture of the Zared REST families' tests: their simulated devices
// live beside the tests.
#pragma once

#include "protocols/testing/http_device_test.h"

namespace kelo::zared::testing {

using namespace kelo::http::testing;

class ZaredDeviceTest : public DeviceTest {
 protected:
  ZaredDeviceTest() : DeviceTest("protocols/zared_rest/tests") {}
};

}  // namespace kelo::zared::testing
