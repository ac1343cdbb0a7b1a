// The Zared 85xx30 family: the golden records of its XML replies however
// they are cut, the values and lines the records must carry, which cycles
// are recorded and what a cycle not recorded leaves, the device's message,
// and what the parser keeps for a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/corelib/storage_client/wrapper_support.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/framework/token_value_kind.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/zared_xkm/family_85xx30/lines_85xx30.h"
#include "parsers/zared_xkm/family_85xx30/token_assembly_zared_85xx30.h"
#include "parsers/zared_xkm/tests/zared_record_device.h"
#include "parsers/zared_xkm/zared_xkm_family.h"
#include "platform/sys/testing/temp_folder.h"
#include "record_format/connection.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"

namespace kelo::parsers::zared_xkm::family_85xx30 {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;
using kelo::corelib::MakeManaged;

namespace {

namespace format = kelo::record_format;
using kelo::parsers::testing::CTestHost;
using kelo::parsers::testing::ReadFixture;
using kelo::parsers::testing::Replay;
using kelo::parsers::testing::ReplayMode;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/zared_xkm/tests/";
constexpr LONG k85xx30 = 4;

CComPtr<IParser> Make() { return testing::MakeZaredParser(); }
using testing::AddSensors;

// The device of the family, with the protocol parameters of its connection.
CKeloStorage Prepare85xx30(CTestHost& host) {
  host.Information().CreateProperty(format::information::kModelVariant.id).SetValueLong(k85xx30, false, true);
  return testing::AddProtocolParameters(host.Device());
}

// The same, attached to a new parser; answers the protocol parameters.
CKeloStorage Attach85xx30(CTestHost& host) {
  host.SetRecordPreparer(AddSensors);
  CKeloStorage parameters = Prepare85xx30(host);
  EXPECT_EQ(host.Attach(Make().Get()), S_OK);
  return parameters;
}

std::string TextOfValue(const VARIANT& value) {
  return value.vt == VT_BSTR ? std::string(kelo::corelib::AnsiOf(value.bstrVal).GetString()) : std::string();
}

bool Holds(const std::string& dump, const std::string& line) {
  return dump.find(kelo::parsers::testing::DumpedText(line)) != std::string::npos;
}

std::vector<LONG> Samples(const CKeloStorage& record, const char* sensor) {
  CKeloStream stream = record.GetStorage(format::SectionClass(format::Section::Device))
                           .GetStorage(format::SectionClass(format::Section::Sensors))
                           .GetStorage(sensor)
                           .GetStream(sensor);
  std::vector<LONG> samples(stream.GetSize() / sizeof(LONG));
  if (!samples.empty()) stream.Read(samples.data(), static_cast<ULONG>(samples.size() * sizeof(LONG)), 0);
  return samples;
}

// The elapsed time of each sample set, in 10 ms.
std::vector<LONG> TimeLine(const CKeloStorage& record) {
  CKeloStream stream =
      record.GetStorage(format::SectionClass(format::Section::Device)).GetStorage(format::SectionClass(format::Section::TimeLine)).GetStream("0209.TimeLine");
  std::vector<LONG> times(stream.GetSize() / sizeof(LONG));
  if (!times.empty()) stream.Read(times.data(), static_cast<ULONG>(times.size() * sizeof(LONG)), 0);
  return times;
}

std::string Field(const CKeloStorage& record, format::TextField field) {
  const CKeloStorage device = record.GetStorage(format::SectionClass(format::Section::Device));
  return std::string(format::Read(device.GetStorage(format::SectionClass(format::Section::ProcessData)), field).GetString());
}

// Each reply body of a fixture, as the protocol wrapped it, is well-formed
// XML for libxml2.
void ExpectBodiesWellFormed(const std::string& stream) {
  kelo::sys::testing::TempFolder folder;
  int bodies = 0;
  for (std::size_t at = stream.find("<KeloData"); at != std::string::npos; at = stream.find("<KeloData", at + 1)) {
    const std::size_t name_end = stream.find('>', at);
    ASSERT_NE(name_end, std::string::npos);
    const std::string name = stream.substr(at + 1, name_end - at - 1);
    if (name.size() < 7 || name.compare(name.size() - 7, 7, "Content") != 0) continue;
    const std::size_t end = stream.find("</" + name + ">", name_end);
    ASSERT_NE(end, std::string::npos) << name;
    const std::string body = stream.substr(name_end + 2, end - name_end - 2);
    if (body.rfind("<base64>", 0) == 0) continue;
    const std::string path = (folder.path() / ("body" + std::to_string(bodies++) + ".xml")).string();
    std::ofstream(path, std::ios::binary) << body;
    EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0) << body;
  }
  EXPECT_GT(bodies, 2);
}

std::vector<std::string> ReplayRecords(const std::string& stream, ReplayMode mode, std::size_t split) {
  return Replay(Make, stream, mode, split, 0, 0, AddSensors, [](CTestHost& host) { Prepare85xx30(host); }).records;
}

// The tokens the assembly queues for the stream cut in two at `split` (0:
// whole), without the no-operation tokens, whose number follows the cuts.
std::vector<std::string> TokenTrace(const std::string& stream, std::size_t split) {
  auto assembly = MakeManaged<CTokenAssemblyZared85xx30>();
  std::vector<std::string> trace;
  auto feed = [&](const std::string& piece) {
    unsigned consumed = 0;
    for (CTokenPtr token = assembly->NextToken(piece.data(), static_cast<unsigned>(piece.size()), consumed); token;
         token = assembly->PopToken()) {
      std::string described = kelo::parsers::regex::testing::Describe(token.Get());
      if (described != std::to_string(tvkNop) + "=false") trace.push_back(std::move(described));
    }
  };
  if (split == 0) {
    feed(stream);
  } else {
    feed(stream.substr(0, split));
    feed(stream.substr(split));
  }
  return trace;
}

// The records of a fixture: the golden dump whole, the same records byte
// by byte and cut at each cut position.
void ExpectGolden(const char* name, std::size_t records) {
  const std::string stream = ReadFixture(kFolder + "fixtures/" + name + ".xmls");
  ExpectBodiesWellFormed(stream);
  const std::vector<std::string> whole = ReplayRecords(stream, ReplayMode::kWhole, 0);
  ASSERT_EQ(whole.size(), records);
  std::string joined;
  for (const std::string& record : whole) joined += record + "\n----- next record -----\n";
  const std::string golden = kFolder + "golden/" + name + ".dump";
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << joined;
  EXPECT_EQ(joined, ReadFixture(golden));
  EXPECT_EQ(ReplayRecords(stream, ReplayMode::kByteByByte, 0), whole) << "byte by byte";
  for (std::size_t split : kelo::parsers::testing::CutPositions(stream)) {
    ASSERT_EQ(ReplayRecords(stream, ReplayMode::kSplitAt, split), whole) << "split at " << split;
  }
}

TEST(Zared85xx30, TheCycleGivesTheGoldenRecordHoweverTheRepliesAreCut) { ExpectGolden("cycle_85xx30", 1); }

TEST(Zared85xx30, TheEdgeCyclesGiveTheirGoldenRecordsHoweverTheRepliesAreCut) { ExpectGolden("edges_85xx30", 3); }

// Cut in two anywhere the schedule cuts, a fixture gives the tokens of the
// whole, from which its records follow.
TEST(Zared85xx30, EveryCutGivesTheTokensOfTheWhole) {
  for (const char* fixture : {"cycle_85xx30", "edges_85xx30"}) {
    const std::string stream = ReadFixture(kFolder + "fixtures/" + fixture + ".xmls");
    const std::vector<std::string> tokens = TokenTrace(stream, 0);
    ASSERT_GT(tokens.size(), 10u) << fixture;
    for (std::size_t split : kelo::parsers::testing::CutPositions(stream)) {
      ASSERT_EQ(TokenTrace(stream, split), tokens) << fixture << " split at " << split;
    }
  }
}

// The record of the cycle carries the device's identity, program, result,
// its event lines as the device gave them and one sample set per row.
TEST(Zared85xx30, TheCycleCarriesItsValuesSamplesAndLines) {
  CTestHost host;
  const CKeloStorage parameters = Attach85xx30(host);
  ASSERT_EQ(host.Feed(ReadFixture(kFolder + "fixtures/cycle_85xx30.xmls")), S_OK);
  ASSERT_EQ(host.Records().size(), 1u);
  const CKeloStorage& record = host.Records()[0];
  EXPECT_EQ(Field(record, format::process_data::kProgramName), "Instruments (Laboratory)")
      << "the program's free text of this cycle names it, with its type";
  EXPECT_EQ(Field(record, format::process_data::kResult), "OK");
  // 20.5 is 20; 10000 and -3 are no readings; the seventh value waited for
  // a row the page never completed; 77 came before any label.
  EXPECT_EQ(Samples(record, "Sensor01"), (std::vector<LONG>{20, 85, 90}));
  EXPECT_EQ(Samples(record, "Sensor02"), (std::vector<LONG>{0, 0, 3012}));
  EXPECT_EQ(Samples(record, "Sensor03"), (std::vector<LONG>{1, 0, 2}));
  const std::string dump = kelo::parsers::testing::DumpStorage(record);
  for (const char* line : {
           "12.03.24 PG 8582 FAB1234",
           "09:15:00 D\xc9MARRER Vario TD",
           "Numero de Chargement: 41",
           "09:15:10 Pr\xe9rin\xe7" "age",
           "09:20:00 Nettoyage 5 min\n    valeur r\xe9" "elle 6 min   55.1 \xb0" "C - 56.3 \xb0" "C",
           "    1:   1 surveill\xe9 O.K.",
           "    2:   0 pas surveill\xe9",
           "    3: 255 pas disponible",
           "    4:   2 surveill\xe9 n.i.O.",
           "    5:   7 Valeur inconnue",
           "    ID P7\n    Instruments",
           "    1 DOS1\n    125 ml   45 \xb0" "C   0.5 %",
           "    Contr\xf4le du d\xe9" "bit 1 MARCHE",
           "09:48:20 FIN",
           "    Surveillance du bras de pulv\xe9risation O.K.",
           "    A0-Valeur 3000",
           "    Param\xe8tres du processus remplis",
           "sw id:                        101",
           "sw id bae:                    7",
       }) {
    EXPECT_TRUE(Holds(dump, line)) << line << "\n" << dump.substr(0, 8000);
  }
  EXPECT_FALSE(Holds(dump, "sans type")) << "an item without attributes writes no line";
  EXPECT_FALSE(Holds(dump, "sw id xkm")) << "a blank software value writes no line";
  EXPECT_EQ(TextOfValue(parameters.GetProperty(40).GetValue()), "41") << "kept once the record has ended";
  EXPECT_EQ(TextOfValue(host.Information().GetProperty(22).GetValue()), "En cours - 1:05:00");
  host.Detach();
}

// The edge cycles: a finished table closes the record of the one before;
// a missing end is the start, marked; a page at offset 60 with the
// interval 0 is at 240 s; a cycle not finished and a body that is not XML
// leave nothing; a curve without rows ends its cycle with its page.
TEST(Zared85xx30, TheEdgeCyclesAreRecordedAsTheDeviceReportsThem) {
  CTestHost host;
  const CKeloStorage parameters = Attach85xx30(host);
  ASSERT_EQ(host.Feed(ReadFixture(kFolder + "fixtures/edges_85xx30.xmls")), S_OK);
  ASSERT_EQ(host.Records().size(), 3u);
  const std::string eco = kelo::parsers::testing::DumpStorage(host.Records()[0]);
  EXPECT_TRUE(Holds(eco, "10:00:00 FIN\n    Fin non fournie par l'appareil")) << eco.substr(0, 6000);
  EXPECT_EQ(Field(host.Records()[1], format::process_data::kProgramName), "Intensiv");
  EXPECT_EQ(Samples(host.Records()[1], "Sensor01"), (std::vector<LONG>{70}));
  EXPECT_EQ(Samples(host.Records()[1], "Sensor02"), (std::vector<LONG>{5}));
  EXPECT_EQ(TimeLine(host.Records()[1]), (std::vector<LONG>{24000})) << "row 60 at 4 s each, in 10 ms";
  EXPECT_EQ(Field(host.Records()[2], format::process_data::kProgramName), "Court");
  EXPECT_TRUE(Samples(host.Records()[2], "Sensor01").empty());
  for (const CKeloStorage& record : host.Records()) {
    EXPECT_FALSE(Holds(kelo::parsers::testing::DumpStorage(record), "12:01:00 A0")) << "cycle 44 is not recorded";
  }
  EXPECT_EQ(TextOfValue(parameters.GetProperty(40).GetValue()), "45");
  EXPECT_EQ(TextOfValue(host.Information().GetProperty(22).GetValue()), "Statut (0)");
  host.Detach();
}

// What the assembly queues for a delivery: its running flags ("01": false
// then true), its lines, samples and start date-times.
struct Delivered {
  std::string running;
  std::vector<std::string> lines;
  int samples = 0;
  std::vector<DATE> starts;
};

Delivered Deliver(CTokenAssemblyZared85xx30& assembly, const std::vector<std::string>& chunks) {
  Delivered out;
  for (const std::string& chunk : chunks) {
    unsigned consumed = 0;
    for (CTokenPtr token = assembly.NextToken(chunk.data(), static_cast<unsigned>(chunk.size()), consumed); token;
         token = assembly.PopToken()) {
      auto* generic = dynamic_cast<CTokenGeneric*>(token.Get());
      if (generic == nullptr) continue;
      if (const VARIANT* v = generic->ByKind().Find(tvkRunning)) out.running += v->boolVal ? '1' : '0';
      if (const VARIANT* v = generic->ByKind().Find(tvkText)) out.lines.push_back(TextOfValue(*v));
      if (const VARIANT* v = generic->ByKind().Find(tvkDateTimeStart)) out.starts.push_back(v->date);
      if (generic->ByKind().Find(tvkTimeSpan) != nullptr) ++out.samples;
    }
  }
  return out;
}

std::string Wrap(const std::string& resource, const std::string& body) {
  return "<KeloData" + resource + "Content>\n<?xml version=\"1.0\"?>\n" + body + "</KeloData" + resource + "Content>\n";
}

std::string Cycle(const std::string& state, const std::string& times, const std::string& items) {
  return Wrap("Cycle", "<process_data_block><id>7</id><state>" + state + "</state>" + times +
                           "<event_item_table>" + items + "</event_item_table></process_data_block>");
}

const std::string kItem = R"(<event_item event_type="3" event_index="0"><time>08:30:00</time><text>Start</text></event_item>)";
const std::string kPage = Wrap("Graphic",
                               "<process_data_graphic><record_count_length>1</record_count_length>"
                               "<record_count_offset>0</record_count_offset><record_count_total>1</record_count_total>"
                               "<record_interval>2</record_interval><record_table><header><label>T</label></header>"
                               "<record><val>40</val></record></record_table></process_data_graphic>");

// Only a finished cycle is recorded; a cycle not finished queues nothing,
// neither its lines nor its curve nor a running flag.
TEST(Zared85xx30, OnlyAFinishedCycleQueuesAnything) {
  struct Case {
    const char* state;
    bool recorded;
  } cases[] = {{"finished", true}, {"FINISHED", true}, {" Finished ", true}, {"running", false},
               {"", false},        {"finished!", false}};
  const std::string times = "<time_start>20240312083000</time_start><time_end>20240312084000</time_end>";
  for (const Case& c : cases) {
    auto assembly = MakeManaged<CTokenAssemblyZared85xx30>();
    const Delivered delivered = Deliver(*assembly, {Cycle(c.state, times, kItem), kPage});
    EXPECT_EQ(delivered.running, c.recorded ? "010" : "") << c.state;
    EXPECT_EQ(delivered.samples, c.recorded ? 1 : 0) << c.state;
    EXPECT_EQ(delivered.lines.empty(), !c.recorded) << c.state;
  }
}

// A record always starts: at the cycle's start, else its end, else the
// first event's time; a time the device did not give is marked.
TEST(Zared85xx30, AMissingStartTakesTheEndOrTheFirstEvent) {
  struct Case {
    const char* times;
    int hour;
    bool marked;
  } cases[] = {
      {"<time_start>20240312083000</time_start><time_end>20240312090000</time_end>", 8, false},
      {"<time_end>20240312090000</time_end>", 9, true},
      {"<time_start></time_start>", 8, true},
  };
  for (const Case& c : cases) {
    auto assembly = MakeManaged<CTokenAssemblyZared85xx30>();
    const Delivered delivered = Deliver(*assembly, {Cycle("finished", c.times, kItem)});
    ASSERT_EQ(delivered.starts.size(), 1u) << c.times;
    EXPECT_EQ(COleDateTime(delivered.starts[0]).GetHour(), c.hour) << c.times;
    bool marked = false;
    for (const std::string& line : delivered.lines) marked = marked || line.find("non fourni") != std::string::npos;
    EXPECT_EQ(marked, c.marked) << c.times;
  }
}

// The device's message from its state block.
TEST(Zared85xx30, TheStateBlockGivesTheDeviceMessage) {
  struct Case {
    const char* state;
    const char* remaining;  // null: none
    const char* message;
  } cases[] = {
      {"5", "1:05:00", "En cours - 1:05:00"}, {"5", " 90 ", "En cours - 90:00:00"}, {"5", nullptr, "En cours - 0:00:00"},
      {"5", "abc", "En cours - 0:00:00"},     {"0", nullptr, "Statut (0)"},          {"10", "1:00:00", "Pr\xeat"},
      {"33", nullptr, "Arr\xeat complet"},    {"17", nullptr, "Statut (17)"},
  };
  for (const Case& c : cases) {
    CValues85xx30 values;
    const std::string root = kStateRoot;
    values.Store(Block::kState, root + "current_state|device_state|val", c.state);
    if (c.remaining != nullptr) values.Store(Block::kState, root + "current_state|remaining_time", c.remaining);
    EXPECT_EQ(StateMessage(values), c.message) << c.state;
  }
}

// A row value before any column label has no column: dropped, with one
// log line, and the rows after the labels are placed as if it never came.
TEST(Zared85xx30, AValueBeforeAnyLabelIsDroppedOnce) {
  auto assembly = MakeManaged<CTokenAssemblyZared85xx30>();
  kelo::parsers::CParserLog log;
  std::vector<std::string> reports;
  log.SetSink([&](const std::string& text) { reports.push_back(text); });
  assembly->SetLog(&log);
  const std::string times = "<time_start>20240312083000</time_start><time_end>20240312084000</time_end>";
  const std::string page = Wrap("Graphic",
                                "<process_data_graphic><record_count_length>1</record_count_length>"
                                "<record_count_offset>0</record_count_offset><record_count_total>1</record_count_total>"
                                "<record_interval>2</record_interval><record_table><record><val>1</val><val>2</val></record>"
                                "<header><label>T</label><label>P</label></header>"
                                "<record><val>40</val><val>3</val></record></record_table></process_data_graphic>");
  const Delivered delivered = Deliver(*assembly, {Cycle("finished", times, kItem), page});
  EXPECT_EQ(delivered.samples, 1);
  EXPECT_EQ(delivered.running, "010");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("before the column labels"), std::string::npos) << reports[0];
}

// A restart records no cycle twice: the id kept after the record ended is
// not recorded again by a new parser on the same device.
TEST(Zared85xx30, ARestartRecordsNoCycleTwice) {
  const std::string times = "<time_start>20240312083000</time_start><time_end>20240312084000</time_end>";
  CTestHost host;
  const CKeloStorage parameters = Attach85xx30(host);
  ASSERT_EQ(host.Feed(Cycle("finished", times, kItem) + kPage), S_OK);
  ASSERT_EQ(host.Records().size(), 1u);
  EXPECT_EQ(TextOfValue(parameters.GetProperty(40).GetValue()), "7");
  ASSERT_EQ(host.Attach(Make().Get()), S_OK);
  ASSERT_EQ(host.Feed(Cycle("finished", times, kItem) + kPage), S_OK);
  EXPECT_EQ(host.Records().size(), 1u) << "the device still shows the cycle recorded";
  host.Detach();
}

}  // namespace
}  // namespace kelo::parsers::zared_xkm::family_85xx30
