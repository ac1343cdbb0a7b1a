// The audit-settings page of the user administration: which uses of which
// rights are written to the audit trail. Right 4 of the audit-trail object
// edits it; its change is audited as one entry when the page goes.
#pragma once

#include "frame/dialogs/users/property_page_user_administration_base.h"

namespace kelo::dialogs {

class CPropertyPageUserAdministrationAudit : public CPropertyPageUserAdministrationBase {
 public:
  explicit CPropertyPageUserAdministrationAudit(const UserAdministrationServices& services);
};

}  // namespace kelo::dialogs
