// The Zared 862x protocol against a simulated device: pairing, login, the
// cycle list and the cycles, with the PIN and the password percent-encoded in the query, as the device takes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "protocols/zared_rest/tests/zared_device_fixture.h"

namespace kelo::zared::testing {

using kelo::protocols::CLSID_ComProtocolHttpZared862x;

namespace {

const std::string kSessions = "/Devices/ZQ8620/profDisinfect/sessions";
const std::string kSpupros = "GET /Devices/ZQ8620/profDisinfect/ipprofile/profprocessdata/spupros";

// Its simulated device lives beside the other HTTP devices.
class Zared862xDevice : public DeviceTest {
 protected:
  Zared862xDevice() : DeviceTest("protocols/http/testing") {}
};

TEST_F(Zared862xDevice, PairsLogsInAndFetchesTheNewCyclesOldestFirst) {
  struct Case {
    const char* name;
    std::string pin;
    std::vector<std::string> pairing;  // the requests before the user login
  } cases[] = {
      {"with a pairing PIN", "123456", {"POST " + kSessions + "/devicetoken?DEVICE_NAME=KeloZeq&PAIRING_PIN=123456 "}},
      // The device answers 400 to a login it does not know: the device
      // name is registered once, and the login follows.
      {"a PIN the device does not know", "999999",
       {"POST " + kSessions + "/devicetoken?DEVICE_NAME=KeloZeq&PAIRING_PIN=999999 ",
        "POST " + kSessions + "/devices?DEVICE_NAME=KeloZeq&DEVICE_DESCRIPTION=Kelodesk&DEVICE_LEVEL=103 ",
        "POST " + kSessions + "/devicetoken?DEVICE_NAME=KeloZeq&PAIRING_PIN=999999 "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments;
    if (c.pin == "123456") arguments = {"--pin", "123456"};
    Start("zared_862x_device.py", arguments, CLSID_ComProtocolHttpZared862x,
          {{8, "kelo"}, {9, "Secret-7"}, {20, c.pin}, {40, "103"}});
    if (c.pin != "123456") {
      // Never paired: the user login cannot run, the chain goes back to the list.
      ASSERT_TRUE(RunUntil([&] { return Requests().size() >= 6; })) << ::testing::PrintToString(Requests());
      std::vector<std::string> requests = Requests();
      EXPECT_EQ(std::vector<std::string>(requests.begin() + 1, requests.begin() + 4), c.pairing);
      EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                              [](const std::string& r) { return r.find("/devices?") != std::string::npos; }),
                1);
      Stop();
      continue;
    }
    ASSERT_TRUE(RunUntilRequested(kSpupros + "/cycle?CycleNo=105")) << ::testing::PrintToString(Requests());
    ASSERT_TRUE(RunUntil([&] { return Stream().find("\"CycleNo\": 105, \"Phases\"") != std::string::npos; }));
    std::vector<std::string> requests = Requests();
    std::vector<std::string> expected = {"GET /Devices "};
    expected.insert(expected.end(), c.pairing.begin(), c.pairing.end());
    expected.insert(expected.end(), {"POST " + kSessions + "/users/login?LOGIN_NAME=kelo&PIN=Secret-7 ",
                                     "GET /Devices/ZQ8620/Ident ", "GET /Devices/ZQ8620/State ", kSpupros + " ",
                                     kSpupros + "/cycle?CycleNo=104 ", kSpupros + "/cycle?CycleNo=105 "});
    ASSERT_GE(requests.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(requests.begin(), requests.begin() + expected.size()), expected);
    std::string all = Stream();
    EXPECT_LT(all.find("KeloDataCycleContent\":\n{\"CycleNo\": 104"), all.find("KeloDataCycleContent\":\n{\"CycleNo\": 105"));
    EXPECT_EQ(all.find("CredentialsMissing"), std::string::npos);
    Stop();
  }
}

}  // namespace
}  // namespace kelo::zared::testing
