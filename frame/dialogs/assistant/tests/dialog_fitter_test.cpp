// The assistant's window over fake tasks, clicked as a user clicks it: the
// findings hold OK back until they are acknowledged, stop and continue,
// the two views and the service view, the detail view's log, and the
// window's size and place.
#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include "platform/atl/ccomvariant.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"
#include "platform/ui/top_level_window.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/profile_settings.h"
#include "frame/app/testing/temporary_profile.h"
#include "frame/configurators/configurator_notifier.h"
#include "frame/configurators/configurators.h"
#include "kits/dialog_kit/window_placement.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "frame/dialogs/assistant/assistant_texts.h"
#include "frame/dialogs/assistant/dialog_fitter.h"
#include "frame/dialogs/assistant/tests/fake_tasks.h"
#include "frame/dialogs/testing/memory_profile.h"

namespace kelo::dialogs::assistant {

using kelo::corelib::CManagedObjectPtr;

namespace {

using fakes::FakeFacts;
using fakes::FakeTasks;
using kelo::ui::testing::ClickOn;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

constexpr LONG kCheckUp = configurators::kKeyManuallyCheckUp;
const char16_t kLinksClass[] = u"{47BC6AFC-CEF1-471A-9D0B-B6AECBFC77EE}";
const char kFindingText[] = "The links are incomplete.\n";

class DialogFitterTest : public ::testing::Test {
 protected:
  void Open(LONG mode) {
    dialog_ = kelo::ui::MakeTopLevelWindow<CDialogFitter>(*tasks_, facts_, [this] { return service_keys_; });
    dialog_->SetInitialClientSize(wxSize(620, 380));
    dialog_->Passes().SetMode(mode);
    ASSERT_TRUE(dialog_->CreateModeless());
    ASSERT_TRUE(WaitUntil([&] { return dialog_->IsShownOnScreen(); }));
    dialog_->Sweep();
  }
  // The check-up reports a finding about the links on every run, through
  // its notice as the real one does.
  void CheckUpFindsSomething() {
    tasks_->on_step[kCheckUp] = [this] {
      dialog_->Passes().Findings().AddNotice(CComVariant(kLinksClass), CComVariant(), CComVariant(), CComVariant(),
                                             CComVariant(u"The links are incomplete."));
      CManagedObjectPtr<configurators::CConfigurator> check_up = tasks_->Get(kCheckUp, false);
      if (check_up && check_up->GetNotice()) check_up->GetNotice()->Write(kFindingText, 2);
    };
  }
  wxWindow* Control(int id) const { return dialog_->FindWindow(id); }
  bool Finished() const { return dialog_->Passes().HasStatus(kFitterFinished) && !dialog_->Passes().IsBusy(); }

  // Where the program's log file and profile would be.
  kelo::app::testing::TemporaryProfile profile_;
  std::unique_ptr<FakeTasks> tasks_ = std::make_unique<FakeTasks>();
  FakeFacts facts_;
  bool service_keys_ = false;
  kelo::ui::TopLevelWindowPtr<CDialogFitter> dialog_;
};

// Ticking the check box or clicking the icon beside it acknowledges the
// findings; until then OK does nothing and the check box blinks.
TEST_F(DialogFitterTest, FindingsKeepOkDisabledUntilTheyAreAcknowledged) {
  for (const int acknowledge_by : {kIdAcknowledge, kIdFindingsIcon}) {
    SCOPED_TRACE(acknowledge_by);
    tasks_ = std::make_unique<FakeTasks>();
    CheckUpFindsSomething();
    Open(kFitterModeCheckUp);
    ASSERT_TRUE(WaitUntil([&] { return Finished(); }));
    ASSERT_TRUE(Control(kIdAcknowledge)->IsShown());
    // The check-up writes into both views.
    EXPECT_NE(dialog_->GetViewText(kIdSummaryView).Find("links are incomplete"), -1);
    EXPECT_NE(dialog_->GetViewText(kIdDetailView).Find("links are incomplete"), -1);
    EXPECT_FALSE(Control(IDOK)->IsEnabled());
    auto* check_box = static_cast<wxCheckBox*>(Control(kIdAcknowledge));
    // The blinking shows the text in a normal weight now and then.
    EXPECT_TRUE(WaitUntil([&] { return check_box->GetFont().GetWeight() == wxFONTWEIGHT_NORMAL; }, 5000));
    if (acknowledge_by == kIdAcknowledge) {
      ASSERT_TRUE(Screenshot(dialog_.get(), "assistant-summary-findings"));
    }

    ASSERT_TRUE(ClickOn(Control(IDOK)));
    Settle();
    EXPECT_TRUE(dialog_->IsShown()) << "OK is disabled";

    ASSERT_TRUE(ClickOn(Control(acknowledge_by)));
    ASSERT_TRUE(WaitUntil([&] { return Control(IDOK)->IsEnabled(); }));
    EXPECT_TRUE(check_box->GetValue());
    EXPECT_EQ(check_box->GetFont().GetWeight(), wxFONTWEIGHT_BOLD) << "the blinking stopped";
    ASSERT_TRUE(ClickOn(Control(IDOK)));
    EXPECT_TRUE(WaitUntil([&] { return !dialog_->IsShown(); }));
    EXPECT_EQ(dialog_->GetReturnCode(), IDOK);
    dialog_.reset();
    Settle();  // the window goes before its tasks
  }
}

// Stop halts the passes and continue resumes them; while a pass is due
// the dialog cannot be closed, once halted Cancel closes it.
TEST_F(DialogFitterTest, StopHaltsThePassesAndContinueResumesThem) {
  tasks_->otherwise[kCheckUp] = configurators::kResultNotYet;
  tasks_->Task(kCheckUp).on_step = [this] { dialog_->OnTransferProgress(4096); };
  Open(kFitterModeCheckUp);
  ASSERT_TRUE(WaitUntil([&] { return tasks_->steps.size() >= 1; }));
  wxWindow* stop = Control(kIdStopContinue);
  ASSERT_TRUE(WaitUntil([&] { return stop->IsShown() && stop->IsEnabled(); }));
  EXPECT_EQ(stop->GetLabel(), ToWx(LoadAssistantText(kTextFitterStop)));
  ASSERT_TRUE(Screenshot(dialog_.get(), "assistant-summary-working"));
  // Busy between passes: neither Escape nor Cancel closes it.
  ASSERT_TRUE(kelo::ui::testing::PressKey(WXK_ESCAPE));
  ASSERT_TRUE(ClickOn(Control(IDCANCEL)));
  Settle();
  EXPECT_TRUE(dialog_->IsShown());

  ASSERT_TRUE(ClickOn(stop));
  ASSERT_TRUE(WaitUntil([&] { return Finished(); }));
  EXPECT_TRUE(dialog_->Passes().HasStatus(kFitterHalted));
  EXPECT_EQ(tasks_->Task(kCheckUp).cancels, 1);
  ASSERT_TRUE(WaitUntil([&] { return stop->IsEnabled(); }));
  EXPECT_EQ(stop->GetLabel(), ToWx(LoadAssistantText(kTextFitterContinue)));
  const std::size_t steps = tasks_->steps.size();

  ASSERT_TRUE(ClickOn(stop));
  ASSERT_TRUE(WaitUntil([&] { return tasks_->steps.size() > steps; }));
  EXPECT_FALSE(dialog_->Passes().HasStatus(kFitterHalted));
  EXPECT_EQ(stop->GetLabel(), ToWx(LoadAssistantText(kTextFitterStop)));
  EXPECT_FALSE(static_cast<wxStaticText*>(Control(kIdByteCount))->GetLabel().empty());

  tasks_->Task(kCheckUp).otherwise = configurators::kResultDone;
  ASSERT_TRUE(WaitUntil([&] { return Finished(); }));
  ASSERT_TRUE(ClickOn(Control(IDCANCEL)));
  EXPECT_TRUE(WaitUntil([&] { return !dialog_->IsShown(); }));
  EXPECT_EQ(dialog_->GetReturnCode(), IDCANCEL);
}

// A double click on the background shows the detail view in place of the
// summary: the summary has the passes' lines and the latest status line,
// the detail view what the configuration pull told its notice and the
// dialog.
TEST_F(DialogFitterTest, ADoubleClickOnTheBackgroundSwapsTheViews) {
  const LONG config = configurators::kKeyPullConfig;
  tasks_->on_step[config] = [this, config] {
    CManagedObjectPtr<configurators::CConfigurator> pull = tasks_->Get(config, false);
    if (!pull) return;
    if (pull->GetNotice()) pull->GetNotice()->Write("No new configuration in the deposits.\n", 2);
    if (pull->HasNotifier()) {
      pull->GetNotifier()->Notify(configurators::kChannelStatus, "Configuration: deposits searched", 0);
      pull->GetNotifier()->Notify(configurators::kChannelDialog, "Deposit 1 of 1", configurators::kNotifyAppend);
    }
  };
  Open(kFitterModeFull);
  ASSERT_TRUE(WaitUntil([&] { return Finished(); }));
  EXPECT_NE(dialog_->GetViewText(kIdSummaryView).Find(LoadAssistantText(kTextFitterFullSequence)), -1);
  EXPECT_EQ(dialog_->GetViewText(kIdSummaryView).Find("No new configuration"), -1);
  EXPECT_NE(dialog_->GetViewText(kIdDetailView).Find("No new configuration"), -1);
  // The latest status line heads the summary of the next pass; the text the
  // task set on the dialog went into the detail view, not the caption.
  EXPECT_EQ(dialog_->GetViewText(kIdSummaryView).Find("Configuration: deposits searched"), 0);
  EXPECT_NE(dialog_->GetViewText(kIdDetailView).Find("Deposit 1 of 1"), -1);
  EXPECT_EQ(dialog_->GetTitle(), ToWx(LoadAssistantText(kTextFitterCaption)));
  ASSERT_TRUE(Screenshot(dialog_.get(), "assistant-summary-clean"));

  const wxPoint background(4, dialog_->GetClientSize().y - 4);
  ASSERT_TRUE(ClickOn(dialog_.get(), background));
  ASSERT_TRUE(ClickOn(dialog_.get(), background));
  ASSERT_TRUE(WaitUntil([&] { return !dialog_->IsSummaryVisible(); }, 5000));
  EXPECT_TRUE(Control(kIdDetailView)->IsShown());
  ASSERT_TRUE(Screenshot(dialog_.get(), "assistant-detail"));
}

// The service view's task buttons exist only when Shift and Control were
// held as the window was built; a plain click on one forces its task.
TEST_F(DialogFitterTest, TheTaskButtonsAppearOnlyWithShiftAndControlHeldAtTheStart) {
  Open(kFitterModeCheckUp);
  EXPECT_FALSE(dialog_->HasServiceButtons());
  EXPECT_EQ(Control(kCommandCheckUp), nullptr);
  dialog_.reset();

  service_keys_ = true;
  Open(kFitterModeCheckUp);
  ASSERT_TRUE(WaitUntil([&] { return Finished(); }));
  ASSERT_TRUE(dialog_->HasServiceButtons());
  ASSERT_TRUE(Screenshot(dialog_.get(), "assistant-service-view"));
  service_keys_ = false;
  wxWindow* users = Control(kCommandUsers);
  ASSERT_NE(users, nullptr);
  ASSERT_TRUE(ClickOn(users));
  ASSERT_TRUE(WaitUntil([&] { return dialog_->Passes().HasStatus(kFitterForced); }));
  EXPECT_EQ(tasks_->steps.back(), configurators::kKeyManuallyUsers);
}

// The window grows with its views and its progress bar, its buttons keeping
// to their edges, and the next one comes back at the place and size the
// last one was left at.
TEST_F(DialogFitterTest, TheDialogGrowsWithItsViewsAndComesBackWhereItWasLeft) {
  struct InstalledServices : kelo::dialogs::testing::TestServices {
    InstalledServices() { SetDialogServices(this); }
    ~InstalledServices() override { SetDialogServices(nullptr); }
  } services;
  // Working, so that the stop button and the progress bar are shown.
  tasks_->otherwise[kCheckUp] = configurators::kResultNotYet;
  tasks_->Task(kCheckUp).on_step = [this] { dialog_->OnTransferProgress(4096); };
  Open(kFitterModeCheckUp);
  wxWindow* stop = Control(kIdStopContinue);
  ASSERT_TRUE(WaitUntil([&] { return stop->IsShown() && Control(kIdProgress)->IsShown(); }));
  auto gap = [&](int id) {
    const wxRect rect = Control(id)->GetRect();
    return wxSize(dialog_->GetClientSize().x - rect.GetRight(), dialog_->GetClientSize().y - rect.GetBottom());
  };
  const wxSize view = Control(kIdSummaryView)->GetSize();
  const int progress_width = Control(kIdProgress)->GetSize().x;
  const wxSize ok_gap = gap(IDOK);
  const wxSize byte_count_gap = gap(kIdByteCount);
  const wxPoint stop_at(stop->GetPosition().x, gap(kIdStopContinue).y);
  const wxRect placed(120, 80, dialog_->GetSize().x + 200, dialog_->GetSize().y + 150);
  dialog_->SetSize(placed);
  ASSERT_TRUE(WaitUntil([&] { return dialog_->GetRect() == placed; }));
  Settle();
  EXPECT_EQ(Control(kIdSummaryView)->GetSize(), view + wxSize(200, 150));
  EXPECT_EQ(Control(kIdProgress)->GetSize().x, progress_width + 200);
  EXPECT_EQ(gap(IDOK), ok_gap);
  EXPECT_EQ(gap(kIdByteCount), byte_count_gap);
  EXPECT_EQ(wxPoint(stop->GetPosition().x, gap(kIdStopContinue).y), stop_at);
  ASSERT_TRUE(Screenshot(dialog_.get(), "assistant-grown"));
  tasks_->Task(kCheckUp).otherwise = configurators::kResultDone;
  ASSERT_TRUE(WaitUntil([&] { return Finished(); }));
  ASSERT_TRUE(ClickOn(Control(IDCANCEL)));
  ASSERT_TRUE(WaitUntil([&] { return !dialog_->IsShown(); }));
  EXPECT_EQ(services.profile.GetProfileString("Dialogs\\DialogFitter", kPlacementValue, ""), FormatPlacement(placed));

  dialog_.reset();
  tasks_ = std::make_unique<FakeTasks>();
  Open(kFitterModeCheckUp);
  EXPECT_EQ(dialog_->GetRect(), placed);
}

// With logging on, every line of the detail view, what the tasks' notices
// and what their notifier wrote, goes into the program's log file with its
// time, as the message view logs its own; the summary's lines do not.
// With logging off nothing is written.
TEST(FitterLogTest, TheDetailViewIsLoggedIntoTheProgramsLogFileWhenLoggingIsOn) {
  for (const bool logging : {true, false}) {
    SCOPED_TRACE(logging);
    kelo::app::testing::TemporaryProfile profile;
    kelo::app::CProfileSettings::SetLogEnabled(logging);
    FakeTasks tasks;
    FakeFacts facts;
    tasks.answers[kCheckUp] = {configurators::kResultNotYet, configurators::kResultDone};
    tasks.on_step[kCheckUp] = [&tasks] {
      CManagedObjectPtr<configurators::CConfigurator> check_up = tasks.Get(kCheckUp, false);
      if (!check_up) return;
      if (check_up->GetNotice()) check_up->GetNotice()->Write(kFindingText, 2);
      if (check_up->HasNotifier())
        check_up->GetNotifier()->Notify(configurators::kChannelDialog, "Users checked", configurators::kNotifyAppend);
    };
    EXPECT_TRUE(RunFitterDialog(nullptr, kelo::app::kAssistantModeAfterStart, true, tasks, facts).shown);
    Settle();
    const std::filesystem::path log(
        kelo::app::CFileSystemHandler::GetInstance()->GetFileName(kelo::app::CFileSystemHandler::kindLog).str());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(FitterLogPath().empty(), !logging);
    if (!logging) {
      EXPECT_FALSE(std::filesystem::exists(log));
      continue;
    }
    std::ifstream in(log, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string logged = text.str();
    for (const char* line : {"The links are incomplete\\.", "Users checked"})
      EXPECT_TRUE(std::regex_search(logged, std::regex(std::string("(^|\n)\\[[^\\]]+\\]\t") + line + "\r\n")))
          << line << " in\n" << logged;
    EXPECT_EQ(logged.find(LoadAssistantText(kTextFitterFullSequence).str()), std::string::npos) << logged;
  }
}

// The application core's two runs: before the start the maintenance runs
// until it is done, without a modal loop; after the start a clean check-up
// closes the modal dialog by itself.
TEST(FitterRunTest, TheRunsBeforeAndAfterTheStartEndByThemselves) {
  kelo::app::testing::TemporaryProfile profile;
  struct Case {
    int mode;
    LONG key;
    DWORD state;
  };
  const Case cases[] = {
      {kelo::app::kAssistantModeBeforeStart, configurators::kKeyManuallyMaintenance,
       kelo::app::kAssistantCreated | kelo::app::kAssistantPreStartDone},
      {kelo::app::kAssistantModeAfterStart, configurators::kKeyManuallyCheckUp, kelo::app::kAssistantCreated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    FakeTasks tasks;
    FakeFacts facts;
    tasks.answers[c.key] = {configurators::kResultNotYet, configurators::kResultDone};
    const kelo::app::AssistantRun run = RunFitterDialog(nullptr, c.mode, true, tasks, facts);
    EXPECT_TRUE(run.shown);
    EXPECT_EQ(run.state, c.state);
    EXPECT_FALSE(run.quit);
    EXPECT_EQ(tasks.Task(c.key).GetState(), configurators::kStateDone);
    Settle();
  }
}

}  // namespace
}  // namespace kelo::dialogs::assistant
