// Files that carry service notes out of a device: the service-notes file
// holds all notes of a device with its information and process data (for
// review); the service-note file holds one note with the same sections and
// a release in which whoever carried the note out answers and signs.
#pragma once

#include "store/kelo_store_file.h"

namespace kelo::store {

class CKeloStoreDevice;
class CKeloStoreDeviceInformation;
class CKeloStoreProcessData;
class CKeloStoreClearing;
class CKeloStoreServiceNote;
class CKeloStoreServiceNotes;

class CKeloStoreFileServiceNotes : public CKeloStoreFile {
 public:
  CKeloStoreFileServiceNotes() = default;
  explicit CKeloStoreFileServiceNotes(const kelo::corelib::CKeloStorage& storage) : CKeloStoreFile(storage) {}

  static LPCSTR GetClassId();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  kelo::corelib::CManagedObjectPtr<CKeloStoreServiceNotes> GetServiceNotes(bool create, bool notify);
  // Found by class only, never created.
  kelo::corelib::CManagedObjectPtr<CKeloStoreDeviceInformation> GetDeviceInformation();
  kelo::corelib::CManagedObjectPtr<CKeloStoreProcessData> GetProcessData();

  bool HasDueNote(bool excludePostponed);
  // Updates the file's notes against the device the storage holds; false
  // and no change for a storage that is no device.
  bool Apply(const kelo::corelib::CKeloStorage& device, ULONG flags);
  void ApplyMode(ULONG mode);

  // A new file in memory with copies of the device's notes, information
  // and process data; empty when the storage is no device, has no notes or
  // a copy fails.
  static kelo::corelib::CManagedObjectPtr<CKeloStoreFileServiceNotes> CreateFromDevice(const kelo::corelib::CKeloStorage& device);
};

class CKeloStoreFileServiceNote : public CKeloStoreFile {
 public:
  CKeloStoreFileServiceNote() = default;
  explicit CKeloStoreFileServiceNote(const kelo::corelib::CKeloStorage& storage) : CKeloStoreFile(storage) {}

  static LPCSTR GetClassId();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  // Found by class only, never created.
  kelo::corelib::CManagedObjectPtr<CKeloStoreServiceNote> GetServiceNote();
  // A new release gets the defaults of a service-note release.
  kelo::corelib::CManagedObjectPtr<CKeloStoreClearing> OpenClearing(bool create, bool notify);
  void ApplyMode(ULONG mode);

  // A new file in memory for one note of a service-notes file, with its
  // release prepared for the note's result request; empty when either
  // storage is of the wrong class, the file has no notes or a copy fails.
  static kelo::corelib::CManagedObjectPtr<CKeloStoreFileServiceNote> CreateFromNote(const kelo::corelib::CKeloStorage& notesFile,
                                                                     const kelo::corelib::CKeloStorage& note);
};

}  // namespace kelo::store
