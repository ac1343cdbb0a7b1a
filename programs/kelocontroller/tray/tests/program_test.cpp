#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/toplevel.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "kits/companion/wire/client_check.h"
#include "kits/companion/wire/framing.h"
#include "kits/companion/wire/request_codes.h"
#include "programs/kelocontroller/core/controller.h"
#include "kits/companion/service/controller_startup.h"
#include "programs/kelocontroller/core/testing/controller_scripts.h"
#include "kits/companion/testing/loop_runner.h"
#include "kits/companion/data/testing/data_set_guard.h"
#include "kits/companion/jobs/job_socket.h"
#include "kits/companion/jobs/testing/open_descriptors.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "platform/registry/registry.h"
#include "platform/sys/testing/open_to_others.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/secrets_left.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/sys/testing/wait_for.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::controller {
namespace {

using kelo::ui::testing::WaitUntil;
using testing::OpenDescriptors;

std::string Program() { return std::string(KELO_BIN_DIR) + "/kelocontroller"; }

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

pid_t Start(const std::vector<std::string>& arguments) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<std::string> argv = {Program()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> raw;
    for (std::string& argument : argv) raw.push_back(argument.data());
    raw.push_back(nullptr);
    execv(raw[0], raw.data());
    _exit(127);
  }
  return pid;
}

bool Ended(pid_t pid, int* status) { return waitpid(pid, status, WNOHANG) == pid; }

// The program's servers are up: its log says so within the bound.
bool Listening(const std::filesystem::path& log) {
  return WaitUntil([&] { return ReadFile(log).find("UDP server listening.") != std::string::npos; }, 60000);
}

// An environment variable set for as long as it lives, then as before.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* previous = std::getenv(name)) kept_ = previous;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (kept_) {
      ::setenv(name_, kept_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> kept_;
};

// A registry and data folder of the test's own for the program, for as long
// as it lives.
class Installation {
 public:
  // `more_ini` follows the network sections of "server.ini".
  explicit Installation(const std::string& more_ini = std::string()) {
    registry_.emplace("KELO_REGISTRY_DIR", (folder_ / "registry").string());
    std::filesystem::create_directories(folder_ / "data" / "conf");
    std::ofstream(folder_ / "data" / "conf" / "server.ini")
        << "[SRV_ADDR]\r\nHOST=127.0.0.1\r\n[SERVICE]\r\nTCP=" << tcp_port_
        << "\r\nUDP=" << udp_port_ << "\r\n"
        << more_ini;
    HKEY key = nullptr;
    created_ = RegCreateKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                               nullptr) == ERROR_SUCCESS;
    if (!created_) return;
    for (const auto& [name, value] : {std::pair<const char*, std::string>{"BaseAppPath", folder_.path().string()},
                                      {"BaseDataPath", (folder_ / "data").string()}})
      RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
  }
  Installation(const Installation&) = delete;
  Installation& operator=(const Installation&) = delete;
  bool created() const { return created_; }
  std::filesystem::path log() const { return folder_ / "data" / "svr.log"; }
  std::filesystem::path root() const { return folder_.path(); }
  int tcp_port() const { return tcp_port_; }
  int udp_port() const { return udp_port_; }
  // Where the set's files are.
  std::filesystem::path set() const { return folder_ / "data" / "data"; }
  // The set made as the installation's updater makes it.
  kelo::sys::testing::CommandResult MakeSet() const {
    std::filesystem::create_directories(set());
    return kelo::sys::testing::RunCommand(kelo::sys::testing::Quoted(std::string(KELO_BIN_DIR) + "/dbu") +
                                          " UpdFreshOrLegacy " + kelo::sys::testing::Quoted(set()));
  }

 private:
  kelo::sys::testing::TempFolder folder_{"controller_program"};
  int tcp_port_ = testing::FreeLoopbackPort(SOCK_STREAM);
  int udp_port_ = testing::FreeLoopbackPort(SOCK_DGRAM);
  std::optional<ScopedVariable> registry_;
  bool created_ = false;
};

// The program on a registry and data folder of the test's own: a second
// start ends at once and leaves the first running, a third hands the
// settings signal over, and SIGTERM ends the first as Quit does.
TEST(ControllerProgramTest, SecondStartEndsSilentlyAndTheSignalReachesTheFirst) {
  Installation installation;
  ASSERT_TRUE(installation.created());
  const std::filesystem::path log = installation.log();
  const pid_t first = Start({});
  ASSERT_GT(first, 0);
  int status = 0;
  ASSERT_TRUE(Listening(log))
      << ReadFile(log);
  const pid_t second = Start({});
  EXPECT_TRUE(WaitUntil([&] { return Ended(second, &status); }, 30000));
  EXPECT_FALSE(Ended(first, &status));

  const pid_t signaller = Start({"-signal", "7"});
  EXPECT_TRUE(WaitUntil([&] { return Ended(signaller, &status); }, 30000));
  EXPECT_NE(ReadFile(log).find("Restarting controller ..."), std::string::npos);

  kill(first, SIGTERM);
  EXPECT_TRUE(WaitUntil([&] { return Ended(first, &status); }, 30000));
  EXPECT_NE(ReadFile(log).find("Kelo Controller is shut down."), std::string::npos);
}

// The program under LC_ALL=`locale`.
pid_t StartUnder(const char* locale) {
  const char* previous = std::getenv("LC_ALL");
  const std::optional<std::string> kept = previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
  ::setenv("LC_ALL", locale, 1);
  const pid_t program = Start({});
  if (kept) {
    ::setenv("LC_ALL", kept->c_str(), 1);
  } else {
    ::unsetenv("LC_ALL");
  }
  return program;
}

// The program finds the catalog installed beside its folder and speaks the
// language of the user's locale, installed on the machine or not.
TEST(ControllerProgramTest, TheProgramSpeaksTheLanguageOfTheLocale) {
  struct Case {
    const char* locale;
    const char* listening;
    const char* shut_down;
  };
  const Case cases[] = {
      {"de_CH.UTF-8", "UDP-Server bereit.", "Kelo Controller ist beendet."},
      {"fr_FR.UTF-8", "UDP server listening.", "Kelo Controller is shut down."},
  };
  for (const Case& c : cases) {
    Installation installation;
    ASSERT_TRUE(installation.created());
    const pid_t program = StartUnder(c.locale);
    ASSERT_GT(program, 0);
    const std::filesystem::path log = installation.log();
    EXPECT_TRUE(WaitUntil([&] { return ReadFile(log).find(c.listening) != std::string::npos; }, 60000))
        << ReadFile(log);
    kill(program, SIGTERM);
    int status = 0;
    EXPECT_TRUE(WaitUntil([&] { return Ended(program, &status); }, 30000));
    const std::string text = ReadFile(log);
    EXPECT_NE(text.find(c.shut_down), std::string::npos) << text;
    EXPECT_EQ(text.find("Unable to init language!"), std::string::npos) << text;
  }
}

// A setting that does not hold is told in the locale's language: the
// language is set up before the settings are read.
TEST(ControllerProgramTest, TheRegistryBoxesSpeakTheLanguageOfTheLocale) {
  using kelo::sys::testing::RunCommand;
  Installation installation;
  ASSERT_TRUE(installation.created());
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  const std::string missing = (installation.root() / "no such folder").string();
  RegSetValueExA(key, "BaseDataPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(missing.c_str()),
                 static_cast<DWORD>(missing.size() + 1));
  RegCloseKey(key);
  const pid_t program = StartUnder("de_DE.UTF-8");
  ASSERT_GT(program, 0);
  const bool shown = kelo::sys::testing::WaitFor(
      [&] { return !RunCommand("xdotool search --onlyvisible --name '^Registrierungsfehler$'").output.empty(); });
  kill(program, SIGKILL);
  int status = 0;
  waitpid(program, &status, 0);
  EXPECT_TRUE(shown);
}

// The program as a user starts it serves clients one after the other and
// many at once, and a crowd of connections that never say who they are
// neither keeps it from serving a new client nor keeps its descriptors:
// they are closed within the time-out or refused by the cap.
TEST(ControllerProgramTest, ClientsAreServedOneAfterTheOtherAndAtOnceBesideASilentCrowd) {
  Installation installation;
  ASSERT_TRUE(installation.created());
  const std::filesystem::path log = installation.log();
  // The job server opens its socket after the servers' log line: the count
  // is taken once its file stands, and a file an earlier run left must not
  // pass for it.
  const std::filesystem::path job_socket = JobSocketPath(kJobServiceName);
  std::error_code ignored;
  std::filesystem::remove(job_socket, ignored);
  const pid_t program = Start({});
  ASSERT_GT(program, 0);
  ASSERT_TRUE(Listening(log))
      << ReadFile(log);
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(job_socket); }, 60000)) << ReadFile(log);
  const std::size_t descriptors = OpenDescriptors(program);

  kelo::sys::testing::TempFolder results("controller_crowd");
  const std::string result = (results / "result").string();
  {
    testing::PythonPeer peer({testing::ControllerTestingScript("crowd_peer.py"), result,
                              std::to_string(installation.tcp_port()), "3", "200", "1000"});
    EXPECT_TRUE(WaitUntil([&] { return peer.Ended(); }, 240000));
    EXPECT_EQ(peer.ExitCode(), 0);
  }
  const std::map<std::string, std::string> got = testing::ReadPeerResults(result);
  const std::map<std::string, std::string> expected = {
      {"successive", "3"},   {"at_once", "200"},       {"silent_opened", "1000"},
      {"served_while_held", "1"}, {"silent_closed", "1000"}, {"served_after", "1"}};
  for (const auto& [name, value] : expected) {
    const auto found = got.find(name);
    EXPECT_TRUE(found != got.end() && found->second == value)
        << name << "=" << (found == got.end() ? "(none)" : found->second);
  }
  EXPECT_TRUE(WaitUntil([&] { return OpenDescriptors(program) == descriptors; }, 30000))
      << OpenDescriptors(program) << " descriptors open, " << descriptors << " before";

  kill(program, SIGTERM);
  int status = 0;
  EXPECT_TRUE(WaitUntil([&] { return Ended(program, &status); }, 30000));
}

// A blocking connection of the test's own to the program's port; -1 when
// it cannot connect.
int ConnectTo(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

// With no descriptor free the program neither spins on the connections it
// cannot take nor loses them: accepting rests, and once descriptors are
// free again the waiting connections and a new client are taken, and the
// log says once that connections waited.
TEST(ControllerProgramTest, WithoutAFreeDescriptorAcceptingRestsAndGoesOnOnceOneIsFree) {
  constexpr char kAccepted[] = "New client connection accepted";
  constexpr char kWaited[] = "New connections waited while no descriptor was free";
  Installation installation;
  ASSERT_TRUE(installation.created());
  const pid_t program = Start({});
  ASSERT_GT(program, 0);
  ASSERT_TRUE(Listening(installation.log())) << ReadFile(installation.log());
  rlimit before{};
  ASSERT_EQ(::prlimit(program, RLIMIT_NOFILE, nullptr, &before), 0);
  rlimit scarce = before;
  scarce.rlim_cur = OpenDescriptors(program) + 4;
  ASSERT_EQ(::prlimit(program, RLIMIT_NOFILE, &scarce, nullptr), 0);
  // More connections than descriptors: once those it could take are
  // accepted, the others wait in the backlog.
  std::vector<int> held;
  for (int i = 0; i < 12; ++i) held.push_back(ConnectTo(installation.tcp_port()));
  EXPECT_TRUE(WaitUntil([&] { return Occurrences(ReadFile(installation.log()), kAccepted) >= 3; }, 30000))
      << ReadFile(installation.log());
  for (const int fd : held)
    if (fd >= 0) ::close(fd);
  ASSERT_EQ(::prlimit(program, RLIMIT_NOFILE, &before, nullptr), 0);
  EXPECT_TRUE(WaitUntil([&] { return ReadFile(installation.log()).find(kWaited) != std::string::npos; }, 30000))
      << ReadFile(installation.log());

  const int client = ConnectTo(installation.tcp_port());
  ASSERT_GE(client, 0);
  pollfd readable{client, POLLIN, 0};
  std::uint8_t nonce[64];
  EXPECT_TRUE(::poll(&readable, 1, 30000) == 1 && ::recv(client, nonce, sizeof nonce, 0) > 0);
  ::close(client);
  kill(program, SIGTERM);
  int status = 0;
  EXPECT_TRUE(WaitUntil([&] { return Ended(program, &status); }, 30000));
  EXPECT_EQ(Occurrences(ReadFile(installation.log()), kWaited), 1u) << ReadFile(installation.log());
}

// The client key as the installation keeps it, closed to others.
std::filesystem::path ClientKeyFile(const std::filesystem::path& folder, const Bytes& key) {
  const std::filesystem::path file = folder / "controller.key";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(key.data()), static_cast<std::streamsize>(key.size()));
  ::chmod(file.c_str(), 0600);
  return file;
}

// A runtime folder of the test's own, where the program publishes its
// instance: no controller of another test takes its signal.
class OwnRuntime {
 public:
  OwnRuntime() { ::chmod(folder_.path().c_str(), 0700); }

 private:
  kelo::sys::testing::TempFolder folder_{"controller_runtime"};
  ScopedVariable runtime_{"XDG_RUNTIME_DIR", folder_.path().string()};
};

// "kelocontroller -signal <code>" says whether a running controller took
// the code: 0 when it did, otherwise a line on standard error and another
// exit code.
TEST(ControllerProgramTest, TheSignalsExitCodeSaysWhetherARunningControllerTookIt) {
  using kelo::sys::testing::RunCommand;
  OwnRuntime runtime;
  Installation installation;
  ASSERT_TRUE(installation.created());
  const auto send_signal = [](const std::string& code) {
    return RunCommand(kelo::sys::testing::Quoted(Program()) + " -signal " + code);
  };
  struct Case {
    const char* code;
    bool running;
    bool taken;
    const char* logged;  // what the running controller logs for it; none when empty
  };
  const Case cases[] = {
      {"7", true, true, "Restarting controller ..."},
      {"5", true, true, ""},
      {"6", true, true, ""},
      {"7x", true, false, ""},
      {"", true, false, ""},
      {"7", false, false, ""},
  };
  pid_t program = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("-signal ") + c.code + (c.running ? "" : " without a controller"));
    int status = 0;
    if (c.running && program < 0) {
      program = Start({});
      ASSERT_GT(program, 0);
      ASSERT_TRUE(Listening(installation.log())) << ReadFile(installation.log());
    }
    if (!c.running && program > 0) {
      kill(program, SIGTERM);
      ASSERT_TRUE(WaitUntil([&] { return Ended(program, &status); }, 30000));
      program = -1;
    }
    const std::size_t logged_before = *c.logged ? Occurrences(ReadFile(installation.log()), c.logged) : 0;
    const auto sent = send_signal(c.code);
    if (c.taken) {
      EXPECT_EQ(sent.status, 0) << sent.output;
    } else {
      EXPECT_NE(sent.status, 0) << sent.output;
      EXPECT_NE(sent.output, "");
    }
    // The signal returns once it was handled.
    if (*c.logged) EXPECT_EQ(Occurrences(ReadFile(installation.log()), c.logged), logged_before + 1);
  }
}

// The entries of the log about connections and their requests: those a
// flood from one address brings.
std::size_t ConnectionEntries(const std::string& log) {
  std::size_t entries = 0;
  for (const char* text : {"New client connection accepted", "Refused request", "Deleting socket.",
                           "Unknown request from client", "more lines about"})
    entries += Occurrences(log, text);
  return entries;
}

// The current log and its older file together.
std::string BothLogs(const Installation& installation) {
  return ReadFile(installation.log().string() + ".1") + ReadFile(installation.log());
}

// A blocking read of one framed message of the program (the nonce of the
// client check first); none when it does not come whole within the bound.
std::optional<FrameGatherer> ReadFramed(int fd) {
  std::uint8_t byte = 0;
  FrameGatherer gatherer(1024);
  pollfd readable{fd, POLLIN, 0};
  while (!gatherer.Done() && ::poll(&readable, 1, 30000) == 1 && ::recv(fd, &byte, 1, 0) == 1)
    gatherer.Feed(std::span<const std::uint8_t>(&byte, 1));
  if (gatherer.state() != FrameGatherer::State::kComplete) return std::nullopt;
  return gatherer;
}

// Reads what comes until the program closes the connection; false when it
// stays open within the bound.
bool ClosedByTheProgram(int fd) {
  std::uint8_t chunk[4096];
  pollfd readable{fd, POLLIN, 0};
  while (::poll(&readable, 1, 30000) == 1) {
    const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
    if (got <= 0) return true;
  }
  return false;
}

// Codes that nothing handles.
Bytes UnknownCodes(std::size_t count) {
  constexpr std::uint8_t kUnknown[] = {1, 2, 3, 250, 251};
  Bytes codes(count);
  for (std::size_t i = 0; i < count; ++i) codes[i] = kUnknown[i % std::size(kUnknown)];
  return codes;
}

bool SendAll(int fd, const Bytes& bytes) {
  for (std::size_t sent = 0; sent < bytes.size();) {
    const ssize_t wrote = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (wrote <= 0) return false;
    sent += static_cast<std::size_t>(wrote);
  }
  return true;
}

// A flood from one address, as another local account can send it, on the
// program as a user starts it: it takes a few lines of the log, each
// flood, and the start's lines stay in svr.log or its older file; what was
// left out is told in one line that names the address.
TEST(ControllerProgramTest, AFloodFromOneAddressTakesAFewLinesAndLeavesTheStartInTheLog) {
  data::testing::DataSetGuard keys;
  kelo::sys::testing::TempFolder client("controller_flood_client");
  const Bytes key(kClientKeyLength, 0x3C);
  ::setenv("KELO_CONTROLLER_KEY", ClientKeyFile(client.path(), key).c_str(), 1);
  Installation installation;
  ASSERT_TRUE(installation.created());
  const auto made = installation.MakeSet();
  ASSERT_EQ(made.status, 0) << made.output;
  const pid_t program = Start({});
  ::unsetenv("KELO_CONTROLLER_KEY");
  ASSERT_GT(program, 0);
  ASSERT_TRUE(WaitUntil([&] { return ReadFile(installation.log()).find("Database online") != std::string::npos; },
                        60000))
      << ReadFile(installation.log());
  const int port = installation.tcp_port();
  struct Flood {
    const char* what;
    std::function<bool()> send;  // false when the program did not behave as the flood expects
  };
  // What the program does with the flood: it refuses and closes, or it
  // answers the version asked for behind the flood.
  const Flood floods[] = {
      {"10000 unknown codes on one connection before the check",
       [&] {
         const int fd = ConnectTo(port);
         if (fd < 0 || !ReadFramed(fd)) return false;
         // The program closes while the codes still come.
         static_cast<void>(SendAll(fd, UnknownCodes(10000)));
         const bool closed = ClosedByTheProgram(fd);
         ::close(fd);
         return closed;
       }},
      {"2000 connections asking for the user check without the client check",
       [&] {
         for (int i = 0; i < 2000; ++i) {
           const int fd = ConnectTo(port);
           const bool refused = fd >= 0 && ReadFramed(fd) && SendAll(fd, Bytes{kVerifyUser}) && ClosedByTheProgram(fd);
           if (fd >= 0) ::close(fd);
           if (!refused) return false;
         }
         return true;
       }},
      {"10000 unknown codes after the check, then the version",
       [&] {
         const int fd = ConnectTo(port);
         const std::optional<FrameGatherer> nonce = fd >= 0 ? ReadFramed(fd) : std::nullopt;
         Bytes sent = nonce ? EncodeFrame(ClientProof(key, nonce->kept())) : Bytes();
         const Bytes codes = UnknownCodes(10000);
         sent.insert(sent.end(), codes.begin(), codes.end());
         sent.push_back(kSendVersion);
         std::optional<FrameGatherer> version = nonce && SendAll(fd, sent) ? ReadFramed(fd) : std::nullopt;
         if (fd >= 0) ::close(fd);
         return version && version->KeptText() == kVersionText;
       }},
  };
  // The cap of a window and the line that tells what an earlier one left out.
  const std::size_t most = static_cast<std::size_t>(PeerLogLimits{}.lines) + 1;
  for (const Flood& flood : floods) {
    SCOPED_TRACE(flood.what);
    const std::size_t before = ConnectionEntries(BothLogs(installation));
    EXPECT_TRUE(flood.send());
    const std::string after = BothLogs(installation);
    EXPECT_LE(ConnectionEntries(after), before + most) << after;
    EXPECT_NE(after.find("Database online"), std::string::npos) << after;
  }
  EXPECT_TRUE(WaitUntil([&] {
    return BothLogs(installation).find("more lines about 127.0.0.1 were left out of the log") != std::string::npos;
  }, 120000)) << BothLogs(installation);
  kill(program, SIGTERM);
  int status = 0;
  EXPECT_TRUE(WaitUntil([&] { return Ended(program, &status); }, 30000));
}

std::vector<std::filesystem::path> Archives(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("KeloBak-", 0) == 0 && entry.path().extension() == ".dbk") found.push_back(entry.path());
  }
  return found;
}

// With the key file, the set made by the updater and backups on: the start
// leaves an archive of the set in the backup folder, opens the set and
// writes its audit entries there as rows (the one made before the set
// opened first), and no failure reaches svr.log.
TEST(ControllerProgramTest, TheStartBacksUpTheSetOpensItAndAuditsIntoIt) {
  using kelo::sys::testing::Quoted;
  using kelo::sys::testing::RunCommand;
  data::testing::DataSetGuard keys;
  kelo::sys::testing::TempFolder backups("controller_backups");
  Installation installation("[BACKUP]\r\nACTIVE=1\r\nBACKUP_DIR=" + backups.path().string() + "\r\n");
  ASSERT_TRUE(installation.created());
  const auto made = installation.MakeSet();
  ASSERT_EQ(made.status, 0) << made.output;

  const std::filesystem::path log = installation.log();
  const pid_t program = Start({});
  ASSERT_GT(program, 0);
  EXPECT_TRUE(WaitUntil([&] { return ReadFile(log).find("Database online") != std::string::npos; }, 60000))
      << ReadFile(log);
  kill(program, SIGTERM);
  int status = 0;
  ASSERT_TRUE(WaitUntil([&] { return Ended(program, &status); }, 30000));

  const std::vector<std::filesystem::path> archives = Archives(backups.path());
  ASSERT_EQ(archives.size(), 1u);
  const auto listed = RunCommand(
      "python3 -c 'import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); print(\",\".join(z.namelist()), "
      "z.testzip())' " +
      Quoted(archives.front()));
  EXPECT_EQ(listed.output, "MastData.db,PatData.db,ProcData.db,Sysdata.db,OrlanSys.db None\n");

  const auto rows = kelo::sqlite::testing::CipherShell(
      installation.set() / "SysData.db", data::testing::kTestSecrets.key,
      "SELECT EntryLevel || '|' || EntryUserName || '|' || EntryText FROM tblAuditTrail"
      " WHERE EntryText NOT LIKE '%KeloDesk%' ORDER BY rowid;");
  ASSERT_EQ(rows.status, 0) << rows.output;
  // Whether the link's failed connect (no main program runs beside the
  // test) is audited before the end depends on how fast the start goes.
  EXPECT_EQ(rows.output,
            "4|KELO_CONTROLLER|Backup successfully finished!\n"
            "4|KELO_CONTROLLER|Database online\n"
            "4|KELO_CONTROLLER|Kelo Controller is shut down.\n");

  // The test's display has no notification area, and no main program runs
  // beside the test for the link to reach, so the tray's line and the
  // link's are the failures expected.
  std::istringstream lines(ReadFile(log));
  for (std::string line; std::getline(lines, line);) {
    if (line.find("systemtray icon") != std::string::npos || line.find("KeloDesk") != std::string::npos) continue;
    for (const char* failure : {"rror", "Err", "Can't", "Sorry", "not found"})
      EXPECT_EQ(line.find(failure), std::string::npos) << line;
  }
}

// A fresh installation's first start with backups on: the set's files are
// not there yet, and the start backs up what there is (empty entries) and
// comes up without a box that would hold it.
TEST(ControllerProgramTest, AFirstStartBacksUpTheEmptySetWithoutABox) {
  data::testing::DataSetGuard keys;
  kelo::sys::testing::TempFolder backups("controller_backups");
  Installation installation("[BACKUP]\r\nACTIVE=1\r\nBACKUP_DIR=" + backups.path().string() + "\r\n");
  ASSERT_TRUE(installation.created());
  std::filesystem::create_directories(installation.set());
  const std::filesystem::path log = installation.log();
  const pid_t program = Start({});
  ASSERT_GT(program, 0);
  EXPECT_TRUE(Listening(log))
      << ReadFile(log);
  const std::string text = ReadFile(log);
  EXPECT_NE(text.find("Backup successfully finished!"), std::string::npos) << text;
  EXPECT_EQ(text.find("Can't start Backup!"), std::string::npos) << text;
  EXPECT_EQ(Archives(backups.path()).size(), 1u);
  kill(program, SIGTERM);
  int status = 0;
  EXPECT_TRUE(WaitUntil([&] { return Ended(program, &status); }, 30000));
}

// A first start under an open file mode mask leaves nothing of the data
// folder, the set, the registry or the backup to other accounts: the
// group of the accounts that run the system shares them, nobody else.
TEST(ControllerProgramTest, AFirstStartUnderAnOpenMaskLeavesNothingToOthers) {
  data::testing::DataSetGuard keys;
  kelo::sys::testing::TempFolder backups("controller_backups");
  std::optional<Installation> installation;
  {
    // What the test makes for the program is closed before the program starts.
    kelo::sys::testing::ScopedMask closed(077);
    ::chmod(backups.path().c_str(), 0700);
    installation.emplace("[BACKUP]\r\nACTIVE=1\r\nBACKUP_DIR=" + backups.path().string() + "\r\n");
    std::filesystem::create_directories(installation->set());
  }
  ASSERT_TRUE(installation->created());
  const std::filesystem::path log = installation->log();
  pid_t program = -1;
  {
    kelo::sys::testing::ScopedMask open(022);
    program = Start({});
  }
  ASSERT_GT(program, 0);
  EXPECT_TRUE(Listening(log)) << ReadFile(log);
  kill(program, SIGTERM);
  int status = 0;
  EXPECT_TRUE(WaitUntil([&] { return Ended(program, &status); }, 30000));
  EXPECT_NE(ReadFile(log).find("Backup successfully finished!"), std::string::npos) << ReadFile(log);
  EXPECT_EQ(kelo::sys::testing::OpenToOthers(installation->root()), "");
  EXPECT_EQ(kelo::sys::testing::OpenToOthers(backups.path()), "");
}

// The installation's key-file step on a fresh folder: the file it makes is
// closed to others, a second run keeps it, and dbu makes the set and the
// controller opens it with that key.
TEST(ControllerProgramTest, TheKeyFileStepMakesAKeyThatDbuAndTheControllerOpen) {
  using kelo::sys::testing::Quoted;
  using kelo::sys::testing::RunCommand;
  data::testing::DataSetGuard guard;
  const std::filesystem::path key = guard.path() / "fresh" / "keys" / "database.key";
  const std::string step = Quoted(std::string(KELO_SOURCE_DIR) + "/scripts/make_database_key.sh") + " " + Quoted(key);
  const auto made_key = RunCommand(step);
  ASSERT_EQ(made_key.status, 0) << made_key.output;
  struct stat info {};
  ASSERT_EQ(::stat(key.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  const std::string text = ReadFile(key);
  const auto again = RunCommand(step);
  EXPECT_NE(again.status, 0);
  EXPECT_EQ(ReadFile(key), text);
  ::setenv("KELO_DATABASE_KEY", key.c_str(), 1);

  Installation installation;
  ASSERT_TRUE(installation.created());
  const auto made = installation.MakeSet();
  ASSERT_EQ(made.status, 0) << made.output;
  const pid_t program = Start({});
  ASSERT_GT(program, 0);
  EXPECT_TRUE(WaitUntil([&] { return ReadFile(installation.log()).find("Database online") != std::string::npos; },
                        60000))
      << ReadFile(installation.log());
  kill(program, SIGTERM);
  int status = 0;
  ASSERT_TRUE(WaitUntil([&] { return Ended(program, &status); }, 30000));
  const auto secrets = data::ReadDatabaseSecrets(key);
  ASSERT_TRUE(std::holds_alternative<data::DatabaseSecrets>(secrets));
  const auto rows = kelo::sqlite::testing::CipherShell(installation.set() / "SysData.db",
                                                       std::get<data::DatabaseSecrets>(secrets).key,
                                                       "SELECT count(*) FROM tblAuditTrail;");
  EXPECT_EQ(rows.status, 0) << rows.output;
  // Neither the updater nor the controller wrote the key anywhere in the
  // installation: its log, settings, set and backups.
  EXPECT_EQ(kelo::sys::testing::SecretsLeftIn(installation.root(), {std::get<data::DatabaseSecrets>(secrets).key}), "");
}

// Without the key file, or with a key the set was not made with, the
// controller runs on without its set, and svr.log says why with the step's
// code (and SQLite's result where SQLite was asked).
TEST(ControllerProgramTest, ASetThatCannotOpenIsLoggedAndTheControllerGoesOn) {
  struct Case {
    const char* what;
    bool key_file;
    std::string line;  // empty: the key file's path
  };
  const Case cases[] = {
      {"no key file", false, ""},
      {"another key", true, "DBUpdErr E0: 26:"},
  };
  for (const Case& c : cases) {
    data::testing::DataSetGuard keys;
    const std::filesystem::path missing = keys.path() / "keys" / "absent.key";
    Installation installation;
    ASSERT_TRUE(installation.created());
    const auto made = installation.MakeSet();
    ASSERT_EQ(made.status, 0) << made.output;
    if (c.key_file) {
      keys.WriteKeyFile({"1122334455667788", "fallbakk", "saltig"});
    } else {
      ::setenv("KELO_DATABASE_KEY", missing.c_str(), 1);
    }
    const std::filesystem::path log = installation.log();
    const pid_t program = Start({});
    ASSERT_GT(program, 0);
    EXPECT_TRUE(WaitUntil(
        [&] { return ReadFile(log).find("Sorry, can not connect to database, giving up ...") != std::string::npos; },
        60000))
        << c.what << "\n" << ReadFile(log);
    EXPECT_NE(ReadFile(log).find("UDP server listening."), std::string::npos) << c.what;
    kill(program, SIGTERM);
    int status = 0;
    ASSERT_TRUE(WaitUntil([&] { return Ended(program, &status); }, 30000)) << c.what;
    const std::string text = ReadFile(log);
    EXPECT_NE(text.find(c.line.empty() ? "DBOpen E0: " : c.line), std::string::npos) << c.what << "\n" << text;
    if (c.line.empty()) {
      EXPECT_NE(text.find(missing.string()), std::string::npos) << text;
      EXPECT_NE(text.find("make_database_key.sh"), std::string::npos) << text;
    }
  }
}


// What xdotool answers, without its line end.
std::string Xdotool(const std::string& arguments) {
  std::string output = kelo::sys::testing::RunCommand("xdotool " + arguments + " 2>/dev/null").output;
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  return output;
}

struct WindowBox {
  std::string id;
  int x = 0, y = 0, width = 0, height = 0;
};

// The shown window of the process, found by its process id, with its place
// on the display; none while it has none.
std::optional<WindowBox> ShownWindowOf(pid_t pid) {
  std::istringstream ids(Xdotool("search --onlyvisible --pid " + std::to_string(pid)));
  std::optional<WindowBox> largest;
  for (std::string id; std::getline(ids, id);) {
    std::istringstream shell(Xdotool("getwindowgeometry --shell " + id));
    WindowBox box{id};
    for (std::string line; std::getline(shell, line);) {
      const std::size_t equals = line.find('=');
      if (equals == std::string::npos) continue;
      const std::string name = line.substr(0, equals);
      const int value = std::atoi(line.c_str() + equals + 1);
      if (name == "X") box.x = value;
      if (name == "Y") box.y = value;
      if (name == "WIDTH") box.width = value;
      if (name == "HEIGHT") box.height = value;
    }
    if (!largest || box.width * box.height > largest->width * largest->height) largest = box;
  }
  return largest;
}

void SavePicture(const wxImage& picture, const std::string& name) {
  std::filesystem::create_directories(kelo::ui::testing::ScreenshotFolder());
  if (picture.IsOk())
    picture.SaveFile(wxString::FromUTF8(kelo::ui::testing::ScreenshotFolder() + "/" + name + ".png"),
                     wxBITMAP_TYPE_PNG);
}

// No top-level window of this process is shown, once the toolkit has
// deleted those whose deletion is pending (a window destroyed while it was
// the only one shown stays on the display until then).
bool NoWindowOfOursShown() {
  return WaitUntil(
      [] {
        for (const wxWindow* window : wxTopLevelWindows)
          if (window->IsShown()) return false;
        return true;
      },
      10000);
}

// Where the client's OK button is, from the bottom right of its window.
constexpr int kOkFromRight = 48;
constexpr int kOkFromBottom = 43;
// How far from black a label's pixels are at most when it is enabled; a
// disabled one is lighter.
constexpr int kDarkLabel = 115;

// The built assignment client, started as the practice software starts it
// with a GDT patient file, against the controller as a user starts it: the
// update check finds the client of this build current, a scanned released
// charge is listed, OK sends the assignment, and the controller's set holds
// it, read back with the sqlcipher command line and the test's key file.
TEST(ControllerProgramTest, TheBuiltClientAssignsAScannedChargeToThePatientOfItsFile) {
  using kelo::sys::testing::WaitFor;
  data::testing::DataSetGuard keys;
  // The client shares the display with the windows of this program's
  // earlier cases: none of them may stand over it.
  ASSERT_TRUE(NoWindowOfOursShown());
  kelo::sys::testing::TempFolder client("keloassign_client");
  Bytes client_key(kClientKeyLength);
  for (std::size_t at = 0; at < kClientKeyLength; ++at) client_key[at] = static_cast<std::uint8_t>(0x40 + at);
  ::setenv("KELO_CONTROLLER_KEY", ClientKeyFile(client.path(), client_key).c_str(), 1);
  Installation installation;
  ASSERT_TRUE(installation.created());
  const auto made = installation.MakeSet();
  ASSERT_EQ(made.status, 0) << made.output;
  const auto secrets = data::ReadDatabaseSecrets(std::getenv("KELO_DATABASE_KEY"));
  ASSERT_TRUE(std::holds_alternative<data::DatabaseSecrets>(secrets));
  const std::string set_key = std::get<data::DatabaseSecrets>(secrets).key;
  const auto charge = kelo::sqlite::testing::CipherShell(
      installation.set() / "ProcData.db", set_key,
      "INSERT INTO tblProcess (ProcID, ProcKeloID, fkProcClearing, ProcProgram) VALUES (41, 'K100041', 1, '134');");
  ASSERT_EQ(charge.status, 0) << charge.output;

  const pid_t controller = Start({});
  ASSERT_GT(controller, 0);
  ASSERT_TRUE(WaitUntil([&] { return ReadFile(installation.log()).find("Database online") != std::string::npos; },
                        60000))
      << ReadFile(installation.log());

  // The client's installation: its program folder, its data folder whose
  // settings name this controller, and a runtime folder of its own, so
  // that no client of another test is taken for a running one.
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quorvane\\KeloAssign Client", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  for (const auto& [name, value] : {std::pair<const char*, std::string>{"BaseAppPath", KELOASSIGN_APP_FOLDER},
                                    {"BaseDataPath", (client / "data").string()}})
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
  RegCloseKey(key);
  std::filesystem::create_directories(client / "data" / "conf");
  std::ofstream(client / "data" / "conf" / "vddsclient.ini", std::ios::binary)
      << "[KVDDS_HOST]\r\nKVDDS_REMOTE=127.0.0.1\r\nKVDDS_LOCAL=127.0.0.1\r\n[KVDDS_SERVICE]\r\nTCP="
      << installation.tcp_port() << "\r\nUDP=" << installation.udp_port() << "\r\n";
  const std::filesystem::path patient = client / "patient.gdt";
  std::ofstream(patient, std::ios::binary) << "01380006302\r\n0173000123-45\r\n0173101Muster\r\n0173102Erika\r\n"
                                              "017310301021970\r\n";
  const std::filesystem::path runtime = client / "runtime";
  std::filesystem::create_directories(runtime);
  ASSERT_EQ(::chmod(runtime.c_str(), 0700), 0);
  const pid_t assign = fork();
  if (assign == 0) {
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    const std::string program = std::string(KELO_BIN_DIR) + "/keloassign";
    execl(program.c_str(), program.c_str(), patient.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(assign, 0);

  // A person's input: the scanner's keys into the scan field, which has
  // the focus at start, then a click on OK once it is enabled.
  std::optional<WindowBox> window;
  const bool shown = WaitFor([&] { return (window = ShownWindowOf(assign)) && window->width > 400; },
                             std::chrono::seconds(60));
  int status = 0;
  bool ended = false;
  if (shown) {
    Xdotool("windowfocus --sync " + window->id);
    Xdotool("mousemove --window " + window->id + " " + std::to_string(window->width / 2) + " " +
            std::to_string(window->height / 2));
    Xdotool("type --delay 20 K100041");
    Xdotool("key Return");
    // OK stands at the bottom right above the status bar; its label turns
    // from grey to dark once the checked charge is listed.
    const wxPoint ok(window->width - kOkFromRight, window->height - kOkFromBottom);
    const wxRect label(ok.x - 12, ok.y - 8, 24, 16);
    wxImage picture;
    const bool listed = WaitFor(
        [&] {
          picture = kelo::ui::testing::DisplayImage(std::stoul(window->id));
          return picture.IsOk() && picture.GetSize() == wxSize(window->width, window->height) &&
                 kelo::ui::testing::CountPixels(picture.GetSubImage(label), 0x000000, kDarkLabel) > 10;
        },
        std::chrono::seconds(60));
    SavePicture(picture, "keloassign_controller_assignment");
    if (listed) {
      Xdotool("mousemove --window " + window->id + " " + std::to_string(ok.x) + " " + std::to_string(ok.y) +
              " click 1");
      ended = WaitFor([&] { return Ended(assign, &status); }, std::chrono::seconds(60));
    }
  }
  if (!ended) {
    kill(assign, SIGTERM);
    waitpid(assign, &status, 0);
  }
  ::unsetenv("KELO_CONTROLLER_KEY");
  const std::string assigned = "SELECT PatNachname || '|' || fkPPProcID FROM tblPatients"
                               " JOIN tblPatVDDS ON fkPatID = PatID JOIN tblPatientProcess ON fkPatVDDSID = PatVDDSID;";
  std::string rows;
  EXPECT_TRUE(WaitFor([&] {
    rows = kelo::sqlite::testing::CipherShell(installation.set() / "PatData.db", set_key, assigned).output;
    return !rows.empty();
  }))
      << ReadFile(installation.log());
  kill(controller, SIGTERM);
  EXPECT_TRUE(WaitUntil([&] { return Ended(controller, &status); }, 30000));
  ASSERT_TRUE(shown);
  EXPECT_TRUE(ended);
  EXPECT_EQ(rows, "Muster|41\n");
}

}  // namespace
}  // namespace kelo::controller
