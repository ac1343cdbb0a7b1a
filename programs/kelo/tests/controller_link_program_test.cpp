// The controller's link against the program's own XML host on a fresh
// profile: it connects and subscribes, and its requests are answered
// through the host's event.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kits/companion/link/pramix_handler.h"
#include "kits/companion/release_link/orlan_dcom_handler.h"
#include "programs/kelo/tests/program_fixture.h"

namespace kelo::main::testing {
namespace {

using kelo::controller::link::CPramixDComHandler;
using kelo::controller::link::PramixLinkOptions;
using kelo::controller::link::PramixLinkState;

// Keeps what the link's callbacks report, so that the test can compare it once the answers are in.
class CheckingLink : public CPramixDComHandler {
 public:
  using CPramixDComHandler::CPramixDComHandler;
  std::vector<std::string> changed;
  std::vector<std::string> checks;
  std::vector<std::uint64_t> clients;

 protected:
  void OnDataChanged(std::int32_t kind, const std::string&) override { changed.push_back(std::to_string(kind)); }
  void MatchPendingReply(std::int32_t result, const std::string& tag, const std::string& id) override {
    // The result is written as a signed number: 0x80004005 for the tag Nobody becomes "Nobody
    // -2147467259". The answer is noted before its id is looked up, so one that matches no
    // verification still shows here but adds no client.
    checks.push_back(tag + " " + std::to_string(result));
    if (const auto client = TakeVerification(id)) clients.push_back(*client);
  }
};

using ControllerLinkOfTheProgram = KeloAutomation;

TEST_F(ControllerLinkOfTheProgram, ConnectsAndHearsTheAnswersToItsRequests) {
  StartServing();
  PramixLinkOptions options;
  options.socket_path = Socket();
  CheckingLink link(0x1234, options);
  link.StartThread();
  // The wait asks for exactly kConnected, so it stands before the first request; after the answers
  // the state is kActive.
  ASSERT_TRUE(WaitUntil([&] { return link.state() == PramixLinkState::kConnected; }, 60000)) << Log();

  // The 42 is the caller's own number for the client, which TakeVerification hands back when the
  // answer comes.
  ASSERT_TRUE(link.VerifyClientUser("Nobody", "wrong", 42));
  ASSERT_TRUE(link.RequestUserList());
  // Both lists must have an entry before going on, since their first elements are read below.
  ASSERT_TRUE(WaitUntil([&] { return !link.checks.empty() && !link.changed.empty(); }, 60000)) << Log();
  // A password that does not verify fails.
  EXPECT_EQ(link.checks[0], "Nobody " + std::to_string(static_cast<std::int32_t>(0x80004005)));
  EXPECT_EQ(link.clients, std::vector<std::uint64_t>{42});
  EXPECT_EQ(link.changed[0], "2002");
  EXPECT_EQ(link.state(), PramixLinkState::kActive);
  EXPECT_EQ(link.failed_requests(), 0);
  EXPECT_EQ(link.PendingCount(), 0u);
}

// What the release window is told by its link: the event codes in order.
class ReleaseWindowEvents : public wxEvtHandler {
 public:
  ReleaseWindowEvents() { Bind(kelo::release::wxEVT_XMLHOST_LINK, &ReleaseWindowEvents::OnLink, this); }
  // Looks through every code received so far, so it tells that an event came, not when or how
  // often.
  bool Heard(kelo::release::ReleaseEventCode code) const {
    return std::find(codes_.begin(), codes_.end(), static_cast<int>(code)) != codes_.end();
  }

 private:
  void OnLink(wxThreadEvent& event) { codes_.push_back(event.GetInt()); }
  std::vector<int> codes_;
};

TEST_F(ControllerLinkOfTheProgram, TheReleaseDialogsLinkConnectsAndIsToldOfTheUsers) {
  using kelo::release::ReleaseEventCode;
  StartServing();
  PramixLinkOptions options;
  options.socket_path = Socket();
  // Declared before the link that refers to it, so it is destroyed after the link.
  ReleaseWindowEvents window;
  kelo::release::OrlanDcomHandler link(window, options);
  link.StartThread();
  ASSERT_TRUE(WaitUntil([&] { return window.Heard(ReleaseEventCode::kConnected); }, 60000)) << Log();
  ASSERT_TRUE(link.RequestUserList());
  ASSERT_TRUE(WaitUntil([&] { return window.Heard(ReleaseEventCode::kDataChanged); }, 60000)) << Log();
  // As the codes are never cleared, this also catches a failed attempt that came before the
  // successful connection.
  EXPECT_FALSE(window.Heard(ReleaseEventCode::kConnectFailed));
  EXPECT_EQ(link.failed_requests(), 0);
}

}  // namespace
}  // namespace kelo::main::testing
