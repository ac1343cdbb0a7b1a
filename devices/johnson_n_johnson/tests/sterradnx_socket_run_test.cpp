// A Sterrad NX on the network as the devices engine runs it: a python3 peer
// plays the steriliser and connects to the device's TCP server on loopback;
// the device module with the socket transport and the Sterrad NX parser
// takes its messages. The first is acknowledged on its connection, which the
// transport then closes, and its cycle becomes a record file; the second
// comes on a new connection and starts the next cycle.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/device_module_identities.h"
#include "devices/johnson_n_johnson/johnson_n_johnson_models.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "parsers/framework/testing/test_host.h"
#include "protocols/http/testing/peer_process.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreRecord;

using kelo::devices::jnj::CComDeviceJnJGeneric;

namespace {

using kelo::storage::smfMultiReader;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace fs = std::filesystem;
using kelo::record_format::Section;
using namespace kelo::devices::shell::testing;  // NOLINT
using SterradNxSocketRun = ShellModuleFixture<CComDeviceJnJGeneric>;

constexpr const char* kNx = "{C9867518-E71F-4931-88F8-B460ED1B495F}";
// The socket's peer, port and local address.
constexpr ULONG kPeer = 4;
constexpr ULONG kPort = 5;
constexpr ULONG kListenAddress = 14;

int FreePort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

std::string TextOf(const CKeloStorage& section, ULONG id) {
  return std::string(section.GetProperty(id, sofNoCreate).Build().GetString());
}

TEST_F(SterradNxSocketRun, EachMessageIsAcknowledgedAndTheFirstCycleBecomesARecordFile) {
  kelo::parsers::testing::CTestFolder folder("kelo-sterradnx-socket");
  const std::string done = (folder.Path() / "sent").string();
  const int port = FreePort();
  CKeloStorage device = Construct(kNx, kelo::devices::kClsidSocket);
  CKeloStorage socket =
      device.GetStorage(kelo::devices::kClassConnection).GetStorage(kelo::devices::kClassSocketParameters);
  socket.CreateProperty(kPeer).SetValueString("127.0.0.1", false, true);
  socket.CreateProperty(kPort).SetValueString(std::to_string(port).c_str(), false, true);
  socket.CreateProperty(kListenAddress).SetValueString("127.0.0.1", false, true);

  kelo::http::testing::PeerProcess nx;
  ASSERT_TRUE(nx.Start(KELO_SOURCE_DIR "/devices/johnson_n_johnson/tests/sterradnx_peer.py",
                       {std::to_string(port), KELO_SOURCE_DIR "/parsers/jnj_sterradnx/tests/fixtures/sterradnx_cycles.bin",
                        done}));
  const CLSID& module =
      kelo::devices::kShellModules[kelo::devices::ShellModuleIndex("device_johnson_n_johnson_generic")].clsid;
  // The second cycle's start shows that the first one's record is closed.
  auto run = kelo::devices::kit::testing::RunWithConnection(
      module, device, folder.Path(), [&](int asked) { return asked >= 2 && fs::exists(done); });
  nx.Stop();
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed) << "the first message acknowledged as sent, the second on a new connection";
  ASSERT_TRUE(run.filed);

  CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
  ASSERT_TRUE(copy);
  CKeloStorage process = Section(copy->GetStorage(), Section::ProcessData);
  EXPECT_EQ(TextOf(process, kelo::record_format::process_data::kProgramName.id), "Standard");
  EXPECT_EQ(process.GetProperty(kelo::record_format::process_data::kStage.id, sofNoCreate).GetValueULong(), 1u);
  EXPECT_EQ(TextOf(Section(copy->GetStorage(), Section::Information),
                   kelo::record_format::information::kDeviceId.id),
            "NX-0042");
}

}  // namespace
