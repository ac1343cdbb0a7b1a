// The Zared DGS web service protocol: driven call by call under a stepped
// clock for its requests, its charge rule, its faults and its back-off,
// and against a SOAP service on loopback through the socket transport.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocols/testing/http_device_test.h"
#include "protocols/http/testing/stepped_state_test.h"
#include "protocols/zared_xml/protocol_state_zared_dgs.h"

namespace kelo::zared::testing {

using kelo::protocols::CLSID_ComProtocolHttpZaredDgs;

namespace {

using kelo::http::testing::DeviceTest;
using kelo::http::testing::SteppedStateTest;

// Content-Length covers the whole envelope. The status can be changed to make the same kind of
// body a failed answer.
std::string Soap(const std::string& inner, const char* status = "200 OK") {
  std::string body = "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>" + inner +
                     "</soap:Body></soap:Envelope>";
  return std::string("HTTP/1.1 ") + status + "\r\nContent-Type: application/soap+xml\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}
// The counter goes in unescaped, which lets a test plant markup in it.
std::string Charge(const std::string& counter, int available, const std::string& number) {
  return Soap("<r><charge><chargeCounter>" + counter + "</chargeCounter><chargeDataAvailable>" +
              std::to_string(available) + "</chargeDataAvailable><nr>" + number + "</nr></charge></r>");
}
const std::string kFault = Soap("<soap:Fault><soap:Reason>busy</soap:Reason></soap:Fault>", "500 Internal Server Error");

class ZaredDgsState : public SteppedStateTest {
 protected:
  // Valid only after StartPolling has put a CProtocolStateZaredDgs in place, as the cast is
  // unchecked.
  CWorkingSetZaredDgs& Work() { return static_cast<CProtocolStateZaredDgs&>(*state_).Work(); }
  // The operation of what the protocol sends after ms, or empty.
  std::string OperationAfter(ULONGLONG ms) {
    clock_.Advance(ms);
    return OperationOf(Tick());
  }
  // The answer, and the operation the protocol sends at once, or empty.
  std::string AnswerWith(const std::string& bytes) { return OperationOf(Answer(bytes)); }
  // Keeps the whole request for later checks and returns the name of the first element in the SOAP
  // body. The 15 skips the searched text itself, 13 characters of tag, the line break and the
  // opening bracket; the name ends at the blank before xmlns.
  std::string OperationOf(const std::string& request) {
    last_request_ = request;
    size_t body = last_request_.find("<soap12:Body>\n<");
    if (body == std::string::npos) return {};
    body += 15;
    return last_request_.substr(body, last_request_.find(' ', body) - body);
  }
  // A new protocol for the host, its basic information answered.
  void StartPolling() {
    // The first request is due after 1000 ms. The state request follows the answer to it without a
    // pause, so AnswerWith already returns it.
    Use([] { return new CProtocolStateZaredDgs; });
    Work().Host() = "dgs.local";
    ASSERT_EQ(OperationAfter(0), "");
    ASSERT_EQ(OperationAfter(1001), "GetBasicMachineInfo");
    ASSERT_EQ(AnswerWith(Soap("<info/>")), "GetMachineStateInfo");
  }
  // Overwritten by every call of OperationAfter and AnswerWith, also with an empty text when
  // nothing was sent, so check it right after the request in question.
  std::string last_request_;
};

TEST_F(ZaredDgsState, RequestsAreSoap12PostsOverHttp11ThatNameTheHost) {
  StartPolling();
  // 332 is the size of the envelope in bytes: any change to its text or to the operation's name
  // changes this number.
  EXPECT_EQ(last_request_.substr(0, last_request_.find("\r\n\r\n")),
            "POST /Service/DGSWebService.asmx HTTP/1.1\r\nHost: dgs.local\r\n"
            "Content-Type: application/soap+xml; charset=utf-8\r\nContent-Length: 332");
  EXPECT_NE(last_request_.find("\r\n\r\n<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<soap12:Envelope xmlns:xsi="),
            std::string::npos);
  EXPECT_NE(last_request_.find("<GetMachineStateInfo xmlns=\"http://tempuri.org/\">\n</GetMachineStateInfo>\n"
                               "</soap12:Body>\n</soap12:Envelope>\n"),
            std::string::npos);
}

// The steps build on each other, since one working set runs through them all. Step three fetches
// charge 7 for its new number alone, although no data is announced; step four fetches 8 because 7
// was the last one fetched; step five finds 8 already fetched.
TEST_F(ZaredDgsState, AChargeIsFetchedWhenItsDataIsNewOrItsNumberChanges) {
  struct Step {
    const char* name;
    std::string counter;
    int available;
    std::string number;
    bool fetch;
  } steps[] = {
      {"the first answer's number is only learnt", "7", 0, "1", false},
      {"nothing new", "7", 0, "1", false},
      {"a new number", "7", 0, "2", true},
      {"data of a charge not fetched yet", "8", 1, "2", true},
      {"data of the charge fetched last", "8", 1, "2", false},
  };
  StartPolling();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    Answer(Charge(s.counter, s.available, s.number));
    if (!s.fetch) {
      // Without a charge to fetch, the state is polled again after 500 ms.
      EXPECT_EQ(OperationAfter(501), "GetMachineStateInfo");
      continue;
    }
    // A charge that is due is asked for after 1000 ms, by the counter of the answer just given.
    ASSERT_EQ(OperationAfter(1001), "GetMachineProcessProtocolInfo");
    EXPECT_NE(last_request_.find("<chargeID>" + s.counter + "</chargeID>\n<startTimeInMs>2147483647</startTimeInMs>\n"),
              std::string::npos);
    Answer(Soap("<protocol/>"));
    // Fetched: the conversation starts again.
    ASSERT_EQ(OperationAfter(0), "");
    ASSERT_EQ(OperationAfter(1001), "GetBasicMachineInfo");
    // Brings the conversation back to state polling, where the next step expects it.
    ASSERT_EQ(AnswerWith(Soap("<info/>")), "GetMachineStateInfo");
  }
}

TEST_F(ZaredDgsState, AFaultDoesNotMarkTheChargeFetchedAndRetriesBackOff) {
  StartPolling();
  Answer(Charge("<x>&9", 1, "1"));
  ASSERT_EQ(OperationAfter(1001), "GetMachineProcessProtocolInfo");
  // The counter is escaped on its way into the request, so a device's text cannot open or close
  // elements there.
  EXPECT_NE(last_request_.find("<chargeID>&lt;x&gt;&amp;9</chargeID>"), std::string::npos);
  // Faults: asked again after 10 s, 20 s, 40 s, then each minute, ten times in all.
  const DWORD pauses[] = {10000, 20000, 40000, 60000, 60000, 60000, 60000, 60000, 60000};
  // Each try is pinned to within 3 ms: nothing 2 ms before the pause ends, the request 1 ms after
  // it. The pause doubles up to 40 s and is then held at 60 s. These nine faults and the one below
  // make ten.
  for (DWORD pause : pauses) {
    Answer(kFault);
    EXPECT_EQ(OperationAfter(pause - 2), "");
    EXPECT_EQ(OperationAfter(3), "GetMachineProcessProtocolInfo");
  }
  Answer(kFault);
  // The tenth fault starts the conversation again; the charge is still due.
  EXPECT_EQ(OperationAfter(0), "");
  EXPECT_EQ(OperationAfter(1001), "GetBasicMachineInfo");
  // Only a successful answer marks the charge as fetched, so after ten faults it is still due and
  // no counter is recorded.
  EXPECT_TRUE(Work().Fetch());
  EXPECT_TRUE(Work().LastFetched().empty());
  EXPECT_NE(results_.find("<soap:Fault>"), std::string::npos);  // faults are handed on
}

TEST_F(ZaredDgsState, AFailingStateRequestBacksOffAndASuccessStartsItOver) {
  StartPolling();
  // The pause starts at the normal 500 ms and doubles with every failure.
  const DWORD pauses[] = {500, 1000, 2000, 4000};
  for (DWORD pause : pauses) {
    Answer(Soap("<error/>", "503 Service Unavailable"));
    EXPECT_EQ(OperationAfter(pause - 2), "");
    EXPECT_EQ(OperationAfter(3), "GetMachineStateInfo");
  }
  // Silence counts as a failure too: the request times out after 10 s, and the next pause is 8000
  // ms, twice the last one.
  EXPECT_EQ(OperationAfter(10001), "");  // silent: timed out
  EXPECT_EQ(OperationAfter(8000), "GetMachineStateInfo");
  Answer(Charge("1", 0, "1"));
  // A good answer brings the pause back to 500 ms.
  EXPECT_EQ(OperationAfter(501), "GetMachineStateInfo");
}

class ZaredDgsDevice : public DeviceTest {
 protected:
  ZaredDgsDevice() : DeviceTest("protocols/zared_xml/tests") {}
};

// With two faults the charge is asked for three times, the last with success, and then the
// conversation starts again.
TEST_F(ZaredDgsDevice, TheNewChargeReachesTheParserAfterTheServiceFaultedTwice) {
  Start("zared_dgs_device.py", {"--faults", "2"}, CLSID_ComProtocolHttpZaredDgs, {});
  ASSERT_TRUE(RunUntil([&] { return Stream().find("<processProtocol>C-2</processProtocol>") != std::string::npos; }))
      << ::testing::PrintToString(Requests());
  // The conversation also opens with GetBasicMachineInfo, so the count is needed to tell the new
  // start from the first one. The test for empty comes first because back() needs an element.
  ASSERT_TRUE(RunUntil([&] {
    std::vector<std::string> r = Requests();
    return !r.empty() && r.back() == "GetBasicMachineInfo - 127.0.0.1" && r.size() > 7;
  })) << ::testing::PrintToString(Requests());
  std::vector<std::string> requests = Requests();
  std::vector<std::string> expected = {"GetBasicMachineInfo - 127.0.0.1",           "GetMachineStateInfo - 127.0.0.1",
                                       "GetMachineStateInfo - 127.0.0.1",           "GetMachineStateInfo - 127.0.0.1",
                                       "GetMachineStateInfo - 127.0.0.1",           "GetMachineProcessProtocolInfo C-2 127.0.0.1",
                                       "GetMachineProcessProtocolInfo C-2 127.0.0.1", "GetMachineProcessProtocolInfo C-2 127.0.0.1",
                                       "GetBasicMachineInfo - 127.0.0.1"};
  EXPECT_EQ(requests, expected);
}

}  // namespace
}  // namespace kelo::zared::testing
