// CWizardConfiguratorClearingPull: imports release data. Given a release
// response file it only imports that file (the import step); without one
// the operator chooses between the data-feed sources (the sources step,
// which finishes there) and a file of their own (the file step, then the
// import step). The file chosen without a given one is remembered as the
// recent release response file however the wizard ends.
//
// GUI thread only.
#pragma once

#include "frame/app/engine_services.h"
#include "frame/app/user_rights.h"
#include "frame/configurators/configurator_feed_context.h"
#include "frame/dialogs/assistant/property_page_configurator.h"
#include "kits/dialog_kit/property_sheet_dynamic.h"

class wxWindow;

namespace kelo::app {
class CEngineServices;
}

namespace kelo::dialogs {

class CWizardConfiguratorClearingPull : public CPropertySheetDynamic {
 public:
  static constexpr int kKeyChoice = 100;
  static constexpr int kKeySources = 101;
  static constexpr int kKeyFile = 102;
  static constexpr int kKeyImport = 103;
  static constexpr int kOptionSources = 100;
  static constexpr int kOptionFile = 101;
  static constexpr int kValueFile = 1;
  static constexpr int kValueFilter = 2;
  static constexpr int kValueNone = 3;
  static constexpr UINT kTextCaption = 114;
  static constexpr UINT kTextTitle = 2630;
  static constexpr UINT kTextChoiceTitle = 4140;
  static constexpr UINT kTextChoiceLine = 4141;
  static constexpr UINT kTextChoiceSources = 4142;
  static constexpr UINT kTextChoiceFile = 4143;
  static constexpr UINT kTextFileTitle = 4120;
  static constexpr UINT kFilterResponseFiles = 503;

  explicit CWizardConfiguratorClearingPull(ConfiguratorTaskFactory make_task);
  ~CWizardConfiguratorClearingPull() override;

  // The release response file to import; set before DoModal.
  void SetFile(const CString& file) { file_ = file; }

 protected:
  CString GetStateSection() const override { return "Windows\\WizardConfiguratorClearingPull"; }
  void OnBeforePages() override;
  void CreatePages() override;
  void OnAfterModal() override;
  int GetNextPage(const CPropertyPageDynamic* page) override;
  int GetPrevPage(const CPropertyPageDynamic* page) override;
  bool IsFinishPage(const CPropertyPageDynamic* page) override;

 private:
  bool IsChosen(int option) const;

  ConfiguratorTaskFactory make_task_;
  CString file_;
};

// Runs the wizard modally over `parent` (may be null) with the release
// import task of `engines`, under the session of `rights`, for `file` (may
// be empty), and answers its end code: ID_WIZFINISH when the operator
// finished it.
int RunClearingImportWizard(wxWindow* parent, const CString& file, const kelo::app::CEngineServices& engines,
                            kelo::app::IUserRights& rights, const configurators::FeedProgram& program);

}  // namespace kelo::dialogs
