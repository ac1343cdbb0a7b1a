// IViewHost: what the documents and views need of the window they live in:
// the user's rights, audit settings and name, the engines, opening further
// documents, and the message box and message window. The main window
// provides it; the views' tests give one of their own.
//
// GUI thread only.
#pragma once

#include <string>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/com/com_ptr.h"
#include "engines/database/engine_database_interfaces.h"
#include "engines/devices/engine_devices_interfaces.h"
#include "engines/protocol/engine_protocol_interfaces.h"
#include "platform/contracts/user_interfaces.h"
#include "frame/app/engine_optional_interfaces.h"

namespace kelo::views {

class CDocument;

class IViewHost {
 public:
  virtual ~IViewHost() = default;

  // True when the current user holds the right on the permission object
  // (asking for a log-in as a user who does when `ask` is set).
  virtual bool IsRightEnabled(LPCSTR object_name, ULONG right, bool ask) = 0;
  virtual bool IsAuditEnabled(LPCSTR object_name, ULONG right) = 0;
  // The current user session (IUserSession), none without one.
  virtual CComPtr<IDispatch> GetUserSession() = 0;
  // The logged-in user's name, empty without a session.
  virtual CString GetLoggedInUserName() = 0;

  // None when the engine is not there.
  virtual CComPtr<kelo::devices_engine::IEngineDevices> GetEngineDevices() = 0;
  virtual CComPtr<kelo::protocol::IEngineProtocol> GetEngineProtocol() = 0;
  virtual CComPtr<kelo::database::IEngineDatabase> GetEngineDatabase() = 0;
  virtual CComPtr<kelo::user::IEngineUser> GetEngineUser() = 0;
  virtual CComPtr<kelo::app::IEngineScripting> GetEngineScripting() = 0;
  virtual CComPtr<kelo::data_stock::IEngineDataStock> GetEngineDataStock() = 0;

  // Opens a file as the document of its kind; false when none opened.
  virtual bool OpenDocumentFile(const CString& path) = 0;
  // The open document of the template and path (existed true) or a new
  // one; none when it cannot be made. The window holds the document.
  virtual CDocument* CreateDocument(UINT template_id, const CString& path, bool* existed) = 0;
  virtual void ActivateDocument(CDocument* document) = 0;

  // The frame's message box; answers IDOK, IDYES ...
  virtual int ShowMessageBox(const CString& text, UINT style) = 0;
  // The save dialog with its title for the filter ("text|*.ext||") and
  // default extension, asking before it overwrites; true on OK with the
  // chosen path.
  virtual bool ChooseSaveFile(const CString& title, const CString& filter, const CString& extension,
                              CString& path) = 0;
  // The folder dialog with its title; true on OK with the chosen folder.
  virtual bool ChooseFolder(const CString& title, CString& folder) = 0;
  // The clipboard's text, empty when it holds none.
  virtual CString GetClipboardText() = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  // A line in the message window.
  virtual void WriteMessage(const CString& text) = 0;
};

}  // namespace kelo::views
