// CMapValuesExt: the value map of the dynamic dialogs and sheets with
// storages in it (the release dialog gets the record under key 1 and hands
// back the security session under key 2).
#pragma once

#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/variants/map_values.h"

namespace kelo::store {
class CKeloStore;
}

namespace kelo::app {

class CMapValuesExt : public kelo::corelib::CMapValues {
 public:
  void SetStorage(int key, const kelo::corelib::CKeloStorage& storage);
  // Nothing for a null store.
  void SetStore(int key, const kelo::store::CKeloStore* store);
  // True, with the storage, when the key holds a dispatch value.
  bool GetStorage(int key, kelo::corelib::CKeloStorage& storage) const;
};

}  // namespace kelo::app
