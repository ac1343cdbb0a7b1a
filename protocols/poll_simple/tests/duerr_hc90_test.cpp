#include "protocols/poll_simple/protocol_state_poll_duerr_hc90.h"

#include "protocols/poll_simple/tests/poll_test_support.h"

namespace kelo::poll_simple {

namespace {

using namespace poll_test;

const Bytes kConnect =
    "{\"jsonrpc\": \"2.0\", \"method\": \"connect\", \"params\": {\"username\": \"H90_JSON2\"}, \"id\": \"RpcConnect\"}\n";
const Bytes kPing = "{\"jsonrpc\": \"2.0\", \"method\": \"pingServer\", \"id\": \"RpcPingServer\"}\n";
const Bytes kConnected = "{\"jsonrpc\": \"2.0\", \"result\": true, \"id\": \"RpcConnect\"}";

Bytes ReportRequest(LPCSTR method, LPCSTR id, const char* lot) {
  return Bytes("{\"jsonrpc\": \"2.0\", \"method\": \"") + method + "\", \"params\": {\"lot\": " + lot + "}, \"id\": \"" +
         id + "\"}\n";
}

Bytes Notification(const Bytes& method, const Bytes& params) {
  return "{\"jsonrpc\": \"2.0\", \"method\": \"" + method + "\", \"params\": " + params + "}";
}

struct Duerr : Driver {
  Duerr() : Driver(CreateState<CProtocolStatePollDuerrHc90>) {}
  CProtocolStatePollDuerrHc90& Hc90() { return static_cast<CProtocolStatePollDuerrHc90&>(State()); }
};

TEST(DuerrHc90, LogInPingsAndFetchesTheVacuumTestReport) {
  Duerr d;
  const Bytes progress = Notification("update_ProgramProgress2", "{\"lot\": 17, \"step\": 3}");
  const Bytes state = Notification("update_SystemState", "{\"programId\": 6, \"state\": 2}");
  const Bytes preview = Notification("update_ReportPreviewObject", "{\"x\": 1}");
  const Bytes report = "{\"jsonrpc\": \"2.0\", \"result\": \"VACUUM TEST 17 PASSED\", \"id\": \"RpcRequestVacuumTest\"}";
  RunDialogue(d, {
                     {0, "", kConnect, "", "log-in first"},
                     {20, kConnected, "", kConnected, "the answer alone: no request in front"},
                     {1000, "", "", "", "1000 ms of silence, not more"},
                     {1, "", kPing, "", "then a ping"},
                     {1001, "", kPing, "", "and one after each silent second"},
                     {5, progress.substr(0, 30), "", "", "half a notification waits"},
                     {5, progress.substr(30), "", progress, "report 17; connect pending"},
                     {0, "", "", "", "no pacing, but not in the same millisecond"},
                     {1, "", kConnect, ""},
                     {10, kConnected, "", kConnected},
                     {10, state, "", state, "program 6: a vacuum test"},
                     {10, preview, "", preview},
                     {1, "", ReportRequest("requestVacuumTestasTXT", "RpcRequestVacuumTest", "17"), ""},
                     {1001, "", ReportRequest("requestVacuumTestasTXT", "RpcRequestVacuumTest", "17"), "",
                      "silence: asked again"},
                     {200, report, "", report, "the report ends the fetch"},
                     {1001, "", kPing, ""},
                 });
  EXPECT_EQ(d.Hc90().GetReportNumber(), -1);
  EXPECT_FALSE(d.Hc90().IsVacuumTest());
  EXPECT_EQ(d.Hc90().GetPending(), nullptr);
}

TEST(DuerrHc90, PreviewWithoutReportNumberAsksForTheUnsignedNone) {
  Duerr d;
  const Bytes preview = Notification("update_ReportPreviewObject", "{}");
  RunDialogue(d, {
                     {0, "", kConnect, ""},
                     // Two objects in one chunk are one answer, examined together.
                     {10, kConnected + preview, "", kConnected + preview},
                     {1, "", ReportRequest("requestReportasTXT", "RpcRequestFullReport", "4294967295"), ""},
                 });
}

TEST(DuerrHc90, LastReportAnswerSetsTheReportNumber) {
  Duerr d;
  const Bytes last = "{\"jsonrpc\": \"2.0\", \"result\": 42, \"id\": \"RpcLastReport\"}";
  const Bytes none = "{\"jsonrpc\": \"2.0\", \"result\": -1, \"id\": \"RpcLastReport\"}";
  RunDialogue(d, {{0, "", kConnect, ""}, {10, last, "", last}, {10, none, "", none, "-1 keeps 42"}});
  EXPECT_EQ(d.Hc90().GetReportNumber(), 42);
}

// What reaches the parser, and what is sent next, for bad or odd input.
TEST(DuerrHc90, BadInput) {
  struct Case {
    const char* name;
    Bytes answer;
    Bytes result;  // what the parser gets
    Bytes next;    // sent one millisecond later
    Bytes silence; // sent after a silent second
  } cases[] = {
      {"more closing braces: not passed on, log-in again", "{\"a\": \"}\"}", "", kConnect, kPing},
      {"unbalanced and silent: dropped with the ping", "{\"a\": {", "", "", kPing},
      {"device error object is still an answer", "{\"error\": {\"code\": -32601}, \"id\": \"RpcPingServer\"}",
       "{\"error\": {\"code\": -32601}, \"id\": \"RpcPingServer\"}", "", kPing},
      // A zero byte ends the text where it becomes the answer text.
      {"zero byte cuts the text", Bytes("{\"result\": \"A") + '\0' + "B\", \"id\": \"RpcConnect\"}",
       "{\"result\": \"A", "", kPing},
      {"blank between quotes: log-in again", "{\"message\": \" \"}", "{\"message\": \" \"}", kConnect,
       kConnect},
      {"alarm: log-in again", Notification("update_worst_AlarmObject", "{}"),
       Notification("update_worst_AlarmObject", "{}"), kConnect, kConnect},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Duerr d;
    RunDialogue(d, {{0, "", kConnect, ""}, {10, c.answer, "", c.result}, {1, "", c.next, ""}});
    RunDialogue(d, {{1001, "", c.silence, "", "silence sends what is pending, else a ping"}});
    EXPECT_TRUE(d.State().GetInput().IsEmpty());
  }
}

// A report as text is one long answer; it arrives in many reads and must
// reach the parser whole.
TEST(DuerrHc90, LongReportArrivesWhole) {
  Duerr d;
  const Bytes preview = Notification("update_ReportPreviewObject", "{}");
  Bytes text;
  for (int line = 0; text.size() < 60000; ++line) text += "Step " + std::to_string(line) + ": 134.2 C, 2.10 bar\\n";
  const Bytes report = "{\"jsonrpc\": \"2.0\", \"result\": \"" + text + "\", \"id\": \"RpcRequestFullReport\"}";
  RunDialogue(d, {{0, "", kConnect, ""}, {10, kConnected, "", kConnected}, {10, preview, "", preview}});
  d.Advance(1);
  ASSERT_FALSE(d.Feed("").sent.empty()) << "the report request";
  Bytes passed;
  for (size_t at = 0; at < report.size(); at += 1000) {
    d.Advance(10);
    passed += d.Feed(report.substr(at, 1000)).result;
  }
  EXPECT_EQ(passed.size(), report.size());
  EXPECT_TRUE(passed == report);
  EXPECT_EQ(d.Hc90().GetPending(), nullptr) << "the fetch is over";
}

TEST(DuerrHc90, EndlessOpenObjectStaysBounded) {
  Duerr d;
  d.Feed("");
  for (int i = 0; i < 40; ++i) {
    d.Advance(10);
    Answer a = d.Feed(Bytes(1000, '{'));
    EXPECT_EQ(a.result, "");
    EXPECT_LE(d.State().GetInput().GetLength(), d.State().GetMaxInput());
  }
}

TEST(DuerrHc90, NumberOfAMember) {
  struct Case {
    const char* text;
    LONG value;
  } cases[] = {
      {"{\"lot\": 17}", 17},       {"{\"lot\":  -3, \"x\": 1}", -3}, {"{\"lot\": }", 0},
      {"{\"lot\": 5", 0},          {"{\"lot\" 5}", 0},               {"{\"x\": 1}", 0},
      {"{\"lot\":12ab}", 12},      {"{\"lot\": 99999999999}", 2147483647},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadJsonNumber(c.text, "\"lot\""), c.value) << c.text;
}

}  // namespace

}  // namespace kelo::poll_simple
