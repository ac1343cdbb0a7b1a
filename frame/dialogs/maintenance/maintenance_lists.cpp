#include "frame/dialogs/maintenance/maintenance_lists.h"

#include <filesystem>
#include <system_error>

#include "frame/app/profile_settings.h"

namespace kelo::dialogs::maintenance {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using kelo::app::CRegistryArrayDataFeed;
using kelo::app::CRegistryArrayDeposits;

bool HasKind(const CRegistryArrayDataFeed& list, DWORD kind) {
  for (int i = 0; i < list.GetCount(); ++i)
    if (list.GetEntry(i)->number == kind) return true;
  return false;
}

bool HasLocation(const CRegistryArrayDeposits& list, LPCSTR location) {
  for (int i = 0; i < list.GetCount(); ++i)
    if (list.GetEntry(i)->location == CString(location)) return true;
  return false;
}

}  // namespace

CManagedObjectPtr<CRegistryArrayDataFeed> LoadDataFeed(LPCSTR stored) {
  const auto read = MakeManaged<CRegistryArrayDataFeed>();
  read->Load(stored);
  auto loaded = MakeManaged<CRegistryArrayDataFeed>();
  if (!HasKind(*read, kFeedRemote)) loaded->Add(true, kFeedRemote);
  if (!HasKind(*read, kFeedLocal)) loaded->Add(true, kFeedLocal);
  for (int i = 0; i < read->GetCount(); ++i) loaded->Add(read->GetEntry(i)->enabled, read->GetEntry(i)->number);
  return loaded;
}

CString SaveDataFeed(const CRegistryArrayDataFeed& loaded, const std::vector<ShownEntry>& shown) {
  const auto saved = MakeManaged<CRegistryArrayDataFeed>();
  for (const ShownEntry& entry : shown)
    if (const auto* source = loaded.GetEntry(entry.loaded_index)) saved->Add(entry.checked, source->number);
  return saved->Format();
}

CManagedObjectPtr<CRegistryArrayDeposits> LoadDeposits(LPCSTR stored) {
  const auto read = MakeManaged<CRegistryArrayDeposits>();
  read->Load(stored);
  auto loaded = MakeManaged<CRegistryArrayDeposits>();
  if (!HasLocation(*read, kelo::app::kDepositBaseFolder)) {
    loaded->Add(true, kelo::app::kDepositDesktop);
    loaded->Add(true, kelo::app::kDepositBaseFolder);
  }
  for (int i = 0; i < read->GetCount(); ++i) loaded->Add(read->GetEntry(i)->enabled, read->GetEntry(i)->location);
  return loaded;
}

bool IsBuiltInDeposit(const CRegistryArrayDeposits& loaded, int index) {
  return kelo::app::CProfileSettings::IsKnownDeposit(loaded.GetEntry(index));
}

CString SaveDeposits(const CRegistryArrayDeposits& loaded, const std::vector<ShownEntry>& shown) {
  const auto saved = MakeManaged<CRegistryArrayDeposits>();
  for (const ShownEntry& entry : shown) {
    if (IsBuiltInDeposit(loaded, entry.loaded_index)) {
      saved->Add(entry.checked, loaded.GetEntry(entry.loaded_index)->location);
    } else if (entry.loaded_index == kAddedOnPage || loaded.GetEntry(entry.loaded_index)) {
      saved->Add(entry.checked, entry.text);
    }
  }
  return saved->Format();
}

bool IsExistingFolder(const std::string& folder) {
  std::error_code error;
  return !folder.empty() && std::filesystem::is_directory(std::filesystem::u8path(folder), error);
}

}  // namespace kelo::dialogs::maintenance
