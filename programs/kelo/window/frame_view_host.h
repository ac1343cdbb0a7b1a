// CFrameViewHost: the main window as the host of the document windows:
// the user's rights, audit settings and name, the engines, the main
// window's documents, the dialog provider's message box and the message
// window.
//
// The main window owns it and hands it what it uses; none of that is
// owned, and all of it outlives the host. GUI thread only; the documents
// outlive neither.
#pragma once

#include "frame/app/engine_services.h"
#include "frame/app/user_rights.h"
#include "frame/app/window_side.h"
#include "frame/views/view_host.h"

namespace kelo::frame {

class CFrameDocuments;

class CFrameViewHost : public kelo::views::IViewHost {
 public:
  CFrameViewHost(CFrameDocuments& documents, const kelo::app::CEngineServices& engines,
                 kelo::app::IUserRights& rights, const kelo::app::CWindowSide& window)
      : documents_(documents), engines_(engines), rights_(rights), window_(window) {}

  bool IsRightEnabled(LPCSTR object_name, ULONG right, bool ask) override;
  bool IsAuditEnabled(LPCSTR object_name, ULONG right) override;
  CComPtr<IDispatch> GetUserSession() override;
  CString GetLoggedInUserName() override { return rights_.GetUserNameA(); }
  CComPtr<kelo::devices_engine::IEngineDevices> GetEngineDevices() override { return engines_.Devices(); }
  CComPtr<kelo::protocol::IEngineProtocol> GetEngineProtocol() override { return engines_.Protocol(); }
  CComPtr<kelo::database::IEngineDatabase> GetEngineDatabase() override { return engines_.Database(); }
  CComPtr<kelo::user::IEngineUser> GetEngineUser() override { return engines_.User(); }
  CComPtr<kelo::app::IEngineScripting> GetEngineScripting() override { return engines_.Scripting(); }
  CComPtr<kelo::data_stock::IEngineDataStock> GetEngineDataStock() override { return engines_.DataStock(); }
  bool OpenDocumentFile(const CString& path) override;
  kelo::views::CDocument* CreateDocument(UINT template_id, const CString& path, bool* existed) override;
  void ActivateDocument(kelo::views::CDocument* document) override;
  int ShowMessageBox(const CString& text, UINT style) override;
  CString GetClipboardText() override;
  void SetClipboardText(const std::string& text) override;
  bool ChooseSaveFile(const CString& title, const CString& filter, const CString& extension,
                      CString& path) override;
  bool ChooseFolder(const CString& title, CString& folder) override;
  void WriteMessage(const CString& text) override;

 private:
  CFrameDocuments& documents_;
  const kelo::app::CEngineServices& engines_;
  kelo::app::IUserRights& rights_;
  const kelo::app::CWindowSide& window_;
};

}  // namespace kelo::frame
