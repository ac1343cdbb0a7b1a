/*
 * Runs a complete test parser inside a test host and watches it from outside, through the link
 * state, the stored records and the items sent. Attach connects the two, Feed delivers text, and
 * Tick lets the parser look at a clock that the test moves by hand. Lines such as START, TEXT,
 * QUIET and END steer the parser between Disconnected, Connected and Recording. Other tests cover
 * time-outs, refusals by the host, the argument checks of the interface, and replays of one input
 * in different pieces.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/framework/tests/test_parser.h"

using kelo::parsers::gcsConnectedTimeout;
using kelo::parsers::gcsRecordingFlags;
using kelo::parsers::gcsRecordingTimeout;
using kelo::parsers::gcsRequestHandling;

namespace {

using namespace kelo::parsers;
using namespace kelo::parsers::testing;
using kelo::parsers::IParser;
using kelo::corelib::CKeloStorage;

class ParserEngineTest : public ::testing::Test {
 protected:
  void Attach(std::map<int, int> settings = {}) {
    parser = MakeTestParser(std::move(settings));
    // A failed ASSERT in here leaves this helper, not the test that called it.
    ASSERT_TRUE(parser);
    ASSERT_EQ(host.Attach(parser.Get()), S_OK);
  }

  // The host is declared first, so the fixture's reference to the parser is released before the
  // host goes.
  CTestHost host;
  CComPtr<IParser> parser;
};

TEST_F(ParserEngineTest, StatesFollowTheDeviceWithTheLinkState) {
  Attach();
  EXPECT_EQ(host.Tick(), S_OK);
  EXPECT_EQ(host.GetLinkState(), kLinkDisconnected);
  host.Feed("QUIET\r\n");  // a line seen: the device is present
  EXPECT_EQ(host.GetLinkState(), kLinkConnected);
  host.Feed("START 12\r\nTEXT first line\r\nTEXT second\r\n");
  EXPECT_EQ(host.GetLinkState(), kLinkRecording);
  ASSERT_EQ(host.Records().size(), 1u);
  host.Feed("END\r\n");
  EXPECT_EQ(host.GetLinkState(), kLinkConnected);
  std::string dump = DumpStorage(host.Records()[0]);
  EXPECT_NE(dump.find(DumpedText("first line\n")), std::string::npos) << dump;
  EXPECT_NE(dump.find(DumpedText("second\n")), std::string::npos) << dump;
  host.Feed("TEXT after the end\r\n");
  EXPECT_EQ(DumpStorage(host.Records()[0]), dump);
  // Silence beyond the Connected time-out: back to Disconnected.
  host.Clock().Advance(30001);
  // The clock stands at one beyond the default of 30000, and the state is looked at after a Tick
  // has let the parser compare.
  host.Tick();
  EXPECT_EQ(host.GetLinkState(), kLinkDisconnected);
}

// The values of a seal are the sealing recording's to lay out: the generic
// recording consumes them and writes nothing of them into the record.
TEST(ParserEngineSealTest, TheValuesOfASealLeaveTheGenericRecordAsItWas) {
  // Each call has a host and a parser of its own, so the two records share no state. The lambda
  // returns a value, which rules out ASSERT; hence the check for an empty list before the first
  // record is read.
  auto record_of = [](const std::string& lines) {
    CTestHost host;
    CComPtr<IParser> parser = MakeTestParser({});
    EXPECT_EQ(host.Attach(parser.Get()), S_OK);
    host.Feed(lines);
    EXPECT_EQ(host.Records().size(), 1u);
    return host.Records().empty() ? std::string() : DumpStorage(host.Records()[0]);
  };
  const std::string with_seal = record_of("QUIET\r\nSTART 12\r\nSEAL 17\r\nTEXT row\r\nEND\r\n");
  EXPECT_EQ(with_seal, record_of("QUIET\r\nSTART 12\r\nTEXT row\r\nEND\r\n"));
  // Two records that both lacked the text would also be equal, so the row itself is looked for.
  EXPECT_NE(with_seal.find(DumpedText("row\n")), std::string::npos) << with_seal;
}

TEST_F(ParserEngineTest, TimeOutsCompareAgainstTheFrozenClock) {
  Attach({{gcsConnectedTimeout, 1000}, {gcsRecordingTimeout, 5000}});
  host.Feed("QUIET\r\n");
  host.Clock().Advance(1000);
  host.Tick();
  EXPECT_EQ(host.GetLinkState(), kLinkConnected);  // not yet beyond
  host.Clock().Advance(1);
  host.Tick();
  EXPECT_EQ(host.GetLinkState(), kLinkDisconnected);

  // A cycle may start straight from Disconnected, without a line that first makes the device
  // present.
  host.Feed("START 1\r\n");
  EXPECT_EQ(host.GetLinkState(), kLinkRecording);
  host.Clock().Advance(4000);
  host.Feed("QUIET\r\n");  // a line is activity
  host.Clock().Advance(4000);
  // 8000 have passed since START but 4000 since the last line, and the limit of 5000 counts from
  // the latter.
  host.Tick();
  EXPECT_EQ(host.GetLinkState(), kLinkRecording);
  // Makes 5001 since QUIET, the first value beyond the limit.
  host.Clock().Advance(1001);
  host.Tick();  // a cycle start and then nothing: it ends by its time-out
  EXPECT_EQ(host.GetLinkState(), kLinkConnected);
}

TEST_F(ParserEngineTest, RecordingTimeOutFromWaitTimeOwnValueOrKey) {
  // The wait time is given in seconds: 90 becomes 90000. Zero and negative values fall back to the
  // default of 60000, and a TIMEOUT line from the device overrides the wait time with a value in
  // milliseconds.
  struct Case {
    LONG waitTime;
    const char* extra;
    ULONGLONG timeout;
  } cases[] = {{0, "", 60000}, {-1, "", 60000}, {90, "", 90000}, {90, "TIMEOUT 2000\r\n", 2000}};
  for (const Case& c : cases) {
    CTestHost local;
    CComPtr<IParser> p = MakeTestParser();
    local.SetWaitTime(c.waitTime);
    ASSERT_EQ(local.Attach(p.Get()), S_OK);
    local.Feed(std::string("START 1\r\n") + c.extra);
    // Exactly at the limit the cycle still runs; the single step further below ends it.
    local.Clock().Advance(c.timeout);
    local.Tick();
    EXPECT_EQ(local.GetLinkState(), kLinkRecording) << c.waitTime << " " << c.extra;
    local.Clock().Advance(1);
    local.Tick();
    EXPECT_EQ(local.GetLinkState(), kLinkConnected) << c.waitTime << " " << c.extra;
  }
}

TEST_F(ParserEngineTest, NopLinesAreNoActivityWhenConfigured) {
  Attach({{gcsRecordingTimeout, 1000}, {gcsRecordingFlags, 1}});
  host.Feed("START 1\r\n");
  host.Clock().Advance(600);
  host.Feed("QUIET\r\n");
  host.Clock().Advance(600);
  // QUIET no longer restarts the time here, so 600 and 600 add up to 1200 against a limit of 1000.
  // No Tick is needed to notice it.
  host.Feed("QUIET\r\n");  // checked after the token: already beyond
  EXPECT_EQ(host.GetLinkState(), kLinkConnected);
}

TEST_F(ParserEngineTest, LinkStateMovesOnlyAmongItsOwnValues) {
  // Set before attaching. The parser must neither overwrite this state nor ask for a record while
  // it stands.
  host.SetLinkState(kLinkStopped);
  Attach();
  host.Feed("QUIET\r\nSTART 1\r\n");
  EXPECT_EQ(host.GetLinkState(), kLinkStopped);
  EXPECT_TRUE(host.Records().empty());
  EXPECT_EQ(host.RecordRequests(), 0);
}

TEST_F(ParserEngineTest, AHostThatRefusesTheRecordKeepsTheParserConnected) {
  Attach();
  host.SetRefuseRecords(true);
  host.Feed("START 1\r\nTEXT lost\r\n");
  // One request for two lines: after the refusal the TEXT line does not ask again.
  EXPECT_EQ(host.RecordRequests(), 1);
  EXPECT_EQ(host.GetLinkState(), kLinkConnected);
}

TEST_F(ParserEngineTest, MarkersStartAndEndCycles) {
  // The pair 1, 0 depends on the state: while Connected the 0 merely cancels the 1, while
  // Recording it ends the cycle. A 0 with no 1 before it does the reverse, starting a cycle and
  // leaving a running one alone.
  Attach();
  host.Feed("QUIET\r\nMARK 1\r\nMARK 0\r\n");  // marker 1 is taken back by the first 0
  EXPECT_EQ(host.GetLinkState(), kLinkConnected);
  host.Feed("MARK 0\r\n");
  EXPECT_EQ(host.GetLinkState(), kLinkRecording);
  host.Feed("MARK 0\r\n");  // 0 without 1 during the cycle does not end it
  EXPECT_EQ(host.GetLinkState(), kLinkRecording);
  host.Feed("MARK 1\r\nMARK 0\r\n");
  EXPECT_EQ(host.GetLinkState(), kLinkConnected);
}

TEST_F(ParserEngineTest, RequestEndsTheCycleOnlyWhenConfigured) {
  for (int key9 : {0, 1}) {
    CTestHost local;
    CComPtr<IParser> p = MakeTestParser({{gcsRequestHandling, key9}});
    ASSERT_EQ(local.Attach(p.Get()), S_OK);
    local.Feed("START 1\r\n");
    // The request succeeds with either setting; what differs is whether the cycle ends.
    EXPECT_EQ(local.RequestEnd(), S_OK);
    EXPECT_EQ(local.GetLinkState(), key9 ? kLinkConnected : kLinkRecording) << key9;
    // A request with another value is answered with S_OK as well.
    CComVariant other;
    other.vt = VT_I4;
    other.lVal = 2;
    EXPECT_EQ(p->Request(local.Transport(), other, CComVariant(), nullptr), S_OK);
  }
}

TEST_F(ParserEngineTest, SendsAndControlsReachTheTransport) {
  host.SetParserFlags(kParserFlagReconnectOnTimeout);
  Attach({{gcsConnectedTimeout, 100}});
  host.Feed("SEND ACK\r\n");  // answered, and no sign of presence
  EXPECT_EQ(host.GetLinkState(), kLinkDisconnected);
  // QUIET makes the device present first, because the Connected time-out below cannot run out
  // while Disconnected.
  host.Feed("QUIET\r\nSEND again\r\n");
  ASSERT_EQ(host.Sent().size(), 2u);
  EXPECT_EQ(host.Sent()[0].kind, SentItem::kSend);
  EXPECT_EQ(std::u16string(host.Sent()[0].value.bstrVal), u"ACK");
  host.Clock().Advance(101);
  host.Tick();
  // The time-out adds a third item behind the two sends, a control and not a text, as the
  // reconnect flag was set before attaching.
  ASSERT_EQ(host.Sent().size(), 3u);
  EXPECT_EQ(host.Sent()[2].kind, SentItem::kControl);
  EXPECT_EQ(host.Sent()[2].value.vt, VT_I4);
  EXPECT_EQ(host.Sent()[2].value.lVal, 1);
}

TEST_F(ParserEngineTest, PutDataTakesBytesAndTicksOnly) {
  Attach();
  CComVariant time;
  time.vt = VT_DECIMAL;
  time.decVal.Lo64 = 123456;
  // Empty and null values count as no data and succeed. The text case holds a valid START line, so
  // accepting it by mistake would also open a record, which is checked at the end.
  struct Case {
    VARTYPE vt;
    HRESULT expected;
  } cases[] = {{VT_EMPTY, S_OK}, {VT_NULL, S_OK}, {VT_BSTR, E_INVALIDARG}, {VT_I4, E_INVALIDARG},
               {VT_ARRAY | VT_VARIANT, E_INVALIDARG}};
  for (const Case& c : cases) {
    CComVariant data;
    if (c.vt == VT_BSTR) data = CComVariant("START 1\r\n");
    if (c.vt == VT_I4) data = CComVariant(7);
    if (c.vt == VT_NULL) data.vt = VT_NULL;
    if (c.vt == (VT_ARRAY | VT_VARIANT)) {
      data.vt = VT_ARRAY | VT_VARIANT;
      // An array is not enough; the element type has to be bytes.
      data.parray = SafeArrayCreateVector(VT_VARIANT, 0, 1);
    }
    EXPECT_EQ(parser->PutData(time, data, host.Transport()), c.expected) << c.vt;
  }
  CComVariant nullArray;
  nullArray.vt = VT_ARRAY | VT_UI1;
  nullArray.parray = nullptr;
  EXPECT_EQ(parser->PutData(time, nullArray, host.Transport()), E_INVALIDARG);
  // Takes the array type off again, so that the destructor has no null array to clear.
  nullArray.vt = VT_EMPTY;
  CComVariant empty;
  empty.vt = VT_ARRAY | VT_UI1;
  // An array without elements is valid input, unlike the missing array above.
  empty.parray = SafeArrayCreateVector(VT_UI1, 0, 0);
  EXPECT_EQ(parser->PutData(time, empty, host.Transport()), S_OK);
  EXPECT_TRUE(host.Records().empty());
  LONG options = 0;
  EXPECT_EQ(parser->get_Options(&options), S_OK);
  EXPECT_EQ(options, 1024);
}

TEST_F(ParserEngineTest, DescribeWriteAndReset) {
  Attach();
  // The two methods answer a null argument with different codes.
  EXPECT_EQ(parser->DescribeDevice(nullptr), E_FAIL);
  EXPECT_EQ(parser->WriteParserInfo(nullptr), E_INVALIDARG);
  EXPECT_EQ(parser->WriteParserInfo(host.Device().GetDispatch()), S_OK);
  CKeloStorage section = host.Device().GetStorage(kClassParserSection);
  ASSERT_TRUE(section.IsValid());
  EXPECT_STREQ(section.GetProperty(kPropertyParserClsid).Build().GetString(), CTestParser::kClsid);

  // The last line is left open on purpose. Its bytes outlive the Reset and are completed to "TEXT
  // half line" afterwards, when no cycle is running, so they must not appear in the record.
  host.Feed("START 1\r\nTEXT kept\r\nTEXT half");
  ASSERT_EQ(host.Records().size(), 1u);
  EXPECT_EQ(parser->Reset(), S_OK);  // ends the cycle, keeps the buffered bytes
  host.Feed(" line\r\n");
  EXPECT_EQ(host.GetLinkState(), kLinkConnected);
  std::string dump = DumpStorage(host.Records()[0]);
  EXPECT_NE(dump.find(DumpedText("kept")), std::string::npos);
  EXPECT_EQ(dump.find(DumpedText("half")), std::string::npos);
}

TEST(ParserReplayTest, WholeByteByByteAndEverySplitGiveTheSameRecord) {
  // Mixes CR LF, LF CR, a lone CR and a lone LF, and puts a TAB in place of the blank after TEXT.
  // Lines before START and after END belong to no record.
  const std::string fixture =
      "noise\r\nSTART 42\r\nTEXT Stérilisation 134\xC2\xB0" "C\r\nTEXT\ttab\n\rQUIET\rTEXT last\nEND\r\nafter\r\n";
  std::string difference;
  // Takes a factory because each way of replaying needs a parser with no earlier input.
  ReplayResult whole = ReplayAllWays([] { return MakeTestParser(); }, fixture, &difference);
  EXPECT_EQ(difference, "");
  ASSERT_EQ(whole.records.size(), 1u);
  EXPECT_NE(whole.records[0].find(DumpedText("St\xE9rilisation 134\xB0" "C")), std::string::npos) << whole.records[0];
  EXPECT_NE(whole.records[0].find(DumpedText("\ntab\n")), std::string::npos) << whole.records[0];
}

TEST(ParserReplayTest, BadInputNeitherCrashesNorGrows) {
  CTestHost host;
  CComPtr<IParser> parser = MakeTestParser({{gcsRecordingTimeout, 2000}});
  ASSERT_EQ(host.Attach(parser.Get()), S_OK);
  std::string garbage;
  unsigned seed = 12345;
  for (int i = 0; i < 50000; ++i) {
    // Unsigned arithmetic wraps, so the same bytes come out on each run. The upper bits are used
    // because the low bits of such a generator repeat after a short period.
    seed = seed * 1103515245u + 12345u;
    garbage.push_back(static_cast<char>(seed >> 16));
  }
  EXPECT_EQ(host.Feed(garbage), S_OK);
  EXPECT_EQ(host.Feed(std::string(512 << 10, 'y')), S_OK);  // a long line without end
  // The length is passed since the text contains NULs. It ends within a four-byte sequence, which
  // is still open when the next feed begins; of the CR LF there, enough must survive to end the
  // long line before START.
  EXPECT_EQ(host.Feed(std::string("\0\0\xC3\0\xF0\x9F", 6)), S_OK);  // NULs, broken UTF-8
  EXPECT_EQ(host.Feed("\r\nSTART 9\r\n"), S_OK);
  EXPECT_EQ(host.GetLinkState(), kLinkRecording);
  host.Clock().Advance(2001);
  // 2001 is one beyond the configured limit, so after all the garbage the time-out still works as
  // usual.
  EXPECT_EQ(host.Tick(), S_OK);
  EXPECT_EQ(host.GetLinkState(), kLinkConnected);
}

}  // namespace
