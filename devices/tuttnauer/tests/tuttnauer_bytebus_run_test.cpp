// A Tuttnauer steriliser on a ByteBus line as the devices engine runs it: a
// python3-serial script plays the steriliser on one end of a socat
// pseudo-terminal pair; the device module with the serial transport, the
// ByteBus protocol it creates and the ByteBus parser takes the other. The
// protocol sets the link up, asks for the device's log and takes the link
// down again; the cycle read from the log becomes a record file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/contracts/device_ids.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/tuttnauer/tests/tuttnauer_fixture.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/sys/testing/wait_for.h"
#include "protocols/testing/scripted_device.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreRecord;

namespace {

using kelo::devices::CLSID_ComDeviceTuttnauerGeneric;
using kelo::storage::smfMultiReader;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace fs = std::filesystem;
using kelo::record_format::Section;

constexpr const char* kByteBus = "{D1DA4184-D0A4-4BD5-9A74-45FB3C2DCDC5}";

// The steriliser: it answers SNRM and DISC with UA, every information
// frame with the block of its command (the log summary, its samples and
// the end of the read-out, taken from the parser's fixture; "ready" for
// 0x80) and every RR with an RR. It checks the FCS of what it receives.
std::string DeviceScript(const std::string& fixture, const std::string& done) {
  return "records = open('" + fixture + "', 'rb').read()\ndone = '" + done + "'\n" + R"PY(
answers = {0x80: bytes([0x80, 0x01])}
at = 0
while at + 6 <= len(records):
    length = records[at + 2] | records[at + 3] << 8
    answers[records[at + 6]] = records[at + 6:at + length]
    at += length

def fcs(data):
    crc = 0xFFFF
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0x8408 if crc & 1 else crc >> 1
    return crc ^ 0xFFFF

def send(body):
    v = fcs(body)
    raw = body + bytes([v & 0xFF, v >> 8])
    s.write(b'\x10\x02' + raw.replace(b'\x10', b'\x10\x10') + b'\x10\x03')
    s.flush()

def frame():
    body = None
    while True:
        c = s.read(1)
        if not c:
            return None
        if c != b'\x10':
            if body is not None:
                body += c
            continue
        d = s.read(1)
        if d == b'\x02':
            body = b''
        elif d == b'\x03' and body is not None:
            if len(body) < 4 or fcs(body[:-2]) != body[-2] | body[-1] << 8:
                sys.stderr.write('bad frame %r\n' % body)
                sys.exit(4)
            return body[:-2]
        elif d == b'\x10' and body is not None:
            body += d

received = 0
while True:
    body = frame()
    if body is None:
        sys.stderr.write('the host fell silent\n')
        sys.exit(5)
    control = body[1]
    if control == 0x93:
        send(bytes([0x01, 0x73]))
    elif control == 0x53:
        send(bytes([0x01, 0x73]))
        break
    elif control & 0x01 == 0:
        received = (received + 1) % 8
        if body[2] not in answers:
            sys.stderr.write('unknown command %r\n' % body)
            sys.exit(3)
        send(bytes([0x01, 0x10 + received * 32]) + answers[body[2]])
    elif control & 0x0F == 0x01:
        send(bytes([0x01, 0x11 + received * 32]))
open(done, 'w').close()
time.sleep(1)
)PY";
}

class TuttnauerByteBusRun : public TuttnauerFixture {};

TEST_F(TuttnauerByteBusRun, AScriptedSterilisersLogBecomesARecordFile) {
  kelo::parsers::testing::CTestFolder folder("kelo-tuttnauer-bytebus");
  kelo::protocol_testing::PtyPair pty(folder.Path() / "pty");
  ASSERT_TRUE(kelo::sys::testing::WaitFor([&] { return pty.Ready(); }));
  const std::string done = (folder.Path() / "disconnected").string();
  kelo::protocol_testing::ScriptedDevice steriliser(pty.DevicePath());
  ASSERT_TRUE(steriliser.Start(
      DeviceScript(KELO_SOURCE_DIR "/parsers/tuttnauer_bytebus/tests/fixtures/bytebus_log.bin", done)));

  CKeloStorage device = Construct(kByteBus, kelo::devices::kClsidSerial);
  auto run = kelo::devices::kit::testing::RunWithSerial(CLSID_ComDeviceTuttnauerGeneric, device, folder.Path(),
                                                        pty.HostPath(), [&](int) { return fs::exists(done); });
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  EXPECT_EQ(steriliser.Wait(kelo::sys::testing::kEventBound), 0) << "the link went up and down as the device expects";
  ASSERT_TRUE(run.filed);

  CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
  ASSERT_TRUE(copy);
  CKeloStorage process = Section(copy->GetStorage(), Section::ProcessData);
  EXPECT_EQ(std::string(process.GetProperty(kelo::record_format::process_data::kProgramName.id, sofNoCreate)
                            .Build()
                            .GetString()),
            "121C Unwrapped");
  EXPECT_EQ(process.GetProperty(kelo::record_format::process_data::kStage.id, sofNoCreate).GetValueULong(), 2u)
      << "the log's result code 2 cancels";
  EXPECT_EQ(std::string(Section(copy->GetStorage(), Section::Information)
                            .GetProperty(kelo::devices::kInfoDeviceId, sofNoCreate)
                            .Build()
                            .GetString()),
            "TT-3870");
}

}  // namespace
