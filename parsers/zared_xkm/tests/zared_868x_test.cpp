// The Zared families of the 868x design (868x, 7111): their golden cycles
// however the data sets are cut, the values and lines the records must
// carry, what stays out of every record, and what the device information
// and protocol parameters get.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/corelib/date_time/date_time_helpers.h"
#include "platform/corelib/storage_client/wrapper_support.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/framework/token_value_kind.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/zared_xkm/family_7111/rules_zared_7111.h"
#include "parsers/zared_xkm/family_85xx32/rules_zared_85xx32.h"
#include "parsers/zared_xkm/family_868x/reporter_zared_868x.h"
#include "parsers/zared_xkm/family_868x/rules_zared_868x.h"
#include "parsers/zared_xkm/family_868x/token_assembly_zared_868x.h"
#include "parsers/zared_xkm/xkm_sensors.h"
#include "parsers/zared_xkm/zared_xkm_family.h"
#include "platform/oleaut/variant.h"
#include "record_format/connection.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"

using kelo::corelib::CDateTimeHelpers;

namespace kelo::parsers::zared_xkm {

using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using kelo::parsers::testing::CTestHost;
using kelo::parsers::testing::DumpStorage;
using kelo::parsers::testing::ReadFixture;
using kelo::parsers::testing::ReplayMode;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/zared_xkm/tests/";
constexpr LONG k868x = 2;
constexpr LONG k7111 = 5;
constexpr LONG k85xx32 = 3;

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<ZaredXkmFamily>>(); }

std::span<const regex::RegexSensor> SensorsOf(LONG subtype) {
  if (subtype == k868x) return k868xSensors;
  return kSensors;
}

// The device module gives the record the family's sensors.
void AddSensors(const CKeloStorage& device, LONG subtype) {
  CKeloStorage sensors = device.CreateStorage(format::SectionName(format::Section::Sensors));
  sensors.SetClass(format::SectionClass(format::Section::Sensors));
  for (const auto& channel : SensorsOf(subtype)) {
    CKeloStorage sensor = sensors.CreateStorage(channel.name);
    sensor.SetClass(format::SectionClass(format::Section::Sensor));
    sensor.CreateProperty(format::sensor::kSampleSize.id).SetValueLong(4, false, true);
  }
}

CKeloStorage AddProtocolParameters(const CKeloStorage& device) {
  CKeloStorage connection = device.CreateStorage(format::connection::kName);
  connection.SetClass(format::connection::kClass);
  CKeloStorage parameters = connection.CreateStorage("Protocol-Parameter");
  parameters.SetClass(format::connection::kProtocolParametersClass);
  return parameters;
}

CKeloStorage Parameters(const CTestHost& host) {
  return host.Device().GetStorage(format::connection::kName).GetStorage("Protocol-Parameter");
}

std::string TextOf(const CComVariant& value) {
  return value.vt == VT_BSTR ? std::string(kelo::corelib::AnsiOf(value.bstrVal).GetString()) : std::string();
}

// A parser of the family on a host whose device is prepared as the Zared
// device module prepares it.
class CFamilyOnHost {
 public:
  explicit CFamilyOnHost(LONG subtype, const std::string& last_cycle = {}) {
    host_.SetRecordPreparer([subtype](const CKeloStorage& device) { AddSensors(device, subtype); });
    host_.Information().CreateProperty(format::information::kModelVariant.id).SetValueLong(subtype, false, true);
    CKeloStorage parameters = AddProtocolParameters(host_.Device());
    if (!last_cycle.empty()) parameters.CreateProperty(40).SetValueString(last_cycle.c_str(), false, true);
    EXPECT_EQ(host_.Attach(Make().Get()), S_OK);
  }
  ~CFamilyOnHost() { host_.Detach(); }

  void Feed(const std::string& bytes) { EXPECT_EQ(host_.Feed(bytes), S_OK); }
  // Ends the parser (a cycle still open ends with it) and dumps the
  // records, then the device information and protocol parameters.
  std::string Finish() {
    host_.Detach();
    std::string out;
    for (std::size_t i = 0; i < host_.Records().size(); ++i) {
      out += "== record " + std::to_string(i + 1) + "\n" + DumpStorage(host_.Records()[i]);
    }
    out += "== information\n" + DumpStorage(host_.Information());
    out += "== protocol parameters\n" + DumpStorage(Parameters(host_));
    return out;
  }
  CTestHost& Host() { return host_; }
  std::string Information(ULONG id) const { return TextOf(host_.Information().GetProperty(id).GetValue()); }
  std::string Dump(std::size_t record) const { return DumpStorage(host_.Records().at(record)); }

 private:
  CTestHost host_;
};

std::string Fixture(const std::string& name) { return ReadFixture(kFolder + "fixtures/" + name + ".json"); }

std::string Replayed(const std::string& bytes, LONG subtype, ReplayMode mode, std::size_t split = 0) {
  CFamilyOnHost device(subtype);
  switch (mode) {
    case ReplayMode::kWhole: device.Feed(bytes); break;
    case ReplayMode::kByteByByte:
      for (char c : bytes) device.Feed(std::string(1, c));
      break;
    case ReplayMode::kSplitAt:
      device.Feed(bytes.substr(0, split));
      device.Feed(bytes.substr(split));
      break;
  }
  return device.Finish();
}

bool Holds(const std::string& dump, const std::string& line) {
  return dump.find(kelo::parsers::testing::DumpedText(line)) != std::string::npos;
}

// What a family's assembly queues for bytes cut at split (0: whole): each
// token as its values by kind and its samples by sensor, one token a line.
std::string Queued(LONG subtype, const std::string& bytes, std::size_t split, CComParser* parser = nullptr) {
  std::unique_ptr<const CFamilyRulesZared868x> rules;
  if (subtype == k868x) rules = std::make_unique<CRulesZared868x>();
  if (subtype == k7111) rules = std::make_unique<CRulesZared7111>();
  if (subtype == k85xx32) rules = std::make_unique<CRulesZared85xx32>();
  CTokenAssemblyZared868x assembly(parser, std::move(rules));
  std::string out;
  auto deliver = [&](const std::string& piece) {
    unsigned consumed = 0;
    for (CTokenPtr token = assembly.NextToken(piece.data(), static_cast<unsigned>(piece.size()), consumed); token;
         token = assembly.PopToken()) {
      auto* generic = dynamic_cast<CTokenGeneric*>(token.Get());
      if (generic == nullptr) continue;
      std::string line;
      for (const auto& [kind, value] : generic->ByKind().Items()) {
        if (kind == tvkNop) continue;
        CComVariant text;
        const bool converted = SUCCEEDED(VariantChangeTypeEx(&text, &value, 1033, 0, VT_BSTR));
        line += std::to_string(kind) + "=" + (converted ? TextOf(text) : std::string("?")) + ";";
      }
      for (const auto& [name, sample] : generic->ByName().Items()) line += name + ":" + std::to_string(sample) + ";";
      if (!line.empty()) out += line + "\n";
    }
  };
  if (split == 0) {
    deliver(bytes);
  } else {
    deliver(bytes.substr(0, split));
    deliver(bytes.substr(split));
  }
  return out;
}

struct GoldenCase {
  const char* name;
  LONG subtype;
  int records;
};
constexpr GoldenCase kGoldenCases[] = {
    {"868x_cycle", k868x, 1}, {"868x_states", k868x, 2}, {"7111_cycle", k7111, 1}, {"7111_broken", k7111, 2},
    {"85xx32_cycle", k85xx32, 1}};

// Each golden sequence gives its records, device information and protocol
// parameters as recorded, whole and byte by byte, and cut in two around
// each data set's first byte and through the rest.
class Zared868xGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Zared868xGolden, GivesTheSameRecordsHoweverCut) {
  const GoldenCase& c = GetParam();
  const std::string path = kFolder + "fixtures/" + c.name + ".json";
  ASSERT_EQ(std::system(("jq -e . '" + path + "' > /dev/null").c_str()), 0) << c.name << " is JSON";
  const std::string bytes = Fixture(c.name);
  const std::string whole = Replayed(bytes, c.subtype, ReplayMode::kWhole);
  int records = 0;
  for (std::size_t at = whole.find("== record "); at != std::string::npos; at = whole.find("== record ", at + 1)) {
    ++records;
  }
  EXPECT_EQ(records, c.records) << c.name;
  const std::string golden = kFolder + "golden/" + c.name + ".dump";
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << whole;
  EXPECT_EQ(whole, ReadFixture(golden)) << c.name;
  EXPECT_EQ(Replayed(bytes, c.subtype, ReplayMode::kByteByByte), whole) << c.name << " byte by byte";
  const std::vector<std::size_t> blocks = kelo::parsers::testing::BlockStarts(bytes, "{\n\"KeloData");
  for (std::size_t split : kelo::parsers::testing::CutPositions(bytes, blocks)) {
    ASSERT_EQ(Replayed(bytes, c.subtype, ReplayMode::kSplitAt, split), whole) << c.name << " split at " << split;
  }
}

// Cut in two around each data set's first byte and through the rest, the
// family's assembly queues the same tokens as for
// the whole sequence.
TEST_P(Zared868xGolden, QueuesTheSameTokensHoweverItIsCut) {
  const GoldenCase& c = GetParam();
  const std::string bytes = Fixture(c.name);
  const std::string tokens = Queued(c.subtype, bytes, 0);
  EXPECT_NE(tokens.find(std::to_string(tvkRunning) + "=-1;"), std::string::npos) << c.name << "\n" << tokens;
  const std::vector<std::size_t> blocks = kelo::parsers::testing::BlockStarts(bytes, "{\n\"KeloData");
  for (std::size_t split : kelo::parsers::testing::CutPositions(bytes, blocks)) {
    ASSERT_EQ(Queued(c.subtype, bytes, split), tokens) << c.name << " split at " << split;
  }
}

INSTANTIATE_TEST_SUITE_P(Sequences, Zared868xGolden, ::testing::ValuesIn(kGoldenCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                           return "f" + std::string(info.param.name);
                         });

std::string Content(const std::string& resource, const std::string& body) {
  return "{\n\"KeloData" + resource + "Content\":\n" + body + "}\n";
}
std::string Headers(const std::string& resource, const std::string& fields) {
  return "{\n\"KeloData" + resource + "Headers\":\n{\n" + fields + "\n}\n}\n";
}

const std::string kIdent = Content("Ident", R"({"DeviceIdentLabel":{"FabNumber":"F1","TechType":"PG"}})");
std::string Cycle(const std::string& members) { return Content("Cycle", "{\"Id\":7," + members + "}"); }
const std::string kTableOfThree = Content("EventItemTable", R"({"EventItems":[{"href":"0"},{"href":"1"},{"href":"2"}]})");
// An event item the family writes a line of, "10:0<index> E<index> ...":
// type 204 for the 868x family, 104 for the 7111 family, 5 for the 85xx32
// family.
std::string Event(LONG subtype, int index, const std::string& time = "10:0") {
  const std::string type = subtype == k7111 ? "104" : subtype == k85xx32 ? "5" : "204";
  return Content("EventItem", "{\"EventIndex\":" + std::to_string(index) + ",\"EventType\":" + type +
                                  ",\"EventTime\":\"" + time + std::to_string(index) + "\",\"EventTextId\":{\"Text\":\"E" +
                                  std::to_string(index) + "\"},\"LMD86_EventA0Value\":{\"A0Value\":1},\"EventProgramEnd\":{\"A0\":5},\"EventA0Value\":{\"A0Value\":1}}");
}
const std::string kRows = Content("RecordTable", R"({"RecordCountOffset":0,"RecordCountTotal":1,"RecordInterval":2,"RecordTable":[{"A0":5,"TemperatureMain":5}]})");

// What the assembly queued: running flags ("0" false, "1" true), lines,
// starts, success tokens, results and sample tokens.
struct Delivered {
  std::string running;
  std::vector<std::string> lines;
  std::vector<DATE> starts;
  int succeeded = 0;
  std::vector<std::string> results;
  int samples = 0;
  // Whether anything came before the first running flag true.
  bool outside = false;
};

Delivered Deliver(LONG subtype, const std::string& bytes) {
  std::unique_ptr<const CFamilyRulesZared868x> rules;
  if (subtype == k868x) rules = std::make_unique<CRulesZared868x>();
  if (subtype == k7111) rules = std::make_unique<CRulesZared7111>();
  if (subtype == k85xx32) rules = std::make_unique<CRulesZared85xx32>();
  CTokenAssemblyZared868x assembly(nullptr, std::move(rules));
  Delivered out;
  bool open = false;
  unsigned consumed = 0;
  for (CTokenPtr token = assembly.NextToken(bytes.data(), static_cast<unsigned>(bytes.size()), consumed); token;
       token = assembly.PopToken()) {
    auto* generic = dynamic_cast<CTokenGeneric*>(token.Get());
    if (generic == nullptr) continue;
    const auto& values = generic->ByKind();
    if (const VARIANT* v = values.Find(tvkRunning)) {
      out.running += v->boolVal ? '1' : '0';
      open = v->boolVal != VARIANT_FALSE;
      continue;
    }
    if (values.Find(tvkNop) != nullptr) continue;
    if (!open) out.outside = true;
    if (const VARIANT* v = values.Find(tvkText)) out.lines.push_back(TextOf(CComVariant(*v)));
    if (const VARIANT* v = values.Find(tvkDateTimeStart)) out.starts.push_back(v->date);
    if (values.Find(tvkSucceeded) != nullptr) ++out.succeeded;
    if (const VARIANT* v = values.Find(tvkResult)) out.results.push_back(TextOf(CComVariant(*v)));
    if (!generic->ByName().Items().empty()) ++out.samples;
  }
  return out;
}

bool HasLine(const Delivered& delivered, const std::string& line) {
  return std::find(delivered.lines.begin(), delivered.lines.end(), line) != delivered.lines.end();
}

// Each event index is written once, in the order the events come, and the
// cycle ends when every index below the table's count has come, whatever
// their order.
TEST(Zared868x, EveryEventIsWrittenOnceAndTheLastOneEndsTheCycle) {
  const std::vector<std::vector<int>> orders = {{0, 1, 2}, {0, 2, 1}, {2, 1, 0}, {0, 0, 2, 2, 1}};
  for (LONG subtype : {k868x, k7111, k85xx32}) {
    for (const auto& order : orders) {
      std::string bytes = kIdent + Cycle(R"("State":0,"TimeStart":"2023-05-04T10:00:00")") + kTableOfThree;
      std::string expected_running;
      for (std::size_t i = 0; i < order.size(); ++i) {
        bytes += Event(subtype, order[i]);
      }
      const Delivered delivered = Deliver(subtype, bytes);
      EXPECT_EQ(delivered.running, "010") << subtype << " " << order.size();
      int events = 0;
      for (const std::string& line : delivered.lines) events += line.find(" E") == 5 ? 1 : 0;
      EXPECT_EQ(events, 3) << subtype;
      EXPECT_FALSE(delivered.outside);
    }
    // Two of three: the cycle stays open.
    const Delivered partial = Deliver(subtype, kIdent + Cycle(R"("State":0,"TimeStart":"2023-05-04T10:00:00")") +
                                                   kTableOfThree + Event(subtype, 0) + Event(subtype, 2));
    EXPECT_EQ(partial.running, "01") << subtype;
  }
}

// A cycle the family does not record leaves nothing: no running flag, no
// line, no sample; the next cycle is read as usual.
TEST(Zared868x, ACycleNotRecordedLeavesNoTokenOutsideARecord) {
  struct Case {
    LONG subtype;
    const char* members;
  } cases[] = {{k868x, R"("TimeStart":"2023-05-04T10:00:00")"},
               {k868x, R"("State":3,"TimeStart":"2023-05-04T10:00:00")"},
               {k868x, R"("State":"busy","TimeStart":"2023-05-04T10:00:00")"},
               {k7111, R"("TimeStart":"2023-05-04T10:00:00")"},
               {k85xx32, R"("TimeStart":"2023-05-04T10:00:00")"},
               {k85xx32, R"("State":1,"TimeStart":"2023-05-04T10:00:00")"}};
  for (const Case& c : cases) {
    const Delivered delivered =
        Deliver(c.subtype, kIdent + Cycle(c.members) + kTableOfThree + kRows + Event(c.subtype, 0) +
                                        Event(c.subtype, 1) + Event(c.subtype, 2));
    EXPECT_EQ(delivered.running, "") << c.members;
    EXPECT_TRUE(delivered.lines.empty()) << c.members;
    EXPECT_EQ(delivered.samples, 0) << c.members;
    EXPECT_FALSE(delivered.outside);
  }
}

// A cycle block not recorded as it stood (its State not yet 0) is judged
// anew when it comes again: the finished cycle is recorded once.
TEST(Zared868x, ACycleNotRecordedYetIsRecordedWhenItsStateBecomes0) {
  for (LONG subtype : {k868x, k7111, k85xx32}) {
    const Delivered delivered =
        Deliver(subtype, kIdent + Cycle(R"("TimeStart":"2023-05-04T10:00:00")") + Event(subtype, 0) +
                             Cycle(R"("State":0,"TimeStart":"2023-05-04T10:00:00")") + kTableOfThree +
                             Event(subtype, 0) + Event(subtype, 1) + Event(subtype, 2) +
                             Cycle(R"("State":0,"TimeStart":"2023-05-04T10:00:00")"));
    EXPECT_EQ(delivered.running, "010") << subtype;
    EXPECT_FALSE(delivered.outside) << subtype;
  }
}

// Lines and samples that come before the cycle can open follow its header:
// the identity after the cycle block, and (7111) the cycle that opens only
// at its first event item or record table.
TEST(Zared868x, WhatComesBeforeTheCycleOpensFollowsItsHeader) {
  for (LONG subtype : {k868x, k7111, k85xx32}) {
    const Delivered delivered = Deliver(subtype, Cycle(R"("State":0,"TimeStart":"2023-05-04T10:00:00")") +
                                                     kTableOfThree + kRows + Event(subtype, 0) + kIdent + Event(subtype, 1) +
                                                     Event(subtype, 2));
    EXPECT_EQ(delivered.running, "010") << subtype;
    EXPECT_FALSE(delivered.outside) << subtype;
    EXPECT_EQ(delivered.samples, 1) << subtype;
    ASSERT_GE(delivered.lines.size(), 4u);
    EXPECT_NE(delivered.lines[0].find("PG"), std::string::npos) << delivered.lines[0];
    EXPECT_TRUE(delivered.lines[3].rfind("10:00 E0", 0) == 0) << delivered.lines[3];
  }
}

// A start the device did not give is its end, else the first event's time,
// marked in the record; never a time of the parser's own making.
TEST(Zared868x, AMissingStartIsTakenFromTheEndOrTheFirstEventAndMarked) {
  struct Case {
    const char* members;
    const char* event_time;
    const char* start;
  } cases[] = {
      {R"("State":0,"TimeEnd":"2023-05-04T11:00:00")", "10:0", "2023-05-04T11:00:00"},
      {R"("State":0)", "2023-05-04T10:3", "2023-05-04T10:30:00"},
  };
  for (LONG subtype : {k868x, k7111, k85xx32}) {
    for (const Case& c : cases) {
      const Delivered delivered =
          Deliver(subtype, kIdent + Cycle(c.members) + kTableOfThree + Event(subtype, 0, c.event_time) +
                                   Event(subtype, 1, c.event_time));
      ASSERT_EQ(delivered.starts.size(), 1u) << c.members;
      EXPECT_EQ(delivered.starts[0], CDateTimeHelpers::ParseCompactDateTime(c.start).m_dt) << c.members;
      EXPECT_TRUE(HasLine(delivered, "D\xe9" "but non fourni par l'appareil")) << c.members;
      EXPECT_FALSE(delivered.outside);
    }
  }
}

// Success: 868x for a ResultOverall of 2 to 5, 7111 for 15 and never for a
// cycle marked broken (a State other than 0, a start in 1970).
TEST(Zared868x, EachFamilyHasItsOwnSuccessRule) {
  struct Case {
    LONG subtype;
    const char* members;
    int succeeded;
    const char* result;
  } cases[] = {
      {k868x, R"("State":0,"ResultOverall":{"Val":1,"Text":"r"})", 0, "r"},
      {k868x, R"("State":0,"ResultOverall":{"Val":2,"Text":"r"})", 1, "r"},
      {k868x, R"("State":0,"ResultOverall":{"Val":5,"Text":"r"})", 1, "r"},
      {k868x, R"("State":0,"ResultOverall":{"Val":6,"Text":"r"})", 0, "r"},
      {k868x, R"("State":0,"ResultOverall":{"Val":15,"Text":"r"})", 0, "r"},
      {k7111, R"("State":0,"ResultOverall":{"Val":15,"Text":"r"})", 1, "r"},
      {k7111, R"("State":0,"ResultOverall":{"Val":3,"Text":"r"})", 0, "r"},
      {k7111, R"("State":0,"ResultOverall":{"Val":15})", 1, "Param\xe8tres du processus remplis"},
      {k7111, R"("State":3,"ResultOverall":{"Val":15,"Text":"r"})", 0, "Broken data from Zared device"},
      {k85xx32, R"("State":0,"ResultOverall":{"Val":15,"Text":"r"})", 1, "r"},
      {k85xx32, R"("State":0,"ResultOverall":{"Val":3,"Text":"r"})", 0, "r"},
      {k85xx32, R"("State":0,"ResultOverall":{"Val":15})", 1, "Param\xe8tres du processus remplis"},
  };
  for (const Case& c : cases) {
    const std::string members = std::string(c.members) + R"(,"TimeStart":"2023-05-04T10:00:00")";
    const Delivered delivered = Deliver(c.subtype, kIdent + Cycle(members) + kTableOfThree + Event(c.subtype, 0) +
                                                       Event(c.subtype, 1) + Event(c.subtype, 2));
    EXPECT_EQ(delivered.running, "010") << c.members;
    EXPECT_EQ(delivered.succeeded, c.succeeded) << c.members;
    EXPECT_EQ(delivered.results, (std::vector<std::string>{c.result})) << c.members;
  }
  const Delivered epoch = Deliver(k7111, kIdent + Cycle(R"("State":0,"TimeStart":"1970-01-01T00:00:00","ResultOverall":{"Val":15}})") +
                                             kTableOfThree + Event(k7111, 0) + Event(k7111, 1) + Event(k7111, 2));
  EXPECT_EQ(epoch.succeeded, 0);
  EXPECT_TRUE(HasLine(epoch, "    Broken data from Zared device"));
}

// A data set cut short gives nothing of itself: a truncated cycle block
// (closed by the protocol's "}" but not whole) opens no cycle, and the data
// sets after it are read as usual; unknown members and wrong types change
// nothing and write no half record.
TEST(Zared868x, BadInputGivesNoHalfWrittenRecord) {
  const std::string truncated = "{\n\"KeloDataCycleContent\":\n{\"Id\":7,\"State\":0,\"Program\":{\"Text\":\"X\"}}\n";
  const Delivered cut = Deliver(k868x, kIdent + truncated + kTableOfThree + Event(k868x, 0) + Event(k868x, 1) + Event(k868x, 2));
  EXPECT_EQ(cut.running, "");
  EXPECT_TRUE(cut.lines.empty());
  const Delivered after = Deliver(k868x, truncated + kIdent + Cycle(R"("State":0,"TimeStart":"2023-05-04T10:00:00")") +
                                             kTableOfThree + Event(k868x, 0) + Event(k868x, 1) + Event(k868x, 2));
  EXPECT_EQ(after.running, "010");
  const Delivered odd = Deliver(k868x, kIdent + Cycle(R"("State":[0],"Unknown":{"a":[1,2]},"TimeStart":5)") +
                                           kTableOfThree + Event(k868x, 0) + Event(k868x, 1) + Event(k868x, 2) + "garbage}}]]");
  EXPECT_EQ(odd.running, "");
  EXPECT_FALSE(odd.outside);
}

// The device's state (22) and login result (16), with their texts.
TEST(Zared868x, StateAndLoginResultsReachTheDeviceInformation) {
  struct Case {
    std::string data_set;
    ULONG property;
    const char* text;
  } cases[] = {
      {Content("State", R"({"Status":5,"pRemainingTime":"PT1H25M"})"), 22, "En cours - 1:25:00"},
      {Content("State", R"({"Status":5,"pRemainingTime":"PT0H05M30S"})"), 22, "En cours - 0:05:30"},
      {Content("State", R"({"Status":5,"pRemainingTime":""})"), 22, "En cours"},
      // More hours than a span's seconds hold: shown as given, not wrapped.
      {Content("State", R"({"Status":5,"pRemainingTime":"PT600000H"})"), 22, "En cours - 600000H"},
      {Content("State", R"({"Status":40})"), 22, "Statut (40)"},
      {Content("State", R"({"Status":32})"), 22, "\xc9tat s\xe9" "curis\xe9"},
      {Headers("UserLogin", R"("RESULT":"401")"), 16, "Utilisateur : nom/mot de passe incorrect (401)"},
      {Headers("UserLogin", R"("RESULT":"429")"), 16, "Utilisateur : connexion temporairement bloqu\xe9" "e"},
      {Headers("UserLogin", R"("RESULT":"401")") + Headers("UserLogin", R"("RESULT":"200")"), 16, ""},
  };
  for (LONG subtype : {k868x, k7111, k85xx32}) {
    for (const Case& c : cases) {
      CFamilyOnHost device(subtype);
      device.Feed(c.data_set);
      EXPECT_EQ(device.Information(c.property), c.text) << c.data_set;
    }
  }
}

// Parameter 40 is written when the record has ended; a cycle whose Id it
// holds (read before a restart) is not recorded again.
TEST(Zared868x, TheLastCycleIsKeptAfterItsRecordAndNotRecordedTwice) {
  const std::string cycle = kIdent + Cycle(R"("State":0,"TimeStart":"2023-05-04T10:00:00")") + kTableOfThree;
  {
    CFamilyOnHost device(k868x);
    device.Feed(cycle + Event(k868x, 0) + Event(k868x, 1));
    EXPECT_TRUE(TextOf(Parameters(device.Host()).GetProperty(40).GetValue()).empty()) << "not before the end";
    device.Feed(Event(k868x, 2));
    EXPECT_EQ(TextOf(Parameters(device.Host()).GetProperty(40).GetValue()), "7");
    EXPECT_EQ(device.Host().Records().size(), 1u);
  }
  CFamilyOnHost restarted(k868x, "7");
  restarted.Feed(cycle + Event(k868x, 0) + Event(k868x, 1) + Event(k868x, 2));
  EXPECT_EQ(restarted.Host().Records().size(), 0u);
}

// Described as 868x, then as XKM: the XKM process is recorded with the XKM
// sensors, not those of the family described before.
TEST(Zared868x, AnXkmDescriptionAfterA868xOneRecordsWithTheXkmSensors) {
  CTestHost host;
  host.SetRecordPreparer([](const CKeloStorage& device) { AddSensors(device, 0); });
  AddProtocolParameters(host.Device());
  CComPtr<IParser> parser = Make();
  const CKeloStorage information = host.Information();
  information.CreateProperty(format::information::kModelVariant.id).SetValueLong(k868x, false, true);
  ASSERT_EQ(host.Attach(parser.Get()), S_OK);
  information.CreateProperty(format::information::kModelVariant.id).SetValueLong(0, false, true);
  ASSERT_EQ(parser->DescribeDevice(host.Device().GetDispatch()), S_OK);
  ASSERT_EQ(host.Feed(ReadFixture(kFolder + "fixtures/xkm_cycle.json")), S_OK);
  host.Detach();
  ASSERT_EQ(host.Records().size(), 1u);
  EXPECT_EQ(DumpStorage(host.Records()[0]), ReadFixture(kFolder + "golden/xkm_cycle.dump"));
}

// Subtypes 2, 3 and 5 are read, with the sensors of their families.
TEST(Zared868x, TheSubtypesOfTheFamiliesAreRead) {
  for (LONG subtype : {k868x, k7111, k85xx32}) {
    CTestHost host;
    host.Information().CreateProperty(format::information::kModelVariant.id).SetValueLong(subtype, false, true);
    EXPECT_EQ(host.Attach(Make().Get()), S_OK) << subtype;
    host.Detach();
  }
}

// The 85xx32 cycle as its records must carry it: indices 0, 1, 1, 2 of a
// table of three give three events (the repeated one and the one without
// an index write nothing) and the end; rows 10 and 11 at interval 0 are
// taken at 20 and 22 s, the next block's row 12 at 24 s; the temperatures
// are given in hundredths.
TEST(Zared85xx32, TheCycleCarriesItsEventsSamplesAndTemperatures) {
  const Delivered delivered = Deliver(k85xx32, Fixture("85xx32_cycle"));
  EXPECT_EQ(delivered.running, "010");
  EXPECT_FALSE(delivered.outside);
  EXPECT_EQ(delivered.samples, 3);
  EXPECT_EQ(delivered.succeeded, 1);
  EXPECT_EQ(delivered.results, (std::vector<std::string>{"Cycle OK"}));
  std::string all;
  for (const std::string& line : delivered.lines) all += line + "|";
  EXPECT_NE(all.find("09:01:00 Prelavage"), std::string::npos) << all;
  EXPECT_NE(all.find("09:10:00 Dosage"), std::string::npos) << all;
  EXPECT_NE(all.find("09:20:00 Dosage V2"), std::string::npos) << all;
  EXPECT_EQ(all.find("Repete"), std::string::npos) << all;
  EXPECT_EQ(all.find("Sans index"), std::string::npos) << all;
  // The assembly's lines are still UTF-8: the units are not matched here.
  EXPECT_NE(all.find("40 ml   65 "), std::string::npos) << all;
  EXPECT_NE(all.find("20 ml   65.25 "), std::string::npos) << all;
  EXPECT_EQ(all.find("6500"), std::string::npos) << all;

  const std::string queued = Queued(k85xx32, Fixture("85xx32_cycle"), 0);
  std::vector<std::string> spans;
  for (std::size_t at = queued.find(std::to_string(tvkTimeSpan) + "="); at != std::string::npos;
       at = queued.find(std::to_string(tvkTimeSpan) + "=", at + 1)) {
    spans.push_back(queued.substr(at, queued.find(';', at) - at));
  }
  ASSERT_EQ(spans.size(), 3u) << queued;
  const std::string prefix = std::to_string(tvkTimeSpan) + "=";
  const double seconds[] = {20, 22, 24};
  for (std::size_t i = 0; i < spans.size(); ++i) {
    EXPECT_NEAR(std::stod(spans[i].substr(prefix.size())) * 86400.0, seconds[i], 1e-3) << spans[i];
  }
  // Row 11's pressure of 10000 marks a failed probe: it is kept as 0.
  EXPECT_NE(queued.find(std::string(kSensors[4].identifier) + ":0;"), std::string::npos) << queued;
}

// A login refused for a while (429) shows in property 16 until a login
// succeeds (200), which clears it.
TEST(Zared85xx32, ALoginBlockedIsShownUntilALoginSucceeds) {
  CFamilyOnHost device(k85xx32);
  device.Feed(Headers("UserLogin", R"("RESULT":"429")"));
  EXPECT_EQ(device.Information(16), "Utilisateur : connexion temporairement bloqu\xe9" "e");
  device.Feed(Headers("UserLogin", R"("RESULT":"200")"));
  EXPECT_EQ(device.Information(16), "");
}

}  // namespace
}  // namespace kelo::parsers::zared_xkm
