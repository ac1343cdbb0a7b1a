// CPropertyPageUserAdministrationList: what the users and the groups page
// share: finding the focused entry of the list, the user engine's
// validation of the whole list on saving (duplicate, in use, empty name:
// texts 7200, 7202, 7201, the offending entry focused), and the audit of
// the list's changes against the snapshot (the children's auditor, one
// entry per added, removed or changed entry). GUI thread only.
#pragma once

#include "frame/dialogs/users/property_page_user_administration_base.h"

namespace kelo::dialogs {

class CPropertyPageUserAdministrationList : public CPropertyPageUserAdministrationBase {
 public:
  bool OnKillActive() override { return SaveChanges(true); }

 protected:
  CPropertyPageUserAdministrationList(const UserAdministrationBinding& binding, LPCSTR entry_class,
                                      const UserAdministrationServices& services)
      : CPropertyPageUserAdministrationBase(binding, services), entry_class_(entry_class) {}

  // The entry at or above the view's focused item; empty when none.
  kelo::corelib::CKeloStorage FindFocusedEntry() const;
  // True when the engine finds nothing wrong with the list (or cannot
  // answer); otherwise the hint is focused, the reason shown, and false.
  bool ValidateList(const kelo::corelib::CKeloStorage& list);
  void AuditChanges() override;
  void FocusItem(IDispatch* item);

 private:
  LPCSTR entry_class_;
};

}  // namespace kelo::dialogs
