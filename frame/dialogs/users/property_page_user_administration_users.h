// The users page of the user administration: the user list of the user
// file. Users are made and deleted through the user engine (rights 4 and 6
// of the users object), their certificates created and renewed (right 5),
// shown, and their passwords changed through the security engine, which
// asks for the passwords itself (a first password under the password
// policy). The list is validated by both engines on saving and audited
// against its snapshot when the page goes.
//
// A selection cache keeps the focused user with the operations both
// engines offer on it; every enabling check refreshes it, and every save,
// creation, deletion, certificate or password command forgets it. GUI
// thread only.
#pragma once

#include "frame/dialogs/users/property_page_user_administration_list.h"

namespace kelo::dialogs {

class CPropertyPageUserAdministrationUsers : public CPropertyPageUserAdministrationList {
 public:
  explicit CPropertyPageUserAdministrationUsers(const UserAdministrationServices& services);

  bool SaveChanges(bool ask) override;
  bool IsCommandEnabled(int command) override;
  bool RunCommand(int command) override;

  void RefreshSelection();
  // The user the list's focus is on; empty when none.
  kelo::corelib::CKeloStorage GetFocusedUser() const { return FindFocusedEntry(); }
  ULONG GetCertificateOperations() const { return certificate_operations_; }
  ULONG GetUserOperations() const { return user_operations_; }

 protected:
  void OnInitPage() override;
  void PrepareSnapshot() override;

 private:
  void ForgetUser() { cached_user_ = kelo::corelib::CKeloStorage(); }
  // The security engine's validation of the list under the company.
  void ValidateCertificates();
  void CreateUser();
  void DeleteUser(const kelo::corelib::CKeloStorage& user);
  void CreateCertificate(const kelo::corelib::CKeloStorage& user);
  void RenewCertificate(const kelo::corelib::CKeloStorage& user);
  void ChangePassword(const kelo::corelib::CKeloStorage& user);

  kelo::corelib::CKeloStorage cached_user_;
  ULONG certificate_operations_ = 0;
  ULONG user_operations_ = 0;
};

}  // namespace kelo::dialogs
