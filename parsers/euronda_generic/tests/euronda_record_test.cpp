// The Euronda status-record parser: the values of a record, the cutter's
// waits and drops (lengths below, at and above a record's), how a cycle
// starts and ends for each phase, fault and error, the cycle counter, the
// silence, and the golden cycles however the stream is cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/binary_data/feed_head.h"
#include "parsers/binary_data/testing/refused_packets.h"
#include "parsers/euronda_generic/euronda_generic_family.h"
#include "parsers/euronda_generic/states_euronda.h"
#include "parsers/euronda_generic/tests/euronda_records.h"
#include "parsers/euronda_generic/token_euronda.h"
#include "parsers/framework/testing/record_statistics.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/golden_stream.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"

namespace kelo::parsers::euronda {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

namespace format = kelo::record_format;
using format::Section;
using kelo::parsers::stream::testing::CParserOnHost;
using namespace kelo::parsers::euronda::testing;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/euronda_generic/tests/";

// A plain function, because the golden check takes it as the factory for its parsers and Device
// builds its own from it.
CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<EurondaGenericFamily>>(); }

// The pointer looks into the given string, so for a temporary it ends with the full expression.
const BYTE* Bytes(const std::string& bytes) { return reinterpret_cast<const BYTE*>(bytes.data()); }

class Device : public CParserOnHost {
 public:
  Device() : CParserOnHost(Make(), AddFiveSensors) {}
  LONG CycleCounter() {
    return static_cast<LONG>(format::Read(Section(format::Section::Information), format::information::kCycleCounter));
  }
};

// The phase is hexadecimal text, so 10 means 16 and 34 means 52. Fault and error stay 0, and phase
// 0 gives a record that is not running, which is how several tests end a cycle.
Status Running(unsigned long long hundredths, const char* phase) {
  Status s;
  s.hundredths = hundredths;
  s.phase = phase;
  return s;
}

TEST(EurondaRecord, TheRecordsTextsAreReadFromTheirSlots) {
  Status s;
  // Five different bytes, so a lost or swapped byte would change the value.
  s.hundredths = 0x0102030405ULL;
  s.device_id = " E9 NEXT";
  s.cycle_counter = " 1a2 ";
  s.program = "6";
  s.phase = "3F";
  s.error = "27";
  // Readings become thousandths: 134.567 gives 134567, and 7.0009 gives 7000, where rounding would
  // give 7001.
  s.readings[0] = " 134.567 ";
  s.readings[1] = "-1.5";
  s.readings[2] = "x";
  s.readings[3] = "7.0009";
  // The record's string is gone after this statement, so the checks below also need a token that
  // holds its own values.
  const CTokenEurondaStatus token(Bytes(StatusRecord(s)));
  ASSERT_TRUE(token.IsValid());
  EXPECT_EQ(token.GetTime(), 0x0102030405ULL);
  EXPECT_EQ(token.GetDeviceId(), " E9 NEXT") << "taken as it is";
  EXPECT_EQ(token.GetCycleCounter(), 0x1A2u);
  EXPECT_EQ(token.GetProgram(), 6u);
  EXPECT_EQ(token.GetPhase(), 0x3Fu);
  EXPECT_EQ(token.GetError(), 39u);
  // Phase 63 alone would mean running; error 39 rules it out.
  EXPECT_FALSE(token.IsRunning());
  const auto& samples = token.Samples().Items();
  EXPECT_EQ(static_cast<LONG>(samples.at(kSensor01)), 134567);
  EXPECT_EQ(static_cast<LONG>(samples.at(kSensor02)), -1500);
  EXPECT_EQ(samples.count(kSensor03), 0u) << "an unreadable reading is no value";
  EXPECT_EQ(static_cast<LONG>(samples.at(kSensor04)), 7000) << "truncated";
  EXPECT_EQ(static_cast<LONG>(samples.at(kSensor05)), 1013);

  // A phase that is empty, not hexadecimal or signed spoils the whole record, unlike the reading x
  // above, which only loses its own sensor.
  for (const char* bad : {"", "G", "-1"}) {
    Status unreadable;
    unreadable.phase = bad;
    EXPECT_FALSE(CTokenEurondaStatus(Bytes(StatusRecord(unreadable))).IsValid()) << "phase '" << bad << "'";
  }
}

struct Cut {
  std::vector<unsigned> phases;
  unsigned left = 0;
};

// Appends the stream in one piece and takes tokens until none comes, so left counts what the
// cutter keeps for later bytes.
Cut CutAll(const std::string& stream) {
  CManagedObjectPtr<CParseDataEuronda> data(new CParseDataEuronda());
  data->Append(Bytes(stream), static_cast<unsigned>(stream.size()));
  Cut cut;
  while (CTokenPtr token = data->NextToken(nullptr)) {
    cut.phases.push_back(static_cast<const CTokenEurondaStatus&>(*token).GetPhase());
  }
  cut.left = data->GetLength();
  return cut;
}

// A head stating `length`, then `body` bytes of whatever.
std::string HeadWithLength(unsigned length, unsigned body) {
  // The length goes low byte first: 160 is written A0 00. These five bytes count towards it, so a
  // body of 155 makes a record that really has its stated 160 bytes.
  std::string head{'\xED', '\xFE', static_cast<char>(length & 0xFF), static_cast<char>(length >> 8), '\x01'};
  // The filler holds no ED, so no other head can begin inside the body.
  return head + std::string(body, '\x5A');
}

// However a head's length lies, the cutter never waits for more than one
// record, never reads past the buffer and finds the next good record.
TEST(EurondaRecord, TheCutterTakesOnlyWholeRecordsOfTheirLengthAndFindsTheNextOne) {
  // Phase A is 10, the value expected wherever this record is found. In the case of a record cut
  // by the next, the first head claims 159 bytes, 80 of its own and 79 of the next record, so the
  // cutter must drop only up to the next head and not all that is claimed.
  const std::string good = StatusRecord(Running(5, "A"));
  struct Case {
    const char* name;
    std::string stream;
    std::vector<unsigned> phases;
    unsigned left;
  } cases[] = {
      {"one record", good, {10}, 0},
      {"garbage 00 11 before the head", std::string("\x00\x11", 2) + good, {10}, 0},
      {"a buffer without a head is cleared", std::string(7, '\x11'), {}, 0},
      {"a last ED waits", std::string("\x11\xED", 2), {}, 1},
      {"a cut record waits", good.substr(0, 100), {}, 100},
      {"length 0", HeadWithLength(0, 20) + good, {10}, 0},
      {"length 1", HeadWithLength(1, 0) + good, {10}, 0},
      {"length 4, a bare head", HeadWithLength(4, 0) + good, {10}, 0},
      {"length 158", HeadWithLength(158, 153) + good, {10}, 0},
      {"length 160", HeadWithLength(160, 155) + good, {10}, 0},
      {"length 0xFFFF, more than is buffered", HeadWithLength(0xFFFF, 30) + good, {10}, 0},
      {"a short length before a cut record", HeadWithLength(3, 0) + good.substr(0, 50), {}, 50},
      {"a record cut by the next", good.substr(0, 80) + good, {10}, 0},
      {"a wrong sum byte", good.substr(0, 158) + "\x01" + good, {10}, 0},
      {"two records", good + StatusRecord(Running(6, "34")), {10, 0x34}, 0},
  };
  for (const Case& c : cases) {
    const Cut cut = CutAll(c.stream);
    EXPECT_EQ(cut.phases, c.phases) << c.name;
    EXPECT_EQ(cut.left, c.left) << c.name;
    // The same bound that kLeftAfterCall states: at most 158 bytes may wait, since 159 make a
    // whole record.
    EXPECT_LT(cut.left, kRecordLength) << c.name;
  }
}

TEST(EurondaRecord, AnUnreadableRecordIsIgnoredWithALogLineAndTheCycleGoesOn) {
  Status unreadable = Running(200, "34");
  // Only the error field is spoilt; length and sum still fit, so the cutter takes the record whole
  // and yields an invalid token.
  unreadable.error = "??";
  const std::string stream =
      StatusRecord(Running(100, "10")) + StatusRecord(unreadable) + StatusRecord(Running(300, "0"));

  CManagedObjectPtr<CParseDataEuronda> data = MakeManaged<CParseDataEuronda>();
  kelo::parsers::CParserLog log;
  std::vector<std::string> reports;
  log.SetSink([&](const std::string& text) { reports.push_back(text); });
  data->SetLog(&log);
  data->Append(Bytes(stream), static_cast<unsigned>(stream.size()));
  std::vector<bool> valid;
  while (CTokenPtr token = data->NextToken(nullptr)) valid.push_back(token->IsValid());
  EXPECT_EQ(valid, (std::vector<bool>{true, false, true}));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("cannot be read"), std::string::npos) << reports[0];

  Device device;
  device.Feed(stream);
  ASSERT_EQ(device.Records(), 1u);
  // Stage 1 is the completed cycle: the unreadable error code must not count as an error.
  EXPECT_EQ(device.Stage(), 1u);
  EXPECT_EQ(device.Samples("Sensor01").size(), 2u) << "the unreadable record gives no sample";
}

// A line that garbles every record records nothing, and says why: three
// whole records in a row whose fields cannot be read show the device
// message, and the next record read takes it back.
TEST(EurondaRecord, RecordsThatAllFailToBeReadAreSaidInTheDeviceMessageUntilOneIsRead) {
  using kelo::parsers::packets::testing::RefusedPacketsMessage;
  Status garbled = Running(200, "34");
  garbled.error = "??";
  const std::string refused = StatusRecord(garbled);
  Device device;
  device.Feed(refused + refused);
  EXPECT_EQ(device.DeviceMessage(), "") << "two may be the line's noise";
  device.Feed(refused);
  EXPECT_EQ(device.Records(), 0u);
  // Without this, the comparison below could pass with two empty texts.
  EXPECT_FALSE(RefusedPacketsMessage().empty());
  EXPECT_EQ(device.DeviceMessage(), RefusedPacketsMessage());
  device.Feed(StatusRecord(Running(300, "10")));
  EXPECT_EQ(device.DeviceMessage(), "");
}

// The end of a cycle for each combination of phase, fault and error code.
TEST(EurondaRecord, TheRecordThatIsNotRunningEndsTheCycleWithItsResult) {
  struct Case {
    const char* phase;
    const char* fault;
    const char* error;
    // Single-byte texts in which E9 is é. A literal is split after E9 where the next letter, c or
    // f, would be read as a further hexadecimal digit.
    const char* result;
    ULONG state;
  } cases[] = {
      {"0", "0", "0", "OK", 1},
      {"3C", "0", "27", "St\xE9rilis\xE9, non s\xE9" "ch\xE9", 1},  // error 39 after sterilisation
      {"28", "0", "27", "Erreur: 39", 2},                            // error 39 before it
      {"34", "0", "27", "Erreur: 39", 2},                            // phase 52 is not above 52
      {"34", "0", "5", "Erreur: 5", 2},
      {"34", "1F", "0", "D\xE9" "faut: 31", 2},  // a fault fails the cycle whatever the error code
      {"0", "2", "0", "D\xE9" "faut: 2", 2},
      {"3C", "2", "27", "D\xE9" "faut: 2", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.phase) + "/" + c.fault + "/" + c.error);
    Device device;
    Status last = Running(300, c.phase);
    last.fault = c.fault;
    last.error = c.error;
    // The first record only starts the cycle, in sterilisation; the second brings the case's phase
    // and codes and ends it, as none of the cases is running.
    device.Feed(StatusRecord(Running(100, "34")) + StatusRecord(last));
    ASSERT_EQ(device.Records(), 1u);
    EXPECT_EQ(device.LinkState(), kLinkConnected);
    EXPECT_EQ(device.Text(format::process_data::kResult), c.result);
    EXPECT_EQ(device.Stage(), c.state);
    EXPECT_EQ(device.Samples("Sensor01").size(), 2u) << "the last record's sample is kept";
  }
}

TEST(EurondaRecord, OnlyARunningRecordStartsACycle) {
  Device device;
  Status faulty = Running(100, "10");
  faulty.fault = "3";
  Status erring = Running(100, "10");
  erring.error = "1";
  // Three ways of not running: phase 0, a fault, an error. Each is readable, so the parser
  // connects but opens no record.
  device.Feed(StatusRecord(Running(100, "0")) + StatusRecord(faulty) + StatusRecord(erring));
  EXPECT_EQ(device.LinkState(), kLinkConnected);
  EXPECT_EQ(device.Records(), 0u);
  // A running record that arrives while disconnected connects the parser
  // and starts the cycle at once.
  Device fresh;
  fresh.Feed(StatusRecord(Running(100, "10")));
  EXPECT_EQ(fresh.LinkState(), kLinkRecording);
  EXPECT_EQ(fresh.Records(), 1u);
}

TEST(EurondaRecord, TheCycleCounterIsWrittenWhenItChangesAndNeverAsZero) {
  struct Case {
    std::vector<const char*> counters;  // one per record, the last ends the cycle
    // -1 stands for a counter never written. In the last case 10 and 11 are hexadecimal and the
    // closing 0 is skipped, so 0x11 stays.
    LONG written;
  } cases[] = {
      {{"1A2", "1A2", "1A2"}, 0x1A2},
      {{"0", "0", "0"}, -1},
      {{"", "  ", "x"}, -1},
      {{"10", "11", "0"}, 0x11},
  };
  for (const Case& c : cases) {
    Device device;
    std::string stream;
    for (std::size_t i = 0; i < c.counters.size(); ++i) {
      // Three counters give records at 100, 200 and 300; the first two run in phase 16 and the
      // last has phase 0, which ends the cycle.
      Status s = Running(100 * (i + 1), i + 1 < c.counters.size() ? "10" : "0");
      s.cycle_counter = c.counters[i];
      stream += StatusRecord(s);
    }
    device.Feed(stream);
    ASSERT_EQ(device.Records(), 1u);
    EXPECT_EQ(device.CycleCounter(), c.written) << c.counters[0];
  }
}

TEST(EurondaRecord, SilenceEndsTheCycleAfterTenMinutesAsCancelled) {
  Device device;
  device.Feed(StatusRecord(Running(100, "10")));
  ASSERT_EQ(device.LinkState(), kLinkRecording);
  // The limit itself is still in time: after 600000 ms the cycle is open, and one more millisecond
  // ends it.
  device.Wait(kRecordingTimeoutMs);
  EXPECT_EQ(device.LinkState(), kLinkRecording);
  device.Wait(1);
  EXPECT_EQ(device.LinkState(), kLinkConnected);
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Stage(), 2u);
  // No record ended the cycle, so EndOf was not asked and no result text is set.
  EXPECT_EQ(device.Text(format::process_data::kResult), "");
  device.Wait(kConnectedTimeoutMs + 1);
  EXPECT_EQ(device.LinkState(), kLinkDisconnected);
}

// Two cycles composed by hand, ten seconds between records: B 134 from
// pre-vacuum through sterilisation and drying to "OK" (an idle record
// before it, garbage before its second record), then program 9 ended by
// fault 0x1F in pre-vacuum with the error code still 0.
std::string ComposedCycles() {
  struct Row {
    // Counts hundredths of a second, so 1000 is ten seconds; the step from 5000 to 9000 leaves
    // forty between the two cycles.
    unsigned long long at;
    const char* program;
    const char* phase;
    const char* fault;
    const char* error;
    const char* chamber;
    const char* pressure;
  } rows[] = {
      {1000, "0", "0", "0", "0", "21.5", "1.013"},   {2000, "0", "A", "0", "0", "40.25", "0.105"},
      {3000, "0", "34", "0", "0", "134.5", "3.04"},  {4000, "0", "35", "0", "0", "120.125", "0.2"},
      {5000, "0", "0", "0", "0", "60", "1.01"},      {9000, "9", "14", "0", "0", "45", "0.6"},
      {10000, "9", "1E", "1F", "0", "70.5", "0.9"},
  };
  std::string stream;
  for (const Row& r : rows) {
    Status s;
    s.hundredths = r.at;
    s.program = r.program;
    s.phase = r.phase;
    s.fault = r.fault;
    s.error = r.error;
    s.readings[0] = r.chamber;
    s.readings[4] = r.pressure;
    if (r.at == 2000) stream += std::string("\x00\x11", 2);
    stream += StatusRecord(s);
  }
  return stream;
}

TEST(EurondaRecord, TheComposedCyclesGiveTheGoldenRecordsHoweverTheStreamIsCut) {
  const std::string stream =
      kelo::parsers::stream::testing::ComposedFixture(kFolder + "fixtures/euronda_cycles.bin", ComposedCycles());
  const std::vector<std::string> whole =
      kelo::parsers::stream::testing::ExpectGoldenHoweverCut(Make, stream, kFolder + "golden/euronda_cycles.dump", AddFiveSensors,
                                                             kelo::parsers::kFeedHeadBytes);
  ASSERT_EQ(whole.size(), 2u);

  kelo::parsers::testing::CTestFolder folder("kelo-euronda-cycles");
  Device device;
  // The statistics at the end are read from a record file, so the host needs a folder to write to.
  device.Host().SetRecordFolder(folder.Path().string());
  struct Expected {
    // With 159 bytes to a record and the two garbage bytes, the first cycle ends at 2 + 795 = 797
    // and the second at 2 + 1113 = 1115.
    std::size_t bytes;  // of the stream, through the cycle's last record
    const char* program;
    const char* result;
    ULONG state;
    std::vector<LONG> chamber;
  } expected[] = {
      {2 + 5 * kRecordLength, "B 134", "OK", 1, {40250, 134500, 120125, 60000}},
      {2 + 7 * kRecordLength, "Programme 9", "D\xE9" "faut: 31", 2, {45000, 70500}},
  };
  std::size_t at = 0;
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const Expected& e = expected[i];
    device.Feed(stream.substr(at, e.bytes - at));
    at = e.bytes;
    ASSERT_EQ(device.Records(), i + 1);
    EXPECT_EQ(device.Text(format::process_data::kProgramName), e.program);
    EXPECT_EQ(device.Text(format::process_data::kResult), e.result);
    EXPECT_EQ(device.Stage(), e.state);
    // In the first cycle the idle 21.5 is missing, having come before the start, while the closing
    // record's 60 is there as 60000.
    EXPECT_EQ(device.Samples("Sensor01"), e.chamber);
    EXPECT_EQ(device.Text(format::information::kDeviceId, Section::Information), "E9 MED 0042");
    // Both cycles send the default counter 1A2, and the second record must get it although the
    // number has not changed.
    EXPECT_EQ(device.CycleCounter(), 0x1A2);
  }
  ASSERT_EQ(at, stream.size());
  ASSERT_EQ(device.Host().RecordFiles().size(), 2u);
  const std::string first = device.Host().RecordFiles()[0];
  device.Host().ReleaseRecords();
  // The first cycle's samples by stage: pre-vacuum (phase 10), sterilisation
  // (52), drying (53 and the idle record that ends it).
  using Row = kelo::parsers::testing::StageStatistic;
  const std::vector<Row> rows = kelo::parsers::testing::StatisticsOfRecordFile(first);
  // A stage without a row gives -1 and -1, which none of the checks below expects, so a missing
  // stage fails.
  auto chamber = [&](ULONG stage) {
    for (const Row& row : rows) {
      if (row.stage == stage && row.sensor == "Sensor01") return std::make_pair(row.minimum, row.maximum);
    }
    return std::make_pair(LONG{-1}, LONG{-1});
  };
  // The minimum equals the maximum because 134500 must open sterilisation; were it counted to the
  // stage before, the maximum here would be 134500.
  EXPECT_EQ(chamber(4), std::make_pair(LONG{40250}, LONG{40250}));
  EXPECT_EQ(chamber(5), std::make_pair(LONG{134500}, LONG{134500}));
  // Phase 0 opens no stage, so the idle reading 60000 still falls to drying and is its minimum.
  EXPECT_EQ(chamber(7), std::make_pair(LONG{60000}, LONG{120125}));
}

}  // namespace
}  // namespace kelo::parsers::euronda
