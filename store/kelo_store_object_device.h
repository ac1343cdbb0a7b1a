// The devices permission object: the rights to add, modify and delete
// configured devices.
#pragma once

#include "store/kelo_store_object.h"

namespace kelo::store {

class CKeloStoreObjectDevice : public CKeloStoreObject {
 public:
  enum Right : ULONG { CAPTION = 3, ADD = 4, MODIFY = 5, DELETE = 6 };

  CKeloStoreObjectDevice() = default;
  explicit CKeloStoreObjectDevice(const kelo::corelib::CKeloStorage& storage) : CKeloStoreObject(storage) {}

  static LPCSTR GetStorageName();

  bool InitRights(ULONG groupKind) override;
};

}  // namespace kelo::store
