// The TecnoGaz Aura protocol: driven call by call under a stepped clock on
// an injected date for its jobs, its paging and its failures, and against
// a simulated gateway through the socket transport.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocols/testing/http_device_test.h"
#include "protocols/http/testing/stepped_state_test.h"
#include "protocols/tecnogaz_aura/protocol_state_tecnogaz_aura.h"

namespace kelo::tecnogaz::testing {

using kelo::protocols::CLSID_ComProtocolHttpTecnoGazAura;

namespace {

using kelo::http::testing::DeviceTest;
using kelo::http::testing::SteppedStateTest;

// 2026-12-27 12:00 UTC as a file time.
constexpr ULONGLONG kInjectedNow = (1798372800ull + 11644473600ull) * 10000000ull;
const std::string kBase = "GET /tgzgateway/services/aura";

std::string Json(const std::string& body) {
  return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + body;
}
// Builds one page of an answer with a fixed size of 100. The number counts from 0, so Paging(0,
// 100, 250) answers the request for page 1 and leaves 150 elements to fetch.
std::string Paging(int number, int count, int total, const std::string& content = "[]") {
  return Json("{\"content\":" + content + ",\"number\":" + std::to_string(number) +
              ",\"size\":100,\"numberOfElements\":" + std::to_string(count) +
              ",\"totalElements\":" + std::to_string(total) + "}");
}
// The page counts from 1 here, as in the requests. The last day is fixed because the clock is set
// to that date.
std::string List(const std::string& start, int page) {
  return kBase + "/streamCyclesByDate?tgzSn=SN1&dayStart=" + start + "&dayStop=2026-12-27&page=" +
         std::to_string(page) + "&size=100 HTTP/1.1";
}
std::string Pages(const char* kind, const std::string& id, const std::string& day, int page) {
  return kBase + "/" + kind + "?tgzSn=SN1&day=" + day + "&idCycle=" + id + "&page=" + std::to_string(page) +
         "&size=100 HTTP/1.1";
}

// Drives one protocol state by hand: a test passes an answer in with Answer() and compares the
// request line that After() returns once the clock has moved, or an empty string when nothing went
// out.
class AuraState : public SteppedStateTest {
 protected:
  // The cast relies on Configure() having put a state of this type in place, so call that first.
  CWorkingSetTecnoGazAura& Work() { return static_cast<CProtocolStateTecnoGazAura&>(*state_).Work(); }
  // A new protocol with its settings, on the injected date; the first list
  // page is due a second later.
  void Configure(bool settings = true) {
    // Set before the state is made, because the working set's constructor takes its start date
    // from the clock.
    clock_.SetUtc(kInjectedNow);
    Use([] { return new CProtocolStateTecnoGazAura; });
    if (settings) {
      Work().Serial().Set("SN1", 2);
      Work().Token().Set("T0k", 2);
      Work().Host().Set("gw.example", 2);
    }
    ASSERT_EQ(After(0), "");
  }
};

TEST_F(AuraState, ListReportAndStreamArePagedToTheirLastElement) {
  Configure();
  // One millisecond more than the 1000 ms pause of a list frame.
  clock_.Advance(1001);
  const std::string request = Tick();
  EXPECT_EQ(request.substr(0, request.find("\r\n")), List("2026-12-27", 1));
  EXPECT_NE(request.find("\r\nHost: gw.example\r\nContent-Type: application/json\r\nx-tgz-distro-token: T0k\r\n\r\n"),
            std::string::npos);
  EXPECT_EQ(request.find("Connection"), std::string::npos);
  const std::string cycles = "[{\"idCycle\":41,\"cycleStart\":\"2026-12-26T10:00:00\"},"
                             "{\"idCycle\":42,\"cycleStart\":\"2026-12-27T08:00:00\"}]";
  Answer(Paging(0, 100, 250, cycles));
  EXPECT_EQ(After(1001), List("2026-12-27", 2));
  Answer(Paging(1, 100, 250));
  EXPECT_EQ(After(1001), List("2026-12-27", 3));
  // 2 * 100 + 50 reaches the total of 250, so the list job ends and the first collected cycle is
  // planned, its report before its stream.
  Answer(Paging(2, 50, 250));
  EXPECT_EQ(After(1001), Pages("rptCycle", "41", "2026-12-26", 1));
  // One element more than a page: the last element is fetched too.
  Answer(Paging(0, 100, 101));
  EXPECT_EQ(After(1001), Pages("rptCycle", "41", "2026-12-26", 2));
  Answer(Paging(1, 1, 101));
  EXPECT_EQ(After(1001), Pages("streamCycle", "41", "2026-12-26", 1));
  Answer(Paging(0, 3, 3));
  // 201 ms are enough here, since the pause is that of the stream frame that just ended.
  EXPECT_EQ(After(201), Pages("rptCycle", "42", "2026-12-27", 1));
  // The end of cycle 41's stream has moved the start date back from today to that cycle's day.
  EXPECT_EQ(CWorkingSetTecnoGazAura::Day(Work().StartDate().GetValue()), "2026-12-26");
  Answer(Paging(0, 0, 0));  // an empty report ends its job
  EXPECT_EQ(After(1001), Pages("streamCycle", "42", "2026-12-27", 1));
  Answer(Paging(0, 1, 1));
  // Nothing left: pauses until five minutes after the last list answer.
  for (int pause = 0; pause < 140; ++pause) ASSERT_EQ(After(2001), "") << pause;
  std::string next;
  for (int pause = 0; pause < 20 && next.empty(); ++pause) next = After(2001);
  // The start date is the 27th again because cycle 42's stream has ended as well.
  EXPECT_EQ(next, List("2026-12-27", 1));
  EXPECT_NE(results_.find("{\n\"KeloDataCyclesContent\":\n{\"content\":[{\"idCycle\":41"), std::string::npos);
}

TEST_F(AuraState, AnErrorObjectKeepsItsJobAndIsAskedForAgainAfterAGrowingPause) {
  Configure();
  ASSERT_EQ(After(1001), List("2026-12-27", 1));
  Answer(Paging(0, 1, 1, "[{\"idCycle\":5,\"cycleStart\":\"2026-12-27T08:00:00\"}]"));
  ASSERT_EQ(After(1001), Pages("rptCycle", "5", "2026-12-27", 1));
  // The pause before each repeat, doubling from the report frame's own 1000 ms.
  const DWORD pauses[] = {1000, 2000, 4000};
  for (DWORD pause : pauses) {
    // The status is 200, but the paging fields are absent, so the job keeps its page and the
    // answer counts as a failure.
    Answer(Json("{\"error\":\"service unavailable\"}"));
    // Brackets the pause: nothing 2 ms before its end, the request 1 ms after it. For 1000 ms that
    // is 998 and then 1001.
    EXPECT_EQ(After(pause - 2), "");
    EXPECT_EQ(After(3), Pages("rptCycle", "5", "2026-12-27", 1));
  }
  Answer(Paging(0, 1, 1));
  // One normal pause is enough again, so the accepted report page has reset the back-off.
  EXPECT_EQ(After(1001), Pages("streamCycle", "5", "2026-12-27", 1));
}

TEST_F(AuraState, TheListTakesNewValidCyclesOnly) {
  // Here last and initial are the settings, and first is the cycle whose report must be asked for
  // first.
  struct Case {
    const char* name;
    std::string last;
    bool initial;
    std::string first;
  } cases[] = {
      {"newer than the last cycle", "41", false, "42"},
      {"the initial request takes every valid cycle", "41", true, "40"},
  };
  // The id 43&x=1 would add a parameter to the query and is refused, and 44 has no valid start.
  // That leaves 40, 41 and 42 for the settings to choose from.
  const std::string cycles = "[{\"idCycle\":40,\"cycleStart\":\"2026-12-25T10:00:00\"},"
                             "{\"idCycle\":41,\"cycleStart\":\"2026-12-26T10:00:00\"},"
                             "{\"idCycle\":\"43&x=1\",\"cycleStart\":\"2026-12-27T07:00:00\"},"
                             "{\"idCycle\":44,\"cycleStart\":\"no date\"},"
                             "{\"idCycle\":42,\"cycleStart\":\"2026-12-27T08:00:00\"}]";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Makes a new state for each case, so no cycles or jobs carry over; the case's settings must
    // therefore follow it.
    Configure();
    Work().LastCycle().Set(c.last, 2);
    Work().InitialRequest().SetValue(c.initial);
    ASSERT_EQ(After(1001), List("2026-12-27", 1));
    Answer(Paging(0, 5, 5, cycles));
    std::string day = c.first == "40" ? "2026-12-25" : "2026-12-27";
    EXPECT_EQ(After(1001), Pages("rptCycle", c.first, day, 1));
    // The first cycle has left the cache for the job queue. The initial request took 40, 41 and
    // 42, so two remain; otherwise 42 was the only one and none remains.
    EXPECT_EQ(Work().Cycles().GetCount(), c.initial ? 2u : 0u);
  }
}

TEST_F(AuraState, WithoutSerialTokenOrHostNothingIsRequested) {
  Configure(false);
  for (int pause = 0; pause < 10; ++pause) EXPECT_EQ(After(2001), "");
  Work().Serial().Set("SN1", 2);
  Work().Token().Set("T0k", 2);
  for (int pause = 0; pause < 3; ++pause) EXPECT_EQ(After(2001), "");  // still no host
  Work().Host().Set("gw.example", 2);
  // This ends the idle pause that was already running. Only then is the list planned, and its
  // frame waits its own 1000 ms before the request on the next line.
  EXPECT_EQ(After(2001), "");
  EXPECT_EQ(After(1001), List("2026-12-27", 1));
}

class AuraGateway : public DeviceTest {
 protected:
  AuraGateway() : DeviceTest("protocols/tecnogaz_aura/tests") {}
};

TEST_F(AuraGateway, TheNewCyclesReachTheParserWithTheirReportsAndStreams) {
  Start("aura_gateway.py", {}, CLSID_ComProtocolHttpTecnoGazAura, {{19, "SN1"}, {21, "T0k"}, {40, "6"}});
  // The real date is used here, as no clock is set. No start date is given either, so the list
  // runs from today to today.
  const std::string today = CWorkingSetTecnoGazAura::Day(CWorkingSetTecnoGazAura::Today());
  const std::string base = "GET /tgzgateway/services/aura";
  const std::string last = base + "/streamCycle?tgzSn=SN1&day=2022-06-18&idCycle=8&page=2&size=100";
  ASSERT_TRUE(RunUntilRequested(last)) << ::testing::PrintToString(Requests());
  // A request is seen before its answer has been delivered, so this also waits for content of the
  // last page.
  ASSERT_TRUE(RunUntil([&] { return Stream().find("\"t\": 149") != std::string::npos; }));
  std::vector<std::string> expected = {
      base + "/streamCyclesByDate?tgzSn=SN1&dayStart=" + today + "&dayStop=" + today + "&page=1&size=100",
      base + "/rptCycle?tgzSn=SN1&day=2022-06-17&idCycle=7&page=1&size=100",
      base + "/streamCycle?tgzSn=SN1&day=2022-06-17&idCycle=7&page=1&size=100",
      base + "/streamCycle?tgzSn=SN1&day=2022-06-17&idCycle=7&page=2&size=100",
      base + "/rptCycle?tgzSn=SN1&day=2022-06-18&idCycle=8&page=1&size=100",
      base + "/streamCycle?tgzSn=SN1&day=2022-06-18&idCycle=8&page=1&size=100",
      last};
  std::vector<std::string> paths = Paths();
  ASSERT_GE(paths.size(), expected.size());
  // Compares only the beginning, so requests made after the last expected one do not matter.
  EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.begin() + expected.size()), expected);
  EXPECT_EQ(Stream().find("\"error\""), std::string::npos);
}

}  // namespace
}  // namespace kelo::tecnogaz::testing
