// The manual tasks, answered through the registered wizards and run over
// the care-taker's passes, and the list that makes the tasks by key.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/com/com_object.h"
#include "frame/app/application_services.h"
#include "frame/app/collection_rights_needed.h"
#include "frame/app/engine_services.h"
#include "frame/app/message_ids.h"
#include "frame/app/resource_bundle.h"
#include "frame/app/resource_library.h"
#include "frame/app/testing/fake_engines.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app/testing/message_sink.h"
#include "frame/app/window_side.h"
#include "frame/configurators/configurator_texts.h"
#include "frame/configurators/configurator_wizards.h"
#include "frame/configurators/configurators.h"
#include "frame/configurators/tests/log_channel.h"
#include "kits/dialog_kit/dialog_ids.h"

using kelo::corelib::CNotice;
using kelo::corelib::CNoticeContentArray;

namespace kelo::configurators {

using kelo::user::IUserSession;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using kelo::dialogs::ID_WIZFINISH;
using kelo::dialogs::IDCANCEL;

// Wizards that end as the test says and count how often they were opened;
// a wizard without an answer is one the program does not have.
class AnsweringWizards : public IConfiguratorWizards {
 public:
  std::optional<int> RunWizard(ConfiguratorWizard wizard) override {
    ++runs[wizard];
    auto found = answers.find(wizard);
    return found != answers.end() ? std::optional<int>(found->second) : std::nullopt;
  }
  void AddRightsNeeded(ConfiguratorWizard wizard, kelo::app::CCollectionRightsNeeded& rights) override {
    if (wizard == ConfiguratorWizard::kUsers) {
      rights.Add("Users", 4);
      rights.Add("Users", 5);
    }
  }

  std::map<ConfiguratorWizard, int> answers;
  std::map<ConfiguratorWizard, int> runs;
};

using test::LogChannel;
using test::Lines;

class ConfiguratorsFixture : public ::testing::Test {
 protected:
  kelo::app::CEngineServices engines_;
  kelo::app::CWindowSide window_;
  CManagedObjectPtr<CConfigurators> list_ =
      MakeManaged<CConfigurators>(engines_, window_, kelo::app::ApplicationRightsOrNone(), FeedProgram{});
};

struct WizardCase {
  const char* name;
  LONG key;
  LONG kind;
  std::optional<int> answer;  // none: the program has no such wizard
  bool with_notifier;
  LONG target_state;
  LONG result;
  int runs;
  std::string log;
};

// The case by its name in the test listing.
void PrintTo(const WizardCase& c, std::ostream* out) { *out << c.name; }

class WizardTable : public ConfiguratorsFixture, public ::testing::WithParamInterface<WizardCase> {};

TEST_P(WizardTable, TheFinishOpensTheWizardAndAnswersByHowItEnded) {
  const WizardCase& c = GetParam();
  AnsweringWizards wizards;
  const ConfiguratorWizard wizard = c.key == kKeyManuallyUsers      ? ConfiguratorWizard::kUsers
                                    : c.key == kKeyManuallySettings ? ConfiguratorWizard::kMaintenance
                                                                    : ConfiguratorWizard::kMsiInstall;
  if (c.answer) wizards.answers[wizard] = *c.answer;
  CScopedConfiguratorWizards registered(wizards);
  CManagedObjectPtr<CConfigurator> task = list_->Get(c.key, true);
  ASSERT_TRUE(task);
  EXPECT_EQ(task->GetKind(), c.kind);
  auto notifier = MakeManaged<CConfiguratorNotifier>();
  auto log = std::make_shared<LogChannel>();
  notifier->Register(kChannelLog, log);
  if (c.with_notifier) task->SetNotifier(notifier);
  task->SetTargetState(c.target_state);

  EXPECT_EQ(task->Step(0), c.result);
  EXPECT_EQ(wizards.runs[wizard], c.runs);
  EXPECT_EQ(std::string(log->text.GetString()), c.log);
  if (c.result != kResultDone && c.runs > 0) {
    // Failed or cancelled, the task stays finishing and opens the wizard again.
    EXPECT_EQ(task->GetState(), kStateFinishing);
    wizards.answers[wizard] = ID_WIZFINISH;
    EXPECT_EQ(task->Step(0), kResultDone);
    EXPECT_EQ(wizards.runs[wizard], c.runs + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WizardTable,
    ::testing::Values(
        WizardCase{"HeldBeforeFinishingOpensNothing", kKeyManuallyUsers, kKindManuallyUsers, ID_WIZFINISH, true,
                   kStateTransferring, kResultNotYet, 0, ""},
        WizardCase{"UsersFinished", kKeyManuallyUsers, kKindManuallyUsers, ID_WIZFINISH, true, kStateDone,
                   kResultDone, 1, Lines({kTextUsersWizardBegins, kTextStepDone})},
        WizardCase{"UsersCancelled", kKeyManuallyUsers, kKindManuallyUsers, IDCANCEL, true, kStateDone,
                   kResultCancelled, 1, Lines({kTextUsersWizardBegins, kTextStepDone})},
        WizardCase{"SettingsCancelledFails", kKeyManuallySettings, kKindManuallySettings, IDCANCEL, true,
                   kStateDone, kResultFailed, 1, Lines({kTextSettingsWizardBegins, kTextStepDone})},
        WizardCase{"InstallCancelled", kKeyManuallyMsiInstall, kKindManuallyMsiInstall, IDCANCEL, true, kStateDone,
                   kResultCancelled, 1, Lines({kTextInstallWizardBegins, kTextStepDone})},
        WizardCase{"WithoutNotifierNoLines", kKeyManuallyUsers, kKindManuallyUsers, ID_WIZFINISH, false,
                   kStateDone, kResultDone, 1, ""},
        WizardCase{"MissingWizardFailsAndSaysSo", kKeyManuallyMsiInstall, kKindManuallyMsiInstall, std::nullopt,
                   true, kStateDone, kResultFailed, 1,
                   Lines({kTextInstallWizardBegins, kTextWizardMissing, kTextStepDone})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfiguratorsFixture, WithoutRegisteredWizardsAWizardTaskFailsAndSaysSo) {
  ASSERT_EQ(RegisteredConfiguratorWizards(), nullptr);
  CManagedObjectPtr<CConfigurator> task = list_->Get(kKeyManuallySettings, true);
  auto notifier = MakeManaged<CConfiguratorNotifier>();
  auto log = std::make_shared<LogChannel>();
  notifier->Register(kChannelLog, log);
  task->SetNotifier(notifier);
  EXPECT_EQ(task->Step(0), kResultFailed);
  EXPECT_EQ(std::string(log->text.GetString()),
            Lines({kTextSettingsWizardBegins, kTextWizardMissing, kTextStepDone}));
}

// The passes of the care-taker, told to the task's notice.
class PassTasks : public ConfiguratorsFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kelo::app::CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", "eng", "", nullptr));
  }
  void TearDown() override { kelo::app::CResourceLibrary::GetInstance().Unload(); }
  void GiveNotice(CConfigurator& task) {
    task.SetNotice(MakeManaged<CNotice>(static_cast<IStream*>(messages_.Get()), CNotice::kDefaultThreshold));
    task.SetNoticeContents(MakeManaged<CNoticeContentArray>());
  }
  std::string FirstLine() const {
    const std::vector<std::string> lines = messages_->Lines();
    return lines.empty() ? std::string() : lines.front();
  }

  CComPtr<kelo::app::testing::MessageSink> messages_ = MakeComObject<kelo::app::testing::MessageSink>();
  kelo::app::testing::FakeCommandBus bus_;
};

TEST_F(PassTasks, TheCheckUpAnswersAsItsPassEnds) {
  CComPtr<kelo::app::testing::FakeEngineHost> host = MakeComObject<kelo::app::testing::FakeEngineHost>();
  auto devices = MakeComObject<kelo::app::testing::FakePlainEngine>();
  auto users = MakeComObject<kelo::app::testing::FakeUserEngine>();
  auto security = MakeComObject<kelo::app::testing::FakeSecurityEngine>();
  host->Add(kelo::engines::kProgIdEngineDevices, devices.Get());
  host->Add(kelo::engines::kProgIdEngineUser, users.Get());
  host->Add(kelo::engines::kProgIdEngineSecurity, security.Get());

  CManagedObjectPtr<CConfigurator> task = list_->Get(kKeyManuallyCheckUp, true);
  ASSERT_TRUE(task);
  EXPECT_EQ(task->GetKind(), kKindManuallyCheckUp);
  GiveNotice(*task);
  // Without an engine host the check-up fails, and the task stays finishing.
  EXPECT_EQ(task->Step(0), kResultFailed);
  EXPECT_EQ(task->GetState(), kStateFinishing);
  EXPECT_EQ(FirstLine(), std::string(LoadConfiguratorText(kelo::app::kMsgCheckUpBegins).GetString()))
      << "the pass writes to the task's notice";
  engines_.SetHost(host.Get());
  EXPECT_EQ(task->Step(0), kResultDone);
  EXPECT_EQ(task->GetState(), kStateDone);
  engines_.ReleaseHost();
}

TEST_F(PassTasks, TheMaintenanceFailsWhileTheFrameWillNotStop) {
  bus_.started = true;  // and it stays started
  window_.SetCommandBus(&bus_);
  CManagedObjectPtr<CConfigurator> task = list_->Get(kKeyManuallyMaintenance, true);
  ASSERT_TRUE(task);
  EXPECT_EQ(task->GetKind(), kKindManuallyMaintenance);
  GiveNotice(*task);
  EXPECT_EQ(task->Step(0), kResultFailed);
  EXPECT_EQ(task->GetState(), kStateFinishing);
  EXPECT_EQ(FirstLine(), std::string(LoadConfiguratorText(kelo::app::kMsgMaintenanceBegins).GetString()));
  window_.SetCommandBus(nullptr);
}

TEST_F(ConfiguratorsFixture, KeysWithoutATaskMakeNothingAndLeaveTheListAsItWas) {
  ASSERT_TRUE(list_->Get(kKeyManuallyUsers, true));
  for (LONG key : {7}) {
    EXPECT_FALSE(list_->Get(key, true)) << key;
    EXPECT_EQ(list_->GetCount(), 1u) << key;
  }
  auto fresh = MakeManaged<CConfigurators>(engines_, window_, kelo::app::ApplicationRightsOrNone(), FeedProgram{});
  EXPECT_FALSE(fresh->Get(kKeyPullMsi, false));
  EXPECT_FALSE(fresh->Get(kKeyManuallyUsers, false));
  EXPECT_EQ(fresh->GetCount(), 0u);
}

TEST_F(ConfiguratorsFixture, TheReleaseKeysMakeThePullAndThePush) {
  const struct {
    LONG key;
    LONG kind;
  } cases[] = {{kKeyPullClearing, kKindPullClearing}, {kKeyPushClearing, kKindPushClearing}};
  for (const auto& c : cases) {
    CManagedObjectPtr<CConfigurator> task = list_->Get(c.key, true);
    ASSERT_TRUE(task) << c.key;
    EXPECT_EQ(task->GetKind(), c.kind);
    EXPECT_EQ(list_->Get(c.key, false).Get(), task.Get()) << "held under its key";
  }
}

TEST_F(ConfiguratorsFixture, OneTaskPerKeyVisitedInKeyOrder) {
  CManagedObjectPtr<CConfigurator> settings = list_->Get(kKeyManuallySettings, true);
  ASSERT_TRUE(list_->Get(kKeyManuallyUsers, true));
  ASSERT_TRUE(list_->Get(kKeyManuallyCheckUp, true));
  EXPECT_EQ(list_->Get(kKeyManuallySettings, true).Get(), settings.Get());
  EXPECT_EQ(list_->Get(kKeyManuallySettings, false).Get(), settings.Get());
  std::vector<LONG> kinds;
  for (auto task = list_->GetFirst(); task; task = list_->GetNext()) kinds.push_back(task->GetKind());
  EXPECT_EQ(kinds, (std::vector<LONG>{kKindManuallyUsers, kKindManuallyCheckUp, kKindManuallySettings}));
  EXPECT_FALSE(list_->GetNext());
}

TEST_F(ConfiguratorsFixture, DoneOnlyWhenEveryTaskIsDone) {
  EXPECT_TRUE(list_->IsDone());
  CManagedObjectPtr<CConfigurator> users = list_->Get(kKeyManuallyUsers, true);
  CManagedObjectPtr<CConfigurator> install = list_->Get(kKeyManuallyMsiInstall, true);
  users->SetState(kStateDone);
  install->SetState(kStateFinishing);
  EXPECT_FALSE(list_->IsDone());
  install->SetState(kStateDone);
  EXPECT_TRUE(list_->IsDone());
}

// Rights as a user holds them.
class HeldRights : public kelo::app::IUserRights {
 public:
  explicit HeldRights(std::set<std::pair<std::u16string, DWORD>> held) : held_(std::move(held)) {}
  bool IsRightEnabled(LPCWSTR object, DWORD right, bool) override {
    return held_.count({std::u16string(reinterpret_cast<const char16_t*>(object)), right}) > 0;
  }
  bool IsAuditEnabled(LPCWSTR, DWORD) override { return false; }
  bool Login() override { return false; }
  IUserSession* GetUserSession() override { return nullptr; }
  CString GetUserNameA() override { return CString(); }

 private:
  std::set<std::pair<std::u16string, DWORD>> held_;
};

TEST(ConfiguratorRights, TheCollectionHoldsTheRightsOfTheUsersWizard) {
  AnsweringWizards wizards;
  CScopedConfiguratorWizards registered(wizards);
  kelo::app::CCollectionRightsNeeded rights;
  CollectConfiguratorRights(rights);
  EXPECT_EQ(rights.GetCount(), 2u);
  HeldRights both({{u"Users", 4}, {u"Users", 5}});
  HeldRights adding_only({{u"Users", 4}});
  EXPECT_TRUE(rights.IsGranted(both));
  EXPECT_FALSE(rights.IsGranted(adding_only));
}

// The built-in wording only stands in without a bundle.
TEST(ConfiguratorTexts, EveryTaskTextIsInTheLanguageBundles) {
  kelo::app::CResourceBundle reference;
  std::string error;
  ASSERT_TRUE(reference.Load(KELO_SOURCE_DIR "/resources/lang/deu", nullptr, &error)) << error;
  kelo::app::CResourceBundle english;
  ASSERT_TRUE(english.Load(KELO_SOURCE_DIR "/resources/lang/eng", &reference, &error)) << error;
  for (UINT id : ConfiguratorTextIds()) {
    EXPECT_TRUE(reference.HasString(id)) << "deu lacks " << id;
    EXPECT_TRUE(english.HasString(id)) << "eng lacks " << id;
  }
}

}  // namespace
}  // namespace kelo::configurators
