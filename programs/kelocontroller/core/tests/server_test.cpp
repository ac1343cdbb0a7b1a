/*
 * Runs the whole controller against real peers: a Python client on TCP and UDP, a job client on
 * the job socket and a scripted host for the main program's side. The fixtures build on each
 * other; a subclass fills in its set, link and settings first, because ControllerServerTest::SetUp
 * copies them into the options and starts the controller. The peers are processes of their own
 * while the controller lives on this thread's loop, so a wait has to run the loop. Results are
 * read from the peers' result files, the log, the status word and the rows of the set. Periods of
 * minutes or hours pass on a manual clock, which must be advanced before the due timers are run.
 */
#include <gtest/gtest.h>
#include <wx/event.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "programs/kelocontroller/assign/gdt_writer.h"
#include "programs/kelocontroller/assign/history.h"
#include "programs/kelocontroller/assign/release_store.h"
#include "programs/kelocontroller/assign/testing/gdt_check.h"
#include "programs/kelocontroller/assign/testing/release_fixture.h"
#include "kits/companion/wire/client_check.h"
#include "programs/kelocontroller/core/controller.h"
#include "programs/kelocontroller/core/controller_link.h"
#include "programs/kelocontroller/core/controller_server.h"
#include "kits/companion/wire/request_codes.h"
#include "kits/companion/service/status_word.h"
#include "programs/kelocontroller/core/testing/controller_scripts.h"
#include "programs/kelocontroller/core/testing/fixture_set.h"
#include "kits/companion/testing/loop_runner.h"
#include "programs/kelocontroller/core/testing/sync_tables.h"
#include "kits/companion/jobs/job_socket.h"
#include "kits/companion/jobs/testing/check_fixture.h"
#include "kits/companion/jobs/testing/label_fixture.h"
#include "kits/companion/jobs/testing/xmllint.h"
#include "kits/companion/launcher/testing/defunct_children.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "platform/registry/registry.h"
#include "platform/sys/clock.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/text/code_page.h"

namespace kelo::controller {
namespace {

using testing::ControllerTestingScript;
using testing::LoopRunner;
using testing::PythonPeer;

int FreePort(int type) { return testing::FreeLoopbackPort(type); }

// Two lower-case digits for a byte, the high half first: 0xad becomes "ad". The key is passed to
// the client peer in this form, and binary replies are compared in it.
std::string Hex(const Bytes& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (std::uint8_t byte : bytes) {
    out += digits[byte >> 4];
    out += digits[byte & 15];
  }
  return out;
}

// Counts lines, not occurrences: a part found twice in one line counts once. A part that contains
// a line end can never match, so texts of several lines are looked for by their first line or with
// find.
std::size_t CountLines(const std::string& log, const std::string& part) {
  std::istringstream in(log);
  std::size_t count = 0;
  for (std::string line; std::getline(in, line);)
    if (line.find(part) != std::string::npos) ++count;
  return count;
}

// Keeps what the controller shows so that the tests can look at it afterwards. `tray_works` is the
// answer given to a status refresh, and a client count of -1 means that no count has been shown
// yet.
class RecordingUi : public IControllerUi {
 public:
  struct Notice {
    std::string text;
    bool failed;
    int code;
  };
  // Caption and text are joined into one string, as in "Backup: Can't start Backup! ...", so one
  // comparison covers both.
  void ShowMessageBox(const std::string& text, const std::string& caption) override { boxes.push_back(caption + ": " + text); }
  void ShowNotice(const std::string& text, bool failed, int code) override { notices.push_back({text, failed, code}); }
  bool RefreshStatus(std::uint32_t status, const std::string&, int) override {
    shown_status = status;
    ++refreshes;
    return tray_works;
  }
  // Log lines are dropped here because the tests read them from the log file.
  void AppendLog(const std::string&) override {}
  void ShowClientCount(int count) override { client_count = count; }
  std::vector<std::string> boxes;
  std::vector<Notice> notices;
  std::uint32_t shown_status = 0;
  int refreshes = 0;
  bool tray_works = true;
  int client_count = -1;
};

// The options hold plain pointers to the set and the verifier and are given the interface by
// reference. `controller_` is declared last and is therefore destroyed first, while the members of
// this class that it uses still exist. A subclass's own members are destroyed before those of this
// class, so a subclass whose members the controller uses must reset it in TearDown.
class ControllerServerTest : public ::testing::Test {
 protected:
  // The settings file has to stand before Start. Whatever a subclass adds must be set before it
  // calls this method, since the options are filled here once.
  void SetUp() override {
    std::filesystem::create_directories(data_ / "conf");
    tcp_port_ = FreePort(SOCK_STREAM);
    udp_port_ = FreePort(SOCK_DGRAM);
    WriteIni("127.0.0.1", tcp_port_, udp_port_);
    key_ = Bytes(kClientKeyLength);
    // The bytes run 1, 8, 15 and so on, cut to eight bits. Neighbouring bytes differ, so a key
    // that is shifted or reversed on its way would not pass the client check.
    for (std::size_t i = 0; i < key_.size(); ++i) key_[i] = static_cast<std::uint8_t>(i * 7 + 1);
    ControllerOptions options;
    options.data_path = data_.path();
    options.client_key = key_;
    // The controller is told its addresses instead of asking the machine, so the tests give the
    // same result on hosts with other network cards.
    options.local_addresses = [] { return std::vector<std::string>{"127.0.0.1", "192.0.2.10"}; };
    // Null unless a subclass has made a set; the controller then runs with its database not ready.
    options.database = database_.get();
    options.job_folder = data_ / "jobs";
    options.user_verifier = user_verifier_;
    options.xml_host = xml_host_;
    options.app_path = data_ / "program";
    // The scenarios count the lines of single events among many from one
    // address, which the log would otherwise cap.
    options.peer_log_limits.lines = 0;
    controller_ = std::make_unique<CController>(options, ui_);
    controller_->Start();
  }

  // Replaces the whole file, including the subclass's sections. A running controller does not
  // notice this by itself: it reads the network settings again on signal 7.
  void WriteIni(const std::string& host, int tcp, int udp) {
    std::ofstream(data_ / "conf" / "server.ini")
        << "[SRV_ADDR]\r\nHOST=" << host << "\r\n[SERVICE]\r\nTCP=" << tcp << "\r\nUDP=" << udp << "\r\n"
        << more_ini_;
  }

  // Runs one scenario of the client script to its end and returns the name and value pairs it
  // wrote. Failures are recorded with EXPECT and the test goes on, so the map may lack entries;
  // looking one up then yields an empty string, which std::stod turns into an exception.
  std::map<std::string, std::string> RunScenario(const std::string& scenario, const std::string& more = {}) {
    // The result file is named after the scenario, so running the same scenario again in one test
    // uses the same file.
    const std::string result = (data_ / ("result_" + scenario)).string();
    std::vector<std::string> arguments = {ControllerTestingScript("client_peer.py"), result, scenario,
                                          std::to_string(tcp_port_), std::to_string(udp_port_), Hex(key_)};
    if (!more.empty()) arguments.push_back(more);
    PythonPeer peer(std::move(arguments));
    // The controller answers the peer from this very loop; waiting for the process without running
    // the loop would leave both sides waiting for each other.
    EXPECT_TRUE(loop_.RunUntil([&] { return peer.Ended(); })) << scenario;
    EXPECT_EQ(peer.ExitCode(), 0) << scenario;
    return testing::ReadPeerResults(result);
  }

  std::string Log() { return testing::ReadFile(controller_->log_path().string()); }

  // Requests of the code keep their texts in `handled`; "1" queues "from 1"
  // and `failing` throws once kept.
  static constexpr int kKeptCode = 251;
  // `handled` is captured by reference and must outlive the handler. The default for `failing` is
  // an empty text, which matches no request of these tests. A text is kept before the handler
  // throws, so the failing request still appears in the list.
  void KeepRequests(std::vector<std::u16string>& handled, std::u16string failing = {}) {
    controller_->SetRequestHandler(kKeptCode, [this, &handled, failing](const ClientRequest& request) {
      handled.push_back(request.text);
      if (request.text == u"1") controller_->QueueRequest(kKeptCode, u"from 1");
      if (request.text == failing) throw std::runtime_error("handler failed");
    });
  }

  LoopRunner loop_;
  kelo::sys::testing::TempFolder data_{"controller_server"};
  // A subclass's set, made before SetUp.
  std::unique_ptr<IControllerDatabase> database_;
  // A subclass's link, set before SetUp.
  IUserVerifier* user_verifier_ = nullptr;
  // Without a value the controller has no link to the main program.
  std::optional<ControllerLinkOptions> xml_host_;
  // A subclass's further sections of the settings file.
  std::string more_ini_;
  int tcp_port_ = 0;
  int udp_port_ = 0;
  Bytes key_;
  RecordingUi ui_;
  std::unique_ptr<CController> controller_;
};

// "1.6.60" and the single U+0003 of an empty account, framed.
const std::string kVersionReply = "addeedfe0e00000031002e0036002e00360030000000edfeadde00000000";
// After the header word comes the length, lowest byte first: 04000000 is 4 bytes, U+0003 and a
// terminating zero unit. In the version reply 0e000000 is 14: six characters and the zero unit at
// two bytes each. A trailer word and four zero bytes end both frames.
const std::string kEmptyAccountReply = "addeedfe0400000003000000edfeadde00000000";

// Without its set the controller has nothing to synchronise into: the
// status and the log say so.
TEST_F(ControllerServerTest, AManualSyncWithoutTheSetIsRefusedWithItsStatus) {
  // This fixture makes no set, so the precondition holds without further steps.
  ASSERT_FALSE(controller_->database_ready());
  controller_->ManualSync();
  EXPECT_NE(controller_->status() & kDatabaseNotReady, 0u);
  EXPECT_EQ(CountLines(Log(), "Database not ready for synchronisation."), 1u) << Log();
}

TEST_F(ControllerServerTest, VersionIsAnsweredAtOnce) {
  auto values = RunScenario("version");
  EXPECT_EQ(values["nonce_length"], std::to_string(kNonceLength));
  EXPECT_EQ(values["version"], kVersionReply);
  // The limit on the time shows that the version does not wait for a time-out such as the five
  // seconds given to a missing message.
  EXPECT_LT(std::stod(values["version_seconds"]), 1.0);
  // The peer has ended by now, but the controller learns of the closed connection only when its
  // loop runs again, so the count is awaited.
  EXPECT_TRUE(loop_.RunUntil([&] { return controller_->server().client_count() == 0; }));
}

// Silent connections of one address beyond the cap end the oldest of them,
// with a line that names it; a checked client and the newest are served.
TEST_F(ControllerServerTest, TheOldestSilentConnectionMakesRoomBeyondTheCap) {
  // The cap goes to the script as its additional argument, so the number of connections it opens
  // follows the constant.
  auto values = RunScenario("crowd_cap", std::to_string(CControllerServer::kMaxWaitingPerAddress));
  EXPECT_EQ(values["oldest_closed"], "True");
  EXPECT_EQ(values["checked_version"], "1.6.60");
  EXPECT_EQ(values["newest_version"], "1.6.60");
  EXPECT_TRUE(loop_.RunUntil([&] { return controller_->server().client_count() == 0; }));
  const std::string log = Log();
  EXPECT_EQ(CountLines(log, "Too many connections without a request; closed the oldest from "), 1u);
  // The line before proves that exactly one connection was closed; this one proves, by its port,
  // that it was the oldest.
  EXPECT_EQ(CountLines(log, "closed the oldest from 127.0.0.1:" + values["oldest_port"]), 1u) << values["oldest_port"];
}

TEST_F(ControllerServerTest, AccountAndCheckedCodesAreAnsweredOnlyAfterTheCheck) {
  auto values = RunScenario("account");
  EXPECT_EQ(values["account"], kEmptyAccountReply);
  // On a connection that has passed the check an unknown code is only logged: the version request
  // after it is still answered. Without the check the same kind of code ends the connection.
  EXPECT_EQ(values["after_unknown"], kVersionReply);
  EXPECT_TRUE(loop_.RunUntil([&] { return CountLines(Log(), "Unknown request from client") == 2; }));

  values = RunScenario("refused");
  // The refusal goes without a frame: six characters and a zero unit, 14 bytes in all.
  const std::string refusal = "440045004e004900450044000000";  // "DENIED"
  // A refused code gets its answer first and the close afterwards; the script reports the two
  // separately.
  for (const char* code : {"199", "206", "254", "231", "161"}) {
    EXPECT_EQ(values[std::string("refused_") + code], refusal) << code;
    EXPECT_EQ(values[std::string("closed_") + code], "True") << code;
  }
  EXPECT_EQ(values["wrong_proof"], refusal);
  EXPECT_EQ(values["wrong_proof_closed"], "True");
  const std::string log = Log();
  // Code 231 is missing from this list because it is logged in words of its own, as an internal
  // request.
  for (const char* code : {"199", "206", "254"})
    EXPECT_EQ(CountLines(log, std::string("Refused request ") + code + " from"), 1u) << code;
  EXPECT_EQ(CountLines(log, "Refused internal request 231"), 1u);
  EXPECT_EQ(CountLines(log, "Refused client check"), 1u);
  // The control character that separates parts of the clients' texts must not get into the log.
  EXPECT_EQ(log.find("\x03"), std::string::npos);
}

TEST_F(ControllerServerTest, AnUnknownCodeIsLoggedAndEndsAConnectionThatHasNotPassedTheCheck) {
  auto values = RunScenario("unknown");
  // The answer to an unknown code is the same as to a known one that needs the check, so a client
  // without the check cannot tell the two apart.
  EXPECT_EQ(values["refused_250"], "440045004e004900450044000000");  // "DENIED"
  EXPECT_EQ(values["closed_250"], "True");
  EXPECT_TRUE(loop_.RunUntil([&] { return controller_->server().client_count() == 0; }));
  const std::string log = Log();
  EXPECT_EQ(CountLines(log, "Unknown request from client"), 1u);
  // An empty line sets the entry apart from the next.
  EXPECT_NE(log.find("Unknown request from client\n\n"), std::string::npos) << log;
}

TEST_F(ControllerServerTest, LongMessagesAreReadToTheirTrailerAndOverlongClaimsClose) {
  auto values = RunScenario("long_message");
  EXPECT_EQ(values["long_answer"], "4e0041000000");  // "NA": no set to check against
  // A right answer to the next request shows that the long message was consumed up to its last
  // byte; a remainder would be taken for the next code.
  EXPECT_EQ(values["after_long"], kVersionReply);
  EXPECT_EQ(values["bad_trailer_closed"], "True");
  EXPECT_EQ(values["too_long_closed"], "True");
  const std::string log = Log();
  // The two closes have different causes, and each leaves one line of its own.
  EXPECT_EQ(CountLines(log, "bad trailer signature"), 1u);
  EXPECT_EQ(CountLines(log, "claimed length too long"), 1u);
}

TEST_F(ControllerServerTest, ACodeWithoutItsMessageClosesAfterFiveSeconds) {
  auto values = RunScenario("silent");
  EXPECT_EQ(values["silent_closed"], "True");
  // The bound is half a second below the five seconds to allow for a difference between the peer's
  // measurement and the controller's timer. No upper bound is checked here.
  EXPECT_GE(std::stod(values["silent_seconds"]), 4.5);
  EXPECT_EQ(CountLines(Log(), "No message for request 190 from 127.0.0.1:"), 1u);
}

TEST_F(ControllerServerTest, NetworkSignalRestartsBothServersAndKeepsAWorkingAddress) {
  const int new_tcp = FreePort(SOCK_STREAM);
  const int new_udp = FreePort(SOCK_DGRAM);
  WriteIni("127.0.0.1", new_tcp, new_udp);
  // The file has already been changed, yet signals 5 and 6 must leave the servers on their old
  // port; only signal 7 reads the network settings again.
  for (int ignored : {5, 6}) controller_->OnSettingsSignal(ignored);
  EXPECT_EQ(controller_->server().tcp_port(), tcp_port_);
  controller_->OnSettingsSignal(7);
  EXPECT_EQ(controller_->server().tcp_port(), new_tcp);
  EXPECT_EQ(controller_->server().udp_port(), new_udp);
  // RunScenario passes these members to the peer, so they have to follow the controller to its new
  // ports.
  tcp_port_ = new_tcp;
  udp_port_ = new_udp;
  EXPECT_EQ(RunScenario("version")["version"], kVersionReply);

  WriteIni("192.0.2.77", FreePort(SOCK_STREAM), new_udp);
  controller_->OnSettingsSignal(7);
  EXPECT_EQ(CountLines(Log(), "Error 98: Bad address!"), 1u);
  EXPECT_EQ(controller_->server().tcp_port(), new_tcp);
  EXPECT_EQ(controller_->settings().host, "127.0.0.1");
  ASSERT_FALSE(ui_.notices.empty());
  EXPECT_EQ(ui_.notices.back().code, 98);
  // The port numbers above are only what the server says of itself; a served client shows that the
  // old socket still works.
  EXPECT_EQ(RunScenario("version")["version"], kVersionReply);
}

TEST_F(ControllerServerTest, BackupAndAccountSignalsReloadAndTellWhatTheyFound) {
  // `notice` is the code of the last notice shown, with 0 for a case that must show none.
  struct Case {
    int code;
    bool readable;
    const char* line;
    int notice;
  };
  // The order matters: the unreadable cases replace the settings file for good, so the readable
  // ones have to come first.
  const Case cases[] = {
      {9, true, "Backup is not activated!", 0},
      {23, true, "MyKelo settings successfully updated.", 0},
      {9, false, "Error 110: Unable to update backup settings!", 110},
      {23, false, "Error 11: Unable to update MyKelo settings!", 11},
      {7, false, "Error 99: Unable to update network settings!", 99},
  };
  for (const Case& c : cases) {
    if (!c.readable) {
      // A directory under the file's name cannot be read as a file even by an administrator, for
      // whom withdrawn permissions would not be enough. On the later cases the call removes the
      // empty directory of the case before.
      std::filesystem::remove(data_ / "conf" / "server.ini");
      std::filesystem::create_directory(data_ / "conf" / "server.ini");
    }
    // Notices of the previous case would otherwise be taken for this one's.
    ui_.notices.clear();
    controller_->OnSettingsSignal(c.code);
    EXPECT_EQ(CountLines(Log(), c.line), 1u) << c.line;
    EXPECT_EQ(ui_.notices.empty() ? 0 : ui_.notices.back().code, c.notice) << c.line;
    if (!c.readable) EXPECT_NE(controller_->status() & kSettingsFileFailed, 0u);
  }
  // The last case was signal 7 with unreadable settings: the servers stay where they were.
  EXPECT_EQ(controller_->server().tcp_port(), tcp_port_);
}

TEST_F(ControllerServerTest, LinkTasksReachTheirHandlerInOrderAndNothingAfterShutdown) {
  std::vector<std::string> handled;
  controller_->SetReleaseTaskHandler([&](const std::string& task) { handled.push_back(task); });
  ASSERT_TRUE(controller_->QueueReleaseTask("rec1$RecordStart"));
  // Tasks are told apart by their whole text, so two actions for the same record can wait side by
  // side.
  ASSERT_TRUE(controller_->QueueReleaseTask("rec1$RecordEnd"));
  ASSERT_TRUE(controller_->QueueReleaseTask("rec2$ReleaseTriggered"));
  // The same text is still waiting, so it is refused and reaches the handler once, not twice.
  EXPECT_FALSE(controller_->QueueReleaseTask("rec2$ReleaseTriggered"));
  ASSERT_TRUE(loop_.RunUntil([&] { return handled.size() == 3; }));
  EXPECT_EQ(handled, (std::vector<std::string>{"rec1$RecordStart", "rec1$RecordEnd", "rec2$ReleaseTriggered"}));
  controller_->BeginShutdown();
  // Once the shutdown has begun, queueing reports failure to its caller for release tasks as well
  // as ERP jobs.
  EXPECT_FALSE(controller_->QueueReleaseTask("rec3$RecordStart"));
  EXPECT_FALSE(controller_->QueueErpJob("charge"));
}

TEST_F(ControllerServerTest, RequestsRunAfterTheirCallerInOrderAndNoneOnceTheShutDownBegan) {
  std::vector<std::u16string> handled;
  KeepRequests(handled);
  controller_->QueueRequest(kKeptCode, u"1");
  controller_->QueueRequest(kKeptCode, u"2");
  // Queueing only stores the request: the handler has not run when the call returns, so a caller
  // is never re-entered by its own request.
  EXPECT_TRUE(handled.empty());
  ASSERT_TRUE(loop_.RunUntil([&] { return handled.size() == 3; }));
  // Request "1" queues "from 1" while "2" is already waiting, so the new one comes last.
  EXPECT_EQ(handled, (std::vector<std::u16string>{u"1", u"2", u"from 1"}));

  // Request "3" was queued before the shutdown and is dropped all the same; "4" comes after it.
  controller_->QueueRequest(kKeptCode, u"3");
  controller_->BeginShutdown();
  controller_->QueueRequest(kKeptCode, u"4");
  bool passed = false;
  // A missing call cannot be waited for directly. This marker is posted behind both requests, and
  // when its turn has come neither of them may have been handled.
  wxTheApp->CallAfter([&] { passed = true; });
  ASSERT_TRUE(loop_.RunUntil([&] { return passed; }));
  EXPECT_EQ(handled.size(), 3u);
}

// The pass that empties the queue also runs what its handlers queue; one
// whose handler throws leaves those behind it to a pass of their own.
TEST_F(ControllerServerTest, RequestsBehindAHandlerThatThrewAreStillRun) {
  std::vector<std::u16string> handled;
  KeepRequests(handled, u"2");
  for (const char16_t* text : {u"1", u"2", u"3"}) controller_->QueueRequest(kKeptCode, text);
  // The exception leaves through the loop and ends the first wait. By then "1" and "2" are in the
  // list, while "3" and "from 1" are still queued.
  EXPECT_THROW(loop_.RunUntil([&] { return handled.size() == 4; }), std::runtime_error);
  // Nothing new is queued before this second wait, so the two remaining requests must have a pass
  // already under way.
  ASSERT_TRUE(loop_.RunUntil([&] { return handled.size() == 4; }));
  EXPECT_EQ(handled, (std::vector<std::u16string>{u"1", u"2", u"3", u"from 1"}));
}

TEST(ControllerDiscoveryTest, AnyDatagramGetsTheAddressAnswer) {
  LoopRunner loop;
  kelo::sys::testing::TempFolder data("controller_discovery");
  std::vector<std::string> lines;
  ServerCallbacks callbacks{[](ClientRequest) {}, [&](const std::string& line) { lines.push_back(line); }, [](int) {}};
  CControllerServer server(callbacks, std::nullopt);
  ASSERT_TRUE(server.StartUdp("127.0.0.1", 0));
  // The announced port is set by hand and appears in the answer as it is; no TCP server is started
  // here.
  server.SetAnnouncedPort(3000);
  const std::string result = (data / "result").string();
  // The script takes its arguments by position, so the TCP port and the key are filled with
  // placeholders.
  PythonPeer peer({ControllerTestingScript("client_peer.py"), result, "discovery", "0",
                   std::to_string(server.udp_port()), "00"});
  ASSERT_TRUE(loop.RunUntil([&] { return peer.Ended(); }));
  const std::string answers = testing::ReadFile(result);
  const std::string golden = "4b5644445353657276696365416464724f4b3a333030303a";  // KVDDSServiceAddrOK:3000:
  // Two different datagrams get the same answer, so the content of the question plays no part in
  // it.
  EXPECT_NE(answers.find("hello=" + golden + "\n"), std::string::npos) << answers;
  EXPECT_NE(answers.find("hundred=" + golden + "\n"), std::string::npos) << answers;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 10), "127.0.0.1:");
  // The line begins with the peer's address and its changing port, so only its end is compared: "
  // -> hello" has 9 characters.
  EXPECT_EQ(lines[0].substr(lines[0].size() - 9), " -> hello");
  EXPECT_EQ(lines[1].substr(lines[1].size() - 19), "0123456789012345678");
}

TEST(ControllerDiscoveryTest, TheSocketIsMadeAnewAtTheFifteenthAnswerThenEveryFourteenth) {
  LoopRunner loop;
  ServerCallbacks callbacks{[](ClientRequest) {}, [](const std::string&) {}, [](int) {}};
  CControllerServer server(callbacks, std::nullopt);
  ASSERT_TRUE(server.StartUdp("127.0.0.1", 0));
  const int port = server.udp_port();
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  timeval timeout{20, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(static_cast<std::uint16_t>(port));
  std::vector<int> recreated_after;
  // 29 answers are just enough to see the socket made anew twice: at 15, and at 15 + 14 = 29.
  for (int answer = 1; answer <= 29; ++answer) {
    // The counter is read before each question, so a change can be assigned to exactly this
    // answer.
    const int before = server.udp_recreations();
    ::sendto(fd, "x", 1, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    char reply[64];
    bool answered = false;
    // The server answers from this thread's loop. A receive that blocked here would keep the
    // answer from ever being sent, hence MSG_DONTWAIT. Once `answered` is set, the receive is not
    // tried again.
    ASSERT_TRUE(loop.RunUntil([&] {
      answered = answered || ::recv(fd, reply, sizeof reply, MSG_DONTWAIT) > 0;
      return answered;
    })) << answer;
    if (server.udp_recreations() != before) recreated_after.push_back(answer);
    // The new socket must take the same port, because the clients go on asking there.
    EXPECT_EQ(server.udp_port(), port);
  }
  ::close(fd);
  EXPECT_EQ(recreated_after, (std::vector<int>{15, 29}));
}

TEST(ControllerStartTest, ATrayIconThatCannotBeSetMarksTheStatusAndLogsEachFailedRefreshOnce) {
  LoopRunner loop;
  kelo::sys::testing::TempFolder data("controller_tray");
  RecordingUi ui;
  ui.tray_works = false;
  ControllerOptions options;
  options.data_path = data.path();
  options.local_addresses = [] { return std::vector<std::string>{"192.0.2.10"}; };
  options.job_folder = data / "jobs";
  CController controller(options, ui);
  controller.Start();
  EXPECT_NE(controller.status() & kTrayIconFailed, 0u);
  const int refreshes = ui.refreshes;
  // A log line must not cause a refresh: the failed refresh logs a line itself, and the two would
  // call each other without end.
  controller.Log("another line");
  EXPECT_EQ(ui.refreshes, refreshes);
  // The failure's own line changes nothing more: one line per refresh.
  EXPECT_GE(refreshes, 1);
  EXPECT_EQ(CountLines(testing::ReadFile(controller.log_path().string()), "Error: Can't set systemtray icon"),
            static_cast<std::size_t>(refreshes));
}

// The notice that no network card could be chosen waits 5 seconds on the
// controller's clock while the servers already listen on every interface.
TEST(ControllerStartTest, WithoutSettingsAndTwoAddressesTheHostIsMissing) {
  LoopRunner loop;
  kelo::sys::ManualClock clock(1000, 0);
  kelo::sys::ScopedClockOverride use_clock(clock);
  kelo::sys::testing::TempFolder data("controller_start");
  RecordingUi ui;
  ControllerOptions options;
  options.data_path = data.path();
  // Leaving out the loopback address, two addresses remain and nothing says which is meant. The
  // first becomes the host for the time being, and the host is still reported as missing.
  options.local_addresses = [] { return std::vector<std::string>{"127.0.0.1", "192.0.2.10", "198.51.100.4"}; };
  options.job_folder = data / "jobs";
  CController controller(options, ui);
  controller.Start();
  EXPECT_TRUE(controller.host_missing());
  EXPECT_EQ(controller.settings().host, "192.0.2.10");
  EXPECT_NE(controller.status() & kSettingMissing, 0u);
  const auto notices_90 = [&] {
    return std::count_if(ui.notices.begin(), ui.notices.end(), [](const RecordingUi::Notice& n) {
      return n.text == "Please select network card!" && n.failed && n.code == 90;
    });
  };
  const std::string line = "Can't set hostaddress. Please select network card!";
  // The clock has not moved yet, but a port is already open.
  EXPECT_NE(controller.server().tcp_port(), 0);
  // The steps lead to 0, 4999, 5000 and 65000 ms after the start. The notice appears at exactly
  // 5000 and does not come again a minute later.
  for (const auto& [advance_ms, notices] : {std::pair<int, int>{0, 0}, {4999, 0}, {1, 1}, {60000, 1}}) {
    clock.Advance(advance_ms);
    controller.RunDueTimers();
    EXPECT_EQ(notices_90(), notices) << "after " << advance_ms;
    EXPECT_EQ(CountLines(testing::ReadFile(controller.log_path().string()), line), static_cast<std::size_t>(notices));
  }
}

// Counts its runs and returns a fixed result: 0 for success, anything else for a failed backup.
class FakeBackup : public IControllerBackup {
 public:
  explicit FakeBackup(int result) : result_(result) {}
  int RunBackup() override {
    ++runs;
    return result_;
  }
  int runs = 0;

 private:
  int result_;
};

// The backup runs at start when the settings were read and switch it on,
// then 12 hours after the start and every 12 hours after that; never while
// the settings switch it off.
TEST(ControllerStartTest, TheBackupRunsAtStartAndThenEveryTwelveHours) {
  constexpr std::uint64_t kHour = 3600000;
  // `runs_at_start` is also the base for the later counts. `boxes` holds the message boxes
  // expected from the start alone, in the form in which RecordingUi joins them.
  struct Case {
    const char* what;
    bool settings_file;
    int active;
    int result;
    int runs_at_start;
    std::vector<std::string> boxes;
    std::string log_line;
  };
  const std::string kCannotStart = "Can't start Backup! Please check backup settings!";
  const Case cases[] = {
      {"succeeds", true, 1, 0, 1, {}, "Backup successfully finished!"},
      {"fails", true, 1, 1, 1, {"Backup: " + kCannotStart}, kCannotStart},
      {"switched off", true, 0, 0, 0, {}, "Backup is disabled! Please check backup settings!"},
      {"no settings", false, 0, 0, 0, {}, "Backup is disabled! Please check backup settings!"},
  };
  for (const Case& c : cases) {
    LoopRunner loop;
    // The clock is replaced before the controller is made, so the 12 hours are counted from the
    // manual time. The objects are destroyed in reverse order, the controller before the clock.
    kelo::sys::ManualClock clock(1000, 0);
    kelo::sys::ScopedClockOverride use_clock(clock);
    kelo::sys::testing::TempFolder data("controller_backup");
    if (c.settings_file) {
      std::filesystem::create_directories(data / "conf");
      std::ofstream(data / "conf" / "server.ini")
          << "[SRV_ADDR]\r\nHOST=127.0.0.1\r\n[SERVICE]\r\nTCP=" << FreePort(SOCK_STREAM) << "\r\nUDP="
          << FreePort(SOCK_DGRAM) << "\r\n[BACKUP]\r\nACTIVE=" << c.active << "\r\nBACKUP_DIR=" << data.path().string()
          << "\r\n";
    }
    RecordingUi ui;
    FakeBackup backup(c.result);
    ControllerOptions options;
    options.data_path = data.path();
    options.local_addresses = [] { return std::vector<std::string>{"127.0.0.1"}; };
    options.backup = &backup;
    options.job_folder = data / "jobs";
    CController controller(options, ui);
    controller.Start();
    EXPECT_EQ(backup.runs, c.runs_at_start) << c.what;
    EXPECT_EQ(ui.boxes, c.boxes) << c.what;
    EXPECT_EQ(CountLines(testing::ReadFile(controller.log_path().string()), c.log_line), 1u) << c.what;
    // Notice 91 says "disabled" also for a backup that is switched on but failed, and the
    // condition below covers both cases.
    const bool notice_91 = std::any_of(ui.notices.begin(), ui.notices.end(), [](const RecordingUi::Notice& n) {
      return n.text == "Backup is disabled!" && n.failed && n.code == 91;
    });
    EXPECT_EQ(notice_91, c.result != 0 || c.active == 0) << c.what;
    EXPECT_EQ((controller.status() & kSettingMissing) != 0, c.result != 0 || c.active == 0) << c.what;
    // A failed backup is tried again in the next period just like a successful one; only the
    // switch in the settings decides.
    const int each = c.active != 0 ? 1 : 0;
    // The steps end one millisecond before 12 hours, at 12 hours, one millisecond before 24 hours
    // and at 24 hours. With the backup switched on the runs are 1, 2, 2 and 3; switched off they
    // stay 0.
    for (const auto& [advance_ms, runs] : {std::pair<std::uint64_t, int>{12 * kHour - 1, c.runs_at_start},
                                           {1, c.runs_at_start + each},
                                           {12 * kHour - 1, c.runs_at_start + each},
                                           {1, c.runs_at_start + 2 * each}}) {
      clock.Advance(advance_ms);
      controller.RunDueTimers();
      EXPECT_EQ(backup.runs, runs) << c.what;
    }
  }
}

// A set whose opening, status bits and writing are fixed by the test. An entry is kept as
// "level|user|text" even when `writes` makes the call report failure, so the tests see what was
// offered and not only what succeeded.
class FakeDatabase : public IControllerDatabase {
 public:
  FakeDatabase(bool opens, std::uint32_t status, bool writes) : opens_(opens), status_(status), writes_(writes) {}
  bool Open() override {
    ++opened;
    return opens_;
  }
  std::uint32_t status() const override { return status_; }
  bool AddAuditEntry(const AuditEntry& entry) override {
    entries.push_back(std::to_string(entry.level) + "|" + entry.user + "|" + entry.text);
    return writes_;
  }
  int opened = 0;
  std::vector<std::string> entries;

 private:
  bool opens_;
  std::uint32_t status_;
  bool writes_;
};

// The set is opened once at start, after the backup; the controller goes
// on without it. Its own events reach the set as entries in their order,
// and a quiet entry writes only the row.
TEST(ControllerStartTest, TheSetOpensOnceAtStartAndTakesTheControllersEvents) {
  struct Case {
    const char* what;
    bool opens;
    std::uint32_t set_status;
    bool writes;
    std::vector<std::string> entries;
    std::uint32_t status_bits;
    std::string log_line;
    bool audit_notice;
  };
  const std::string kBackupDone = "4|KELO_CONTROLLER|Backup successfully finished!";
  // The backup's entry comes first in each list although the set is opened after the backup:
  // entries made before the opening are not lost. They also arrive at a set that could not be
  // opened.
  const Case cases[] = {
      {"opens", true, 0, true, {kBackupDone, "4|KELO_CONTROLLER|Database online"}, 0, "Database online", false},
      {"fails",
       false,
       kStatementFailed,
       true,
       {kBackupDone, "1|KELO_CONTROLLER|Sorry, can not connect to database, giving up ..."},
       kDatabaseNotReady | kStatementFailed,
       "Sorry, can not connect to database, giving up ...",
       false},
      {"rows fail", true, 0, false, {kBackupDone, "4|KELO_CONTROLLER|Database online"}, 0, "Database online", true},
  };
  for (const Case& c : cases) {
    LoopRunner loop;
    kelo::sys::testing::TempFolder data("controller_set");
    std::filesystem::create_directories(data / "conf");
    std::ofstream(data / "conf" / "server.ini")
        << "[SRV_ADDR]\r\nHOST=127.0.0.1\r\n[SERVICE]\r\nTCP=" << FreePort(SOCK_STREAM) << "\r\nUDP="
        << FreePort(SOCK_DGRAM) << "\r\n[BACKUP]\r\nACTIVE=1\r\nBACKUP_DIR=" << data.path().string() << "\r\n";
    RecordingUi ui;
    FakeBackup backup(0);
    FakeDatabase database(c.opens, c.set_status, c.writes);
    ControllerOptions options;
    options.data_path = data.path();
    options.local_addresses = [] { return std::vector<std::string>{"127.0.0.1"}; };
    options.backup = &backup;
    options.database = &database;
    options.job_folder = data / "jobs";
    CController controller(options, ui);
    controller.Start();
    EXPECT_EQ(database.opened, 1) << c.what;
    EXPECT_EQ(controller.database_ready(), c.opens) << c.what;
    EXPECT_EQ(database.entries, c.entries) << c.what;
    // Only these two bits are compared, since others may be set for reasons that are not part of
    // the case.
    EXPECT_EQ(controller.status() & (kDatabaseNotReady | kStatementFailed), c.status_bits) << c.what;
    EXPECT_EQ(CountLines(testing::ReadFile(controller.log_path().string()), c.log_line), 1u) << c.what;
    const bool audit_notice = std::any_of(ui.notices.begin(), ui.notices.end(),
                                          [](const RecordingUi::Notice& n) { return n.text == "Audit Trail error!"; });
    EXPECT_EQ(audit_notice, c.audit_notice) << c.what;

    // The quiet entry reaches the set as a row with its line end cut off, but the log file must
    // stay without it.
    controller.AddAuditTrailEntry("only the row\n", true, MakeMessage(3, "only the row\n", "someone"), true);
    EXPECT_EQ(database.entries.back(), "3|someone|only the row") << c.what;
    EXPECT_EQ(CountLines(testing::ReadFile(controller.log_path().string()), "only the row"), 0u) << c.what;
  }
}

// The main program's part: it knows "sys" with "geheim" and answers on a
// later turn of the loop.
class FakeUserVerifier : public IUserVerifier {
 public:
  // The answer is posted and not given within the call, as with a real host that replies later.
  // Code that relied on an answer before the return would fail here.
  void VerifyClientUser(std::uint64_t, const std::string& user, const std::string& password, Answer answer) override {
    asked.push_back(user + "|" + password);
    const long result = user == "sys" && password == "geheim" ? 0 : -3;
    events_.CallAfter([answer = std::move(answer), result] { answer(result); });
  }
  void ForgetClient(std::uint64_t) override {}
  std::vector<std::string> asked;

 private:
  // Answers still waiting are dropped together with this handler.
  wxEvtHandler events_;
};

class ControllerVerifyTest : public ControllerServerTest {
 protected:
  void SetUp() override {
    // The base class copies this pointer into the options, so it has to be set before its SetUp.
    user_verifier_ = &verifier_;
    ControllerServerTest::SetUp();
  }
  // The link outlives the controller.
  void TearDown() override { controller_.reset(); }
  FakeUserVerifier verifier_;
};

TEST_F(ControllerVerifyTest, UserChecksGoToTheLinkAndItsAnswerToTheClient) {
  auto values = RunScenario("verify");
  // The literal is in two parts because a hexadecimal escape takes all the hexadecimal digits that
  // follow: "\x110" would be one character. A minus sign ends the escape by itself.
  EXPECT_EQ(values["known"], "sys\x11" "0");
  EXPECT_EQ(values["no_separator"], "sys\x11-3");
  EXPECT_EQ(values["two_separators"], "Müller\x11-3");
  // Without a separator the password is empty and the check is still made. With two, the first one
  // divides the text and the second stays part of the password.
  EXPECT_EQ(verifier_.asked, (std::vector<std::string>{"sys|geheim", "sys|", "Müller|x\x11y"}));
}

TEST_F(ControllerServerTest, WithoutTheLinkAUserCheckGetsNoAnswer) {
  // The next reply the peer reads is the version it asked for afterwards: the check was passed
  // over in silence and the connection stayed open.
  EXPECT_EQ(RunScenario("verify_unanswered")["next_reply"], "1.6.60");
}

// What the job client wrote: the answer's UTF-16 text, or its line as it is.
std::string JobAnswer(const std::string& out) {
  // A line "answer <bytes> <hex>" becomes "text|bytes". The text loses its zero units, so the byte
  // count is kept to show the terminator: "NO_LOAD" has 7 units and one zero unit, which gives
  // "NO_LOAD|16". Other lines, such as "poke 1", are returned unchanged.
  std::istringstream in(out);
  std::string word, bytes, hex;
  in >> word >> bytes >> hex;
  if (word != "answer") return out;
  std::u16string text;
  for (std::size_t i = 0; i + 4 <= hex.size(); i += 4) {
    // The low byte comes first, so the two pairs are swapped: "4e00" is read as 004e, the letter
    // N.
    const auto unit = static_cast<char16_t>(std::stoul(hex.substr(i + 2, 2) + hex.substr(i, 2), nullptr, 16));
    if (unit != 0) text += unit;
  }
  return kelo::text::Utf16ToUtf8(text) + "|" + bytes;
}

class ControllerWithSetTest : public ControllerServerTest {
 protected:
  // Call this before ControllerServerTest::SetUp, which hands the set to the controller. A failed
  // ASSERT in here only leaves this method; the caller goes on.
  void MakeSet(const std::string& sql) {
    set_path_ = data_ / "set.db";
    const auto made = kelo::sqlite::testing::CipherShell(set_path_, "", sql);
    ASSERT_EQ(made.status, 0) << made.output;
    database_ = std::make_unique<testing::FixtureSet>(set_path_);
  }
  // The row counts of two tables, taken before and after a scenario to show that it wrote nothing.
  // A table that had been dropped would change the output as well.
  std::string Rows() const {
    return kelo::sqlite::testing::CipherShell(
               set_path_, "", "SELECT count(*) FROM tblInstruments; SELECT count(*) FROM tblProcess;")
        .output;
  }

  // The label program's or the release dialog's part, run to its end.
  std::string RunJobClient(std::vector<std::string> arguments) {
    const std::string out = (data_ / "job_client.out").string();
    // An answer left by an earlier call must not be taken for this one's if the client fails to
    // write.
    std::remove(out.c_str());
    // PythonPeer starts a Python interpreter, which replaces itself with the job client. The
    // process that is waited for and its exit code are therefore the client's own.
    arguments.insert(arguments.begin(), {"-c", "import os, sys; os.execv(sys.argv[1], sys.argv[1:])", JOB_CLIENT,
                                         out, controller_->job_server()->socket_path().string()});
    PythonPeer client(arguments);
    EXPECT_TRUE(loop_.RunUntil([&] { return client.Ended(); }));
    EXPECT_EQ(client.ExitCode(), 0);
    return JobAnswer(testing::ReadFile(out));
  }

  std::filesystem::path set_path_;
};

class ControllerReadTest : public ControllerWithSetTest {
 protected:
  void SetUp() override {
    // The material tables are created but stay empty, so the scan code of the scenario finds no
    // material.
    MakeSet(testing::ChecksFixtureSql() +
            "CREATE TABLE tblMaterialManufacturer(ManufacturerID INTEGER PRIMARY KEY, ManufacturerCode TEXT,"
            " ManufacturerName TEXT, ManufacturerLink TEXT);"
            "CREATE TABLE tblMaterial(MatID INTEGER PRIMARY KEY, MatScanCode TEXT, MatDescription TEXT,"
            " fkManufacturerID INTEGER);");
    ControllerServerTest::SetUp();
  }
};

TEST_F(ControllerReadTest, ChecksSearchAndMaterialsAreAnsweredFromTheSetOverTheSocket) {
  const std::string before = Rows();
  auto values = RunScenario("reads");
  const std::string& usage = values["usage"];
  // The answer is "OK:" followed by the XML, which is why the document is checked from position 3.
  ASSERT_EQ(usage.substr(0, 3), "OK:");
  EXPECT_NE(usage.find("<Charge format='FMT_KELO' nr='K100001' id='none' name ='134 °C O&apos;Neil &amp; &lt;Co&gt;'>"),
            std::string::npos)
      << usage;
  EXPECT_TRUE(testing::PassesXmllint(usage.substr(3)));
  // The fixture's expiry dates lie in the past of any run after them.
  EXPECT_EQ(values["usage_hostile"], "EXPIRED");
  EXPECT_EQ(values["assignment"], "NO_RELEASE");
  EXPECT_EQ(values["search"], "Müller,Anna,1970-02-01");
  const std::string& material = values["material"];
  EXPECT_NE(material.find("<MatCheckJob option='2' error='#ERROR'><Material format='EAN'><MatID>#MATID</MatID>"
                          "<MatScanCode>S&amp;1</MatScanCode>"),
            std::string::npos)
      << material;
  EXPECT_TRUE(testing::PassesXmllint(material));
  EXPECT_EQ(values["after"], "1.6.60");
  EXPECT_TRUE(loop_.RunUntil([&] { return controller_->server().client_count() == 0; }));
  // The checks and searches only read, also with a text that tries to end the SQL statement and
  // drop a table.
  EXPECT_EQ(Rows(), before);
  const std::string log = Log();
  EXPECT_EQ(CountLines(log, "Error: Charge number is NOT released: K100002"), 1u);
  // The whole hostile text appears in the log as the value that was looked for, so it was handled
  // as data and not as SQL.
  EXPECT_EQ(CountLines(log, "Error: expiration date has exceeded: x'); DROP TABLE tblInstruments; --"), 1u);
  EXPECT_EQ(CountLines(log, "Unknown request from client"), 0u);
}

TEST_F(ControllerServerTest, ChecksWithoutTheSetAreRefusedAndLogged) {
  // The same scenario as with the set: the checks say "NA" and the search finds nothing, but the
  // connection goes on serving.
  auto values = RunScenario("reads");
  EXPECT_EQ(values["usage"], "NA");
  EXPECT_EQ(values["assignment"], "NA");
  EXPECT_EQ(values["search"], "");
  EXPECT_EQ(values["after"], "1.6.60");
  const std::string log = Log();
  // The scenario makes two usage checks, an ordinary one and a hostile one, so this line appears
  // twice.
  EXPECT_EQ(CountLines(log, "Usage check not possible: the database set is closed"), 2u);
  EXPECT_EQ(CountLines(log, "Assignment check not possible: the database set is closed"), 1u);
  EXPECT_EQ(CountLines(log, "Error: Charge number does NOT exist: K100002"), 1u);
}

class ControllerJobServerTest : public ControllerWithSetTest {
 protected:
  void SetUp() override {
    MakeSet(testing::LabelFixtureSql());
    ControllerServerTest::SetUp();
    // The job tests use the job server without asking again, so the fixture stops here if there is
    // none.
    ASSERT_NE(controller_->job_server(), nullptr);
  }
};

TEST_F(ControllerJobServerTest, TheRunningControllerServesLabelAndReleaseJobs) {
  struct stat folder{};
  ASSERT_EQ(::stat((data_ / "jobs").c_str(), &folder), 0);
  // Only the owner may enter the folder, so other users of the machine cannot reach the socket in
  // it.
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  EXPECT_EQ(controller_->job_server()->socket_path(), data_ / "jobs" / kJobServiceName);

  const std::string labels = RunJobClient({"STD_LabelJob", "request", "B204718"});
  std::size_t count = 0;
  // Each search begins one character after the last find, so every opening tag is counted once.
  for (std::size_t at = labels.find("<Label>"); at != std::string::npos; at = labels.find("<Label>", at + 1)) ++count;
  EXPECT_EQ(count, 3u) << labels;
  // The byte count that JobAnswer put after the last bar is cut off, because it is not part of the
  // XML.
  EXPECT_TRUE(testing::PassesXmllint(labels.substr(0, labels.rfind('|'))));
  EXPECT_EQ(RunJobClient({"STD_LabelJob", "request", "2047183"}), "NO_LOAD|16");
  // 19 characters and the zero unit make 20 * 2 = 40 bytes.
  EXPECT_EQ(RunJobClient({"STD_LabelJob", "request", "N204718"}), "NO_PRINTING_ENABLED|40");

  controller_->job_server()->jobs().Put("rec1.dat", u"<OrlanData><ReleaseJob>O'Brien</ReleaseJob></OrlanData>");
  EXPECT_EQ(RunJobClient({"STD_ReleaseJob", "request", "rec1.dat"}),
            "<OrlanData><ReleaseJob>O'Brien</ReleaseJob></OrlanData>|112");
  // A job that does not exist is answered with an empty text: just the zero unit, 2 bytes.
  EXPECT_EQ(RunJobClient({"STD_ReleaseJob", "request", "never.dat"}), "|2");

  std::vector<std::u16string> released;
  controller_->SetRequestHandler(kStoreReleaseJob, [&](const ClientRequest& request) {
    // The request comes from the job server and not from a client's connection, which the number 0
    // shows.
    EXPECT_EQ(request.connection, 0u);
    released.push_back(request.text);
  });
  EXPECT_EQ(RunJobClient({"STD_ReleaseJob", "poke", "rec1.dat", "<OrlanData><ReleaseJob>Müller</ReleaseJob></OrlanData>"}),
            "poke 1\n");
  // The client reports success although the server refuses the execute.
  EXPECT_EQ(RunJobClient({"STD_ReleaseJob", "execute"}), "execute 1\n");
  EXPECT_TRUE(loop_.RunUntil([&] { return !released.empty(); }));
  EXPECT_EQ(released, std::vector<std::u16string>{u"<OrlanData><ReleaseJob>Müller</ReleaseJob></OrlanData>"});
  // The execute is sent without waiting: the server's count shows its refusal.
  EXPECT_TRUE(loop_.RunUntil([&] { return controller_->job_server()->refused_count() == 1; }));
}

// The release fixture with two documented charges, one of them outside
// the record folder, and the settings naming that folder.
class ControllerWriteTest : public ControllerWithSetTest {
 protected:
  // The set is built by the release fixture's own function, so MakeSet is not used and path and
  // set are assigned here. Everything has to be in place before the base class's SetUp at the end
  // starts the controller.
  void SetUp() override {
    set_path_ = data_ / "set.db";
    std::string reason;
    ASSERT_TRUE(assign::testing::MakeReleaseFixture(set_path_, reason)) << reason;
    std::filesystem::create_directories(records());
    std::ofstream(records() / "x.pdf", std::ios::binary) << "%PDF-1.4 K000001";
    // The file exists and can be read, so only its place outside the record folder can be the
    // reason for not sending it.
    std::ofstream(data_ / "outside.pdf") << "secret";
    std::filesystem::create_directories(data_ / "program" / "cli_inst");
    std::ofstream(data_ / "program" / "cli_inst" / "keloassign-client-en.deb", std::ios::binary) << "!<arch>\npackage";
    const auto made = kelo::sqlite::testing::CipherShell(
        set_path_, "",
        "INSERT INTO tblProcess(ProcID,ProcKeloID,ProcPDFFile) VALUES(50,'K000001','" + (records() / "x.pdf").string() +
            "'),(52,'K000003','" + (data_ / "outside.pdf").string() +
            "');"
            "INSERT INTO tblMaterialManufacturer(ManufacturerID,ManufacturerName) VALUES(1,'Hartmann');"
            "INSERT INTO tblMaterial(MatID,MatDescription,fkManufacturerID) VALUES(3,'Tupfer',1);");
    ASSERT_EQ(made.status, 0) << made.output;
    database_ = std::make_unique<testing::FixtureSet>(set_path_);
    std::filesystem::create_directories(gdt());
    // These sections are written into the settings file by WriteIni, which the base class's SetUp
    // calls.
    more_ini_ = "[RECORDFOLDER]\r\nUNC=" + records().string() + "\r\n[GDT]\r\nPATH=" + gdt().string() + "\r\n";
    ControllerServerTest::SetUp();
  }
  std::filesystem::path records() const { return data_ / "records"; }
  std::filesystem::path gdt() const { return data_ / "gdt"; }
  // A separate shell reads the file, so it sees only what the controller has committed.
  std::string Query(const std::string& sql) const { return kelo::sqlite::testing::CipherShell(set_path_, "", sql).output; }
};

TEST_F(ControllerWriteTest, AssignmentHistoryDocumentAndPackageAreServedOverTheSocket) {
  auto values = RunScenario("writes");
  EXPECT_EQ(values["assigned"], "OK");
  // The doctor's name contains an apostrophe and arrives in the table unchanged.
  EXPECT_EQ(Query("SELECT PatNachname, PatBirthday FROM tblPatients; SELECT * FROM tblPatientProcess;"
                  " SELECT PatVDDSDoctor FROM tblPatVDDS;"),
            "Muster|1970-02-01\n1|50|0|0|0\nDr. O'Zahn\n");
  // The expected history is made by calling the function directly on the same set after the
  // assignment. This checks that the text crosses the socket unchanged; the search for K000001
  // makes sure that it is not empty on both sides.
  const assign::HistoryAnswer history = assign::PatientHistory(
      {database_->connection(), false, [](const std::string&) {}}, "ALL:Muster,Eva:1970-02-01:");
  EXPECT_NE(history.text.find("K000001"), std::string::npos) << history.text;
  EXPECT_EQ(values["history"], Hex(Bytes(history.text.begin(), history.text.end())));
  EXPECT_EQ(values["history_length"], "True");
  EXPECT_EQ(values["document"], "%PDF-1.4 K000001");
  EXPECT_EQ(values["outside_bytes"], "0");
  const std::string package = "!<arch>\npackage";
  EXPECT_EQ(values["package"], Hex(Bytes(package.begin(), package.end())));
  EXPECT_EQ(values["after"], "1.6.60");
  EXPECT_TRUE(loop_.RunUntil([&] { return controller_->server().client_count() == 0; }));
  const std::string log = Log();
  EXPECT_EQ(CountLines(log, "Unknown request from client"), 0u);
  EXPECT_EQ(CountLines(log, " --> Socket closed"), 3u);
}

TEST_F(ControllerWriteTest, AGdtClientsAssignmentOverTheSocketLeavesItsGdtFile) {
  auto values = RunScenario("gdt_assignment");
  EXPECT_EQ(values["assigned"], "OK");
  EXPECT_EQ(values["after"], "1.6.60");
  std::vector<std::filesystem::path> files;
  // The client has its answer before the file need be there, so the folder is listed anew on each
  // turn until something appears.
  EXPECT_TRUE(loop_.RunUntil([&] {
    files.assign(std::filesystem::directory_iterator(gdt()), std::filesystem::directory_iterator());
    return !files.empty();
  }));
  ASSERT_EQ(files.size(), 1u);
  const std::string name = files[0].filename().string();
  EXPECT_EQ(name.rfind("KELOGDT", 0), 0u) << name;
  EXPECT_EQ(name.substr(name.size() - 7), "001.gdt") << name;
  const std::string x = (records() / "x.pdf").string();
  const std::string fields = assign::testing::CheckedGdtFields(files[0]);
  // The comparison starts at field 3000, leaving out the fields before it. If that field were
  // missing, find would return npos and substr would throw. Field 6226 gives the number of 6228
  // lines that follow: 3, two charges and one material.
  EXPECT_EQ(fields.substr(fields.find("\n3000 ")),
            "\n3000 4711\n3101 M\u00fcller\n3102 J\u00fcrgen\n3103 07031961\n3105 A123\n8402 SEA01\n6200 04052016\n"
            "6201 090807\n6227 Zugeordnetes Sterilgut\n6226 3\n"
            "6228 Sterilgutcharge K000001\n6302 K000001\n6303 PDF/A\n6304 Signiertes Hygienedokument, ChargenNr: K000001\n"
            "6305 " + x + "\n6228 Sterilgutcharge K000001\n6302 K000001\n6303 PDF/A\n"
            "6304 Signiertes Hygienedokument, ChargenNr: K000001\n6305 " + x + "\n6228 Material: Tupfer, Hartmann\n");
  EXPECT_EQ(controller_->status() & (assign::kStatusStatementFailed | assign::kStatusGdtFailed), 0u);
  const std::string log = Log();
  EXPECT_EQ(CountLines(log, "Unknown request from client"), 0u);
  EXPECT_EQ(CountLines(log, "Unable to get GDT data"), 0u);
}

TEST_F(ControllerWriteTest, APokedReleaseIsStoredAndItsBitsReachTheStatusWord) {
  struct Case {
    std::map<std::string, std::string> changes;
    std::uint32_t bits;
  };
  // The second case names a user the fixture does not know, and the bit for it is expected in the
  // status word.
  const Case cases[] = {{{}, 0}, {{{"User", "Niemand, Nils"}}, assign::kStatusUserNotFound}};
  for (const Case& c : cases) {
    // The status word keeps its bits until they are cleared, so each case starts from zero.
    controller_->ClearStatus(~0u);
    const std::string before = Query("SELECT count(*) FROM tblLoad;");
    EXPECT_EQ(RunJobClient({"STD_ReleaseJob", "poke", "rec1.dat", assign::testing::ReleaseJobText(c.changes)}),
              "poke 1\n");
    // The release is stored after the poke has been answered. Either sign ends the wait: a bit in
    // the status word or a new row in the load table.
    EXPECT_TRUE(loop_.RunUntil([&] {
      return controller_->status() != 0 || Query("SELECT count(*) FROM tblLoad;") != before;
    })) << c.bits;
    EXPECT_EQ(controller_->status() & (assign::kStatusUserNotFound | assign::kStatusStatementFailed), c.bits);
  }
  EXPECT_EQ(Query("SELECT fkLoadID, fkInstrID FROM tblLoadInstrument WHERE fkLoadID = 8;"
                  " SELECT fkProcLoadID FROM tblProcess WHERE ProcID = 12;"),
            "8|10\n8|20\n8|50\n9\n");
}

}  // namespace
}  // namespace kelo::controller

// The standard headers need not declare this variable. It has to be declared outside the
// namespaces, or it would name a different variable.
extern char** environ;

namespace kelo::controller {
namespace {

// The scripted XML host of the link's tests as a process of the test's own,
// started once its socket answers: the file stands from the bind, before
// the host listens.
class HostProcess {
 public:
  // The constructor returns once the host answers on its socket, or after 30 seconds without
  // success; the caller has to ask started(). The loop keeps running during the wait.
  HostProcess(const std::string& socket, const std::string& script, LoopRunner& loop) : socket_(socket) {
    const std::string program = std::string(KELO_BIN_DIR) + "/controller_link_scripted_host";
    // posix_spawn wants pointers to non-const characters and a null pointer at the end of the
    // list. It does not change the strings, which live until the call is over.
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(socket.c_str()),
                            const_cast<char*>(script.c_str()), nullptr};
    started_ = posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) == 0 &&
               loop.RunUntil([&] { return SocketAnswers(socket_); }, std::chrono::seconds(30));
  }
  ~HostProcess() {
    // Without a started process the id is still -1, and kill with -1 would signal every process
    // this user may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    // A killed child stays in the process table until its parent has waited for it.
    waitpid(pid_, nullptr, 0);
  }
  // The object owns its process; a copy would kill and await the same id a second time.
  HostProcess(const HostProcess&) = delete;
  HostProcess& operator=(const HostProcess&) = delete;
  bool started() const { return started_; }

 private:
  std::string socket_;
  pid_t pid_ = -1;
  bool started_ = false;
};

// The set's audit rows as "level|text".
class AuditedSet : public testing::FixtureSet {
 public:
  // The rows go into the test's own vector, so they can be read without asking the set. The vector
  // must live for as long as the controller can still add entries.
  AuditedSet(const std::filesystem::path& file, std::vector<std::string>& rows) : FixtureSet(file), rows_(rows) {}
  bool AddAuditEntry(const AuditEntry& entry) override {
    rows_.push_back(std::to_string(entry.level) + "|" + entry.text);
    return true;
  }

 private:
  std::vector<std::string>& rows_;
};

// The controller with its set open links to the scripted host, which
// answers the clients' user checks.
class ControllerLinkTest : public ControllerWithSetTest {
 protected:
  // Without a script no host listens.
  void StartWith(const std::string& script, bool connects = true) {
    // The link's own log goes below this folder, so AllLogs finds the files of this test and of no
    // other.
    setenv("XDG_STATE_HOME", (data_ / "state").c_str(), 1);
    // The host has to listen before the controller starts, or the first connect would fail.
    if (!script.empty()) StartHost(script);
    ControllerLinkOptions link;
    link.link.socket_path = Socket();
    link.log_level = 2;
    link.failure_delay.step = std::chrono::milliseconds(400);
    // A host that never answers holds the link's end no longer than this.
    link.link.call_bound = std::chrono::milliseconds(1500);
    link.link.idle_check = std::chrono::milliseconds(300);
    link.sync = sync_timings_;
    link.release_program = release_program_;
    xml_host_ = link;
    MakeSet("CREATE TABLE tblInstruments(InstrumentID INTEGER PRIMARY KEY);" + more_sql_);
    // MakeSet writes the file and opens a plain set on it; this replaces that set with one that
    // also records the audit rows.
    database_ = std::make_unique<AuditedSet>(set_path_, audits_);
    // This starts the controller. The class's own SetUp only prepares the environment, so that a
    // test can still choose its script, tables and settings before it calls StartWith.
    ControllerWithSetTest::SetUp();
    ASSERT_NE(controller_->xml_host_link(), nullptr);
    const link::PramixLinkState end = connects ? link::PramixLinkState::kConnected : link::PramixLinkState::kConnectFailed;
    // The comparison uses the order of the link's states: the wait also ends when the link has
    // gone beyond the expected one.
    ASSERT_TRUE(loop_.RunUntil([&] { return controller_->xml_host_link()->state() >= end; }));
  }
  void StartHost(const std::string& script) {
    host_ = std::make_unique<HostProcess>(Socket(), script, loop_);
    ASSERT_TRUE(host_->started());
  }
  // The link reads the main program's settings (RemoteRelease) from the
  // user's registry: each test keeps a registry of its own, so that tests
  // running side by side never see each other's settings.
  void SetUp() override {
    // The earlier value is kept so that TearDown can restore it, as the environment belongs to the
    // whole test process and not to one test.
    if (const char* shared = std::getenv("KELO_REGISTRY_DIR")) shared_registry_ = shared;
    setenv("KELO_REGISTRY_DIR", (data_ / "registry").c_str(), 1);
  }
  void TearDown() override {
    // The controller and its link end first, while the host and the folders of this test still
    // exist.
    controller_.reset();
    unsetenv("XDG_STATE_HOME");
    if (shared_registry_)
      setenv("KELO_REGISTRY_DIR", shared_registry_->c_str(), 1);
    else
      unsetenv("KELO_REGISTRY_DIR");
  }
  std::string Socket() const { return (data_ / "host" / "automation").string(); }
  // Every log the controller and its link wrote.
  std::string AllLogs() {
    std::string text = Log();
    std::error_code error;
    // With an error code a folder that is missing gives an empty walk instead of an exception.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data_ / "state", error))
      if (entry.is_regular_file()) text += testing::ReadFile(entry.path().string());
    return text;
  }
  // The script reports "answer|seconds": from "eve|0.41" this takes 0.41, and Answer takes "eve".
  static double Seconds(const std::string& timed) { return std::stod(timed.substr(timed.find('|') + 1)); }
  static std::string Answer(const std::string& timed) { return timed.substr(0, timed.find('|')); }

  std::unique_ptr<HostProcess> host_;
  std::optional<std::string> shared_registry_;
  std::vector<std::string> audits_;
  // Further tables of the set.
  std::string more_sql_;
  // The main program is not paced in the tests.
  SyncTimings sync_timings_{std::chrono::milliseconds(0)};
  std::filesystem::path release_program_;
};

TEST_F(ControllerLinkTest, UserChecksAreAnsweredByTheHostAndRepeatedFailuresOfOneUserWait) {
  StartWith("answer");
  auto values = RunScenario("verify_host");
  EXPECT_EQ(values["known"], "sys\x11" "0");
  for (int attempt = 0; attempt < 5; ++attempt)
    EXPECT_EQ(Answer(values["eve_" + std::to_string(attempt)]), "eve\x11-2147023570") << attempt;
  // Three failures are answered at once, the fourth waits one step, the
  // fifth two.
  EXPECT_LT(Seconds(values["eve_2"]), 0.35);
  // The step is set to 400 ms, so the fourth failure waits at least 0.4 s and the fifth at least
  // 0.8 s.
  EXPECT_GE(Seconds(values["eve_3"]), 0.4);
  EXPECT_GE(Seconds(values["eve_4"]), 0.8);
  EXPECT_EQ(Answer(values["other"]), "sys\x11-2147023570");
  // The wait belongs to one user: another name is answered without delay although it fails too.
  EXPECT_LT(Seconds(values["other"]), 0.35);
  EXPECT_EQ(controller_->xml_host_link()->PendingChecks(), 0u);
  const std::string logs = AllLogs();
  // The log must be shown to have been written, or the search for passwords below would succeed on
  // an empty text.
  EXPECT_NE(logs.find("Request "), std::string::npos) << "the link's long log is written";
  for (const char* password : {"geheim", "guess0", "guess4", "wrong"})
    EXPECT_EQ(logs.find(password), std::string::npos) << password;
}

TEST_F(ControllerLinkTest, AClientGoneBeforeTheHostAnswersLeavesNoCheckAndOthersAreServedMeanwhile) {
  StartWith("hang");
  const std::string result = (data_ / "result_gone").string();
  // The peer is started by hand because RunScenario returns only after its end, and here the link
  // has to be looked at while the check is still open.
  PythonPeer peer({ControllerTestingScript("client_peer.py"), result, "verify_gone", std::to_string(tcp_port_),
                   std::to_string(udp_port_), Hex(key_)});
  CControllerLink& link = *controller_->xml_host_link();
  EXPECT_TRUE(loop_.RunUntil([&] { return link.PendingChecks() == 1 && link.VerificationCount() == 1; }));
  ASSERT_TRUE(loop_.RunUntil([&] { return peer.Ended(); }));
  EXPECT_EQ(peer.ExitCode(), 0);
  // The version was answered while the host left the user check hanging: waiting for the host does
  // not stop the other requests.
  EXPECT_EQ(testing::ReadFile(result), "version=1.6.60\n");
  EXPECT_TRUE(loop_.RunUntil([&] { return link.PendingChecks() == 0 && link.VerificationCount() == 0; }));
}

}  // namespace
}  // namespace kelo::controller

namespace kelo::controller {
namespace {

// The second of these texts spans two lines, so the log is searched for its first line, while the
// audit row is compared as a whole.
constexpr char kConnectedText[] = "Success: Connection to KeloDesk established.";
constexpr char kNoConnectionText[] = "Error when connecting to KeloDesk!\nCan't establish a data conection to KeloDesk!";

// The link's 30 minutes pass on a clock of the test's.
class ControllerLinkControlTest : public ControllerLinkTest {
 protected:
  // Advancing the clock alone starts nothing; the due timers are run by hand right after it.
  void Tick(std::uint64_t ms) {
    clock_.Advance(ms);
    controller_->RunDueTimers();
  }
  // The clock is set up with the test object, before StartWith starts the controller, so all its
  // periods begin on manual time.
  kelo::sys::ManualClock clock_{1000, 0};
  kelo::sys::ScopedClockOverride use_clock_{clock_};
};

TEST_F(ControllerLinkControlTest, AConnectIsAuditedAsksForTheUsersAndEveryThirtyMinutesAgain) {
  StartWith("answer");
  CControllerLink& link = *controller_->xml_host_link();
  // A start is counted when the users are asked for, a list when they have arrived; the second
  // therefore needs the loop.
  ASSERT_TRUE(loop_.RunUntil([&] { return link.user_lists() == 1; }));
  EXPECT_EQ(link.sync_starts(), 1);
  EXPECT_EQ(CountLines(Log(), kConnectedText), 1u);
  EXPECT_EQ(std::count(audits_.begin(), audits_.end(), std::string("4|") + kConnectedText), 1);
  EXPECT_EQ(controller_->status() & kLinkFailed, 0u);
  // One millisecond short of the period nothing may start; the next one starts the second
  // synchronisation.
  Tick(kSyncPeriodMs - 1);
  EXPECT_EQ(link.sync_starts(), 1);
  Tick(1);
  EXPECT_EQ(link.sync_starts(), 2);
  ASSERT_TRUE(loop_.RunUntil([&] { return link.user_lists() == 2; }));

  // A host gone and back: the link thread connects anew by itself and the
  // next tick's users arrive.
  host_.reset();
  StartHost("answer");
  const auto started = std::chrono::steady_clock::now();
  auto last_tick = started;
  // Two times run side by side. The link thread needs real time to connect again, while the period
  // passes on the manual clock. A tick that falls into the gap without connection starts no
  // synchronisation, so a whole period is ticked each real second until one brings the users.
  EXPECT_TRUE(loop_.RunUntil([&] {
    if (std::chrono::steady_clock::now() - last_tick >= std::chrono::seconds(1)) {
      last_tick = std::chrono::steady_clock::now();
      Tick(kSyncPeriodMs);
    }
    return link.user_lists() == 3;
  }));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
}

// The log window's "Manual sync": while the connect's synchronisation
// waits for the host it is told as running; once that one has timed out a
// new one starts.
TEST_F(ControllerLinkControlTest, AManualSyncStartsOneUnlessOneRuns) {
  StartWith("hang");
  CControllerLink& link = *controller_->xml_host_link();
  // The script never answers, so the synchronisation started by the connect stays open for as long
  // as the test needs it.
  ASSERT_TRUE(loop_.RunUntil([&] { return link.sync_starts() == 1 && link.sync_running(); }));
  controller_->ManualSync();
  EXPECT_EQ(link.sync_starts(), 1);
  ASSERT_FALSE(ui_.notices.empty());
  EXPECT_EQ(ui_.notices.back().text, "Syncronization already running.");
  EXPECT_TRUE(ui_.notices.back().failed);
  EXPECT_EQ(ui_.notices.back().code, 100);
  // The host will not end the synchronisation, so the time-out of its stage has to do it, which
  // frees the way for the next start.
  Tick(static_cast<std::uint64_t>(sync_timings_.stage_timeout.count()) + 1);
  ASSERT_FALSE(link.sync_running());
  controller_->ManualSync();
  EXPECT_EQ(link.sync_starts(), 2);
  EXPECT_TRUE(link.sync_running());
}

TEST_F(ControllerLinkControlTest, AFailedConnectIsAuditedAndTicksWithoutConnectionOnlyTellIt) {
  StartWith("", false);
  CControllerLink& link = *controller_->xml_host_link();
  // The controller starts without a host. A connect that fails must not keep it from running.
  EXPECT_EQ(CountLines(Log(), "Error when connecting to KeloDesk!"), 1u);
  EXPECT_EQ(std::count(audits_.begin(), audits_.end(), std::string("1|") + kNoConnectionText), 1);
  EXPECT_NE(controller_->status() & kLinkFailed, 0u);
  const auto link_notices = [&] {
    return std::count_if(ui_.notices.begin(), ui_.notices.end(),
                         [](const RecordingUi::Notice& n) { return n.text == "No connection to KeloDesk!" && n.failed; });
  };
  EXPECT_EQ(link_notices(), 1);
  // A later tick repeats the log line and the notice but not the audit row, so a long outage does
  // not fill the audit trail.
  Tick(kSyncPeriodMs);
  EXPECT_EQ(CountLines(Log(), "Error when connecting to KeloDesk!"), 2u);
  EXPECT_EQ(std::count(audits_.begin(), audits_.end(), std::string("1|") + kNoConnectionText), 1);
  EXPECT_EQ(link.sync_starts(), 0);
  EXPECT_EQ(link_notices(), 2);
}

}  // namespace
}  // namespace kelo::controller

namespace kelo::controller {
namespace {

TEST_F(ControllerLinkControlTest, ACheckTheHostLeavesUnansweredIsDroppedAfterTheReplyTimeOut) {
  StartWith("hang");
  const std::string result = (data_ / "result_expired").string();
  PythonPeer peer({ControllerTestingScript("client_peer.py"), result, "verify_gone", std::to_string(tcp_port_),
                   std::to_string(udp_port_), Hex(key_)});
  CControllerLink& link = *controller_->xml_host_link();
  ASSERT_TRUE(loop_.RunUntil([&] { return link.PendingChecks() == 1; }));
  // Up to the last millisecond the check must stay, because the host may still answer; at the full
  // time it is dropped from both counts.
  Tick(std::chrono::duration_cast<std::chrono::milliseconds>(link::CPramixReplies::kReplyTimeout).count() - 1);
  EXPECT_EQ(link.PendingChecks(), 1u);
  Tick(1);
  EXPECT_EQ(link.PendingChecks(), 0u);
  EXPECT_EQ(link.VerificationCount(), 0u);
  // The line names the user whose check was given up.
  EXPECT_EQ(CountLines(Log(), "The main program did not answer the user check of sys"), 1u);
  EXPECT_TRUE(loop_.RunUntil([&] { return peer.Ended(); }));
}

}  // namespace
}  // namespace kelo::controller

namespace kelo::controller {
namespace {

// Writes into the registry of the running test, which KELO_REGISTRY_DIR selects. A test may call
// it while the controller runs: the cases below change the value without a restart and expect the
// new behaviour.
void SetRemoteRelease(DWORD value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Quorvane\\Kelo\\PramixLnk", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(key, "RemoteRelease", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST_F(ControllerLinkTest, HostNotificationsBecomeRequestsAndReleaseTasksAsTheRemoteReleaseSays) {
  // The first synchronisation's record list admits no release task that
  // the cases' lists would then find taken.
  SetRemoteRelease(0);
  StartWith("answer");
  // The first synchronisation's device list is over before the cases.
  ASSERT_TRUE(loop_.RunUntil([&] { return controller_->xml_host_link()->user_stages_ended() == 1; }));
  // A condition that is never true simply lets the loop run for the whole second, so that late
  // messages of the first synchronisation are over before the handlers are set.
  loop_.RunUntil([] { return false; }, std::chrono::milliseconds(1000));
  std::vector<std::string> requests, tasks;
  controller_->SetRequestHandler(kLinkRecordContent, [&](const ClientRequest& request) {
    requests.push_back(kelo::text::Utf16ToUtf8(request.text));
  });
  controller_->SetReleaseTaskHandler([&](const std::string& task) { tasks.push_back(task); });
  // With the value 1 the started record becomes a request and two other notifications become
  // release tasks. With 0 there is no request, and only the available PDF becomes a task.
  const struct {
    DWORD remote_release;
    std::vector<std::string> requests;
    std::vector<std::string> tasks;
  } cases[] = {{1, {"R/1.vsf$RecordStart"}, {"R/2.vsf$ReleaseTriggered", "R/3.vsf$ClearingRequest"}},
               {0, {}, {"R/4.vsf$PdfClearingAvailable"}}};
  CControllerLink& link = *controller_->xml_host_link();
  for (const auto& c : cases) {
    SetRemoteRelease(c.remote_release);
    // The lists are emptied before the host is asked, so that no answer of this case can be lost.
    requests.clear();
    tasks.clear();
    ASSERT_TRUE(link.RequestDeviceList());
    ASSERT_TRUE(link.RequestRecordList());
    EXPECT_TRUE(loop_.RunUntil([&] { return tasks.size() == c.tasks.size(); })) << c.remote_release;
    // Whatever else would come comes meanwhile.
    loop_.RunUntil([] { return false; }, std::chrono::milliseconds(1500));
    // The order in which the tasks arrive is not part of the expectation.
    std::sort(tasks.begin(), tasks.end());
    EXPECT_EQ(requests, c.requests) << c.remote_release;
    EXPECT_EQ(tasks, c.tasks) << c.remote_release;
  }
}

}  // namespace
}  // namespace kelo::controller

namespace kelo::controller {
namespace {

constexpr char kUserTables[] =
    "CREATE TABLE tblUser(UserID INTEGER PRIMARY KEY, UserName TEXT, UserFirstName TEXT, UserTitle TEXT,"
    " UserPosition TEXT, UserGroup TEXT, UserKeloID TEXT, UserIsKeloUser INTEGER, UserText TEXT,"
    " UserPWValidator TEXT, UserDeleted INTEGER, UserCreatedTS TEXT);"
    "CREATE TABLE tblUpdateExch(UpdID INTEGER PRIMARY KEY, UpdTableName TEXT, UpdItemID INTEGER, UpdAction TEXT,"
    " UpdSource TEXT, UpdTarget TEXT);";

// Empty columns appear as nothing between two bars, as in "U9|gone||1". The last line is the
// number of rows in the exchange table.
std::string UserRows(const std::filesystem::path& set) {
  return kelo::sqlite::testing::CipherShell(set, "",
                                            "SELECT UserKeloID, UserText, UserGroup, UserDeleted FROM tblUser"
                                            " ORDER BY UserKeloID; SELECT count(*) FROM tblUpdateExch;")
      .output;
}

TEST_F(ControllerLinkTest, TheUserStageWritesTheMainProgramsUsersAndThenAsksForTheDevices) {
  // U2 is there but marked deleted, and U9 is there but unknown to the host. Together with the new
  // U1 this covers the three ways a user can change.
  more_sql_ = std::string(kUserTables) +
              "INSERT INTO tblUser(UserKeloID, UserText, UserDeleted) VALUES('U2', 'old', 1), ('U9', 'gone', 0);";
  StartWith("answer");
  CControllerLink& link = *controller_->xml_host_link();
  ASSERT_TRUE(loop_.RunUntil([&] { return link.user_stages_ended() == 1; }));
  // U9, whom the main program no longer lists, is marked deleted.
  EXPECT_EQ(UserRows(set_path_), "U1|O'Neil Anna|Freigabe|0\nU2|Kurz Ben|Freigabe|0\nU9|gone||1\n1\n");
  EXPECT_EQ(CountLines(Log(), "KeloDesk user detected: 2"), 1u);
  // The device list followed: its notification's record is stored.
  EXPECT_TRUE(loop_.RunUntil([&] { return link.StoredList("R/1.vsf", 7000).Count() > 0; }));
}

}  // namespace
}  // namespace kelo::controller

namespace kelo::controller {
namespace {

// A whole synchronisation against the scripted host.
class ControllerSyncTest : public ControllerLinkControlTest {
 protected:
  // The tables are created first and the case's own rows are inserted after them. Both have to be
  // set before StartWith, which makes the set.
  void StartSync(const std::string& script, const std::string& before = "") {
    more_sql_ = std::string(testing::kSyncTables) + before;
    StartWith(script);
  }
  std::string Tables(const std::string& sql) const {
    return kelo::sqlite::testing::CipherShell(set_path_, "", sql).output;
  }
  // The log without the lines of each record's content.
  std::size_t LogLines(const std::string& part) { return CountLines(Log(), part); }
};

// Device and user are shown by their names in the main program and not by row numbers, so the
// result does not depend on the order in which rows were inserted. The last number counts the
// records marked as finished.
constexpr char kSyncedTables[] =
    "SELECT UserKeloID, UserText, UserDeleted FROM tblUser ORDER BY UserKeloID;"
    "SELECT DevKeloID, DevName, DevLabelPrint, DevDeleted FROM tblDevices ORDER BY DevKeloID;"
    "SELECT ProcDatafile, ProcKeloID, ProcStart, fkProcStatus,"
    " (SELECT DevKeloID FROM tblDevices WHERE DevID=fkProcDeviceID),"
    " (SELECT UserKeloID FROM tblUser WHERE UserID=fkProcPersID) FROM tblProcess ORDER BY ProcDatafile;"
    "SELECT count(*) FROM PramixRecordList WHERE PramixProcEnd=1;";

constexpr char kSyncedMasterData[] =
    "U1|O'Neil Anna|0\nU2|Kurz Ben|0\nDEV-1|Washer 1|0|0\nDEV-2|Steri 2|1|0\n";

// The number is filled up to four digits: 7 gives "0007" and with it "C-0007". It must not have
// more than four digits, since the unsigned difference would then wrap round to a huge length.
std::string ProcessRow(int number) {
  const std::string digits = std::string(4 - std::to_string(number).size(), '0') + std::to_string(number);
  return "c:\\records\\" + digits + ".vsf|C-" + digits + "|2014-03-05 10:11:12|1|DEV-1|U2\n";
}

TEST_F(ControllerSyncTest, UsersDevicesAndRecordsAreMirroredAlsoWhenTheHostFailsOneRecord) {
  const std::string all_finished =
      "INSERT INTO PramixRecordList VALUES('0001.vsf', 'c:\\records\\0001.vsf', 1),"
      " ('0002.vsf', 'c:\\records\\0002.vsf', 1), ('0003.vsf', 'c:\\records\\0003.vsf', 1);";
  // Each case leaves at most one of the three records out, and the others must still be written.
  // In "sync:empty" records 1 and 3 take one request each, so four of the six go to record 2: the
  // first one and three more tries.
  const struct {
    const char* script;
    std::string before;
    bool stalls;
    std::size_t requests;
    std::string processes;
    const char* logged;
  } cases[] = {
      {"sync", "", false, 3, ProcessRow(1) + ProcessRow(2) + ProcessRow(3) + "3\n", "3 of 3 records need"},
      {"sync", all_finished, false, 0, "3\n", "0 of 3 records need to be synchronized"},
      {"sync:drop", "", true, 3, ProcessRow(1) + ProcessRow(3) + "2\n",
       "The main program did not send the record C:\\Records\\0002.VSF"},
      {"sync:empty", "", false, 6, ProcessRow(1) + ProcessRow(3) + "2\n",
       "Stopping to sync file after 3 tries: C:\\Records\\0002.VSF"},
      {"sync:baddate", "", false, 3, ProcessRow(1) + ProcessRow(3) + "2\n",
       "The record C:\\Records\\0002.VSF was not written: impossible dates"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script + std::string(" ") + c.logged);
    StartSync(c.script, c.before);
    CControllerLink& link = *controller_->xml_host_link();
    // The connect in StartSync has already begun the synchronisation.
    EXPECT_TRUE(link.sync_running());
    auto last_request = std::chrono::steady_clock::now();
    std::size_t seen = 0;
    // In the case that stalls, the second record's reply never comes. Two real seconds without a
    // new request show this, and then the stage's time-out passes on the manual clock. The third
    // request changes `seen`, so no further tick follows.
    EXPECT_TRUE(loop_.RunUntil([&] {
      if (link.record_requests() != seen) {
        seen = link.record_requests();
        last_request = std::chrono::steady_clock::now();
      }
      // The dropped reply's wait passes on the test's clock.
      if (c.stalls && seen == 2 && std::chrono::steady_clock::now() - last_request > std::chrono::seconds(2))
        Tick(static_cast<std::uint64_t>(sync_timings_.stage_timeout.count()));
      return link.syncs_finished() == 1;
    }));
    EXPECT_FALSE(link.sync_running());
    EXPECT_EQ(link.record_requests(), c.requests);
    EXPECT_EQ(Tables(kSyncedTables), kSyncedMasterData + c.processes);
    EXPECT_EQ(LogLines(c.logged), 1u);
    EXPECT_EQ(LogLines("Syncing records finished."), 1u);
    // Called by hand to end the controller while its host still runs; the host and the files of
    // the case go after it. The test framework calls it once more at the end, when there is no
    // controller left to reset.
    TearDown();
    host_.reset();
    for (const auto& entry : std::filesystem::directory_iterator(data_.path())) std::filesystem::remove_all(entry);
  }
}

// With the ERP switch on, a record stage that ends with the main program's
// records in the process table starts the ERP's instrument and device jobs;
// without an ERP account each of them says so in the log.
TEST_F(ControllerSyncTest, AFinishedRecordStageStartsTheErpSynchronisation) {
  // The switch has to be in the settings before the controller reads them at its start.
  more_ini_ = "[ROVU]\r\nENABLED=1\r\n";
  StartSync("sync");
  CControllerLink& link = *controller_->xml_host_link();
  const char* no_account = "No connection params (DSN, UID, PWD) specified";
  // The line may already be in the log from the start, so only the increase counts: one line for
  // the instrument job and one for the device job.
  const std::size_t before = LogLines(no_account);
  ASSERT_TRUE(loop_.RunUntil([&] { return link.syncs_finished() == 1; }));
  EXPECT_EQ(LogLines("Syncing records finished."), 1u);
  EXPECT_EQ(LogLines(no_account), before + 2);
}

TEST_F(ControllerSyncTest, AStageWithoutItsAnswerEndsTheSynchronisationAtItsTimeOut) {
  StartSync("sync:nousers", "INSERT INTO tblUser(UserKeloID, UserDeleted) VALUES('U1', 0);");
  CControllerLink& link = *controller_->xml_host_link();
  // A user list has arrived, but it is empty. It counts as a list and still does not complete the
  // user stage.
  ASSERT_TRUE(loop_.RunUntil([&] { return link.user_lists() == 1; }));
  EXPECT_TRUE(link.sync_running());
  // The stage may use its whole time: one millisecond earlier the synchronisation is still
  // running.
  Tick(static_cast<std::uint64_t>(sync_timings_.stage_timeout.count()) - 1);
  EXPECT_TRUE(link.sync_running());
  Tick(1);
  EXPECT_FALSE(link.sync_running());
  EXPECT_EQ(link.sync_timeouts(), 1);
  EXPECT_EQ(LogLines("The synchronisation stopped: the main program did not complete the user stage within 120 s"),
            1u);
  // A time-out ends the synchronisation without counting the stage as ended.
  EXPECT_EQ(link.user_stages_ended(), 0);
  // A list without users marks none of them deleted.
  EXPECT_EQ(Tables("SELECT UserKeloID, UserDeleted FROM tblUser;"), "U1|0\n");
  // The next period starts afresh.
  Tick(kSyncPeriodMs);
  EXPECT_TRUE(link.sync_running());
  EXPECT_EQ(link.sync_starts(), 2);
}

TEST_F(ControllerSyncTest, AFiveThousandRecordListIsMirroredOneRecordAtATime) {
  StartSync("sync:5000");
  CControllerLink& link = *controller_->xml_host_link();
  std::size_t most_pending = 0;
  EXPECT_TRUE(loop_.RunUntil(
      [&] {
        // The number of open replies is sampled on each turn of the loop, but only after the first
        // record request, since the lists before it may be pending too.
        if (link.record_requests() > 0) most_pending = std::max(most_pending, link.PendingCount());
        return link.syncs_finished() == 1;
      },
      std::chrono::seconds(600)));
  EXPECT_EQ(link.record_requests(), 5000u);
  // However long the list is, the next record is asked for only when the one before has been dealt
  // with.
  EXPECT_LE(most_pending, 1u);
  // The distinct count shows that no record was written twice, and the smallest and largest number
  // show that the list was covered from end to end.
  EXPECT_EQ(Tables("SELECT count(*), count(DISTINCT ProcDatafile), min(ProcKeloID), max(ProcKeloID) FROM tblProcess;"
                   "SELECT count(*) FROM PramixRecordList WHERE PramixProcEnd=1;"),
            "5000|5000|C-0001|C-5000\n5000\n");
}

}  // namespace
}  // namespace kelo::controller

namespace kelo::controller {
namespace {

// A stand-in for the release dialog: it writes its arguments and its
// process id, fetches its job from the job server and pokes it back as
// released.
constexpr char kReleaseStandIn[] = R"(#!/usr/bin/env python3
import os, subprocess, sys
folder, client, socket = sys.argv[0].rsplit('/', 1)[0], sys.argv[0] + '.client', sys.argv[0] + '.socket'
item = sys.argv[1]
open(folder + '/argv_' + item, 'w').write(' '.join(sys.argv[1:]))
open(folder + '/pid_' + item, 'w').write(str(os.getpid()))
client, socket = open(client).read(), open(socket).read()
subprocess.run([client, folder + '/job_' + item, socket, 'STD_ReleaseJob', 'request', item], check=True)
word, size, hexed = open(folder + '/job_' + item).read().split()
job = bytes.fromhex(hexed).decode('utf-16-le').rstrip('\0')
subprocess.run([client, folder + '/poke_' + item, socket, 'STD_ReleaseJob', 'poke', item, job], check=True)
)";

class ControllerReleaseTest : public ControllerSyncTest {
 protected:
  void StartRelease(DWORD remote_release, const std::string& program = "releasedialog") {
    SetRemoteRelease(remote_release);
    release_program_ = data_ / "dialog" / program;
    std::filesystem::create_directories(release_program_.parent_path());
    // With another name no file is made, and the start of the dialog is bound to fail.
    if (program == "releasedialog") {
      std::ofstream(release_program_) << kReleaseStandIn;
      std::filesystem::permissions(release_program_, std::filesystem::perms::owner_all);
      std::ofstream(release_program_.string() + ".client") << JOB_CLIENT;
    }
    // The record r/3.vsf is given a known row, so its release job must carry the number 42.
    StartSync("answer", "INSERT INTO tblProcess(ProcID, ProcDatafile, ProcKeloID, fkProcStatus)"
                        " VALUES(42, 'r/3.vsf', 'C-3', 1);");
    std::ofstream(release_program_.string() + ".socket") << controller_->job_server()->socket_path().string();
    controller_->SetRequestHandler(kStoreReleaseJob, [this](const ClientRequest& request) {
      released_.push_back(kelo::text::Utf16ToUtf8(request.text));
    });
  }

  std::string Arguments(const std::string& item) {
    return testing::ReadFile((release_program_.parent_path() / ("argv_" + item)).string());
  }
  std::vector<std::string> released_;
};

TEST_F(ControllerReleaseTest, AnEndedRecordIsReleasedOnceInTheDialogAndItsResultComesBackAs231) {
  StartRelease(1);
  CControllerLink& link = *controller_->xml_host_link();
  // The first synchronisation's record list brings RecordEnd (r/2.vsf) and
  // ClearingRequest (r/3.vsf); a second list repeats them.
  ASSERT_TRUE(loop_.RunUntil([&] { return released_.size() == 2; }));
  // The second list names the same records, and the two seconds after it give a wrong second
  // dialog the time to appear.
  ASSERT_TRUE(link.RequestRecordList());
  loop_.RunUntil([] { return false; }, std::chrono::milliseconds(2000));
  EXPECT_EQ(link.release_starts(), 2);
  ASSERT_EQ(released_.size(), 2u);
  // In the order of their records.
  std::sort(released_.begin(), released_.end(), [](const std::string& left, const std::string& right) {
    return left.substr(left.find("<ProcDataFile>")) < right.substr(right.find("<ProcDataFile>"));
  });
  // The ended record's row is written only at its end; its job names it.
  std::string written = Tables("SELECT ProcID FROM tblProcess WHERE ProcDatafile='r/2.vsf';");
  ASSERT_FALSE(written.empty());
  // The shell ends its output with a line end, which must not get into the text that is searched
  // for.
  written.pop_back();
  EXPECT_NE(released_[0].find("<ProcID>" + written + "</ProcID>\n<ProcDataFile>r/2.vsf</ProcDataFile>"),
            std::string::npos)
      << released_[0];
  EXPECT_NE(released_[1].find("<ProcID>42</ProcID>\n<ProcDataFile>r/3.vsf</ProcDataFile>"), std::string::npos)
      << released_[1];
  EXPECT_NE(released_[1].find("<State>Zyklus beendet</State>\n<KeloCharge>C-3</KeloCharge>"), std::string::npos)
      << released_[1];
  // The dialog gets only the last part of the record's name: r/2.vsf becomes 2.vsf, which is also
  // the name of its job on the job server.
  EXPECT_EQ(Arguments("2.vsf"), "2.vsf none none none EN");
  EXPECT_EQ(Arguments("3.vsf"), "3.vsf none none none EN");
  // The started (r/1.vsf, from the device list's notification) and the
  // ended record wait in the record list for their contents.
  EXPECT_EQ(Tables("SELECT ProcDatafile FROM tblProcess ORDER BY ProcDatafile;"
                   "SELECT PramixKey, ifnull(PramixProcEnd, 'none') FROM PramixRecordList ORDER BY PramixKey;"),
            "r/1.vsf\nr/2.vsf\nr/3.vsf\nr/1.vsf|none\nr/2.vsf|none\n");
}

// The controller runs for months: each release dialog it started is
// reaped when it ends, so none stays behind as an ended child.
TEST_F(ControllerReleaseTest, EachDialogIsReapedWhenItEnds) {
  StartRelease(1);
  ASSERT_TRUE(loop_.RunUntil([&] { return released_.size() == 2; }));
  std::vector<pid_t> dialogs;
  for (const char* item : {"2.vsf", "3.vsf"}) {
    pid_t pid = 0;
    std::istringstream(testing::ReadFile((release_program_.parent_path() / ("pid_" + std::string(item))).string())) >>
        pid;
    ASSERT_GT(pid, 0) << item;
    dialogs.push_back(pid);
  }
  // An ended process remains a child until its parent has waited for it, so this condition covers
  // running and unreaped dialogs alike.
  EXPECT_TRUE(loop_.RunUntil([&] { return !kelo::app::testing::AnyStillChildOf(getpid(), dialogs); }))
      << ::testing::PrintToString(kelo::app::testing::DefunctChildren(getpid()));
}

TEST_F(ControllerReleaseTest, ADialogThatCannotBeStartedIsLoggedWithItsRecord) {
  StartRelease(1, "missing");
  CControllerLink& link = *controller_->xml_host_link();
  // An attempt counts as a start even if the program could not be run.
  ASSERT_TRUE(loop_.RunUntil([&] { return link.release_starts() == 2; }));
  EXPECT_EQ(LogLines("The release dialog " + release_program_.string() + " could not be started for the record 2.vsf"),
            1u);
  // The job waits for a dialog started by hand.
  EXPECT_FALSE(controller_->job_server()->jobs().Get("2.vsf").empty());
}

TEST_F(ControllerReleaseTest, WithoutTheRemoteReleaseNoDialogIsStarted) {
  StartRelease(0);
  CControllerLink& link = *controller_->xml_host_link();
  ASSERT_TRUE(loop_.RunUntil([&] { return link.syncs_finished() == 1; }));
  // The list is asked for once more after the whole synchronisation, so the switch is tested with
  // a list that comes outside of it too.
  ASSERT_TRUE(link.RequestRecordList());
  loop_.RunUntil([] { return false; }, std::chrono::milliseconds(2000));
  EXPECT_EQ(link.release_starts(), 0);
  EXPECT_TRUE(released_.empty());
  // Not only is the dialog missing: no job was put on the job server that someone could fetch by
  // hand.
  EXPECT_EQ(controller_->job_server()->jobs().size(), 0u);
}

}  // namespace
}  // namespace kelo::controller
