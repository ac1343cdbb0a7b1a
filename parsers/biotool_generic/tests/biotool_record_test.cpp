// The Biotool record parser: the values of each record, the cutter's waits
// and drops (lengths below, at and above a record's, wrong sums), when a
// cycle starts, its stages and program name, how its end status decides
// the result, the silence, and the golden cycle however the stream is cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/binary_data/feed_head.h"
#include "parsers/biotool_generic/biotool_generic_family.h"
#include "parsers/biotool_generic/states_biotool.h"
#include "parsers/biotool_generic/tests/biotool_records.h"
#include "parsers/biotool_generic/token_biotool.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/golden_stream.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"

namespace kelo::parsers::biotool {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace format = kelo::record_format;
using format::Section;
using kelo::parsers::stream::testing::CParserOnHost;
using namespace kelo::parsers::biotool::testing;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/biotool_generic/tests/";
// AddTenSensors creates one storage per name, and the tests read samples back by the same names,
// as in Samples("Sensor10"), so a renamed entry has to be renamed there too.
const char* const kSensorNames[] = {"Sensor01", "Sensor02", "Sensor03", "Sensor04", "Sensor05",
                                    "Sensor06", "Sensor07", "Sensor08", "Sensor09", "Sensor10"};

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<BiotoolGenericFamily>>(); }

// The pointer looks into `bytes` and is good only as long as that string lives. A temporary record
// is still fine within one expression, because the token constructors copy texts and numbers out
// and keep no pointer.
const BYTE* Data(const std::string& bytes) { return reinterpret_cast<const BYTE*>(bytes.data()); }

// "Sensor01" to "Sensor10" with 4-byte samples, as a device module writes them.
void AddTenSensors(const CKeloStorage& device) {
  CKeloStorage sensors = device.CreateStorage(format::SectionName(Section::Sensors));
  sensors.SetClass(format::SectionClass(Section::Sensors));
  for (const char* name : kSensorNames) {
    CKeloStorage sensor = sensors.CreateStorage(name);
    sensor.SetClass(format::SectionClass(Section::Sensor));
    sensor.CreateProperty(format::sensor::kSampleSize.id).SetValueLong(4, false, true);
  }
}

// The parser under test on a host, with AddTenSensors handed along to lay out the device storage.
// Each test makes its own, so no link state or device name carries over from one test to the next.
class Device : public CParserOnHost {
 public:
  Device() : CParserOnHost(Make(), AddTenSensors) {}
};

TEST(BiotoolRecord, EachRecordsValuesAreReadFromTheirOffsets) {
  const std::string information = Information("  AC-2291 ", 2);
  // RecordOf answers an empty string when the builder fails. The size has to be asserted before a
  // token is made, since the constructors read fixed offsets and check no length.
  ASSERT_EQ(information.size(), kInformationLength) << "the protocol module's record";
  const CTokenBiotoolInformation identity(Data(information));
  EXPECT_EQ(identity.GetDeviceId(), "AC-2291");
  EXPECT_EQ(identity.GetDeviceKind(), 2u);

  const std::string program = Program("  ABC ");
  ASSERT_EQ(program.size(), kProgramLength);
  EXPECT_EQ(CTokenBiotoolProgram(Data(program)).GetProgram(), "ABC");

  // Six different bytes in the time show a wrong byte order or a lost upper half at once. In 0xD3
  // the high nibble D means running and the low nibble is phase 3.
  Process p{.hundredths = 0x010203040506ULL, .status = 0xD3};
  const std::string bytes = ProcessRecord(p);
  ASSERT_EQ(bytes.size(), kProcessLength);
  const CTokenBiotoolProcess process(Data(bytes));
  EXPECT_EQ(process.GetTime(), 0x010203040506ULL);
  EXPECT_EQ(process.GetStatus(), 0xD3u);
  EXPECT_TRUE(process.IsRunning());
  EXPECT_EQ(process.GetPhase(), 3u);
  // The keys run in sensor order, but the record does not: its single bytes from offset 26 hold
  // sensors 3 and 6, and sensor 4 follows only at offset 30. The ten default readings all differ,
  // so two swapped offsets cannot cancel out.
  const char* keys[] = {kSensor01, kSensor02, kSensor03, kSensor04, kSensor05,
                        kSensor06, kSensor07, kSensor08, kSensor09, kSensor10};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(process.Samples().Items().at(keys[i]), p.readings[i]) << "reading " << i + 1;
  }
  // 0xD0 has the right high nibble but phase 0; 0xC1 and 0xE1 have a phase but the wrong high
  // nibble. Both halves of the test in IsRunning are needed.
  for (unsigned status : {0xD0u, 0xC1u, 0xE1u, 0x00u}) {
    EXPECT_FALSE(CTokenBiotoolProcess(Data(ProcessRecord({.status = static_cast<BYTE>(status)}))).IsRunning())
        << status;
  }
}

struct Cut {
  std::vector<int> kinds;
  unsigned left = 0;
};

// Appends the whole stream in one go and draws tokens until none comes. What stays in the buffer
// afterwards is what the cutter still waits on, so `left` tells a wait from a drop.
Cut CutAll(const std::string& stream) {
  CManagedObjectPtr<CParseDataBiotool> data(new CParseDataBiotool());
  data->Append(Data(stream), static_cast<unsigned>(stream.size()));
  Cut cut;
  while (CTokenPtr token = data->NextToken(nullptr)) cut.kinds.push_back(token->GetKind());
  cut.left = data->GetLength();
  return cut;
}

// A head stating `length` and `type`, then `body` bytes of whatever.
std::string HeadWithLength(unsigned length, BYTE type, unsigned body) {
  // The length goes in low byte first, so 0xFFFF and 37 both fit its two bytes. With the start
  // bytes, the 1, eight zero time bytes and the type, the head comes to 14 bytes; a length of 36
  // is therefore met exactly by a body of 22.
  std::string head{'\xED', '\xFE', static_cast<char>(length & 0xFF), static_cast<char>(length >> 8), '\x01'};
  head += std::string(8, '\0') + static_cast<char>(type);
  return head + std::string(body, '\x5A');
}

// However a head's length lies, the cutter never loops, never waits for
// more than one record, never reads past the buffer and finds the next
// good record.
TEST(BiotoolRecord, TheCutterTakesOnlyWholeRecordsOfTheirKindsLengthAndFindsTheNextOne) {
  const std::string good = Running(5, 0xD1);
  // The sum is the last byte, so adding one to it spoils the record while its head, length and
  // type still look right.
  std::string wrong_sum = good;
  wrong_sum.back() = static_cast<char>(wrong_sum.back() + 1);
  // The rejected heads fail at different steps. Length 36 belongs to no kind; 35 is a known length
  // but not that of type 2; type 3 has no length at all. In the last case the first head claims 37
  // bytes, 20 of its own and 17 of the next record, so the sum fails and the search must resume
  // inside those bytes.
  struct Case {
    const char* name;
    std::string stream;
    std::vector<int> kinds;
    unsigned left;
  } cases[] = {
      {"each kind", Information("AC", 2) + Program("P") + good, {1, 2, 3}, 0},
      {"garbage before the head", std::string("\x00\x11", 2) + good, {3}, 0},
      {"a buffer without a head is cleared", std::string(9, '\x11'), {}, 0},
      {"a last ED waits", std::string("\x11\xED", 2), {}, 1},
      {"a bare head waits for its type", good.substr(0, 13), {}, 13},
      {"a cut record waits", good.substr(0, 30), {}, 30},
      {"length 0", HeadWithLength(0, 2, 0) + good, {3}, 0},
      {"length 1", HeadWithLength(1, 2, 0) + good, {3}, 0},
      {"length 13", HeadWithLength(13, 2, 0) + good, {3}, 0},
      {"length 14, no answer", HeadWithLength(14, 2, 0) + good, {3}, 0},
      {"length 36 for a process record", HeadWithLength(36, 2, 22) + good, {3}, 0},
      {"length 38 for a process record", HeadWithLength(38, 2, 24) + good, {3}, 0},
      {"length 35 for a process record", HeadWithLength(35, 2, 21) + good, {3}, 0},
      {"length 0xFFFF, more than is buffered", HeadWithLength(0xFFFF, 2, 30) + good, {3}, 0},
      {"type 3", HeadWithLength(37, 3, 23) + good, {3}, 0},
      {"a wrong sum", wrong_sum + good, {3}, 0},
      {"a record cut by the next", good.substr(0, 20) + good, {3}, 0},
  };
  for (const Case& c : cases) {
    const Cut cut = CutAll(c.stream);
    EXPECT_EQ(cut.kinds, c.kinds) << c.name;
    EXPECT_EQ(cut.left, c.left) << c.name;
    // A wait is bounded by the longest record, 46 bytes. A head stating 0xFFFF must not hold the
    // buffer, or the good records behind it would be stuck.
    EXPECT_LT(cut.left, kLongestRecord) << c.name;
  }
}

// The same phase means different things per device kind: phase 3 is stage 7 for kinds 1 and 2 but
// 13 for kind 3. Stage 13 is the end of the program, which kind 1 has no phase for. Phases a kind
// does not know, and the kinds 0 and 5, fall back to stage 3.
TEST(BiotoolRecord, PhasesGiveStagesByDeviceKindAndProgramsTheirNames) {
  struct Stage {
    unsigned phase;
    unsigned kind;
    ULONG stage;
  } stages[] = {{1, 1, 4}, {2, 1, 6}, {3, 1, 7},  {4, 1, 8},  {5, 1, 9},  {6, 1, 10}, {7, 1, 11}, {8, 1, 12},
                {9, 1, 3}, {1, 2, 4}, {2, 2, 6},  {3, 2, 7},  {4, 2, 13}, {5, 2, 3},  {1, 3, 4},  {2, 3, 5},
                {3, 3, 13}, {4, 3, 3}, {15, 3, 3}, {3, 5, 3},  {1, 0, 3}};
  for (const Stage& s : stages) EXPECT_EQ(StageOf(s.phase, s.kind), s.stage) << s.phase << "/" << s.kind;
  // An empty program leaves the bare device name without a trailing blank, and a kind without a
  // name of its own is shown by its number.
  struct Name {
    unsigned kind;
    const char* program;
    const char* name;
  } names[] = {{1, "ABC", "Mediaprep ABC"}, {2, "STERI 121", "Autoclave STERI 121"}, {3, "", "Bain-marie"},
               {5, "ABC", "Programme 5 ABC"}};
  for (const Name& n : names) EXPECT_EQ(ProgramName(n.kind, n.program), n.name) << n.kind;
}

TEST(BiotoolRecord, ACycleStartsOnlyWithARunningStatusOnceTheDeviceIsNamed) {
  Device device;
  // Both records carry a running status, yet without a device name they bring the link up and open
  // no record.
  device.Feed(Running(100, 0xD1) + Running(200, 0xD3));
  EXPECT_EQ(device.LinkState(), kLinkConnected) << "no information record yet";
  EXPECT_EQ(device.Records(), 0u);
  device.Feed(Information("AC-2291", 2) + Running(300, 0xD0));
  EXPECT_EQ(device.Records(), 0u) << "0xD0 runs nothing";
  device.Feed(Running(400, 0xD3));
  EXPECT_EQ(device.LinkState(), kLinkRecording);
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Stage(), 7u) << "phase 3 of an autoclave";
  EXPECT_EQ(device.Text(format::information::kDeviceId, Section::Information), "AC-2291");
  // After a lost link the device must name itself again.
  device.Feed(Running(500, 0xD0));
  // The 0xD0 just fed closed the recording, so the connected timeout applies here and not the
  // longer wait of a running cycle. One millisecond past it the link counts as lost.
  device.Wait(kConnectedTimeoutMs + 1);
  ASSERT_EQ(device.LinkState(), kLinkDisconnected);
  // 0xD1 would start a cycle on a named device. The count staying at 1 shows that the name was
  // forgotten with the link.
  device.Feed(Running(600, 0xD1));
  EXPECT_EQ(device.Records(), 1u);
}

// The status that ends a cycle is its result; only a cycle that reached
// its end-of-program phase is complete.
TEST(BiotoolRecord, TheEndStatusIsTheResultAndOnlyAReachedProgramEndCompletes) {
  // `state` is 1 for a complete cycle and 2 for one that broke off. The end phase depends on the
  // kind: 0xD4 for the autoclave, 0xD3 for the water bath. Any status that is not running ends the
  // cycle, and its two hex digits become the result text.
  struct Case {
    const char* name;
    BYTE kind;
    std::vector<BYTE> statuses;  // the last one ends the cycle
    const char* result;
    ULONG state;
  } cases[] = {
      {"autoclave through its end", 2, {0xD1, 0xD3, 0xD4, 0xD0}, "Statut D0", 1},
      {"autoclave stopped in sterilisation", 2, {0xD1, 0xD2, 0xD0}, "Statut D0", 2},
      {"autoclave, another status after its end", 2, {0xD4, 0x00}, "Statut 00", 1},
      {"water bath through its end", 3, {0xD2, 0xD3, 0xE5}, "Statut E5", 1},
      {"water bath stopped early", 3, {0xD1, 0xC3}, "Statut C3", 2},
      {"mediaprep never shows an end", 1, {0xD1, 0xD8, 0xD0}, "Statut D0", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Device device;
    std::string stream = Information("DEV", c.kind);
    for (std::size_t i = 0; i < c.statuses.size(); ++i) stream += Running(100 * (i + 1), c.statuses[i]);
    device.Feed(stream);
    ASSERT_EQ(device.Records(), 1u);
    EXPECT_EQ(device.LinkState(), kLinkConnected);
    EXPECT_EQ(device.Text(format::process_data::kResult), c.result);
    EXPECT_EQ(device.Stage(), c.state);
    // The closing record gives its status but no sample: four statuses leave three samples.
    EXPECT_EQ(device.Samples("Sensor01").size(), c.statuses.size() - 1) << "the running records' samples";
  }
}

TEST(BiotoolRecord, SilenceEndsTheCycleAfterFiveMinutesAsCancelled) {
  Device device;
  device.Feed(Information("AC-2291", 2) + Running(100, 0xD4));
  ASSERT_EQ(device.LinkState(), kLinkRecording);
  // The limit itself still belongs to the recording; it takes the one further millisecond below to
  // end it.
  device.Wait(kRecordingTimeoutMs);
  EXPECT_EQ(device.LinkState(), kLinkRecording);
  device.Wait(1);
  EXPECT_EQ(device.LinkState(), kLinkConnected);
  ASSERT_EQ(device.Records(), 1u);
  // No status closed this cycle, so the result stays empty, and having reached 0xD4 does not make
  // it complete.
  EXPECT_EQ(device.Stage(), 2u) << "even after its end-of-program phase";
  EXPECT_EQ(device.Text(format::process_data::kResult), "");
}

// An autoclave composed by hand in the poll's order: its information, then
// answers 0xD1 (heating up), its program " STERI 121 ", 0xD2 and 0xD3
// (sterilisation, cooling), 0xD4 (end of program) ten seconds apart and
// 0xD0, the device idle again; garbage and a record with a wrong sum stand
// between them.
std::string ComposedCycle() {
  // Flipping one bit of the last byte breaks the sum. Were this record taken after all, its
  // default reading of 1210 would turn up among the samples of Sensor01.
  std::string bad = Running(150, 0xD2);
  bad.back() = static_cast<char>(bad.back() ^ 0x40);
  std::string stream = Information("AC-2291", 2);
  stream += ProcessRecord({.hundredths = 1000, .status = 0xD1, .readings = {200, 1013, 1, 2, 3, 4, 5, 6, 7, 8}});
  // The program arrives after the first running record, so the cycle is already open when its name
  // becomes known. The blanks around the text check the trimming as well.
  stream += Program(" STERI 121 ");
  stream += std::string("\x00\x11", 2) + bad;
  stream += ProcessRecord({.hundredths = 2000, .status = 0xD2, .readings = {1215, 2050, 1, 2, 3, 4, 5, 6, 7, 8}});
  stream += ProcessRecord({.hundredths = 3000, .status = 0xD3, .readings = {900, 1500, 1, 2, 3, 4, 5, 6, 7, 8}});
  stream += ProcessRecord({.hundredths = 4000, .status = 0xD4, .readings = {600, 1013, 1, 2, 3, 4, 5, 6, 7, 8}});
  // This record has the default readings, 1210 for Sensor01. They must not appear in the result,
  // because the record that ends a cycle adds no samples.
  return stream + Running(5000, 0xD0);
}

TEST(BiotoolRecord, TheComposedCycleGivesTheGoldenRecordHoweverTheStreamIsCut) {
  const std::string stream =
      kelo::parsers::stream::testing::ComposedFixture(kFolder + "fixtures/biotool_cycle.bin", ComposedCycle());
  const std::vector<std::string> whole =
      kelo::parsers::stream::testing::ExpectGoldenHoweverCut(Make, stream, kFolder + "golden/biotool_cycle.dump", AddTenSensors,
                                                             kelo::parsers::kFeedHeadBytes);
  ASSERT_EQ(whole.size(), 1u);

  // The golden dump shows that something changed; these checks on a stream fed in one piece say
  // which value it was.
  Device device;
  device.Feed(stream);
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "Autoclave STERI 121");
  EXPECT_EQ(device.Text(format::process_data::kResult), "Statut D0");
  EXPECT_EQ(device.Stage(), 1u);
  EXPECT_EQ(device.Text(format::information::kDeviceId, Section::Information), "AC-2291");
  // Four running records give four values, in stream order. The values above 255 also check that
  // both bytes of a wide reading are used.
  EXPECT_EQ(device.Samples("Sensor01"), (std::vector<LONG>{200, 1215, 900, 600}));
  EXPECT_EQ(device.Samples("Sensor02"), (std::vector<LONG>{1013, 2050, 1500, 1013}));
  EXPECT_EQ(device.Samples("Sensor10"), (std::vector<LONG>{8, 8, 8, 8}));
}

}  // namespace
}  // namespace kelo::parsers::biotool
