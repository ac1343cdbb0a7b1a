/*
 * Copies a registry key below HKEY_CURRENT_USER into a new temporary storage. TakeRegistrySnapshot
 * makes the storage and opens the root key; Fill writes that key's values through AddValue, then
 * calls itself for the sub-keys with the child storage to fill. OpenKey keeps the keys on the
 * current path open until their branch is done. Failures are not reported: what cannot be opened
 * or read is absent or has a name without a value, and the caller gets the rest.
 */
#include "frame/dialogs/devices/registry_snapshot.h"

#include <vector>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/text/compact_name.h"
#include "frame/app/profile_settings.h"
#include "frame/app/snapshot_secrets.h"
#include "platform/atl/ccombstr.h"
#include "platform/registry/registry.h"

namespace kelo::dialogs {

using kelo::corelib::CCompactName;
using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

constexpr ULONG kFirstValueId = 3;
constexpr DWORD kNameLength = 512;
// Registry keys nest only so deep; a deeper tree is cut, never walked on.
constexpr int kMaxDepth = 32;
// Where the windows keep their places and sizes: the look of the screen,
// not a setting. The sheet itself writes there when it closes, which
// would otherwise count as a change at every opening.
constexpr char kWindowsKey[] = "Windows";

class OpenKey {
 public:
  OpenKey(HKEY parent, LPCSTR path) {
    if (RegOpenKeyExA(parent, path, 0, KEY_READ, &key_) != ERROR_SUCCESS) key_ = nullptr;
  }
  ~OpenKey() {
    if (key_) RegCloseKey(key_);
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

void AddValue(const CKeloStorage& storage, HKEY key, DWORD index, const CString& name, DWORD type) {
  if (type != REG_SZ && type != REG_DWORD) return;
  const CKeloProperty property = storage.CreateProperty(kFirstValueId + index);
  if (!property.IsValid()) return;
  property.SetName(name.GetString());
  // Stays behind SetName and ahead of the queries: the snapshot shows that the setting exists,
  // while its data is never read.
  if (kelo::app::IsSecretName(name)) return;
  DWORD size = 0;
  if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return;
  // The extra zero bytes end a text that was stored without its terminator and let a DWORD be
  // copied whole even when fewer than four bytes are stored. A text of 6 bytes gets a buffer of
  // 11.
  std::vector<BYTE> data(size + sizeof(DWORD) + 1, 0);
  if (RegQueryValueExA(key, name, nullptr, &type, data.data(), &size) != ERROR_SUCCESS) return;
  if (type == REG_DWORD) {
    DWORD number = 0;
    std::copy(data.begin(), data.begin() + sizeof(number), reinterpret_cast<BYTE*>(&number));
    property.SetValueULong(number, false, true);
  } else if (type == REG_SZ) {
    property.SetValueString(reinterpret_cast<LPCSTR>(data.data()), false, true);
  }
}

void Fill(const CKeloStorage& storage, HKEY key, int depth) {
  char name[kNameLength + 1];
  for (DWORD index = 0;; ++index) {
    DWORD length = kNameLength;
    DWORD type = REG_NONE;
    if (RegEnumValueA(key, index, name, &length, nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS) break;
    AddValue(storage, key, index, CString(name), type);
  }
  if (depth >= kMaxDepth) return;
  for (DWORD index = 0;; ++index) {
    DWORD length = kNameLength;
    if (RegEnumKeyExA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    // Compared at depth 0 alone, so a deeper key of the same name is still copied.
    if (depth == 0 && CString(name).CompareNoCase(kWindowsKey) == 0) continue;
    const OpenKey child_key(key, name);
    if (!child_key.get()) continue;
    // A braced GUID names its child by the GUID's compact name.
    const CComBSTR compact = name[0] == '{' ? CCompactName::MakeCompactNameOf(name) : CComBSTR();
    const CKeloStorage child = compact.Length() > 0 ? storage.CreateStorage(compact.m_str) : storage.CreateStorage(name);
    if (child.IsValid()) Fill(child, child_key.get(), depth + 1);
  }
}

}  // namespace

CKeloStorage TakeRegistrySnapshot(const CString& user_key_path) {
  CKeloStorage snapshot = CKeloStorage::CreateTemporary(smfSingleWriter);
  if (!snapshot.IsValid()) return snapshot;
  const OpenKey key(HKEY_CURRENT_USER, user_key_path);
  if (key.get()) Fill(snapshot, key.get(), 0);
  return snapshot;
}

CKeloStorage TakeRegistrySnapshot() { return TakeRegistrySnapshot(kelo::app::CProfileSettings::GetProfileKeyPath()); }

}  // namespace kelo::dialogs
