// An 862x washer-disinfector on the network in the devices engine (engine,
// Zared module, socket transport, 862x protocol and Zared parser from the
// registry, the device added as a user adds it): a wsgiref peer on
// loopback pairs, logs the user in and serves the identity, the list of
// recent cycles and the cycle of the parser's 862x golden fixture; the
// cycle becomes a record file that holds the golden record's values. The
// session token stands sealed in the device's protocol parameters and
// opens to the device's token; the cycle stands there as the last one, so
// that the next start asks only for newer ones.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "devices/zared/device_zared_network.h"
#include "devices/zared/tests/zared_network_run.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/crypto/testing/installation_key_guard.h"
#include "platform/sys/testing/wait_for.h"
#include "protocols/http/protocol_parameters.h"
#include "protocols/http/testing/peer_process.h"
#include "store/kelo_store_record.h"

using kelo::devices::zared::CDeviceZared862x01;

namespace {

using namespace kelo::devices::zared::testing;
using Zared862xRun = ZaredNetworkRun;
using kelo::sys::testing::WaitFor;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

const std::string kParserTests = KELO_SOURCE_DIR "/parsers/zared_xkm/tests/";
constexpr ULONG kPassword = 9;
constexpr ULONG kPairingPin = 20;
constexpr ULONG kSession = 30;

TEST_F(Zared862xRun, ACycleServedOnTheNetworkBecomesItsGoldenRecord) {
  kelo::crypto::testing::InstallationKeyGuard key;
  kelo::parsers::testing::CTestFolder folder("kelo-zared-862x-run");
  const fs::path log = folder.Path() / "requests.log";
  kelo::http::testing::PeerProcess washer;
  ASSERT_TRUE(washer.Start(kelo::http::testing::PeerScript("zared_862x_device.py"),
                           {log.string(), "--pin", "123456", "--fixture", kParserTests + "fixtures/zared_862x_cycle.json"}));
  const std::string record_path = (folder.Path() / "record.vsf").string();
  CKeloStorage protocol;
  CKeloStorage device =
      AddDevice(CDeviceZared862x01::kModelTypeId, washer.Port(), "key-zared-862x", record_path, protocol);
  ASSERT_TRUE(protocol.IsValid());
  protocol.CreateProperty(kLoginName).SetValueString("kelo", false, true);
  protocol.CreateProperty(kPassword).SetValueString("Secret-7", false, true);
  protocol.CreateProperty(kPairingPin).SetValueString("123456", false, true);
  protocol.CreateProperty(kLastCycle).SetValueString("1202", false, true);
  // The record is whole once the cycle was served, the parser no longer
  // records and the cycle stands as the last one.
  EXPECT_TRUE(RunDevices([&] {
    return Filed() && Requested(log, "cycle?CycleNo=1203") && TextOf(protocol, kLastCycle) == "1203" &&
           LinkState(device) != kelo::parsers::kLinkRecording;
  }));
  washer.Stop();
  const CKeloStorage stored = FiledRecord(record_path);
  ASSERT_TRUE(stored.IsValid());
  const std::string dump = kelo::parsers::testing::DumpStorage(stored);
  const std::string golden = kelo::parsers::testing::ReadFixture(kParserTests + "golden/zared_862x_cycle.dump");
  for (const char* head : {"storage \"0020.ProcessData\"", "storage \"StreamData\""}) {
    SCOPED_TRACE(head);
    const std::string expected = Subtree(golden, head);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Subtree(dump, head), expected);
  }
  const CKeloStorage information = Section(stored, Section::Information);
  EXPECT_EQ(TextOf(information, kelo::devices::kInfoDeviceId), "FN-4711");
  EXPECT_EQ(TextOf(information, kelo::record_format::information::kCycleCounter.id), "1203");
  EXPECT_EQ(TextOf(protocol, kLastCycle), "1203");
  EXPECT_EQ(kelo::http::SecretText(protocol.GetProperty(kSession, sofNoCreate)), std::optional<std::string>("U1"));
  EXPECT_EQ(TextOf(protocol, kSession).find("U1"), std::string::npos) << "sealed";
}

}  // namespace
