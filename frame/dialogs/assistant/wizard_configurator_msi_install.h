// CWizardConfiguratorMsiInstall: the one step that tells the operator a
// received program package waits to be installed. The program never runs a
// received package: the operator installs it with the system's package
// manager, so neither Finish nor Cancel leaves anything to run at exit and
// the tick only acknowledges the texts.
//
// GUI thread only.
#pragma once

#include "kits/dialog_kit/property_sheet_dynamic.h"

class wxWindow;

namespace kelo::dialogs {

class CWizardConfiguratorMsiInstall : public CPropertySheetDynamic {
 public:
  static constexpr int kKeyInstall = 100;
  static constexpr int kOptionInstall = 100;
  static constexpr UINT kTextCaption = 2630;
  static constexpr UINT kTextTitle = 4723;
  static constexpr UINT kTextLine = 4722;
  static constexpr UINT kTextOption = 4302;

  CWizardConfiguratorMsiInstall();
  ~CWizardConfiguratorMsiInstall() override;

 protected:
  CString GetStateSection() const override { return "Windows\\WizardConfiguratorMsiInstall"; }
  void CreatePages() override;
  int GetNextPage(const CPropertyPageDynamic*) override { return -1; }
  int GetPrevPage(const CPropertyPageDynamic*) override { return -1; }
  bool IsFinishPage(const CPropertyPageDynamic* page) override;
};

// Runs the wizard modally over `parent` (may be null) and answers its end
// code: ID_WIZFINISH when the operator finished it.
int RunMsiInstallWizard(wxWindow* parent);

}  // namespace kelo::dialogs
