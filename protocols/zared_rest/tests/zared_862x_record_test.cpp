// A Zared 862x cycle from the device's web interface to its record file:
// the 862x protocol of the HTTP protocol module pairs with a wsgiref peer on
// loopback, logs in and fetches the identity, the list of recent cycles and
// the one cycle newer than the last one kept, all served from the Zared
// parser's 862x golden fixture; what the protocol delivered goes to the
// Zared parser on the parser test host, which files the record: its dump
// is the parser's golden one. The session token stands sealed in the
// protocol parameters, the cycle as the last one; a parser started again
// that is handed the same cycle records nothing more.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/contracts/parser_ids.h"
#include "platform/corelib/storage_client/wrapper_support.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/crypto/testing/installation_key_guard.h"
#include "protocols/http/protocol_parameters.h"
#include "protocols/testing/http_device_test.h"
#include "protocols/zared_rest/tests/zared_record_host.h"
#include "record_format/device_information.h"

namespace kelo::zared::testing {

using kelo::protocols::CLSID_ComProtocolHttpZared862x;
using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using kelo::http::testing::DeviceTest;

const std::string kParserTests = KELO_SOURCE_DIR "/parsers/zared_xkm/tests/";
const std::string kFixture = kParserTests + "fixtures/zared_862x_cycle.json";

class Zared862xRecord : public DeviceTest {
 protected:
  Zared862xRecord() : DeviceTest("protocols/http/testing") {}
};

// The record part of the parser's golden dump.
std::string GoldenRecord() {
  const std::string golden = kelo::parsers::testing::ReadFixture(kParserTests + "golden/zared_862x_cycle.dump");
  const std::string head = "record\n";
  const std::size_t end = golden.find("information 16: ");
  if (golden.compare(0, head.size(), head) != 0 || end == std::string::npos) return {};
  return golden.substr(head.size(), end - head.size());
}

std::string TextOf(const CComVariant& value) {
  return value.vt == VT_BSTR ? std::string(kelo::corelib::AnsiOf(value.bstrVal).GetString()) : std::string();
}

TEST_F(Zared862xRecord, AServedCycleEndsInTheGoldenRecordFileOnce) {
  kelo::crypto::testing::InstallationKeyGuard key;
  ASSERT_EQ(std::system(("jq -e . '" + kFixture + "' > /dev/null").c_str()), 0) << "the fixture is JSON";
  const std::string golden = GoldenRecord();
  ASSERT_FALSE(golden.empty());
  const std::filesystem::path bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const std::string regsvr = (bin / "kelo_regsvr").string() + " '" + (bin / "parser_zared_xkm.so").string() + "' >/dev/null";
  ASSERT_EQ(std::system(regsvr.c_str()), 0);

  Start("zared_862x_device.py", {"--pin", "123456", "--fixture", kFixture}, CLSID_ComProtocolHttpZared862x,
        {{8, "kelo"}, {9, "Secret-7"}, {20, "123456"}, {40, "1202"}});
  ASSERT_TRUE(RunUntil([&] { return Stream().find("\"KeloDataCycleContent\":") != std::string::npos; }))
      << ::testing::PrintToString(Requests());
  const std::vector<std::string> deliveries = Records();
  Stop();

  CZaredRecordHost side("kelo-zared-862x-run");
  kelo::parsers::testing::CTestHost& host = side.Host();
  host.Information().CreateProperty(format::information::kModelVariant.id).SetValueLong(1, false, true);
  const CKeloStorage& parameters = side.Parameters();
  ASSERT_EQ(side.AttachParser(), S_OK);
  for (const std::string& delivery : deliveries) ASSERT_EQ(host.Feed(delivery), S_OK);
  ASSERT_EQ(host.RecordFiles().size(), 1u);
  EXPECT_EQ(kelo::parsers::testing::DumpStorage(host.Records().front()), golden);
  EXPECT_EQ(TextOf(parameters.GetProperty(40).GetValue()), "1203");
  EXPECT_EQ(kelo::http::SecretText(parameters.GetProperty(30)), std::optional<std::string>("U1"));
  EXPECT_EQ(TextOf(parameters.GetProperty(30).GetValue()).find("U1"), std::string::npos) << "sealed";
  host.Detach();

  // Started again and handed the same cycle: it is on record already.
  ASSERT_EQ(side.AttachParser(), S_OK);
  for (const std::string& delivery : deliveries) ASSERT_EQ(host.Feed(delivery), S_OK);
  EXPECT_EQ(host.RecordFiles().size(), 1u);
  host.ReleaseRecords();
  host.Detach();
  EXPECT_TRUE(std::filesystem::is_regular_file(host.RecordFiles().front()));
  EXPECT_GT(std::filesystem::file_size(host.RecordFiles().front()), 0u);
}

}  // namespace
}  // namespace kelo::zared::testing
