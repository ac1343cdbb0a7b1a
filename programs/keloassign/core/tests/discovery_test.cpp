/*
 * Sends real discovery datagrams over loopback to a Python script that plays one or more
 * controllers. A test calls Start with the replies it wants, runs DiscoverController on the same
 * port, and checks the chosen reply or the reason for finding none. TearDown then stops the script
 * and removes its files.
 */
#include "programs/keloassign/core/discovery.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "programs/keloassign/core/testing/controller_peer.h"

namespace kelo::assign {
namespace {

using test_peer::ControllerPeer;

// Controllers on 127.0.0.x answering on a port of this test's own; the
// client's datagram goes to 127.0.0.255, never to 255.255.255.255.
class DiscoveryTest : public ::testing::Test {
 protected:
  void Start(std::vector<std::string> controllers) {
    const std::string base = ::testing::TempDir() + "/keloassign_disc_" + std::to_string(::getpid()) + "_" +
                             std::to_string(runs_++);
    ready_file_ = base + ".ready";
    capture_file_ = base + ".capture";
    std::vector<std::string> arguments = {test_peer::PeerScript("discovery_peer.py"), ready_file_, capture_file_,
                                          std::to_string(port_)};
    arguments.insert(arguments.end(), controllers.begin(), controllers.end());
    pid_ = test_peer::LaunchPython(std::move(arguments));
    // A datagram sent before the script listens would be lost, so the test waits here.
    ControllerPeer::WaitForLine(ready_file_, "ready");
  }
  void TearDown() override {
    test_peer::StopPython(pid_);
    std::remove(ready_file_.c_str());
    std::remove(capture_file_.c_str());
  }

  // Gives 20000 to 39999, for example 25123 for process 45123, which makes a clash between test
  // processes running side by side unlikely.
  const int port_ = 20000 + ::getpid() % 20000;
  pid_t pid_ = -1;
  int runs_ = 0;
  std::string ready_file_;
  std::string capture_file_;
};

TEST_F(DiscoveryTest, TheConfiguredControllersReplyWinsOverTheFirst) {
  Start({"127.0.0.1:KVDDSServiceAddrOK:3001:", "127.0.0.2:KVDDSServiceAddrOK:3002:"});
  const DiscoveryResult preferred = DiscoverController("127.0.0.1", "127.0.0.2", port_);
  ASSERT_TRUE(preferred.reply) << preferred.reason;
  EXPECT_EQ(preferred.reply->sender, "127.0.0.2");
  EXPECT_EQ(preferred.reply->port, 3002);
  const DiscoveryResult first = DiscoverController("127.0.0.1", "", port_, 300);
  ASSERT_TRUE(first.reply) << first.reason;
  EXPECT_EQ(first.reply->sender, "127.0.0.1");
  EXPECT_EQ(first.reply->port, 3001);
  const std::string request = "4765744b564444535365727669636541646472\n";
  // Each search sends exactly one datagram, so two searches leave the same line twice.
  EXPECT_EQ(test_peer::ReadAll(capture_file_), request + request);
}

TEST_F(DiscoveryTest, WrongRepliesAndBadPortsFindNothing) {
  // The first reply fails on its lower-case k, the second on a port above 65535.
  Start({"127.0.0.1:KVDDSServiceAddrOk:3001:", "127.0.0.2:KVDDSServiceAddrOK:70000:"});
  const DiscoveryResult none = DiscoverController("127.0.0.1", "", port_, 300);
  EXPECT_FALSE(none.reply);
  EXPECT_EQ(none.reason, "no controller answered at 127.0.0.255");
}

}  // namespace
}  // namespace kelo::assign
