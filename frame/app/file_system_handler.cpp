#include "frame/app/file_system_handler.h"

#include <cstdio>
#include <cstdlib>

#include "platform/corelib/system/file_helpers.h"
#include "platform/corelib/system/ini.h"
#include "frame/app/application_services.h"
#include "frame/app/installation_names.h"
#include "frame/app/message_ids.h"
#include "frame/app/profile_settings.h"
#include "platform/base/no_destructor.h"
#include "platform/sys/clock.h"
#include "platform/sys/shell_folders.h"
#include "store/kelo_store.h"
#include "store/kelo_store_device.h"

namespace kelo::app {

using kelo::store::CKeloStore;
using kelo::store::CKeloStoreDevice;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CFileHelpers;
using kelo::corelib::CIni;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr char kSection[] = "FileSystem";
constexpr char kSeparator = kelo::corelib::kPathSeparator;

// Where a kind's base name comes from, when it has one.
enum class BaseName { kNone, kProduct, kFixed, kInstallationName, kInstallationId, kLogStamp };

struct KindRow {
  const char* sub_folder;
  const char* section;  // of the profile value; null: "FileSystem"
  const char* profile_value;
  BaseName base;
  const char* base_text;  // fixed text, or the prefix of an installation identifier
  const char* extension;  // null: none; "" for kind 10: from message string 505
};

// clang-format off
constexpr KindRow kKinds[CFileSystemHandler::kKindCount] = {
    /*  0 */ {nullptr,    nullptr,     "BaseFolder",    BaseName::kProduct,          nullptr,      nullptr},
    /*  1 */ {nullptr,    nullptr,     nullptr,         BaseName::kNone,             nullptr,      nullptr},
    /*  2 */ {"Records",  nullptr,     "RecordsFolder", BaseName::kNone,             nullptr,      nullptr},
    /*  3 */ {"Traces",   nullptr,     "TracesFolder",  BaseName::kNone,             nullptr,      nullptr},
    /*  4 */ {"Backups",  nullptr,     "BackupsFolder", BaseName::kNone,             nullptr,      nullptr},
    /*  5 */ {"Sync",     nullptr,     "SyncFolder",    BaseName::kNone,             nullptr,      nullptr},
    /*  6 */ {"Cache",    nullptr,     "CacheFolder",   BaseName::kNone,             nullptr,      nullptr},
    /*  7 */ {"Import",   nullptr,     "ImportFolder",  BaseName::kNone,             nullptr,      nullptr},
    /*  8 */ {"Transfer", nullptr,     "TransferFolder", BaseName::kNone,            nullptr,      nullptr},
    /*  9 */ {"Link",     "PramixLnk", "LinkFolder",    BaseName::kNone,             nullptr,      nullptr},
    /* 10 */ {nullptr,    nullptr,     "LinkFile",      BaseName::kFixed,            "KeloLink",   ""},
    /* 11 */ {nullptr,    nullptr,     "DatabaseFile",  BaseName::kProduct,          nullptr,      ".vdb"},
    /* 12 */ {nullptr,    nullptr,     "UsersFile",     BaseName::kProduct,          nullptr,      ".vus"},
    /* 13 */ {nullptr,    nullptr,     "ProtocolFile",  BaseName::kProduct,          nullptr,      ".vpl"},
    /* 14 */ {nullptr,    nullptr,     "ScriptsFile",   BaseName::kProduct,          nullptr,      ".vsc"},
    /* 15 */ {nullptr,    nullptr,     "SettingsFile",  BaseName::kProduct,          nullptr,      ".vsg"},
    /* 16 */ {nullptr,    nullptr,     "DataStockFile", BaseName::kProduct,          nullptr,      ".vds"},
    /* 17 */ {"Vsf",      nullptr,     nullptr,         BaseName::kNone,             nullptr,      ".vsf"},
    /* 18 */ {"Pdf",      nullptr,     nullptr,         BaseName::kNone,             nullptr,      ".pdf"},
    /* 19 */ {"Csv",      nullptr,     "CsvFolder",     BaseName::kNone,             nullptr,      ".csv"},
    /* 20 */ {"Xml",      nullptr,     "XmlFolder",     BaseName::kNone,             nullptr,      ".xml"},
    /* 21 */ {"Txt",      nullptr,     "TxtFolder",     BaseName::kNone,             nullptr,      ".txt"},
    /* 22 */ {"Transfer", nullptr,     nullptr,         BaseName::kInstallationName, nullptr,      ".msi"},
    /* 23 */ {"Transfer", nullptr,     nullptr,         BaseName::kInstallationId,   "Kelo-",      ".csl"},
    /* 24 */ {"Transfer", nullptr,     nullptr,         BaseName::kInstallationId,   "Kelo-",      ".psl"},
    /* 25 */ {"Transfer", nullptr,     nullptr,         BaseName::kInstallationId,   "Kelo-Cfg-",  ".zsl"},
    /* 26 */ {"Transfer", nullptr,     nullptr,         BaseName::kInstallationId,   "Kelo-Ps-",   ".zsl"},
    /* 27 */ {"Transfer", nullptr,     nullptr,         BaseName::kInstallationId,   "Kelo-",      ".zsl"},
    /* 28 */ {"Transfer", nullptr,     nullptr,         BaseName::kInstallationId,   "Kelo-",      ".rsl"},
    /* 29 */ {"Log",      nullptr,     "LogFolder",     BaseName::kLogStamp,         nullptr,      ".Log"},
    /* 30 */ {"Markers",  nullptr,     "MarkersFolder", BaseName::kNone,             nullptr,      nullptr},
};
// clang-format on

const KindRow* Row(int kind) {
  if (kind < 0 || kind >= CFileSystemHandler::kKindCount) return nullptr;
  return &kKinds[kind];
}

// An installation for all users keeps its data in the common data folder;
// one for a user in the user's data folder.
constexpr int kAllUsersFolder = CSIDL_COMMON_APPDATA;
constexpr int kUserFolder = CSIDL_LOCAL_APPDATA;

CString Join(CString path, LPCSTR part) {
  CFileHelpers::AppendPath(path, part, kSeparator);
  return path;
}

CString TodayFolderName() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char text[16];
  std::snprintf(text, sizeof text, "%04u%02u%02u", now.wYear % 10000u, now.wMonth % 100u, now.wDay % 100u);
  return CString(text);
}

// The extension named by a file-dialog filter: its second field, trimmed,
// from its last dot on.
CString FilterExtension(UINT filter_id) {
  CString filter;
  filter.LoadString(filter_id);
  const int bar = filter.Find('|');
  if (bar < 0) return CString();
  const int next = filter.Find('|', bar + 1);
  CString field = next < 0 ? filter.Mid(bar + 1) : filter.Mid(bar + 1, next - bar - 1);
  field.Trim();
  const int dot = field.ReverseFind('.');
  return dot < 0 ? CString() : field.Mid(dot);
}

}  // namespace

CString FileDialogFilterExtension(UINT filter_id) { return FilterExtension(filter_id); }

CFileSystemHandler* CFileSystemHandler::GetInstance() {
  // Lives to the end of the process: device threads may still ask while
  // static objects are destroyed.
  static kelo::NoDestructor<CManagedObjectPtr<CFileSystemHandler>> instance(
      MakeManaged<CFileSystemHandler>(kelo::PassKey<CFileSystemHandler>()));
  return instance->Get();
}

void CFileSystemHandler::SetProductName(LPCSTR name) {
  kelo::MutexLock lock(lock_);
  product_ = name;
}

void CFileSystemHandler::SetCompanyName(LPCSTR name) {
  kelo::MutexLock lock(lock_);
  company_ = name;
}

CString CFileSystemHandler::GetProductName() const {
  kelo::MutexLock lock(lock_);
  return product_;
}

CString CFileSystemHandler::GetCompanyName() const {
  kelo::MutexLock lock(lock_);
  return company_;
}

CString CFileSystemHandler::GetSubFolderName(int kind) const {
  if (kind == kindCompanyProduct) return GetCompanyName() + CString(kSeparator, 1) + GetProductName();
  const KindRow* row = Row(kind);
  return row && row->sub_folder ? CString(row->sub_folder) : CString();
}

CString CFileSystemHandler::GetExtension(int kind) const {
  const KindRow* row = Row(kind);
  if (!row || !row->extension) return CString();
  if (kind == kindLinkFile) return FilterExtension(kStrFilterLinkFile);
  return CString(row->extension);
}

std::string CFileSystemHandler::GetConfiguredNativePath(int kind) const {
  const KindRow* row = Row(kind);
  if (!row || !row->profile_value) return {};
  return CProfileSettings::ReadNativeString(row->section ? row->section : kSection, row->profile_value);
}

CString CFileSystemHandler::GetConfiguredPath(int kind) const {
  return kelo::corelib::AnsiPathOf(GetConfiguredNativePath(kind)).value_or(CString());
}

int CFileSystemHandler::GetUnheldConfiguredKind() const {
  for (int kind = 0; kind < kKindCount; ++kind) {
    const std::string configured = GetConfiguredNativePath(kind);
    if (!configured.empty() && !kelo::corelib::AnsiPathOf(configured)) return kind;
  }
  return -1;
}

std::string CFileSystemHandler::GetProfileValueName(int kind) const {
  const KindRow* row = Row(kind);
  if (!row || !row->profile_value) return {};
  return std::string(row->section ? row->section : kSection) + "\\" + row->profile_value;
}

CString CFileSystemHandler::GetBaseName(int kind) const {
  const KindRow* row = Row(kind);
  if (!row) return CString();
  // A process-wide object made before any application: the one that lives
  // names the installation.
  const CEngineServices* engines = ApplicationEngines();
  switch (row->base) {
    case BaseName::kNone: return CString();
    case BaseName::kProduct: return GetProductName();
    case BaseName::kFixed: return CString(row->base_text);
    case BaseName::kInstallationName: return engines ? InstallationName(*engines) : CString();
    case BaseName::kInstallationId: {
      const CString id = engines ? InstallationIdentifier(*engines) : CString();
      return id.IsEmpty() ? CString() : CString(row->base_text) + id;
    }
    case BaseName::kLogStamp: return GetLogStamp();
  }
  return CString();
}

CString CFileSystemHandler::GetLogStamp() const {
  kelo::MutexLock lock(lock_);
  if (log_stamp_.IsEmpty()) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    log_stamp_.Format("%04u%02u%02u%02u%02u%02u", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
                      now.wSecond);
  }
  return log_stamp_;
}

int CFileSystemHandler::GetPreferredSpecialFolder() const {
  const CString all_users = CProfileSettings::ReadMachineString(HKEY_LOCAL_MACHINE, "Installation", "AllUsers", "");
  const int fallback = std::atoi(all_users) != 0 ? kAllUsersFolder : kUserFolder;
  return CProfileSettings::GetProfileInt(kSection, "PreferredSpecialFolder", fallback);
}

CString CFileSystemHandler::GetFolder(int kind) const {
  if (!Row(kind)) return CString();
  // A configured path the page cannot hold is no path: the kind's default
  // place would be another folder than the one the profile names.
  if (const std::string configured = GetConfiguredNativePath(kind); !configured.empty())
    return kelo::corelib::AnsiPathOf(configured).value_or(CString());
  if (kind == kindBase) {
    const CString special = CFileHelpers::GetSpecialFolder(GetPreferredSpecialFolder());
    // A folder whose name the ANSI code page cannot hold would be read as
    // another folder by every call that takes the path: there is none.
    if (special.IsEmpty() || !GetUnheldSpecialFolder().empty()) return CString();
    return Join(special, GetSubFolderName(kindCompanyProduct));
  }
  const CString base = GetFolder(kindBase);
  if (base.IsEmpty()) return CString();
  return Join(base, GetSubFolderName(kind));
}

std::string CFileSystemHandler::GetUnheldSpecialFolder() const {
  const std::string native = kelo::sys::SpecialFolderPath(GetPreferredSpecialFolder());
  if (native.empty() || kelo::corelib::AnsiPathOf(native)) return {};
  return native;
}

CString CFileSystemHandler::GetFileName(int kind) const {
  if (!Row(kind)) return CString();
  if (const std::string configured = GetConfiguredNativePath(kind); !configured.empty())
    return kelo::corelib::AnsiPathOf(configured).value_or(CString());
  const CString base_name = GetBaseName(kind);
  // A kind without a base name names no file (a transfer file without an
  // installation identifier included).
  if (base_name.IsEmpty()) return CString();
  CString folder = GetFolder(kind);
  if (folder.IsEmpty()) folder = GetFolder(kindBase);
  if (folder.IsEmpty()) return CString();
  CString path = Join(folder, base_name);
  CFileHelpers::SetExtension(path, GetExtension(kind));
  return path;
}

CString CFileSystemHandler::GetDeviceFolder(const CKeloStorage& device, int kind, bool dated) const {
  CString folder;
  switch (kind) {
    case kindTraces:
    case kindBackups:
    case kindCsv:
    case kindXml:
    case kindTxt:
    case kindMarkers: folder = GetFolder(kind); break;
    case kindRecordFile:
    case kindPdf: folder = GetFolder(kindRecords); break;
    default: return CString();
  }
  if (folder.IsEmpty() || !CKeloStoreDevice::IsKindOf(device)) return folder;
  const CKeloStoreDevice store(device);
  folder = Join(folder, store.GetFolderGuid());
  if (kind == kindRecordFile || kind == kindPdf) folder = Join(folder, GetSubFolderName(kind));
  if (kind == kindTraces) return Join(folder, store.GetDeviceGuid());
  if (dated) folder = Join(folder, TodayFolderName());
  return folder;
}

CString CFileSystemHandler::GetRecordFileName(const CKeloStorage& storage, bool own_path, int) const {
  CString path = storage.GetPath();
  if (own_path) return path;
  CKeloStorage top;
  for (CKeloStorage parent = storage.GetParent(); parent.IsValid(); parent = parent.GetParent()) top = parent;
  if (top.IsValid()) path = top.GetPath();
  if (!path.IsEmpty() && CProfileSettings::GetCacheEnabled()) {
    const CString target = LookUpCacheTarget(path);
    if (!target.IsEmpty()) path = target;
  }
  return path;
}

CString CFileSystemHandler::GetStoreFileName(const CKeloStore* store, bool own_path, int reserved) const {
  if (store == nullptr) return CString();
  return GetRecordFileName(store->GetStorage(), own_path, reserved);
}

CString CFileSystemHandler::LookUpCacheTarget(const CString& path) const {
  const CString folder = GetFolder(kindCache);
  if (folder.IsEmpty()) return CString();
  CString entry = Join(folder, CFileHelpers::HashName(path, false));
  entry += ".ini";
  kelo::MutexLock lock(cache_lock_);
  if (!CFileHelpers::FileExists(entry)) return CString();
  CIni ini(entry);
  return ini.GetString("Copy", "Target");
}

}  // namespace kelo::app
