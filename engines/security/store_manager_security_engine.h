// CKeloStoreManagerSecurityEngine: the captions and formats of the stores
// the security engine shows: the certificate store of a strong room (its
// caption and state, the state names one per line) and the password form.
// The module installs one while it is loaded.
#pragma once

#include "store/kelo_store_manager.h"

namespace kelo::security {

class CKeloStoreManagerSecurityEngine : public kelo::store::CKeloStoreManager {
 public:
  // The same nine rows on every call.
  bool GetTable(const kelo::store::KeloStoreManagerEntry** entries, int* count) override;
};

// Installs the module's store manager once; true when it is in place.
bool InstallSecurityStoreManager();

}  // namespace kelo::security
