// A Sirona steriliser on a serial line as the devices engine runs it: a
// python3-serial script plays the unit on one end of a socat
// pseudo-terminal pair and answers the Sirona value poll round after round;
// the device module takes the other end with the serial transport, the
// Sirona protocol and the Sirona record parser, and the unit's first cycle
// becomes a record file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/contracts/device_ids.h"
#include "devices/module_kit/testing/device_run.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/sys/testing/wait_for.h"
#include "protocols/testing/scripted_device.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_record.h"

namespace kelo::protocol_testing {

// Each round answers the fourteen codes in the poll's order with the
// values of one status: idle, pre-vacuum (3, 4), sterilisation (6),
// drying (9), done (11), then idle and pre-vacuum again, which starts the
// next cycle. Program code 3 with variant 0x25, counter 4711, serial
// 123456; readings 400 + 28 k and 1000 + 400 k in round k. A request out of
// order ends the script with 10 + the code's index.
inline std::string SironaUnitScript(const std::string& done) {
  return R"PY(
CODES = [0x0039, 0x0037, 0x001A, 0x001B, 0x0020, 0x0021, 0x200B, 0x200D,
         0x2000, 0x2001, 0x2002, 0x2053, 0x2054, 0x2055]
def values(k, status):
    r1, r2 = 400 + 28 * k, 1000 + 400 * k
    return [status, 0, r1 >> 8, r1 & 255, r2 >> 8, r2 & 255, 3, 0x25, 11, 47, 0, 56, 34, 12]
for k, status in enumerate([0, 3, 4, 6, 9, 11, 0, 3, 3, 3]):
    for i, value in enumerate(values(k, status)):
        c = CODES[i]
        if s.read(2) != bytes([c >> 8, c & 255]):
            sys.exit(10 + i)
        s.write(bytes([((c >> 8) + (c & 255) + value) & 255, value])); s.flush()
)PY" + std::string("open('") + done + "', 'w').close()\ntime.sleep(1)\n";
}

// Runs `device`, a model of `module` made for the serial transport, against
// the scripted unit and checks the first cycle's record file.
inline void ExpectScriptedCycleFiled(const CLSID& module, const kelo::corelib::CKeloStorage& device, const char* folder_name) {
  namespace fs = std::filesystem;
  namespace format = kelo::record_format;
  kelo::parsers::testing::CTestFolder folder(folder_name);
  kelo::protocol_testing::PtyPair pty(folder.Path() / "pty");
  ASSERT_TRUE(kelo::sys::testing::WaitFor([&] { return pty.Ready(); }));
  const std::string done = (folder.Path() / "sent").string();
  kelo::protocol_testing::ScriptedDevice unit(pty.DevicePath());
  ASSERT_TRUE(unit.Start(SironaUnitScript(done)));
  // The second cycle's start shows that the first one's record is closed.
  auto run = kelo::devices::kit::testing::RunWithSerial(module, device, folder.Path(), pty.HostPath(),
                                                        [&](int asked) { return asked >= 2 && fs::exists(done); });
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  EXPECT_EQ(unit.Wait(kelo::sys::testing::kEventBound), 0) << "every code was asked in its order";
  ASSERT_TRUE(run.filed);

  kelo::store::CKeloStoreRecord file(kelo::corelib::CKeloStorage::OpenFile(run.record_path.c_str(), kelo::storage::smfMultiReader));
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreDevice> copy = file.GetDevice();
  ASSERT_TRUE(copy);
  const kelo::corelib::CKeloStorage process = copy->GetStorage().GetStorage(format::SectionClass(format::Section::ProcessData));
  const kelo::corelib::CKeloStorage information = copy->GetStorage().GetStorage(format::SectionClass(format::Section::Information));
  auto text = [](const kelo::corelib::CKeloStorage& section, ULONG id) {
    return std::string(section.GetProperty(id, kelo::storage::sofNoCreate).Build().GetString());
  };
  EXPECT_EQ(text(process, format::process_data::kProgramName.id), "S3");
  EXPECT_EQ(text(process, format::process_data::kResult.id), "OK");
  EXPECT_EQ(process.GetProperty(format::process_data::kStage.id, kelo::storage::sofNoCreate).GetValueULong(), 1u);
  EXPECT_EQ(text(information, format::information::kDeviceId.id), "123456");
  EXPECT_EQ(information.GetProperty(format::information::kCycleCounter.id, kelo::storage::sofNoCreate).GetValueULong(), 4711u);
  // Rounds 1 to 5: the cycle starts with status 3.
  const kelo::corelib::CKeloStorage sensors = copy->GetStorage().GetStorage(format::SectionClass(format::Section::Sensors));
  kelo::corelib::CKeloStream samples = sensors.GetStorage("Sensor01").GetStream("Sensor01");
  std::vector<LONG> values(samples.GetSize() / sizeof(LONG));
  if (!values.empty()) samples.Read(values.data(), static_cast<ULONG>(values.size() * sizeof(LONG)), 0);
  EXPECT_EQ(values, (std::vector<LONG>{428, 456, 484, 512, 540}));
}

}  // namespace kelo::protocol_testing
