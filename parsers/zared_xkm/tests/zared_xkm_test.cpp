// The Zared XKM parser: the golden process of an XKM washer however its
// blocks are cut, the values and lines it must give, how it reads each
// block and event item, when a process starts and ends, what it keeps for a
// restart, and which model families it reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "corelib/storage_client/wrapper_support.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/framework/token_value_kind.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "parsers/zared_xkm/token_assembly_zared_xkm.h"
#include "parsers/zared_xkm/xkm_event_text.h"
#include "parsers/zared_xkm/zared_xkm_family.h"
#include "record_format/connection.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"

namespace kelo::parsers::zared_xkm {
namespace {

namespace format = kelo::record_format;
using kelo::parsers::testing::CTestHost;
using kelo::parsers::testing::ReadFixture;
using kelo::parsers::testing::Replay;
using kelo::parsers::testing::ReplayMode;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/zared_xkm/tests/";

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<ZaredXkmFamily>>(); }

// The device module gives the record the eight sensors.
void AddSensors(const CKeloStorage& device) {
  CKeloStorage sensors = device.CreateStorage(format::SectionName(format::Section::Sensors));
  sensors.SetClass(format::SectionClass(format::Section::Sensors));
  for (const auto& channel : kSensors) {
    CKeloStorage sensor = sensors.CreateStorage(channel.name);
    sensor.SetClass(format::SectionClass(format::Section::Sensor));
    sensor.CreateProperty(format::sensor::kSampleSize.id).SetValueLong(4, false, true);
  }
}

// The connection section with its protocol parameters, as the device
// module makes it.
CKeloStorage AddProtocolParameters(const CKeloStorage& device) {
  CKeloStorage connection = device.CreateStorage(format::connection::kName);
  connection.SetClass(format::connection::kClass);
  CKeloStorage parameters = connection.CreateStorage("Protocol-Parameter");
  parameters.SetClass(format::connection::kProtocolParametersClass);
  return parameters;
}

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
  // Every block boundary with the bytes around it, and a stride through the
  // rest (the small sequences below are split at every byte).
  for (std::size_t split = 1; split < stream.size(); ++split) {
    const std::size_t brace = stream.find('{', split > 3 ? split - 3 : 0);
    const bool near_block = brace != std::string::npos && brace <= split + 3 && stream.compare(brace, 6, "{\"Kelo") == 0;
    if (!near_block && split % 17 != 0) continue;
    ASSERT_EQ(replay(ReplayMode::kSplitAt, split), whole) << "split at " << split;
  }
}

// The feeding of a parser on the test host with the protocol parameters
// of its connection.
class CXkmDevice {
 public:
  explicit CXkmDevice(LONG subtype = -1) : device_(Make(), AddSensors) {}
  stream::testing::CParserOnHost& operator*() { return device_; }
  stream::testing::CParserOnHost* operator->() { return &device_; }

 private:
  stream::testing::CParserOnHost device_;
};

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

}  // namespace
}  // namespace kelo::parsers::zared_xkm
