// A Heraeus Function Line oven on a serial line as the devices engine runs
// it: a python3-serial script plays the oven controller on one end of a
// socat pseudo-terminal pair and answers the Heraeus protocol's reads; the
// device module with the serial transport, the protocol and the oven parser
// takes the other end, and the polling passes become the samples, the
// tolerance lines and the alarm line of a monitoring period's record file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/contracts/device_ids.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "devices/hpp/com_device_hpp_generic.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_kit/testing/module_fixture.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/sys/testing/wait_for.h"
#include "protocols/testing/scripted_device.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreRecord;

using kelo::devices::hpp::CComDeviceHplGeneric;

namespace {

using kelo::devices::CLSID_ComDeviceHplGeneric;
using kelo::storage::smfMultiReader;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;
using kelo::corelib::CManagedObjectPtr;

namespace fs = std::filesystem;
using kelo::record_format::Section;
using HppOvenSerial = kelo::devices::kit::testing::ModuleFixture<CComDeviceHplGeneric>;

constexpr const char* kFunctionLine = "{6B3FCBB8-5183-40A7-B737-AF81DA9C55D8}";

// Answers every read by its code (the actual and the set temperature in
// 1/32 degree, high byte first; zero for the other reads) for three passes
// whose actual temperatures are 120, 116.5 and 121 degrees at the set point
// 120, then says so in the `done` file and keeps answering.
std::string OvenScript(const std::string& done) {
  return "done = '" + done + "'\n" + R"PY(
def answer(values):
    values = (list(values) + [0, 0, 0, 0])[:4]
    return bytes([0x02, 0x06] + values + [(0x06 + sum(values)) & 0xFF, 0x03])

actual_codes = (0x40, 0x2D)
set_codes = (0x3A, 0x27)
passes = [120 * 32, 116.5 * 32, 121 * 32]
answered = 0
while True:
    request = s.read(5)
    if len(request) != 5 or request[0] != 0x02 or request[1] != 0xB1 or request[4] != 0x03:
        sys.stderr.write('request %r\n' % request)
        sys.exit(3)
    code = request[2]
    actual = int(passes[min(answered // 5, len(passes) - 1)])
    if code in actual_codes:
        s.write(answer([actual >> 8, actual & 0xFF]))
    elif code in set_codes:
        s.write(answer([(120 * 32) >> 8, (120 * 32) & 0xFF]))
    else:
        s.write(answer([]))
    s.flush()
    answered += 1
    if answered == 5 * len(passes):
        open(done, 'w').close()
)PY";
}

TEST_F(HppOvenSerial, AScriptedOvensPollingPassesBecomeAMonitoringPeriodsRecordFile) {
  kelo::parsers::testing::CTestFolder folder("kelo-hpp-oven-serial");
  kelo::protocol_testing::PtyPair pty(folder.Path() / "pty");
  ASSERT_TRUE(kelo::sys::testing::WaitFor([&] { return pty.Ready(); }));
  const std::string done = (folder.Path() / "answered").string();
  kelo::protocol_testing::ScriptedDevice oven(pty.DevicePath());
  ASSERT_TRUE(oven.Start(OvenScript(done)));

  // The device module's tolerances (2 below and 2 above) give the band 118
  // to 122; the run ends once the three passes are answered.
  CKeloStorage device = Construct(kFunctionLine, kelo::devices::kClsidSerial);
  auto run = kelo::devices::kit::testing::RunWithSerial(CLSID_ComDeviceHplGeneric, device, folder.Path(),
                                                        pty.HostPath(), [&](int) { return fs::exists(done); });
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  ASSERT_TRUE(run.filed);

  CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
  ASSERT_TRUE(copy);
  const CKeloStorage record = copy->GetStorage();
  CKeloStorage lines = Section(record, Section::Lines);
  EXPECT_DOUBLE_EQ(lines.GetStorage("Line01").GetProperty(12, sofNoCreate).GetValueDouble(), 122.0);
  EXPECT_DOUBLE_EQ(lines.GetStorage("Line02").GetProperty(12, sofNoCreate).GetValueDouble(), 118.0);
  CKeloStorage sensors = Section(record, Section::Sensors);
  CKeloStream actual = sensors.GetStorage("Sensor01").GetStream("Sensor01");
  ASSERT_GE(actual.GetSize(), 2 * sizeof(LONG)) << "the first passes' samples";
  LONG first[2] = {};
  actual.Read(first, sizeof(first), 0);
  EXPECT_EQ(first[0], 120 * 32);
  EXPECT_EQ(first[1], 1165 * 32 / 10);
  CKeloStream text = Section(record, Section::StreamData).GetStream("StreamData");
  EXPECT_GT(text.GetSize(), 0u) << "the dated alarm line";
}

}  // namespace
