// The check-up and the maintenance of the engines, the care-taker's
// notification object and when the maintenance is due.
#include <gtest/gtest.h>
#include <utime.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "frame/app/care_taker.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_app.h"
#include "frame/app/kelo_notification.h"
#include "frame/app/message_ids.h"
#include "frame/app/profile_settings.h"
#include "frame/app/resource_library.h"
#include "frame/app/testing/fake_engines.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app/testing/message_sink.h"
#include "frame/app/testing/temporary_profile.h"
#include "store/kelo_store_users.h"

using kelo::corelib::CNotice;
using kelo::corelib::CNoticeContentArray;
using kelo::corelib::IKeloNotification;

using kelo::store::CKeloStoreUsers;

namespace kelo::app {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace fs = std::filesystem;
using namespace testing;

// Gives each test a fresh profile, loaded string resources and an application wired to fakes.
// Texts have two places to go: a job writes to messages_ once Bind has been called, while view_
// plays the message window that the bus hands out. An engine can be found only after the test has
// added it to host_.
class CareTakerJobs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", "eng", "", nullptr));
    app_.SetEngineHost(host_.Get());
    app_.SetCommandBus(&bus_);
    bus_.message_view = CComPtr<IDispatch>(static_cast<IKeloNotification*>(view_.Get()));
  }
  void TearDown() override { CResourceLibrary::GetInstance().Unload(); }

  static std::string Text(UINT id) {
    return kelo::text::Utf16ToUtf8(CResourceLibrary::GetInstance().GetString(id).value_or(u""));
  }
  void Bind(CCareTaker& job) { job.BindNotice(static_cast<IStream*>(messages_.Get())); }

  // The order of the members matters: profile_ comes first, so that the environment is redirected
  // before app_ is built and restored after app_ is gone. bus_ is declared before app_ and so
  // outlives it, as app_ was given its address.
  TemporaryProfile profile_;
  CComPtr<FakeEngineHost> host_ = MakeComObject<FakeEngineHost>();
  CComPtr<FakePlainEngine> devices_ = MakeComObject<FakePlainEngine>();
  CComPtr<FakeUserEngine> users_ = MakeComObject<FakeUserEngine>();
  CComPtr<FakeSecurityEngine> security_ = MakeComObject<FakeSecurityEngine>();
  CComPtr<MessageSink> messages_ = MakeComObject<MessageSink>();
  CComPtr<MessageSink> view_ = MakeComObject<MessageSink>();
  FakeCommandBus bus_;
  CKeloApp app_;
};

TEST_F(CareTakerJobs, CheckUpAsksEachEngineTheWayItAnswers) {
  host_->Add(kelo::engines::kProgIdEngineDevices, devices_.Get());
  host_->Add(kelo::engines::kProgIdEngineUser, users_.Get());
  host_->Add(kelo::engines::kProgIdEngineSecurity, security_.Get());
  // The user engine does no job of its own: it is asked through IEngine.
  users_->care_taker_answer = E_NOTIMPL;
  // The security engine finds a problem there.
  security_->care_taker_answer = E_NOTIMPL;
  security_->check_up_fine = false;
  // The devices engine asks for the user list while its job runs.
  devices_->request_class = CKeloStoreUsers::GetClassId();
  CManagedObjectPtr<CCareTakerCheckUp> job(new CCareTakerCheckUp(app_.Engines(), app_.Window()));
  Bind(*job);
  // No data-stock engine is installed, and the check-up holds all the same.
  EXPECT_TRUE(job->Run());
  EXPECT_EQ(devices_->calls, (std::vector<std::string>{"Run 2"}));
  // Run answered E_NOTIMPL, so the job falls back to CheckUp and sets the notice object once
  // before and once after it.
  EXPECT_EQ(users_->calls, (std::vector<std::string>{"Run 2", "SetNoticeObject object", "CheckUp",
                                                     "SetNoticeObject object"}));
  EXPECT_EQ(users_->notice_object.Get(), bus_.message_view.Get());  // back to the message window
  // The security engine's finding shows in the result bits and not in the return value, as Run was
  // true above. The user engine took the same fallback without a finding and adds no bit.
  EXPECT_EQ(job->GetResultBits(), kCheckUpSecurity);
  EXPECT_EQ(devices_->request_answer.vt, VT_DISPATCH);
  EXPECT_EQ(CKeloStorage(devices_->request_answer).GetName(), CString("Users"));
  const std::vector<std::string> lines = messages_->Lines();
  // This has to stop the test before the indexing below: with a single line, size() - 2 would wrap
  // round to a huge index. The failure text comes after the closing line, which is why the end
  // message is second to last.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(), Text(kMsgCheckUpBegins));
  EXPECT_EQ(lines[lines.size() - 2], Text(kMsgCheckUpEnds));
  EXPECT_EQ(lines.back(), Text(kMsgSecurityCheckFailed));
  // The notices of the devices engine's job: the one with a source is kept,
  // the text reached the messages.
  ASSERT_NE(job->GetNotices(), nullptr);
  EXPECT_TRUE(job->GetNotices()->GetFirst());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "all in order"), lines.end());
}

TEST_F(CareTakerJobs, AMissingRequiredEngineFailsTheCheckUpButTheOthersAreAsked) {
  host_->Add(kelo::engines::kProgIdEngineUser, users_.Get());
  host_->Add(kelo::engines::kProgIdEngineSecurity, security_.Get());
  CManagedObjectPtr<CCareTakerCheckUp> job(new CCareTakerCheckUp(app_.Engines(), app_.Window()));
  Bind(*job);
  EXPECT_FALSE(job->Run());
  // These engines answer Run themselves, so one call is all they get and no CheckUp follows. The
  // false result comes from the devices engine, which was not added to the host.
  EXPECT_EQ(users_->calls, (std::vector<std::string>{"Run 2"}));
  EXPECT_EQ(security_->calls, (std::vector<std::string>{"Run 2"}));
  // Without a host no engine can be reached. The second job still writes its opening and closing
  // lines around nothing and reports failure; the texts of the first job are cleared so that the
  // comparison sees the second alone.
  app_.ReleaseEngineHost();
  CManagedObjectPtr<CCareTakerCheckUp> hostless(new CCareTakerCheckUp(app_.Engines(), app_.Window()));
  Bind(*hostless);
  messages_->texts.clear();
  EXPECT_FALSE(hostless->Run());
  EXPECT_EQ(messages_->Lines(), (std::vector<std::string>{Text(kMsgCheckUpBegins), Text(kMsgCheckUpEnds)}));
}

TEST_F(CareTakerJobs, TheNotificationCollectsSourcedNoticesAndShowsTexts) {
  // The sender passes texts on to messages_, and the array keeps notices. The calls below vary the
  // first argument (the source), the second (the number) and the last (the text) to show which of
  // the two each one reaches.
  CManagedObjectPtr<CNotice> sender(new CNotice(static_cast<IStream*>(messages_.Get()), 2));
  CManagedObjectPtr<CNoticeContentArray> notices(new CNoticeContentArray);
  CComPtr<CKeloNotificationCareTaker> notification =
      MakeComObject<CKeloNotificationCareTaker>(sender.Get(), notices.Get());
  CComVariant empty;
  CComVariant source(u"engine");
  CComVariant number(17);
  CComVariant text(u"checked");
  // A text without a source is shown, not kept; the answer is always E_FAIL.
  EXPECT_EQ(notification->Notify(empty, empty, empty, empty, text), E_FAIL);
  EXPECT_FALSE(notices->GetFirst());
  EXPECT_EQ(messages_->Lines(), (std::vector<std::string>{"checked"}));
  // A source with a value that is no text is kept, not shown.
  EXPECT_EQ(notification->Notify(source, number, empty, empty, number), E_FAIL);
  // The kept notice is found by source and number together. The count of texts stays at one, left
  // from the call before.
  EXPECT_TRUE(notices->Contains(u"engine", 17));
  EXPECT_EQ(messages_->Lines().size(), 1u);
  CComPtr<IUnknown> face;
  EXPECT_EQ(notification->QueryInterface(IKeloNotification::kIid, reinterpret_cast<void**>(&face)), S_OK);
}

TEST_F(CareTakerJobs, MaintenanceStopsTheFrameRunsThePrivateHostAndStartsTheFrameAgain) {
  bus_.started = true;
  // Plays the frame: the shutdown command clears started and the startup command sets it again, so
  // the job finds the frame stopped in between. Without this handler started would stay true and
  // the job would leave the engines alone.
  bus_.on_send = [&](UINT command) {
    if (command == ID_CMD_INTERNAL_SHUTDOWN) bus_.started = false;
    if (command == ID_CMD_INTERNAL_STARTUP) bus_.started = true;
  };
  CManagedObjectPtr<CCareTakerMaintenance> job(new CCareTakerMaintenance(app_.Engines(), app_.Window()));
  Bind(*job);
  // The private host boots the build's engines, and each of them
  // maintains what it has (without a user file, nothing).
  EXPECT_TRUE(job->Run());
  EXPECT_EQ(bus_.sent, (std::vector<UINT>{ID_CMD_INTERNAL_SHUTDOWN, ID_CMD_INTERNAL_STARTUP}));
  // The file lies in the profile's base folder, so the private host worked on the test's own data
  // and not on the user's.
  EXPECT_TRUE(fs::exists(profile_.base() / "Kelo.vdb"));
  const std::vector<std::string> lines = messages_->Lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(), Text(kMsgMaintenanceBegins));
  EXPECT_NE(std::find(lines.begin(), lines.end(), Text(kMsgMaintenanceEnginesBoot)), lines.end());
  EXPECT_EQ(lines[lines.size() - 2], Text(kMsgMaintenanceEnds));
}

TEST_F(CareTakerJobs, MaintenanceLeavesTheEnginesAloneWhileTheFrameStillRuns) {
  // No on_send is set here, so started stays true even after the shutdown command. The job then
  // fails without booting an engine, as the absent file and message show, yet it still sends the
  // startup command.
  bus_.started = true;
  CManagedObjectPtr<CCareTakerMaintenance> job(new CCareTakerMaintenance(app_.Engines(), app_.Window()));
  Bind(*job);
  EXPECT_FALSE(job->Run());
  EXPECT_EQ(bus_.sent, (std::vector<UINT>{ID_CMD_INTERNAL_SHUTDOWN, ID_CMD_INTERNAL_STARTUP}));
  EXPECT_FALSE(fs::exists(profile_.base() / "Kelo.vdb"));
  EXPECT_EQ(std::find(messages_->texts.begin(), messages_->texts.end(), Text(kMsgMaintenanceEnginesBoot)),
            messages_->texts.end());
}

// Writes the date into the machine hive of the profile's registry, so it is gone with the profile.
// A failing ASSERT_EQ returns from this function only, and the calling test goes on.
void SetInstallationDate(const char* date) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quorvane\\Kelo\\Installation", 0, nullptr, 0, KEY_WRITE,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // The size of a REG_SZ value counts the ending null: "2024-03-01" is stored with 11 bytes.
  RegSetValueExA(key, "Date", 0, REG_SZ, reinterpret_cast<const BYTE*>(date), std::strlen(date) + 1);
  RegCloseKey(key);
}

// Leaves a one-byte file whose times lie in the given year. For 2025 tm_year is 125, and tm_mon
// counts from zero, so 5 is June; noon on the first of June is far from the turn of the year in
// any time zone.
void Touch(const fs::path& path, int year) {
  fs::create_directories(path.parent_path());
  // The stream is a temporary that closes at the end of this statement, so no later write can move
  // the time that utime sets below.
  std::ofstream(path).put('x');
  std::tm when{};
  when.tm_year = year - 1900;
  when.tm_mon = 5;
  when.tm_mday = 1;
  when.tm_hour = 12;
  const std::time_t stamp = std::mktime(&when);
  utimbuf times{stamp, stamp};
  utime(path.c_str(), &times);
}

TEST_F(CareTakerJobs, TheMaintenanceIsDueAfterAnInstallationUntilBothFilesAreWrittenAgain) {
  EXPECT_FALSE(IsMaintenanceDue(app_.HasCmdLineFlag(kCmdLineMaintenance)));  // no installation date
  SetInstallationDate("2024-03-01");
  EXPECT_FALSE(IsMaintenanceDue(app_.HasCmdLineFlag(kCmdLineMaintenance)));  // neither file exists
  // The installation of March 2024 lies between the two stamps, June 2025 and June 2023. One file
  // older than the installation is enough to make the maintenance due.
  Touch(profile_.base() / "Kelo.vdb", 2025);
  Touch(profile_.base() / "Kelo.vus", 2023);
  EXPECT_TRUE(IsMaintenanceDue(app_.HasCmdLineFlag(kCmdLineMaintenance)));  // newer than the users file
  // Now both files are newer than the installation, and the maintenance is no longer due.
  Touch(profile_.base() / "Kelo.vus", 2025);
  EXPECT_FALSE(IsMaintenanceDue(app_.HasCmdLineFlag(kCmdLineMaintenance)));
  SetInstallationDate("not a date");
  EXPECT_FALSE(IsMaintenanceDue(app_.HasCmdLineFlag(kCmdLineMaintenance)));
  // The flag decides by itself: the stored date is still unreadable and both files are still from
  // 2025, yet the answer turns to true.
  app_.ParseCommandLine({"-Maintenance"});
  EXPECT_TRUE(IsMaintenanceDue(app_.HasCmdLineFlag(kCmdLineMaintenance)));
}

}  // namespace
}  // namespace kelo::app
