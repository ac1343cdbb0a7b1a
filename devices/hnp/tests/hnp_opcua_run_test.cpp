// A Hero 65 as the devices engine runs it: a node-opcua server on loopback
// plays the steriliser; the module with the socket transport, the OPC UA
// client protocol and the HpMed parser reads it every period, renews its
// secure channel during the run (the server's token lives 4 s), and the
// cycle becomes a record file. The server is then stopped and started
// again: the client connects anew and the next cycle begins a record.
#include <gtest/gtest.h>

#include <string>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/device_module_identities.h"
#include "platform/corelib/opcua/testing/steriliser_server.h"
#include "devices/hnp/hnp_models.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/sys/testing/skip_without_peer.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreRecord;

using kelo::devices::hnp::CComDeviceHnPGeneric;

namespace {

using kelo::record_format::Section;
using kelo::storage::smfMultiReader;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

constexpr const char* kHero = "{8398A4CC-D223-438B-B9CA-152C11E9A3A8}";
constexpr ULONG kSocketHost = 4;
constexpr ULONG kSocketPort = 5;

using HnPOpcUaRun = kelo::devices::shell::testing::ShellModuleFixture<CComDeviceHnPGeneric>;

std::string Text(const CKeloStorage& node, ULONG id) {
  return std::string(node.GetProperty(id, sofNoCreate).Build().GetString());
}

TEST_F(HnPOpcUaRun, AHeroReadOverOpcUaRecordsItsCycleAndTheNextOneAfterTheServerRestarts) {
  if (std::string missing = kelo::opcua_peer::PeerMissing(); !missing.empty())
    return kelo::sys::testing::SkipOrFailWithoutPeer(missing);
  kelo::parsers::testing::CTestFolder folder("kelo-hnp-opcua");
  kelo::opcua_peer::SteriliserServer server(folder.Path(), "hpmed", kelo::opcua_peer::FreeLoopbackPort());
  ASSERT_TRUE(server.Start(1)) << "the node-opcua server did not start";

  CKeloStorage device = Construct(kHero, kelo::devices::kClsidSocket);
  CKeloStorage socket =
      device.GetStorage(kelo::devices::kClassConnection).GetStorage(kelo::devices::kClassSocketParameters);
  socket.CreateProperty(kSocketHost).SetValueString("127.0.0.1", false, true);
  socket.CreateProperty(kSocketPort).SetValueString(std::to_string(server.Port()).c_str(), false, true);

  const CLSID module = kelo::devices::kShellModules[kelo::devices::ShellModuleIndex("device_hnp_generic")].clsid;
  bool restarted = false;
  bool restart_ok = false;
  const auto run = kelo::devices::kit::testing::RunWithConnection(module, device, folder.Path(), [&](int asked) {
    // The cycle ended with the fifth Read; the record is closed at the next.
    if (!restarted && asked >= 1 && server.Reads() >= 6) {
      restarted = true;
      server.Stop();
      restart_ok = server.Start(2);
    }
    return restarted && asked >= 2;
  });
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(restart_ok);
  EXPECT_TRUE(run.consumed) << "the cycle after the restart began a record";
  ASSERT_TRUE(run.filed);

  CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
  ASSERT_TRUE(copy);
  CKeloStorage process = Section(copy->GetStorage(), Section::ProcessData);
  EXPECT_EQ(Text(process, kelo::record_format::process_data::kResult.id), "OK");
  EXPECT_EQ(Text(process, kelo::record_format::process_data::kProgramName.id), "Universal 134");
  CManagedObjectPtr<CKeloStoreDeviceInformation> information = copy->GetDeviceInformation(false, false);
  ASSERT_TRUE(information);
  EXPECT_EQ(information->GetCycleCounter(), "1");
  EXPECT_EQ(information->GetDeviceId(), "4711");
  EXPECT_TRUE(Section(copy->GetStorage(), Section::Sensors).GetStorage("Sensor01").IsValid());
}

}  // namespace
