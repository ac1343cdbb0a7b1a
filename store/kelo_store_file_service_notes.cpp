#include "store/kelo_store_file_service_notes.h"

#include <initializer_list>

#include "store/kelo_store_clearing.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_process_data.h"
#include "store/kelo_store_service_notes.h"

namespace kelo::store {

using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr char kNotesFileClass[] = "{E6FFD09F-0492-4EF9-B7BE-E6F52C649FE4}";
constexpr char kNoteFileClass[] = "{41089D51-C2C5-40F9-A817-C5798E287370}";

// A new root in memory of the class with copies of the given sections as
// children; empty when any copy fails, so that no half-filled file is
// handed out.
CKeloStorage NewFileWithCopies(LPCSTR classId, std::initializer_list<const CKeloStore*> sections) {
  CKeloStorage root = CKeloStorage::CreateTemporary(smfSingleWriter);
  if (!root.IsValid() || !root.SetClass(classId)) return CKeloStorage();
  CKeloStore file(root);
  for (const CKeloStore* section : sections) {
    if (section != nullptr && !file.AddCopyOf(*section, true)) return CKeloStorage();
  }
  return root;
}

}  // namespace

// --- the service-notes file -------------------------------------------------

LPCSTR CKeloStoreFileServiceNotes::GetClassId() { return kNotesFileClass; }

CManagedObjectPtr<CKeloStoreServiceNotes> CKeloStoreFileServiceNotes::GetServiceNotes(bool create, bool notify) {
  return GetChildStore<CKeloStoreServiceNotes>(create, notify);
}

CManagedObjectPtr<CKeloStoreDeviceInformation> CKeloStoreFileServiceNotes::GetDeviceInformation() {
  return FindChildStore<CKeloStoreDeviceInformation>();
}

CManagedObjectPtr<CKeloStoreProcessData> CKeloStoreFileServiceNotes::GetProcessData() {
  return FindChildStore<CKeloStoreProcessData>();
}

bool CKeloStoreFileServiceNotes::HasDueNote(bool excludePostponed) {
  CManagedObjectPtr<CKeloStoreServiceNotes> notes = GetServiceNotes(false, false);
  return notes && notes->HasDueNote(excludePostponed);
}

bool CKeloStoreFileServiceNotes::Apply(const CKeloStorage& device, ULONG flags) {
  if (!CKeloStoreDevice::IsKindOf(device)) return false;
  CManagedObjectPtr<CKeloStoreServiceNotes> notes = GetServiceNotes(false, false);
  if (!notes) return false;
  CKeloStoreDevice deviceStore(device);
  return notes->Apply(&deviceStore, flags);
}

void CKeloStoreFileServiceNotes::ApplyMode(ULONG mode) {
  if (CManagedObjectPtr<CKeloStoreServiceNotes> notes = GetServiceNotes(false, false)) notes->ApplyMode(mode);
}

CManagedObjectPtr<CKeloStoreFileServiceNotes> CKeloStoreFileServiceNotes::CreateFromDevice(
    const CKeloStorage& device) {
  if (!CKeloStoreDevice::IsKindOf(device)) return nullptr;
  CKeloStoreDevice deviceStore(device);
  CManagedObjectPtr<CKeloStoreServiceNotes> notes = deviceStore.GetChildStore<CKeloStoreServiceNotes>(false, false);
  if (!notes) return nullptr;
  CManagedObjectPtr<CKeloStoreDeviceInformation> information = deviceStore.GetDeviceInformation(false, false);
  CManagedObjectPtr<CKeloStoreProcessData> processData = deviceStore.GetProcessData();
  CKeloStorage root = NewFileWithCopies(kNotesFileClass, {notes.Get(), information.Get(), processData.Get()});
  if (!root.IsValid()) return nullptr;
  return MakeManaged<CKeloStoreFileServiceNotes>(root);
}

// --- the service-note file --------------------------------------------------

LPCSTR CKeloStoreFileServiceNote::GetClassId() { return kNoteFileClass; }

CManagedObjectPtr<CKeloStoreServiceNote> CKeloStoreFileServiceNote::GetServiceNote() {
  return FindChildStore<CKeloStoreServiceNote>();
}

CManagedObjectPtr<CKeloStoreClearing> CKeloStoreFileServiceNote::OpenClearing(bool create, bool notify) {
  CKeloStorage child =
      OpenChildStorage(CKeloStoreClearing::GetClassId(), CKeloStoreClearing::GetStorageName(), false, false);
  bool created = false;
  if (!child.IsValid() && create) {
    child = OpenChildStorage(CKeloStoreClearing::GetClassId(), CKeloStoreClearing::GetStorageName(), true, notify);
    created = child.IsValid();
  }
  if (!child.IsValid()) return nullptr;
  CManagedObjectPtr<CKeloStoreClearing> clearing = MakeManaged<CKeloStoreClearing>(child);
  if (!clearing->HasNode()) return nullptr;
  if (created) clearing->SetDefaults(CKeloStoreClearing::TYPE_SERVICE_NOTE);
  return clearing;
}

void CKeloStoreFileServiceNote::ApplyMode(ULONG mode) {
  if (CManagedObjectPtr<CKeloStoreServiceNote> note = GetServiceNote()) note->ApplyMode(mode);
}

CManagedObjectPtr<CKeloStoreFileServiceNote> CKeloStoreFileServiceNote::CreateFromNote(const CKeloStorage& notesFile,
                                                                                       const CKeloStorage& note) {
  if (!CKeloStoreFileServiceNotes::IsKindOf(notesFile) || !CKeloStoreServiceNote::IsKindOf(note)) return nullptr;
  CKeloStoreFileServiceNotes notes(notesFile);
  if (!notes.GetServiceNotes(false, false)) return nullptr;
  const CKeloStoreServiceNote noteStore(note);
  CManagedObjectPtr<CKeloStoreDeviceInformation> information = notes.GetDeviceInformation();
  CManagedObjectPtr<CKeloStoreProcessData> processData = notes.GetProcessData();
  CKeloStorage root = NewFileWithCopies(kNoteFileClass, {&noteStore, information.Get(), processData.Get()});
  if (!root.IsValid()) return nullptr;
  CManagedObjectPtr<CKeloStoreFileServiceNote> file = MakeManaged<CKeloStoreFileServiceNote>(root);
  CManagedObjectPtr<CKeloStoreClearing> clearing = file->OpenClearing(true, false);
  CManagedObjectPtr<CKeloStoreServiceNote> copy = file->GetServiceNote();
  if (clearing && copy) clearing->SetResultName(copy->GetResultRequest());
  return file;
}

}  // namespace kelo::store
