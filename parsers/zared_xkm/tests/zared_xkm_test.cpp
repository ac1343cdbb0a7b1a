// The Zared XKM parser: the golden process of an XKM washer however its
// blocks are cut, the values and lines it must give, how it reads each
// block and event item, when a process starts and ends, what it keeps for a
// restart, and which model families it reads.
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
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "parsers/zared_xkm/token_assembly_zared_xkm.h"
#include "parsers/zared_xkm/xkm_event_text.h"
#include "parsers/zared_xkm/xkm_values.h"
#include "platform/oleaut/variant.h"
#include "parsers/zared_xkm/zared_xkm_family.h"
#include "parsers/zared_xkm/tests/zared_record_device.h"
#include "record_format/connection.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"

namespace kelo::parsers::zared_xkm {

using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using kelo::parsers::testing::CTestHost;
using kelo::parsers::testing::ReadFixture;
using kelo::parsers::testing::Replay;
using kelo::parsers::testing::ReplayMode;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/zared_xkm/tests/";

CComPtr<IParser> Make() { return testing::MakeZaredParser(); }
using testing::AddProtocolParameters;
using testing::AddSensors;

std::string Fixture(const char* name) { return ReadFixture(kFolder + "fixtures/" + name); }

bool Holds(const std::string& dump, const std::string& line) {
  return dump.find(kelo::parsers::testing::DumpedText(line)) != std::string::npos;
}

TEST(ZaredXkm, TheProcessGivesTheGoldenRecordHoweverTheBlocksAreCut) {
  const std::string path = kFolder + "fixtures/xkm_cycle.json";
  ASSERT_EQ(std::system(("jq -e . '" + path + "' > /dev/null").c_str()), 0) << "the fixture is JSON";
  const std::string stream = Fixture("xkm_cycle.json");
  auto replay = [&](ReplayMode mode, std::size_t split) {
    return Replay(Make, stream, mode, split, 0, 0, AddSensors,
                  [](CTestHost& host) { AddProtocolParameters(host.Device()); })
        .records;
  };
  const std::vector<std::string> whole = replay(ReplayMode::kWhole, 0);
  ASSERT_EQ(whole.size(), 1u);
  const std::string golden = kFolder + "golden/xkm_cycle.dump";
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << whole[0];
  EXPECT_EQ(whole[0], ReadFixture(golden));
  EXPECT_EQ(replay(ReplayMode::kByteByByte, 0), whole) << "byte by byte";
  // Every block boundary with the bytes around it, besides the schedule's
  // own cuts (the small sequences below are split at every byte).
  const std::vector<std::size_t> blocks = kelo::parsers::testing::BlockStarts(stream, "{\"Kelo");
  for (std::size_t split : kelo::parsers::testing::CutPositions(stream, blocks)) {
    ASSERT_EQ(replay(ReplayMode::kSplitAt, split), whole) << "split at " << split;
  }
}

TEST(ZaredXkm, TheProcessCarriesItsValuesSamplesAndLines) {
  stream::testing::CParserOnHost device(Make(), AddSensors);
  device.Feed(Fixture("xkm_cycle.json"));
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "Vario TD");
  EXPECT_EQ(device.Text(format::process_data::kResult), "Programme termin\xe9");
  const std::vector<LONG> temperature = device.Samples("Sensor01");
  ASSERT_EQ(temperature.size(), 3u);
  EXPECT_EQ(temperature[0], 20);
  EXPECT_EQ(temperature[1], -1) << "a reading of -1 is kept as it stands, and the later field of the row wins";
  EXPECT_EQ(temperature[2], 85);
  EXPECT_EQ(device.Samples("Sensor03"), (std::vector<LONG>{0, 612, 3012}));
  const std::string dump = device.Dump();
  for (const char* line : {
           "12.03.24 PG 8536 XKM-0042",
           "09:15:00 D\xc9MARRER Vario TD",
           "Numero de Chargement : 5",
           "09:15:10 Pr\xe9rin\xe7" "age---------------------",
           "09:30:00 S\xe9" "chage 85.00 \xb0" "C   20 min\n valeur r\xe9" "elle 84.10 \xb0" "C -  86.20 \xb0" "C",
           "09:40:00   ",
           " Contr\xf4le du d\xe9" "bit-1 MARCHE",
           "  Surveillance du bras de pulv\xe9risation O.K.",
           "  A0-Valeur 3012",
           "  Param\xe8tres du processus remplis",
           "09:48:20 FIN",
       }) {
    EXPECT_TRUE(Holds(dump, line)) << line << "\n" << dump.substr(0, 6000);
  }
}

// What the assembly makes of a delivery: its running flags ("01" for false
// then true), text lines and whether it gave a start, a success or a result.
struct Delivered {
  std::string running;
  std::vector<std::string> lines;
  std::vector<DATE> starts;
  int succeeded = 0;
  std::vector<std::string> results;
};

std::string TextOfValue(const VARIANT& value) {
  return value.vt == VT_BSTR ? std::string(kelo::corelib::AnsiOf(value.bstrVal).GetString()) : std::string();
}

Delivered Deliver(CTokenAssemblyZaredXkm& assembly, const std::string& bytes) {
  Delivered out;
  unsigned consumed = 0;
  for (CTokenPtr token = assembly.NextToken(bytes.data(), static_cast<unsigned>(bytes.size()), consumed); token;
       token = assembly.PopToken()) {
    auto* generic = dynamic_cast<CTokenGeneric*>(token.Get());
    if (generic == nullptr) continue;
    if (const VARIANT* v = generic->ByKind().Find(tvkRunning)) out.running += v->boolVal ? '1' : '0';
    if (const VARIANT* v = generic->ByKind().Find(tvkText)) out.lines.push_back(TextOfValue(*v));
    if (const VARIANT* v = generic->ByKind().Find(tvkDateTimeStart)) out.starts.push_back(v->date);
    if (generic->ByKind().Find(tvkSucceeded) != nullptr) ++out.succeeded;
    if (const VARIANT* v = generic->ByKind().Find(tvkResult)) out.results.push_back(TextOfValue(*v));
  }
  return out;
}

std::string Block(const std::string& name, const std::string& body) { return "{\"" + name + "\":" + body + "}"; }

std::string ProcessBlock(const std::string& members) { return Block("KeloDataProcessDataBlock", "{" + members + "}"); }
std::string GraphicBlock(int state) {
  return Block("KeloDataProcessDataGraphic", "{\"State\":" + std::to_string(state) + ",\"RecordCountTotal\":0}");
}
std::string EventBlock(int index) {
  return Block("KeloDataEventItemTable", "{\"EventIndex\":" + std::to_string(index) +
                                             ",\"EventType\":10,\"EventTime\":\"10:0" + std::to_string(index) +
                                             ":00\",\"EventMessage\":{\"MessageId\":" + std::to_string(index) + "}}");
}

bool HasLine(const Delivered& delivered, const std::string& line) {
  return std::find(delivered.lines.begin(), delivered.lines.end(), line) != delivered.lines.end();
}

// Each value lands under its key path in the map its block names, as the
// JSON type it had; however a block is cut, the same values land.
TEST(ZaredXkm, BlockValuesLandUnderTheirKeyPaths) {
  struct Case {
    const char* block;
    bool ident;  // the identity map, else the process map
    const char* path;
    VARTYPE type;
    const char* text;
  } cases[] = {
      {R"({"KeloDataProcessDataBlock":{"Id":17,"Program":{"Text":"Eco 55"}}})", false, "KeloDataProcessDataBlock|Id",
       VT_INT, "17"},
      {R"({"KeloDataProcessDataBlock":{"Id":17,"Program":{"Text":"Eco 55"}}})", false,
       "KeloDataProcessDataBlock|Program|Text", VT_BSTR, "Eco 55"},
      {R"({"KeloDataProcessDataGraphic":{"RecordInterval":2.5}})", false, "KeloDataProcessDataGraphic|RecordInterval",
       VT_R4, "2.5"},
      {R"({"KeloDataProcessDataGraphic":{"RecordCountTotal":3000000000}})", false,
       "KeloDataProcessDataGraphic|RecordCountTotal", VT_I8, "3000000000"},
      {R"({"KeloDataIdent":{"DeviceIdentLabel":{"TechType":"PG 8536","FabNumber":null}}})", true,
       "KeloDataIdent|DeviceIdentLabel|TechType", VT_BSTR, "PG 8536"},
      {R"({"KeloDataState":{"State":{"Text":"Pr\u00eate"}}})", true, "KeloDataState|State|Text", VT_BSTR, "Pr\xeate"},
  };
  for (const Case& c : cases) {
    const std::string block = c.block;
    for (std::size_t split = 0; split < block.size(); ++split) {
      CTokenAssemblyZaredXkm assembly;
      Deliver(assembly, block.substr(0, split));
      Deliver(assembly, block.substr(split));
      const CValuesMap* map = c.ident ? assembly.IdentState() : assembly.Process();
      ASSERT_NE(map, nullptr) << c.block;
      const CComVariant value = map->Lookup(c.path);
      ASSERT_EQ(value.vt, c.type) << c.path << " split at " << split;
      CComVariant text;
      ASSERT_TRUE(SUCCEEDED(VariantChangeTypeEx(&text, &value, 1033, 0, VT_BSTR)));
      EXPECT_EQ(TextOfValue(text), c.text) << c.path;
    }
  }
}

// Blocks of no reading (the protocol's own among them) store nothing and
// open no cycle, even with the members of a process.
TEST(ZaredXkm, UnknownAndIgnoredBlocksOpenNoCycle) {
  const std::string members = R"({"Id":9,"State":1,"GraphicData":false,"EventItemCount":2})";
  for (const char* name : {"KeloDataCredentialsMissing", "KeloDataChargeFailing", "KeloDataDevices", "KeloTest",
                           "KeloDataProfSessionLogin", "SomethingElse"}) {
    CTokenAssemblyZaredXkm assembly;
    const Delivered delivered = Deliver(assembly, Block(name, members) + Block(name, "[" + members + "]"));
    EXPECT_TRUE(delivered.running.empty()) << name;
    EXPECT_EQ(assembly.Process(), nullptr) << name;
    EXPECT_TRUE(assembly.IdentState()->IsEmpty()) << name;
  }
}

// The layouts of the event items, by type, with the members they print.
TEST(ZaredXkm, EventItemsPrintTheLayoutOfTheirType) {
  struct Case {
    const char* members;  // JSON members of the item
    const char* text;
  } cases[] = {
      // 19 characters of time and block name: 21 hyphens fill it to 40.
      {R"("EventType":1,"EventTime":"09:15:10","EventBlockStart":{"ProgramBlockName":{"Text":"Lavage 01"}})",
       "09:15:10 Lavage 01----------------------"},
      {R"("EventType":1,"EventTime":"09:15:10","EventBlockStart":{"ProgramBlockName":{"Text":"Nettoyage principal a chaud"}})",
       "09:15:10 Nettoyage principal a chaud----"},
      {R"("EventType":1,"EventTime":"09:15:10","EventBlockStart":{"ProgramBlockName":{"Text":"Nettoyage principal a chaud 1234"}})",
       "09:15:10 Nettoyage principal a chaud 1234"},
      {R"("EventType":9,"EventTime":"t","EventTextId":{"Text":"S"},"EventDrying":{"TargetTemperature":8500,"TargetTime":20}})",
       "t S 85.00    20 \n valeur r\xe9" "elle   -   "},
      // A missing temperature prints nothing, never a made-up 0.00.
      {R"("EventType":9,"EventTime":"t","EventTextId":{"Text":"S"}})", "t S      \n valeur r\xe9" "elle   -   "},
      {R"("EventType":3,"EventTime":"t","EventTextId":{"Text":"Rin"}})", "t Rin\nNo further documentation from Zared"},
      {R"("EventType":4,"EventTime":"t","EventTextId":{"Text":"Rin"}})", "t Rin\nNo further documentation from Zared"},
      {R"("EventType":5,"EventTime":"09:40:00"})", "09:40:00   "},
      {R"("EventType":19,"EventDosageV2":{"FlowControl":true}})", " \n     \n             \n Contr\xf4le du d\xe9" "bit-1 MARCHE"},
      {R"("EventType":19,"EventDosageV2":{"FlowControl":false}})", " \n     \n             \n Contr\xf4le du d\xe9" "bit0 ARR\xcaT"},
      {R"("EventType":19,"EventDosageV2":{"FlowControl":0}})", " \n     \n             \n Contr\xf4le du d\xe9" "bit0 ARR\xcaT"},
      {R"("EventType":19})", " \n     \n             \n Contr\xf4le du d\xe9" "bit ARR\xcaT"},
      {R"("EventType":14,"EventTime":"t","EventTextId":{"Text":"Bras"},"EventSprayArmMonitoring":{"SprayArm1State":1,"SprayArm3State":2}})",
       "t Bras\n    Bras 1: 1\n    Bras 2: \n    Bras 3: 2\n    Bras 4: "},
      {R"("EventType":16,"EventTempHoldTimeV2":{"TargetTempHoldTime":5,"ActualTempHoldTime":6,"TimeUnitTextId":{"Text":"min"},"TempSet":9300,"TempUnitTextId":{"Text":"C"}})",
       "  5 min\n CIBLE93.00 C\n valeur r\xe9" "elle6 min    C -  C"},
      {R"("EventType":0,"EventTime":"t")", ""},
      {R"("EventType":21,"EventTime":"t")", ""},
      {R"("EventTime":"t")", ""},
  };
  for (const Case& c : cases) {
    // The item alone, without a process: its text is made all the same
    // (the recording state keeps it only inside a cycle).
    CTokenAssemblyZaredXkm assembly;
    const Delivered delivered = Deliver(assembly, Block("KeloDataEventItemTable", std::string("{") + c.members + "}"));
    const std::string text = delivered.lines.empty() ? std::string() : delivered.lines.front();
    EXPECT_EQ(text, c.text) << c.members;
    EXPECT_LE(delivered.lines.size(), 1u);
  }
}

constexpr char kStarting[] = R"("Id":5,"State":1,"GraphicData":false,"EventItemCount":3,"TimeStart":"2024-03-12T09:15:00")";
constexpr char kFinished[] =
    R"("Id":5,"State":0,"GraphicData":false,"EventItemCount":3,"TimeStart":"2024-03-12T09:15:00",)"
    R"("TimeEnd":"2024-03-12T09:50:00","ResultOverall":{"Val":15,"Text":"OK"})";

// A process starts at the end of its block, once; its events run until the
// last, and the cycle ends when the device says the process and its curve
// have finished.
TEST(ZaredXkm, AProcessStartsOnceAndEndsWithItsLastEvent) {
  CTokenAssemblyZaredXkm assembly;
  const Delivered started = Deliver(assembly, ProcessBlock(kStarting));
  EXPECT_EQ(started.running, "01");
  ASSERT_EQ(started.starts.size(), 1u);
  EXPECT_EQ(started.lines, (std::vector<std::string>{"12.03.24", "09:15:00 D\xc9MARRER", "Numero de Chargement : 5"}));
  EXPECT_TRUE(Deliver(assembly, ProcessBlock(kStarting)).running.empty()) << "the same process polled again";
  EXPECT_TRUE(Deliver(assembly, GraphicBlock(1) + EventBlock(0) + EventBlock(1)).running.empty());
  EXPECT_TRUE(Deliver(assembly, ProcessBlock(kFinished)).running.empty()) << "an event is still to come";
  const Delivered last = Deliver(assembly, GraphicBlock(0) + EventBlock(2));
  EXPECT_EQ(last.running, "0");
  EXPECT_EQ(last.succeeded, 1);
  EXPECT_EQ(last.results, (std::vector<std::string>{"OK"}));
  EXPECT_TRUE(HasLine(last, "10:02:00 \n    2 "));
  EXPECT_TRUE(HasLine(last, "  Param\xe8tres du processus remplis"));
  EXPECT_TRUE(HasLine(last, "09:50:00 FIN"));
  EXPECT_EQ(assembly.Process(), nullptr) << "the process data goes with its cycle";
  EXPECT_TRUE(Deliver(assembly, ProcessBlock(kFinished) + GraphicBlock(0)).running.empty()) << "recorded already";
}

// The edges of the start and the end: what the device may leave out.
TEST(ZaredXkm, ProcessesOfFewOrUncountedEventsAreRecorded) {
  struct Case {
    const char* what;
    std::vector<std::string> deliveries;
    const char* running;
  } cases[] = {
      {"one event, no curve",
       {ProcessBlock(R"("Id":7,"State":0,"GraphicData":false,"EventItemCount":1)"), GraphicBlock(0), EventBlock(0)},
       "010"},
      {"no event count: ended when both states say finished",
       {ProcessBlock(R"("Id":7,"State":1,"GraphicData":false)"), EventBlock(0), GraphicBlock(0),
        ProcessBlock(R"("Id":7,"State":0,"GraphicData":false)")},
       "010"},
      {"event count 0, finished when read", {GraphicBlock(0), ProcessBlock(R"("Id":7,"State":0,"GraphicData":false,"EventItemCount":0)")}, "010"},
      {"a curve holds the end until its last row",
       {ProcessBlock(R"("Id":7,"State":0,"GraphicData":true,"EventItemCount":1)"),
        Block("KeloDataProcessDataGraphic", R"({"State":0,"RecordCountTotal":2})"), EventBlock(0),
        Block("KeloDataRecordTable", R"({"RecordTable":[{"Temperature":20},{"Temperature":21}]})")},
       "010"},
      {"without an id nothing starts", {ProcessBlock(R"("State":1,"GraphicData":false,"EventItemCount":2)"), EventBlock(0)}, ""},
      {"without GraphicData no check at all", {ProcessBlock(R"("Id":7,"State":1,"EventItemCount":2)")}, ""},
      {"a new process ends the open one", {ProcessBlock(kStarting), ProcessBlock(R"("Id":6,"State":1,"GraphicData":false)")}, "0101"},
  };
  for (const Case& c : cases) {
    CTokenAssemblyZaredXkm assembly;
    std::string running;
    for (const std::string& delivery : c.deliveries) running += Deliver(assembly, delivery).running;
    EXPECT_EQ(running, c.running) << c.what;
  }
}

// A process without a start of its own starts at its end, else at the
// event being read, else now; never at the date-time zero, and the header
// says the start is not the device's.
TEST(ZaredXkm, AStartTheDeviceDidNotGiveIsTakenFromItsEndAndMarked) {
  struct Case {
    const char* members;
    const char* header_date;
  } cases[] = {
      {R"("Id":3,"State":1,"GraphicData":false,"EventItemCount":2,"TimeEnd":"2024-03-12T10:05:00")", "12.03.24"},
      {R"("Id":3,"State":1,"GraphicData":false,"EventItemCount":2,"TimeStart":"garbage","TimeEnd":"2024-03-13T10:05:00")",
       "13.03.24"},
      {R"("Id":3,"State":1,"GraphicData":false,"EventItemCount":2)", nullptr},
  };
  for (const Case& c : cases) {
    CTokenAssemblyZaredXkm assembly;
    const Delivered delivered = Deliver(assembly, ProcessBlock(c.members));
    ASSERT_EQ(delivered.starts.size(), 1u) << c.members;
    EXPECT_GT(delivered.starts[0], COleDateTime(2000, 1, 1, 0, 0, 0).m_dt) << c.members;
    EXPECT_TRUE(HasLine(delivered, "D\xe9" "but non fourni par l'appareil")) << c.members;
    if (c.header_date != nullptr) EXPECT_EQ(delivered.lines.front(), c.header_date) << c.members;
  }
}

// A block cut short and closed by "}" loses its own values only: the
// blocks before and after it are read as they are.
TEST(ZaredXkm, ABlockCutShortLosesOnlyItsOwnValues) {
  for (const char* cut : {R"({"KeloDataProcessDataBlock":{"Id":6,"State":1,"Time)",
                          R"({"KeloDataProcessDataBlock":{"Id":6,"State":1,"TimeStart":"2024)",
                          R"({"KeloDataProcessDataBlock":{"Id":6,"Program":{"Text":"Eco"},"State":)",
                          R"({"KeloDataProcessDataBlock":{"Id":6,"Program":{"Te)"}) {
    CTokenAssemblyZaredXkm assembly;
    EXPECT_EQ(Deliver(assembly, ProcessBlock(kStarting)).running, "01");
    const std::string stream = std::string(cut) + "}" + GraphicBlock(1) + EventBlock(0);
    for (std::size_t split = 0; split <= stream.size(); ++split) {
      CTokenAssemblyZaredXkm pieces;
      Deliver(pieces, ProcessBlock(kStarting));
      const Delivered first = Deliver(pieces, stream.substr(0, split));
      const Delivered second = Deliver(pieces, stream.substr(split));
      EXPECT_TRUE(first.running.empty() && second.running.empty()) << cut << " split at " << split;
      ASSERT_NE(pieces.Process(), nullptr);
      EXPECT_EQ(AsNumber(pieces.Process()->Lookup("KeloDataProcessDataBlock|Id")), 5) << cut << " split at " << split;
      EXPECT_EQ(AsNumber(pieces.Process()->Lookup("KeloDataProcessDataGraphic|State")), 1) << cut;
      EXPECT_TRUE(HasLine(second, "10:00:00 \n    0 ") || HasLine(first, "10:00:00 \n    0 ")) << cut;
    }
  }
}

// Whatever the device sends, the maps, key paths and texts stay bounded.
TEST(ZaredXkm, MapsKeyPathsAndTextsAreBounded) {
  CTokenAssemblyZaredXkm assembly;
  std::string many = "{";
  for (std::size_t i = 0; i < kMaxMapEntries + 50; ++i) many += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
  many += ",\"long\":\"" + std::string(kMaxTextBytes + 1, 'x') + "\"";
  many += ",\"" + std::string(kMaxKeyPathBytes, 'p') + "\":2}";
  Deliver(assembly, Block("KeloDataState", many));
  EXPECT_EQ(assembly.IdentState()->GetCount(), kMaxMapEntries);
  EXPECT_FALSE(assembly.IdentState()->Has("KeloDataState|long"));
  for (const auto& entry : assembly.IdentState()->Items()) EXPECT_LE(entry.first.size(), kMaxKeyPathBytes);
  EXPECT_EQ(assembly.StagedItems(), 0u) << "nothing of a closed document is kept";
}

// A record table of more rows than a delivery's tokens may hold keeps
// every row: the rows are written as they come.
TEST(ZaredXkm, ALongRecordTableKeepsEveryRow) {
  constexpr int kRows = 5000;
  std::string table = R"({"KeloDataRecordTable":{"RecordTable":{)";
  for (int n = 0; n < kRows; ++n) {
    table += (n ? ",\"" : "\"") + std::to_string(n) + R"(":{"Temperature":)" + std::to_string(n % 90) + "}";
  }
  table += "}}}";
  stream::testing::CParserOnHost device(Make(), AddSensors);
  device.Feed(ProcessBlock(R"("Id":4,"State":0,"GraphicData":true,"EventItemCount":0,"TimeStart":"2024-03-12T09:15:00")") +
              Block("KeloDataProcessDataGraphic", "{\"State\":0,\"RecordCountTotal\":" + std::to_string(kRows) + "}") +
              table);
  ASSERT_EQ(device.Records(), 1u);
  const std::vector<LONG> samples = device.Samples("Sensor01");
  ASSERT_EQ(samples.size(), static_cast<std::size_t>(kRows));
  EXPECT_EQ(samples.back(), (kRows - 1) % 90);
}

// The last process recorded is kept in the connection's protocol
// parameters: a new parser on the same device records it no second time.
TEST(ZaredXkm, ARestartRecordsNoProcessTwice) {
  const std::string process = ProcessBlock(kStarting) + GraphicBlock(1) + EventBlock(0) + EventBlock(1) +
                              ProcessBlock(kFinished) + GraphicBlock(0) + EventBlock(2);
  CTestHost host;
  host.SetRecordPreparer(AddSensors);
  const CKeloStorage parameters = AddProtocolParameters(host.Device());
  ASSERT_EQ(host.Attach(Make().Get()), S_OK);
  ASSERT_EQ(host.Feed(process), S_OK);
  ASSERT_EQ(host.Records().size(), 1u);
  EXPECT_EQ(TextOfValue(parameters.GetProperty(40).GetValue()), "5");

  ASSERT_EQ(host.Attach(Make().Get()), S_OK);
  ASSERT_EQ(host.Feed(ProcessBlock(kFinished) + GraphicBlock(0) + EventBlock(2)), S_OK);
  EXPECT_EQ(host.Records().size(), 1u) << "the device still shows the process recorded";
  ASSERT_EQ(host.Feed(ProcessBlock(R"("Id":6,"State":0,"GraphicData":false,"EventItemCount":0)") + GraphicBlock(0)), S_OK);
  EXPECT_EQ(host.Records().size(), 2u) << "the next process is";
  EXPECT_EQ(TextOfValue(parameters.GetProperty(40).GetValue()), "6");
  host.Detach();
}

// The family comes from the device's subtype: XKM for 0, for any number
// not of another family and for none; the 862x and 863x families read
// their own data sets and 85xx30 (4) reads XML, so the XKM block gives them
// no record; 85xx32 (3) is not read by this parser yet, and its devices are
// refused rather than read as XKM.
TEST(ZaredXkm, TheDeviceSubtypeChoosesTheFamily) {
  struct Case {
    LONG subtype;  // -1: none
    HRESULT described;
    std::size_t records = 1;  // of the XKM blocks
  } cases[] = {{-1, S_OK}, {0, S_OK}, {7, S_OK}, {1, S_OK, 0}, {3, S_OK, 0}, {4, S_OK, 0}, {6, S_OK, 0}};
  const std::string process = ProcessBlock(R"("Id":8,"State":0,"GraphicData":false,"EventItemCount":0)") + GraphicBlock(0);
  for (const Case& c : cases) {
    CTestHost host;
    if (c.subtype >= 0) host.Information().CreateProperty(format::information::kModelVariant.id).SetValueLong(c.subtype, false, true);
    EXPECT_EQ(host.Attach(Make().Get()), c.described) << c.subtype;
    const HRESULT fed = host.Feed(process);
    EXPECT_EQ(SUCCEEDED(fed), SUCCEEDED(c.described)) << c.subtype;
    EXPECT_EQ(host.Records().size(), SUCCEEDED(c.described) ? c.records : 0u) << c.subtype;
    host.Detach();
  }
}

// A device of a family read over the XKM configuration (85xx32) gets its
// store bound as that configuration makes it: the device's sections and
// the eight XKM sensors, the XKM time-outs; no report of a refusal.
TEST(ZaredXkm, AFamilyOverTheXkmConfigurationGetsTheXkmDeviceStore) {
  CTestHost host;
  AddSensors(host.Device());
  AddProtocolParameters(host.Device());
  host.Information().CreateProperty(format::information::kModelVariant.id).SetValueLong(3, false, true);
  CZaredXkmParser parser(nullptr);
  std::vector<std::string> reports;
  parser.GetLog().SetSink([&](const std::string& text) { reports.push_back(text); });
  EXPECT_EQ(parser.DescribeDevice(host.Device().GetDispatch()), S_OK);
  for (const std::string& report : reports) EXPECT_EQ(report.find("refused"), std::string::npos) << report;

  auto* store = dynamic_cast<CStoreDeviceGeneric*>(parser.GetStoreDevice());
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->IsValid());
  EXPECT_EQ(store->GetConfig()->GetRecordingTimeout(), 1200000);
  EXPECT_EQ(store->GetConfig()->GetConnectedTimeout(), 60000);
  ASSERT_NE(store->GetDeviceInformation(), nullptr);
  EXPECT_TRUE(store->GetDeviceInformation()->IsValid());
  ASSERT_NE(store->GetConnection(), nullptr);
  ASSERT_NE(store->GetConnection()->GetSection(), nullptr);
  EXPECT_TRUE(store->GetConnection()->GetSection()->IsValid());
  CStoreSensors* sensors = store->GetSensors();
  ASSERT_NE(sensors, nullptr);
  ASSERT_EQ(sensors->GetCount(), std::size(kSensors));
  for (size_t i = 0; i < sensors->GetCount(); ++i) EXPECT_NE(sensors->GetByIndex(i), nullptr) << i;
}

// A second description with another family takes effect at once, both ways.
TEST(ZaredXkm, ASecondDescriptionChangesTheFamily) {
  CTestHost host;
  CComPtr<IParser> parser = Make();
  ASSERT_EQ(host.Attach(parser.Get()), S_OK);
  const CKeloStorage information = host.Information();
  information.CreateProperty(format::information::kModelVariant.id).SetValueLong(3, false, true);
  EXPECT_EQ(parser->DescribeDevice(host.Device().GetDispatch()), S_OK);
  // The 85xx32 family reads no XKM process block.
  EXPECT_EQ(host.Feed(ProcessBlock(R"("Id":7,"State":0,"GraphicData":false)") + GraphicBlock(0)), S_OK);
  EXPECT_EQ(host.Records().size(), 0u);
  information.CreateProperty(format::information::kModelVariant.id).SetValueLong(0, false, true);
  EXPECT_EQ(parser->DescribeDevice(host.Device().GetDispatch()), S_OK);
  EXPECT_EQ(host.Feed(ProcessBlock(R"("Id":8,"State":0,"GraphicData":false)") + GraphicBlock(0)), S_OK);
  EXPECT_EQ(host.Records().size(), 1u);
  host.Detach();
}

}  // namespace
}  // namespace kelo::parsers::zared_xkm
