// Registry snapshots: read-only copies of registry keys as storage trees,
// so that settings can travel and be stored like any other stored thing.
// A value becomes property 4 + its enumeration index (texts, numbers and
// bytes as hexadecimal text); a sub-key becomes a child under a compact name
// with the sub-key's name in its property 3. Nothing here writes to the
// registry.
#pragma once

#include "platform/registry/registry.h"
#include "store/kelo_store.h"

namespace kelo::store {

class RegKeyHolder;

class CKeloStoreRegistry : public CKeloStore {
 public:
  // Flag of Load: the snapshot goes into a child section of the class.
  static constexpr ULONG kLoadAsSection = 1;
  // The class of a sub-key's node.
  static LPCSTR GetSubKeyClassId();

  CKeloStoreRegistry() = default;
  explicit CKeloStoreRegistry(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  // Opens the class's key for reading into the holder (closing the key it
  // held); true when the holder now holds a key.
  virtual bool OpenKey(RegKeyHolder& holder) = 0;
  // The snapshot's class GUID and section name (the statics of each class).
  virtual LPCSTR SnapshotClassId() const = 0;
  virtual LPCSTR SnapshotStorageName() const = 0;

  // The key that Load copies in place of the class's own, for a profile
  // key whose company and product words the command line renamed; empty
  // returns to the class's key.
  void SetKeyPath(LPCSTR path) { key_path_ = path; }
  const CString& GetKeyPath() const { return key_path_; }

  // Makes the snapshot in a new storage in memory; false, holding no node,
  // when the key does not exist or cannot be opened.
  bool Load(ULONG flags);
  // Writes one key into one node, recursively.
  static void CopyKey(HKEY key, const kelo::corelib::CKeloStorage& node);

 protected:
  static bool OpenFixedKey(RegKeyHolder& holder, HKEY root, LPCSTR path);
  // The set key path, else the class's own.
  LPCSTR KeyPathOr(LPCSTR fixed) const { return key_path_.IsEmpty() ? fixed : key_path_.GetString(); }

 private:
  CString key_path_;
};

#define KELO_REGISTRY_SNAPSHOT_CLASS(Class)                                    \
  class Class : public CKeloStoreRegistry {                                    \
   public:                                                                     \
    using CKeloStoreRegistry::CKeloStoreRegistry;                              \
    static LPCSTR GetClassId();                                                \
    static LPCSTR GetStorageName();                                            \
    bool OpenKey(RegKeyHolder& holder) override;                               \
    LPCSTR SnapshotClassId() const override { return GetClassId(); }           \
    LPCSTR SnapshotStorageName() const override { return GetStorageName(); }   \
  };

KELO_REGISTRY_SNAPSHOT_CLASS(CKeloStoreRegistryUser)
KELO_REGISTRY_SNAPSHOT_CLASS(CKeloStoreRegistryMachine)
KELO_REGISTRY_SNAPSHOT_CLASS(CKeloStoreRegistryWerXpAeDebug)
KELO_REGISTRY_SNAPSHOT_CLASS(CKeloStoreRegistryWerXpDrWatson)
KELO_REGISTRY_SNAPSHOT_CLASS(CKeloStoreRegistryWerVistaWer)

#undef KELO_REGISTRY_SNAPSHOT_CLASS

}  // namespace kelo::store
