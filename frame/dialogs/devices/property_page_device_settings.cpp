#include "frame/dialogs/devices/property_page_device_settings.h"

#include <utility>

#include "frame/app/kelo_xml.h"
#include "frame/app/wrappers/engine_database.h"
#include "frame/app/wrappers/engines_helpers.h"
#include "frame/configurators/auditors.h"
#include "frame/configurators/working_set_storage.h"
#include "frame/dialogs/working_copy_set.h"
#include "frame/dialogs/clipboard_data.h"
#include "frame/dialogs/devices/device_texts.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "frame/dialogs/fields/dialog_property_edit_ext.h"
#include "frame/dialogs/missing_value.h"
#include "frame/dialogs/service_notes/dialog_service_notes.h"
#include "platform/atl/ccomvariant.h"
#include "platform/text/code_page.h"
#include "platform/ui/message_box.h"
#include "store/kelo_store_clearing.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_object_device.h"
#include "store/kelo_store_service_notes.h"
#include "store/kelo_store_user_defined.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDevices;
using kelo::views::IGuiPropertyView2;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

using kelo::store::CKeloStore;
using kelo::store::CKeloStoreClearing;
using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreRoutineTest;
using kelo::store::CKeloStoreServiceNote;
using kelo::store::CKeloStoreUserFields;

using kelo::store::CKeloStoreServiceNotes;
using kelo::store::CKeloStoreUserDefined;
namespace {

constexpr ULONG kChangeRemoved = 4;
constexpr ULONG kPropDeviceKind = 8;
// A device of this kind belongs to the program and cannot be deleted.
constexpr ULONG kKindBuiltIn = 5;
constexpr UINT kTextFields = 16000;
constexpr UINT kTextTestItems = 16100;
constexpr UINT kTextServiceNotes = 14400;
constexpr UINT kTextEdit = 4205;
constexpr UINT kTextRemove = 4201;
constexpr UINT kTextCopy = 4206;
constexpr UINT kTextPaste = 4207;
constexpr UINT kTextDeleteDevice = 2850;
constexpr UINT kTextSaved = 422;
constexpr UINT kTextInvalid = 7001;

bool IsFieldSection(const CKeloStorage& storage) {
  return storage.IsClass(CKeloStoreUserFields::GetClassId()) || storage.IsClass(CKeloStoreRoutineTest::GetClassId());
}

bool IsNoteSection(const CKeloStorage& storage) {
  return storage.IsClass(CKeloStoreServiceNotes::GetClassId()) || storage.IsClass(CKeloStoreServiceNote::GetClassId());
}

std::string ClipboardText() {
  std::string text;
  CClipboardData::GetText(text);
  return text;
}

}  // namespace

CPropertyPageDeviceSettings::CPropertyPageDeviceSettings(CKeloStoreDevice* device, CKeloStoreDevices* devices,
                                                         const AuditServices& services)
    : services_(services), device_(device), devices_(devices) {
  SetText(kTextGroup, device_texts::kDevicesGroup);
  CString name;
  if (device_) {
    const CKeloStoreDeviceInformation information(device_->GetStorage().GetStorage(CKeloStoreDeviceInformation::GetClassId()));
    name = information.GetDeviceName();
  }
  SetText(kTextTitle, name.IsEmpty() ? CString("-") : name);
  SetText(kTextFooter, device_texts::kFooter);
}

CPropertyPageDeviceSettings::~CPropertyPageDeviceSettings() = default;

const CKeloStorage& CPropertyPageDeviceSettings::GetDeviceStorage() const {
  static const CKeloStorage kNone;
  return device_ ? device_->GetStorage() : kNone;
}

CManagedObjectPtr<IPageWorkingSet> CPropertyPageDeviceSettings::MakeWorkingSet(const CKeloStorage& storage, bool) {
  CManagedObjectPtr<configurators::CAuditor> auditor =
      MakeManagedAs<configurators::CAuditor, configurators::CAuditorDevice>(services_.engines, services_.rights);
  if (devices_) return MakeManagedAs<IPageWorkingSet, CWorkingCopySet>(storage, std::move(auditor));
  return MakeManagedAs<IPageWorkingSet, configurators::CWorkingSetStorage>(storage, std::move(auditor), 0);
}

bool CPropertyPageDeviceSettings::PrepareView() {
  BindStorage(GetDeviceStorage());
  if (GetWindow() && !clipboard_listener_) clipboard_listener_ = MakeManaged<CClipboardListener>(GetWindow());
  // BindStorage has configured the view already.
  return false;
}

bool CPropertyPageDeviceSettings::OnActivate() {
  ReadClipboard();
  return CPropertyPagePropView::OnActivate();
}

void CPropertyPageDeviceSettings::OnSelectionChanged() { ReadClipboard(); }

void CPropertyPageDeviceSettings::OnKeloMessage(UINT message, long parameter) {
  if (message == CClipboardListener::GetChangedMessage()) {
    ReadClipboard();
    return;
  }
  CPropertyPagePropView::OnKeloMessage(message, parameter);
}

void CPropertyPageDeviceSettings::FillButtons() {
  if (IsWizardMode()) return;
  CCollectionButtons& buttons = GetButtons();
  buttons.Add(kIdDeleteDevice, kTextDeleteDevice, false);
  buttons.Add(CCollectionButtons::kSeparator, 0);
  buttons.Add(kIdAddField, kTextFields, false);
  buttons.Add(kIdAddTestItem, kTextTestItems, false);
  buttons.Add(kIdServiceNotes, kTextServiceNotes, false);
  buttons.Add(CCollectionButtons::kSeparator, 0);
  buttons.Add(kIdEdit, kTextEdit, false);
  buttons.Add(kIdRemove, kTextRemove, false);
  buttons.Add(CCollectionButtons::kSeparator, 0);
  buttons.Add(kIdCopy, kTextCopy, false);
  buttons.Add(kIdPaste, kTextPaste, false);
}

void CPropertyPageDeviceSettings::UpdateButtons() {
  if (IsWizardMode()) return;
  CCollectionButtons& buttons = GetButtons();
  for (int id : {kIdDeleteDevice, kIdAddField, kIdAddTestItem, kIdServiceNotes, kIdEdit, kIdRemove, kIdCopy, kIdPaste})
    buttons.SetEnabled(id, true);
  if (IPageWorkingSet* working_set = GetWorkingSet(); working_set && !working_set->IsWritable())
    for (int id : {kIdAddField, kIdAddTestItem, kIdServiceNotes, kIdEdit, kIdRemove, kIdPaste})
      buttons.SetEnabled(id, false);
  if (!configurators::CAuditorDevice(services_.engines, services_.rights).IsPermitted(configurators::kOperationDelete))
    buttons.SetEnabled(kIdDeleteDevice, false);
  if (device_) {
    const CKeloStorage information = device_->GetStorage().GetStorage(CKeloStoreDeviceInformation::GetClassId());
    if (CKeloStore(information).GetPropertyNumber(kPropDeviceKind) == kKindBuiltIn)
      buttons.SetEnabled(kIdDeleteDevice, false);
  }
  const Focus focus = GetFocus();
  if (!focus.section.IsValid()) {
    for (int id : {kIdEdit, kIdRemove, kIdCopy}) buttons.SetEnabled(id, false);
  } else if (IsFieldSection(focus.section) && (!focus.property.IsValid() || focus.property.IsTitle())) {
    for (int id : {kIdEdit, kIdRemove}) buttons.SetEnabled(id, false);
  } else if (!IsFieldSection(focus.section) && !focus.section.IsClass(CKeloStoreServiceNote::GetClassId())) {
    // A note is edited, the list is not.
    buttons.SetEnabled(kIdEdit, false);
  }
  if (!clipboard_) buttons.SetEnabled(kIdPaste, false);
}

void CPropertyPageDeviceSettings::OnControlCommand(int id, ControlNotification notification) {
  if (notification != ControlNotification::kClicked) return;
  switch (id) {
    case kIdDeleteDevice:
      DeleteDevice();
      break;
    case kIdAddField:
    case kIdAddTestItem:
      AddField(id == kIdAddField ? CDialogPropertyEditExt::kKindUserFields : CDialogPropertyEditExt::kKindRoutineTest);
      break;
    case kIdServiceNotes:
      EditServiceNote(CKeloStorage());
      break;
    case kIdEdit:
      EditFocused();
      break;
    case kIdRemove:
      RemoveFocused();
      break;
    case kIdCopy:
      CopyFocused();
      break;
    case kIdPaste:
      Paste();
      break;
    default:
      break;
  }
}

CString CPropertyPageDeviceSettings::GetResultMessage(int code) {
  if (code == kSaved) return LoadDialogText(kTextSaved);
  if (code == kSaveInvalid || code == kSaveCommitFailed) return LoadDialogText(kTextInvalid);
  return CString();
}

// The release section's required values are asked for when a record is
// released; on the device they are only what the release offers first, so
// they keep no device from being saved. Every other value the view refuses
// is one the page names.
bool CPropertyPageDeviceSettings::AreValuesValid(IGuiPropertyView2* view) {
  return CPropertyPagePropView::AreValuesValid(view) || FindRefusedValue(view).IsEmpty();
}

CString CPropertyPageDeviceSettings::FindRefusedValue(IGuiPropertyView2* view) {
  const CKeloStorage shown = GetWorkingSet() ? GetWorkingSet()->GetStorage() : device_->GetStorage();
  return FindMissingValue(view, shown, CKeloStoreClearing::GetClassId());
}

CPropertyPageDeviceSettings::Focus CPropertyPageDeviceSettings::GetFocus() const {
  Focus focus;
  CComPtr<IGuiPropertyView2> view = GetView();
  CComVariant item;
  if (!view || FAILED(view->GetFocusedItem(&item))) return focus;
  focus.property = CKeloProperty(item);
  CKeloStorage storage = focus.property.IsValid() ? focus.property.GetParent() : CKeloStorage(item);
  for (; storage.IsValid(); storage = storage.GetParent()) {
    if (IsFieldSection(storage) || IsNoteSection(storage)) {
      focus.section = storage;
      break;
    }
  }
  return focus;
}

bool CPropertyPageDeviceSettings::Confirm(const CString& name) {
  CString text;
  text.Format(LoadDialogText(device_texts::kAskDelete), (CString("\"") + name + "\"").GetString());
  return ShowMessage(text, kelo::ui::MB_YESNO | kelo::ui::MB_ICONWARNING) == kelo::ui::IDYES;
}

bool CPropertyPageDeviceSettings::DeleteDevice() {
  if (!device_) return false;
  const CKeloStoreDeviceInformation information(device_->GetStorage().GetStorage(CKeloStoreDeviceInformation::GetClassId()));
  if (!Confirm(information.GetDeviceName())) return false;
  if (devices_) {
    const CKeloStorage device = device_->GetStorage();
    if (!devices_->GetStorage().RemoveStorage(device)) return false;
    devices_->GetStorage().NotifyClients(kChangeRemoved, device.GetDispatch());
    return true;
  }
  CString message;
  const CString name = device_->GetStorage().GetName();
  const bool deleted = kelo::app::CEnginesHelpers(services_.engines, services_.rights).DeleteDevice(device_->GetStorage(), message);
  if (!deleted) FollowKeptDevice(name);
  if (!message.IsEmpty()) SetFooterMessage(message);
  return deleted;
}

// A deletion the database file did not keep puts the device back as a copy;
// the page goes on with that copy, so that what is changed here reaches the
// file.
void CPropertyPageDeviceSettings::FollowKeptDevice(const CString& name) {
  const CManagedObjectPtr<CKeloStoreDevices> list =
      kelo::app::CEngineDatabase(services_.engines, services_.rights).GetDatabaseObject();
  if (!list) return;
  const CKeloStorage kept = list->GetStorage().GetStorage(name, kelo::storage::sofNoCreate);
  if (!kept.IsValid() || kept.GetDispatch() == GetDeviceStorage().GetDispatch()) return;
  device_ = MakeManaged<CKeloStoreDevice>(kept);
  BindStorage(kept);
}

bool CPropertyPageDeviceSettings::IsWritable() {
  IPageWorkingSet* working_set = GetWorkingSet();
  return device_ && (!working_set || working_set->IsWritable());
}

bool CPropertyPageDeviceSettings::AddField(int kind) {
  if (!IsWritable()) return false;
  CDialogPropertyEditExt dialog(kind, false);
  dialog.SetStorage(device_->GetStorage());
  if (dialog.DoModal(GetWindow()) != kelo::dialogs::IDOK || !dialog.GetField().IsValid()) return false;
  FocusProperty(dialog.GetField(), false);
  CheckModified();
  UpdateControlStates();
  return true;
}

bool CPropertyPageDeviceSettings::EditServiceNote(const CKeloStorage& note) {
  if (!IsWritable()) return false;
  CDialogServiceNotes dialog(services_.engines);
  dialog.SetDevice(device_->GetStorage());
  if (note.IsValid()) dialog.SetServiceNote(note);
  if (dialog.DoModal(GetWindow()) != IDOK) return false;
  CheckModified();
  UpdateControlStates();
  return true;
}

bool CPropertyPageDeviceSettings::EditFocused() {
  const Focus focus = GetFocus();
  if (focus.section.IsClass(CKeloStoreServiceNote::GetClassId())) return EditServiceNote(focus.section);
  if (!IsWritable() || !IsFieldSection(focus.section) || !focus.property.IsValid() || focus.property.IsTitle())
    return false;
  CDialogPropertyEditExt dialog(CDialogPropertyEditExt::kKindOfField, true);
  dialog.SetField(focus.property);
  if (dialog.DoModal(GetWindow()) != kelo::dialogs::IDOK) return false;
  CheckModified();
  UpdateControlStates();
  return true;
}

bool CPropertyPageDeviceSettings::RemoveFocused() {
  const Focus focus = GetFocus();
  if (!device_ || !focus.section.IsValid()) return false;
  if (IsFieldSection(focus.section)) {
    if (!focus.property.IsValid() || focus.property.IsTitle() || !Confirm(focus.property.GetName())) return false;
    CKeloStoreUserDefined fields(focus.section);
    if (!fields.RemoveField(focus.property, true)) return false;
  } else {
    CKeloStorage note = focus.section;
    if (!note.IsClass(CKeloStoreServiceNote::GetClassId())) return false;
    const CKeloStoreServiceNote service_note(note);
    if (!Confirm(service_note.GetName())) return false;
    CManagedObjectPtr<CKeloStoreServiceNotes> list = device_->GetServiceNotes(false, false);
    if (!list || !list->RemoveNote(&service_note, device_.Get(), true)) return false;
    if (!list->HasNotes()) device_->RemoveChild(list.Get(), true);
  }
  UpdateControlStates();
  return true;
}

bool CPropertyPageDeviceSettings::CopyFocused() {
  const Focus focus = GetFocus();
  if (!focus.section.IsValid()) return false;
  std::string text;
  if (focus.property.IsValid() && !focus.property.IsTitle() && IsFieldSection(focus.property.GetParent()))
    text = kelo::text::AnsiToUtf8(kelo::app::CKeloXml::StreamToText(kelo::app::CKeloXml::PropertyToStream(services_.engines.FileSystem().Get(), focus.property, 0)));
  else
    text = DeviceClipboardText(focus.section);
  const bool set = CClipboardData::PutText(text);
  ReadClipboard();
  return set;
}

void CPropertyPageDeviceSettings::ReadClipboard() {
  clipboard_ = ParseDeviceClipboard(ClipboardText());
  UpdateControlStates();
}

bool CPropertyPageDeviceSettings::Paste() {
  // What is pasted is what the clipboard holds now, not what it held.
  ReadClipboard();
  if (!device_ || !clipboard_) return false;
  if (IPageWorkingSet* working_set = GetWorkingSet(); working_set && !working_set->IsWritable()) return false;
  if (!PasteIntoDevice(*clipboard_, *device_)) return false;
  CheckModified();
  return true;
}

}  // namespace kelo::dialogs
