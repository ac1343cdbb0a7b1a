// A Laboklav on a serial line as the devices engine runs it: a
// python3-serial script plays the autoclave's log on one end of a socat
// pseudo-terminal pair (each answer with its CRC-16/MODBUS from
// python3-crcmod, at the position the request asks for); the device module
// with the polling protocol, the serial transport and the Laboklav parser
// takes the other, and the log's first cycle becomes a record file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/contracts/device_ids.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_kit/testing/module_fixture.h"
#include "devices/shp/com_device_shp_generic.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/atl/coledatetime.h"
#include "platform/sys/testing/wait_for.h"
#include "protocols/testing/scripted_device.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreRecord;

using kelo::devices::shp::CComDeviceShpGeneric;

namespace {

using kelo::devices::CLSID_ComDeviceShpGeneric;
using kelo::storage::smfMultiReader;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;
using kelo::corelib::CManagedObjectPtr;

namespace fs = std::filesystem;
namespace format = kelo::record_format;
using format::Section;
using LaboklavSerialRun = kelo::devices::kit::testing::ModuleFixture<CComDeviceShpGeneric>;

constexpr const char* k55Tk = "{3DD8C6DF-56E2-44CC-B966-1FC380EDE7D5}";
const std::string kFixtures = KELO_SOURCE_DIR "/parsers/shp_laboklav/tests/fixtures/";

// The items of the parser's composed logs (their records without the
// wrapping, the block head and the check sum), answered one log per
// request at the position asked for; then empty blocks.
std::string DeviceScript(const std::string& done) {
  return "import crcmod.predefined\n"
         "f = crcmod.predefined.mkPredefinedCrcFun('modbus')\n"
         "def crc(b): c = f(bytes(b)); return bytes(b) + bytes([c & 255, c >> 8])\n"
         "def block(pos, items): return crc(bytes([0, 0x1F]) + pos.to_bytes(6, 'big') + bytes(4) +"
         " len(items).to_bytes(2, 'big') + items)\n"
         "logs = [open('" + kFixtures + "laboklav_first.bin', 'rb').read()[20:-2],\n"
         "        open('" + kFixtures + "laboklav_next.bin', 'rb').read()[20:-2]]\n"
         "for i in range(6):\n"
         "    r = s.read(12)\n"
         "    if len(r) != 12 or r[:2] != bytes([0, 0x1F]) or crc(r[:10]) != r:\n"
         "        sys.exit('request %s' % r.hex())\n"
         "    s.write(block(int.from_bytes(r[2:8], 'big'), logs[i] if i < len(logs) else b'')); s.flush()\n"
         "open('" + done + "', 'w').close()\n"
         "time.sleep(1)\n";
}

std::vector<LONG> Samples(const CKeloStorage& device, const char* sensor) {
  CKeloStream stream = device.GetStorage(format::SectionClass(Section::Sensors)).GetStorage(sensor).GetStream(sensor);
  std::vector<LONG> samples(stream.GetSize() / sizeof(LONG));
  if (!samples.empty()) stream.Read(samples.data(), static_cast<ULONG>(samples.size() * sizeof(LONG)), 0);
  return samples;
}

TEST_F(LaboklavSerialRun, AScriptedLogsFirstCycleBecomesARecordFile) {
  kelo::parsers::testing::CTestFolder folder("kelo-laboklav-serial");
  kelo::protocol_testing::PtyPair pty(folder.Path() / "pty");
  ASSERT_TRUE(kelo::sys::testing::WaitFor([&] { return pty.Ready(); }));
  const std::string done = (folder.Path() / "sent").string();
  kelo::protocol_testing::ScriptedDevice laboklav(pty.DevicePath(), 57600);
  ASSERT_TRUE(laboklav.Start(DeviceScript(done)));

  CKeloStorage device = Construct(k55Tk, kelo::devices::kClsidSerial);
  // The second cycle's start shows that the first one's record is closed.
  auto run = kelo::devices::kit::testing::RunWithSerial(CLSID_ComDeviceShpGeneric, device, folder.Path(),
                                                        pty.HostPath(),
                                                        [&](int asked) { return asked >= 2 && fs::exists(done); });
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  EXPECT_EQ(laboklav.Wait(kelo::sys::testing::kEventBound), 0) << "every request as the protocol should make it";
  ASSERT_TRUE(run.filed);

  CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
  ASSERT_TRUE(copy);
  const CKeloStorage& record = copy->GetStorage();
  CKeloStorage process = Section(record, Section::ProcessData);
  EXPECT_EQ(std::string(format::Read(process, format::process_data::kResult).GetString()), "Correct cycle");
  EXPECT_EQ(format::Read(process, format::process_data::kStage), format::process_data::kStageCompleted);
  EXPECT_EQ(format::Read(process, format::process_data::kStart).m_dt, COleDateTime(2000, 1, 2, 0, 0, 0).m_dt);
  EXPECT_EQ(format::Read(process, format::process_data::kEnd).m_dt, COleDateTime(2000, 1, 2, 0, 2, 0).m_dt);
  EXPECT_EQ(format::Read(Section(record, Section::Information), format::information::kCycleCounter), 42);
  EXPECT_EQ(Samples(record, "Sensor01"), (std::vector<LONG>{1001, 2001}));
  EXPECT_EQ(Samples(record, "Sensor09"), (std::vector<LONG>{1009, LONG{-2147483647 - 1}}));
}

}  // namespace
