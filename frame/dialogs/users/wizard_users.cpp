/*
 * Alternates between a page that fills in a user and a page that asks how to go on. CreatePages
 * adds both pages once; from then on the option checked on the choice page steers both GetNextPage
 * and IsFinishPage, which keeps the two answers in step.
 */
#include "frame/dialogs/users/wizard_users.h"

#include <memory>

#include "kits/dialog_kit/property_page_selection.h"
#include "frame/dialogs/users/property_page_stock_user.h"
#include "frame/dialogs/users/user_administration_texts.h"
#include "kits/dialog_kit/wizard_buttons.h"
#include "store/kelo_store_object_users.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreObjectUser;
namespace {

constexpr UINT kTextCaption = 4002;
constexpr UINT kTextAnother = 4300;
constexpr UINT kTextFinish = 4301;
constexpr UINT kTextChoiceLine = 4722;
constexpr UINT kTextChoiceTitle = 4723;

}  // namespace

CWizardUsers::CWizardUsers(const AuditServices& services, Users users)
    : CPropertySheetDynamic(Mode::kWizard), services_(services), users_(users) {
  SetSheetCaption(LoadUserAdministrationText(kTextCaption));
  SetTreeViewMode(false);
  SetOptions(kSheetDefaultOptions);
}

void CWizardUsers::AddRightsNeeded(kelo::app::CCollectionRightsNeeded& rights) {
  rights.Add(CKeloStoreObjectUser::GetStorageName(), CKeloStoreObjectUser::ADD);
  rights.Add(CKeloStoreObjectUser::GetStorageName(), CKeloStoreObjectUser::MODIFY);
}

void CWizardUsers::CreatePages() {
  AddPage(std::make_unique<CPropertyPageStockUser>(services_), kPageUser);
  auto choice = std::make_unique<CPropertyPageSelectionSingle>();
  choice->SetText(kTextHeaderTitle, LoadUserAdministrationText(kTextChoiceTitle));
  choice->SetText(kTextHeaderLine, LoadUserAdministrationText(kTextChoiceLine));
  choice->SetText(kTextTitle, LoadUserAdministrationText(kTextChoiceTitle));
  if (users_ == Users::kAny) choice->AddOption(kOptionAnother, LoadUserAdministrationText(kTextAnother));
  choice->AddOption(kOptionFinish, LoadUserAdministrationText(kTextFinish), true);
  // A click can turn this page into the finish page or back again, since IsFinishPage depends on
  // the checked option, so the wizard has to be updated with each click.
  choice->SetSelectionOptions(CPropertyPageSelection::kUpdateWizardOnClick);
  AddPage(std::move(choice), kPageChoice);
}

// A page that is absent or of another type counts as unchecked; GetNextPage then stays on the
// choice page and IsFinishPage answers false.
bool CWizardUsers::IsChecked(int option) const {
  auto* choice = dynamic_cast<CPropertyPageSelectionSingle*>(FindPage(kPageChoice));
  return choice && choice->IsChecked(option);
}

int CWizardUsers::GetNextPage(const CPropertyPageDynamic* page) {
  if (!page) return -1;
  if (page->GetKey() == kPageUser) return FindPageIndex(kPageChoice);
  // With kOptionAnother checked, page 101 leads back to page 100. Otherwise it names itself, and
  // the way out is Finish.
  if (page->GetKey() == kPageChoice)
    return FindPageIndex(IsChecked(kOptionAnother) ? kPageUser : kPageChoice);
  return -1;
}

bool CWizardUsers::IsFinishPage(const CPropertyPageDynamic* page) {
  return page && page->GetKey() == kPageChoice && IsChecked(kOptionFinish);
}

}  // namespace kelo::dialogs
