// Carries out an XML order: Get, Set, Verify, Clearing and Gui, each
// Request in its turn, after the whole document has been read. Who may do
// what:
// - Get of the device list, of the user list, of records and the record
//   search, Set and Gui: a User and Password that verify, or a person
//   logged in at the screen; of the user list only the list and each
//   user's own properties, with the names, are read, never what lies
//   below a user (its keys) nor a stream;
// - Get of the company, groups and the registry mirror: a verified User
//   who may administer users;
// - Clearing: a verified User, never the screen's person; the answer
//   names the record's PDF when it was written;
// - Verify: anybody, through the security engine's check.
// A refusal answers E_ACCESSDENIED in the Response's Result and writes
// nothing of the storage. Set changes only the user fields of a record
// that is neither released nor being recorded.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frame/automation/xml_host/order_reader.h"
#include "frame/automation/xml_host/order_services.h"

namespace kelo::automation {

// The class texts orders use.
inline constexpr char kClassRecord[] = "{9F9703FC-BE65-4876-BC96-1B6E38B83508}";
inline constexpr char kClassDevice[] = "{13A66127-23AF-4680-867E-3C06B57F0887}";
inline constexpr char kClassUserFields[] = "{14CD5392-E791-4E60-A1A4-5A16D5C1F879}";
inline constexpr char kClassDevices[] = "{677A97DA-AF03-4EAB-A596-CB4618F157EE}";
inline constexpr char kClassCompany[] = "{12019620-B4D2-4D12-9062-C0F0EE90EC34}";
inline constexpr char kClassUsers[] = "{F6CA7404-EE46-49FD-9656-F3C000CAE104}";
inline constexpr char kClassGroups[] = "{5C1CB679-4A68-49DB-A734-7B8D1E5CAE53}";
inline constexpr char kClassRegistryMirror[] = "{61CD9DDF-A27D-47D2-AA98-50916D2F72F7}";
// Not a storage: a Get naming it lists the record files instead.
inline constexpr char kClassRecordSearch[] = "{52C0C906-99F9-40B1-8A5D-B200A3B0F678}";

// The storage-document flags of the reading modes; every one leaves out
// the values of personal properties, and the streams of the user file
// (the sealed keys) are never written.
inline constexpr ULONG kFlagsOverview = 23 | 64;
inline constexpr ULONG kFlagsContent = 3 | 64;
inline constexpr ULONG kFlagsDefault = 31 | 64;

// The answer document, or nothing for a text that is no order.
std::optional<std::string> ExecuteOrder(std::string_view text, OrderServices& services);
std::string AnswerOrder(const OrderDocument& order, OrderServices& services);

// True when the path names something below the folder, after "." and ".."
// and symbolic links are resolved.
bool IsInsideFolder(const std::string& path, const std::string& folder);

}  // namespace kelo::automation
