// CWizardLink: the wizard that sets up an add-on (kind 2) or a link to
// another maker's product (kind 3) from the link catalogue file: a maker,
// one of its products the database does not hold yet, and the product's
// settings, which are verified by the database engine and saved into the
// link list it was given or, without one, into the record database.
//
// GUI thread only.
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "kits/dialog_kit/property_sheet_dynamic.h"
#include "frame/dialogs/audit_services.h"

namespace kelo::store {
class CKeloStoreLinks;
}

namespace kelo::dialogs {

namespace link_wizard {

inline constexpr int kKindAddOns = 2;
inline constexpr int kKindLinks = 3;

// Sheet values.
inline constexpr int kValueCatalogueFile = 1;
inline constexpr int kValueCatalogue = 2;
inline constexpr int kValueMaker = 3;
inline constexpr int kValueEntry = 4;

inline constexpr int kKeyMakers = 100;
inline constexpr int kKeyProducts = 101;
inline constexpr int kKeyInformation = 102;

inline constexpr ULONG kRightAdd = 4;
inline constexpr ULONG kRightModify = 5;
inline constexpr ULONG kRightDelete = 6;

// The group and title text of a page kind.
UINT KindText(int kind);
// Whether the user holds the rights the wizard needs and the catalogue
// file exists.
bool IsWizardAvailable(kelo::app::IUserRights& rights);

}  // namespace link_wizard

class CWizardLink : public CPropertySheetDynamic {
 public:
  // `links` may be null: the link then goes into the record database, with
  // `services`, which must outlive the wizard.
  CWizardLink(int kind, kelo::store::CKeloStoreLinks* links, const AuditServices& services);
  ~CWizardLink() override;

 protected:
  CString GetStateSection() const override;
  void OnBeforePages() override;
  void CreatePages() override;
  int GetNextPage(const CPropertyPageDynamic* page) override;
  int GetPrevPage(const CPropertyPageDynamic* page) override;
  bool IsFinishPage(const CPropertyPageDynamic* page) override;

 private:
  const AuditServices services_;
  int kind_;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreLinks> links_;
};

}  // namespace kelo::dialogs
