#include "frame/dialogs/assistant/wizard_configurator_msi_install.h"

#include <memory>

#include "kits/dialog_kit/dialog_texts.h"
#include "kits/dialog_kit/header_footer.h"
#include "kits/dialog_kit/property_page_selection.h"

namespace kelo::dialogs {

CWizardConfiguratorMsiInstall::CWizardConfiguratorMsiInstall() : CPropertySheetDynamic(Mode::kWizard) {
  SetSheetCaption(LoadDialogText(kTextCaption));
  SetTreeViewMode(false);
}

CWizardConfiguratorMsiInstall::~CWizardConfiguratorMsiInstall() = default;

void CWizardConfiguratorMsiInstall::CreatePages() {
  auto choice = std::make_unique<CPropertyPageSelectionMultiple>();
  choice->SetText(kTextHeaderTitle, LoadDialogText(kTextTitle));
  choice->SetText(kTextHeaderLine, LoadDialogText(kTextLine));
  choice->AddOption(kOptionInstall, LoadDialogText(kTextOption), true);
  AddPage(std::move(choice), kKeyInstall);
}

bool CWizardConfiguratorMsiInstall::IsFinishPage(const CPropertyPageDynamic* page) {
  return page && page->GetKey() == kKeyInstall;
}

int RunMsiInstallWizard(wxWindow* parent) {
  CWizardConfiguratorMsiInstall wizard;
  return wizard.DoModal(parent);
}

}  // namespace kelo::dialogs
