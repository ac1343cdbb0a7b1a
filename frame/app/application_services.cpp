#include "frame/app/application_services.h"

#include "frame/app/kelo_app.h"
#include "store/kelo_store_devices.h"

namespace kelo::app {

using kelo::user::IUserSession;

const CEngineServices* ApplicationEngines() {
  CKeloApp* app = CKeloApp::GetApp();
  return app ? &app->Engines() : nullptr;
}

IUserRights* ApplicationRights() { return CKeloApp::GetApp(); }

namespace {

class NoRights : public IUserRights {
 public:
  bool IsRightEnabled(LPCWSTR, DWORD, bool) override { return false; }
  bool IsAuditEnabled(LPCWSTR, DWORD) override { return false; }
  IUserSession* GetUserSession() override { return nullptr; }
  CString GetUserNameA() override { return CString(); }
  bool Login() override { return false; }
};

class NoAdministration : public IUserAdministrationHost {
 public:
  DWORD GetMaintenanceFlags() const override { return 0; }
  bool OnUpdateFileLogout() override { return false; }
  void OnFileLogout() override {}
  CString GetDefaultCertificate() const override { return CString(); }
};

}  // namespace

IUserAdministrationHost& ApplicationAdministrationOrNone() {
  static NoAdministration none;
  CKeloApp* app = CKeloApp::GetApp();
  return app ? static_cast<IUserAdministrationHost&>(*app) : none;
}

const CEngineServices& ApplicationEnginesOrNone() {
  static const CEngineServices none;
  const CEngineServices* engines = ApplicationEngines();
  return engines ? *engines : none;
}

const CWindowSide& ApplicationWindowOrNone() {
  static const CWindowSide none;
  const CWindowSide* window = ApplicationWindow();
  return window ? *window : none;
}

IUserRights& ApplicationRightsOrNone() {
  static NoRights none;
  IUserRights* rights = ApplicationRights();
  return rights ? *rights : none;
}

SessionServices ApplicationSessionServices() {
  CKeloApp* app = CKeloApp::GetApp();
  return app ? app->GetSessionServices() : SessionServices();
}

FacilitySources ApplicationFacilitySources() {
  CKeloApp* app = CKeloApp::GetApp();
  if (app == nullptr) return FacilitySources{ApplicationEnginesOrNone(), nullptr, nullptr, CString()};
  return FacilitySources{app->Engines(), app->GetDatabase(), app->___GetSettings(), app->GetFileHashes()};
}

const CWindowSide* ApplicationWindow() {
  CKeloApp* app = CKeloApp::GetApp();
  return app ? &app->Window() : nullptr;
}

}  // namespace kelo::app
