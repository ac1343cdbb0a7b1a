// The DryMaster as the devices engine runs it: its cycle file served by a
// real FTP server (python3-pyftpdlib) on the loopback, fetched by the FTP
// client transport, read by the DryMaster parser and filed as a record
// equal to the parser's golden one.
//
// The transport always asks port 21 (the device has no port of its own), so
// the server must listen there. The case runs again in a network namespace
// of its own (unshare -rn, the loopback brought up), where port 21 is free
// whatever the host runs and an unprivileged server may bind it. A host
// without user namespaces or without the server's library fails the run
// under CI, where both are installed, and skips it elsewhere, saying why.
#include <gtest/gtest.h>
#include <net/if.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/contracts/device_module_identities.h"
#include "devices/endotechnik/endotechnik_models.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/sys/testing/skip_without_peer.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/sys/testing/wait_for.h"

using kelo::devices::endotechnik::CComDeviceEndoTechnikGeneric;

namespace {

using kelo::corelib::CKeloStorage;
using kelo::storage::smfMultiReader;

namespace fs = std::filesystem;
using kelo::devices::kClassConnection;
using kelo::devices::kClassFtpClientParameters;
using kelo::devices::kClsidFtpClient;
using kelo::devices::kit::testing::RunResult;
using kelo::devices::kit::testing::RunWithConnection;
using kelo::parsers::testing::DumpStorage;
using kelo::parsers::testing::ReadFixture;

constexpr const char *kDryMaster = "{295240CF-8F41-42C9-9EDB-58513A1422EA}";
constexpr unsigned kFtpPort = 21;
constexpr ULONG kAddressProperty = 4;
constexpr ULONG kLoopback = 0x7F000001; // high byte first
const std::string kParserTests =
    KELO_SOURCE_DIR "/parsers/endotechnik_drymaster/tests/";

using EndoTechnikFtpRun = kelo::devices::shell::testing::ShellModuleFixture<
    CComDeviceEndoTechnikGeneric>;

// The FTP server over `root`, anonymous, stopped with the object.
class FtpServer {
public:
  // False when the server could not listen (its process ended first).
  bool Start(const fs::path &root, const fs::path &port_file) {
    pid_ = fork();
    if (pid_ == 0) {
      const std::string script =
          KELO_SOURCE_DIR "/transports/ftp/testing/ftp_server.py";
      const std::string port = std::to_string(kFtpPort);
      // The interpreter's own path as its name: by a bare name it would take
      // its library from whichever python3 comes first on the PATH.
      execl("/usr/bin/python3", "/usr/bin/python3", script.c_str(), "ftp",
            root.c_str(), port_file.c_str(), port.c_str(), "elradfmw",
            static_cast<char *>(nullptr));
      _exit(127);
    }
    if (pid_ < 0)
      return false;
    bool ended = false;
    kelo::sys::testing::WaitFor([&] {
      ended = waitpid(pid_, nullptr, WNOHANG) == pid_;
      return ended || fs::exists(port_file);
    });
    if (ended)
      pid_ = -1;
    return !ended && fs::exists(port_file);
  }
  ~FtpServer() {
    if (pid_ <= 0)
      return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }

private:
  pid_t pid_ = -1;
};

// Set in the environment of the case's second run, inside its namespace.
constexpr const char *kInNamespace = "KELO_FTP_RUN_IN_NAMESPACE";

// Whether a shell command exits 0, its output discarded.
bool Succeeds(const std::string &command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// Why the case cannot run in a namespace of its own here; empty when it can.
std::string WhyNoNamespace() {
  if (!Succeeds("unshare -rn true"))
    return "unshare -rn cannot make a user and network namespace here";
  if (!Succeeds("/usr/bin/python3 -c 'import pyftpdlib'"))
    return "python3-pyftpdlib is not installed";
  return {};
}

// Brings the namespace's loopback up, which a new network namespace has down.
bool LoopbackUp() {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0)
    return false;
  ifreq request{};
  std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
  bool up = ioctl(fd, SIOCGIFFLAGS, &request) == 0;
  request.ifr_flags |= IFF_UP;
  up = up && ioctl(fd, SIOCSIFFLAGS, &request) == 0;
  close(fd);
  return up;
}

// Runs the current case again, alone, in a user and network namespace of
// its own; its exit status.
int RunInNamespace() {
  const ::testing::TestInfo *info =
      ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const std::string command =
      std::string(kInNamespace) + "=1 unshare -rn '" + self +
      "' --gtest_filter='" + info->test_suite_name() + "." + info->name() + "'";
  return std::system(command.c_str());
}

// One storage of a record's device, as its dump shows it (its lines up to
// the next storage beside it); empty when the record has none.
std::string DeviceStorage(const std::string &dump, const std::string &name) {
  const std::string head = "    storage \"" + name + "\"";
  const std::size_t at = dump.find(head);
  if (at == std::string::npos)
    return {};
  const std::size_t next = dump.find("\n    storage ", at + head.size());
  const std::size_t end = std::min(next, dump.find("\n----", at));
  std::string storage =
      dump.substr(at, end == std::string::npos ? std::string::npos : end - at);
  while (!storage.empty() && storage.back() == '\n')
    storage.pop_back();
  return storage;
}

TEST_F(EndoTechnikFtpRun,
       ADryMasterCycleFileServedByFtpBecomesItsGoldenRecord) {
  if (std::getenv(kInNamespace) == nullptr) {
    if (const std::string why = WhyNoNamespace(); !why.empty())
      return kelo::sys::testing::SkipOrFailWithoutPeer(why);
    EXPECT_EQ(RunInNamespace(), 0)
        << "the run in its own network namespace failed";
    return;
  }
  ASSERT_TRUE(LoopbackUp());
  kelo::sys::testing::TempFolder folder("endotechnik_ftp");
  const fs::path root = folder / "root";
  fs::create_directories(root / "Transfer");
  FtpServer server;
  ASSERT_TRUE(server.Start(root, folder / "port"))
      << "no FTP server could listen on 127.0.0.1:21";
  std::ofstream(root / "Transfer" / "cycle.csv", std::ios::binary)
      << ReadFixture(kParserTests + "fixtures/channel_one.csv");
  std::ofstream(root / "Transfer" / "notes.txt", std::ios::binary)
      << "not a cycle file";

  CKeloStorage device = Construct(kDryMaster, kClsidFtpClient);
  device.GetStorage(kClassConnection)
      .GetStorage(kClassFtpClientParameters)
      .CreateProperty(kAddressProperty)
      .SetValueULong(kLoopback, false, true);
  const CLSID module =
      kelo::devices::kShellModules[kelo::devices::ShellModuleIndex(
                                       "device_endotechnik_generic")]
          .clsid;
  const RunResult run =
      RunWithConnection(module, device, folder.path(), [&](int asked) {
        return asked > 0 && !fs::exists(root / "Transfer" / "cycle.csv");
      });
  ASSERT_EQ(run.create, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  ASSERT_TRUE(run.consumed) << "the cycle file was not fetched";
  ASSERT_TRUE(run.filed);
  // Only the mask's files are fetched (and taken off the device).
  EXPECT_TRUE(fs::exists(root / "Transfer" / "notes.txt"));

  const std::string record = DumpStorage(
      CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  const std::string golden =
      ReadFixture(kParserTests + "golden/channel_one.dump");
  // What the parser wrote: the cycle's process data and its text.
  for (const char *name : {"0020.ProcessData", "StreamData"}) {
    ASSERT_FALSE(DeviceStorage(golden, name).empty()) << name;
    EXPECT_EQ(DeviceStorage(record, name), DeviceStorage(golden, name)) << name;
  }
  EXPECT_NE(record.find("property 10 vt 8 = SN12345\n"), std::string::npos)
      << record;
}

} // namespace
