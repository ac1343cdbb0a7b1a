// A DAC Mk4 on the network as the devices engine runs it: a python3 peer
// plays the unit over UDP (the protocol version, the subscriptions, then a
// cycle's status reports on its own); the device module with the socket
// transport, the polling protocol and the DAC Mk4 parser files the cycle
// as a record.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/contracts/device_ids.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_kit/testing/module_fixture.h"
#include "devices/sirona/com_device_sirona_generic.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/atl/coledatetime.h"
#include "protocols/http/testing/peer_process.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreRecord;

using kelo::devices::sirona::CComDeviceSironaGeneric;

namespace {

using kelo::devices::CLSID_ComDeviceSironaGeneric;
using kelo::storage::smfMultiReader;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace fs = std::filesystem;
namespace format = kelo::record_format;
using format::Section;
using DacMk4SocketRun = kelo::devices::kit::testing::ModuleFixture<CComDeviceSironaGeneric>;

constexpr const char* kDacMk4 = "{D44C870D-C0D9-4994-A09A-B628FEEF696E}";
constexpr ULONG kHost = 4, kPort = 5;
const std::string kFixtures = KELO_SOURCE_DIR "/parsers/sirona_dac_mk4/tests/fixtures/";

TEST_F(DacMk4SocketRun, AUnitsCycleOverUdpBecomesARecordFile) {
  kelo::parsers::testing::CTestFolder folder("kelo-dac-mk4-socket");
  const std::string done = (folder.Path() / "sent").string();
  kelo::http::testing::PeerProcess unit;
  ASSERT_TRUE(unit.Start(KELO_SOURCE_DIR "/devices/sirona/tests/dac_mk4_peer.py",
                         {kFixtures + "dac_mk4_history.bin", kFixtures + "dac_mk4_cycle.bin", done}));
  CKeloStorage device = Construct(kDacMk4, kelo::devices::kClsidSocket);
  CKeloStorage socket = Parameters(device, kelo::devices::kClassSocketParameters);
  socket.CreateProperty(kHost).SetValueString("127.0.0.1", false, true);
  socket.CreateProperty(kPort).SetValueString(std::to_string(unit.Port()).c_str(), false, true);

  auto run = kelo::devices::kit::testing::RunWithConnection(
      CLSID_ComDeviceSironaGeneric, device, folder.Path(), [&](int asked) { return asked >= 2 && fs::exists(done); });
  unit.Stop();
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  ASSERT_TRUE(run.filed);

  CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
  ASSERT_TRUE(copy);
  const CKeloStorage process = Section(copy->GetStorage(), Section::ProcessData);
  EXPECT_EQ(std::string(format::Read(process, format::process_data::kResult).GetString()), "Annuler");
  EXPECT_EQ(std::string(format::Read(process, format::process_data::kProgramName).GetString()), "Sterilization 5 min");
  EXPECT_EQ(format::Read(process, format::process_data::kStart).m_dt, COleDateTime(2024, 3, 5, 10, 0, 1).m_dt);
  EXPECT_EQ(format::Read(process, format::process_data::kEnd).m_dt, COleDateTime(2024, 3, 5, 10, 0, 3).m_dt);
  const CKeloStorage information = Section(copy->GetStorage(), Section::Information);
  EXPECT_EQ(format::Read(information, format::information::kCycleCounter), 15) << "the first history's five counters";
}

}  // namespace
