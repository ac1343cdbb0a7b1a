// CPropertyPageDeviceSettings: one configured device in the settings
// sheet. The device's storage is edited in the property view through an
// audited working set (every saved change one audit entry with the old and
// new state), or, for a device of a list of the page's own (a working
// copy under review), through one that asks the same rights but audits
// nothing (working_copy_set.h); the buttons delete the device, remove a user field,
// routine-test item or service note, and copy and paste those sections
// through the clipboard (see device_clipboard.h for what a paste takes).
//
// Fields are added and edited through the field definition dialog, service
// notes through the service-note dialog.
//
// GUI thread only.
#pragma once

#include <optional>

#include "platform/corelib/system/managed_object.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "frame/dialogs/clipboard_listener.h"
#include "frame/dialogs/devices/device_clipboard.h"
#include "frame/dialogs/property_page_prop_view.h"
#include "frame/dialogs/audit_services.h"

namespace kelo::store {
class CKeloStoreDevice;
class CKeloStoreDevices;
}

namespace kelo::dialogs {

class CPropertyPageDeviceSettings : public CPropertyPagePropView {
 public:
  static constexpr int kIdDeleteDevice = 201;
  static constexpr int kIdAddField = 202;
  static constexpr int kIdAddTestItem = 203;
  static constexpr int kIdServiceNotes = 204;
  static constexpr int kIdEdit = 205;
  static constexpr int kIdRemove = 206;
  static constexpr int kIdCopy = 207;
  static constexpr int kIdPaste = 208;

  // `devices` may be null: the device then lies in the record database.
  // Changes are audited and the device deleted with `services`, which must
  // outlive the page.
  CPropertyPageDeviceSettings(kelo::store::CKeloStoreDevice* device, kelo::store::CKeloStoreDevices* devices, const AuditServices& services);
  ~CPropertyPageDeviceSettings() override;

  const kelo::corelib::CKeloStorage& GetDeviceStorage() const;
  // Whether the clipboard held a document the page can paste when it was
  // last read.
  bool HasClipboardDocument() const { return clipboard_.has_value(); }
  // Reads the clipboard anew and updates the buttons.
  void ReadClipboard();
  // The commands, also for the tests: each answers whether it did its work.
  // Deletes the page's device after the user confirms; a deletion the
  // database refuses leaves the page on the device as the database keeps it.
  bool DeleteDevice();
  bool Paste();
  bool CopyFocused();
  bool RemoveFocused();
  // Through the field definition dialog (modal): a field of the kind
  // (CDialogPropertyEditExt's) added and focused, or the focused one
  // edited; false when nothing changed.
  bool AddField(int kind);
  bool EditFocused();
  // Through the service-note dialog (modal): a new note, or the given one
  // edited; false when nothing was stored.
  bool EditServiceNote(const kelo::corelib::CKeloStorage& note);

 protected:
  bool PrepareView() override;
  kelo::corelib::CManagedObjectPtr<IPageWorkingSet> MakeWorkingSet(const kelo::corelib::CKeloStorage& storage, bool option) override;
  bool OnActivate() override;
  // The clipboard is read again after each of its changes (the listener's
  // message), whenever the page is shown or the view's selection moves,
  // and before a paste.
  void OnSelectionChanged() override;
  void OnKeloMessage(UINT message, long parameter) override;
  void FillButtons() override;
  void UpdateButtons() override;
  void OnControlCommand(int id, ControlNotification notification) override;
  CString GetResultMessage(int code) override;
  bool AreValuesValid(kelo::views::IGuiPropertyView2* view) override;
  CString FindRefusedValue(kelo::views::IGuiPropertyView2* view) override;

 private:
  void FollowKeptDevice(const CString& name);

  const AuditServices services_;
  // The focused item's section (user fields, routine test, note list or
  // note, the nearest first) and the focused property, when any.
  struct Focus {
    kelo::corelib::CKeloStorage section;
    kelo::corelib::CKeloProperty property;
  };
  Focus GetFocus() const;
  // A device whose working set allows changes.
  bool IsWritable();
  bool Confirm(const CString& name);

  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreDevice> device_;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreDevices> devices_;
  std::optional<DeviceClipboardDocument> clipboard_;
  // Made once the page's window exists.
  kelo::corelib::CManagedObjectPtr<CClipboardListener> clipboard_listener_;
};

}  // namespace kelo::dialogs
