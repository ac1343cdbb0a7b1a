#include "frame/views/documents.h"

#include "platform/atl/ccomvariant.h"
#include "frame/app/file_system_handler.h"
#include "frame/views/view_list_files.h"
#include "store/kelo_store_file_routine_test.h"
#include "store/kelo_store_file_service_notes.h"
#include "store/kelo_store_service_notes.h"
#include "frame/views/view_property_document.h"

namespace kelo::views {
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

}  // namespace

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
  if (const auto* names = kelo::app::CFileSystemHandler::GetInstance())
    record_folder_ = names->GetDeviceFolder(device, kelo::app::CFileSystemHandler::kindRecordFile, true);
  CManagedObjectPtr<CKeloStoreFileRoutineTest> file = CKeloStoreFileRoutineTest::CreateFromDevice(device);
  SetStorage(file ? file->GetStorage() : CKeloStorage());
  if (GetStorage().IsValid()) SetPathName(OwnPath(device));
  SetTitle();
  UpdateAllViews();
}

bool CDocRoutineTest::PrepareExport() {
  CViewRoutineTestRecords* records = FindView<CViewRoutineTestRecords>();
  return records && records->StoreRecordList();
}

// Releasing a routine test is the release dialog's, which is not part of
// this program yet: the command does nothing, and writes nothing.
bool CDocRoutineTest::OnDocumentCommand(UINT command) {
  return command == ID_CMD_ROUTINE_TEST_RELEASE || command == ID_CMD_RELEASE || command == ID_FILE_SAVE_AS_PDF;
}

void CDocServiceNote::AttachStorage(const CKeloStorage& device) {
  if (device.IsValid()) {
    device_ = device;
    CManagedObjectPtr<CKeloStoreFileServiceNotes> file = CKeloStoreFileServiceNotes::CreateFromDevice(device);
    // The copies are brought up to date for an overview of their due state.
    if (file) {
      file->Apply(device, kNoteUpdateFlags);
      file->ApplyMode(CKeloStoreServiceNote::MODE_OVERVIEW);
    }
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
  for (CKeloStorage storage = focused.IsValid() ? focused.GetParent() : CKeloStorage(); storage.IsValid();
       storage = storage.GetParent())
    if (CKeloStoreServiceNote::IsKindOf(storage)) return storage;
  return CKeloStorage();
}

CKeloStorage CDocServiceNote::GetNoteFile(bool reset) {
  const CKeloStorage note = GetSelectedNote();
  if (!note.IsValid()) return CKeloStorage();
  if (reset || note.GetPath() != note_of_file_) note_file_ = CKeloStorage();
  if (note_file_.IsValid()) return note_file_;
  CManagedObjectPtr<CKeloStoreFileServiceNote> file = CKeloStoreFileServiceNote::CreateFromNote(GetStorage(), note);
  if (!file) return CKeloStorage();
  file->ApplyMode(CKeloStoreServiceNote::MODE_EXECUTION);
  note_file_ = file->GetStorage();
  note_of_file_ = note.GetPath();
  return note_file_;
}

bool CDocServiceNote::OnDocumentCommand(UINT command) {
  return command == ID_CMD_SERVICE_NOTE_RELEASE || command == ID_CMD_RELEASE || command == ID_FILE_SAVE_AS_PDF;
}

// Releasing a note is the release dialog's (not part of this program yet).
std::optional<bool> CDocServiceNote::GetDocumentCommandState(UINT command) {
  if (command == ID_CMD_SERVICE_NOTE_RELEASE || command == ID_CMD_RELEASE) return false;
  return CDocument::GetDocumentCommandState(command);
}

}  // namespace kelo::views
