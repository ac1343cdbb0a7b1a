#include "frame/dialogs/users/user_engines.h"

#include "frame/app/kelo_app.h"
#include "frame/app/wrappers/engine_user.h"

namespace kelo::dialogs {

CComPtr<IEngineUser> UserEngine() {
  kelo::app::CKeloApp* app = kelo::app::CKeloApp::GetApp();
  return app ? app->GetEngineUser(true) : nullptr;
}

CComPtr<IEngineSecurity> SecurityEngine() {
  kelo::app::CKeloApp* app = kelo::app::CKeloApp::GetApp();
  return app ? app->GetEngineSecurity(true) : nullptr;
}

CKeloStorage CompanyStorage() {
  kelo::app::CEngineUser users;
  CKeloStorage company;
  return users.GetCompany(company) ? company : CKeloStorage();
}

DWORD MaintenanceFlags() {
  kelo::app::CKeloApp* app = kelo::app::CKeloApp::GetApp();
  return app ? app->GetMaintenanceFlags() : 0;
}

}  // namespace kelo::dialogs
