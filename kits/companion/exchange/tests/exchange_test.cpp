/*
 * Tests the job exchange between two real processes: a peer program serves a Unix socket while a
 * CIpcClient in the test process connects and sends requests. The fixture points XDG_RUNTIME_DIR
 * at a folder of its own and prepares the toolkit before a test calls StartPeer, which waits for
 * the peer's socket to answer. A server and a client on one thread would wait for each other,
 * which is why the serving side runs elsewhere. Some tests also look at the socket files and at
 * the descriptors of both processes.
 */
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <wx/init.h>
#include <wx/sckipc.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kits/companion/jobs/job_socket.h"
#include "kits/companion/exchange/job_exchange_client.h"
#include "kits/companion/exchange/label_job_server.h"
#include "kits/companion/exchange/testing/peer_process.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/text/code_page.h"

namespace kelo::label {
namespace {

constexpr char kJob[] = "<OrlanData><LabelJob><Label><User>Müller</User></Label></LabelJob></OrlanData>";

// The static object sets the toolkit up on the first call and keeps it until the process ends, so
// the tests share it.
bool InitialiseToolkit() {
  static wxInitializer toolkit;
  return toolkit.IsOk();
}

// The inodes of the sockets among a process's descriptors.
std::set<std::string> SocketInodes(pid_t pid) {
  std::set<std::string> inodes;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
    std::error_code error;
    const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
    // A descriptor closed since the listing gives an error and is skipped. The number is cut out
    // of "socket:[12345]": 14 characters, 8 before it and one bracket after, so 14 - 9 = 5 are
    // kept.
    if (!error && target.rfind("socket:[", 0) == 0) inodes.insert(target.substr(8, target.size() - 9));
  }
  return inodes;
}

// The inodes of every TCP socket of the machine.
std::set<std::string> TcpInodes() {
  std::set<std::string> inodes;
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream in(table);
    std::string line;
    // The first line of the table holds the column titles.
    std::getline(in, line);
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string field;
      // The inode is the tenth field of a line, so the loop reads ten fields into the same string
      // and leaves the last one there.
      for (int i = 0; i < 10 && fields >> field; ++i) {
      }
      inodes.insert(field);
    }
  }
  return inodes;
}

class ExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The peer inherits this variable through fork and exec, so it has to be set before StartPeer.
    ASSERT_EQ(::setenv("XDG_RUNTIME_DIR", folder_.path().c_str(), 1), 0);
    ASSERT_TRUE(InitialiseToolkit());
  }
  void StartPeer(const std::string& mode, const std::string& service) {
    // The old peer must be gone first: the assignment alone would start the new process, perhaps
    // on the same service, before the old one is stopped.
    peer_.reset();
    peer_ = std::make_unique<testing::PeerProcess>(EXCHANGE_PEER, mode, service, kJob);
    ASSERT_TRUE(peer_->listening()) << mode;
  }

  // Declared before peer_, so that the peer is stopped before its folder is removed.
  sys::testing::TempFolder folder_{"label_exchange"};
  std::unique_ptr<testing::PeerProcess> peer_;
};

TEST_F(ExchangeTest, ReleaseDialogServesTheLabelJobOnlyUnderItsNames) {
  StartPeer("label", "5871");
  struct Case {
    const char* topic;
    ConnectResult result;
  };
  // Topics are compared with their case, and a refused topic looks to the client like a missing
  // server.
  for (const Case& c : {Case{"STD_LabelJob", ConnectResult::kConnected}, Case{"std_labeljob", ConnectResult::kNoServer},
                        Case{"STD_ReleaseJob", ConnectResult::kNoServer}}) {
    CIpcClient client;
    EXPECT_EQ(client.Connect("localhost", "5871", c.topic), c.result) << c.topic;
  }
  CIpcClient client;
  ASSERT_EQ(client.Connect("LocalHost", "5871", "STD_LabelJob"), ConnectResult::kConnected);
  const std::u16string job = text::Utf8ToUtf16(kJob);
  EXPECT_EQ(client.Request("OrlanLabelJob"), job);
  EXPECT_EQ(client.Request("OrlanLabelJob"), job);
  EXPECT_EQ(client.Request("orlanlabeljob"), u"");
  EXPECT_TRUE(client.connected());

  // The bytes on the wire: n characters and the zero, or no data at all.
  wxTCPClient raw;
  std::unique_ptr<wxConnectionBase> conversation(raw.MakeConnection(
      "localhost", wxString::FromUTF8(controller::JobSocketPath("5871").string()), "STD_LabelJob"));
  ASSERT_TRUE(conversation);
  size_t size = 0;
  const auto* bytes = static_cast<const char*>(conversation->Request("OrlanLabelJob", &size, wxIPC_PRIVATE));
  ASSERT_NE(bytes, nullptr);
  // A character takes two bytes and the closing zero two more, so a text of 4 characters would be
  // 2 * 4 + 2 = 10 bytes long.
  ASSERT_EQ(size, 2 * job.size() + 2);
  EXPECT_EQ(std::string(bytes + size - 2, 2), std::string(2, '\0'));
  EXPECT_EQ(conversation->Request("Other", &size, wxIPC_PRIVATE), nullptr);
  conversation->Disconnect();
}

// The socket's folder keeps other accounts out; one that got in all the
// same is served nothing.
TEST_F(ExchangeTest, ThePeerOfAnotherAccountGetsNoLabelJob) {
  StartPeer("label-for-another", "5872");
  CIpcClient client;
  // The connection itself succeeds; the refusal shows in the empty answer to the request.
  ASSERT_EQ(client.Connect("localhost", "5872", "STD_LabelJob"), ConnectResult::kConnected);
  EXPECT_EQ(client.Request("OrlanLabelJob"), u"");
}

TEST_F(ExchangeTest, ControllerServerAnswersLabelAndReleaseJobs) {
  StartPeer("controller", "4242");
  CIpcClient labels;
  ASSERT_EQ(labels.Connect("localhost", "4242", "STD_LabelJob"), ConnectResult::kConnected);
  EXPECT_EQ(labels.Request("B204718"), text::Utf8ToUtf16(kJob));
  EXPECT_EQ(labels.Request("ABC"), u"NO_LOAD");
  CIpcClient releases;
  ASSERT_EQ(releases.Connect("localhost", "4242", "STD_ReleaseJob"), ConnectResult::kConnected);
  EXPECT_EQ(releases.Request("rec1.dat"), text::Utf8ToUtf16(kJob));
  EXPECT_TRUE(releases.Poke("STD_ReleaseJob", u"<OrlanData><ReleaseJob/></OrlanData>"));
  releases.Disconnect();
  EXPECT_FALSE(releases.connected());
  EXPECT_EQ(releases.Request("rec1.dat"), u"");
}

TEST_F(ExchangeTest, ConnectionsThatCannotBeMade) {
  StartPeer("label", "5871");
  struct Case {
    const char* host;
    const char* service;
    ConnectResult result;
  };
  // The peer on "5871" is running, so the first four rows fail because of the host or the service
  // name and not for want of a server; "4999" is the one without a peer.
  const Case cases[] = {
      {"4277", "5871", ConnectResult::kForeignHost},
      {"192.168.1.20", "5871", ConnectResult::kForeignHost},
      {"localhost", "../5871", ConnectResult::kBadService},
      {"localhost", "", ConnectResult::kBadService},
      {"localhost", "4999", ConnectResult::kNoServer},
  };
  for (const Case& c : cases) {
    CIpcClient client;
    EXPECT_EQ(client.Connect(c.host, c.service, "STD_LabelJob"), c.result) << c.host << " " << c.service;
    EXPECT_FALSE(client.connected());
    EXPECT_EQ(client.Request("OrlanLabelJob"), u"");
  }
}

TEST_F(ExchangeTest, WrongOrMissingRepliesGiveEmptyTexts) {
  // The text behind the short replies takes 10 bytes: "odd" keeps 3 of them and "zeroless" 8,
  // which cuts off the closing zero.
  for (const char* mode : {"mute", "odd", "zeroless", "oversized"}) {
    StartPeer(mode, "6001");
    CIpcClient client;
    ASSERT_EQ(client.Connect("localhost", "6001", "STD_LabelJob"), ConnectResult::kConnected) << mode;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(client.Request("OrlanLabelJob"), u"") << mode;
    const auto waited = std::chrono::steady_clock::now() - start;
    if (std::string(mode) == "mute") {
      // The wait must end by the client's own time-out: half a second of slack is allowed below
      // it, and the upper bound is the peer's sleep, so the late answer cannot have ended the
      // wait.
      EXPECT_GE(waited, std::chrono::milliseconds(kExchangeTimeoutSeconds * 1000 - 500));
      EXPECT_LT(waited, std::chrono::seconds(2 * kExchangeTimeoutSeconds));
      EXPECT_FALSE(client.connected());
    }
  }
}

// A second server of a running service is refused and leaves the first its
// socket; the socket file of a server that ended without removing it is
// taken again.
TEST_F(ExchangeTest, AServiceIsNeverTakenFromAServerThatAnswers) {
  StartPeer("label", "5871");
  CLabelJobServer second(u"<other/>");
  // Had it taken the socket, the client below would wait on this thread.
  ASSERT_FALSE(second.Listen("5871"));
  CIpcClient client;
  ASSERT_EQ(client.Connect("localhost", "5871", "STD_LabelJob"), ConnectResult::kConnected);
  EXPECT_EQ(client.Request("OrlanLabelJob"), text::Utf8ToUtf16(kJob));

  const std::filesystem::path stale = controller::JobSocketPath("5872");
  const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(left, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, stale.c_str(), sizeof(address.sun_path) - 1);
  // Binding creates the file and closing the descriptor does not remove it, which is the state a
  // killed server leaves behind.
  ASSERT_EQ(::bind(left, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
  ::close(left);
  ASSERT_TRUE(std::filesystem::exists(stale));
  EXPECT_FALSE(controller::SocketAnswers(stale));
  CLabelJobServer after_a_crash(u"<job/>");
  ASSERT_TRUE(after_a_crash.Listen("5872"));
  EXPECT_TRUE(controller::SocketAnswers(stale));
}

TEST_F(ExchangeTest, JobSocketsAreLocalAndPrivate) {
  StartPeer("label", "5871");
  CIpcClient client;
  ASSERT_EQ(client.Connect("localhost", "5871", "STD_LabelJob"), ConnectResult::kConnected);
  struct stat status{};
  ASSERT_EQ(::lstat(controller::JobSocketPath("5871").c_str(), &status), 0);
  EXPECT_TRUE(S_ISSOCK(status.st_mode));
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(controller::JobSocketFolder().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  const std::set<std::string> tcp = TcpInodes();
  for (const pid_t pid : {::getpid(), peer_->pid()}) {
    const std::set<std::string> sockets = SocketInodes(pid);
    // With no sockets found, the loop below would pass without checking a single inode.
    EXPECT_FALSE(sockets.empty()) << pid;
    for (const std::string& inode : sockets) EXPECT_EQ(tcp.count(inode), 0u) << pid << " " << inode;
  }
}

}  // namespace
}  // namespace kelo::label
