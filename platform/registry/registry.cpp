/*
 * Carries out the wide registry calls on hive trees. A handle is first resolved to a copy of its
 * hive, path and access rights; the work then runs as a callback inside the hive's Read or Write,
 * which walks that path again from the root. A Write callback reports through `changed` whether it
 * altered the tree. Opening, creating, setting, querying and enumerating go through the functions
 * in detail, while deleting and key information reach the hive directly. One Registry object,
 * guarded by its mutex, holds the hives and open handles for all threads.
 */
#include "platform/registry/registry.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/base/mutex.h"
#include "platform/base/no_destructor.h"
#include "platform/registry/hive.h"
#include "platform/registry/registry_access.h"
#include "platform/registry/registry_paths.h"

// An open key: the hive it lives in and its path below the hive's root. The
// path, not a pointer into the tree, is kept, since the tree is read anew
// whenever another process changed the hive.
struct HKEY__ {
  // Not owned: the Registry keeps each hive and never drops one, so this pointer outlasts the
  // handle.
  kelo::registry::Hive* hive;
  std::vector<std::u16string> path;
  // Already normalized by NewHandle, so generic bits have become specific rights before Allowed
  // tests them.
  REGSAM access;
};

namespace kelo::registry {
namespace {

// The hives in use (one object per file for the life of the process) and the
// open keys, so that a closed or made-up handle is refused, not followed.
class Registry {
 public:
  static Registry& Instance() {
    static kelo::NoDestructor<Registry> registry;  // outlives every static destructor
    return *registry;
  }

  Hive* HiveAt(const std::string& path, mode_t mode) {
    kelo::MutexLock lock(mutex_);
    // The map owns each Hive through a pointer, so the address handed out stays valid when later
    // insertions rehash the table. The mode counts only for the call that creates the object.
    auto& hive = hives_[path];
    if (!hive) {
      hive = std::make_unique<Hive>(path, mode);
      // A hive first used while a batch is open must join the hold, or its changes would escape
      // the batch.
      if (holding_) hive->Hold();
    }
    return hive.get();
  }

  bool Hold() {
    kelo::MutexLock lock(mutex_);
    // Holds do not nest: a second caller gets false and must not release the first one's hold.
    if (holding_) return false;
    holding_ = true;
    for (auto& [path, hive] : hives_) hive->Hold();
    return true;
  }

  LONG Release(bool keep) {
    kelo::MutexLock lock(mutex_);
    holding_ = false;
    LONG first = ERROR_SUCCESS;
    for (auto& [path, hive] : hives_) {
      LONG rc = hive->Release(keep);
      // Every hive is released even after one fails; only the first error is kept for the answer.
      if (first == ERROR_SUCCESS) first = rc;
    }
    return first;
  }

  HKEY Add(std::unique_ptr<HKEY__> key) {
    kelo::MutexLock lock(mutex_);
    // Ownership passes from the unique_ptr to the handle set here, and Close is what deletes the
    // object.
    HKEY raw = key.release();
    handles_.insert(raw);
    return raw;
  }

  bool Close(HKEY key) {
    kelo::MutexLock lock(mutex_);
    // The erase is the validity test: a second close of the same handle finds nothing and never
    // reaches the delete.
    if (handles_.erase(key) == 0) return false;
    delete key;
    return true;
  }

  std::optional<HKEY__> Find(HKEY key) {
    kelo::MutexLock lock(mutex_);
    if (handles_.count(key) == 0) return std::nullopt;
    // Copied while the lock is held, since another thread may close and delete the key right after
    // it is let go.
    return *key;
  }

 private:
  kelo::Mutex mutex_;
  std::unordered_map<std::string, std::unique_ptr<Hive>> hives_ KELO_GUARDED_BY(mutex_);
  std::unordered_set<HKEY> handles_ KELO_GUARDED_BY(mutex_);
  bool holding_ KELO_GUARDED_BY(mutex_) = false;  // a ChangeBatch is open
};

// A handle resolved for one call: a copy, so that a concurrent close cannot
// pull it away mid-call.
struct KeyRef {
  Hive* hive = nullptr;
  std::vector<std::u16string> path;
  REGSAM access = 0;
  bool predefined = false;
};

REGSAM Normalize(REGSAM access) {
  // Specific rights sit in the low 16 bits and pass through; generic bits are replaced by what
  // they stand for. GENERIC_READ | KEY_SET_VALUE, 0x80000002, becomes 0x2 | 0x20019 = 0x2001B.
  REGSAM out = access & 0x0000FFFF;
  if (access & (GENERIC_READ)) out |= KEY_READ;
  if (access & (GENERIC_WRITE)) out |= KEY_WRITE;
  if (access & (GENERIC_ALL | MAXIMUM_ALLOWED)) out |= KEY_ALL_ACCESS;
  // Keeps the standard rights, such as DELETE, that the first mask cut off.
  return out | (access & 0x001F0000);
}

std::optional<KeyRef> Resolve(HKEY key) {
  // The predefined keys are constants, not objects, so they must be recognized before the handle
  // set is asked; they are never in it.
  if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE || key == HKEY_CLASSES_ROOT) {
    bool user = key == HKEY_CURRENT_USER;
    KeyRef ref;
    ref.hive = Registry::Instance().HiveAt(HivePath(user), user ? 0600 : 0644);
    ref.access = KEY_ALL_ACCESS;
    ref.predefined = true;
    // The classes root shares the machine hive and differs only in its starting path, which may
    // not exist yet.
    if (key == HKEY_CLASSES_ROOT) ref.path = {u"Software", u"Classes"};
    return ref;
  }
  auto open = Registry::Instance().Find(key);
  if (!open) return std::nullopt;
  return KeyRef{open->hive, open->path, open->access, false};
}

// All bits of `needed` must be present, not just one of them.
bool Allowed(const KeyRef& ref, REGSAM needed) { return (ref.access & needed) == needed; }

// The key a handle names, or null when it has gone (deleted by someone).
const RegistryKey* Walk(const RegistryKey& root, const std::vector<std::u16string>& path) {
  // An empty path names the root itself, so the result is then never null.
  const RegistryKey* key = &root;
  for (const auto& part : path) {
    key = key->Find(part);
    if (!key) return nullptr;
  }
  return key;
}

RegistryKey* Walk(RegistryKey& root, const std::vector<std::u16string>& path) {
  // The cast is sound because the tree passed in is itself not const.
  return const_cast<RegistryKey*>(Walk(static_cast<const RegistryKey&>(root), path));
}

// The handle's key for a change; the classes root is made on first use.
RegistryKey* WalkForChange(RegistryKey& root, const KeyRef& ref, bool& changed) {
  // An ordinary handle whose key was deleted gives null here; only a predefined key's path is
  // created, so a stale handle cannot bring its key back.
  if (!ref.predefined) return Walk(root, ref.path);
  RegistryKey* key = &root;
  for (const auto& part : ref.path) {
    bool created = false;
    key = &key->Child(part, &created);
    // Added to `changed`, not assigned, so that a folder made early in the path still counts when
    // the later ones existed.
    changed |= created;
  }
  return key;
}

// A missing classes root is merely absent, and CreateKey relies on ERROR_FILE_NOT_FOUND to go on
// and make it. For an opened handle the key did exist, so it must have been deleted.
LONG MissingBase(const KeyRef& ref) { return ref.predefined ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED; }

bool ValidKeyNames(const std::vector<std::u16string>& parts) {
  for (const auto& part : parts)
    if (part.size() > kRegMaxKeyNameLength) return false;
  return true;
}

HKEY NewHandle(const KeyRef& ref, const std::vector<std::u16string>& parts, REGSAM access) {
  auto open = std::make_unique<HKEY__>();
  open->hive = ref.hive;
  open->path = ref.path;
  // The handle's path is complete from the hive's root: opening "Kelo" below a handle on Software
  // stores {Software, Kelo}. Closing the parent handle therefore does not affect the new one.
  open->path.insert(open->path.end(), parts.begin(), parts.end());
  open->access = Normalize(access);
  return Registry::Instance().Add(std::move(open));
}

// A null name becomes the empty one, which means the key itself as a sub-key path and the unnamed
// value as a value name.
std::u16string NameOf(LPCWSTR name) { return name ? std::u16string(name) : std::u16string(); }

// Copies a name and its terminator into a buffer of `*length` characters.
LONG DeliverName(const std::u16string& name, LPWSTR buffer, DWORD* length) {
  // On input the length counts the terminator, on output it does not: "Kelo" needs 5 and reports
  // 4. A short buffer leaves both the buffer and the length untouched.
  if (name.size() + 1 > *length) return ERROR_MORE_DATA;
  std::memcpy(buffer, name.c_str(), (name.size() + 1) * sizeof(char16_t));
  *length = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

}  // namespace

namespace detail {

bool HoldHives() { return Registry::Instance().Hold(); }

LONG ReleaseHives(bool keep) { return Registry::Instance().Release(keep); }

LONG DeliverData(const std::vector<BYTE>& bytes, BYTE* data, DWORD* size) {
  // Without a size there is nowhere to report to, and callers have already refused a data buffer
  // that comes without one.
  if (!size) return ERROR_SUCCESS;
  DWORD needed = static_cast<DWORD>(bytes.size());
  if (data) {
    if (*size < needed) {
      *size = needed;
      return ERROR_MORE_DATA;
    }
    // An empty vector may have a null data pointer, so memcpy is skipped for zero bytes.
    if (needed) std::memcpy(data, bytes.data(), needed);
  }
  *size = needed;
  return ERROR_SUCCESS;
}

LONG OpenKey(HKEY key, const std::u16string* subKey, REGSAM access, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  auto ref = Resolve(key);
  if (!ref) return ERROR_INVALID_HANDLE;
  auto parts = SplitPath(subKey ? *subKey : std::u16string());
  // No stored key can have a name over the limit, so an overlong one is simply not found;
  // CreateKey reports it differently.
  if (!ValidKeyNames(parts)) return ERROR_FILE_NOT_FOUND;
  std::vector<std::u16string> names;
  LONG rc = ref->hive->Read([&](const RegistryKey& root) -> LONG {
    const RegistryKey* at = Walk(root, ref->path);
    if (!at) return MissingBase(*ref);
    for (const auto& part : parts) {
      at = at->Find(part);
      if (!at) return ERROR_FILE_NOT_FOUND;
      // Takes the stored spelling, so the handle's path has the key's own case whatever the caller
      // typed.
      names.push_back(at->name);
    }
    return ERROR_SUCCESS;
  });
  // The handle is added only after the walk succeeded, so a failure leaves `*result` null and
  // nothing to close.
  if (rc == ERROR_SUCCESS) *result = NewHandle(*ref, names, access);
  return rc;
}

LONG CreateKey(HKEY key, const std::u16string* subKey, REGSAM access, PHKEY result, DWORD* disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  // An existing key opens without touching the file.
  LONG rc = OpenKey(key, subKey, access, result);
  if (rc == ERROR_SUCCESS) {
    if (disposition) *disposition = REG_OPENED_EXISTING_KEY;
    return rc;
  }
  // Only "not found" leads on to creation. It covers a missing part, a missing classes root and an
  // overlong name, which is refused below with its own error.
  if (rc != ERROR_FILE_NOT_FOUND) return rc;
  auto ref = Resolve(key);
  if (!ref) return ERROR_INVALID_HANDLE;
  auto parts = SplitPath(subKey ? *subKey : std::u16string());
  if (!ValidKeyNames(parts)) return ERROR_INVALID_PARAMETER;
  // The right is needed only when something has to be created; opening an existing key through
  // this call does not ask for it.
  if (!Allowed(*ref, KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
  bool anyCreated = false;
  std::vector<std::u16string> names;
  rc = ref->hive->Write([&](RegistryKey& root, bool& changed) -> LONG {
    RegistryKey* at = WalkForChange(root, *ref, changed);
    if (!at) return ERROR_KEY_DELETED;
    for (const auto& part : parts) {
      bool created = false;
      // The key may have appeared since OpenKey looked, so Child decides again, under Write, what
      // is new. For "A\B" with A present, only B is created, and that is enough for
      // REG_CREATED_NEW_KEY.
      at = &at->Child(part, &created);
      anyCreated |= created;
      names.push_back(at->name);
    }
    // WalkForChange may already have set the flag by making the classes root, so it is only ever
    // raised here.
    changed |= anyCreated;
    return ERROR_SUCCESS;
  });
  if (rc != ERROR_SUCCESS) return rc;
  if (disposition) *disposition = anyCreated ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = NewHandle(*ref, names, access);
  return ERROR_SUCCESS;
}

LONG SetValue(HKEY key, const std::u16string& name, DWORD type, std::vector<BYTE> data) {
  auto ref = Resolve(key);
  if (!ref) return ERROR_INVALID_HANDLE;
  if (!Allowed(*ref, KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  // Name lengths are counted in UTF-16 units, data in bytes.
  if (name.size() > kRegMaxValueNameLength || data.size() > kRegMaxValueDataSize) return ERROR_INVALID_PARAMETER;
  return ref->hive->Write([&](RegistryKey& root, bool& changed) -> LONG {
    RegistryKey* at = WalkForChange(root, *ref, changed);
    if (!at) return ERROR_KEY_DELETED;
    std::u16string folded = FoldName(name);
    auto it = at->values.find(folded);
    if (it == at->values.end()) {
      // A new value skips the comparison below, so even one with empty data is marked as a change
      // and gets written.
      it = at->values.emplace(folded, RegistryValue{name, type, {}}).first;
    } else if (it->second.type == type && it->second.data == data) {
      return ERROR_SUCCESS;  // already so: the file stays as it is
    }
    RegistryValue& value = it->second;  // keeps the case it was created with
    value.type = type;
    value.data = std::move(data);
    changed = true;
    return ERROR_SUCCESS;
  });
}

LONG QueryValue(HKEY key, const std::u16string& name, RegistryValue& value) {
  auto ref = Resolve(key);
  if (!ref) return ERROR_INVALID_HANDLE;
  if (!Allowed(*ref, KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  return ref->hive->Read([&](const RegistryKey& root) -> LONG {
    const RegistryKey* at = Walk(root, ref->path);
    if (!at) return MissingBase(*ref);
    auto it = at->values.find(FoldName(name));
    // A missing value and a missing classes root give the same answer, while a deleted key gives
    // ERROR_KEY_DELETED.
    if (it == at->values.end()) return ERROR_FILE_NOT_FOUND;
    value = it->second;
    return ERROR_SUCCESS;
  });
}

LONG EnumKey(HKEY key, DWORD index, std::u16string& name) {
  auto ref = Resolve(key);
  if (!ref) return ERROR_INVALID_HANDLE;
  if (!Allowed(*ref, KEY_ENUMERATE_SUB_KEYS)) return ERROR_ACCESS_DENIED;
  return ref->hive->Read([&](const RegistryKey& root) -> LONG {
    const RegistryKey* at = Walk(root, ref->path);
    // A classes root that was never made enumerates as an empty key.
    if (!at) return ref->predefined ? ERROR_NO_MORE_ITEMS : ERROR_KEY_DELETED;
    if (index >= at->subkeys.size()) return ERROR_NO_MORE_ITEMS;
    // The index counts in folded-name order in the tree as it is now, so adding or deleting keys
    // between calls shifts the positions. The answer is the stored name, not the folded map key.
    name = std::next(at->subkeys.begin(), index)->second->name;
    return ERROR_SUCCESS;
  });
}

LONG EnumValue(HKEY key, DWORD index, RegistryValue& value) {
  auto ref = Resolve(key);
  if (!ref) return ERROR_INVALID_HANDLE;
  if (!Allowed(*ref, KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  return ref->hive->Read([&](const RegistryKey& root) -> LONG {
    const RegistryKey* at = Walk(root, ref->path);
    if (!at) return ref->predefined ? ERROR_NO_MORE_ITEMS : ERROR_KEY_DELETED;
    if (index >= at->values.size()) return ERROR_NO_MORE_ITEMS;
    // Copies the whole value, because the tree may be read anew once the callback returns.
    value = std::next(at->values.begin(), index)->second;
    return ERROR_SUCCESS;
  });
}

}  // namespace detail
}  // namespace kelo::registry

using namespace kelo::registry;

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM access, PHKEY result) {
  std::u16string sub = NameOf(subKey);
  return detail::OpenKey(key, &sub, access, result);
}

LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM access, const SECURITY_ATTRIBUTES*,
                     PHKEY result, DWORD* disposition) {
  std::u16string sub = NameOf(subKey);
  return detail::CreateKey(key, &sub, access, result, disposition);
}

LONG RegCloseKey(HKEY key) {
  // Closing a predefined key succeeds and does nothing, since no object stands behind it.
  if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE || key == HKEY_CLASSES_ROOT) return ERROR_SUCCESS;
  return Registry::Instance().Close(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size) {
  if (!data && size > 0) return ERROR_NOACCESS;
  // Checked before the bytes are copied, so an oversized request allocates nothing.
  if (size > kRegMaxValueDataSize) return ERROR_INVALID_PARAMETER;
  std::vector<BYTE> bytes(data, data + (data ? size : 0));
  return detail::SetValue(key, NameOf(valueName), type, std::move(bytes));
}

LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size) {
  // A data buffer without a size would have no known capacity.
  if (reserved || (data && !size)) return ERROR_INVALID_PARAMETER;
  RegistryValue value;
  LONG rc = detail::QueryValue(key, NameOf(valueName), value);
  if (rc != ERROR_SUCCESS) return rc;
  // Set before the data is delivered, so the caller learns the type even when the answer is
  // ERROR_MORE_DATA.
  if (type) *type = value.type;
  return detail::DeliverData(value.data, data, size);
}

LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, DWORD* nameLength, DWORD* reserved, LPWSTR keyClass,
                   DWORD* classLength, FILETIME* lastWriteTime) {
  if (!name || !nameLength || reserved) return ERROR_INVALID_PARAMETER;
  std::u16string found;
  LONG rc = detail::EnumKey(key, index, found);
  if (rc != ERROR_SUCCESS) return rc;
  rc = DeliverName(found, name, nameLength);
  if (rc != ERROR_SUCCESS) return rc;
  // No class is stored for keys, so it is reported as empty, and the write time as zero.
  if (keyClass && classLength && *classLength > 0) keyClass[0] = u'\0';
  if (classLength) *classLength = 0;
  if (lastWriteTime) *lastWriteTime = FILETIME{0, 0};
  return ERROR_SUCCESS;
}

LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, DWORD* nameLength, DWORD* reserved, DWORD* type,
                   BYTE* data, DWORD* size) {
  if (!name || !nameLength || reserved || (data && !size)) return ERROR_INVALID_PARAMETER;
  RegistryValue value;
  LONG rc = detail::EnumValue(key, index, value);
  if (rc != ERROR_SUCCESS) return rc;
  // The name goes first: if it does not fit, type and data are left alone. If only the data is too
  // short, name and type have already been delivered.
  rc = DeliverName(value.name, name, nameLength);
  if (rc != ERROR_SUCCESS) return rc;
  if (type) *type = value.type;
  return detail::DeliverData(value.data, data, size);
}

LONG RegDeleteValueW(HKEY key, LPCWSTR valueName) {
  auto ref = Resolve(key);
  if (!ref) return ERROR_INVALID_HANDLE;
  if (!Allowed(*ref, KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  std::u16string folded = FoldName(NameOf(valueName));
  return ref->hive->Write([&](RegistryKey& root, bool& changed) -> LONG {
    // Uses Walk, not WalkForChange, so that a deletion never creates the classes root.
    RegistryKey* at = Walk(root, ref->path);
    if (!at) return MissingBase(*ref);
    changed = at->values.erase(folded) > 0;
    return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}

namespace {

// Removes the named key below the handle's key: only a key without sub-keys
// unless `tree`. An empty path means the handle's key itself.
LONG DeleteKey(HKEY key, LPCWSTR subKey, bool tree) {
  auto ref = Resolve(key);
  if (!ref) return ERROR_INVALID_HANDLE;
  auto parts = SplitPath(NameOf(subKey));
  std::vector<std::u16string> full = ref->path;
  full.insert(full.end(), parts.begin(), parts.end());
  // The path is also empty for a handle opened on a hive's root with an empty sub-key, so both
  // forms are refused. It also guarantees that `full` has a last part for the code below.
  if (full.empty() || (ref->predefined && parts.empty())) return ERROR_ACCESS_DENIED;  // a hive's root stays
  return ref->hive->Write([&](RegistryKey& root, bool& changed) -> LONG {
    // The parent owns the target through its map, so the walk stops one level early and the erase
    // is done there.
    std::vector<std::u16string> parentPath(full.begin(), full.end() - 1);
    RegistryKey* parent = Walk(root, parentPath);
    RegistryKey* target = parent ? parent->Find(full.back()) : nullptr;
    // With no sub-key given, the handle's own key is the one that has gone; otherwise the named
    // one was not found.
    if (!target) return parts.empty() ? ERROR_KEY_DELETED : ERROR_FILE_NOT_FOUND;
    // Only sub-keys prevent a plain deletion; values go with the key.
    if (!tree && !target->subkeys.empty()) return ERROR_ACCESS_DENIED;
    // Destroys the target with everything below it, so `target` must not be used after this.
    parent->subkeys.erase(FoldName(full.back()));
    changed = true;
    return ERROR_SUCCESS;
  });
}

}  // namespace

LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
  // Null is refused, but an empty name passes and means the handle's own key.
  if (!subKey) return ERROR_INVALID_PARAMETER;
  return DeleteKey(key, subKey, false);
}

LONG RegDeleteTreeW(HKEY key, LPCWSTR subKey) {
  // A path of nothing but backslashes splits into no parts and counts as no sub-key.
  if (subKey && !SplitPath(subKey).empty()) return DeleteKey(key, subKey, true);
  // Without a sub-key: empties the handle's key, which itself stays.
  auto ref = Resolve(key);
  if (!ref) return ERROR_INVALID_HANDLE;
  if (!Allowed(*ref, KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  return ref->hive->Write([&](RegistryKey& root, bool& changed) -> LONG {
    RegistryKey* at = Walk(root, ref->path);
    if (!at) return MissingBase(*ref);
    // Decided before the clearing, so emptying an already empty key reports no change.
    changed = !at->subkeys.empty() || !at->values.empty();
    at->subkeys.clear();
    at->values.clear();
    return ERROR_SUCCESS;
  });
}

LONG RegQueryInfoKeyW(HKEY key, LPWSTR keyClass, DWORD* classLength, DWORD* reserved, DWORD* subKeys,
                      DWORD* maxSubKeyLength, DWORD* maxClassLength, DWORD* values, DWORD* maxValueNameLength,
                      DWORD* maxValueLength, DWORD* securityDescriptorSize, FILETIME* lastWriteTime) {
  if (reserved) return ERROR_INVALID_PARAMETER;
  auto ref = Resolve(key);
  if (!ref) return ERROR_INVALID_HANDLE;
  if (!Allowed(*ref, KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  return ref->hive->Read([&](const RegistryKey& root) -> LONG {
    static const RegistryKey kEmpty;
    const RegistryKey* at = Walk(root, ref->path);
    if (!at && !ref->predefined) return ERROR_KEY_DELETED;
    // A classes root not yet made is described as an empty key, as the enumerations treat it.
    if (!at) at = &kEmpty;
    DWORD maxSub = 0, maxName = 0, maxData = 0;
    // Lengths are in characters without the terminator: with sub-keys "Kelo" and "Software" the
    // answer is 8, and RegEnumKeyExW then needs a buffer of 9.
    for (const auto& [folded, child] : at->subkeys) maxSub = std::max<DWORD>(maxSub, child->name.size());
    for (const auto& [folded, value] : at->values) {
      maxName = std::max<DWORD>(maxName, value.name.size());
      // Data is measured in stored bytes, so for text it includes any stored terminator.
      maxData = std::max<DWORD>(maxData, value.data.size());
    }
    if (keyClass && classLength && *classLength > 0) keyClass[0] = u'\0';
    if (classLength) *classLength = 0;
    if (subKeys) *subKeys = static_cast<DWORD>(at->subkeys.size());
    if (maxSubKeyLength) *maxSubKeyLength = maxSub;
    if (maxClassLength) *maxClassLength = 0;
    if (values) *values = static_cast<DWORD>(at->values.size());
    if (maxValueNameLength) *maxValueNameLength = maxName;
    if (maxValueLength) *maxValueLength = maxData;
    if (securityDescriptorSize) *securityDescriptorSize = 0;
    if (lastWriteTime) *lastWriteTime = FILETIME{0, 0};
    return ERROR_SUCCESS;
  });
}
