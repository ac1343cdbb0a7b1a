// CWindowDevice: the docked window of the main window that lists the
// configured devices. It hosts the device view (control 4711), turns the
// user's commands on the selected devices into actions (connect,
// disconnect, delete, sort, view mode, the devices' documents, the user
// document, the hand-over to the assignment companion) and takes the
// view's events: a double click opens the device's routine test, a right
// click the device context menu, an alarm count drives the main window's
// alarm indication.
//
// Commands arrive as menu events (from the main window's routing or the
// context menu) or through ExecuteCommand; IsCommandEnabled and
// IsCommandChecked answer the menus' update pass.
//
// GUI thread only; the host outlives the window.
#pragma once

#include <wx/panel.h>

#include <vector>

#include "platform/contracts/view_interfaces.h"
#include "frame/dialogs/device_window_host.h"
#include "frame/app/documents/document_templates.h"
#include "kits/dialog_kit/event_sink.h"
#include "frame/app_windows/view_wrappers/view_wrappers.h"

namespace kelo::dialogs {

// The window's commands.
inline constexpr int ID_VIEW_DEVICES_REPORT = 32780;
inline constexpr int ID_VIEW_DEVICES_ICONS = 32781;
inline constexpr int ID_DEVICE_CONNECT = 32772;
inline constexpr int ID_DEVICE_DISCONNECT = 32799;
inline constexpr int ID_DEVICE_DELETE = 32798;
inline constexpr int ID_DEVICE_RECORDS = 32790;
inline constexpr int ID_DEVICE_PDF_LIST = 32793;
inline constexpr int ID_DEVICE_SETTINGS = 32789;
inline constexpr int ID_DEVICE_VALIDATOR = 32841;
inline constexpr int ID_DEVICE_ROUTINE_TEST = 32887;
inline constexpr int ID_DEVICE_SERVICE_NOTES = 32905;
inline constexpr int ID_USERS = 32860;
inline constexpr int ID_DEVICE_LOAD = 32908;
inline constexpr int ID_SORT_DEVICE_NAME = 32804;
inline constexpr int ID_SORT_COMPANY = 32806;
inline constexpr int ID_SORT_TYPE = 32807;
inline constexpr int ID_SORT_STATE = 32808;
inline constexpr int ID_SORT_LOCATION = 32809;
inline constexpr int ID_EDIT_SELECT_ALL = 57642;

// Document templates the window opens, as its host takes them.
inline constexpr int kTemplateSettings = kelo::app::kTemplateSettings;
inline constexpr int kTemplateRecords = kelo::app::kTemplateRecords;
inline constexpr int kTemplatePdfList = kelo::app::kTemplatePdfList;
inline constexpr int kTemplateUsers = kelo::app::kTemplateUser;
inline constexpr int kTemplateValidator = kelo::app::kTemplateValidator;
inline constexpr int kTemplateRoutineTest = kelo::app::kTemplateRoutineTest;
inline constexpr int kTemplateServiceNotes = kelo::app::kTemplateServiceNote;

class CWindowDevice : public wxPanel {
 public:
  static constexpr int kIdView = 4711;
  // The user administration page shown first when a company exists.
  static constexpr int kPageCompanyExists = 32;

  explicit CWindowDevice(IDeviceWindowHost& host) : host_(host) {}
  ~CWindowDevice() override;

  // Makes the window and the device view in it; a device view that is not
  // installed leaves the window empty and every selection command off.
  bool Create(wxWindow* parent, wxWindowID id);

  // The device database the view shows; none clears it.
  void SetDeviceStorage(const kelo::corelib::CKeloStorage& storage);

  bool IsCommandEnabled(int id);
  bool IsCommandChecked(int id);
  // Carries the command out when it is enabled; false otherwise.
  bool ExecuteCommand(int id);

  CComPtr<kelo::views::IGuiDeviceView> GetView() const { return view_.Query<kelo::views::IGuiDeviceView>(); }
  // The selected devices; false when the selection is not a list of items.
  bool GetSelection(std::vector<kelo::corelib::CKeloStorage>* devices) const;

 private:
  ULONG GetPossibleOperations() const;
  kelo::corelib::CKeloStorage GetFocusedDevice() const;
  ULONG GetMode() const;
  void SetMode(ULONG mode);
  void ConnectSelected(bool connect);
  void DeleteSelected();
  void OpenForSelected(int template_id, LPCSTR child_class = nullptr);
  void OpenDocument(int template_id, const kelo::corelib::CKeloStorage& storage);
  void OpenUserDocument();
  void HandOverSelected();
  void OnViewEvent(DISPID id, DISPPARAMS* arguments);
  void OnDestroyWindow(wxWindowDestroyEvent& event);

  IDeviceWindowHost& host_;
  kelo::app::CGuiDeviceView view_;
  CComPtr<CEventSink> sink_;
};

}  // namespace kelo::dialogs
