// A Zirbus steriliser on a serial line as the devices engine runs it: a
// python3-serial script writes the process log on one end of a socat
// pseudo-terminal pair, the device module with the serial transport and
// the Zirbus parser takes the other; the first cycle becomes a record file
// once the second has begun, and holds what the parser's golden record of
// the same log holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/contracts/device_ids.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "devices/zirbus/zirbus_models.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/sys/testing/wait_for.h"
#include "protocols/testing/scripted_device.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreRecord;

using kelo::devices::zirbus::CComDeviceZirbusGeneric;

namespace {

using kelo::storage::smfMultiReader;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace fs = std::filesystem;
using ZirbusSerialRun = kelo::devices::shell::testing::ShellModuleFixture<CComDeviceZirbusGeneric>;

constexpr const char* kModel = "{B9210E58-9C7F-49CA-A095-987C792EAA5B}";
const std::string kParserTests = KELO_SOURCE_DIR "/parsers/zirbus_generic/tests/";

// The log line by line, as the steriliser writes it.
std::string LogScript(const std::string& fixture, const std::string& done) {
  return "text = open('" + fixture + "', 'rb').read()\n" + R"PY(
for line in text.splitlines(True):
    s.write(line); s.flush(); time.sleep(0.02)
)PY" + "open('" + done + "', 'w').close()\ntime.sleep(1)\n";
}

// The lines of a dump's block that starts with `head` (a storage line) and
// holds every deeper line after it, without their indentation.
std::vector<std::string> Block(const std::string& dump, const std::string& head) {
  std::vector<std::string> lines;
  std::istringstream in(dump);
  std::size_t depth = std::string::npos;
  for (std::string line; std::getline(in, line);) {
    const std::size_t indent = line.find_first_not_of(' ');
    if (depth == std::string::npos) {
      if (indent != std::string::npos && line.compare(indent, head.size(), head) == 0) {
        depth = indent;
        lines.push_back(line.substr(indent));
      }
      continue;
    }
    if (indent == std::string::npos || indent <= depth) break;
    lines.push_back(line.substr(indent));
  }
  return lines;
}

TEST_F(ZirbusSerialRun, AScriptedSteriliserWritesItsLogAndTheFirstCycleIsTheGoldenRecord) {
  kelo::parsers::testing::CTestFolder folder("kelo-zirbus-serial");
  kelo::protocol_testing::PtyPair pty(folder.Path() / "pty");
  ASSERT_TRUE(kelo::sys::testing::WaitFor([&] { return pty.Ready(); }));
  const std::string done = (folder.Path() / "sent").string();
  kelo::protocol_testing::ScriptedDevice steriliser(pty.DevicePath());
  ASSERT_TRUE(steriliser.Start(LogScript(kParserTests + "fixtures/cycles.txt", done)));

  CKeloStorage device = Construct(kModel, kelo::devices::kClsidSerial);
  const CLSID module = kelo::devices::kShellModules[kelo::devices::ShellModuleIndex("device_zirbus_generic")].clsid;
  auto run = kelo::devices::kit::testing::RunWithSerial(module, device, folder.Path(), pty.HostPath(),
                                                        [&](int asked) { return asked >= 2 && fs::exists(done); });
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.consumed);
  EXPECT_EQ(steriliser.Wait(kelo::sys::testing::kEventBound), 0);
  ASSERT_TRUE(run.filed);

  CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
  ASSERT_TRUE(copy);
  const std::string filed = kelo::parsers::testing::DumpStorage(copy->GetStorage());
  const std::string golden = kelo::parsers::testing::ReadFixture(kParserTests + "golden/cycles.dump");
  const std::string first = golden.substr(0, golden.find("----\n"));
  for (const char* head : {"storage \"0020.ProcessData\"", "stream \"Sensor01\"", "stream \"Sensor02\"",
                           "stream \"Sensor03\"", "stream \"Sensor04\"", "storage \"0209.TimeLine\"",
                           "storage \"Stages\"", "storage \"StreamData\""}) {
    const std::vector<std::string> expected = Block(first, head);
    ASSERT_FALSE(expected.empty()) << head;
    EXPECT_EQ(Block(filed, head), expected) << head << "\n" << filed;
  }
}

}  // namespace
