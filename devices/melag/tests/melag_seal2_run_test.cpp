// A MELAseal 200 on a serial line as the devices engine runs it: a
// python3-serial script plays the sealer on one end of a socat
// pseudo-terminal pair (the Melag protocol's frames, each acknowledged),
// the device module with the Melag protocol and the sealer parser takes
// the other. Two sealings fill a record, the third opens the next.
#include <gtest/gtest.h>

#include <string>

#include "platform/contracts/device_ids.h"
#include "devices/melag/com_device_melag_generic.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_kit/testing/module_fixture.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/sys/testing/wait_for.h"
#include "protocols/testing/scripted_device.h"
#include "record_format/section_table.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreRecord;

using kelo::devices::melag::CComDeviceMelagGeneric;

namespace {

using kelo::record_format::Section;
using MelagSeal2Run = kelo::devices::kit::testing::ModuleFixture<CComDeviceMelagGeneric>;
using kelo::devices::CLSID_ComDeviceMelagGeneric;
using kelo::storage::smfMultiReader;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

constexpr const char* kSeal200 = "{D5EE2BCB-93B0-40C3-8A91-C01E59883F6C}";
constexpr ULONG kSealsPerRecord = 2;

// The sealer: its name and firmware 1.12 (the long sealing frame) on
// connect; a seal check, then three sealings of 300 N at 180 degrees, each
// frame acknowledged by the host.
std::string SealerScript(const std::string& done) {
  return std::string(R"PY(
def frame(command, data):
    check = command
    for b in data:
        check ^= b
    return bytes([1, command]) + bytes(data) + bytes([check])

def expect(request):
    got = s.read(len(request))
    if got != request:
        sys.stderr.write('expected %r, got %r\n' % (request, got))
        sys.exit(3)

def send(command, data):
    s.write(frame(command, data))
    s.flush()
    time.sleep(0.15)
    expect(bytes([1, command, command]))

connect = bytearray(b'MELAG 17 ' + bytes(12))
connect[9:11] = struct.pack('<H', 1)
connect[11:13] = struct.pack('<H', 12)
expect(b'\x01\x41\x41')
s.write(frame(0x41, connect)); s.flush(); time.sleep(0.15)
send(0x50, [])
send(0x53, [1, 0, 0, 0, 0])
sealing = bytearray([ord('O'), ord('K'), 5, 3, 0xE8, 0x07, 14, 7, 9, 12, 5, 180, 0x2C, 0x01,
                     10, 0, 15, 0, 175, 185, 30, 60, 7, 3, 0, 0xF4, 1, 0, 0, 0xD2, 4, 0, 0] + [0] * 29)
for n in range(3):
    sealing[8] = 9 + n
    send(0x42, sealing)
)PY") + "open('" + done + "', 'w').close()\ntime.sleep(1)\n";
}

TEST_F(MelagSeal2Run, ASealersSealingsBecomeItsBatchRecord) {
  kelo::parsers::testing::CTestFolder folder("kelo-melag-seal2");
  kelo::protocol_testing::PtyPair pty(folder.Path() / "pty");
  ASSERT_TRUE(kelo::sys::testing::WaitFor([&] { return pty.Ready(); }));
  const std::string done = (folder.Path() / "sent").string();
  kelo::protocol_testing::ScriptedDevice sealer(pty.DevicePath());
  ASSERT_TRUE(sealer.Start(SealerScript(done)));

  CKeloStorage device = Construct(kSeal200, kelo::devices::kClsidSerial);
  CKeloStorage misc = device.GetStorage(kelo::record_format::SectionClass(Section::SealMisc));
  ASSERT_TRUE(misc.IsValid());
  misc.GetProperty(4).SetValueULong(kSealsPerRecord, false, true);
  // A pseudo-terminal has no handshake lines to wait for.
  Parameters(device, kelo::devices::kClassSerialParameters)
      .GetProperty(kelo::devices::kit::kSerialHandShaking)
      .SetValueULong(0, false, true);
  auto run = kelo::devices::kit::testing::RunWithSerial(CLSID_ComDeviceMelagGeneric, device, folder.Path(),
                                                        pty.HostPath(), [&](int asked) { return asked >= 2; });
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  EXPECT_EQ(sealer.Wait(kelo::sys::testing::kEventBound), 0) << "every frame was acknowledged";
  ASSERT_TRUE(run.filed);

  CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
  ASSERT_TRUE(copy);
  const std::string dump = kelo::parsers::testing::DumpStorage(copy->GetStorage());
  // The rows as the parser's golden batches have them: the seal check
  // marks the first only.
  using kelo::parsers::testing::DumpedText;
  EXPECT_NE(dump.find(DumpedText("OK   | 05.03.2024 14:07:09 | 12.5 s | 180 \xB0" "C | 300 N |      3 |        500 |"
                                 "     1234 | *     \nOK   | 05.03.2024 14:07:10 | 12.5 s | 180 \xB0" "C | 300 N |")),
            std::string::npos)
      << dump;
  // The connect answer's text is no serial of digit values: no identifier
  // made of it.
  const std::size_t identifier = dump.find("property 10 vt 8 =");
  EXPECT_TRUE(identifier == std::string::npos || dump.find("}", identifier) > dump.find("\n", identifier))
      << dump.substr(identifier, 60);
  EXPECT_EQ(dump.find("926AB41"), std::string::npos) << "the programmed limits are no sensors";
}

}  // namespace
