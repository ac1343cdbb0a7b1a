/*
 * Strips secrets from a storage tree in place. RemoveSecrets first drops the secret properties of
 * a storage, then removes its secret child sections whole and calls itself on the other children.
 * A property is secret by its flag, its type or its name, the last decided by IsSecretName.
 */
#include "frame/app/snapshot_secrets.h"

#include <vector>

#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "store/kelo_store_password.h"

namespace kelo::app {

using kelo::store::CKeloStoreKey;
using kelo::store::CKeloStoreStrongRoom;
using kelo::storage::sofNoCreate;
using kelo::storage::spfSecure;
using kelo::storage::sptPassword;
using kelo::storage::sptTypesMask;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;

namespace {

// Words must be lower case without spaces, underscores or hyphens, because IsSecretName brings the
// name into that form first: "Private_Key" becomes "privatekey" and matches.
constexpr const char* kSecretWords[] = {"password", "passwd",     "passphrase", "pwd",
                                        "secret",   "credential", "privatekey", "pin"};

bool IsSecretProperty(const CKeloProperty& property) {
  if ((property.GetFlags() & spfSecure) != 0) return true;
  if ((property.GetType() & sptTypesMask) == sptPassword) return true;
  return IsSecretName(property.GetName());
}

bool IsSecretSection(const CKeloStorage& storage) {
  return CKeloStoreStrongRoom::IsKindOf(storage) || storage.IsClass(CKeloStoreKey::GetClassId());
}

}  // namespace

bool IsSecretName(const CString& name) {
  CString lower(name);
  lower.MakeLower();
  lower.Remove(' ');
  lower.Remove('_');
  lower.Remove('-');
  for (const char* word : kSecretWords) {
    const CString secret(word);
    // A PIN is its own word: "Pin", "DevicePin", not "Shipping".
    if (secret == CString("pin")) {
      if (lower == secret || lower.Right(3) == secret) return true;
      // Skips the substring search below, which would find "pin" inside "shipping".
      continue;
    }
    if (lower.Find(secret) >= 0) return true;
  }
  return false;
}

// Only children are tested as sections; the storage passed in is kept even if it is of a secret
// class itself.
void RemoveSecrets(const CKeloStorage& storage) {
  if (!storage.IsValid()) return;
  for (ULONG id : storage.GetAllPropertyIds()) {
    CKeloProperty property = storage.GetProperty(id, sofNoCreate);
    if (property.IsValid() && IsSecretProperty(property)) storage.RemoveProperty(id);
  }
  // The children are collected before any is removed, so the enumerator does not walk a list that
  // changes under it.
  std::vector<CKeloStorage> children;
  CKeloStorageEnumerator enumerator(storage.GetStorageEnumerator());
  for (CKeloStorage child = enumerator.GetFirst(); child.IsValid(); child = enumerator.GetNext())
    children.push_back(child);
  for (const CKeloStorage& child : children) {
    if (IsSecretSection(child))
      storage.RemoveStorage(child);
    else
      RemoveSecrets(child);
  }
}

}  // namespace kelo::app
