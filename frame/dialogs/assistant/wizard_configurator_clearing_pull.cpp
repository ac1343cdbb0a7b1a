#include "frame/dialogs/assistant/wizard_configurator_clearing_pull.h"

#include <memory>
#include <utility>

#include "frame/app/application_services.h"
#include "frame/app/profile_settings.h"
#include "frame/configurators/configurator_pull_clearing.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "kits/dialog_kit/header_footer.h"
#include "kits/dialog_kit/property_page_file.h"
#include "kits/dialog_kit/property_page_selection.h"
#include "platform/atl/ccomvariant.h"

namespace kelo::dialogs {

using kelo::corelib::MakeManagedAs;

CWizardConfiguratorClearingPull::CWizardConfiguratorClearingPull(ConfiguratorTaskFactory make_task)
    : CPropertySheetDynamic(Mode::kWizard), make_task_(std::move(make_task)) {
  SetSheetCaption(LoadDialogText(kTextCaption));
  SetTreeViewMode(false);
}

CWizardConfiguratorClearingPull::~CWizardConfiguratorClearingPull() = default;

void CWizardConfiguratorClearingPull::OnBeforePages() {
  const CString file = file_.IsEmpty() ? kelo::app::CProfileSettings::GetRecentClearingFile(false) : file_;
  GetValues().SetValue(kValueFile, CComVariant(file));
  GetValues().SetValue(kValueFilter, CComVariant(static_cast<LONG>(kFilterResponseFiles)));
  GetValues().SetValue(kValueNone, CComVariant());
}

void CWizardConfiguratorClearingPull::CreatePages() {
  if (file_.IsEmpty()) {
    auto choice = std::make_unique<CPropertyPageSelectionSingle>();
    choice->SetText(kTextTitle, LoadDialogText(kTextTitle));
    choice->SetText(kTextHeaderTitle, LoadDialogText(kTextChoiceTitle));
    choice->SetText(kTextHeaderLine, LoadDialogText(kTextChoiceLine));
    choice->AddOption(kOptionSources, LoadDialogText(kTextChoiceSources), true);
    choice->AddOption(kOptionFile, LoadDialogText(kTextChoiceFile));
    choice->SetSelectionOptions(CPropertyPageSelection::kUpdateWizardOnClick);
    AddPage(std::move(choice), kKeyChoice);

    auto sources = std::make_unique<CPropertyPageConfigurator>(CPropertyPageConfigurator::kKindPullClearing, 1,
                                                                make_task_);
    sources->LinkValue(kValueNone, CPropertyPageConfigurator::kValueFirst);
    sources->LinkValue(kValueNone, CPropertyPageConfigurator::kValueSecond);
    AddPage(std::move(sources), kKeySources);

    auto file = std::make_unique<CPropertyPageFile>(CPropertyPageFile::kMustExist);
    file->SetText(kTextTitle, LoadDialogText(kTextTitle));
    file->SetText(kTextHeaderTitle, LoadDialogText(kTextFileTitle));
    file->LinkValue(kValueFilter, CPropertyPageFile::kValueFilter);
    file->LinkValue(kValueFile, CPropertyPageFile::kValuePath);
    AddPage(std::move(file), kKeyFile);
  }
  auto import = std::make_unique<CPropertyPageConfigurator>(CPropertyPageConfigurator::kKindPullClearing, 2,
                                                             make_task_);
  import->LinkValue(kValueFile, CPropertyPageConfigurator::kValueFirst);
  import->LinkValue(kValueNone, CPropertyPageConfigurator::kValueSecond);
  AddPage(std::move(import), kKeyImport);
}

void CWizardConfiguratorClearingPull::OnAfterModal() {
  if (!file_.IsEmpty()) return;
  CComVariant chosen;
  if (!GetValues().GetValue(kValueFile, &chosen) || chosen.vt != VT_BSTR) return;
  const CString file(chosen.bstrVal);
  if (!file.IsEmpty()) kelo::app::CProfileSettings::SetRecentClearingFile(file, false);
}

bool CWizardConfiguratorClearingPull::IsChosen(int option) const {
  auto* choice = dynamic_cast<CPropertyPageSelectionSingle*>(FindPage(kKeyChoice));
  return choice && choice->IsChecked(option);
}

int CWizardConfiguratorClearingPull::GetNextPage(const CPropertyPageDynamic* page) {
  if (!page) return -1;
  if (page->GetKey() == kKeyChoice) {
    if (IsChosen(kOptionSources)) return FindPageIndex(kKeySources);
    if (IsChosen(kOptionFile)) return FindPageIndex(kKeyFile);
    return -1;
  }
  return page->GetKey() == kKeyFile ? FindPageIndex(kKeyImport) : -1;
}

int CWizardConfiguratorClearingPull::GetPrevPage(const CPropertyPageDynamic* page) {
  if (!page) return -1;
  if (page->GetKey() == kKeySources || page->GetKey() == kKeyFile) return FindPageIndex(kKeyChoice);
  return page->GetKey() == kKeyImport ? FindPageIndex(kKeyFile) : -1;
}

bool CWizardConfiguratorClearingPull::IsFinishPage(const CPropertyPageDynamic* page) {
  return page && (page->GetKey() == kKeySources || page->GetKey() == kKeyImport);
}

int RunClearingImportWizard(wxWindow* parent, const CString& file, const kelo::app::CEngineServices& engines,
                            kelo::app::IUserRights& rights, const configurators::FeedProgram& program) {
  CWizardConfiguratorClearingPull wizard(
      [&](UINT kind) -> kelo::corelib::CManagedObjectPtr<configurators::CConfigurator> {
        if (kind != CPropertyPageConfigurator::kKindPullClearing) return nullptr;
        return MakeManagedAs<configurators::CConfigurator, configurators::CConfiguratorPullClearing>(engines, rights,
                                                                                                     program);
      });
  wizard.SetFile(file);
  return wizard.DoModal(parent);
}

}  // namespace kelo::dialogs
