// CAppViewHost: the main window's part that the views' tests need, played
// by the application object: its rights, audit settings, user's name,
// audit trail, record database and user engine, and its dialog provider's
// message box (OK without one). Everything else is the quiet host's.
#pragma once

#include "platform/atl/ccombstr.h"
#include "frame/app/kelo_app.h"
#include "frame/views/testing/quiet_view_host.h"

namespace kelo::views::testing {

class CAppViewHost : public kelo::app::testing::CQuietViewHost {
 public:
  bool IsRightEnabled(LPCSTR object, ULONG right, bool ask) override {
    kelo::app::CKeloApp* app = kelo::app::CKeloApp::GetApp();
    return app && app->IsRightEnabled(CComBSTR(object), right, ask);
  }
  bool IsAuditEnabled(LPCSTR object, ULONG right) override {
    kelo::app::CKeloApp* app = kelo::app::CKeloApp::GetApp();
    return app && app->IsAuditEnabled(CComBSTR(object), right);
  }
  CComPtr<kelo::protocol::IEngineProtocol> GetEngineProtocol() override {
    kelo::app::CKeloApp* app = kelo::app::CKeloApp::GetApp();
    return app ? app->GetEngineProtocol() : nullptr;
  }
  CComPtr<kelo::database::IEngineDatabase> GetEngineDatabase() override {
    kelo::app::CKeloApp* app = kelo::app::CKeloApp::GetApp();
    return app ? app->GetEngineDatabase() : nullptr;
  }
  CComPtr<kelo::user::IEngineUser> GetEngineUser() override {
    kelo::app::CKeloApp* app = kelo::app::CKeloApp::GetApp();
    return app ? app->GetEngineUser() : nullptr;
  }
  CString GetLoggedInUserName() override {
    kelo::app::CKeloApp* app = kelo::app::CKeloApp::GetApp();
    return app ? app->GetUserNameA() : CString();
  }
  int ShowMessageBox(const CString& text, UINT style) override {
    kelo::app::CKeloApp* app = kelo::app::CKeloApp::GetApp();
    kelo::app::IDialogProvider* dialogs = app ? app->GetDialogProvider() : nullptr;
    return dialogs ? dialogs->ShowMessageBox(text, style) : kelo::app::IDOK;
  }
};

}  // namespace kelo::views::testing
