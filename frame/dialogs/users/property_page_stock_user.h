// CPropertyPageStockUser: the page of the users wizard on which the
// operator fills in one new user. The user engine makes the user when the
// page is shown (the page remembers that it made it); Next or Finish
// validates the user, makes sure the user holds a valid certificate (the
// security engine asks for the first password under the password policy),
// offers to print the user's data sheet and commits the user, which writes
// its audit entry (right 4 of the users object). Cancel deletes a user the page made, so nothing of it stays.
// The page opens with the editor of the user's first row that takes
// typing open, so the first key typed is the name's. Without the user
// engine the page stays empty and cannot be saved.
// GUI thread only.
#pragma once

#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/dialogs/users/property_page_stock.h"

namespace kelo::dialogs {

class CPropertyPageStockUser : public CPropertyPageStock {
 public:
  explicit CPropertyPageStockUser(const AuditServices& services);

  // The user being filled in; empty between two users.
  const kelo::corelib::CKeloStorage& GetUser() const { return user_; }
  bool IsCreatedHere() const { return created_here_; }

 protected:
  bool PrepareView() override;
  bool OnActivate() override;
  kelo::corelib::CManagedObjectPtr<IPageWorkingSet> MakeWorkingSet(const kelo::corelib::CKeloStorage& storage, bool option) override;
  bool CanCommit() override;
  bool CanCancel() override;
  bool CanGoBack() override;

 private:
  void DeleteCreatedUser();

  kelo::corelib::CKeloStorage user_;
  bool created_here_ = false;
};

}  // namespace kelo::dialogs
