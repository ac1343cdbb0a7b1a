// The Zared 85xx30 protocol: driven call by call under a stepped clock for
// its choice of requests, its list rules and its paging, and against a
// simulated device through the socket transport, whose blocks xmllint
// accepts as XML.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "protocols/testing/http_device_test.h"
#include "protocols/http/testing/stepped_state_test.h"
#include "protocols/zared_xml/protocol_state_zared_85xx30.h"

namespace kelo::zared::testing {

using kelo::protocols::CLSID_ComProtocolHttpZared85xx30;

namespace {

using kelo::http::testing::DeviceTest;
using kelo::http::testing::SteppedStateTest;

// Content-Length is counted from the body, so the answer is whole as soon as its last byte is in.
std::string Page(const std::string& body, const char* type = "text/xml", const char* status = "200 OK") {
  return std::string("HTTP/1.0 ") + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}
// The tests use 1 and 2 for a device that may be asked for its list and 5 for a busy one.
std::string State(int value) {
  return Page("<info><device_state><val>" + std::to_string(value) + "</val></device_state></info>");
}
// The blanks around each id are deliberate: an id has to be trimmed before it goes into a request.
std::string List(const std::vector<int>& ids) {
  std::string body = "<list>";
  for (int id : ids) body += "<protocol><id> " + std::to_string(id) + " </id></protocol>";
  return Page(body + "</list>");
}
// The length is the number of records in this page and moves the next offset on; the total tells
// when the graphic is complete.
std::string Graphic(int length, int total) {
  return Page("<graphic><record_count_length>" + std::to_string(length) +
              "</record_count_length><record_count_total>" + std::to_string(total) +
              "</record_count_total></graphic>");
}

// Requests are compared as whole lines. No test here sets a language, so en-GB in the block
// request is the working set's default.
const std::string kState = "GET /info.xml HTTP/1.0";
const std::string kList = "GET /process_data.xml HTTP/1.0";
std::string Cycle(int id) {
  return "GET /process_data_block.xml?protocol_id=" + std::to_string(id) + "&language=en-GB HTTP/1.0";
}
std::string GraphicAt(int id, int offset) {
  return "GET /process_data_graphic.xml?protocol_id=" + std::to_string(id) + "&offset=" + std::to_string(offset) +
         "&length=200 HTTP/1.0";
}

class Zared85xx30State : public SteppedStateTest {
 protected:
  // The cast is unchecked: call this only after Use has put a CProtocolStateZared85xx30 in place.
  CWorkingSetZared85xx30& Work() { return static_cast<CProtocolStateZared85xx30&>(*state_).Work(); }
  // A new protocol with the last cycle (none when empty), asked for the list.
  void StartListing(const std::string& last_cycle, bool initial = false) {
    // A fresh state for each call keeps one table case from seeing the jobs or the last cycle of
    // another. The values go straight into the working set, past SetStationAddress.
    Use([] { return new CProtocolStateZared85xx30; });
    if (!last_cycle.empty()) Work().LastCycle().Set(last_cycle, 2);
    Work().InitialRequest().SetValue(initial);
    // The first request is due after 4000 ms: nothing at 0 or 3999, the state at 4001.
    ASSERT_EQ(After(0), "");
    ASSERT_EQ(After(3999), "");
    ASSERT_EQ(After(2), kState);
    Answer(State(1));
    ASSERT_EQ(After(4001), kList);
  }
};

// Of 105, 104, 103 and 106 two become jobs, 104 before 105. 106 stands behind the last cycle and
// is not asked for, although its number is higher.
TEST_F(Zared85xx30State, NewIdsAreFetchedOldestFirstWithTheirGraphicsInPages) {
  StartListing("103");
  Answer(List({105, 104, 103, 106}));  // the scan stops at 103
  EXPECT_EQ(After(4001), Cycle(104));
  Answer(Page("<block><state>active</state></block>"));
  EXPECT_EQ(After(4001), Cycle(104));  // asked again until finished
  // The state is compared without regard to case or surrounding blanks; until it reads finished,
  // the graphic is not asked for.
  Answer(Page("<block><state> Finished </state></block>"));
  EXPECT_EQ(After(4001), GraphicAt(104, 0));
  Answer(Graphic(200, 300));
  // Graphic pages follow each other after 2000 ms, half the delay of the other requests.
  EXPECT_EQ(After(1999), "");
  EXPECT_EQ(After(2), GraphicAt(104, 200));
  // A page without a length does not move the offset, never back.
  Answer(Page("<graphic><record_count_total>300</record_count_total></graphic>"));
  EXPECT_EQ(After(2001), GraphicAt(104, 200));
  // 200 + 100 reaches the total of 300, which ends the graphic of 104 and frees the way for 105.
  Answer(Graphic(100, 300));
  EXPECT_EQ(After(2001), Cycle(105));
  Answer(Page("<block><state>finished</state></block>"));
  EXPECT_EQ(After(4001), GraphicAt(105, 0));
  // A total of 0 is complete with its first page, so no second one is asked for.
  Answer(Graphic(0, 0));
  // Nothing left and the list read a moment ago: the device state.
  EXPECT_EQ(After(2001), kState);
  EXPECT_NE(results_.find("<KeloDataStateHeaders>\n"), std::string::npos);
  EXPECT_NE(results_.find("<KeloDataSpuprosContent>\n<list>"), std::string::npos);
}

TEST_F(Zared85xx30State, TheListRulesOfTheLastCycleAndTheInitialRequest) {
  struct Case {
    const char* name;
    std::string last;
    bool initial;
    std::string next;
  } cases[] = {
      {"the first read only learns the last cycle", "", false, kState},
      {"the initial request takes every id", "", true, Cycle(103)},
      {"the initial request ignores the last cycle", "105", true, Cycle(103)},
  };
  // Without a last cycle and without the initial request, 105 is only remembered and the state
  // follows. With the initial request all three ids are jobs, and 103, last in the list, comes
  // first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartListing(c.last, c.initial);
    Answer(List({105, 104, 103}));
    EXPECT_EQ(After(4001), c.next);
  }
  // StartListing replaced the state for each case, so this reads the working set of the last one.
  EXPECT_EQ(Work().LastCycle().Get(), "105");
}

TEST_F(Zared85xx30State, ABusyDeviceIsNotListedAndHostileIdsAreRefused) {
  StartListing("1");
  // The id 0 gives no job: once 7 is done, the device state follows.
  Answer(List({7, 0}));
  ASSERT_EQ(After(4001), Cycle(7));
  // The refusal is still handed to the parser, but it does not say finished, so block 7 stays due
  // and is asked for again.
  Answer(Page("<html>busy</html>", "text/html", "503 Service Unavailable"));
  // An answer that is not XML travels in base64.
  EXPECT_NE(results_.find("<KeloDataCycleContent>\n<base64>PGh0bWw+YnVzeTwvaHRtbD4=</base64>\n"
                          "</KeloDataCycleContent>\n"),
            std::string::npos);
  ASSERT_EQ(After(4001), Cycle(7));
  Answer(Page("<block><state>finished</state></block>"));
  ASSERT_EQ(After(4001), GraphicAt(7, 0));
  Answer(Graphic(0, 0));
  ASSERT_EQ(After(2001), kState);
  // After state 5 the device is asked for its state again instead of the list; state 2 opens the
  // list.
  Answer(State(5));
  EXPECT_EQ(After(4001), kState);
  Answer(State(2));
  ASSERT_EQ(After(4001), kList);  // read again at once after the busy state
  // Ids end up in the request line, so a text like 19&x=1, which would add a query parameter, must
  // not become a job. The plain 12 is the one asked for.
  Answer(Page("<list><id>19&amp;x=1</id><id>12 x</id><id>12</id><id>../8</id></list>"));
  EXPECT_EQ(After(4001), Cycle(12));
}

TEST_F(Zared85xx30State, AFailedAnswerStartsAgainWithTheDeviceStateAndKeepsTheJob) {
  StartListing("103");
  Answer(List({104}));
  ASSERT_EQ(After(4001), Cycle(104));
  Answer(Page("<block><state>finished</state></block>"));
  ASSERT_EQ(After(4001), GraphicAt(104, 0));
  // These bytes end like a header block but have no HTTP status line, so the answer fails.
  Tick("garbage\r\n\r\n");
  EXPECT_EQ(After(0), "");
  EXPECT_EQ(After(3999), "");
  EXPECT_EQ(After(2), kState);
  Answer(State(1));
  // The list is not read again: the working set kept cycle 104 and its finished block, and the
  // conversation resumes at the graphic.
  EXPECT_EQ(After(4001), GraphicAt(104, 0));
}

TEST_F(Zared85xx30State, AnAnswerCutShortGivesTheParserNoContent) {
  StartListing("103");
  Answer(List({104}));
  ASSERT_EQ(After(4001), Cycle(104));
  // A chunked page is handed on piece by piece; this one stops before its
  // last chunk.
  Tick("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\n\r\n"
       "17\r\n<block><state>finished<\r\n");
  // The chunk itself is complete, its size 17 being hexadecimal for 23 bytes, but the chunk of
  // size 0 that ends a body never comes.
  Tick();
  std::string request;
  // Up to 600 s of stepped time leave room for the frame's timeout of 60 s and the delay before
  // the new start.
  for (int second = 0; second < 600 && request != kState; ++second) request = After(1000);
  ASSERT_EQ(request, kState);
  // A page cut short and closed would read as a whole block.
  EXPECT_EQ(results_.find("<block>"), std::string::npos) << results_;
  Answer(State(1));
  // The content must begin right after its opening tag: nothing held back from the failed answer
  // may slip in before the next one.
  EXPECT_NE(results_.find("Content>\n<info><device_state><val>1</val></device_state></info></"), std::string::npos)
      << results_;
}

class Zared85xx30Device : public DeviceTest {
 protected:
  Zared85xx30Device() : DeviceTest("protocols/zared_xml/tests") {}
};

TEST_F(Zared85xx30Device, TheNewProtocolsReachTheParserAsBlocksThatXmllintAccepts) {
  // The end of a body is found in two ways, by its counted length or by the closed connection, and
  // content is written only at that end, so both are run.
  for (bool close : {false, true}) {
    SCOPED_TRACE(close ? "close-delimited" : "Content-Length");
    std::vector<std::string> arguments;
    if (close) arguments.push_back("--close");
    // Parameter 40 carries the last cycle, so 104 and 105 are new to the protocol.
    Start("zared_85xx30_device.py", arguments, CLSID_ComProtocolHttpZared85xx30, {{40, "103"}});
    const std::string last = "GET /process_data_graphic.xml?protocol_id=105&offset=200&length=200";
    ASSERT_TRUE(RunUntilRequested(last)) << ::testing::PrintToString(Requests());
    // The blocks up to the end of the last graphic; the protocol goes on
    // polling the state, so more may follow before the check looks.
    std::string blocks;
    // The request for the last page is seen before its answer is through, hence this second wait:
    // first for the page of 105 at offset 200, then for the closing tag behind it. The last inside
    // the lambda is a position and hides the string outside.
    ASSERT_TRUE(RunUntil([&] {
      const std::string all = Stream();
      const std::string end = "</KeloDataGraphicContent>\n";
      const size_t last = all.find("<id>105</id><record_count_offset>200<");
      const size_t closed = last == std::string::npos ? last : all.find(end, last);
      if (closed == std::string::npos) return false;
      blocks = all.substr(0, closed + end.size());
      return true;
    }));
    std::vector<std::string> expected = {
        "GET /info.xml", "GET /process_data.xml", "GET /process_data_block.xml?protocol_id=104&language=en-GB",
        "GET /process_data_graphic.xml?protocol_id=104&offset=0&length=200",
        "GET /process_data_graphic.xml?protocol_id=104&offset=200&length=200",
        "GET /process_data_block.xml?protocol_id=105&language=en-GB",
        "GET /process_data_graphic.xml?protocol_id=105&offset=0&length=200", last};
    std::vector<std::string> paths = Paths();
    // The size is checked first because the range below would otherwise run past the end. Only the
    // leading requests are compared, as state polling may have added more.
    ASSERT_GE(paths.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.begin() + expected.size()), expected);
    const auto file = log_folder_.path() / "blocks.xml";
    // The blocks have no common root, which XML demands, so one is put around them. The temporary
    // stream closes at the end of this statement, so the file is complete before xmllint reads it.
    std::ofstream(file) << "<blocks>\n" << blocks << "</blocks>\n";
    std::string command = "xmllint --noout '" + file.string() + "' 2>&1";
    EXPECT_EQ(kelo::http::testing::RunCommand(command), 0) << blocks;
    std::filesystem::remove(file);
    Stop();
  }
}

}  // namespace
}  // namespace kelo::zared::testing
