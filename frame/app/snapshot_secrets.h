// What a facility snapshot must never carry: passwords, PINs, keys and
// secrets. RemoveSecrets walks a copied tree and drops every property that
// is marked secure or holds a password, every registry value whose name
// names a secret, and every strong room and key section with everything in
// it.
#pragma once

#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::app {

void RemoveSecrets(const kelo::corelib::CKeloStorage& storage);
// Whether a registry value of that name holds a secret (compared without
// regard to case).
bool IsSecretName(const CString& name);

}  // namespace kelo::app
