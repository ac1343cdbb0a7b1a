// The link's side in the loop against the scripted XML host: state, sending
// while connected only, replies into lists, and the logs of a session.
#include "kits/companion/link/pramix_handler.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kits/companion/link/tests/link_loop.h"
#include "kits/companion/link/tests/scripted_host.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller::link {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class RecordingLink : public CPramixDComHandler {
 public:
  using CPramixDComHandler::CPramixDComHandler;
  std::vector<std::string> changed, notified;

 protected:
  void OnDataChanged(std::int32_t kind, const std::string& name) override {
    changed.push_back(std::to_string(kind) + " " + name);
  }
  void OnHostNotification(const std::string& name) override { notified.push_back(name); }
};

class PramixHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* state = std::getenv("XDG_STATE_HOME");
    saved_state_ = state ? state : "";
    setenv("XDG_STATE_HOME", (folder_.path() / "state").c_str(), 1);
  }
  void TearDown() override {
    if (saved_state_.empty()) unsetenv("XDG_STATE_HOME");
    else setenv("XDG_STATE_HOME", saved_state_.c_str(), 1);
  }
  std::string Socket() const { return (folder_.path() / "host" / "automation").string(); }
  PramixLinkOptions Options() const {
    PramixLinkOptions options;
    options.socket_path = Socket();
    return options;
  }
  std::string Logs() {
    std::string text;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder_.path() / "state", error)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream content;
      content << in.rdbuf();
      text += content.str();
    }
    return text;
  }

  kelo::sys::testing::TempFolder folder_{"link_handler"};
  testing::LinkLoop loop_;
  std::string saved_state_;
};

TEST_F(PramixHandlerTest, ASessionConnectsAsksAndReadsTheRepliesIntoLists) {
  testing::ScriptedHost host(Socket(), "answer");
  RecordingLink link(0xABCD, Options());
  link.LogInit(2, "DCOM", "Server");
  EXPECT_FALSE(link.RequestDeviceList());
  link.StartThread();
  ASSERT_TRUE(loop_.RunUntil([&] { return link.state() == PramixLinkState::kConnected; }, 30s));
  ASSERT_TRUE(link.RequestDeviceList());
  ASSERT_TRUE(loop_.RunUntil([&] { return link.notified.size() == 1; }, 30s));
  EXPECT_EQ(link.state(), PramixLinkState::kActive);
  ASSERT_EQ(link.changed.size(), 2u);
  EXPECT_EQ(link.changed[0].rfind("2001 [07D1$", 0), 0u) << link.changed[0];
  EXPECT_EQ(link.notified[0], "R/1.vsf");
  EXPECT_EQ(link.PendingCount(), 0u);
  const std::string logs = Logs();
  EXPECT_NE(logs.find("   Request    [07D1$"), std::string::npos) << logs;
  EXPECT_NE(logs.find("   Response   [07D1$"), std::string::npos) << logs;
  EXPECT_NE(logs.find("   Notify     "), std::string::npos) << logs;
  struct stat status {};
  ASSERT_EQ(::stat((folder_.path() / "state" / "kelo" / "DCOM").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST_F(PramixHandlerTest, HostEventsWithoutTextAreCountedInTheLogAndTheLinkStaysUp) {
  testing::ScriptedHost host(Socket(), "garbage");
  RecordingLink link(0xABCD, Options());
  link.LogInit(1, "DCOM", "Server");
  link.StartThread();
  ASSERT_TRUE(loop_.RunUntil([&] { return link.state() == PramixLinkState::kConnected; }, 30s));
  ASSERT_TRUE(link.RequestDeviceList());
  ASSERT_TRUE(loop_.RunUntil([&] { return link.notified.size() == 1; }, 30s));
  // The count reaches the log with the next result of the link thread.
  ASSERT_TRUE(link.RequestUserList());
  EXPECT_TRUE(loop_.RunUntil([&] { return link.ignored_host_events() >= 2 && link.PendingCount() == 0; }, 30s));
  ASSERT_TRUE(link.RequestUserList());
  EXPECT_TRUE(loop_.RunUntil([&] { return Logs().find("host events without text") != std::string::npos; }, 30s))
      << Logs();
  EXPECT_EQ(link.state(), PramixLinkState::kActive);
}

TEST_F(PramixHandlerTest, WithoutAHostTheConnectFailsAndNothingIsSent) {
  RecordingLink link(0xABCD, Options());
  link.StartThread();
  ASSERT_TRUE(loop_.RunUntil([&] { return link.state() == PramixLinkState::kConnectFailed; }, 30s));
  EXPECT_FALSE(link.RequestRecord("R/1.vsf"));
  EXPECT_FALSE(link.CloseRecordWindow("R/1.vsf"));
  EXPECT_EQ(link.PendingCount(), 0u);
}

}  // namespace
}  // namespace kelo::controller::link
