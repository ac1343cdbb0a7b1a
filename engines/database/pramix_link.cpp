#include "engines/database/pramix_link.h"

#include <cstdlib>
#include <string>

#include "platform/corelib/system/path_name.h"
#include "engines/database/database_ids.h"
#include "platform/registry/registry.h"
#include "store/kelo_store_registry_definitions.h"

namespace kelo::database {

using kelo::store::CKeloStoreRegistryDefinition;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::CPathName;

using kelo::store::CKeloStoreRegistryDefinitions;

using kelo::store::CKeloStoreLink;
using kelo::store::CKeloStoreLinks;

namespace {

constexpr char kInstallDir[] = "[INSTALLDIR]";
constexpr char kRequiredRoot[] = "SOFTWARE\\";
constexpr ULONG kDwordType = 4;
constexpr ULONG kExclusiveType = 1;
constexpr REGSAM kLinkAccess = KEY_READ | KEY_WRITE;

ULONG Number(const CString& text) { return static_cast<ULONG>(std::strtoul(text.GetString(), nullptr, 10)); }

bool IsExclusive(const CPramixLink::Value& value) {
  return Number(value.exclusive) != 0 || Number(value.type) == kExclusiveType;
}

CPramixLink::Value DefinitionOf(const CKeloStoreRegistryDefinition& definition) {
  CPramixLink::Value value;
  value.keyPath = definition.GetField20();
  value.valueName = definition.GetField21();
  value.type = definition.GetField22();
  value.data = definition.GetField23();
  value.exclusive = definition.GetField24();
  return value;
}

// Calls `each` for every registry definition of the link.
template <class F>
void ForEachDefinition(CKeloStoreLink& link, F each) {
  CManagedObjectPtr<CKeloStoreRegistryDefinitions> definitions = link.GetRegistryDefinitions(false);
  if (!definitions) return;
  for (auto definition = definitions->GetFirst(); definition; definition = definitions->GetNext())
    each(DefinitionOf(*definition));
}

CString WithInstallDir(CString data) {
  if (data.Find(kInstallDir) < 0) return data;
  CString folder = CPathName(CPathName::kProgramFolder).GetFolder();
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '\\' && folder[folder.GetLength() - 1] != '/')
    folder += '\\';
  data.Replace(kInstallDir, folder.GetString());
  return data;
}

void JoinPart(CString& text, const CString& part, LPCSTR separator) {
  if (part.IsEmpty()) return;
  if (!text.IsEmpty()) text += separator;
  text += part;
}

bool ApplyOne(const CPramixLink::Value& value, bool activate) {
  if (!CPramixLink::IsAllowedKeyPath(value.keyPath)) return false;
  HKEY key = nullptr;
  if (!activate) {
    if (RegOpenKeyExA(HKEY_CURRENT_USER, value.keyPath, 0, kLinkAccess, &key) != ERROR_SUCCESS) return true;
    const std::u16string name = value.valueName.ToUtf16();
    const LONG result = RegDeleteValueW(key, reinterpret_cast<LPCWSTR>(name.c_str()));
    RegCloseKey(key);
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
  }
  if (RegCreateKeyExA(HKEY_CURRENT_USER, value.keyPath, 0, nullptr, 0, kLinkAccess, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return false;
  LONG result = ERROR_SUCCESS;
  if (value.enabledCount > 0) {
    if (Number(value.type) == kDwordType) {
      const DWORD number = static_cast<DWORD>(Number(value.data));
      result = RegSetValueExA(key, value.valueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                              sizeof(number));
    } else {
      const CString data = WithInstallDir(value.data);
      result = RegSetValueExA(key, value.valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.GetString()),
                              static_cast<DWORD>(data.GetLength() + 1));
    }
  }
  RegCloseKey(key);
  return result == ERROR_SUCCESS;
}

}  // namespace

bool CPramixLink::IsAllowedKeyPath(const CString& keyPath) {
  CString upper = keyPath;
  upper.MakeUpper();
  if (upper.Find(kRequiredRoot) != 0 || upper.Find('/') >= 0) return false;
  CString rest = keyPath.Mid(static_cast<int>(sizeof(kRequiredRoot) - 1));
  if (rest.IsEmpty()) return false;
  for (int start = 0;;) {
    const int end = rest.Find('\\', start);
    const CString part = end < 0 ? rest.Mid(start) : rest.Mid(start, end - start);
    if (part.IsEmpty() || part == "." || part == "..") return false;
    if (end < 0) return true;
    start = end + 1;
  }
}

bool CPramixLink::Test(const CString& linkName, const Value& definition, const Value& entry) {
  ConflictKind kind = kTypesDiffer;
  if (Number(definition.type) == Number(entry.type)) {
    if (!IsExclusive(entry) || definition.data.IsEmpty() || entry.data.IsEmpty() || definition.data == entry.data ||
        !IsExclusive(definition))
      return true;
    kind = kBothExclusive;
  }
  conflicts_.push_back({linkName, kind, entry});
  return false;
}

bool CPramixLink::Analyse(CKeloStoreLinks* links) {
  values_.clear();
  conflicts_.clear();
  if (links == nullptr) return true;
  bool accepted = true;
  for (auto link = links->GetFirst(); link; link = links->GetNext()) {
    const CString name = link->GetName();
    const bool enabled = link->IsEnabled();
    ForEachDefinition(*link, [&](const Value& definition) {
      const CString key = definition.keyPath + definition.valueName;
      auto found = values_.find(key);
      if (found == values_.end()) {
        Value entry = definition;
        entry.dataOwner = entry.flagOwner = name;
        entry.count = 1;
        entry.enabledCount = enabled ? 1 : 0;
        values_.emplace(key, entry);
        return;
      }
      Value& entry = found->second;
      const bool ok = Test(name, definition, entry);
      accepted = accepted && ok;
      ++entry.count;
      if (!ok) return;
      if (enabled) ++entry.enabledCount;
      if (IsExclusive(entry)) return;
      if (!definition.data.IsEmpty()) {
        entry.data = definition.data;
        entry.dataOwner = name;
      }
      if (IsExclusive(definition)) {
        entry.exclusive = definition.exclusive;
        entry.flagOwner = name;
      }
    });
  }
  return accepted;
}

bool CPramixLink::CheckLink(CKeloStoreLink& link) {
  conflicts_.clear();
  const CString name = link.GetName();
  bool accepted = true;
  ForEachDefinition(link, [&](const Value& definition) {
    auto found = values_.find(definition.keyPath + definition.valueName);
    if (found != values_.end() && !Test(name, definition, found->second)) accepted = false;
  });
  return accepted;
}

CString CPramixLink::DescribeConflict(CKeloStoreLinks* links) const {
  if (links == nullptr) return CString();
  for (const Conflict& conflict : conflicts_) {
    const CString owner = conflict.with.dataOwner.IsEmpty() ? conflict.with.flagOwner : conflict.with.dataOwner;
    if (owner.IsEmpty()) continue;
    CManagedObjectPtr<CKeloStoreLink> other = links->FindByName(owner);
    if (!other) continue;
    CString message;
    message.LoadString(kelo::database::IDS_LINK_CONFLICT);
    CString product;
    JoinPart(product, other->GetManufacturer(), " - ");
    JoinPart(product, other->GetProduct(), " - ");
    JoinPart(product, other->GetLinkType(), " - ");
    JoinPart(message, product, ". ");
    CString value;
    JoinPart(value, conflict.with.valueName, ", ");
    JoinPart(value, conflict.with.data, ", ");
    JoinPart(message, value, ". ");
    return message;
  }
  return CString();
}

bool CPramixLink::Apply(bool activate) const {
  bool all = true;
  for (const auto& [key, value] : values_) all = ApplyOne(value, activate) && all;
  return all;
}

}  // namespace kelo::database
