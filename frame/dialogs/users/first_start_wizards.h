// The wizards of an installation's first administrator, offered at the
// first start of a fresh profile and through the user administration's
// commands: the company wizard, which makes the company's certificate
// under the installation's issuer, then the users wizard for the first
// user, who gets every right.
//
// Either runs only while the application grants its rights (without a
// log-in while the user file may still get its first administrator, else
// after a named log-in that holds them, which is asked for). The audit
// settings are made first when the file has none, so that the company's
// and the user's entries go to the audit trail. After the users wizard the
// session is made anew: nobody no longer administers anyone. GUI thread
// only; the wizards are modal over the parent.
#pragma once

#include "frame/app/user_administration_host.h"
#include "frame/dialogs/audit_services.h"

class wxWindow;

namespace kelo::dialogs {

// Whether the user refused or the rights are not there: false; true when
// the operator finished the wizard.
// The wizards work with `services`; `administration` renews the session
// afterwards. Both must outlive the call.
bool RunCompanyWizard(wxWindow* parent, const AuditServices& services,
                      kelo::app::IUserAdministrationHost& administration, bool ask_for_log_in);
bool RunUsersWizard(wxWindow* parent, const AuditServices& services,
                    kelo::app::IUserAdministrationHost& administration, bool ask_for_log_in);

// Both, one after the other, without a log-in; true when the installation
// has its first administrator afterwards.
bool RunFirstStartWizards(wxWindow* parent, const AuditServices& services,
                          kelo::app::IUserAdministrationHost& administration);

}  // namespace kelo::dialogs
