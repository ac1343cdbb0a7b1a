/*
 * Leads through three pages, from the makers by way of the products to the information page, for
 * an add-on or a link. OnBeforePages puts the path of the catalogue file into the sheet values,
 * where the makers page finds it. The makers page shares the catalogue and the maker with the
 * products page, which shares the entry with the information page. The kind is handed to each
 * page, and a kind other than the two known ones leaves the sheet without pages.
 */
#include "frame/dialogs/devices/wizard_link.h"

#include <memory>

#include "platform/corelib/system/file_helpers.h"
#include "frame/app/collection_rights_needed.h"
#include "frame/app/file_system_handler.h"
#include "frame/dialogs/devices/property_page_link_information.h"
#include "frame/dialogs/devices/property_page_link_lists.h"
#include "store/kelo_store_links.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreLinks;
using kelo::store::CKeloStoreObjectLink;
using kelo::corelib::CFileHelpers;

namespace link_wizard {

// The kind is not checked: a value other than kKindAddOns gets the text of the links.
UINT KindText(int kind) { return kind == kKindAddOns ? 4800 : 4850; }

// All three rights have to be granted. FileExists is reached only when they are and the path is
// not empty.
bool IsWizardAvailable(kelo::app::IUserRights& rights) {
  kelo::app::CCollectionRightsNeeded needed;
  for (ULONG right : {kRightAdd, kRightModify, kRightDelete}) needed.Add(CKeloStoreObjectLink::GetStorageName(), right);
  const CString path = kelo::app::CFileSystemHandler::GetInstance()->GetFileName(kelo::app::CFileSystemHandler::kindLinkFile);
  return needed.IsGranted(rights) && !path.IsEmpty() && CFileHelpers::FileExists(path);
}

}  // namespace link_wizard

using namespace link_wizard;

CWizardLink::CWizardLink(int kind, CKeloStoreLinks* links, const AuditServices& services)
    : CPropertySheetDynamic(Mode::kWizard), services_(services), kind_(kind), links_(links) {
  SetTreeViewMode(false);
}

CWizardLink::~CWizardLink() = default;

// Add-ons keep their state under Windows\WizardAddon and the other kind under Windows\WizardLink,
// so the two do not overwrite each other's.
CString CWizardLink::GetStateSection() const {
  return CString("Windows\\Wizard") + (kind_ == kKindAddOns ? "Addon" : "Link");
}

// The path is fetched anew and not taken from IsWizardAvailable, so it can be empty when the
// caller did not ask there first.
void CWizardLink::OnBeforePages() {
  const CString path = kelo::app::CFileSystemHandler::GetInstance()->GetFileName(kelo::app::CFileSystemHandler::kindLinkFile);
  GetValues().SetValue(kValueCatalogueFile, CComVariant(path));
}

void CWizardLink::CreatePages() {
  if (kind_ != kKindAddOns && kind_ != kKindLinks) return;
  auto makers = std::make_unique<CPropertyPageLinkManufacturers>(kind_);
  makers->LinkValue(kValueCatalogueFile, CPropertyPageLinkManufacturers::kLocalFile);
  makers->LinkValue(kValueCatalogue, CPropertyPageLinkManufacturers::kLocalCatalogue);
  makers->LinkValue(kValueMaker, CPropertyPageLinkManufacturers::kLocalMaker);
  AddPage(std::move(makers), kKeyMakers);

  auto products = std::make_unique<CPropertyPageLinkProducts>(kind_);
  products->LinkValue(kValueCatalogue, CPropertyPageLinkProducts::kLocalCatalogue);
  products->LinkValue(kValueMaker, CPropertyPageLinkProducts::kLocalMaker);
  products->LinkValue(kValueEntry, CPropertyPageLinkProducts::kLocalEntry);
  AddPage(std::move(products), kKeyProducts);

  auto information = std::make_unique<CPropertyPageLinkInformation>(nullptr, links_.Get(), kind_, services_);
  information->LinkValue(kValueEntry, CPropertyPageLinkInformation::kLocalEntry);
  AddPage(std::move(information), kKeyInformation);
}

// Keys count up by one: 100 leads to 101 and 101 to 102. The information page is the last and
// gives -1, as a null page does.
int CWizardLink::GetNextPage(const CPropertyPageDynamic* page) {
  if (!page || (page->GetKey() != kKeyMakers && page->GetKey() != kKeyProducts)) return -1;
  return FindPageIndex(page->GetKey() + 1);
}

int CWizardLink::GetPrevPage(const CPropertyPageDynamic* page) {
  if (!page || (page->GetKey() != kKeyProducts && page->GetKey() != kKeyInformation)) return -1;
  return FindPageIndex(page->GetKey() - 1);
}

bool CWizardLink::IsFinishPage(const CPropertyPageDynamic* page) { return page && page->GetKey() == kKeyInformation; }

}  // namespace kelo::dialogs
