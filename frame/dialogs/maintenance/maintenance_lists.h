// The lists of the maintenance pages as the pages load and save them: the
// data-feed sources or targets with both feeds always present, and the
// deposit locations with both built-in locations always present. Only
// what the pages show and what they write; no window here.
#pragma once

#include <string>
#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "frame/app/registry_array.h"

namespace kelo::dialogs::maintenance {

// Data-feed kinds.
inline constexpr DWORD kFeedRemote = 1;
inline constexpr DWORD kFeedLocal = 2;

// One entry of a check-list box: what it shows, its tick and the index of
// the loaded entry it stands for (kAddedOnPage for one the user added).
struct ShownEntry {
  CString text;
  bool checked = false;
  int loaded_index = -1;
};
inline constexpr int kAddedOnPage = -1;

// The stored list with an entry for each feed it lacks in front, the
// remote feed first, then the stored entries in their order.
kelo::corelib::CManagedObjectPtr<kelo::app::CRegistryArrayDataFeed> LoadDataFeed(LPCSTR stored);
// The stored text of the shown entries: each keeps its tick and the kind of
// the loaded entry it stands for; one standing for none is left out.
CString SaveDataFeed(const kelo::app::CRegistryArrayDataFeed& loaded, const std::vector<ShownEntry>& shown);

// The stored list behind both built-in locations, when it lacks the base
// folder's.
kelo::corelib::CManagedObjectPtr<kelo::app::CRegistryArrayDeposits> LoadDeposits(LPCSTR stored);
// A built-in location is written as its GUID whatever it shows, an added
// or other entry as it shows; one standing for no loaded entry is left out.
CString SaveDeposits(const kelo::app::CRegistryArrayDeposits& loaded, const std::vector<ShownEntry>& shown);
// Whether the loaded entry at the index is a built-in location.
bool IsBuiltInDeposit(const kelo::app::CRegistryArrayDeposits& loaded, int index);

// Whether a chosen folder may become a deposit: it must exist.
bool IsExistingFolder(const std::string& folder);

}  // namespace kelo::dialogs::maintenance
