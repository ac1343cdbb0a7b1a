// The protocols of the 868x, 85xx32, 7111 and 863x families against a
// simulated device: the blocks that reach the parser, in their order and
// with their fields, and the requests the device saw.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "protocols/zared_rest/tests/zared_device_fixture.h"

namespace kelo::zared::testing {

using kelo::protocols::CLSID_ComProtocolHttpZared7111;
using kelo::protocols::CLSID_ComProtocolHttpZared85xx32;
using kelo::protocols::CLSID_ComProtocolHttpZared863x;
using kelo::protocols::CLSID_ComProtocolHttpZared868x;

namespace {

const std::string kCycle = "GET /Devices/ZQ4711/profProcessData/ProcessDataBlock/";
const std::string kGraphic = "GET /Devices/ZQ4711/profProcessData/ProcessDataGraphic";

class Zared868xDevice : public ZaredDeviceTest {
 protected:
  void StartFamily(const CLSID& protocol, const std::string& family, std::vector<std::string> scenario = {},
                   Parameters parameters = {{8, "kelo"}, {9, "Secret-7"}, {40, "103"}}) {
    std::vector<std::string> arguments = {"--family", family};
    if (!scenario.empty()) {
      arguments.push_back("--scenario");
      arguments.insert(arguments.end(), scenario.begin(), scenario.end());
    }
    Start("zared_rest_device.py", arguments, protocol, parameters);
  }
  long Count(const std::string& path) {
    std::vector<std::string> paths = Paths();
    return std::count(paths.begin(), paths.end(), path);
  }
  long IndexOf(const std::string& path) {
    std::vector<std::string> paths = Paths();
    return std::find(paths.begin(), paths.end(), path) - paths.begin();
  }
};

TEST_F(Zared868xDevice, EachFamilyFetchesTheNewCyclesWithTheirBlocksInOrder) {
  struct Case {
    const CLSID* protocol;
    std::string family;
    std::string page_size;  // empty: the family reads no graphic
  } cases[] = {
      {&CLSID_ComProtocolHttpZared868x, "868x", "100"},
      {&CLSID_ComProtocolHttpZared85xx32, "85xx32", "99"},
      {&CLSID_ComProtocolHttpZared7111, "7111", "10"},
      {&CLSID_ComProtocolHttpZared863x, "863x", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    StartFamily(*c.protocol, c.family);
    // The list is 105, 104, 103 (oldest first for 7111) and 103 the bound.
    bool padded = c.family != "863x";
    std::string item = [&](const char* id) { return padded ? std::string(8 - strlen(id), '0') + id : id; }("3");
    ASSERT_TRUE(RunUntilRequested(kCycle + "105/EventItemTable/" + item)) << ::testing::PrintToString(Requests());
    ASSERT_TRUE(RunUntil([&] {
      return Stream().find("\"KeloDataEventItemContent\":\n{\"EventIndex\": 3, \"Text\": \"Event 3\"}}") !=
             std::string::npos;
    }));
    transport_->Stop();

    std::vector<std::string> expected = {"GET /Devices", "POST /Devices/ZQ4711/profSession",
                                         "GET /Devices/ZQ4711/Ident", "GET /Devices/ZQ4711/State",
                                         "GET /Devices/ZQ4711/profProcessData/ProcessDataBlock", kCycle + "104"};
    // State answers come between the others whenever nothing else is due.
    std::vector<std::string> blocks = {"KeloDataDevices", "KeloDataUserLogin", "KeloDataIdent", "KeloDataSpupros",
                                       "KeloDataCycle"};
    if (!c.page_size.empty()) {
      expected.push_back(kGraphic);
      for (const std::string& first : {std::string("0"), c.page_size})
        expected.push_back(kGraphic + "/104?idx1=" + first + "&idx2=" + c.page_size);
      blocks.insert(blocks.end(), {"KeloDataGraphic", "KeloDataRecordTable"});
      // 250 records, a page of the family's size each.
      long pages = (250 + std::stol(c.page_size) - 1) / std::stol(c.page_size);
      std::vector<std::string> paths = Paths();
      EXPECT_EQ(std::count_if(paths.begin(), paths.end(),
                              [](const std::string& p) { return p.find("ProcessDataGraphic/104?") != std::string::npos; }),
                pages);
    } else {
      EXPECT_EQ(Count(kGraphic), 0);
    }
    blocks.insert(blocks.end(), {"KeloDataEventItemTable", "KeloDataEventItem", "KeloDataEventItem",
                                 "KeloDataCycle", "KeloDataEventItemTable", "KeloDataEventItem"});
    std::vector<std::string> paths = Paths();
    ASSERT_GE(paths.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.begin() + expected.size()), expected);
    // Per cycle: its block, its graphic pages, then its event items; 104
    // before 105, each once, and 103 never.
    std::string seven = kCycle + "104/EventItemTable/" + (padded ? "00000007" : "7") + "?language=en-GB";
    std::string twelve = kCycle + "104/EventItemTable/" + (padded ? "00000012" : "12") + "?language=en-GB";
    EXPECT_LT(IndexOf(kCycle + "104/EventItemTable"), IndexOf(seven));
    EXPECT_LT(IndexOf(seven), IndexOf(twelve));
    EXPECT_LT(IndexOf(twelve), IndexOf(kCycle + "105"));
    EXPECT_EQ(Count(kCycle + "103"), 0);
    EXPECT_EQ(Count(kCycle + "104"), 1);
    EXPECT_EQ(Count(kCycle + "105"), 1);
    // The login posts the configured credentials, the password opened from its seal.
    EXPECT_EQ(Requests()[1], "POST /Devices/ZQ4711/profSession {\"LoginName\":\"kelo\",\"Password\":\"Secret-7\"}");
    // The parser gets every answer's content block, in the order of the
    // requests (the pages of a record table here as one).
    std::vector<std::string> contents;
    for (const std::string& name : BlockNames()) {
      if (name.size() <= 7 || name.compare(name.size() - 7, 7, "Content") != 0) continue;
      std::string block = name.substr(0, name.size() - 7);
      if (block == "KeloDataState" || (!contents.empty() && contents.back() == block && block == "KeloDataRecordTable"))
        continue;
      contents.push_back(block);
    }
    ASSERT_GE(contents.size(), blocks.size());
    EXPECT_EQ(std::vector<std::string>(contents.begin(), contents.begin() + blocks.size()), blocks);
    Stop();
  }
}

TEST_F(Zared868xDevice, TheCycleBlockCarriesTheAnswerHeadersAndBodyAsTheyCame) {
  StartFamily(CLSID_ComProtocolHttpZared868x, "868x");
  ASSERT_TRUE(RunUntil([&] { return Stream().find("KeloDataCycleContent") != std::string::npos; }));
  std::string body = "{\"State\": 0, \"EventItemCount\": 2, \"GraphicData\": true, \"Cycle\": 104}";
  std::regex shape("\n\\{\n\"KeloDataCycleHeaders\":\n\\{\n\"CONTENT-LENGTH\":\"" + std::to_string(body.size()) +
                   "\",\n\"CONTENT-TYPE\":\"application/json\",\n\"DATE\":\"[^\"]+\",\n\"RESULT\":\"200\",\n"
                   "\"SERVER\":\"[^\"]+\"\n\\}\n\\}\n\\{\n\"KeloDataCycleContent\":\n" +
                   std::regex_replace(body, std::regex("[{}]"), "\\$&") + "\\}\n");
  // The blocks may come in one record or in several, as the answer arrived.
  EXPECT_TRUE(std::regex_search(Stream(), shape)) << Stream();
}

TEST_F(Zared868xDevice, ACycleAnswered500IsNotFetchedAndComesAgainWithTheNextList) {
  StartFamily(CLSID_ComProtocolHttpZared868x, "868x", {"cycle-error"});
  ASSERT_TRUE(RunUntilRequested(kCycle + "104/EventItemTable"));
  EXPECT_LT(IndexOf(kCycle + "104"), IndexOf(kCycle + "105"));  // answered 500
  EXPECT_EQ(Count(kCycle + "104"), 2);
  EXPECT_EQ(Count(kCycle + "105"), 1);
  EXPECT_EQ(Count("GET /Devices/ZQ4711/profProcessData/ProcessDataBlock"), 2);
}

TEST_F(Zared868xDevice, GraphicStepsThatWouldRepeatForEverEnd) {
  for (const char* scenario : {"no-graphic-href", "empty-pages"}) {
    SCOPED_TRACE(scenario);
    StartFamily(CLSID_ComProtocolHttpZared868x, "868x", {scenario});
    ASSERT_TRUE(RunUntilRequested(kCycle + "104/EventItemTable")) << ::testing::PrintToString(Requests());
    EXPECT_EQ(Count(kGraphic), 1);
    EXPECT_LE(Count(kGraphic + "/104?idx1=0&idx2=100"), 1);
    Stop();
  }
}

TEST_F(Zared868xDevice, WithoutCredentialsTheProtocolSaysSoAndNeverLogsIn) {
  StartFamily(CLSID_ComProtocolHttpZared868x, "868x", {}, {{40, "103"}});
  ASSERT_TRUE(RunUntil([&] { return Requests().size() >= 3; }));
  for (const std::string& request : Paths()) EXPECT_EQ(request, "GET /Devices");
  std::string all = Stream();
  const std::string report = "{\n\"KeloDataCredentialsMissingContent\":\n{\"LoginName\":true,\"Password\":true}\n}\n";
  EXPECT_EQ(all.rfind(report, 0), 0u) << all;
  EXPECT_EQ(all.find("CredentialsMissing", report.size()), std::string::npos);
}

TEST_F(Zared868xDevice, AHostileDeviceIdIsRefused) {
  StartFamily(CLSID_ComProtocolHttpZared868x, "868x", {"hostile-device"});
  ASSERT_TRUE(RunUntil([&] { return Requests().size() >= 3; }));
  for (const std::string& request : Paths()) EXPECT_EQ(request, "GET /Devices");
}

TEST_F(Zared868xDevice, AFreshDeviceGetsItsPasswordSetOnceThenTheLoginFollows) {
  for (const char* family : {"868x", "7111"}) {
    SCOPED_TRACE(family);
    StartFamily(std::string(family) == "868x" ? CLSID_ComProtocolHttpZared868x : CLSID_ComProtocolHttpZared7111,
                family, {"fresh"});
    ASSERT_TRUE(RunUntilRequested("GET /Devices/ZQ4711/Ident")) << ::testing::PrintToString(Requests());
    int changes = 0;
    for (const std::string& r : Requests()) {
      if (r.find("PasswordNew") == std::string::npos) continue;
      ++changes;
      EXPECT_EQ(r, "POST /Devices/ZQ4711/profSession {\"LoginName\":\"kelo\",\"Password\":\"\",\"PasswordNew\":\"Secret-7\"}");
    }
    EXPECT_EQ(changes, 1);
    Stop();
  }
}

}  // namespace
}  // namespace kelo::zared::testing
