// Identities of the device modules and what the device framework reads and
// writes: the modules' class ids, type libraries, ProgIDs and class texts,
// the classes of the sections that the store model does not name (the
// connection and its transports' parameter sections among them), the
// transports and channels the device models offer, as the text a device
// storage holds, and the property ids of the sections the framework
// touches. The store model's section table names the rest; the device
// modules' category is in the component categories.
#pragma once

#include "platform/contracts/channel_ids.h"
#include "platform/contracts/class_identity.h"
#include "platform/contracts/component_categories.h"
#include "platform/contracts/parser_ids.h"
#include "platform/contracts/transport_ids.h"
#include "platform/base/guid.h"
#include "platform/base/wintypes.h"

// clang-format off
namespace kelo::devices {

// The Zared device module (its type library's name is the one its clients know).
inline constexpr CLSID CLSID_ComDeviceZaredGeneric = {0x9C471E42, 0x72DC, 0x4C98, {0xA7, 0x75, 0x30, 0x9C, 0xB5, 0x9C, 0x6D, 0x9C}};
inline constexpr GUID  LIBID_DEVICEMIELEGENERICLib = {0x255F6DFC, 0xBC82, 0x4E4A, {0xBB, 0xF4, 0xC2, 0xE0, 0x53, 0x25, 0xED, 0x75}};
// The modules of the device makers built on the module kit.
inline constexpr CLSID CLSID_ComDeviceMelagGeneric = {0x0EDBF327, 0x08B3, 0x473B, {0xAC, 0x18, 0xD6, 0xB2, 0x59, 0xE7, 0x91, 0xFA}};
inline constexpr GUID  LIBID_DEVICEMELAGGENERICLib = {0xD000F4AF, 0x3C8D, 0x4E44, {0xBB, 0x99, 0xB0, 0x6C, 0xDD, 0xDE, 0x71, 0xD4}};
inline constexpr CLSID CLSID_ComDeviceHolznerGeneric = {0xAB6E177C, 0x1FCF, 0x43D7, {0xBE, 0x4A, 0xBF, 0xF8, 0x3A, 0xC1, 0x01, 0x25}};
inline constexpr GUID  LIBID_DEVICEHOLZNERGENERICLib = {0x10A1615F, 0xD9EB, 0x4901, {0xAE, 0x87, 0xEC, 0x96, 0xC0, 0x9E, 0x2C, 0x88}};
inline constexpr CLSID CLSID_ComDeviceShpGeneric = {0xDFF8B43A, 0x0EE5, 0x4F0A, {0xB6, 0xB6, 0x57, 0x4E, 0xB1, 0xD8, 0x3D, 0x43}};
inline constexpr GUID  LIBID_DEVICESHPGENERICLib = {0x438AF7CF, 0x8870, 0x4DF5, {0x86, 0xFB, 0x48, 0x3B, 0xD8, 0x45, 0x5F, 0x26}};
inline constexpr CLSID CLSID_ComDeviceTuttnauerGeneric = {0x76FC1D4F, 0x07A5, 0x49E0, {0xA0, 0xD1, 0x11, 0x13, 0x76, 0x79, 0xC4, 0xD2}};
inline constexpr GUID  LIBID_DEVICETUTTNAUERGENERICLib = {0x3181852A, 0x416E, 0x45E7, {0xA8, 0x18, 0xFD, 0x7F, 0x48, 0x1B, 0x09, 0xBE}};
inline constexpr CLSID CLSID_ComDeviceSteelCoGeneric = {0x832718FC, 0xABE5, 0x4703, {0xA1, 0x43, 0x44, 0x17, 0x6E, 0x20, 0x67, 0x42}};
inline constexpr GUID  LIBID_DEVICESTEELCOGENERICLib = {0xF3080D67, 0x5EA9, 0x4F8E, {0x97, 0x87, 0xEF, 0xB7, 0xFE, 0xDE, 0x8F, 0x4F}};
inline constexpr CLSID CLSID_ComDeviceOlympusGeneric = {0x35B4549E, 0xCF21, 0x4147, {0x9A, 0x4D, 0x5E, 0x9F, 0xD1, 0xCE, 0xB1, 0x63}};
inline constexpr GUID  LIBID_DEVICEOLYMPUSGENERICLib = {0x4EC5C00E, 0x7173, 0x4210, {0xA9, 0xEB, 0x14, 0xA8, 0xC6, 0xDC, 0xED, 0x14}};
inline constexpr CLSID CLSID_ComDeviceHplGeneric = {0xFA03B32E, 0xE98A, 0x4600, {0xBC, 0x91, 0xFE, 0x15, 0x8E, 0xDE, 0x5D, 0x6B}};
inline constexpr GUID  LIBID_DEVICEHPPGENERICLib = {0x874BD9E5, 0x8D41, 0x45C9, {0xB7, 0xB0, 0xE1, 0x24, 0x11, 0x7C, 0x08, 0x94}};
inline constexpr CLSID CLSID_ComDeviceEurondaGeneric = {0x5F2A5743, 0xFF5C, 0x4BF2, {0xAA, 0xD0, 0x46, 0x7C, 0xB4, 0x83, 0xC2, 0x12}};
inline constexpr GUID  LIBID_DEVICEEURONDAGENERICLib = {0x9A153493, 0x9AE3, 0x465E, {0x88, 0x20, 0x0A, 0xDB, 0x27, 0xDD, 0x42, 0xDD}};
inline constexpr CLSID CLSID_ComDeviceWhGeneric = {0x8857A72E, 0xE2AC, 0x4E70, {0x90, 0xAA, 0x15, 0x82, 0xBD, 0x59, 0x63, 0xC4}};
inline constexpr GUID  LIBID_DEVICEWNHGENERICLib = {0x0426A7CA, 0x1AB1, 0x479F, {0xB6, 0x4A, 0x13, 0x60, 0x0A, 0xE5, 0xD9, 0x11}};
inline constexpr CLSID CLSID_ComDeviceGtGeneric = {0x5C5E824A, 0xF10E, 0x44D6, {0xA4, 0x78, 0xFE, 0xCC, 0xF1, 0x3F, 0xC9, 0x8F}};
inline constexpr GUID  LIBID_DEVICEGETINGEGENERICLib = {0xCE4A3780, 0x75EF, 0x4657, {0x83, 0x50, 0x85, 0xD6, 0x75, 0xC9, 0xC0, 0x45}};
inline constexpr CLSID CLSID_ComDeviceHawoGeneric = {0x960BD165, 0x91ED, 0x49EE, {0x81, 0xE5, 0x47, 0x5F, 0xBF, 0x24, 0xEF, 0xA2}};
inline constexpr GUID  LIBID_DEVICEHAWOGENERICLib = {0x8251F4D8, 0x2F9D, 0x4E24, {0xB9, 0xF6, 0x6F, 0x29, 0x9C, 0xD2, 0x3F, 0x85}};
inline constexpr CLSID CLSID_ComDeviceSironaGeneric = {0xEA1C7F56, 0x65BB, 0x413E, {0x82, 0xBA, 0xDE, 0x99, 0x8D, 0x5A, 0xFD, 0x03}};
inline constexpr GUID  LIBID_DEVICESIRONAGENERICLib = {0x867C2B2B, 0xA750, 0x46CB, {0x91, 0x5A, 0xB4, 0x3B, 0x68, 0x5A, 0xCF, 0xD7}};
inline constexpr CLSID CLSID_ComDeviceQuorvaneDemo = {0x87CB59A7, 0x880B, 0x4981, {0xBF, 0xA8, 0x7E, 0xB7, 0xAE, 0xA7, 0x3E, 0x49}};
inline constexpr GUID  LIBID_DEVICEQUORVANEDEMOLib = {0x12775892, 0xB04F, 0x4518, {0xA4, 0xE3, 0xD9, 0xC3, 0x24, 0x02, 0x4D, 0x01}};

}  // namespace kelo::devices
// clang-format on

namespace kelo::devices {

inline constexpr ClassIdentity kDeviceZaredGeneric = {
    &CLSID_ComDeviceZaredGeneric, "Quorvane.Kelo.Device.Zared.Generic.1", "Quorvane.Kelo.Device.Zared.Generic",
    "Quorvane Kelo Device Zared Generic Class", &LIBID_DEVICEMIELEGENERICLib};

inline constexpr ClassIdentity kDeviceMelagGeneric = {
    &CLSID_ComDeviceMelagGeneric, "Quorvane.Kelo.Device.Melag.Generic.1", "Quorvane.Kelo.Device.Melag.Generic",
    "Quorvane Kelo Device Melag Generic Class", &LIBID_DEVICEMELAGGENERICLib};
inline constexpr ClassIdentity kDeviceHolznerGeneric = {
    &CLSID_ComDeviceHolznerGeneric, "Quorvane.Kelo.Device.Holzner.Generic.1", "Quorvane.Kelo.Device.Holzner.Generic",
    "Quorvane Kelo Device Holzner Generic Class", &LIBID_DEVICEHOLZNERGENERICLib};
inline constexpr ClassIdentity kDeviceShpGeneric = {
    &CLSID_ComDeviceShpGeneric, "Quorvane.Kelo.Device.Shp.Generic.1", "Quorvane.Kelo.Device.Shp.Generic",
    "Quorvane Kelo Device SHP Generic Class", &LIBID_DEVICESHPGENERICLib};
inline constexpr ClassIdentity kDeviceTuttnauerGeneric = {
    &CLSID_ComDeviceTuttnauerGeneric, "Quorvane.Kelo.Device.Tuttnauer.Generic.1", "Quorvane.Kelo.Device.Tuttnauer.Generic",
    "Quorvane Kelo Device Tuttnauer Generic Class", &LIBID_DEVICETUTTNAUERGENERICLib};
inline constexpr ClassIdentity kDeviceSteelCoGeneric = {
    &CLSID_ComDeviceSteelCoGeneric, "Quorvane.Kelo.Device.SteelCo.Generic.1", "Quorvane.Kelo.Device.SteelCo.Generic",
    "Quorvane Kelo Device SteelCo Generic Class", &LIBID_DEVICESTEELCOGENERICLib};
inline constexpr ClassIdentity kDeviceOlympusGeneric = {
    &CLSID_ComDeviceOlympusGeneric, "Quorvane.Kelo.Device.Olympus.Generic.1", "Quorvane.Kelo.Device.Olympus.Generic",
    "Quorvane Kelo Device Olympus Generic Class", &LIBID_DEVICEOLYMPUSGENERICLib};
inline constexpr ClassIdentity kDeviceHppGeneric = {
    &CLSID_ComDeviceHplGeneric, "Quorvane.Kelo.Device.Hpl.Generic.1", "Quorvane.Kelo.Device.Hpl.Generic",
    "Quorvane Kelo Device H+P Generic Class", &LIBID_DEVICEHPPGENERICLib};
inline constexpr ClassIdentity kDeviceEurondaGeneric = {
    &CLSID_ComDeviceEurondaGeneric, "Quorvane.Kelo.Device.Euronda.Generic.1", "Quorvane.Kelo.Device.Euronda.Generic",
    "Quorvane Kelo Device Euronda Generic Class", &LIBID_DEVICEEURONDAGENERICLib};
inline constexpr ClassIdentity kDeviceWnhGeneric = {
    &CLSID_ComDeviceWhGeneric, "Quorvane.Kelo.Device.WnH.Generic.1", "Quorvane.Kelo.Device.WnH.Generic",
    "Quorvane Kelo Device WnH Generic Class", &LIBID_DEVICEWNHGENERICLib};
inline constexpr ClassIdentity kDeviceGetingeGeneric = {
    &CLSID_ComDeviceGtGeneric, "Quorvane.Kelo.Device.Getinge.Generic.1", "Quorvane.Kelo.Device.Getinge.Generic",
    "Quorvane Kelo Device Getinge Generic Class", &LIBID_DEVICEGETINGEGENERICLib};
inline constexpr ClassIdentity kDeviceHawoGeneric = {
    &CLSID_ComDeviceHawoGeneric, "Quorvane.Kelo.Device.Hawo.Generic.1", "Quorvane.Kelo.Device.Hawo.Generic",
    "Quorvane Kelo Device Hawo Generic Class", &LIBID_DEVICEHAWOGENERICLib};
inline constexpr ClassIdentity kDeviceSironaGeneric = {
    &CLSID_ComDeviceSironaGeneric, "Quorvane.Kelo.Device.Sirona.Generic.1", "Quorvane.Kelo.Device.Sirona.Generic",
    "Quorvane Kelo Device Sirona Generic Class", &LIBID_DEVICESIRONAGENERICLib};
inline constexpr ClassIdentity kDeviceQuorvaneDemo = {
    &CLSID_ComDeviceQuorvaneDemo, "Quorvane.Kelo.Device.Quorvane.Demo.1", "Quorvane.Kelo.Device.Quorvane.Demo",
    "Quorvane Kelo Device Quorvane Demo Class", &LIBID_DEVICEQUORVANEDEMOLib};

// Section classes, compared exactly.
inline constexpr const char* kClassConnection = "{30AD2539-6998-4344-A544-3F5748E35875}";
inline constexpr const char* kClassConnections = "{FC077FD3-92D5-4529-BB70-328A9C18BF2F}";
// Below the connection: what its protocol needs to log on to the device.
inline constexpr const char* kClassProtocolParameters = "{F004006B-EAF6-4949-BBB4-28632F2AA68A}";
inline constexpr const char* kClassParser = kelo::parsers::kClassParserSection;
inline constexpr const char* kClassServiceNotes = "{8FCDC1B5-C851-42F5-90AD-F33591F09CDE}";

// The parameter sections of the transports, each below the connection
// under the name "Connection-Parameter".
inline constexpr const char* kClassSocketParameters = "{99CCD3B8-6BB4-410B-AFEF-69B02AC435F2}";
inline constexpr const char* kClassSerialParameters = "{C53DAAF7-ED20-4995-9A7F-C033E733D387}";
inline constexpr const char* kClassFileParameters = "{103D8F09-5D36-425C-9001-01F7BB27A9D5}";
inline constexpr const char* kClassDotParameters = "{8C9E8570-8C03-4092-A328-1700440712E0}";
inline constexpr const char* kClassFtpClientParameters = "{938CA343-0AEC-420A-A952-AF33756FEBF1}";

inline constexpr const char* kNameConnection = "0200.Connection";
inline constexpr const char* kNameConnections = "Connections";
inline constexpr const char* kNameProtocolParameters = "Protocol-Parameter";
inline constexpr const char* kNameParser = kelo::parsers::kNameParserSection;
inline constexpr const char* kNameConnectionParameter = "Connection-Parameter";
// The name a record's device copy takes when the device storage has none.
inline constexpr const char* kNameDeviceCopy = "Device";

// Transports (as text, the way device storages hold them).
inline constexpr const char* kClsidSerial = kGuidText<kelo::transports::CLSID_ComCommunicationSerial>.text;
inline constexpr const char* kClsidSocket = kGuidText<kelo::transports::CLSID_ComCommunicationSocket>.text;
inline constexpr const char* kClsidFile = kGuidText<kelo::transports::CLSID_ComCommunicationFile>.text;
inline constexpr const char* kClsidDot = kGuidText<kelo::transports::CLSID_ComCommunicationDot>.text;
inline constexpr const char* kClsidTrace = kGuidText<kelo::transports::CLSID_ComCommunicationTrace>.text;
inline constexpr const char* kClsidFtpClient = kGuidText<kelo::transports::CLSID_ComCommunicationFtpClient>.text;

// Channels.
inline constexpr const char* kClsidChannelSensor = kGuidText<kelo::channels::CLSID_ComChannelSensor>.text;
inline constexpr const char* kClsidChannelSaturatedSteam = kGuidText<kelo::channels::CLSID_ComChannelSaturatedSteam>.text;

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
