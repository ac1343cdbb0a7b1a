// The Vavevovizu trophon protocol: driven call by call under a stepped
// clock for its requests, its cycle rule, chunked answers and its
// back-off, and against a simulated device through the socket transport.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocols/testing/http_device_test.h"
#include "protocols/http/testing/stepped_state_test.h"
#include "protocols/vavevovizu/protocol_state_vavevovizu_trophon.h"

namespace kelo::vavevovizu::testing {

using kelo::protocols::CLSID_ComProtocolHttpVavevovizuTrophon;

namespace {

using kelo::http::testing::DeviceTest;
using kelo::http::testing::SteppedStateTest;

// The length is counted from the body, so each answer made here is complete in itself.
std::string Json(const std::string& body, const char* status = "200 OK") {
  return std::string("HTTP/1.1 ") + status + "\r\nContent-Type: application/json\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

const std::string kBasic = "GET /data/deviceinfo/basic HTTP/1.1";
const std::string kLast = "GET /data/cycles/basic/lastcycle HTTP/1.1";
std::string Critical(const std::string& id) { return "GET /data/cycles/criticalparameters/id?cycleId=" + id + " HTTP/1.1"; }
std::string Parametric(const std::string& id) { return "GET /data/cycles/parametricdata/id?cycleId=" + id + " HTTP/1.1"; }

class TrophonState : public SteppedStateTest {
 protected:
  // Leaves the last cycle request sent and unanswered, so that a test goes on with its answer. The
  // steps are one millisecond longer than the frames' delays of 100 and 1000 ms.
  void StartPolling() {
    Use([] { return new CProtocolStateVavevovizuTrophon; });
    static_cast<CProtocolStateVavevovizuTrophon&>(*state_).Work().Host() = "trophon.local";
    ASSERT_EQ(After(0), "");
    ASSERT_EQ(After(101), kBasic);
    Answer(Json("{}"));
    ASSERT_EQ(After(1001), kLast);
  }
  // Call it right after answering the last cycle request with this id. It ends as StartPolling
  // does, with the next poll waiting for its answer.
  void FetchCycle(const std::string& id) {
    ASSERT_EQ(After(101), Critical(id));
    Answer(Json("{\"critical\":1}"));
    ASSERT_EQ(After(101), Parametric(id));
    Answer(Json("{\"parametric\":2}"));
    ASSERT_EQ(After(1001), kLast);
  }
};

TEST_F(TrophonState, ANewCycleNumberIsFetchedOnceAndEveryAnswerIsOneNamedObject) {
  StartPolling();
  Answer(Json("{\"cycleNumber\": 12}"));
  FetchCycle("12");
  Answer(Json("{\"cycleNumber\": 12}"));
  EXPECT_EQ(After(1001), kLast);  // the same number again: nothing to fetch
  Answer(Json("{\"cycleNumber\": 11}"));
  FetchCycle("11");  // a different number, even a lower one
  // The search is for one unbroken run of text, so the four objects must follow each other with
  // nothing between them.
  EXPECT_NE(results_.find("{\"DataDeviceInfoBasic\":{}}{\"DataCyclesBasicLastcycle\":{\"cycleNumber\": 12}}"
                          "{\"DataCyclesCriticalparameters\":{\"critical\":1}}"
                          "{\"DataCyclesParametricdata\":{\"parametric\":2}}"),
            std::string::npos)
      << results_;
}

TEST_F(TrophonState, NumbersThatAreMissingZeroOrNoNumberChangeNothing) {
  StartPolling();
  // The texts with "&" and "../" would change the request they were put into, and the last body
  // has the name only inside a string value. A poll after each shows that no fetch was started.
  for (const char* body : {"{}", "{\"cycleNumber\": 0}", "{\"cycleNumber\": \"\"}", "{\"cycleNumber\": \"7&x=1\"}",
                           "{\"cycleNumber\": \"../7\"}", "{\"note\": \"cycleNumber: 9\"}"}) {
    Answer(Json(body));
    EXPECT_EQ(After(1001), kLast) << body;
  }
}

TEST_F(TrophonState, AChunkedAnswerOpensWithItsFirstPieceAndClosesWithTheLast) {
  StartPolling();
  // Drops the device information object, so that the whole output can be compared below.
  results_.clear();
  // Chunk sizes are hexadecimal: 8 bytes end inside the member's name, and B stands for the 11
  // bytes from "umber" to the brace. The "n" after the backslash belongs to the line feed, not to
  // the name.
  Answer("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n"
         "8\r\n{\"cycleN\r\n"
         "B\r\number\": 31}\r\n"
         "0\r\n\r\n");
  Tick();  // a chunk a call
  EXPECT_EQ(results_, "{\"DataCyclesBasicLastcycle\":{\"cycleNumber\": 31}}");
  EXPECT_EQ(After(101), Critical("31"));
}

TEST_F(TrophonState, ErrorAnswersAndSilenceAreRetriedWithAGrowingPause) {
  StartPolling();
  Answer(Json("{\"cycleNumber\": 5}"));
  ASSERT_EQ(After(101), Critical("5"));
  // An error page is no cycle data: asked again, not taken as fetched.
  const DWORD pauses[] = {100, 200, 400, 800, 1600};
  // Each round checks both sides of the pause: for 400 ms nothing goes out after 398, and the
  // request is there after 401.
  for (DWORD pause : pauses) {
    Answer(Json("{\"error\":1}", "500 Internal Server Error"));
    EXPECT_EQ(After(pause - 2), "");
    EXPECT_EQ(After(3), Critical("5"));
  }
  // The time-out of 10000 ms counts as the sixth failure in a row, so the pause doubles once more
  // to 3200 ms: silence at 3199, the request at 3201.
  EXPECT_EQ(After(10001), "");  // timed out
  EXPECT_EQ(After(3199), "");
  EXPECT_EQ(After(2), Critical("5"));
  // A success resets the back-off, so the next request waits its plain 100 ms again.
  Answer(Json("{}"));
  EXPECT_EQ(After(101), Parametric("5"));
}

class TrophonDevice : public DeviceTest {
 protected:
  TrophonDevice() : DeviceTest("protocols/vavevovizu/tests") {}
};

TEST_F(TrophonDevice, TheLastCycleReachesTheParserOnceThenItIsPolled) {
  Start("trophon_device.py", {}, CLSID_ComProtocolHttpVavevovizuTrophon, {});
  ASSERT_TRUE(RunUntil([&] { return Paths().size() >= 6; })) << ::testing::PrintToString(Requests());
  std::vector<std::string> paths = Paths();
  std::vector<std::string> expected = {"GET /data/deviceinfo/basic",
                                       "GET /data/cycles/basic/lastcycle",
                                       "GET /data/cycles/criticalparameters/id?cycleId=4711",
                                       "GET /data/cycles/parametricdata/id?cycleId=4711",
                                       "GET /data/cycles/basic/lastcycle",
                                       "GET /data/cycles/basic/lastcycle"};
  // Polling goes on while the test looks, so more than six requests may have come. The sixth is a
  // poll only if the fifth, which followed the fetch, did not start another one.
  EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.begin() + 6), expected);
  ASSERT_TRUE(RunUntil([&] {
    return Stream().find("{\"DataCyclesParametricdata\":{\"cycleId\": 4711, \"samples\": [1, 2, 3]}}") !=
           std::string::npos;
  }));
}

}  // namespace
}  // namespace kelo::vavevovizu::testing
