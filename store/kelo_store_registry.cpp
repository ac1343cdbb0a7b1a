#include "store/kelo_store_registry.h"

#include <vector>

#include "store/reg_key_holder.h"

namespace kelo::store {

using kelo::storage::sofNone;
using kelo::storage::spdTitle;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

constexpr char kSubKeyClass[] = "{6DCAF555-096E-4C0F-AB46-F318661A426D}";
constexpr ULONG kFirstValueId = 4;
constexpr ULONG kSubKeyNameId = 3;
constexpr DWORD kNameBufferBytes = 512;
constexpr DWORD kTextBufferBytes = 1024;

struct Snapshot {
  LPCSTR classId;
  LPCSTR storageName;
  HKEY root;
  LPCSTR path;
};

// clang-format off
const Snapshot kUser         = {"{61CD9DDF-A27D-47D2-AA98-50916D2F72F7}", "Registry-User", HKEY_CURRENT_USER, "software\\quorvane\\kelo"};
const Snapshot kMachine      = {"{00A7879F-E11D-41F1-9B51-740A9508FD9E}", "Registry-Machine", HKEY_LOCAL_MACHINE, "software\\quorvane\\kelo"};
const Snapshot kAeDebug      = {"{B8A88312-4C40-4091-A496-524E97CFF81B}", "Reg-Wer-Xp-AeDebug", HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug"};
const Snapshot kDrWatson     = {"{600BBC09-0B62-4013-8D23-320E3FB049AF}", "Reg-Wer-Xp-DrWatson", HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\DrWatson"};
const Snapshot kLocalDumps   = {"{F7B33680-32A7-4521-9EFF-6828C19239E2}", "Reg-Wer-Vista-Wer", HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\Windows Error Reporting\\LocalDumps"};
// clang-format on

CString HexText(const std::vector<BYTE>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  CString text;
  for (BYTE byte : bytes) {
    text.AppendChar(kDigits[byte >> 4]);
    text.AppendChar(kDigits[byte & 15]);
  }
  return text;
}

CKeloProperty NamedValue(const CKeloStorage& node, ULONG id, LPCSTR name) {
  CKeloProperty property = node.CreateProperty(id, sofNone);
  if (property.IsValid()) property.SetName(name);
  return property;
}

void CopyText(HKEY key, const CKeloStorage& node, ULONG id, LPCSTR name) {
  RegKeyHolder holder;
  holder.Attach(key);
  char buffer[kTextBufferBytes];
  buffer[0] = '\0';
  DWORD length = sizeof(buffer);
  // A text that does not fit, or that is not a terminated text, is neutral.
  const bool read = holder.QueryString(buffer, name, &length) == ERROR_SUCCESS;
  holder.Detach();  // the key belongs to the caller
  CKeloProperty property = NamedValue(node, id, name);
  if (property.IsValid()) property.SetValueString(read ? buffer : "", false, true);
}

void CopyNumber(HKEY key, const CKeloStorage& node, ULONG id, LPCSTR name) {
  DWORD type = REG_NONE;
  DWORD number = 0;
  DWORD length = sizeof(number);
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&number), &length) != ERROR_SUCCESS ||
      type != REG_DWORD || length != sizeof(number)) {
    number = 0;
  }
  CKeloProperty property = NamedValue(node, id, name);
  if (property.IsValid()) property.SetValueULong(number, false, true);
}

void CopyBytes(HKEY key, const CKeloStorage& node, ULONG id, LPCSTR name) {
  DWORD type = REG_NONE;
  DWORD length = 0;
  if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &length) != ERROR_SUCCESS || length == 0) return;
  std::vector<BYTE> bytes(length);
  if (RegQueryValueExA(key, name, nullptr, &type, bytes.data(), &length) != ERROR_SUCCESS || type != REG_BINARY) {
    return;
  }
  bytes.resize(length);
  if (bytes.empty()) return;
  CKeloProperty property = NamedValue(node, id, name);
  if (property.IsValid()) property.SetValueString(HexText(bytes), false, true);
}

}  // namespace

LPCSTR CKeloStoreRegistry::GetSubKeyClassId() { return kSubKeyClass; }

bool CKeloStoreRegistry::OpenFixedKey(RegKeyHolder& holder, HKEY root, LPCSTR path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS || key == nullptr) return holder.IsOpen();
  holder.Attach(key);
  return true;
}

bool CKeloStoreRegistry::Load(ULONG flags) {
  Attach(CKeloStorage::CreateTemporary(1));
  if (!HasNode()) return false;
  RegKeyHolder key;
  if (!OpenKey(key)) {
    Attach(CKeloStorage());
    return false;
  }
  CKeloStorage target = storage_;
  if ((flags & kLoadAsSection) != 0) {
    target = storage_.CreateStorage(SnapshotStorageName(), sofNone);
    if (!target.IsValid() || !target.SetClass(SnapshotClassId())) {
      Attach(CKeloStorage());
      return false;
    }
  }
  CopyKey(key.Get(), target);
  key.Close();
  return HasNode();
}

void CKeloStoreRegistry::CopyKey(HKEY key, const CKeloStorage& node) {
  if (key == nullptr || !node.IsValid()) return;
  for (DWORD index = 0;; ++index) {
    char name[kNameBufferBytes];
    DWORD nameLength = sizeof(name);
    DWORD type = REG_NONE;
    if (RegEnumValueA(key, index, name, &nameLength, nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS) break;
    if (name[0] == '\0') continue;  // the key's unnamed default value
    const ULONG id = kFirstValueId + index;
    switch (type) {
      case REG_SZ: CopyText(key, node, id, name); break;
      case REG_BINARY: CopyBytes(key, node, id, name); break;
      case REG_DWORD: CopyNumber(key, node, id, name); break;
      default: break;
    }
  }
  for (DWORD index = 0;; ++index) {
    char name[kNameBufferBytes];
    DWORD nameLength = sizeof(name);
    if (RegEnumKeyExA(key, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    HKEY subKey = nullptr;
    if (RegOpenKeyExA(key, name, 0, KEY_READ, &subKey) != ERROR_SUCCESS) continue;
    RegKeyHolder holder;
    holder.Attach(subKey);
    CKeloStorage child = node.CreateUniqueStorage(sofNone);
    if (!child.IsValid()) continue;
    if (!child.SetClass(kSubKeyClass)) {
      node.RemoveStorage(child);
      continue;
    }
    CKeloProperty title = NamedValue(child, kSubKeyNameId, name);
    if (title.IsValid()) title.SetDisplay(spdTitle);
    CopyKey(subKey, child);
  }
}

#define KELO_REGISTRY_SNAPSHOT(Class, data)                                                   \
  LPCSTR Class::GetClassId() { return data.classId; }                                         \
  LPCSTR Class::GetStorageName() { return data.storageName; }                                 \
  bool Class::OpenKey(RegKeyHolder& holder) { return OpenFixedKey(holder, data.root, KeyPathOr(data.path)); }

KELO_REGISTRY_SNAPSHOT(CKeloStoreRegistryUser, kUser)
KELO_REGISTRY_SNAPSHOT(CKeloStoreRegistryMachine, kMachine)
KELO_REGISTRY_SNAPSHOT(CKeloStoreRegistryWerXpAeDebug, kAeDebug)
KELO_REGISTRY_SNAPSHOT(CKeloStoreRegistryWerXpDrWatson, kDrWatson)
KELO_REGISTRY_SNAPSHOT(CKeloStoreRegistryWerVistaWer, kLocalDumps)

}  // namespace kelo::store
