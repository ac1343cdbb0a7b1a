// The DryMaster as the devices engine runs it: its cycle file served by a
// real FTP server (python3-pyftpdlib) on the loopback, fetched by the FTP
// client transport, read by the DryMaster parser and filed as a record
// equal to the parser's golden one.
//
// The transport always asks port 21 (the device has no port of its own), so
// the server must listen there: a host that does not let the test bind it
// skips the run and says why.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "contracts/device_module_identities.h"
#include "devices/endotechnik/endotechnik_models.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/sys/testing/wait_for.h"

using kelo::devices::endotechnik::CComDeviceEndoTechnikGeneric;

namespace {

using kelo::storage::smfMultiReader;
using kelo::corelib::CKeloStorage;

namespace fs = std::filesystem;
using kelo::devices::kClassConnection;
using kelo::devices::kClassFtpClientParameters;
using kelo::devices::kClsidFtpClient;
using kelo::devices::kit::testing::RunResult;
using kelo::devices::kit::testing::RunWithConnection;
using kelo::parsers::testing::DumpStorage;
using kelo::parsers::testing::ReadFixture;

constexpr const char* kDryMaster = "{295240CF-8F41-42C9-9EDB-58513A1422EA}";
constexpr unsigned kFtpPort = 21;
constexpr ULONG kAddressProperty = 4;
constexpr ULONG kLoopback = 0x7F000001;  // high byte first
const std::string kParserTests = KELO_SOURCE_DIR "/parsers/endotechnik_drymaster/tests/";

using EndoTechnikFtpRun = kelo::devices::shell::testing::ShellModuleFixture<CComDeviceEndoTechnikGeneric>;

// The FTP server over `root`, anonymous, stopped with the object.
class FtpServer {
 public:
  // False when the server could not listen (its process ended first).
  bool Start(const fs::path& root, const fs::path& port_file) {
    pid_ = fork();
    if (pid_ == 0) {
      const std::string script = KELO_SOURCE_DIR "/transports/ftp/testing/ftp_server.py";
      const std::string port = std::to_string(kFtpPort);
      execl("/usr/bin/python3", "python3", script.c_str(), "ftp", root.c_str(), port_file.c_str(), port.c_str(),
            "elradfmw", static_cast<char*>(nullptr));
      _exit(127);
    }
    if (pid_ < 0) return false;
    bool ended = false;
    kelo::sys::testing::WaitFor([&] {
      ended = waitpid(pid_, nullptr, WNOHANG) == pid_;
      return ended || fs::exists(port_file);
    });
    if (ended) pid_ = -1;
    return !ended && fs::exists(port_file);
  }
  ~FtpServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
};

// One storage of a record's device, as its dump shows it (its lines up to
// the next storage beside it); empty when the record has none.
std::string DeviceStorage(const std::string& dump, const std::string& name) {
  const std::string head = "    storage \"" + name + "\"";
  const std::size_t at = dump.find(head);
  if (at == std::string::npos) return {};
  const std::size_t next = dump.find("\n    storage ", at + head.size());
  const std::size_t end = std::min(next, dump.find("\n----", at));
  std::string storage = dump.substr(at, end == std::string::npos ? std::string::npos : end - at);
  while (!storage.empty() && storage.back() == '\n') storage.pop_back();
  return storage;
}

TEST_F(EndoTechnikFtpRun, ADryMasterCycleFileServedByFtpBecomesItsGoldenRecord) {
  kelo::sys::testing::TempFolder folder("endotechnik_ftp");
  const fs::path root = folder / "root";
  fs::create_directories(root / "Transfer");
  FtpServer server;
  if (!server.Start(root, folder / "port")) GTEST_SKIP() << "no FTP server could listen on 127.0.0.1:21 here";
  std::ofstream(root / "Transfer" / "cycle.csv", std::ios::binary)
      << ReadFixture(kParserTests + "fixtures/channel_one.csv");
  std::ofstream(root / "Transfer" / "notes.txt", std::ios::binary) << "not a cycle file";

  CKeloStorage device = Construct(kDryMaster, kClsidFtpClient);
  device.GetStorage(kClassConnection)
      .GetStorage(kClassFtpClientParameters)
      .CreateProperty(kAddressProperty)
      .SetValueULong(kLoopback, false, true);
  const CLSID module =
      kelo::devices::kShellModules[kelo::devices::ShellModuleIndex("device_endotechnik_generic")].clsid;
  const RunResult run = RunWithConnection(module, device, folder.path(), [&](int asked) {
    return asked > 0 && !fs::exists(root / "Transfer" / "cycle.csv");
  });
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  ASSERT_TRUE(run.consumed) << "the cycle file was not fetched";
  ASSERT_TRUE(run.filed);
  // Only the mask's files are fetched (and taken off the device).
  EXPECT_TRUE(fs::exists(root / "Transfer" / "notes.txt"));

  const std::string record = DumpStorage(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  const std::string golden = ReadFixture(kParserTests + "golden/channel_one.dump");
  // What the parser wrote: the cycle's process data and its text.
  for (const char* name : {"0020.ProcessData", "StreamData"}) {
    ASSERT_FALSE(DeviceStorage(golden, name).empty()) << name;
    EXPECT_EQ(DeviceStorage(record, name), DeviceStorage(golden, name)) << name;
  }
  EXPECT_NE(record.find("property 10 vt 8 = SN12345\n"), std::string::npos) << record;
}

}  // namespace
