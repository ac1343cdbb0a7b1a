// Storage trees that travel between installations and programs: the
// facility snapshot of one installation (stamped with a mode, a time and an
// identifier; its content comes from a subclass), and the root classes of
// configuration transfers and message documents.
#pragma once

#include "platform/com/com_ptr.h"
#include "platform/crypto/hash.h"
#include "platform/stg/storage.h"
#include "store/kelo_store.h"

namespace kelo::store {

class CKeloStoreFacility : public CKeloStore {
 public:
  CKeloStoreFacility() = default;
  // Holds the node only when it is of the facility class.
  explicit CKeloStoreFacility(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage);

  // A stream in memory holding a storage with a copy of the facility; none here.
  virtual CComPtr<IStream> GetStream();
  // Builds the content below the node; nothing here.
  virtual bool Fill(const kelo::corelib::CKeloStorage& storage);
  // The facility's fingerprint text; none here.
  virtual CString ComputeText();

  // Gives the node the facility class and fills it.
  bool Create();
  CString GetText() { return ComputeText(); }
  void SetMode(ULONG mode);
  void SetTimeNow();
  void NewId();
  CString GetId() const;
  // The time stamp: a null date when there is none, a date with status
  // invalid when the stamp cannot be read.
  COleDateTime GetTime() const;

  // The stamp's date: "%Y%m%d%H%M%S" read field by field; also the reader
  // of transfer stamps.
  static COleDateTime ParseStamp(const CString& text);

  // Folds a storage tree into a hash in a fixed order, leaving out volatile
  // properties, each node's title and every signatory section. True when
  // every addition succeeded; an empty storage feeds nothing.
  static bool HashStorage(const kelo::corelib::CKeloStorage& storage, kelo::crypto::Hash* hash);
  static bool HashStore(const kelo::corelib::CManagedObjectPtr<CKeloStore>& store, kelo::crypto::Hash* hash);
};

class CKeloStoreConfig : public CKeloStore {
 public:
  CKeloStoreConfig() = default;
  explicit CKeloStoreConfig(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage);
};

class CKeloStoreMessage : public CKeloStore {
 public:
  CKeloStoreMessage() = default;
  explicit CKeloStoreMessage(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage);
};

}  // namespace kelo::store
