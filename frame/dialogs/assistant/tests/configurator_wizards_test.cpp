// The release import wizard and the installation wizard, run modally and
// clicked through as the operator does, over a release task of the test's
// own that records what it is handed. Every page writes a screenshot into
// the build tree.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "frame/app/kelo_app.h"
#include "frame/app/profile_settings.h"
#include "frame/app/resource_library.h"
#include "frame/app/sink_internet.h"
#include "frame/app/testing/temporary_profile.h"
#include "frame/configurators/configurator_codes.h"
#include "frame/configurators/configurator_manually_msi_install.h"
#include "frame/configurators/configurator_wizards.h"
#include "kits/dialog_kit/animate_ctrl_ext.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "kits/dialog_kit/property_page_file.h"
#include "kits/dialog_kit/registered_message.h"
#include "kits/dialog_kit/property_page_selection.h"
#include "frame/dialogs/assistant/wizard_configurator_clearing_pull.h"
#include "frame/dialogs/assistant/wizard_configurator_msi_install.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/modal_dialogs.h"
#include "platform/ui/testing/user_input.h"

namespace kelo::dialogs {

using kelo::corelib::MakeManagedAs;

namespace {

namespace fs = std::filesystem;
using kelo::app::CProfileSettings;
using kelo::ui::testing::ClickOn;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::TypeText;
using kelo::ui::testing::WaitUntil;
using kelo::ui::testing::modal::WhenShown;

// What the release task was handed when it stepped.
struct StepSeen {
  std::string first;
  bool second_empty;
  LONG mode;
};

constexpr char kStepText[] = "One release taken over.";

class RecordingPull : public configurators::CConfigurator {
 public:
  explicit RecordingPull(std::vector<StepSeen>& steps) : steps_(steps) {}
  LONG GetKind() const override { return configurators::kKindPullClearing; }
  LONG Step(LONG) override {
    const CComVariant& first = GetFirstOption();
    steps_.push_back({first.vt == VT_BSTR ? std::string(CString(first.bstrVal)) : std::string(),
                      GetSecondOption().vt == VT_EMPTY, GetMode()});
    // As the real task reports its status: into the page's status window.
    if (auto* status = dynamic_cast<wxStaticText*>(GetWindow(kWindowThird))) status->SetLabel(kStepText);
    return configurators::kResultDone;
  }

 private:
  std::vector<StepSeen>& steps_;
};

class ConfiguratorWizards : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kelo::app::CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", "eng", "", nullptr));
    std::ofstream(response_) << "release";
  }
  void TearDown() override { kelo::app::CResourceLibrary::GetInstance().Unload(); }

  ConfiguratorTaskFactory Tasks() {
    return [this](UINT kind) -> kelo::corelib::CManagedObjectPtr<configurators::CConfigurator> {
      ++tasks_made_;
      if (kind != CPropertyPageConfigurator::kKindPullClearing) return nullptr;
      return MakeManagedAs<configurators::CConfigurator, RecordingPull>(steps_);
    };
  }
  static int ActiveKey(CWizardConfiguratorClearingPull& wizard) {
    auto* page = dynamic_cast<CPropertyPageDynamic*>(wizard.GetActivePage());
    return page ? page->GetKey() : -1;
  }
  static bool Press(CPropertySheetDynamic& wizard, int button) {
    wxWindow* control = wizard.GetButton(button);
    return control && control->IsShown() && control->IsEnabled() && ClickOn(control);
  }
  // Waits for the page's one step and the pause after it.
  bool StepsOn(CWizardConfiguratorClearingPull& wizard, int key, size_t steps) {
    auto* page = dynamic_cast<CPropertyPageConfigurator*>(wizard.FindPage(key));
    return WaitUntil([&] { return ActiveKey(wizard) == key; }, 5000) && page &&
           WaitUntil([&] { return steps_.size() == steps && !page->IsRunning(); }, 5000);
  }
  // The transfer clip is not in the bundles: the animation stays empty.
  static bool AnimationEmpty(CPropertyPageDynamic* page) {
    for (wxWindow* child : page->GetWindow()->GetChildren())
      if (auto* animation = dynamic_cast<CAnimateCtrlExt*>(child)) return !animation->IsOpen();
    for (wxWindow* child : page->GetWindow()->GetChildren())
      for (wxWindow* grandchild : child->GetChildren())
        if (auto* animation = dynamic_cast<CAnimateCtrlExt*>(grandchild)) return !animation->IsOpen();
    return false;
  }

  kelo::app::testing::TemporaryProfile profile_;
  fs::path response_ = profile_.root() / "answer.csl";
  std::vector<StepSeen> steps_;
  int tasks_made_ = 0;
};

TEST_F(ConfiguratorWizards, AGivenFileIsImportedOnTheImportStepAlone) {
  CProfileSettings::SetRecentClearingFile("/earlier/answer.csl", false);
  CWizardConfiguratorClearingPull wizard(Tasks());
  wizard.SetFile(response_.c_str());
  bool shown = false;
  WhenShown<CWizardConfiguratorClearingPull>(
      [&](CWizardConfiguratorClearingPull& shown_wizard) {
        EXPECT_EQ(shown_wizard.GetPageCount(), 1);
        ASSERT_TRUE(StepsOn(shown_wizard, CWizardConfiguratorClearingPull::kKeyImport, 1));
        EXPECT_TRUE(AnimationEmpty(shown_wizard.FindPage(CWizardConfiguratorClearingPull::kKeyImport)));
        EXPECT_FALSE(shown_wizard.GetButton(ID_WIZBACK)->IsEnabled());
        auto* status = shown_wizard.FindPage(CWizardConfiguratorClearingPull::kKeyImport)
                           ->GetControlAs<wxStaticText>(CPropertyPageConfigurator::kIdStatus);
        ASSERT_TRUE(status);
        EXPECT_EQ(status->GetLabel().utf8_string(), kStepText);
        // The transfer's progress, as the internet sink posts it.
        CPropertyPageDynamic* import = shown_wizard.FindPage(CWizardConfiguratorClearingPull::kKeyImport);
        PostKeloMessage(import->GetWindow(), RegisteredMessage(kelo::app::kMsgInternetProgress), 3 * 1024 * 1024);
        auto* progress = import->GetControlAs<wxStaticText>(CPropertyPageConfigurator::kIdProgress);
        ASSERT_TRUE(progress);
        EXPECT_TRUE(WaitUntil([&] { return progress->GetLabel() == "3.0 MB"; }, 5000)) << progress->GetLabel();
        Settle();
        EXPECT_TRUE(Screenshot(&shown_wizard, "release-import-given-file"));
        ASSERT_TRUE(Press(shown_wizard, ID_WIZFINISH));
        WaitUntil([&] { return !shown_wizard.IsShown(); }, 5000);
      },
      &shown);
  EXPECT_EQ(wizard.DoModal(), ID_WIZFINISH);
  EXPECT_TRUE(shown);
  ASSERT_EQ(steps_.size(), 1u);
  EXPECT_EQ(steps_[0].first, response_.string());
  EXPECT_TRUE(steps_[0].second_empty);
  EXPECT_EQ(steps_[0].mode, 2);
  EXPECT_EQ(tasks_made_, 1);
  EXPECT_STREQ(CProfileSettings::GetRecentClearingFile(false), "/earlier/answer.csl") << "a given file is no choice";
}

// Without a file the operator chooses the sources or a file; the chosen
// file is remembered even when the wizard is cancelled afterwards.
TEST_F(ConfiguratorWizards, WithoutAFileTheOperatorChoosesSourcesOrAFile) {
  struct Run {
    const char* name;
    int option;  // the choice clicked
    int last_button;
    int end_code;
    std::vector<std::string> firsts;  // the first option of each step
    LONG mode;
    bool remembered;
  };
  const std::string file = response_.string();
  const Run runs[] = {
      {"sources", CWizardConfiguratorClearingPull::kOptionSources, ID_WIZFINISH, ID_WIZFINISH, {""}, 1, false},
      {"file", CWizardConfiguratorClearingPull::kOptionFile, ID_WIZFINISH, ID_WIZFINISH, {file}, 2, true},
      {"file-cancelled", CWizardConfiguratorClearingPull::kOptionFile, IDCANCEL, IDCANCEL, {file}, 2, true},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.name);
    CProfileSettings::SetRecentClearingFile("", false);
    steps_.clear();
    const bool by_file = run.option == CWizardConfiguratorClearingPull::kOptionFile;
    const int last_key = by_file ? CWizardConfiguratorClearingPull::kKeyImport
                                 : CWizardConfiguratorClearingPull::kKeySources;
    CWizardConfiguratorClearingPull wizard(Tasks());
    WhenShown<CWizardConfiguratorClearingPull>([&](CWizardConfiguratorClearingPull& shown) {
      ASSERT_EQ(ActiveKey(shown), CWizardConfiguratorClearingPull::kKeyChoice);
      auto* choice = dynamic_cast<CPropertyPageSelectionSingle*>(shown.GetActivePage());
      ASSERT_TRUE(choice);
      EXPECT_TRUE(choice->IsChecked(CWizardConfiguratorClearingPull::kOptionSources));
      const int option_index = by_file ? 1 : 0;
      ASSERT_TRUE(ClickOn(choice->GetControl(CPropertyPageSelection::kFirstOptionId + option_index)));
      ASSERT_TRUE(WaitUntil([&] { return choice->IsChecked(run.option); }, 5000));
      Settle();
      EXPECT_TRUE(Screenshot(&shown, std::string("release-import-choice-") + run.name));
      ASSERT_TRUE(Press(shown, ID_WIZNEXT));
      if (by_file) {
        ASSERT_TRUE(WaitUntil([&] { return ActiveKey(shown) == CWizardConfiguratorClearingPull::kKeyFile; }, 5000));
        auto* page = dynamic_cast<CPropertyPageFile*>(shown.GetActivePage());
        ASSERT_TRUE(page);
        auto* path = page->GetControlAs<wxTextCtrl>(CPropertyPageFile::kIdPath);
        ASSERT_TRUE(path && ClickOn(path));
        path->SelectAll();
        ASSERT_TRUE(TypeText(file));
        ASSERT_TRUE(WaitUntil([&] { return path->GetValue().utf8_string() == file; }, 5000));
        Settle();
        EXPECT_TRUE(Screenshot(&shown, std::string("release-import-file-") + run.name));
        ASSERT_TRUE(Press(shown, ID_WIZNEXT));
      }
      ASSERT_TRUE(StepsOn(shown, last_key, 1));
      EXPECT_TRUE(shown.GetButton(ID_WIZFINISH)->IsShown());
      Settle();
      EXPECT_TRUE(Screenshot(&shown, std::string("release-import-step-") + run.name));
      ASSERT_TRUE(Press(shown, run.last_button));
      WaitUntil([&] { return !shown.IsShown(); }, 5000);
    });
    EXPECT_EQ(wizard.DoModal(), run.end_code);
    std::vector<std::string> firsts;
    for (const StepSeen& step : steps_) {
      firsts.push_back(step.first);
      EXPECT_TRUE(step.second_empty);
      EXPECT_EQ(step.mode, run.mode);
    }
    EXPECT_EQ(firsts, run.firsts);
    EXPECT_EQ(std::string(CProfileSettings::GetRecentClearingFile(false)), run.remembered ? file : std::string());
  }
}

// The wizards of the window layer as the installation task asks for them.
class InstallationWizardOnly : public configurators::IConfiguratorWizards {
 public:
  std::optional<int> RunWizard(configurators::ConfiguratorWizard wizard) override {
    if (wizard != configurators::ConfiguratorWizard::kMsiInstall) return std::nullopt;
    return RunMsiInstallWizard(nullptr);
  }
  void AddRightsNeeded(configurators::ConfiguratorWizard, kelo::app::CCollectionRightsNeeded&) override {}
};

// However it ends, the installation task's wizard leaves nothing to run at
// exit, and its texts send the operator to the system's package manager.
TEST_F(ConfiguratorWizards, TheInstallationWizardNeverLeavesAPackageToRun) {
  kelo::app::CKeloApp app;
  InstallationWizardOnly wizards;
  configurators::CScopedConfiguratorWizards registered(wizards);
  struct Run {
    const char* name;
    bool untick;
    int button;
    LONG result;  // the task's
  };
  for (const Run& run : {Run{"ticked", false, ID_WIZFINISH, configurators::kResultDone},
                         Run{"unticked", true, ID_WIZFINISH, configurators::kResultDone},
                         Run{"cancelled", false, IDCANCEL, configurators::kResultCancelled}}) {
    SCOPED_TRACE(run.name);
    bool shown = false;
    WhenShown<CWizardConfiguratorMsiInstall>(
        [&](CWizardConfiguratorMsiInstall& wizard) {
          auto* page = dynamic_cast<CPropertyPageSelectionMultiple*>(wizard.GetActivePage());
          ASSERT_TRUE(page);
          EXPECT_TRUE(page->IsChecked(CWizardConfiguratorMsiInstall::kOptionInstall));
          // The page's line is shared with the users wizard; its tick names the way to install.
          EXPECT_NE(LoadDialogText(CWizardConfiguratorMsiInstall::kTextOption).Find("package manager"), -1);
          if (run.untick) {
            auto* tick = page->GetControlAs<wxCheckBox>(CPropertyPageSelection::kFirstOptionId);
            ASSERT_TRUE(tick && ClickOn(tick));
            ASSERT_TRUE(WaitUntil([&] { return !tick->GetValue(); }, 5000));
          }
          Settle();
          EXPECT_TRUE(Screenshot(&wizard, std::string("install-wizard-") + run.name));
          ASSERT_TRUE(Press(wizard, run.button));
          WaitUntil([&] { return !wizard.IsShown(); }, 5000);
        },
        &shown);
    auto task = MakeManagedAs<configurators::CConfigurator, configurators::CConfiguratorManuallyMsiInstall>();
    task->SetTargetState(configurators::kStateDone);
    EXPECT_EQ(task->Step(0), run.result);
    EXPECT_TRUE(shown);
    EXPECT_STREQ(app.GetExecuteOnExitInstance(), "");
  }
}

}  // namespace
}  // namespace kelo::dialogs
