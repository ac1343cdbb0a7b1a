// The signature bytes of a signed record, in the section's data stream.
#pragma once

#include "store/kelo_store.h"

namespace kelo::store {

class CKeloStoreSignature : public CKeloStore {
 public:
  CKeloStoreSignature() = default;
  // Also holds a node of the older signature class.
  explicit CKeloStoreSignature(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage);

  bool SetDefaults() { return true; }
};

}  // namespace kelo::store
