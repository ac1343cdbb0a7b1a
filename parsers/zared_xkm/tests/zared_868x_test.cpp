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

#include "corelib/storage_client/wrapper_support.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/framework/token_value_kind.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/zared_xkm/family_7111/rules_zared_7111.h"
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

namespace kelo::parsers::zared_xkm {
namespace {

namespace format = kelo::record_format;
using kelo::parsers::testing::CTestHost;
using kelo::parsers::testing::DumpStorage;
using kelo::parsers::testing::ReadFixture;
using kelo::parsers::testing::ReplayMode;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/zared_xkm/tests/";
constexpr LONG k868x = 2;
constexpr LONG k7111 = 5;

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

  void Feed(const std::string& bytes) {
    EXPECT_EQ(host_.Feed(bytes), S_OK);
    host_.Tick();
  }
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
    {"868x_cycle", k868x, 1}, {"868x_states", k868x, 2}, {"7111_cycle", k7111, 1}, {"7111_broken", k7111, 2}};

// Each golden sequence gives its records, device information and protocol
// parameters as recorded, whole and byte by byte; cut in two anywhere, the
// family's assembly queues the same tokens, and so does the parser on the
// host where the cut falls at or near a data set's edge.
class Zared868xGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Zared868xGolden, GivesTheSameRecordsHoweverCut) {
  {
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
    const std::string tokens = Queued(c.subtype, bytes, 0);
    for (std::size_t split = 1; split < bytes.size(); ++split) {
      ASSERT_EQ(Queued(c.subtype, bytes, split), tokens) << c.name << " split at " << split;
      const std::size_t edge = bytes.find("{\n\"KeloData", split > 1 ? split - 1 : 0);
      if (edge == std::string::npos || edge > split + 1) continue;
      ASSERT_EQ(Replayed(bytes, c.subtype, ReplayMode::kSplitAt, split), whole) << c.name << " split at " << split;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sequences, Zared868xGolden, ::testing::ValuesIn(kGoldenCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                           return "f" + std::string(info.param.name);
                         });

}  // namespace
}  // namespace kelo::parsers::zared_xkm
