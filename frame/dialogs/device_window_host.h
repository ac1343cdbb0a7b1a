// What the device window needs of the application: its engines, the user
// session with its rights and audit settings, the documents it opens for
// devices, the assignment companion, and the main window's context menu
// and alarm indication. The main window implements it.
//
// GUI thread only.
#pragma once

#include <vector>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "engines/devices/engine_devices_interfaces.h"
#include "engines/protocol/engine_protocol_interfaces.h"
#include "platform/com/com_ptr.h"

class wxWindow;

namespace kelo::dialogs {

// A document window the application opened (records, settings, users ...).
class IFrameDocument {
 public:
  virtual ~IFrameDocument() = default;
  // Brings the document's window to the front.
  virtual void Activate() = 0;
  // Binds a new document to the storage it shows.
  virtual void AttachStorage(const kelo::corelib::CKeloStorage& storage) = 0;
  // The user administration page shown first (by its kind).
  virtual void SetPreselectedPage(int kind) = 0;
  // A list document shows the files of the folder instead of a storage's;
  // other documents ignore it.
  virtual void ShowFolder(const CString& folder) {}
};

class IDeviceWindowHost {
 public:
  virtual ~IDeviceWindowHost() = default;

  // None when the engine is not available.
  virtual CComPtr<kelo::devices_engine::IEngineDevices> GetEngineDevices() = 0;
  virtual CComPtr<kelo::protocol::IEngineProtocol> GetEngineProtocol() = 0;
  // The current user session (IUserSession), none without one.
  virtual CComPtr<IDispatch> GetUserSession() = 0;
  // True when the current user holds the rights (asking for a log-in as
  // a user who does when `ask` is set).
  virtual bool IsRightEnabled(LPCSTR object_name, ULONG rights, bool ask) = 0;
  virtual bool IsAuditEnabled(LPCSTR object_name, ULONG right) = 0;

  // The name of the document of a storage, as the naming service makes it.
  virtual CString GetDocumentName(const kelo::corelib::CKeloStorage& storage) = 0;
  // The open document of the template with that name (existed true) or a
  // new one (existed false); none when it cannot be opened. The ids are
  // those of document_templates.h.
  virtual IFrameDocument* CreateDocument(int template_id, const CString& name, bool* existed) = 0;
  // The user engine's users storage; empty without a user engine.
  virtual kelo::corelib::CKeloStorage GetUsersStorage() = 0;
  // Whether the user engine reports that a company exists.
  virtual bool HasCompany() = 0;

  virtual bool IsAssignAvailable() = 0;
  virtual bool IsSurveillance() = 0;
  // The surveillance profile value "DeviceLoad" is not 0.
  virtual bool IsDeviceLoadEnabled() = 0;
  virtual void HandOverToAssign(const std::vector<kelo::corelib::CKeloStorage>& devices) = 0;

  // The program's registry path for the view's settings.
  virtual CString GetRegistryPath() = 0;
  // The device context menu at the cursor, its commands sent to `owner`.
  virtual void ShowDeviceContextMenu(wxWindow* owner, const kelo::corelib::CKeloStorage& device) = 0;
  virtual void SetAlarmState(bool alarm) = 0;
};

}  // namespace kelo::dialogs
