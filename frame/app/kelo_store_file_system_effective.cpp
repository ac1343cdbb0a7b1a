#include "frame/app/kelo_store_file_system_effective.h"

#include "frame/app/file_system_handler.h"
#include "store/kelo_store_device.h"

namespace kelo::app {

using kelo::store::CKeloStoreDevice;
using kelo::storage::smfTemporary;
using kelo::corelib::CKeloStorage;

namespace {

struct PathRow {
  ULONG id;
  const char* name;
  int kind;
};

// clang-format off
constexpr PathRow kFiles[] = {
    {4, "Database", 11}, {5, "DataStock", 16}, {6, "Link", 10}, {7, "Protocol", 13},
    {8, "Script", 14},   {9, "Settings", 15},  {10, "Users", 12},
};
constexpr PathRow kFolders[] = {
    {4, "Base", 0},     {5, "Backups", 4}, {6, "Import", 7},    {7, "Records", 2}, {8, "Shortcut", 9},
    {9, "Sync", 5},     {10, "Traces", 3}, {11, "Transfer", 8}, {12, "Csv", 19},   {13, "Txt", 21},
    {14, "Xml", 20},
};
constexpr PathRow kRecords[] = {
    {4, "Pdf", 18}, {5, "Vsf", 17}, {6, "Csv", 19}, {7, "Txt", 21}, {8, "Xml", 20}, {9, "Traces", 3},
    {10, "Backups", 4},
};
// clang-format on

constexpr char kFilesClass[] = "{135A1F9A-5F63-4B69-B0B9-22854A859B7F}";
constexpr char kFoldersClass[] = "{E17509FC-B8DD-4C24-AB7F-F55C23A80165}";
constexpr char kRecordsClass[] = "{B9A249AF-1B3D-4D2B-9F66-1BED1F6408F5}";
constexpr char kPlaceholderFolder[] = "{AEAEAEAE-FADE-FADE-FADE-AEAEAEAEAEAE}";
constexpr char kPlaceholderDevice[] = "{FADEFADE-AEAE-AEAE-AEAE-FADEFADEFADE}";

CKeloStorage Section(const CKeloStorage& parent, LPCSTR name, LPCSTR class_id) {
  CKeloStorage section = parent.CreateStorage(name);
  if (section.IsValid()) section.SetClass(class_id);
  return section;
}

}  // namespace

bool CKeloStoreFileSystemEffective::Collect() {
  const CKeloStorage root = BeginCollect(GetStorageName(), GetClassId());
  if (!root.IsValid()) return false;
  CFileSystemHandler* handler = CFileSystemHandler::GetInstance();

  const CKeloStorage files = Section(root, "Files", kFilesClass);
  for (const PathRow& row : kFiles) SetText(files, row.id, row.name, handler->GetFileName(row.kind));
  const CKeloStorage folders = Section(root, "Folders", kFoldersClass);
  for (const PathRow& row : kFolders) SetText(folders, row.id, row.name, handler->GetFolder(row.kind));

  const CKeloStorage scratch = CKeloStorage::CreateTemporary(smfTemporary);
  CKeloStorage device = scratch.CreateStorage(CKeloStoreDevice::GetStorageName());
  if (device.IsValid() && device.SetClass(CKeloStoreDevice::GetClassId())) {
    device.CreateProperty(CKeloStoreDevice::DEVICE_GUID).SetValueString(kPlaceholderDevice, false, true);
    device.CreateProperty(CKeloStoreDevice::FOLDER_GUID).SetValueString(kPlaceholderFolder, false, true);
  }
  const CKeloStorage records = Section(root, "Records", kRecordsClass);
  for (const PathRow& row : kRecords) SetText(records, row.id, row.name, handler->GetDeviceFolder(device, row.kind, true));
  return true;
}

}  // namespace kelo::app
