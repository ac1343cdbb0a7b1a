// The record database engine's identities and texts, each in one place.
#pragma once

#include "platform/contracts/device_ids.h"
#include "platform/contracts/engine_ids.h"
#include "platform/base/guid.h"

namespace kelo::database {

inline constexpr const char* kDatabaseClass = "{D1B61976-7713-4340-92D8-E3C3932977F6}";
inline constexpr const char* kDeviceListClass = "{677A97DA-AF03-4EAB-A596-CB4618F157EE}";
inline constexpr const char* kDeviceClass = "{13A66127-23AF-4680-867E-3C06B57F0887}";
inline constexpr const char* kConnectionsClass = kelo::devices::kClassConnections;
inline constexpr const char* kLinkListClass = "{47BC6AFC-CEF1-471A-9D0B-B6AECBFC77EE}";
inline constexpr const char* kLinkClass = "{086C5F24-0450-49E9-A915-0EA43157F76B}";
inline constexpr const char* kRegistryDefinitionsClass = "{6CF980CB-54AD-4E87-9294-A913C657D292}";
inline constexpr const char* kRegistryDefinitionClass = "{60F3EF44-65C5-4559-9C41-020D2D9A2E11}";
inline constexpr const char* kConfigTransferClass = "{63E2CEFA-070E-4166-99F2-768EEF2C008E}";
inline constexpr const char* kFacilityClass = "{AD1158B5-6964-4774-8414-AD3065F22021}";
// Sections of a link file; each gives its links a kind.
inline constexpr const char* kLinkSectionClass = "{9C27C741-D591-425A-AF31-66C4284521A9}";
inline constexpr const char* kAddOnSectionClass = "{7221D94B-E280-4E4F-8677-05B86A3CB162}";

// Folders a link file's definition may ask the host for, by value name.
struct FolderKey {
  const char* valueName;
  const char* folderId;
};
inline constexpr FolderKey kFolderKeys[] = {
    {"LINKFOLDER", "{1462DB49-1DBE-4C21-A307-509BAF86D3C9}"},
    {"CSVFOLDER", "{8E1A1516-2729-449E-9F9C-130F9F2134A6}"},
    {"TXTFOLDER", "{E32888F5-0E7E-45C4-9CED-0B272981BBF8}"},
    {"XMLFOLDER", "{87031CA9-EFFF-48CD-80DB-DF5BB20E8575}"},
    {"IMPORTFOLDER", "{37D7544B-4D3A-43C7-9080-194E84155A97}"},
};
inline constexpr const char* kLinkFolderId = "{1462DB49-1DBE-4C21-A307-509BAF86D3C9}";

// Flags of the editing operations.
enum EngineDatabaseAddDeviceFlags_t : LONG { dbeadfNone = 0, dbeadfNoNotify = 1, dbeadfNoCommit = 2 };

// Parameters of Config.
enum EngineDatabaseConfigParameterValues_t : LONG {
  dbecpvNone = 0,
  dbecpvLinks = 1,
  dbecpvClearing = 2,
  dbecpvKeloLink = 4,
  dbecpvKeloAddOn = 8,
  dbecpvKeloLinkActivate = 16,
  dbecpvKeloLinkDeactivate = 32,
};

// The module's string table.
enum StringId : unsigned {
  IDS_ERROR_INVALID_DATA = 2000,
  IDS_ERROR_NO_DATA = 2001,
  IDS_ERROR_CONFIGURATION = 2002,
  IDS_ERROR_UNKNOWN = 2003,
  IDS_CAPTION_LINK = 4870,
  IDS_CAPTION_MANUFACTURER = 4871,
  IDS_CAPTION_PRODUCT = 4872,
  IDS_CAPTION_TYPE = 4873,
  IDS_CAPTION_ENABLED = 4874,
  IDS_FORMAT_ENABLED = 4875,
  IDS_CAPTION_REGISTRY = 4880,
  IDS_LINK_CONFLICT = 4940,
  IDS_ERROR_DAMAGED_FILE = 6000,
  IDS_ERROR_FOREIGN_FILE = 6001,
  IDS_ERROR_LINK_FOLDER = 6002,
};

}  // namespace kelo::database
