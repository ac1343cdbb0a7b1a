// The assistant's window over fake tasks, clicked as a user clicks it: the
// findings hold OK back until they are acknowledged, stop and continue,
// the two views and the service view.
#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>

#include <memory>

#include "platform/atl/ccomvariant.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"
#include "platform/ui/top_level_window.h"
#include "frame/configurators/configurators.h"
#include "frame/dialog_kit/dialog_ids.h"
#include "frame/dialogs/assistant/assistant_texts.h"
#include "frame/dialogs/assistant/dialog_fitter.h"
#include "frame/dialogs/assistant/tests/fake_tasks.h"

namespace kelo::dialogs::assistant {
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

  ASSERT_TRUE(ClickOn(stop));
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

// The application core's two runs: before the start the maintenance runs
// until it is done, without a modal loop; after the start a clean check-up
// closes the modal dialog by itself.
TEST(FitterRunTest, TheRunsBeforeAndAfterTheStartEndByThemselves) {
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
