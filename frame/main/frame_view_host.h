// CFrameViewHost: the main window as the host of the document windows:
// the application's rights, audit settings and engines, the main window's
// documents, its message box and message window.
//
// GUI thread only; the documents outlive neither.
#pragma once

#include "frame/views/view_host.h"

namespace kelo::frame {

class CFrameDocuments;

class CFrameViewHost : public kelo::views::IViewHost {
 public:
  explicit CFrameViewHost(CFrameDocuments& documents) : documents_(documents) {}

  bool IsRightEnabled(LPCSTR object_name, ULONG right, bool ask) override;
  bool IsAuditEnabled(LPCSTR object_name, ULONG right) override;
  CComPtr<IDispatch> GetUserSession() override;
  CComPtr<IEngineDevices> GetEngineDevices() override;
  CComPtr<IEngineProtocol> GetEngineProtocol() override;
  CComPtr<IEngineDatabase> GetEngineDatabase() override;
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
};

}  // namespace kelo::frame
