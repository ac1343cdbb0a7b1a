#include "frame/dialogs/users/first_start_wizards.h"

#include "frame/app/collection_rights_needed.h"
#include "frame/app/first_start.h"
#include "frame/app/wrappers/engine_user.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "frame/dialogs/users/wizard_company.h"
#include "frame/dialogs/users/wizard_users.h"
#include "frame/dialogs/audit_services.h"

namespace kelo::dialogs {

using kelo::corelib::CKeloStorage;

namespace {

// The rights granted as they are or, when asked for, after a log-in.
bool Granted(const kelo::app::CCollectionRightsNeeded& needed, kelo::app::IUserRights& rights, bool ask_for_log_in) {
  if (needed.IsGranted(rights)) return true;
  return ask_for_log_in && rights.Login() && needed.IsGranted(rights);
}

// The session of nobody made anew: it follows the user file as it is now
// (its audit settings, whether it has its first administrator).
void RenewNobodysSession(kelo::app::IUserAdministrationHost& administration) {
  if (!administration.OnUpdateFileLogout()) administration.OnFileLogout();
}

// The user engine makes the audit settings at their default level when
// the file has none; the session then audits what they say.
void EnsureAuditSettings(const kelo::app::CEngineServices& engines, kelo::app::IUserAdministrationHost& administration) {
  kelo::app::CEngineUser users(engines);
  CKeloStorage audits;
  if (users.GetAudits(audits)) users.Commit();
  RenewNobodysSession(administration);
}

}  // namespace

bool RunCompanyWizard(wxWindow* parent, const AuditServices& services,
                      kelo::app::IUserAdministrationHost& administration, bool ask_for_log_in) {
  kelo::app::CCollectionRightsNeeded rights;
  CWizardCompany::AddRightsNeeded(rights);
  if (!Granted(rights, services.rights, ask_for_log_in)) return false;
  EnsureAuditSettings(services.engines, administration);
  CWizardCompany wizard(services, administration, CWizardCompany::Certificate::kMakeCertificate);
  return wizard.DoModal(parent) == ID_WIZFINISH;
}

bool RunUsersWizard(wxWindow* parent, const AuditServices& services,
                    kelo::app::IUserAdministrationHost& administration, bool ask_for_log_in) {
  kelo::app::CCollectionRightsNeeded rights;
  CWizardUsers::AddRightsNeeded(rights);
  if (!Granted(rights, services.rights, ask_for_log_in)) return false;
  EnsureAuditSettings(services.engines, administration);
  const bool first = kelo::app::IsFirstAdministratorDue(services.engines, services.rights);
  CWizardUsers wizard(services, first ? CWizardUsers::Users::kFirstAdministrator : CWizardUsers::Users::kAny);
  const bool finished = wizard.DoModal(parent) == ID_WIZFINISH;
  RenewNobodysSession(administration);
  return finished;
}

bool RunFirstStartWizards(wxWindow* parent, const AuditServices& services,
                          kelo::app::IUserAdministrationHost& administration) {
  if (!kelo::app::IsFirstAdministratorDue(services.engines, services.rights)) return false;
  return RunCompanyWizard(parent, services, administration, false) &&
         RunUsersWizard(parent, services, administration, false) &&
         kelo::app::CEngineUser(services.engines).HasUsers();
}

}  // namespace kelo::dialogs
