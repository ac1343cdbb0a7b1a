// CPropertyPageStockCompany: the company record of the user file in a
// property view, edited through a working set that keeps a copy of the
// record as it was bound: committing writes one audit entry (right 5 of
// the company object) when the record changed and commits the user file;
// discarding puts the copy's values back. Before committing, the company
// certificate is checked; with page option bit 2 (the company wizard) an
// unusable certificate does not stop the save and nothing is made.
// In sheet mode the button column offers Certificate (201): the company
// certificate is renewed; and Import (202): the company's certificate is
// taken from a PFX file of a site that runs its own authority (its
// authority, under which the certificate is then made, or the company's
// own certificate with its key), after which every user's certificate is
// issued again under it. Both for a user who holds the right to change the
// company (5) only. With option kWorkingCopy the record is a working copy
// (a received company under review): a save keeps the edits in it
// unaudited and leaves the user file alone. In a wizard the page opens
// with the editor of its first row that takes typing open. GUI thread only.
#pragma once

#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/app/collection_rights_needed.h"
#include "frame/app/user_administration_host.h"
#include "frame/dialogs/users/property_page_stock.h"

namespace kelo::dialogs {

class CPropertyPageStockCompany : public CPropertyPageStock {
 public:
  // An empty storage: the page fetches the company from the user engine.
  static constexpr int kIdCertificate = 201;
  static constexpr int kIdImport = 202;
  static constexpr UINT kWorkingCopy = 0x8;

  // `administration` names the issuer of a renewed certificate; it must
  // outlive the page.
  CPropertyPageStockCompany(const AuditServices& services, const kelo::app::IUserAdministrationHost& administration,
                            const kelo::corelib::CKeloStorage& company = kelo::corelib::CKeloStorage(), UINT options = 0);

  static void AddRightsNeeded(kelo::app::CCollectionRightsNeeded& rights);
  // False without the right or a company.
  bool RenewCertificate();
  // The PFX file the user chooses; false without the right, a company or a
  // file, or when the engine refused it (its reason in the footer).
  bool ImportCertificate();

 protected:
  bool PrepareView() override;
  bool OnActivate() override;
  kelo::corelib::CManagedObjectPtr<IPageWorkingSet> MakeWorkingSet(const kelo::corelib::CKeloStorage& storage, bool option) override;
  bool CanCommit() override;
  void FillButtons() override;
  void UpdateButtons() override;
  void OnControlCommand(int id, ControlNotification notification) override;

 private:
  const kelo::app::IUserAdministrationHost& administration_;
  kelo::corelib::CKeloStorage company_;
  UINT options_;
};

}  // namespace kelo::dialogs
