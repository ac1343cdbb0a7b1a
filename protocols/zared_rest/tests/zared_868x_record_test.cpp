// A Zared 868x, a 7111 and an 85xx32 cycle from the device's web interface to their
// record files: the family's protocol of the HTTP protocol module polls a
// wsgiref peer on loopback that serves the data sets of the parser's golden
// cycle; what the protocol delivered goes to the Zared parser on the parser
// test host (the device's subtype naming the family), delivery by
// delivery, which files the record: it is the golden one, and the cycle's
// Id stands in the protocol parameters once the record has ended.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/contracts/parser_ids.h"
#include "platform/corelib/storage_client/wrapper_support.h"
#include "parsers/framework/testing/test_host.h"
#include "protocols/testing/http_device_test.h"
#include "record_format/connection.h"
#include "record_format/device_information.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"

namespace kelo::zared::testing {

using kelo::parsers::CLSID_ComParserZaredXkm;
using kelo::parsers::IParser;
using kelo::protocols::CLSID_ComProtocolHttpZared7111;
using kelo::protocols::CLSID_ComProtocolHttpZared85xx32;
using kelo::protocols::CLSID_ComProtocolHttpZared868x;
using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using kelo::http::testing::DeviceTest;

const std::string kParserTests = KELO_SOURCE_DIR "/parsers/zared_xkm/tests/";

void AddSensors(const CKeloStorage& device, int count) {
  CKeloStorage sensors = device.CreateStorage(format::SectionName(format::Section::Sensors));
  sensors.SetClass(format::SectionClass(format::Section::Sensors));
  for (int n = 1; n <= count; ++n) {
    const std::string name = (n < 10 ? "Sensor0" : "Sensor") + std::to_string(n);
    CKeloStorage sensor = sensors.CreateStorage(name.c_str());
    sensor.SetClass(format::SectionClass(format::Section::Sensor));
    sensor.CreateProperty(format::sensor::kSampleSize.id).SetValueLong(4, false, true);
  }
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class Zared868xRecord : public DeviceTest {
 protected:
  Zared868xRecord() : DeviceTest("protocols/http/testing") {}
};

TEST_F(Zared868xRecord, AServedCycleEndsInTheGoldenRecordFile) {
  struct Case {
    const CLSID* protocol;
    const char* name;
    LONG subtype;
    int sensors;
    const char* cycle;
    // The event items the device serves; 0: every one of the data sets.
    std::size_t events = 0;
  } cases[] = {{&CLSID_ComProtocolHttpZared868x, "868x_cycle", 2, 11, "4711"},
               {&CLSID_ComProtocolHttpZared7111, "7111_cycle", 5, 8, "301"},
               // Its data sets hold an event item without an index and one
               // repeated, which the device lists once.
               {&CLSID_ComProtocolHttpZared85xx32, "85xx32_cycle", 3, 8, "412", 3}};
  const std::filesystem::path bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const std::string regsvr = (bin / "kelo_regsvr").string() + " '" + (bin / "parser_zared_xkm.so").string() + "' >/dev/null";
  ASSERT_EQ(std::system(regsvr.c_str()), 0);
  for (const Case& c : cases) {
    const std::string data_sets = kParserTests + "fixtures/" + c.name + ".json";
    const std::string fixture = kelo::parsers::testing::ReadFixture(data_sets);
    const std::size_t events = c.events > 0 ? c.events : Count(fixture, "\"KeloDataEventItemContent\":");
    Start("zared_868x_fixture_device.py", {data_sets}, *c.protocol, {{8, "kelo"}, {9, "Secret-7"}, {40, "1"}});
    ASSERT_TRUE(RunUntil([&] { return Count(Stream(), "\"KeloDataEventItemContent\":") >= events; }))
        << c.name << ::testing::PrintToString(Requests());
    const std::vector<std::string> deliveries = Records();
    Stop();

    kelo::parsers::testing::CTestFolder folder(std::string("kelo-zared-run-") + c.name);
    kelo::parsers::testing::CTestHost host;
    host.SetRecordFolder(folder.Path().string());
    const int sensors = c.sensors;
    host.SetRecordPreparer([sensors](const CKeloStorage& device) { AddSensors(device, sensors); });
    host.Information().CreateProperty(format::information::kModelVariant.id).SetValueLong(c.subtype, false, true);
    CKeloStorage connection = host.Device().CreateStorage(format::connection::kName);
    connection.SetClass(format::connection::kClass);
    CKeloStorage parameters = connection.CreateStorage("Protocol-Parameter");
    parameters.SetClass(format::connection::kProtocolParametersClass);
    CComPtr<IParser> parser;
    ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComParserZaredXkm, parser), S_OK);
    ASSERT_EQ(host.Attach(parser.Get()), S_OK);
    for (const std::string& delivery : deliveries) ASSERT_EQ(host.Feed(delivery), S_OK);
    ASSERT_EQ(host.RecordFiles().size(), 1u) << c.name;
    // The golden dump holds the record first, then the device's sections.
    const std::string golden = kelo::parsers::testing::ReadFixture(kParserTests + "golden/" + c.name + ".dump");
    const std::string record = golden.substr(golden.find('\n') + 1, golden.find("== information") - golden.find('\n') - 1);
    EXPECT_EQ(kelo::parsers::testing::DumpStorage(host.Records().front()), record) << c.name;
    const CComVariant last = parameters.GetProperty(40).GetValue();
    ASSERT_EQ(last.vt, VT_BSTR) << c.name;
    EXPECT_STREQ(kelo::corelib::AnsiOf(last.bstrVal).GetString(), c.cycle);
    host.ReleaseRecords();
    host.Detach();
    EXPECT_TRUE(std::filesystem::is_regular_file(host.RecordFiles().front()));
  }
}

}  // namespace
}  // namespace kelo::zared::testing
