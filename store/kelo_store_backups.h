// Whole sections kept aside: the backups of the user file (superseded
// sections copied or moved there so that they are not lost), and the small
// file stores of the record database, the settings and the evidence of
// training.
#pragma once

#include "store/kelo_store_file.h"

namespace kelo::store {

class CKeloStoreDevices;
class CKeloStoreLinks;
class CKeloStoreSettings;

class CKeloStoreBackup : public CKeloStore {
 public:
  CKeloStoreBackup() = default;
  explicit CKeloStoreBackup(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }
  static kelo::corelib::CManagedObjectPtr<CKeloStoreBackup> FromStorage(const kelo::corelib::CKeloStorage& storage);

  bool SetDefaults() { return true; }
  // A copy of the section as a child of this entry; a failed copy leaves
  // nothing behind.
  bool CopyIn(const CKeloStore* store);
  // As CopyIn, then the section leaves its parent; the section is removed
  // only once its copy exists, and stays where it was when either step fails.
  bool MoveIn(const CKeloStore* store);
};

class CKeloStoreBackups : public CKeloStore {
 public:
  CKeloStoreBackups() = default;
  explicit CKeloStoreBackups(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool SetDefaults() { return true; }
  // A new entry holding the section; empty, with no entry left, on failure.
  kelo::corelib::CManagedObjectPtr<CKeloStoreBackup> AddBackup(const CKeloStore* store, bool move);
};

class CKeloStoreFileDatabase : public CKeloStoreFile {
 public:
  CKeloStoreFileDatabase() = default;
  explicit CKeloStoreFileDatabase(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool InitNewFile() override;
  kelo::corelib::CManagedObjectPtr<CKeloStoreDevices> GetDevices(bool create, bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreLinks> GetLinks(bool create, bool notify);
};

class CKeloStoreFileSettings : public CKeloStoreFile {
 public:
  CKeloStoreFileSettings() = default;

  static LPCSTR GetClassId();
  kelo::corelib::CManagedObjectPtr<CKeloStoreSettings> GetSettings(bool create, bool notify);
};

class CKeloStoreFileEvidenceOfTraining : public CKeloStoreFile {
 public:
  CKeloStoreFileEvidenceOfTraining() = default;
  explicit CKeloStoreFileEvidenceOfTraining(const kelo::corelib::CKeloStorage& storage) : CKeloStoreFile(storage) {}

  static LPCSTR GetClassId();
  static kelo::corelib::CManagedObjectPtr<CKeloStoreFileEvidenceOfTraining> Create();
  bool AddCopy(const kelo::corelib::CKeloStorage& storage);
};

}  // namespace kelo::store
