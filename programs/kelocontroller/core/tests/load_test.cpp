/*
 * Puts a running controller under load from Python peers and compares the counts they report with
 * the controller's log lines, its memory and the rows of its set. The first test runs without a
 * database set and sends good requests mixed with broken ones; the second lets many clients write
 * assignments at once into a release fixture. In both, the test thread pumps the loop while the
 * peer process runs, then waits until the server has no clients left before it reads any counts.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <fstream>
#include <map>
#include <sstream>

#include "programs/kelocontroller/assign/testing/release_fixture.h"
#include "kits/companion/wire/client_check.h"
#include "programs/kelocontroller/core/controller.h"
#include "programs/kelocontroller/core/controller_server.h"
#include "programs/kelocontroller/core/testing/controller_scripts.h"
#include "programs/kelocontroller/core/testing/fixture_set.h"
#include "kits/companion/testing/loop_runner.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "platform/sys/testing/temp_folder.h"

// Under a sanitizer freed memory is held back for a while to catch late
// uses, so the process's size says nothing; what is still allocated does.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KELO_HELD_BACK_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// Reached on compilers that announce sanitizers through __has_feature. The test is nested because
// one without that feature could not parse the call in the same condition.
#define KELO_HELD_BACK_MEMORY 1
#endif
#endif
#ifdef KELO_HELD_BACK_MEMORY
// The sanitizers' runtime answers it; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace kelo::controller {
namespace {

using namespace std::chrono_literals;
using testing::ControllerTestingScript;
using testing::LoopRunner;
using testing::PythonPeer;

class CountingUi : public IControllerUi {
 public:
  void ShowMessageBox(const std::string&, const std::string&) override {}
  void ShowNotice(const std::string&, bool, int) override {}
  bool RefreshStatus(std::uint32_t, const std::string&, int) override { return true; }
  void AppendLog(const std::string& text) override {
    // Only the texts listed here are counted, by substring, so a check for another message needs
    // its text added. One line that contains two of them counts for both.
    for (const char* kind : {"Unknown request from client", "bad signature", "claimed length too long",
                             "lost in the message of request", "Deleting socket.",
                             "Usage check not possible: the database set is closed"})
      if (text.find(kind) != std::string::npos) ++lines[kind];
  }
  void ShowClientCount(int) override {}
  std::map<std::string, int> lines;
};

#ifdef KELO_HELD_BACK_MEMORY
// Despite its name, this variant gives the bytes still allocated, for the reason told above.
long ResidentBytes() { return static_cast<long>(__sanitizer_get_current_allocated_bytes()); }
#else
long ResidentBytes() {
  // The first two fields are the total and the resident size in pages, hence the product with the
  // page size.
  std::ifstream statm("/proc/self/statm");
  long size = 0;
  long resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}
#endif

TEST(ControllerLoadTest, EveryGoodRequestGetsItsReplyAndEveryBadFrameOneLine) {
  LoopRunner loop;
  kelo::sys::testing::TempFolder data("controller_load");
  std::filesystem::create_directories(data / "conf");
  // The port is picked beforehand so that it can be written into the settings; the check after
  // Start confirms that the controller listens on it.
  const int port = testing::FreeLoopbackPort(SOCK_STREAM);
  std::ofstream(data / "conf" / "server.ini") << "[SRV_ADDR]\r\nHOST=127.0.0.1\r\n[SERVICE]\r\nTCP=" << port << "\r\n";
  Bytes key(kClientKeyLength, 0x5A);
  CountingUi ui;
  ControllerOptions options;
  options.data_path = data.path();
  options.client_key = key;
  options.job_folder = data / "jobs";
  // Every line is counted: the load all comes from one address, whose
  // lines the log would otherwise cap.
  options.peer_log_limits.lines = 0;
  CController controller(options, ui);
  controller.Start();
  ASSERT_EQ(controller.server().tcp_port(), port);

  std::string key_hex;
  for (int i = 0; i < 32; ++i) key_hex += "5a";
  // The name is also the result file's name, so each run needs its own. The peer writes lines of
  // "name=number", and the whole seconds added at the end include the wait for the last client to
  // leave.
  const auto run = [&](const char* name, int connections, int requests) {
    const std::string result = (data / name).string();
    PythonPeer peer({ControllerTestingScript("load_peer.py"), result, std::to_string(port), key_hex,
                     std::to_string(connections), std::to_string(requests)});
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(loop.RunUntil([&] { return peer.Ended(); }, 120s)) << name;
    EXPECT_EQ(peer.ExitCode(), 0) << name;
    // The server notices closed connections only while its loop runs, so the end of the peer alone
    // does not mean that all clients are gone.
    EXPECT_TRUE(loop.RunUntil([&] { return controller.server().client_count() == 0; })) << name;
    std::map<std::string, int> counts;
    std::istringstream in(testing::ReadFile(result));
    for (std::string line; std::getline(in, line);)
      counts[line.substr(0, line.find('='))] = std::stoi(line.substr(line.find('=') + 1));
    counts["seconds"] = static_cast<int>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count());
    return counts;
  };
  // The warm-up's 1000 requests bring on what is allocated once at first use, so that the size
  // taken next is a fair base for measuring growth.
  const std::map<std::string, int> warm_up = run("warm_up", 10, 100);
  EXPECT_EQ(warm_up.at("wrong_replies"), 0);
  const long resident_after_warm_up = ResidentBytes();
  // The counts below are compared with the second run alone, so the warm-up's lines must go.
  ui.lines.clear();

  const std::map<std::string, int> load = run("load", 200, 500);
  EXPECT_LE(load.at("seconds"), 60);
  EXPECT_EQ(load.at("failed_connections"), 0);
  EXPECT_EQ(load.at("wrong_replies"), 0);
  EXPECT_EQ(load.at("good_replies"), load.at("good_requests"));
  // The run offers 200 times 500, or 100000, requests. This bound keeps the equality above from
  // holding with hardly any good ones.
  EXPECT_GT(load.at("good_requests"), 80000);
  EXPECT_EQ(ui.lines["Unknown request from client"], load.at("unknown_sent"));
  EXPECT_EQ(ui.lines["Usage check not possible: the database set is closed"], load.at("slow"));
  EXPECT_EQ(ui.lines["bad signature"], load.at("bad_signature"));
  EXPECT_EQ(ui.lines["claimed length too long"], load.at("too_long"));
  EXPECT_EQ(ui.lines["lost in the message of request"], load.at("vanished"));
  EXPECT_EQ(controller.server().client_count(), 0);
  // 16 shifted by 20 bits is 16 MiB, the growth allowed over the whole load.
  EXPECT_LT(ResidentBytes() - resident_after_warm_up, 16L << 20);
}

std::map<std::string, std::string> ResultValues(const std::string& file) {
  std::map<std::string, std::string> values;
  std::istringstream in(testing::ReadFile(file));
  // The line is cut at its first equals sign, so a value may contain more of them. Without one,
  // npos + 1 wraps to 0 and the whole line is both name and value.
  for (std::string line; std::getline(in, line);) values[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
  return values;
}

TEST(ControllerWriteLoadTest, ConcurrentAssignmentsAreEachWrittenOnceAndLeaveNoTransactionOpen) {
  LoopRunner loop;
  kelo::sys::testing::TempFolder data("controller_write_load");
  const auto set = data / "set.db";
  std::string reason;
  ASSERT_TRUE(assign::testing::MakeReleaseFixture(set, reason)) << reason;
  ASSERT_EQ(kelo::sqlite::testing::CipherShell(set, "", "INSERT INTO tblProcess(ProcID,ProcKeloID) VALUES(50,'K000001');")
                .status,
            0);
  // Declared before the controller, which gets its address, so it is destroyed after it.
  testing::FixtureSet database(set);
  testing::WriteLoopbackSettings(data.path());
  testing::QuietUi ui;
  ControllerOptions options;
  options.data_path = data.path();
  options.client_key = Bytes(kClientKeyLength, 0x5A);
  options.database = &database;
  options.job_folder = data / "jobs";
  CController controller(options, ui);
  controller.Start();
  ASSERT_NE(controller.server().tcp_port(), 0);

  const std::string result = (data / "write_load").string();
  std::string key_hex;
  for (int i = 0; i < 32; ++i) key_hex += "5a";
  // A hundred clients at once, ten rounds each: every client vanishes once
  // in the middle of an assignment, and the run ends when the rounds are
  // done rather than after a fixed time.
  PythonPeer peer({ControllerTestingScript("write_load_peer.py"), result, std::to_string(controller.server().tcp_port()),
                   key_hex, "100", "10"});
  EXPECT_TRUE(loop.RunUntil([&] { return peer.Ended(); }, 90s));
  EXPECT_EQ(peer.ExitCode(), 0);
  EXPECT_TRUE(loop.RunUntil([&] { return controller.server().client_count() == 0; }));
  const std::map<std::string, std::string> values = ResultValues(result);
  const int assigned = std::stoi(values.at("assigned"));
  RecordProperty("assigned", assigned);
  // A hundred clients times ten rounds is 1000; each client abandons one assignment, which leaves
  // 900.
  EXPECT_EQ(assigned, 900);
  EXPECT_EQ(values.at("refused"), "0");
  EXPECT_EQ(values.at("failed_connections"), "0");
  EXPECT_EQ(values.at("wrong_replies"), "0");
  EXPECT_EQ(std::stoi(values.at("histories")), assigned);
  EXPECT_EQ(values.at("vanished"), "100");
  // The charge was never released: every client hears the same refusal.
  EXPECT_EQ(values.at("usage_kinds"), "1");

  // For 900 the expected text is "900|900\n900\n900\n0\n". The distinct names show that no patient
  // was written twice, and the final zero that no patient of an abandoned round remains.
  const std::string count = std::to_string(assigned) + "\n";
  EXPECT_EQ(kelo::sqlite::testing::CipherShell(
                set, "",
                "SELECT count(*), count(DISTINCT PatNachname) FROM tblPatients;"
                " SELECT count(*) FROM tblPatVDDS; SELECT count(*) FROM tblPatientProcess;"
                " SELECT count(*) FROM tblPatients WHERE PatNachname LIKE 'Gone%';")
                .output,
            std::to_string(assigned) + "|" + count + count + count + "0\n");
  // BEGIN IMMEDIATE needs the write lock, and a time-out of 0 makes it fail at once if a
  // transaction is still open, so 'free' would not be the whole output.
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(kelo::sqlite::testing::CipherShell(set, "", ".timeout 0\nBEGIN IMMEDIATE; SELECT 'free'; ROLLBACK;").output,
            "free\n");
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

}  // namespace
}  // namespace kelo::controller
