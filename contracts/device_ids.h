// Identities the device framework reads and writes: the classes of the
// sections that the store model does not name, the transports and channels
// the device models offer and the property ids of the sections the
// framework touches. The store model's section table names the rest; the
// device modules' category is in the component categories.
#pragma once

#include "contracts/component_categories.h"
#include "platform/base/guid.h"
#include "platform/base/wintypes.h"

namespace kelo::devices {

// Section classes, compared exactly.
inline constexpr const char* kClassConnection = "{30AD2539-6998-4344-A544-3F5748E35875}";
inline constexpr const char* kClassConnections = "{FC077FD3-92D5-4529-BB70-328A9C18BF2F}";
inline constexpr const char* kClassParser = "{E3DB2C09-0199-44E3-AEE7-126BC577A304}";
inline constexpr const char* kClassServiceNotes = "{8FCDC1B5-C851-42F5-90AD-F33591F09CDE}";

inline constexpr const char* kNameConnection = "0200.Connection";
inline constexpr const char* kNameConnections = "Connections";
inline constexpr const char* kNameParser = "Parser";
inline constexpr const char* kNameConnectionParameter = "Connection-Parameter";
// The name a record's device copy takes when the device storage has none.
inline constexpr const char* kNameDeviceCopy = "Device";

// Transports (as text, the way device storages hold them).
inline constexpr const char* kClsidSerial = "{F317311E-CBDC-46D0-A646-18FD81DB509B}";
inline constexpr const char* kClsidSocket = "{F25CA57E-469C-4252-9FAA-5ADFADF8AB79}";
inline constexpr const char* kClsidFile = "{465FCEFB-65C5-486D-9E75-0FF7BD1B1EF9}";
inline constexpr const char* kClsidDot = "{78B95BA9-0001-4F94-A429-54A4B2A4CB88}";
inline constexpr const char* kClsidTrace = "{08D15FBB-8E99-4EDF-9579-153B22BDDDF0}";
inline constexpr const char* kClsidFtpClient = "{454E11EF-CC00-43F2-B406-CCD6EDD5A5C1}";

// Channels.
inline constexpr const char* kClsidChannelSensor = "{7B7A5953-53FF-4547-AFE9-8E799370AC24}";
inline constexpr const char* kClsidChannelSaturatedSteam = "{C6542697-CB42-44D0-8C93-9AAEE1EDCC16}";

// Property ids.
inline constexpr ULONG kPropDeviceModelType = 4;    // device storage
inline constexpr ULONG kPropDeviceFolder = 5;       // device storage
inline constexpr ULONG kPropDeviceValue6 = 6;       // device storage
inline constexpr ULONG kPropConnectionTransport = 5;
inline constexpr ULONG kPropParserClsid = 3;
inline constexpr ULONG kPropComponentsModule = 4;
inline constexpr ULONG kPropCaption = 3;
inline constexpr ULONG kPropEntryKey = 4;           // sensors, evaluations, values, lines
inline constexpr ULONG kPropEvaluationType = 4096;  // saturated-steam evaluations
inline constexpr ULONG kPropSensorOffset = 14;

// Information properties.
inline constexpr ULONG kInfoCaption = 3;
inline constexpr ULONG kInfoDeviceName = 4;
inline constexpr ULONG kInfoCompany = 5;
inline constexpr ULONG kInfoType = 6;
inline constexpr ULONG kInfoObsolete7 = 7;
inline constexpr ULONG kInfoDeviceKind = 8;
inline constexpr ULONG kInfoLocation = 9;
inline constexpr ULONG kInfoDeviceId = 10;
inline constexpr ULONG kInfoDateTime = 11;
inline constexpr ULONG kInfoCycleCounter = 12;
inline constexpr ULONG kInfoActivated = 13;
inline constexpr ULONG kInfoVariant = 15;
inline constexpr ULONG kInfoAlarm = 16;
inline constexpr ULONG kInfoModelValue = 17;
inline constexpr ULONG kInfoLabelPrinting = 18;
inline constexpr ULONG kInfoCategory = 19;
inline constexpr ULONG kInfoKeloId = 20;
inline constexpr ULONG kInfoWaitTime = 21;
inline constexpr ULONG kInfoMessage = 22;

// The value of device storage property 6.
inline constexpr ULONG kDeviceValue6 = 6;

}  // namespace kelo::devices
