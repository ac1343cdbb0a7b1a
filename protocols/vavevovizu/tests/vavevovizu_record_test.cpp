// A Vavevovizu cycle from the device to its record file over TLS: the
// trophon protocol of the HTTP protocol module polls a python3 ssl peer on
// loopback whose certificate a throwaway CA, made by openssl in the test's
// folder, has issued; the socket transport trusts that CA through the
// device's trust file and nothing else (no certificate store is touched).
// What the protocol delivered goes to the Vavevovizu parser on the parser
// test host, which files the record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/sys/testing/temp_folder.h"
#include "protocols/testing/http_device_test.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"

namespace kelo::vavevovizu::testing {

using kelo::parsers::CLSID_ComParserVavevovizuGeneric;
using kelo::parsers::IParser;
using kelo::protocols::CLSID_ComProtocolHttpVavevovizuTrophon;
using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using kelo::http::testing::DeviceTest;

const std::string kAnswers = KELO_SOURCE_DIR "/parsers/vavevovizu_generic/tests/fixtures/last_cycle.json";
constexpr ULONG kSocketMode = 6;
constexpr ULONG kModeTlsClient = 6;
constexpr ULONG kSocketTrust = 11;

void AddSensors(const CKeloStorage& device) {
  CKeloStorage sensors = device.CreateStorage(format::SectionName(format::Section::Sensors));
  sensors.SetClass(format::SectionClass(format::Section::Sensors));
  for (const auto& [name, identifier] : {std::pair{"Sensor01", "{ECC287A0-033F-41E8-ACD2-866957FA27BE}"},
                                         std::pair{"Sensor02", "{ECC287A1-033F-41E8-ACD2-866957FA27BE}"}}) {
    CKeloStorage sensor = sensors.CreateStorage(name);
    sensor.SetClass(format::SectionClass(format::Section::Sensor));
    sensor.CreateProperty(format::sensor::kSampleSize.id).SetValueLong(4, false, true);
    sensor.CreateProperty(7).SetValueString(identifier, false, true);
  }
}

class VavevovizuRecord : public DeviceTest {
 protected:
  VavevovizuRecord() : DeviceTest("protocols/vavevovizu/tests") {}

  // A CA and a certificate it issued for the loopback address, in the
  // test's folder.
  void MakeCertificates() {
    const std::filesystem::path& d = certificates_.path();
    std::ofstream(d / "san.ext") << "subjectAltName=IP:127.0.0.1\n";
    const std::string ec = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes ";
    const std::string quiet = " >/dev/null 2>&1";
    ASSERT_EQ(std::system(("openssl req -x509 " + ec + "-keyout " + Path("ca.key") + " -out " + Path("ca.pem") +
                           " -days 2 -subj '/CN=Vavevovizu Issuing CA'" + quiet)
                              .c_str()),
              0);
    ASSERT_EQ(std::system(("openssl req " + ec + "-keyout " + Path("device.key") + " -out " + Path("device.csr") +
                           " -subj /CN=trophon" + quiet)
                              .c_str()),
              0);
    ASSERT_EQ(std::system(("openssl x509 -req -in " + Path("device.csr") + " -CA " + Path("ca.pem") + " -CAkey " +
                           Path("ca.key") + " -CAcreateserial -days 2 -out " + Path("device.pem") + " -extfile " +
                           Path("san.ext") + quiet)
                              .c_str()),
              0);
  }
  std::string Path(const char* name) const { return (certificates_.path() / name).string(); }

  // The device's socket in TLS client mode with the CA as its trust file,
  // and the transport started again over it.
  void UseTls() {
    transport_->Stop();
    CKeloStorage socket =
        device_.GetStorage(kelo::devices::kClassConnection).GetStorage(kelo::devices::kClassSocketParameters);
    ASSERT_TRUE(socket.CreateProperty(kSocketMode).SetValueULong(kModeTlsClient, false, true));
    ASSERT_TRUE(socket.CreateProperty(kSocketTrust).SetValueString(Path("ca.pem").c_str(), false, true));
    ASSERT_EQ(transport_->Configure(device_.GetDispatch()), S_OK);
    ASSERT_EQ(transport_->Start(), S_OK);
  }

  kelo::sys::testing::TempFolder certificates_;
};

TEST_F(VavevovizuRecord, ACycleReadOverTlsEndsInARecordFile) {
  const std::filesystem::path bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const std::string regsvr =
      (bin / "kelo_regsvr").string() + " '" + (bin / "parser_vavevovizu_generic.so").string() + "' >/dev/null";
  ASSERT_EQ(std::system(regsvr.c_str()), 0);
  MakeCertificates();
  Start("trophon_tls_device.py", {Path("device.pem"), Path("device.key"), kAnswers},
        CLSID_ComProtocolHttpVavevovizuTrophon, {});
  UseTls();
  ASSERT_TRUE(RunUntil([&] { return Stream().find("{\"DataCyclesParametricdata\":") != std::string::npos; }))
      << ::testing::PrintToString(Requests());
  const std::vector<std::string> deliveries = Records();
  Stop();

  kelo::parsers::testing::CTestFolder folder("kelo-vavevovizu-run");
  kelo::parsers::testing::CTestHost host;
  host.SetRecordFolder(folder.Path().string());
  host.SetRecordPreparer(AddSensors);
  CComPtr<IParser> parser;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComParserVavevovizuGeneric, parser), S_OK);
  ASSERT_EQ(host.Attach(parser.Get()), S_OK);
  for (const std::string& delivery : deliveries) ASSERT_EQ(host.Feed(delivery), S_OK);
  ASSERT_EQ(host.RecordFiles().size(), 1u) << ::testing::PrintToString(deliveries);
  const std::string dump = kelo::parsers::testing::DumpStorage(host.Records().front());
  EXPECT_NE(dump.find("property 12 vt 19 = 4711\n"), std::string::npos) << dump.substr(0, 1500);
  EXPECT_NE(dump.find("property 10 vt 8 = T2-77\n"), std::string::npos);
  EXPECT_NE(dump.find("stream \"Sensor01\" 12 bytes"), std::string::npos) << "three samples";
  host.ReleaseRecords();
  host.Detach();
  EXPECT_TRUE(std::filesystem::is_regular_file(host.RecordFiles().front()));
  EXPECT_GT(std::filesystem::file_size(host.RecordFiles().front()), 0u);
}

}  // namespace
}  // namespace kelo::vavevovizu::testing
