#include "frame/app/application_services.h"

#include "frame/app/kelo_app.h"

namespace kelo::app {

const CEngineServices* ApplicationEngines() {
  CKeloApp* app = CKeloApp::GetApp();
  return app ? &app->Engines() : nullptr;
}

IUserRights* ApplicationRights() { return CKeloApp::GetApp(); }

SessionServices ApplicationSessionServices() {
  CKeloApp* app = CKeloApp::GetApp();
  return app ? app->GetSessionServices() : SessionServices();
}

const CWindowSide* ApplicationWindow() {
  CKeloApp* app = CKeloApp::GetApp();
  return app ? &app->Window() : nullptr;
}

}  // namespace kelo::app
