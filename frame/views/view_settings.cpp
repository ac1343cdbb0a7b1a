#include "frame/views/view_settings.h"

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/contracts/view_ids.h"
#include "platform/contracts/view_interfaces.h"
#include "frame/app/kelo_storage_compare_device.h"
#include "frame/app/application_services.h"
#include "frame/app/kelo_xml.h"
#include "frame/app/message_ids.h"
#include "frame/app/wrappers/engine_file_system.h"
#include "frame/app/profile_settings.h"
#include "frame/configurators/auditor.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "frame/dialogs/fields/dialog_property_edit_ext.h"
#include "frame/dialogs/service_notes/dialog_service_notes.h"
#include "frame/views/view_validator.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_service_notes.h"
#include "store/kelo_store_unknown.h"
#include "store/kelo_store_user_defined.h"

namespace kelo::views {

using kelo::store::CKeloStoreRoutineTest;
using kelo::store::CKeloStoreUserFields;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreServiceNote;
using kelo::store::CKeloStoreServiceNotes;
using kelo::store::CKeloStoreUnknown;
using kelo::store::CKeloStoreUserDefined;

using kelo::database::IEngineDatabase;
using kelo::protocol::IEngineProtocol;
namespace {

constexpr ULONG kModeSettings = 7;
constexpr UINT kStrUserFields = 16000;
constexpr UINT kStrRoutineTest = 16100;
constexpr ULONG kDisplaySection = 29;
constexpr const char* kStorageDocumentMark = "<KeloStorage";

struct SectionClass {
  const char* class_id;
  ULONG mask;
};
constexpr SectionClass kSections[] = {
    {"{14CD5392-E791-4E60-A1A4-5A16D5C1F879}", CViewSettings::kUserFields},
    {"{3A9971DF-CFFD-4223-A669-8F5D0B0FCE27}", CViewSettings::kRoutineTest},
    {"{DB1D56DD-77EE-4A5D-907E-427D2E165B29}", CViewSettings::kServiceNote},
};
constexpr ULONG kCommitDeviceDatabase = 2;

}  // namespace

CViewSettings::CViewSettings(wxWindow* parent, CDocument& document) : CView(parent, document) {
  control_.Create(CLSID_ComGuiPropertyView, this, kIdSettingsView);
}

CViewSettings::~CViewSettings() { AuditOnClose(); }

bool CViewSettings::IsReadOnly() const {
  CComPtr<IGuiPropertyView> view = control_.Query<IGuiPropertyView>();
  ULONG mode = pvmReadOnly;
  if (view) view->GetMode(&mode);
  return (mode & pvmReadOnly) != 0;
}

void CViewSettings::OnUpdate() {
  const CKeloStorage& storage = GetDocument().GetStorage();
  CComPtr<IGuiPropertyView> view = control_.Query<IGuiPropertyView>();
  if (!storage.IsValid() || !view) return;
  view->SetMode(kModeSettings);
  ULONG mode = kModeSettings;
  view->GetMode(&mode);
  const bool editable = GetDocument().GetHost().IsRightEnabled(kDeviceObjectName, kRightModify, false);
  const ULONG wanted = editable ? (mode & ~ULONG{pvmReadOnly}) : (mode | pvmReadOnly);
  if (wanted != mode) {
    view->SetMode(wanted);
    if (editable) TakeSnapshot();
  }
  view->SetStorage(storage.GetDispatch());
}

void CViewSettings::TakeSnapshot() {
  const CKeloStorage& storage = GetDocument().GetStorage();
  if (snapshot_.IsValid() || !storage.IsValid()) return;
  CKeloStorage snapshot = CKeloStorage::CreateTemporary(1);
  if (!snapshot.IsValid() || !snapshot.AddCopyOf(storage, true)) return;
  snapshot_ = snapshot;
}

void CViewSettings::AuditOnClose() {
  if (audited_) return;
  audited_ = true;
  if (CComPtr<IGuiPropertyView> view = control_.Query<IGuiPropertyView>()) view->SetStorage(nullptr);
  const CKeloStorage& storage = GetDocument().GetStorage();
  if (!snapshot_.IsValid() || !storage.IsValid()) return;
  const CKeloStorage copy = snapshot_.GetStorage(storage.GetName());
  kelo::app::CKeloStorageCompareDevice differences;
  if (copy.IsValid() && copy.Compare(storage, &differences) && differences.GetDifferences() == 0) return;
  IViewHost& host = GetDocument().GetHost();
  CComPtr<IEngineProtocol> protocol = host.GetEngineProtocol();
  CComPtr<IDispatch> session = host.GetUserSession();
  if (protocol && kelo::configurators::IsChangeAudited(
                      session.Get(), [&] { return host.IsAuditEnabled(kDeviceObjectName, kRightModify); })) {
    const CComVariant current = kelo::configurators::AuditEntryState(storage);
    const CComVariant old = kelo::configurators::AuditEntryState(copy.IsValid() ? copy : snapshot_);
    CComBSTR object(kDeviceObjectName);
    protocol->Add(session.Get(), object, kRightModify, current, old, nullptr);
  }
  if ((kelo::app::CProfileSettings::GetCommitPolicy() & kCommitDeviceDatabase) != 0)
    if (CComPtr<IEngineDatabase> database = host.GetEngineDatabase(); database && FAILED(database->Commit())) {
      CString text;
      text.LoadString(kelo::app::kMsgDatabaseNotSaved);
      host.WriteMessage(text);
    }
}

// A user who obtains the right only now changes a device of which no copy
// was kept yet; the copy is taken before the change, so that closing
// audits it.
bool CViewSettings::HasRightToChange() {
  if (!GetDocument().GetHost().IsRightEnabled(kDeviceObjectName, kRightModify, true)) return false;
  TakeSnapshot();
  return true;
}

CKeloProperty CViewSettings::GetFocusedProperty() const {
  CComPtr<IGuiPropertyView> view = control_.Query<IGuiPropertyView>();
  CComVariant item;
  if (!view || FAILED(view->GetFocusedItem(&item))) return CKeloProperty();
  return CKeloProperty(item);
}

CKeloStorage CViewSettings::GetFocusedSection(ULONG* mask) const {
  if (mask) *mask = 0;
  const CKeloProperty focused = GetFocusedProperty();
  for (CKeloStorage storage = focused.IsValid() ? focused.GetParent() : CKeloStorage(); storage.IsValid();
       storage = storage.GetParent()) {
    for (const SectionClass& section : kSections) {
      if (storage.IsClass(section.class_id)) {
        if (mask) *mask = section.mask;
        return storage;
      }
    }
  }
  return CKeloStorage();
}

bool CViewSettings::RemoveFocusedField(ULONG kind) {
  if (!HasRightToChange()) return false;
  ULONG mask = 0;
  GetFocusedSection(&mask);
  const CKeloProperty field = GetFocusedProperty();
  // Only a field of the section itself, not of a storage inside it.
  CManagedObjectPtr<CKeloStoreUserDefined> fields = CKeloStoreUserDefined::FromProperty(field);
  if (mask != kind || !fields) return false;
  return fields->RemoveField(field, true);
}

bool CViewSettings::AddField(ULONG kind) {
  if (!HasRightToChange()) return false;
  CKeloStoreUnknown document(GetDocument().GetStorage());
  CManagedObjectPtr<CKeloStoreDevice> device = document.GetDevice(false);
  if (!device) return false;
  using kelo::dialogs::CDialogPropertyEditExt;
  CDialogPropertyEditExt dialog(
      kind == kUserFields ? CDialogPropertyEditExt::kKindUserFields : CDialogPropertyEditExt::kKindRoutineTest, false);
  dialog.SetStorage(device->GetStorage());
  if (dialog.DoModal(this) != kelo::dialogs::IDOK || !dialog.GetField().IsValid()) return false;
  if (CComPtr<IGuiPropertyView> view = control_.Query<IGuiPropertyView>()) {
    CComVariant item(static_cast<IDispatch*>(dialog.GetField().GetInterface()));
    view->SetFocusedItem(item, VARIANT_FALSE);
  }
  return true;
}

bool CViewSettings::EditFocusedField(ULONG kind) {
  if (!HasRightToChange()) return false;
  ULONG mask = 0;
  GetFocusedSection(&mask);
  const CKeloProperty field = GetFocusedProperty();
  if (mask != kind || !CKeloStoreUserDefined::FromProperty(field)) return false;
  kelo::dialogs::CDialogPropertyEditExt dialog(kelo::dialogs::CDialogPropertyEditExt::kKindOfField, true);
  dialog.SetField(field);
  return dialog.DoModal(this) == kelo::dialogs::IDOK;
}

bool CViewSettings::EditServiceNote(bool focused) {
  if (!HasRightToChange()) return false;
  CKeloStoreUnknown document(GetDocument().GetStorage());
  CManagedObjectPtr<CKeloStoreDevice> device = document.GetDevice(false);
  if (!device) return false;
  kelo::dialogs::CDialogServiceNotes dialog;
  dialog.SetDevice(device->GetStorage());
  if (focused) {
    ULONG mask = 0;
    const CKeloStorage note = GetFocusedSection(&mask);
    if (mask != kServiceNote) return false;
    dialog.SetServiceNote(note);
  }
  return dialog.DoModal(this) == kelo::dialogs::IDOK;
}

bool CViewSettings::IsEditableWithRight() {
  return GetDocument().GetHost().IsRightEnabled(kDeviceObjectName, kRightModify, false) && !IsReadOnly();
}

CManagedObjectPtr<CKeloStoreUserDefined> CViewSettings::TargetSection(ULONG kind) {
  CKeloStoreUnknown document(GetDocument().GetStorage());
  CManagedObjectPtr<CKeloStoreDevice> device = document.GetDevice(false);
  if (!device) return nullptr;
  CManagedObjectPtr<CKeloStoreUserDefined> section;
  if (kind == kUserFields)
    section = device->GetUserFields(false, false);
  else
    section = device->GetRoutineTest(false, false);
  if (section) return section;
  if (kind == kUserFields)
    section = device->GetUserFields(true, true);
  else
    section = device->GetRoutineTest(true, true);
  if (!section) return nullptr;
  CString caption;
  caption.LoadString(kind == kUserFields ? kStrUserFields : kStrRoutineTest);
  section->SetCaption(caption, kDisplaySection, false);
  section->GetStorage().GetProperty(CKeloStoreUserDefined::CAPTION).NotifyClients(2);
  return section;
}

bool CViewSettings::CopyFocusedSection() {
  if (!HasRightToChange()) return false;
  const CKeloStorage section = GetFocusedSection(nullptr);
  if (!section.IsValid()) return false;
  const std::string text = kelo::app::CKeloXml::StorageToText(kelo::app::ApplicationEnginesOrNone().FileSystem().Get(), section, 0);
  if (text.empty()) return false;
  GetDocument().GetHost().SetClipboardText(text);
  return true;
}

bool CViewSettings::CanPaste() {
  const std::string text = GetDocument().GetHost().GetClipboardText().GetString();
  if (text.find(kStorageDocumentMark) == std::string::npos) return false;
  for (const SectionClass& section : kSections)
    if (text.find(section.class_id) != std::string::npos) return true;
  return false;
}

// The right is checked here too: a change made without it would have no
// copy to be compared with, and so would never reach the audit trail.
bool CViewSettings::PasteSections() {
  if (!IsEditableWithRight() || !CanPaste()) return false;
  kelo::app::CEngineFileSystem files;
  CManagedObjectPtr<CKeloStoreUnknown> pasted = files.OpenXmlText(GetDocument().GetHost().GetClipboardText());
  if (!pasted) return false;
  // The document's root itself, or the sections inside it.
  std::vector<CKeloStorage> sources{pasted->GetStorage()};
  CKeloStorageEnumerator children(pasted->GetStorage().GetStorageEnumerator());
  for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext()) sources.push_back(child);
  bool added = false;
  for (const CKeloStorage& source : sources) {
    if (CKeloStoreUserFields::IsKindOf(source) || CKeloStoreRoutineTest::IsKindOf(source)) {
      const ULONG kind = CKeloStoreUserFields::IsKindOf(source) ? kUserFields : kRoutineTest;
      CManagedObjectPtr<CKeloStoreUserDefined> target = TargetSection(kind);
      CKeloStoreUserDefined fields(source);
      added = (target && target->CopyFrom(&fields, true)) || added;
    } else if (source.IsClass(kSections[2].class_id)) {
      CKeloStoreUnknown document(GetDocument().GetStorage());
      CManagedObjectPtr<CKeloStoreDevice> device = document.GetDevice(false);
      CManagedObjectPtr<CKeloStoreServiceNotes> notes = device ? device->GetServiceNotes(true, true) : nullptr;
      CKeloStoreServiceNote note(source);
      added = (notes && notes->AddCopy(&note, true)) || added;
    }
  }
  return added;
}

bool CViewSettings::DeleteFocusedServiceNote() {
  if (!HasRightToChange()) return false;
  ULONG mask = 0;
  const CKeloStorage note = GetFocusedSection(&mask);
  if (mask != kServiceNote) return false;
  CKeloStoreUnknown document(GetDocument().GetStorage());
  CManagedObjectPtr<CKeloStoreDevice> device = document.GetDevice(false);
  CManagedObjectPtr<CKeloStoreServiceNotes> notes = device ? device->GetServiceNotes(false, false) : nullptr;
  if (!notes) return false;
  CKeloStoreServiceNote focused(note);
  return notes->RemoveNote(&focused, device.Get(), true);
}

bool CViewSettings::OnCommand(UINT command) {
  CComPtr<IGuiPropertyView> view = control_.Query<IGuiPropertyView>();
  switch (command) {
    case ID_CMD_USER_FIELD_ADD:
    case ID_CMD_ROUTINE_TEST_FIELD_ADD:
      AddField(command == ID_CMD_USER_FIELD_ADD ? kUserFields : kRoutineTest);
      return true;
    case ID_CMD_USER_FIELD_EDIT:
    case ID_CMD_ROUTINE_TEST_FIELD_EDIT:
      EditFocusedField(command == ID_CMD_USER_FIELD_EDIT ? kUserFields : kRoutineTest);
      return true;
    case ID_CMD_USER_FIELD_REMOVE:
      RemoveFocusedField(kUserFields);
      return true;
    case ID_CMD_ROUTINE_TEST_FIELD_REMOVE:
      RemoveFocusedField(kRoutineTest);
      return true;
    case ID_CMD_SERVICE_NOTE_DELETE:
      DeleteFocusedServiceNote();
      return true;
    case ID_CMD_SERVICE_NOTE_NEW:
    case ID_CMD_SERVICE_NOTE_EDIT:
      EditServiceNote(command == ID_CMD_SERVICE_NOTE_EDIT);
      return true;
    case ID_EDIT_COPY:
      CopyFocusedSection();
      return true;
    case ID_EDIT_PASTE:
      PasteSections();
      return true;
    case ID_CMD_START_TRACKING:
      if (view) view->StartTracking();
      return true;
    case ID_CMD_SETTINGS_EDIT:
      // The control becomes editable at the next update.
      if (GetDocument().GetHost().IsRightEnabled(kDeviceObjectName, kRightModify, true)) OnUpdate();
      return true;
    default:
      return false;
  }
}

std::optional<bool> CViewSettings::GetCommandState(UINT command) {
  ULONG mask = 0;
  switch (command) {
    case ID_CMD_USER_FIELD_ADD:
    case ID_CMD_ROUTINE_TEST_FIELD_ADD:
    case ID_CMD_SERVICE_NOTE_NEW:
      return true;
    case ID_CMD_USER_FIELD_REMOVE:
    case ID_CMD_USER_FIELD_EDIT:
      GetFocusedSection(&mask);
      return mask == kUserFields;
    case ID_CMD_ROUTINE_TEST_FIELD_REMOVE:
    case ID_CMD_ROUTINE_TEST_FIELD_EDIT:
      GetFocusedSection(&mask);
      return mask == kRoutineTest;
    case ID_CMD_SERVICE_NOTE_DELETE:
    case ID_CMD_SERVICE_NOTE_EDIT:
      GetFocusedSection(&mask);
      return mask == kServiceNote;
    case ID_EDIT_COPY:
      return IsEditableWithRight() && GetFocusedSection(nullptr).IsValid();
    case ID_EDIT_PASTE:
      return IsEditableWithRight() && CanPaste();
    case ID_CMD_START_TRACKING:
      return true;
    case ID_CMD_SETTINGS_EDIT:
      return IsReadOnly();
    default:
      return std::nullopt;
  }
}

}  // namespace kelo::views
