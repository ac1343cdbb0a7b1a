// An Automat V on its serial line as the devices engine runs it: a
// python3-serial script plays the controller on one end of a socat
// pseudo-terminal pair and answers the register poll round by round; the
// device module with the serial transport, the Webeco protocol and the
// Webeco record parser takes the other end, and the controller's cycle
// becomes a record file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/device_module_identities.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "devices/webeco/webeco_models.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/sys/testing/wait_for.h"
#include "protocols/testing/scripted_device.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreRecord;

using kelo::devices::webeco::CComDeviceWebecoGeneric;

namespace {

using kelo::storage::smfMultiReader;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;
using kelo::corelib::CManagedObjectPtr;

namespace fs = std::filesystem;
using kelo::record_format::Section;
using namespace kelo::devices::shell::testing;  // NOLINT

constexpr const CLSID& kModule =
    kelo::devices::kShellModules[kelo::devices::ShellModuleIndex("device_webeco_generic")].clsid;
constexpr const char* kAutomatV = "{8F70E35A-06F0-4FAA-880D-C992B552C2EF}";

// Rounds of (running flag, register 801, register 800, program): idle, two
// running, the end, and the start of the next cycle, which shows that the
// first one's record is closed.
std::string ControllerScript(const std::string& done) {
  return R"PY(def crc(data):
    v = 0
    for b in data:
        v ^= b << 8
        for _ in range(8):
            v = ((v << 1) ^ 0x1021 if v & 0x8000 else v << 1) & 0xFFFF
    return v
ADDRESSES = (531, 444, 800, 801, 960, 963, 961, 962, 964, 965)
ROUNDS = [(0, 250, 1013, 3), (1, 300, 1013, 3), (1, 1210, 2050, 3), (0, 400, 1013, 3), (1, 500, 1013, 3)]
def value(round, address):
    running, first, second, program = round
    if address == 531: return bytes([running])
    if address == 444: return bytes([0x80])
    return struct.pack('>I', {800: second, 801: first, 960: program}.get(address, 0))
def request():
    seen = b''
    end = time.time() + 10
    while time.time() < end:
        seen += s.read(1)
        if len(seen) >= 7 and seen[-7] == 0x29 and crc(seen[-7:]) == 0:
            return seen[-7:]
    sys.exit(4)
for round in ROUNDS:
    for address in ADDRESSES:
        asked = request()
        if (asked[3] << 8 | asked[4]) != address: sys.exit(10)
        v = value(round, address)
        s.write(v + struct.pack('>H', crc(v))); s.flush()
)PY" + std::string("open('") + done + "', 'w').close()\ntime.sleep(1)\n";
}

using WebecoSerialRun = ShellModuleFixture<CComDeviceWebecoGeneric>;

TEST_F(WebecoSerialRun, AnAutomatVOnItsPollGivesTheRecordOfItsCycle) {
  kelo::parsers::testing::CTestFolder folder("kelo-webeco-serial");
  kelo::protocol_testing::PtyPair pty(folder.Path() / "pty");
  ASSERT_TRUE(kelo::sys::testing::WaitFor([&] { return pty.Ready(); }));
  const std::string done = (folder.Path() / "played").string();
  kelo::protocol_testing::ScriptedDevice controller(pty.DevicePath(), 19200);
  ASSERT_TRUE(controller.Start(ControllerScript(done)));

  CKeloStorage device = Construct(kAutomatV, kelo::devices::kClsidSerial);
  auto run = kelo::devices::kit::testing::RunWithSerial(kModule, device, folder.Path(),
                                                        pty.HostPath(),
                                                        [&](int asked) { return asked >= 2 && fs::exists(done); });
  ASSERT_EQ(run.create, S_OK) << "the module creates the parser its model names";
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  ASSERT_TRUE(run.filed);

  CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
  ASSERT_TRUE(copy);
  CKeloStorage process = Section(copy->GetStorage(), Section::ProcessData);
  EXPECT_EQ(kelo::record_format::Read(process, kelo::record_format::process_data::kStage), 1u) << "completed";
  EXPECT_EQ(std::string(kelo::record_format::Read(process, kelo::record_format::process_data::kProgramName).GetString()),
            "Textiles 134\xB0");
  CKeloStorage sensor = Section(copy->GetStorage(), Section::Sensors).GetStorage("Sensor01");
  CKeloStream samples = sensor.GetStream("Sensor01");
  std::vector<LONG> values(samples.GetSize() / sizeof(LONG));
  if (!values.empty()) samples.Read(values.data(), static_cast<ULONG>(values.size() * sizeof(LONG)), 0);
  EXPECT_EQ(values, (std::vector<LONG>{300, 1210, 400}));
}

}  // namespace
