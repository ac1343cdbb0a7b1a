// The audit-trail engine's identities and texts, each in one place: class
// ids, ProgIDs, the object names of the entry writers and the ids of the
// module's string table.
#pragma once

#include "platform/contracts/engine_ids.h"
#include "platform/base/guid.h"

namespace kelo::protocol {

// clang-format off
inline constexpr IID DIID__IEngineProtocolEvents = {0x0468774C, 0x3EA0, 0x4553, {0x84, 0xE9, 0x30, 0x6F, 0xDA, 0xA4, 0x20, 0x01}};
// clang-format on

// Storage classes the entry writers recognise.
inline constexpr const char* kDeviceClass = "{13A66127-23AF-4680-867E-3C06B57F0887}";
inline constexpr const char* kEntryClass = "{58A90ACF-D5C9-43C3-AC42-F0A0D0D1C511}";

// The permission objects that Add is given, by their 26-character names.
inline constexpr const char* kObjectDevices = "U6r3zuapAjmqqmm5Pz177tjxFi";
inline constexpr const char* kObjectProgram = "N32ouu4pMqf3egsoAqx30g11Id";
inline constexpr const char* kObjectOptions = "D0wo2je3Uynzels1YdkqsfflYa";
inline constexpr const char* kObjectAuditTrail = "RsxbopgfJptwugwgNh5epsh3Me";
inline constexpr const char* kObjectCompany = "AnkwgpswGdfsuywvMm1zh2myKb";
inline constexpr const char* kObjectRecords = "Rlqthb14FmybutonOlsqn3c1Ff";
inline constexpr const char* kObjectGroups = "Fdisajnq3upeu34kBypcd5rhJg";
inline constexpr const char* kObjectUsers = "Qxc3qvhqK2gguwclYk3w00bx1f";
inline constexpr const char* kObjectSecurity = "P3esjb3l3k4juh0xU5ecpf2s0g";
inline constexpr const char* kObjectLink = "Aunnxp3aRpztunczQvhrre5wWg";
inline constexpr const char* kObjectLabels = "2ssc02tf2nr2egg0Owtlq0baGd";

// The rights that give Add a meaning of its own.
inline constexpr ULONG kRightRecordValidate = 5;
inline constexpr ULONG kRightSecurityLogOff = 5;

// The module's string table.
enum StringId : unsigned {
  IDS_CAPTION_TYPE = 1000,
  IDS_CAPTION_ACTION = 1001,
  IDS_CAPTION_DESCRIPTION = 1002,
  IDS_CAPTION_DATE = 1003,
  IDS_CAPTION_REMARK = 1004,
  IDS_CAPTION_USER = 1005,
  IDS_FORMAT_DATE = 3100,
  IDS_ADDED = 4000,
  IDS_CHANGED = 4001,
  IDS_DELETED = 4002,
  IDS_SUCCEEDED = 5000,
  IDS_FAILED = 5001,
  IDS_ERROR_DAMAGED_FILE = 6000,
  IDS_ERROR_FOREIGN_FILE = 6001,
  IDS_ERROR_UNREADABLE_SECTION = 6002,
  IDS_ERROR_SECTION_CLASS_TWICE = 6003,
};

}  // namespace kelo::protocol
