// CQuietViewHost: a window side for the views' tests that grants no right,
// has no engines, opens nothing and answers every dialog with OK or
// Cancel. Tests override what their view asks of it.
#pragma once

#include <string>

#include "frame/app/dialog_provider.h"
#include "frame/views/view_host.h"

namespace kelo::app::testing {

class CQuietViewHost : public kelo::views::IViewHost {
 public:
  bool IsRightEnabled(LPCSTR, ULONG, bool) override { return false; }
  bool IsAuditEnabled(LPCSTR, ULONG) override { return false; }
  CComPtr<IDispatch> GetUserSession() override { return nullptr; }
  CString GetLoggedInUserName() override { return CString(); }
  CComPtr<kelo::devices_engine::IEngineDevices> GetEngineDevices() override { return nullptr; }
  CComPtr<kelo::protocol::IEngineProtocol> GetEngineProtocol() override { return nullptr; }
  CComPtr<kelo::database::IEngineDatabase> GetEngineDatabase() override { return nullptr; }
  CComPtr<kelo::user::IEngineUser> GetEngineUser() override { return nullptr; }
  CComPtr<IEngineScripting> GetEngineScripting() override { return nullptr; }
  CComPtr<kelo::data_stock::IEngineDataStock> GetEngineDataStock() override { return nullptr; }
  bool OpenDocumentFile(const CString&) override { return false; }
  kelo::views::CDocument* CreateDocument(UINT, const CString&, bool*) override { return nullptr; }
  void ActivateDocument(kelo::views::CDocument*) override {}
  int ShowMessageBox(const CString&, UINT) override { return IDOK; }
  bool ChooseSaveFile(const CString&, const CString&, const CString&, CString&) override { return false; }
  bool ChooseFolder(const CString&, CString&) override { return false; }
  CString GetClipboardText() override { return CString(); }
  void SetClipboardText(const std::string&) override {}
  void WriteMessage(const CString&) override {}
};

}  // namespace kelo::app::testing
