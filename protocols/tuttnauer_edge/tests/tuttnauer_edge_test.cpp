// The Tuttnauer Edge protocol: driven call by call under a stepped clock
// for its cycle numbers, its history files and their failures, and against
// a simulated device through the socket transport.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocols/testing/http_device_test.h"
#include "protocols/http/testing/stepped_state_test.h"
#include "protocols/tuttnauer_edge/protocol_state_tuttnauer_edge.h"

namespace kelo::tuttnauer::testing {

using kelo::protocols::CLSID_ComProtocolHttpTuttnauerEdge;

namespace {

using kelo::http::testing::DeviceTest;
using kelo::http::testing::SteppedStateTest;

std::string Text(const std::string& body, const char* status = "200 OK", const char* type = "text/plain") {
  return std::string("HTTP/1.1 ") + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}
const std::string kLast = "GET /cycles/last HTTP/1.1";
std::string File(const std::string& number) { return "GET /files/HISTORY/cycle_" + number + ".txt HTTP/1.1"; }

class EdgeState : public SteppedStateTest {
 protected:
  void StartPolling() {
    Use([] { return new CProtocolStateTuttnauerEdge; });
    static_cast<CProtocolStateTuttnauerEdge&>(*state_).Work().Host() = "edge.local";
    ASSERT_EQ(After(0), "");
    ASSERT_EQ(After(3999), "");
    ASSERT_EQ(After(2), kLast);
  }
};

TEST_F(EdgeState, ANewCycleNumberGivesItsMarkerAndItsFileOnce) {
  struct Case {
    const char* answer;
    std::string number;
  } cases[] = {{"4711", "004711"}, {" 12345678\r\n", "12345678"}, {"0", "000000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    StartPolling();
    Answer(Text(c.answer));
    EXPECT_EQ(results_, "KeloCycle:" + c.number + "\r\n");
    EXPECT_EQ(After(1001), File(c.number));
    Answer(Text("Cycle file"));
    EXPECT_EQ(results_, "KeloCycle:" + c.number + "\r\nCycle file");
    EXPECT_EQ(After(4001), kLast);
    Answer(Text(c.answer));
    EXPECT_EQ(After(4001), kLast);  // known: the marker again, no file
    EXPECT_EQ(results_, "KeloCycle:" + c.number + "\r\nCycle fileKeloCycle:" + c.number + "\r\n");
  }
}

TEST_F(EdgeState, AFileCutShortReachesTheParserOnlyWhenItIsReadWhole) {
  StartPolling();
  Answer(Text("4711"));
  ASSERT_EQ(After(1001), File("004711"));
  Tick("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n"
       "a\r\nCycle file\r\n");
  Tick();
  // The silence ends the answer; the file stays pending and is asked for
  // again (after the last cycle, if the protocol starts over with it).
  std::string request;
  for (int second = 0; second < 600 && request != File("004711"); ++second) {
    request = After(1000);
    if (request == kLast) Answer(Text("4711"));
  }
  ASSERT_EQ(request, File("004711"));
  EXPECT_EQ(results_.find("Cycle file"), std::string::npos) << results_;
  Answer("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n"
         "5\r\nCycle\r\n5\r\n file\r\n0\r\n\r\n");
  for (int call = 0; call < 4; ++call) Tick();  // a piece a call
  EXPECT_EQ(results_.find("Cycle file"), results_.size() - 10) << results_;
}

TEST_F(EdgeState, AnswersWithoutANumberOrWithAnErrorQueueNothing) {
  StartPolling();
  for (const std::string& answer : {Text(""), Text("abc"), Text("-5"), Text("4711", "500 Internal Server Error"),
                                    Text("1234567890123456789012")}) {
    Answer(answer);
    EXPECT_EQ(After(4001), kLast);
  }
  EXPECT_EQ(results_, "");
}

// A device away for long (its files answered with error pages) loses no
// cycle: the file stays pending, asked for again after a wait that doubles
// from a second up to five minutes while the last cycle is still polled,
// and it is read once the device answers.
TEST_F(EdgeState, AFileThatKeepsFailingStaysPendingUntilItIsRead) {
  StartPolling();
  Answer(Text("4711"));
  results_.clear();
  const std::string error_page = Text("<html>Not found</html>", "404 Not Found", "text/html");
  // Every second: the file when asked for is refused, the last cycle is
  // answered; the seconds between two requests of the file.
  std::vector<ULONGLONG> waits;
  ULONGLONG since = 0;
  for (ULONGLONG second = 0; waits.size() < 40 && second < 4 * 3600; ++second) {
    std::string request = After(1000);
    ++since;
    if (request == File("004711")) {
      Answer(error_page);
      waits.push_back(since);
      since = 0;
    } else if (request == kLast) {
      Answer(Text("4711"));
    } else {
      ASSERT_EQ(request, "");
    }
  }
  ASSERT_EQ(waits.size(), 40u);
  EXPECT_EQ(waits[1], 1u) << "the first retry after a second";
  for (std::size_t i = 2; i < waits.size(); ++i) EXPECT_GE(waits[i], waits[i - 1]) << i;
  EXPECT_GE(waits.back(), 300u);
  EXPECT_LE(waits.back(), 305u) << "the wait stops growing at five minutes";
  EXPECT_EQ(results_.find("Cycle file"), std::string::npos);

  // The device is back: the file is read once, then only the last cycle.
  std::string request;
  for (int second = 0; second < 310 && request != File("004711"); ++second) {
    request = After(1000);
    if (request == kLast) Answer(Text("4711"));
  }
  ASSERT_EQ(request, File("004711"));
  Answer(Text("Cycle file"));
  EXPECT_NE(results_.find("Cycle file"), std::string::npos);
  for (int poll = 0; poll < 3; ++poll) {
    EXPECT_EQ(After(4001), kLast);
    Answer(Text("4711"));
  }
  EXPECT_EQ(After(1001), "") << "read, so never asked for again";
}

TEST_F(EdgeState, ASilentDeviceOrGarbageStartsAgainWithTheLastCycle) {
  StartPolling();
  EXPECT_EQ(After(40001), "");
  EXPECT_EQ(After(0), "");
  EXPECT_EQ(After(4001), kLast);
  Tick("\x01\x02 garbage\r\n\r\n");
  EXPECT_EQ(After(0), "");
  EXPECT_EQ(After(4001), kLast);
}

class EdgeDevice : public DeviceTest {
 protected:
  EdgeDevice() : DeviceTest("protocols/tuttnauer_edge/tests") {}
};

TEST_F(EdgeDevice, TheLastCycleFileReachesTheParserAfterAnErrorPage) {
  Start("edge_device.py", {}, CLSID_ComProtocolHttpTuttnauerEdge, {});
  const std::string file = "Cycle 4711\r\nProgram: 134C Unwrapped\r\nResult: PASSED\r\n";
  ASSERT_TRUE(RunUntil([&] { return Stream().find(file) != std::string::npos; }))
      << ::testing::PrintToString(Requests());
  EXPECT_EQ(Stream(), "KeloCycle:004711\r\n" + file);
  std::vector<std::string> paths = Paths();
  std::vector<std::string> expected = {"GET /cycles/last", "GET /files/HISTORY/cycle_004711.txt",
                                       "GET /files/HISTORY/cycle_004711.txt"};
  ASSERT_GE(paths.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.begin() + 3), expected);
}

}  // namespace
}  // namespace kelo::tuttnauer::testing
