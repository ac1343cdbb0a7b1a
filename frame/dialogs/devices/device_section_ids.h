// The classes of the storages the device dialogs open by class, in one
// place: the record database's lists and the device's sections.
#pragma once

#include "platform/contracts/device_ids.h"

namespace kelo::dialogs::device_ids {

inline constexpr const char* kDeviceList = "{677A97DA-AF03-4EAB-A596-CB4618F157EE}";
inline constexpr const char* kDevice = "{13A66127-23AF-4680-867E-3C06B57F0887}";
inline constexpr const char* kInformation = "{AF0A57CA-27A6-431C-9437-1DC31DE6A4A6}";
inline constexpr const char* kConnections = kelo::devices::kClassConnections;
inline constexpr const char* kConnection = kelo::devices::kClassConnection;
inline constexpr const char* kUserFields = "{14CD5392-E791-4E60-A1A4-5A16D5C1F879}";
inline constexpr const char* kRoutineTest = "{3A9971DF-CFFD-4223-A669-8F5D0B0FCE27}";
inline constexpr const char* kServiceNotes = kelo::devices::kClassServiceNotes;
inline constexpr const char* kLinkList = "{47BC6AFC-CEF1-471A-9D0B-B6AECBFC77EE}";
inline constexpr const char* kLink = "{086C5F24-0450-49E9-A915-0EA43157F76B}";

}  // namespace kelo::dialogs::device_ids
