// The Dürr HC50 protocol: driven call by call under a stepped clock for
// its lots, its PDF blocks and a lot that keeps failing, and against a
// simulated device through the socket transport with a PDF in chunks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocols/duerr_hc50/protocol_state_duerr_hc50.h"
#include "platform/corelib/text/base64.h"
#include "protocols/testing/http_device_test.h"
#include "protocols/http/testing/stepped_state_test.h"

namespace kelo::duerr::testing {

using kelo::protocols::CLSID_ComProtocolHttpDuerrHc50;

namespace {

using kelo::http::testing::DeviceTest;
using kelo::http::testing::SteppedStateTest;

// The length is taken from the body itself, so every answer is a complete one: kPdf, with its 13
// characters, goes out under Content-Length: 13.
std::string Answer200(const std::string& body, const char* type = "application/json") {
  return std::string("HTTP/1.1 200 OK\r\nContent-Type: ") + type + "\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}
std::string Running(const std::string& lot) {
  return Answer200("{\"name\":\"ProgramProgress\",\"lot\":\"" + lot + "\"}");
}
// Names no lot, unlike the answers of Running. The tests use it as the status that lets a queued
// lot be fetched.
const std::string kIdle = Answer200("{\"name\":\"message\"}");
const std::string kStatus = "GET /api/json/status HTTP/1.1";
std::string Report(const std::string& lot) { return "GET /api/json/report?id=" + lot + " HTTP/1.1"; }
std::string Pdf(const std::string& lot) { return "GET /api/json/reportpdf?id=" + lot + " HTTP/1.1"; }
const std::string kPdf = "%PDF-1.4 tiny";

// Each helper ends with a status request waiting for its answer, so a test goes on with Answer
// before it expects the next request. An ASSERT that fails inside a helper leaves only that
// helper, and the test body still runs on.
class Hc50State : public SteppedStateTest {
 protected:
  // The cast relies on StartPolling having handed a CProtocolStateDuerrHc50 to Use, so it has to
  // run first.
  CWorkingSetDuerrHc50& Work() { return static_cast<CProtocolStateDuerrHc50&>(*state_).Work(); }
  void StartPolling() {
    Use([] { return new CProtocolStateDuerrHc50; });
    Work().Host() = "hc50.local";
    ASSERT_EQ(After(0), "");
    ASSERT_EQ(After(101), "GET /api/json/deviceinfo HTTP/1.1");
    Answer(Answer200("{}"));
    ASSERT_EQ(After(4001), kStatus);
  }
  // The lot's report and PDF, answered well, and the status poll after them.
  void FetchLot(const std::string& lot) {
    // Needs an idle status answered just before and this lot at the front. The fetch is then due
    // after 101 ms instead of the next poll after 4001 ms, and that difference is how the tests
    // tell fetching from mere polling.
    ASSERT_EQ(After(101), Report(lot));
    Answer(Answer200("{\"name\":\"Report\"}"));
    ASSERT_EQ(After(4001), kStatus);
    Answer(kIdle);
    ASSERT_EQ(After(101), Pdf(lot));
    Answer(Answer200(kPdf, "application/pdf"));
    ASSERT_EQ(After(4001), kStatus);
  }
};

TEST_F(Hc50State, ALotNamedByARunningProgramIsFetchedOnceTheDeviceIsIdle) {
  StartPolling();
  Answer(Running("L1"));
  ASSERT_EQ(After(4001), kStatus);
  Answer(Running("L1"));  // the same lot: queued once
  ASSERT_EQ(After(4001), kStatus);
  Answer(Running("L2"));
  ASSERT_EQ(After(4001), kStatus);  // busy: only the status
  Answer(kIdle);
  FetchLot("L1");
  // A finished lot leaves the queue only with the next status answer. That poll therefore leads to
  // another poll, and L2 is asked for one idle answer later.
  Answer(kIdle);  // L1 done: dropped by this poll
  ASSERT_EQ(After(4001), kStatus);
  Answer(kIdle);
  FetchLot("L2");
  Answer(kIdle);
  EXPECT_EQ(After(4001), kStatus);
  EXPECT_TRUE(Work().Lots().empty());
  // The report's own block comes earlier in the results, so the PDF block is searched for and not
  // compared with the whole.
  const std::string pdf_block = "{\"KeloDataReportPdf\":{\"base64List\":\n[\n{\"base64\":\"" +
                                corelib::CBase64::Encode(kPdf.data(), kPdf.size()) + "\"}]}\n}";
  EXPECT_NE(results_.find(pdf_block), std::string::npos) << results_;
}

TEST_F(Hc50State, APdfInChunksArrivesAsOneDocument) {
  StartPolling();
  Answer(Running("L1"));
  ASSERT_EQ(After(4001), kStatus);
  Answer(kIdle);
  ASSERT_EQ(After(101), Report("L1"));
  Answer(Answer200("{\"name\":\"Report\"}"));
  ASSERT_EQ(After(4001), kStatus);
  Answer(kIdle);
  ASSERT_EQ(After(101), Pdf("L1"));
  // Drops what the report delivered, so that the comparison below can demand the PDF block and
  // nothing else.
  results_.clear();
  // The chunks hold 6, 4 and 5 bytes, together the 15 of "%PDF-1.4 abcdef". Encoded on its own,
  // the 4-byte chunk would end in padding in the middle of the text, so the expected value matches
  // only if the chunks are joined before encoding.
  Tick("HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\nTransfer-Encoding: chunked\r\n\r\n"
       "6\r\n%PDF-1\r\n4\r\n.4 a\r\n5\r\nbcdef\r\n0\r\n\r\n");
  for (int i = 0; i < 4; ++i) Tick();
  const std::string whole = "%PDF-1.4 abcdef";
  EXPECT_EQ(results_, "{\"KeloDataReportPdf\":{\"base64List\":\n[\n{\"base64\":\"" +
                          corelib::CBase64::Encode(whole.data(), whole.size()) + "\"}]}\n}");
  EXPECT_EQ(After(4001), kStatus);
  Answer(kIdle);
  EXPECT_EQ(After(4001), kStatus);  // done: dropped
  EXPECT_TRUE(Work().Lots().empty());
}

TEST_F(Hc50State, ALotThatKeepsFailingMakesWayButIsNeverDropped) {
  StartPolling();
  Answer(Running("L1"));
  ASSERT_EQ(After(4001), kStatus);
  Answer(kIdle);
  // Twenty rounds match kRequestsPerTurn. L1 stays at the front throughout because there is no
  // other lot to go first. The last round leaves its status request open, so that the answer
  // naming L2 can take it.
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(After(101), Report("L1"));
    Answer(Answer200("{\"name\":\"Error\"}"));
    ASSERT_EQ(After(4001), kStatus);
    if (i < 19) Answer(kIdle);
  }
  Answer(Running("L2"));
  ASSERT_EQ(After(4001), kStatus);
  Answer(kIdle);
  // Queuing L2 behind the exhausted L1 turned the order L1, L2 into L2, L1 and cleared the counts,
  // so L2 is fetched first and L1 follows with a fresh turn.
  FetchLot("L2");
  Answer(kIdle);
  ASSERT_EQ(After(4001), kStatus);
  Answer(kIdle);
  FetchLot("L1");  // its turn again
  Answer(kIdle);
  EXPECT_EQ(After(4001), kStatus);
  EXPECT_TRUE(Work().Lots().empty());
}

TEST_F(Hc50State, HostileLotsAreRefusedAndATimeOutStartsAgainWithTheDeviceInformation) {
  StartPolling();
  Answer(Running("L1&id=x"));
  ASSERT_EQ(After(4001), kStatus);
  Answer(Running("../L"));
  ASSERT_EQ(After(4001), kStatus);
  Answer(kIdle);
  // Had either name been queued, the idle answer would have led to a report request after 101 ms.
  // Another status poll shows that the queue stayed empty.
  EXPECT_EQ(After(4001), kStatus);
  EXPECT_EQ(After(40001), "");  // timed out
  EXPECT_EQ(After(0), "");
  EXPECT_EQ(After(101), "GET /api/json/deviceinfo HTTP/1.1");
}

class Hc50Device : public DeviceTest {
 protected:
  Hc50Device() : DeviceTest("protocols/duerr_hc50/tests") {}
};

TEST_F(Hc50Device, TheReportAndTheChunkedPdfOfTheLotReachTheParserWhole) {
  Start("hc50_device.py", {}, CLSID_ComProtocolHttpDuerrHc50, {});
  ASSERT_TRUE(RunUntil([&] { return Stream().find("KeloDataReportPdf") != std::string::npos; }))
      << ::testing::PrintToString(Requests());
  std::string pdf = "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\n";
  // Covers each byte value once, including zero and the line-end characters, so a step that
  // treated the PDF as text would change the expected Base64.
  for (int i = 0; i < 256; ++i) pdf += static_cast<char>(i);
  pdf += "\n%%EOF\n";
  const std::string block = "{\"KeloDataReportPdf\":{\"base64List\":\n[\n{\"base64\":\"" +
                            corelib::CBase64::Encode(pdf.data(), pdf.size()) + "\"}]}\n}";
  ASSERT_TRUE(RunUntil([&] { return Stream().find(block) != std::string::npos; })) << Stream();
  std::vector<std::string> paths = Paths();
  std::vector<std::string> expected = {"GET /api/json/deviceinfo", "GET /api/json/status",
                                       "GET /api/json/status",     "GET /api/json/status",
                                       "GET /api/json/report?id=L7", "GET /api/json/status",
                                       "GET /api/json/reportpdf?id=L7"};
  // Polling goes on while the test runs, so the number of later requests is open and only the
  // beginning of the list is compared.
  ASSERT_GE(paths.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.begin() + expected.size()), expected);
  EXPECT_NE(Stream().find("{\"KeloDataReport\":{\"name\": \"Report\", \"lot\": \"L7\""), std::string::npos);
}

}  // namespace
}  // namespace kelo::duerr::testing
