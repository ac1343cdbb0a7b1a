// An Entrhal Dira on a serial line as the devices engine runs it: a
// python3-pymodbus RTU slave plays the sealer on one end of a socat
// pseudo-terminal pair, whose sequence counter moves on with every poll;
// the device module with the Jumo-Dira poll and the Dira parser takes the
// other end. Each poll round is one row; a record of one row at most ends
// with the next, and its record file holds the row the registers give.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/contracts/device_ids.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "devices/entrhal/entrhal_models.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/sys/testing/wait_for.h"
#include "protocols/testing/scripted_device.h"
#include "record_format/section_table.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreRecord;

using kelo::devices::entrhal::CComDeviceEntrhalGeneric;

namespace {

using kelo::storage::smfMultiReader;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace fs = std::filesystem;
using kelo::record_format::Section;
using EntrhalDiraRun = kelo::devices::shell::testing::ShellModuleFixture<CComDeviceEntrhalGeneric>;

constexpr const char* kDira = "{B0543343-69EA-4256-8CF4-5203C1004796}";
const std::string kPeer = KELO_SOURCE_DIR "/protocols/testing/modbus_peer.py";
constexpr ULONG kSealsPerRecord = 2;  // of the device's sealing section

// The registers, two a value, the low word first: 180.25, 25.0, -3.0,
// 1234.4 and 56.0 as floats; the sequence counter from 500 on.
const std::vector<std::string> kRegisters = {
    "0x5704=0x4000", "0x5705=0x4334", "0x5706=0x0000", "0x5707=0x41C8", "0x7014=0x0000", "0x7015=0xC040",
    "0x7052=0x4CCD", "0x7053=0x449A", "0x7054=0x0000", "0x7055=0x4260", "0x702E+=500",   "0x702F=0",
};

class CModbusSlave {
 public:
  ~CModbusSlave() {
    if (pid_ != 0) kelo::protocol_testing::EndProgram(pid_);
  }
  bool Start(const std::string& port, const fs::path& ready) {
    std::vector<std::string> args = {"/usr/bin/python3", kPeer, "rtu", port, "9600", ready.string()};
    args.insert(args.end(), kRegisters.begin(), kRegisters.end());
    pid_ = kelo::protocol_testing::SpawnProgram(args);
    return pid_ != 0 && kelo::sys::testing::WaitFor([&] {
             std::error_code ec;
             return fs::exists(ready, ec) || waitpid(pid_, nullptr, WNOHANG) == pid_;
           }) && fs::exists(ready);
  }

 private:
  pid_t pid_ = 0;
};

TEST_F(EntrhalDiraRun, EachPollRoundOfASlaveIsARowOfItsRecord) {
  kelo::parsers::testing::CTestFolder folder("kelo-entrhal-dira");
  kelo::protocol_testing::PtyPair pty(folder.Path() / "pty");
  ASSERT_TRUE(kelo::sys::testing::WaitFor([&] { return pty.Ready(); }));
  CModbusSlave slave;
  ASSERT_TRUE(slave.Start(pty.DevicePath(), folder.Path() / "ready"));

  CKeloStorage device = Construct(kDira, kelo::devices::kClsidSerial);
  CKeloStorage misc = device.GetStorage(kelo::record_format::SectionClass(Section::SealMisc));
  ASSERT_TRUE(misc.IsValid());
  misc.GetProperty(4).SetValueULong(kSealsPerRecord, false, true);
  const CLSID module = kelo::devices::kShellModules[kelo::devices::ShellModuleIndex("device_entrhal_generic")].clsid;
  auto run = kelo::devices::kit::testing::RunWithSerial(module, device, folder.Path(), pty.HostPath(),
                                                        [](int asked) { return asked >= 2; });
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  ASSERT_TRUE(run.filed);

  CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
  ASSERT_TRUE(copy);
  const std::string dump = kelo::parsers::testing::DumpStorage(copy->GetStorage());
  // The row as the parser's golden batch has it, at the computer's time.
  EXPECT_NE(dump.find(kelo::parsers::testing::DumpedText(" | 180.25 \xB0" "C | 25.00 \xB0" "C |   3.00 \xB0" "C | 00001234  | 00000056\n")),
            std::string::npos)
      << dump;
  CKeloStorage sensor = Section(copy->GetStorage(), Section::Sensors).GetStorage("Sensor02");
  EXPECT_EQ(sensor.GetStream("Sensor02").GetSize(), kSealsPerRecord * 4u) << "one sample per round";
}

}  // namespace
