// Where devices are configured: the device list (the node whose children
// are device nodes), and the settings with their device section, which
// holds the number that automatic charge numbers are made from.
#pragma once

#include <memory>

#include "store/kelo_store.h"

namespace kelo::store {

class CKeloStoreDevice;
class CKeloStoreSettingsDevices;

class CKeloStoreDevices : public CKeloStore {
 public:
  CKeloStoreDevices() = default;
  explicit CKeloStoreDevices(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}
  ~CKeloStoreDevices() override;

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage);
  // A device list in a new temporary storage.
  static kelo::corelib::CManagedObjectPtr<CKeloStoreDevices> CreateTemporary(ULONG mode);

  // Child nodes of every class, counted once (or again with refresh).
  LONG GetCount(bool refresh);
  kelo::corelib::CManagedObjectPtr<CKeloStoreDevice> GetDevice(ULONG index);
  // The child of that name whatever its class; with create a missing one
  // is made with the device class.
  kelo::corelib::CManagedObjectPtr<CKeloStoreDevice> AddDevice(LPCSTR name, bool create);
  // One walk per store: GetFirst restarts it.
  kelo::corelib::CManagedObjectPtr<CKeloStoreDevice> GetFirst();
  kelo::corelib::CManagedObjectPtr<CKeloStoreDevice> GetNext();
  bool HasDevices() const;

 private:
  LONG count_ = -1;
  std::unique_ptr<kelo::corelib::CKeloStorageEnumerator> enumerator_;
};

class CKeloStoreSettings : public CKeloStore {
 public:
  CKeloStoreSettings() = default;
  explicit CKeloStoreSettings(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage);

  kelo::corelib::CManagedObjectPtr<CKeloStoreSettingsDevices> GetDevices(bool create, bool notify);
};

class CKeloStoreSettingsDevices : public CKeloStore {
 public:
  CKeloStoreSettingsDevices() = default;
  explicit CKeloStoreSettingsDevices(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage);

  // The number the next automatic charge number is made from; 0 until set.
  ULONG GetValue4() const;
  bool SetValue4(ULONG number);
  // Reads the number and stores its successor as one step, so that two
  // devices that start a cycle at once never get the same number. False,
  // with nothing handed out, when the successor cannot be stored.
  bool TakeChargeNumber(ULONG& number);
};

}  // namespace kelo::store
