// An XKM washer on the network in the devices engine (engine, Zared module,
// socket transport, XKM protocol and XKM parser from the registry, the
// device added as a user adds it): a wsgiref peer on loopback serves the
// blocks of the XKM parser's golden process, and the charge becomes a
// record file that holds the golden record's values; the last process id
// stays in the device's protocol parameters for the next start.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "platform/contracts/device_ids.h"
#include "devices/module_shell/testing/engine_run_fixture.h"
#include "devices/zared/device_zared_network.h"
#include "devices/zared/tests/zared_network_run.h"
#include "devices/zared/com_device_zared_generic.h"
#include "platform/sys/testing/wait_for.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "protocols/http/testing/peer_process.h"
#include "protocols/testing/http_device_test.h"
#include "record_format/device_information.h"
#include "record_format/section_table.h"
#include "store/kelo_store_record.h"

using kelo::devices::zared::CDeviceZaredXkm02;

namespace {

using namespace kelo::devices::zared::testing;
using XkmRun = ZaredNetworkRun;
using kelo::sys::testing::WaitFor;
using kelo::corelib::CKeloStorage;

const std::string kParserTests = KELO_SOURCE_DIR "/parsers/zared_xkm/tests/";

TEST_F(XkmRun, AnXkmChargeServedOnTheNetworkBecomesItsGoldenRecord) {
  kelo::parsers::testing::CTestFolder folder("kelo-zared-xkm-run");
  const fs::path log = folder.Path() / "requests.log";
  kelo::http::testing::PeerProcess washer;
  ASSERT_TRUE(washer.Start(kelo::http::testing::PeerScript("zared_xkm_fixture_device.py"),
                           {log.string(), kParserTests + "fixtures/xkm_cycle.json"}));
  const std::string record_path = (folder.Path() / "record.vsf").string();
  CKeloStorage protocol;
  CKeloStorage device = AddDevice(CDeviceZaredXkm02::kModelTypeId, washer.Port(), "key-zared-xkm", record_path, protocol);
  ASSERT_TRUE(protocol.IsValid());
  protocol.CreateProperty(kLoginName).SetValueString("kelo", false, true);
  protocol.CreateProperty(kPasswordText).SetValueString("Secret-7", false, true);
  protocol.CreateProperty(kProtocolMode).SetValueString("0", false, true);
  // The record is whole once the last page of the graphic was served and
  // the parser no longer records.
  EXPECT_TRUE(RunDevices(
      [&] { return Filed() && Requested(log, "idx2=99") && LinkState(device) != kelo::parsers::kLinkRecording; }));
  washer.Stop();
  const CKeloStorage stored = FiledRecord(record_path);
  ASSERT_TRUE(stored.IsValid());
  const std::string dump = kelo::parsers::testing::DumpStorage(stored);
  const std::string golden = kelo::parsers::testing::ReadFixture(kParserTests + "golden/xkm_cycle.dump");
  // The device's own sections (its sensors among them) are the engine's;
  // what the parser wrote is the golden record's.
  for (const char* head : {"storage \"0020.ProcessData\"", "storage \"0209.TimeLine\"", "storage \"Stages\"",
                           "storage \"StreamData\""}) {
    SCOPED_TRACE(head);
    const std::string expected = Subtree(golden, head);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Subtree(dump, head), expected);
  }
  const CKeloStorage information = Section(stored, Section::Information);
  EXPECT_EQ(TextOf(information, kelo::devices::kInfoDeviceId), "XKM-0042");
  EXPECT_EQ(TextOf(information, kelo::record_format::information::kCycleCounter.id), "5");
  EXPECT_EQ(TextOf(protocol, kLastCycle), "5");
}

}  // namespace
