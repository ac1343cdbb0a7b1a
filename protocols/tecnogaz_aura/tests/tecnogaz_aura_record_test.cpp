// A TecnoGaz Aura cycle from the maker's gateway to its record file: the
// Aura protocol of the HTTP protocol module polls a python3 http.server
// peer on loopback that serves the cycle list, the report and the sample
// stream of one finished cycle in UTF-8; what the protocol delivered goes
// to the TecnoGaz parser on the parser test host, delivery by delivery,
// which files the record and leaves the progress in the protocol
// parameters, where the protocol's own reader finds it for its next run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/sys/time_zone.h"
#include "platform/text/code_page.h"
#include "platform/text/testing/scoped_ansi_code_page.h"
#include "protocols/tecnogaz_aura/protocol_state_tecnogaz_aura.h"
#include "protocols/testing/http_device_test.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"

namespace kelo::tecnogaz::testing {

using kelo::parsers::CLSID_ComParserTecnoGazRest;
using kelo::parsers::IParser;
using kelo::protocols::CLSID_ComProtocolHttpTecnoGazAura;
using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using kelo::http::testing::DeviceTest;

// The two curves the served stream fills.
void AddSensors(const CKeloStorage& device) {
  CKeloStorage sensors = device.CreateStorage(format::SectionName(format::Section::Sensors));
  sensors.SetClass(format::SectionClass(format::Section::Sensors));
  for (const auto& [name, identifier] : {std::pair{"Sensor01", "{00E0D470-76B7-45DC-8DC1-9C5015FC3582}"},
                                         std::pair{"Sensor04", "{00E0D473-76B7-45DC-8DC1-9C5015FC3582}"}}) {
    CKeloStorage sensor = sensors.CreateStorage(name);
    sensor.SetClass(format::SectionClass(format::Section::Sensor));
    sensor.CreateProperty(format::sensor::kSampleSize.id).SetValueLong(4, false, true);
    sensor.CreateProperty(7).SetValueString(identifier, false, true);
  }
}

// The connection of the parser's device with what the last run left.
CKeloStorage AddConnection(const CKeloStorage& device) {
  CKeloStorage connection = device.CreateStorage(kelo::devices::kNameConnection);
  connection.SetClass(kelo::devices::kClassConnection);
  CKeloStorage parameters = connection.CreateStorage(kelo::devices::kNameProtocolParameters);
  parameters.SetClass(kelo::devices::kClassProtocolParameters);
  parameters.CreateProperty(40).SetValueString("416", false, true);
  parameters.CreateProperty(50).SetValueBool(true, false, true);
  return connection;
}

std::shared_ptr<const kelo::sys::TimeZone> Utc() {
  kelo::sys::ZoneRule rule;
  kelo::sys::ZoneRule::Parse("UTC0", &rule);
  return kelo::sys::MakeRuleTimeZone(rule);
}

class AuraRecord : public DeviceTest {
 protected:
  AuraRecord() : DeviceTest("protocols/tecnogaz_aura/tests") {}

  kelo::text::testing::ScopedAnsiCodePage page_{kelo::text::kCodePageWindows1252};
  kelo::sys::ScopedTimeZoneOverride zone_{Utc()};
};

TEST_F(AuraRecord, AServedCycleEndsInARecordFileAndMovesTheProtocolOn) {
  const std::filesystem::path bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const std::string regsvr =
      (bin / "kelo_regsvr").string() + " '" + (bin / "parser_tecnogaz_rest.so").string() + "' >/dev/null";
  ASSERT_EQ(std::system(regsvr.c_str()), 0);

  Start("aura_cycle_gateway.py", {}, CLSID_ComProtocolHttpTecnoGazAura, {{19, "SN1"}, {21, "T0k"}, {40, "416"}});
  // The stream's last page is the cycle's last delivery.
  ASSERT_TRUE(RunUntil([&] {
    const std::string all = Stream();
    const std::size_t stream = all.find("\"KeloDataStreamContent\"");
    return stream != std::string::npos && all.find("\"last\": true}", stream) != std::string::npos;
  }))
      << ::testing::PrintToString(Requests());
  const std::vector<std::string> deliveries = Records();
  Stop();

  kelo::parsers::testing::CTestFolder folder("kelo-tecnogaz-aura-run");
  kelo::parsers::testing::CTestHost host;
  host.SetRecordFolder(folder.Path().string());
  host.SetRecordPreparer(AddSensors);
  const CKeloStorage connection = AddConnection(host.Device());
  CComPtr<IParser> parser;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComParserTecnoGazRest, parser), S_OK);
  ASSERT_EQ(host.Attach(parser.Get()), S_OK);
  for (const std::string& delivery : deliveries) ASSERT_EQ(host.Feed(delivery), S_OK);
  ASSERT_EQ(host.RecordFiles().size(), 1u) << ::testing::PrintToString(deliveries);
  const std::string dump = kelo::parsers::testing::DumpStorage(host.Records().front());
  EXPECT_NE(dump.find("property 9 vt 8 = Prion\n"), std::string::npos) << dump.substr(0, 1500);
  EXPECT_NE(dump.find("property 12 vt 19 = 417\n"), std::string::npos);
  EXPECT_NE(dump.find("stream \"Sensor01\" 12 bytes"), std::string::npos) << "three samples";
  EXPECT_NE(dump.find(kelo::parsers::testing::DumpedText("Ana\xefs")), std::string::npos) << "UTF-8 in the ANSI page";
  host.ReleaseRecords();
  host.Detach();
  EXPECT_TRUE(std::filesystem::is_regular_file(host.RecordFiles().front()));
  EXPECT_GT(std::filesystem::file_size(host.RecordFiles().front()), 0u);

  // The protocol's next run starts after the recorded cycle, on its day.
  CProtocolStateTecnoGazAura next;
  ASSERT_EQ(next.SetStationAddress(connection.GetDispatch()), S_OK);
  EXPECT_EQ(next.Work().LastCycle().Get(), "417");
  EXPECT_EQ(next.Work().StartDate().GetValue(), COleDateTime(2024, 12, 27, 0, 0, 0));
  EXPECT_FALSE(next.Work().InitialRequest().GetValue());
}

}  // namespace
}  // namespace kelo::tecnogaz::testing
