// The user-settings page of the user administration: password validity,
// automatic log-off and minimum password length for every user. Right 4
// of the user-settings object edits it; its change is audited as one
// entry when the page goes, and the main window then loads the settings
// again so that the new rules apply at once.
#pragma once

#include "frame/dialogs/users/property_page_user_administration_base.h"

namespace kelo::dialogs {

class CPropertyPageUserAdministrationSettings : public CPropertyPageUserAdministrationBase {
 public:
  explicit CPropertyPageUserAdministrationSettings(const UserAdministrationServices& services);

 protected:
  void OnPageDestroyed() override;
};

}  // namespace kelo::dialogs
