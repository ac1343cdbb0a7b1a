// The groups page of the user administration: the group list of the user
// file, whose groups carry the rights of their members. Groups are made
// and deleted through the user engine (rights 4 and 6 of the groups
// object). Every save audits the list against the snapshot and takes a
// new one of the saved state, so a change is written once; a deletion is
// written by that comparison like every other change. GUI thread only.
#pragma once

#include "frame/dialogs/users/property_page_user_administration_list.h"

namespace kelo::dialogs {

class CPropertyPageUserAdministrationGroups : public CPropertyPageUserAdministrationList {
 public:
  explicit CPropertyPageUserAdministrationGroups(const UserAdministrationServices& services);

  bool SaveChanges(bool ask) override;
  bool IsCommandEnabled(int command) override;
  bool RunCommand(int command) override;
};

}  // namespace kelo::dialogs
