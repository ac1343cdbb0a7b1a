/*
 * Sends reload notices through the real InstanceNoticeSender to a receiver published in the test
 * process itself. The first test checks which receiver a notice goes to and the code it arrives
 * as; the other two check how ApplySettings joins the saving of the files with the outcome of the
 * notice. A receiver counts as reachable just while its PublishedReceiver lives.
 */
#include "kits/companion/admin/reload_notice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <mutex>
#include <vector>

#include "kits/companion/service/controller_startup.h"
#include "kits/companion/service/settings_hand_over.h"
#include "platform/corelib/system/instance_checker.h"
#include "platform/crypto/testing/installation_key_guard.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller_admin {

using kelo::corelib::CInstanceChecker;

namespace {

using kelo::sys::testing::TempFolder;

// Keeps the codes in the order they arrive. The mutex guards codes_ so that OnActivate and codes()
// may run on different threads, and codes() hands out a copy for the same reason.
class RecordingReceiver : public CInstanceChecker::Receiver {
 public:
  void OnActivate(LPCSTR command_line) override {
    std::lock_guard<std::mutex> lock(mutex_);
    // A command line that does not parse is recorded as -1, so it shows up in the comparison; a
    // null one leaves no entry.
    if (command_line != nullptr) codes_.push_back(kelo::controller::ParseSettingsSignal(command_line).value_or(-1));
  }
  void OnQuit(int) override {}
  std::vector<int> codes() {
    std::lock_guard<std::mutex> lock(mutex_);
    return codes_;
  }

 private:
  std::mutex mutex_;
  std::vector<int> codes_;
};

NoticeReceivers TestReceivers() {
  // The process id in both names keeps test processes that run at the same time from reaching each
  // other's receivers.
  const std::string suffix = std::to_string(::getpid());
  return {"AdminNoticeController" + suffix, "AdminNoticeAssignment" + suffix};
}

// One process publishes one instance at a time.
struct PublishedReceiver {
  // The destructor body withdraws the instance first, then the members go in reverse order, so the
  // receiver outlives its publication.
  RecordingReceiver receiver;
  CInstanceChecker instance;
  explicit PublishedReceiver(const std::string& name) : instance(name.c_str()) {}
  ~PublishedReceiver() { CInstanceChecker::WithdrawInstance(); }
  bool Publish() { return instance.PublishInstance(kelo::controller::kSettingsHandOverTag, &receiver); }
};

TEST(ReloadNoticeTest, EachNoticeReachesItsReceiverAsItsCode) {
  const NoticeReceivers receivers = TestReceivers();
  InstanceNoticeSender sender;
  {
    // The inner block ends this publication before the assignment receiver is published below.
    PublishedReceiver controller(receivers.controller);
    ASSERT_TRUE(controller.Publish());
    for (ReloadNotice notice : {ReloadNotice::kSettings, ReloadNotice::kBackup, ReloadNotice::kWebUser})
      EXPECT_TRUE(NotifyWindow(notice, receivers, sender)) << static_cast<int>(notice);
    // The switch notice is meant for the assignment name, which nobody has published yet, so it
    // fails and adds no code to the controller's list.
    EXPECT_FALSE(NotifyWindow(ReloadNotice::kRovuSwitch, receivers, sender));
    EXPECT_EQ(controller.receiver.codes(), (std::vector<int>{7, 9, 23}));
  }
  PublishedReceiver assignment(receivers.assignment);
  ASSERT_TRUE(assignment.Publish());
  EXPECT_TRUE(NotifyWindow(ReloadNotice::kRovuSwitch, receivers, sender));
  EXPECT_FALSE(NotifyWindow(ReloadNotice::kSettings, receivers, sender));
  EXPECT_EQ(assignment.receiver.codes(), (std::vector<int>{19}));
}

TEST(ReloadNoticeTest, WithoutReceiverTheSettingsAreSavedAndARestartAsked) {
  kelo::crypto::testing::InstallationKeyGuard key;  // the side files are sealed
  TempFolder data("admin_notice");
  std::filesystem::create_directories(data.path() / "conf");
  InstanceNoticeSender sender;
  const AppliedSettings applied =
      ApplySettings(data.path(), SettingsMirror{}, false, ReloadNotice::kSettings, TestReceivers(), sender);
  // Failed here speaks of the notice alone: the files were written before it was sent, as the
  // check for server.ini shows.
  EXPECT_TRUE(applied.failed);
  EXPECT_EQ(applied.text, "Error when resetting the controller network settings!\nPlease restart the Kelo Controller manually!");
  EXPECT_TRUE(std::filesystem::exists(data.path() / "conf" / "server.ini"));

  // Without the folder the write itself fails, and the text is that of the write error with no
  // word about a restart.
  const AppliedSettings unsaved =
      ApplySettings(data.path() / "absent", SettingsMirror{}, false, ReloadNotice::kSettings, TestReceivers(), sender);
  EXPECT_EQ(unsaved.text, "Error when writing the configuration file");
}

TEST(ReloadNoticeTest, ATakenNoticeReportsTheRestart) {
  kelo::crypto::testing::InstallationKeyGuard key;  // the side files are sealed
  TempFolder data("admin_notice");
  std::filesystem::create_directories(data.path() / "conf");
  const NoticeReceivers receivers = TestReceivers();
  PublishedReceiver controller(receivers.controller);
  ASSERT_TRUE(controller.Publish());
  InstanceNoticeSender sender;
  const AppliedSettings applied =
      ApplySettings(data.path(), SettingsMirror{}, false, ReloadNotice::kBackup, receivers, sender);
  EXPECT_FALSE(applied.failed);
  EXPECT_EQ(applied.text, "Settings changed.\nKelo Controller restartet!");
  // 9 is the code of kBackup, the second of the three sent in the first test.
  EXPECT_EQ(controller.receiver.codes(), (std::vector<int>{9}));
}

}  // namespace
}  // namespace kelo::controller_admin
