// CPropertyPageStockUsers: the user list of the user file on the settings
// sheet (key 14). Besides New and Delete (property_page_stock_list.h) it
// offers in sheet mode Print (203): the page is saved, and only when that
// succeeded the focused user's data sheet is printed; and Certificate
// (204): the page is saved first (whether that succeeded or not), then the
// focused user's certificate is shown in the certificate viewer with its
// chain up to the company; both are enabled whenever a user is focused,
// since neither asks a right beyond those the save asks. Saving
// checks, after the list's validation, that every added or changed user
// holds a usable certificate (renewed or made anew); the first failure
// refuses the save with the engine's reason in the footer. Once all passed
// it offers to print the data sheets of the added and changed users
// (dialog_user_print.h). GUI thread only.
#pragma once

#include <vector>

#include "frame/app/collection_rights_needed.h"
#include "frame/dialogs/users/property_page_stock_list.h"

namespace kelo::dialogs {

class CPropertyPageStockUsers : public CPropertyPageStockList {
 public:
  static constexpr int kIdPrint = 203;
  static constexpr int kIdCertificate = 204;

  // An empty storage: the page fetches the user list from the user engine.
  explicit CPropertyPageStockUsers(const AuditServices& services);

  static void AddRightsNeeded(kelo::app::CCollectionRightsNeeded& rights);
  // Saves the page, then shows the focused user's certificate in the
  // viewer, above the page; false without a focused user or when the
  // engine showed nothing.
  bool ShowFocusedCertificate();
  // Saves the page, then prints the focused user's data sheet; false when
  // the save failed or nothing was printed.
  bool PrintFocusedUser();

 protected:
  void FillButtons() override;
  void UpdateButtons() override;
  void OnControlCommand(int id, ControlNotification notification) override;
  bool CanCommit() override;
  bool FocusesHint() const override { return true; }

  virtual bool CheckCertificates(const std::vector<CUserFileWorkingSet::Change>& changes);
  // Shows the user print dialog when it offers anyone; true.
  virtual bool OfferPrint(const std::vector<CUserFileWorkingSet::Change>& changes);
};

}  // namespace kelo::dialogs
