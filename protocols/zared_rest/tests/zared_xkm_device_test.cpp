// The Zared XKM protocol against a simulated device: the session, the
// charge the state names with its block, event items and record table as
// compact blocks, the modes, and the steps that would repeat for ever.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "protocols/zared_rest/tests/zared_device_fixture.h"

namespace kelo::zared::testing {

using kelo::protocols::CLSID_ComProtocolHttpZaredXkm;

namespace {

const std::string kBlock = "GET /Devices/XK1/profProcessData/ProcessDataBlock/4711";
const std::string kGraphic = "GET /Devices/XK1/profProcessData/ProcessDataGraphic/4711";

class ZaredXkmDevice : public ZaredDeviceTest {
 protected:
  void StartXkm(std::vector<std::string> arguments, const std::string& mode) {
    Parameters parameters = {{8, "kelo"}, {5, "Secret-7"}};
    if (!mode.empty()) parameters[7] = mode;
    Start("zared_xkm_device.py", arguments, CLSID_ComProtocolHttpZaredXkm, parameters);
  }
  long Count(const std::string& path) {
    std::vector<std::string> paths = Paths();
    return std::count(paths.begin(), paths.end(), path);
  }
};

TEST_F(ZaredXkmDevice, AnIdleChargeIsFetchedOnceAfterItsStateEnds) {
  StartXkm({"--busy", "3"}, "0");
  ASSERT_TRUE(RunUntilRequested(kGraphic + "?idx1=200&idx2=99")) << ::testing::PrintToString(Requests());
  // Some more state requests: the charge is done and not fetched again.
  ASSERT_TRUE(RunUntil([&] { return Count("GET /Devices/XK1/State") >= 10; }));
  std::vector<std::string> expected = {
      "GET /Devices",
      "POST /Devices/XK1/profSession",
      "GET /Devices/XK1/Ident",
      "GET /Devices/XK1/State",
      "GET /Devices/XK1/State",
      "GET /Devices/XK1/State",
      "GET /Devices/XK1/State",  // status 0: the staged charge becomes due
      kBlock,
      kBlock + "/EventItemTable/0?language=en-GB",
      kBlock + "/EventItemTable/1?language=en-GB",
      kBlock + "/EventItemTable/2?language=en-GB",
      "GET /Devices/XK1/State",
      kGraphic + "?idx1=0&idx2=0",
      kGraphic + "?idx1=0&idx2=99",
      kGraphic + "?idx1=100&idx2=99",
      kGraphic + "?idx1=200&idx2=99",
      "GET /Devices/XK1/State",
  };
  std::vector<std::string> paths = Paths();
  ASSERT_GE(paths.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.begin() + expected.size()), expected);
  EXPECT_EQ(Count(kBlock), 1);
  EXPECT_EQ(Requests()[1], "POST /Devices/XK1/profSession {\"LoginName\":\"kelo\",\"Password\":\"Secret-7\"}");
  // Compact blocks, body as it came.
  std::string all = Stream();
  for (const char* block :
       {"{\"KeloDataProcessDataBlock\":{\"State\": 0, \"EventItemCount\": 3, \"GraphicData\": true}}",
        "{\"KeloDataEventItemTable\":{\"Text\": \"Event 2\", \"EventIndex\": 2}}",
        "{\"KeloDataRecordTable\":{\"RecordCountOffset\": 200, \"RecordCountLength\": 50}}"})
    EXPECT_NE(all.find(block), std::string::npos) << block;
  EXPECT_EQ(all.find("Headers"), std::string::npos);
}

TEST_F(ZaredXkmDevice, ALiveChargeIsFetchedAgainWhileItsStateLasts) {
  StartXkm({"--busy", "1000"}, "1");
  ASSERT_TRUE(RunUntil([&] { return Count(kBlock) >= 2; })) << ::testing::PrintToString(Requests());
}

TEST_F(ZaredXkmDevice, PagesThatWouldRepeatForEverEndTheirStep) {
  struct Case {
    const char* scenario;
    std::string repeated;
  } cases[] = {
      {"no-event-index", kBlock + "/EventItemTable/0?language=en-GB"},
      {"no-offsets", kGraphic + "?idx1=0&idx2=99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    StartXkm({"--busy", "1", "--scenario", c.scenario}, "0");
    ASSERT_TRUE(RunUntil([&] { return Count("GET /Devices/XK1/State") >= 8; }));
    EXPECT_EQ(Count(c.repeated), 1);
    EXPECT_EQ(Count(kBlock), 1);
    Stop();
  }
}

TEST_F(ZaredXkmDevice, AChargeThatKeepsFailingIsReportedAndTriedAgainNotRetired) {
  StartXkm({"--busy", "1", "--scenario", "failing-block"}, "0");
  ASSERT_TRUE(RunUntil([&] { return Stream().find("{\"KeloDataChargeFailing\":{\"Charge\":\"4711\"}}") != std::string::npos; }))
      << ::testing::PrintToString(Requests());
  long failed = Count(kBlock);
  EXPECT_GE(failed, 2);
  // After the pause the charge is asked for again.
  ASSERT_TRUE(RunUntil([&] { return Count(kBlock) > failed; }));
}

TEST_F(ZaredXkmDevice, ARefusedLoginSetsThePasswordOnceThenLogsIn) {
  StartXkm({"--scenario", "fresh"}, "0");
  ASSERT_TRUE(RunUntilRequested("GET /Devices/XK1/Ident")) << ::testing::PrintToString(Requests());
  std::vector<std::string> requests = Requests();
  ASSERT_GE(requests.size(), 5u);
  EXPECT_EQ(requests[2], "POST /Devices/XK1/profSession {\"LoginName\":\"kelo\",\"Password\":\"\",\"PasswordNew\":\"Secret-7\"}");
  EXPECT_EQ(requests[3], "POST /Devices/XK1/profSession {\"LoginName\":\"kelo\",\"Password\":\"Secret-7\"}");
}

}  // namespace
}  // namespace kelo::zared::testing
