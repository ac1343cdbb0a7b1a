/*
 * Implements opening a database file, the routine test and the service notes, with the release
 * step the last two share. Both attach to a device but hold a storage built from it. A release has
 * a fixed order: a user is chosen and logged in, the right is checked, the storage is cleared and
 * the result audited, and only then is the view told to write the PDF. For a service note the
 * device's own note is updated afterwards and the list rebuilt.
 */
#include "frame/views/documents.h"

#include <string>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/corelib/system/file_helpers.h"
#include "frame/app/dialog_provider.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/message_ids.h"
#include "frame/app/profile_settings.h"
#include "frame/app/workers/thread_sync.h"
#include "frame/dialogs/wizard_clearing.h"
#include "frame/views/view_list_files.h"
#include "frame/views/view_property_document.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_file_routine_test.h"
#include "store/kelo_store_file_service_notes.h"
#include "store/kelo_store_object.h"
#include "store/kelo_store_service_notes.h"

namespace kelo::views {

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreObjectRecord;
using kelo::security::ISecuritySession;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CFileHelpers;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStoreFileRoutineTest;
using kelo::store::CKeloStoreFileServiceNote;
using kelo::store::CKeloStoreFileServiceNotes;
using kelo::store::CKeloStoreServiceNote;
using kelo::store::CKeloStoreServiceNotes;

using kelo::database::IEngineDatabase;
using kelo::protocol::IEngineProtocol;
namespace {

// The service-note update of the copied notes: their counters and due
// states from the device.
constexpr ULONG kNoteUpdateFlags = 0x14;

CString LoadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

CString OwnPath(const CKeloStorage& storage) {
  const auto* names = kelo::app::CFileSystemHandler::GetInstance();
  return names ? names->GetRecordFileName(storage, true, 0) : storage.GetPath();
}

CString DeviceFolder(const CKeloStorage& device, int kind) {
  const auto* names = kelo::app::CFileSystemHandler::GetInstance();
  return names ? names->GetDeviceFolder(device, kind, true) : CString();
}

// A PDF of a name of its own in the folder: the time-stamped name, and
// while a file of that name is there (made within the same second) the
// name numbered on, so that no earlier PDF is overwritten.
CString NewPdfPath(const CString& folder) {
  const auto* names = kelo::app::CFileSystemHandler::GetInstance();
  if (folder.IsEmpty() || !names) return CString();
  const CString extension = names->GetExtension(kelo::app::CFileSystemHandler::kindPdf);
  // The extension is taken off so that the number can go before it: the stamp alone, then stamp-2,
  // stamp-3, each followed by the extension.
  const CString stamp = CFileHelpers::GetFileTitle(CFileHelpers::MakeUniqueFileName(extension));
  for (int number = 1;; ++number) {
    CString name = stamp;
    if (number > 1) name += CString(("-" + std::to_string(number)).c_str());
    CFileHelpers::SetExtension(name, extension);
    CString path = folder;
    CFileHelpers::AppendPath(path, name, kelo::corelib::kPathSeparator);
    if (!CFileHelpers::FileExists(path)) return path;
  }
}

CComVariant DispatchVariant(const CKeloStorage& storage) {
  CComVariant value;
  value.vt = VT_DISPATCH;
  value.pdispVal = storage.GetDispatch();
  // The variant releases its pointer when destroyed, so it needs a reference of its own beside the
  // storage's.
  if (value.pdispVal) value.pdispVal->AddRef();
  return value;
}

constexpr ULONG kAuditReleased = 5;
constexpr ULONG kCommitDeviceDatabase = 2;

}  // namespace

kelo::app::CUserSession::Holder CDocumentRelease::GetSession() {
  kelo::app::CUserSession::Create(session_, false);
  return session_;
}

bool CDocumentRelease::Run(CDocument& document, const CKeloStorage& subject) {
  // Run returns true only after the clearing succeeded; session_ then holds the releasing user's
  // session, and on every other path it is null.
  session_ = nullptr;
  if (!subject.IsValid()) return false;
  const CKeloStorage user = chooser_ ? chooser_(subject) : kelo::dialogs::RunClearingWizard(kelo::dialogs::ApplicationAuditServices(), subject, nullptr);
  // Cancelled, or the user could not log in: nothing happened.
  if (!user.IsValid() ||
      !kelo::app::CUserSession::CreateForUser(session_, user.GetDispatch(), kelo::app::kSessionRetry)) {
    session_ = nullptr;
    return false;
  }
  ISecuritySession* security = session_->GetSecurityInterface();
  const CComBSTR records(CKeloStoreObjectRecord::GetStorageName());
  // Evaluated left to right, so Clearing runs only when there is a security interface and the user
  // has the right to validate records.
  const bool released = security && session_->IsRightEnabled(records.m_str, CKeloStoreObjectRecord::VALIDATE) &&
                        SUCCEEDED(security->Clearing(DispatchVariant(subject)));
  // Audited before the session is dropped, as Audit reads session_. Refused attempts are recorded
  // too, with released false; cancelling or a failed login returns earlier and adds no entry here.
  Audit(document, subject, released);
  if (released) return true;
  session_ = nullptr;
  document.GetHost().ShowMessageBox(LoadText(kStrReleaseRefused), kelo::app::MB_OK);
  return false;
}

void CDocumentRelease::Audit(CDocument& document, const CKeloStorage& subject, bool released) {
  IViewHost& host = document.GetHost();
  if (!host.IsAuditEnabled(CKeloStoreObjectRecord::GetStorageName(), kAuditReleased)) return;
  CComPtr<IEngineProtocol> protocol = host.GetEngineProtocol();
  if (!protocol) return;
  CComBSTR object(CKeloStoreObjectRecord::GetStorageName());
  protocol->Add(session_->GetInterface(), object.m_str, kAuditReleased, DispatchVariant(subject), CComVariant(released),
                nullptr);
}

bool CDocDatabase::OnOpenDocument(const CString& path) {
  CComPtr<IEngineDatabase> database = GetHost().GetEngineDatabase();
  if (!database || FAILED(database->Open(CComVariant(path.GetString())))) {
    GetHost().WriteMessage(LoadText(kStrDatabaseNotOpened));
    GetHost().WriteMessage(LoadText(kStrDatabaseUnchanged));
  }
  return false;
}

void CDocRoutineTest::AttachStorage(const CKeloStorage& device) {
  if (!device.IsValid()) return;
  device_ = device;
  pdf_path_ = NewPdfPath(DeviceFolder(device, kelo::app::CFileSystemHandler::kindPdf));
  record_folder_ = DeviceFolder(device, kelo::app::CFileSystemHandler::kindRecordFile);
  CManagedObjectPtr<CKeloStoreFileRoutineTest> file = CKeloStoreFileRoutineTest::CreateFromDevice(device);
  // When no test can be built from the device, the document is left with an empty storage, which
  // turns the release commands off.
  SetStorage(file ? file->GetStorage() : CKeloStorage());
  if (GetStorage().IsValid()) SetPathName(OwnPath(device));
  SetTitle();
  UpdateAllViews();
}

bool CDocRoutineTest::PrepareExport() {
  CViewRoutineTestRecords* records = FindView<CViewRoutineTestRecords>();
  return records && records->StoreRecordList();
}

CKeloStorage CDocRoutineTest::PrepareExportSource() {
  // The answer is not used: the storage is handed out even when there is no records view to store
  // its list.
  PrepareExport();
  return GetStorage();
}

bool CDocRoutineTest::Release() {
  CViewRoutineTest* view = FindView<CViewRoutineTest>();
  if (view) GetHost().ActivateDocument(this);
  if (!release_.Run(*this, GetStorage())) return false;
  UpdateAllViews();
  // The view writes the PDF, which now shows the release.
  if (view) view->OnCommand(ID_FILE_SAVE_AS_PDF_DIRECT);
  if (kelo::app::CThreadSync::IsEnabled() && !pdf_path_.IsEmpty()) kelo::app::CThreadSync::Add(pdf_path_);
  return true;
}

bool CDocRoutineTest::OnDocumentCommand(UINT command) {
  if (command == ID_CMD_ROUTINE_TEST_RELEASE || command == ID_CMD_RELEASE) {
    Release();
    return true;
  }
  // The view writes the PDF; without it there is nothing to write.
  return command == ID_FILE_SAVE_AS_PDF;
}

std::optional<bool> CDocRoutineTest::GetDocumentCommandState(UINT command) {
  if (command == ID_CMD_ROUTINE_TEST_RELEASE || command == ID_CMD_RELEASE) return GetStorage().IsValid();
  return CDocument::GetDocumentCommandState(command);
}

void CDocServiceNote::AttachStorage(const CKeloStorage& device) {
  if (device.IsValid()) {
    device_ = device;
    pdf_folder_ = DeviceFolder(device, kelo::app::CFileSystemHandler::kindPdf);
    CManagedObjectPtr<CKeloStoreFileServiceNotes> file = CKeloStoreFileServiceNotes::CreateFromDevice(device);
    // The copies are brought up to date for an overview of their due state.
    if (file) {
      file->Apply(device, kNoteUpdateFlags);
      file->ApplyMode(CKeloStoreServiceNote::MODE_OVERVIEW);
    }
    // The cached note file belongs to the former list. GetNoteFile compares only paths, and a note
    // of the new list may have the same one.
    note_file_ = CKeloStorage();
    SetStorage(file ? file->GetStorage() : CKeloStorage());
    if (GetStorage().IsValid()) SetPathName(OwnPath(device));
  }
  SetTitle();
  UpdateAllViews();
}

CKeloStorage CDocServiceNote::GetSelectedNote() const {
  const CViewServiceNote* view = FindView<CViewServiceNote>();
  const CKeloProperty focused = view ? CKeloProperty(view->GetFocusedNote()) : CKeloProperty();
  // Climbs from the focused property's storage towards the root and stops at the first service
  // note, so focus on a value deep inside a note still selects that note. Without a view or a
  // focused property the loop does not start.
  for (CKeloStorage storage = focused.IsValid() ? focused.GetParent() : CKeloStorage(); storage.IsValid();
       storage = storage.GetParent())
    if (CKeloStoreServiceNote::IsKindOf(storage)) return storage;
  return CKeloStorage();
}

CKeloStorage CDocServiceNote::GetNoteFile(bool reset) {
  const CKeloStorage note = GetSelectedNote();
  if (!note.IsValid()) return CKeloStorage();
  // One file is kept, for the note whose path is in note_of_file_: asking twice for that note
  // returns the same storage, while another note or reset builds it anew.
  if (reset || note.GetPath() != note_of_file_) note_file_ = CKeloStorage();
  if (note_file_.IsValid()) return note_file_;
  CManagedObjectPtr<CKeloStoreFileServiceNote> file = CKeloStoreFileServiceNote::CreateFromNote(GetStorage(), note);
  if (!file) return CKeloStorage();
  file->ApplyMode(CKeloStoreServiceNote::MODE_EXECUTION);
  note_file_ = file->GetStorage();
  note_of_file_ = note.GetPath();
  return note_file_;
}

CString CDocServiceNote::GetPdfPath() {
  pdf_path_ = NewPdfPath(pdf_folder_);
  return pdf_path_;
}

bool CDocServiceNote::ReleaseNote() {
  // Comes first so that no session of an earlier release is left when this call returns before
  // Run.
  release_.DropSession();
  CViewServiceNote* view = FindView<CViewServiceNote>();
  if (!view) return false;
  GetHost().ActivateDocument(this);
  // Forces a fresh file, so the release covers the note as it stands now and not a copy made for
  // an earlier call.
  const CKeloStorage file = GetNoteFile(true);
  if (!file.IsValid() || !release_.Run(*this, file)) return false;
  // The view writes the note's release file, released, as a PDF.
  pdf_path_.Empty();
  view->OnCommand(ID_FILE_SAVE_AS_PDF_DIRECT);
  // The path was emptied before the command and is filled again when GetPdfPath is asked for one,
  // so the path of an earlier PDF is not added a second time.
  if (kelo::app::CThreadSync::IsEnabled() && !pdf_path_.IsEmpty()) kelo::app::CThreadSync::Add(pdf_path_);
  // The device's note of that name is done and rescheduled; the list is
  // built anew from the device.
  CManagedObjectPtr<CKeloStoreServiceNote> done = CKeloStoreFileServiceNote(file).GetServiceNote();
  CKeloStoreDevice device(device_);
  CManagedObjectPtr<CKeloStoreServiceNotes> notes = device.GetServiceNotes(false, false);
  // The release file holds a copy, so the note to update is looked up in the device by name; if
  // none matches, only the list is rebuilt.
  CManagedObjectPtr<CKeloStoreServiceNote> original =
      done && notes ? notes->GetByName(done->GetStorage().GetName()) : nullptr;
  if (original) {
    // Its answer is whether the note is due again.
    original->Update(&device, CKeloStoreServiceNote::UPDATE_CARRIED_OUT);
    // The device database keeps the note done, as it keeps a changed device.
    CComPtr<IEngineDatabase> database = GetHost().GetEngineDatabase();
    // Commits only when the policy has the bit of value 2: policy 3 gives 3 & 2 = 2 and the commit
    // runs, policy 1 gives 0 and it is skipped. A failed commit is reported, but the release still
    // counts as done.
    if (database && (kelo::app::CProfileSettings::GetCommitPolicy() & kCommitDeviceDatabase) != 0 &&
        FAILED(database->Commit()))
      GetHost().WriteMessage(LoadText(kelo::app::kMsgDatabaseNotSaved));
  }
  // AttachStorage takes its argument by reference and assigns to device_, so it gets a copy
  // instead of the member it writes.
  const CKeloStorage kept = device_;
  AttachStorage(kept);
  return true;
}

bool CDocServiceNote::OnDocumentCommand(UINT command) {
  if (command == ID_CMD_SERVICE_NOTE_RELEASE || command == ID_CMD_RELEASE) {
    if (GetSelectedNote().IsValid()) ReleaseNote();
    return true;
  }
  return command == ID_FILE_SAVE_AS_PDF;
}

// Only a selected note can be released.
std::optional<bool> CDocServiceNote::GetDocumentCommandState(UINT command) {
  if (command == ID_CMD_SERVICE_NOTE_RELEASE || command == ID_CMD_RELEASE) return GetSelectedNote().IsValid();
  return CDocument::GetDocumentCommandState(command);
}

}  // namespace kelo::views
