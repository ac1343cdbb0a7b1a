// The Zared KS protocol: driven call by call under a stepped clock for its
// paging, its modes and its failures, and against a simulated device
// through the socket transport, with pages framed by Content-Length and by
// the device closing the connection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocols/testing/http_device_test.h"
#include "protocols/http/testing/stepped_state_test.h"
#include "protocols/zared_xml/protocol_state_zared_ks.h"

namespace kelo::zared::testing {

using kelo::protocols::CLSID_ComProtocolHttpZaredKs;

namespace {

using kelo::http::testing::DeviceTest;
using kelo::http::testing::SteppedStateTest;

std::string Page(const std::string& body, const char* status = "200 OK") {
  return std::string("HTTP/1.0 ") + status + "\r\nContent-Type: text/xml\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}
std::string ProcessData(const std::string& id, const std::string& state) {
  return Page("<process_data><protocol><id>" + id + "</id><state>" + state + "</state></protocol></process_data>");
}
std::string Block(const std::string& state, int count, int last_index) {
  return Page("<block><state>" + state + "</state><event_item_count>" + std::to_string(count) +
              "</event_item_count><event_item event_index=\"0\">a</event_item><event_item event_index=\"" +
              std::to_string(last_index) + "\">b</event_item></block>");
}
std::string Graphic(const std::string& state, int offset, int length, int total) {
  return Page("<graphic><state>" + state + "</state><record_count_offset>" + std::to_string(offset) +
              "</record_count_offset><record_count_length>" + std::to_string(length) +
              "</record_count_length><record_count_total>" + std::to_string(total) + "</record_count_total></graphic>");
}

const std::string kData = "GET /process_data.xml HTTP/1.0";
const std::string kBlock17 = "GET /process_data_block.xml?protocol_id=17 HTTP/1.0";
std::string Graphic17(int offset) {
  return "GET /process_data_graphic.xml?protocol_id=17&length=250&offset=" + std::to_string(offset) + " HTTP/1.0";
}

class ZaredKsState : public SteppedStateTest {
 protected:
  CWorkingSetZaredKs& Work() { return static_cast<CProtocolStateZaredKs&>(*state_).Work(); }
  // A new protocol in the mode, asked for its process data page.
  void StartPolling(bool live) {
    Use([] { return new CProtocolStateZaredKs; });
    Work().SetLive(live);
    ASSERT_EQ(After(0), "");
    ASSERT_EQ(After(4999), "");
    ASSERT_EQ(After(2), "GET /info.xml HTTP/1.0");
    Answer(Page("<info/>"));
    ASSERT_EQ(After(5001), kData);
  }
};

TEST_F(ZaredKsState, ALiveProtocolPagesItsBlockAndGraphicToTheEndAndIsRetiredOnce) {
  StartPolling(true);
  Answer(ProcessData("17", "active"));
  EXPECT_EQ(After(14999), "");
  EXPECT_EQ(After(2), kBlock17);
  Answer(Block("active", 3, 1));
  EXPECT_EQ(After(15001), Graphic17(0));
  Answer(Graphic("active", 0, 250, 600));
  EXPECT_EQ(After(15001), kBlock17);
  Answer(Block("finished", 3, 2));
  EXPECT_EQ(After(15001), Graphic17(250));
  Answer(Graphic("active", 250, 350, 600));
  // The end is reached while the process still runs: the last record again.
  EXPECT_EQ(After(15001), Graphic17(599));
  Answer(Graphic("finished", 599, 1, 600));
  EXPECT_EQ(After(5001), kData);
  Answer(ProcessData("17", "active"));
  // Retired: the id is not fetched again, although the device still names it.
  EXPECT_EQ(After(5001), kData);
  Answer(ProcessData("17", "active"));
  EXPECT_EQ(After(5001), kData);
  EXPECT_NE(results_.find("<record_count_offset>599</record_count_offset>"), std::string::npos);
}

TEST_F(ZaredKsState, ADeferredProtocolWaitsForTheProcessToFinish) {
  StartPolling(false);
  Answer(ProcessData("17", "active"));
  EXPECT_EQ(After(5001), kData);
  Answer(Page("<process_data></process_data>"));  // no protocol: nothing changes
  EXPECT_EQ(After(5001), kData);
  Answer(ProcessData("17", "finished"));
  EXPECT_EQ(After(15001), kBlock17);
  Answer(Block("finished", 1, 0));
  EXPECT_EQ(After(5001), Graphic17(0));
  Answer(Graphic("finished", 0, 0, 0));  // an empty graphic is complete at once
  EXPECT_EQ(After(5001), kData);
}

TEST_F(ZaredKsState, APageWithoutOffsetOrLengthNeverMovesTheNextRequestBack) {
  StartPolling(true);
  Answer(ProcessData("17", "active"));
  ASSERT_EQ(After(15001), kBlock17);
  Answer(Block("finished", 1, 0));
  ASSERT_EQ(After(15001), Graphic17(0));
  Answer(Graphic("active", 0, 250, 600));
  ASSERT_EQ(After(15001), Graphic17(250));
  Answer(Page("<graphic><state>active</state><record_count_total>600</record_count_total></graphic>"));
  EXPECT_EQ(After(15001), Graphic17(250));
}

TEST_F(ZaredKsState, HostileIdsAreRefusedAndTheLanguageGoesWithBlockRequests) {
  StartPolling(true);
  Work().Language() = "de-DE";
  for (const char* id : {"17&offset=9", "../x", "a b", ""}) {
    Answer(ProcessData(id, "active"));
    EXPECT_EQ(After(5001), kData) << id;
  }
  Answer(ProcessData("18", "active"));
  EXPECT_EQ(After(15001), "GET /process_data_block.xml?protocol_id=18&language=de-DE HTTP/1.0");
}

TEST_F(ZaredKsState, AnIdThatKeepsFailingIsReportedHeldBackAndFetchedAgainNeverRetired) {
  StartPolling(true);
  Answer(ProcessData("17", "active"));
  ASSERT_EQ(After(15001), kBlock17);
  // Error pages are handed on but are no progress: five minutes of them.
  int failures = 0;
  for (; failures < 40; ++failures) {
    Answer(Page("<error/>", "500 Internal Server Error"));
    if (After(15001) != kBlock17) break;
  }
  EXPECT_GE(failures, 19);
  EXPECT_LT(failures, 40);
  // The conversation starts again; the id is reported, then held back.
  EXPECT_EQ(After(5001), "GET /info.xml HTTP/1.0");
  Answer(Page("<info/>"));
  EXPECT_EQ(After(5001), kData);
  Answer(ProcessData("17", "active"));
  EXPECT_NE(results_.find("<KeloDataChargeFailing><id>17</id></KeloDataChargeFailing>"), std::string::npos);
  for (int poll = 0; poll < 50; ++poll) {
    ASSERT_EQ(After(5001), kData);
    Answer(ProcessData("17", "active"));
  }
  // After the pause the id is fetched again from its start.
  std::string next;
  for (int step = 0; step < 40 && next != kBlock17; ++step) {
    next = After(5001);
    if (next == kData) Answer(ProcessData("17", "active"));
  }
  EXPECT_EQ(next, kBlock17);
}

TEST_F(ZaredKsState, ASilentDeviceIsAskedTwiceThenTheConversationStartsAgain) {
  StartPolling(true);
  EXPECT_EQ(After(10001), "");      // timed out
  EXPECT_EQ(After(1), kData);       // sent again at once
  EXPECT_EQ(After(10001), "");      // the second time-out ends the frame
  EXPECT_EQ(After(1), "");
  EXPECT_EQ(After(5001), "GET /info.xml HTTP/1.0");
}

class ZaredKsDevice : public DeviceTest {
 protected:
  ZaredKsDevice() : DeviceTest("protocols/zared_xml/tests") {}
};

TEST_F(ZaredKsDevice, AFinishedProtocolReachesTheParserWithPagesFramedByLengthOrByClose) {
  for (bool close : {false, true}) {
    SCOPED_TRACE(close ? "close-delimited" : "Content-Length");
    std::vector<std::string> arguments;
    if (close) arguments.push_back("--close");
    Start("zared_ks_device.py", arguments, CLSID_ComProtocolHttpZaredKs, {{7, "0"}});
    const std::string last = "GET /process_data_graphic.xml?protocol_id=4711&length=250&offset=250";
    ASSERT_TRUE(RunUntilRequested(last)) << ::testing::PrintToString(Requests());
    ASSERT_TRUE(RunUntil([&] { return Stream().find("<record_count_offset>250<") != std::string::npos; }));
    std::vector<std::string> paths = Paths();
    std::vector<std::string> expected = {"GET /info.xml", "GET /process_data.xml", "GET /process_data.xml",
                                         "GET /process_data.xml",
                                         "GET /process_data_block.xml?protocol_id=4711",
                                         "GET /process_data_graphic.xml?protocol_id=4711&length=250&offset=0", last};
    ASSERT_GE(paths.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.begin() + expected.size()), expected);
    std::string all = Stream();
    EXPECT_NE(all.find("<event_item event_index=\"1\">End</event_item></block>"), std::string::npos);
    Stop();
  }
}

}  // namespace
}  // namespace kelo::zared::testing
