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

#include "contracts/device_ids.h"
#include "devices/module_shell/testing/engine_run_fixture.h"
#include "devices/zared/device_zared_network.h"
#include "devices/zared/com_device_zared_generic.h"
#include "platform/sys/testing/wait_for.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "protocols/http/testing/peer_process.h"
#include "protocols/testing/http_device_test.h"
#include "record_format/device_information.h"
#include "record_format/section_table.h"
#include "store/kelo_store_record.h"

namespace {

namespace fs = std::filesystem;
using kelo::record_format::Section;
// The protocol's pauses of seconds pass forty times as fast; the clock
// outlives the engine, which the fixture shuts down.
class XkmRun : public kelo::devices::shell::testing::EngineRunFixture<CComDeviceZaredGeneric> {
 protected:
  kelo::http::testing::FastClock clock_;
  kelo::sys::ScopedClockOverride fast_{clock_};
};
using kelo::sys::testing::WaitFor;

const std::string kParserTests = KELO_SOURCE_DIR "/parsers/zared_xkm/tests/";
// The socket's peer, port and mode (3: a client connecting per request),
// and the protocol's login name, password and mode.
constexpr ULONG kSocketHost = 4;
constexpr ULONG kSocketPort = 5;
constexpr ULONG kSocketMode = 6;
constexpr ULONG kLoginName = 8;
constexpr ULONG kPasswordText = 5;
constexpr ULONG kProtocolMode = 7;
constexpr ULONG kLastCycle = 40;

bool Requested(const fs::path& log, const std::string& part) {
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

std::string TextOf(const CKeloStorage& section, ULONG id) {
  return std::string(section.GetProperty(id, sofNoCreate).Build().GetString());
}

ULONG LinkState(const CKeloStorage& device) {
  return device.GetStorage(kelo::record_format::SectionClass(Section::Information))
      .GetProperty(kelo::record_format::information::kLinkState.id, sofNoCreate)
      .GetValueULong();
}

// The dump's subtree that starts at the line naming `head`, down to the
// next line indented as far or less, with the head's margin taken off
// every line; empty when there is none.
std::string Subtree(const std::string& dump, const std::string& head) {
  const size_t start = dump.find(head);
  if (start == std::string::npos) return {};
  const size_t indent = start - (dump.rfind('\n', start) + 1);
  const std::string deeper(indent + 1, ' ');
  std::string tree = dump.substr(start, dump.find('\n', start) + 1 - start);
  for (size_t next = start + tree.size(); next < dump.size() && dump.compare(next, deeper.size(), deeper) == 0;) {
    const size_t end = dump.find('\n', next);
    const size_t stop = end == std::string::npos ? dump.size() : end + 1;
    tree += dump.substr(next + indent, stop - next - indent);
    next = stop;
  }
  return tree;
}

TEST_F(XkmRun, AnXkmChargeServedOnTheNetworkBecomesItsGoldenRecord) {
  kelo::parsers::testing::CTestFolder folder("kelo-zared-xkm-run");
  const fs::path log = folder.Path() / "requests.log";
  kelo::http::testing::PeerProcess washer;
  ASSERT_TRUE(washer.Start(kelo::http::testing::PeerScript("zared_xkm_fixture_device.py"),
                           {log.string(), kParserTests + "fixtures/xkm_cycle.json"}));
  CKeloStorage device = Construct(CDeviceZaredXkm02::kModelTypeId, kelo::devices::kClsidSocket);
  CKeloStorage connection = device.GetStorage(kelo::devices::kClassConnection);
  CKeloStorage socket = connection.GetStorage(kelo::devices::kClassSocketParameters);
  socket.CreateProperty(kSocketHost).SetValueString("127.0.0.1", false, true);
  socket.CreateProperty(kSocketPort).SetValueString(std::to_string(washer.Port()).c_str(), false, true);
  socket.CreateProperty(kSocketMode).SetValueULong(3, false, true);
  CKeloStorage protocol = connection.GetStorage(kelo::devices::kClassProtocolParameters);
  ASSERT_TRUE(protocol.IsValid());
  protocol.CreateProperty(kLoginName).SetValueString("kelo", false, true);
  protocol.CreateProperty(kPasswordText).SetValueString("Secret-7", false, true);
  protocol.CreateProperty(kProtocolMode).SetValueString("0", false, true);

  CKeloStoreDevice(device).SetFolderGuid("key-zared-xkm", false);
  const std::string record_path = (folder.Path() / "record.vsf").string();
  FileRecordsAt(record_path);
  ASSERT_EQ(Call(u"CreateDevices"), S_OK);
  ASSERT_EQ(Call(u"ConnectDevices"), S_OK);
  // The record is whole once the last page of the graphic was served and
  // the parser no longer records.
  EXPECT_TRUE(WaitFor(
      [&] {
        clock_.Advance(200);
        return Filed() && Requested(log, "idx2=99") && LinkState(device) != kelo::parsers::kLinkRecording;
      },
      std::chrono::seconds(120)));
  EXPECT_EQ(Call(u"DisconnectDevices"), S_OK);
  EXPECT_EQ(Call(u"DestroyDevices"), S_OK);
  washer.Stop();
  ASSERT_TRUE(Filed());
  CloseRecord();

  const CKeloStorage stored = FiledDevice(record_path);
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
