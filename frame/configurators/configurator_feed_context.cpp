#include "frame/configurators/configurator_feed_context.h"

#include "frame/app/file_system_handler.h"
#include "frame/app/installation_names.h"
#include "frame/app/kelo_app.h"
#include "frame/app/profile_settings.h"
#include "frame/app/registry_array.h"

namespace kelo::configurators {

using kelo::corelib::MakeManaged;

namespace {

struct FileKindRow {
  int kind;
  const char* prefix;  // before the site reference; null: the installation name
  const char* extension;
};

constexpr FileKindRow kFileKinds[] = {
    {kFileMsi, nullptr, ".msi"},          {kFileConfigCsl, "Kelo-", ".csl"},
    {kFileConfigZsl, "Kelo-Cfg-", ".zsl"}, {kFileClearingZsl, "Kelo-", ".zsl"},
    {kFileClearingRsl, "Kelo-", ".rsl"},
};

const FileKindRow* FindFileKind(int file_kind) {
  for (const FileKindRow& row : kFileKinds)
    if (row.kind == file_kind) return &row;
  return nullptr;
}

// The profile's data-feed entries name places by these numbers; the
// settings pages store them so.
struct FeedNumberRow {
  DWORD number;
  LONG location;
};
constexpr FeedNumberRow kFeedNumbers[] = {{1, kFeedRemote}, {2, kFeedLocal}};

}  // namespace

LONG FeedLocationOfEntry(DWORD number) {
  for (const FeedNumberRow& row : kFeedNumbers)
    if (row.number == number) return row.location;
  return kFeedNone;
}

std::vector<LONG> FeedLocationsOf(const CString& data_feed) {
  auto entries = MakeManaged<kelo::app::CRegistryArrayDataFeed>();
  entries->Load(data_feed);
  std::vector<LONG> locations;
  for (int index = 0; index < entries->GetCount(); ++index) {
    const kelo::app::RegistryArrayEntryDataFeed* entry = entries->GetEntry(index);
    const LONG location = entry != nullptr && entry->enabled ? FeedLocationOfEntry(entry->number) : kFeedNone;
    if (location != kFeedNone) locations.push_back(location);
  }
  return locations;
}

CString FeedContext::BaseName(int file_kind) const {
  const FileKindRow* row = FindFileKind(file_kind);
  if (row == nullptr) return CString();
  if (row->prefix == nullptr) return installation_name;
  return site_reference.IsEmpty() ? CString() : CString(row->prefix) + site_reference;
}

CString FeedContext::Extension(int file_kind) {
  const FileKindRow* row = FindFileKind(file_kind);
  return row != nullptr ? CString(row->extension) : CString();
}

FeedProgram FeedProgramOf(const kelo::app::CKeloApp& app) {
  return {app.GetRegistryPath(), app.GetProductVersion(nullptr)};
}

FeedContext MakeFeedContext(const kelo::app::CEngineServices& engines, const FeedProgram& program) {
  using kelo::app::CFileSystemHandler;
  using kelo::app::CProfileSettings;
  FeedContext context;
  context.engines = &engines;
  context.site_reference = kelo::app::InstallationIdentifier(engines);
  context.installation_name = kelo::app::InstallationName(engines);
  context.registry_path = program.registry_path;
  context.product_version = program.product_version;
  context.transfer_folder = CFileSystemHandler::GetInstance()->GetFolder(CFileSystemHandler::kindTransfer);
  auto deposits = MakeManaged<kelo::app::CRegistryArrayDeposits>();
  deposits->Load(CProfileSettings::GetDepositLocations());
  for (int index = 0; index < deposits->GetCount(); ++index) {
    const kelo::app::RegistryArrayEntryDeposit* entry = deposits->GetEntry(index);
    if (entry == nullptr || !entry->enabled) continue;
    const CString folder =
        CProfileSettings::IsKnownDeposit(entry) ? CProfileSettings::GetDepositFolder(entry) : entry->location;
    if (!folder.IsEmpty()) context.deposit_folders.push_back(folder);
  }
  return context;
}

}  // namespace kelo::configurators
