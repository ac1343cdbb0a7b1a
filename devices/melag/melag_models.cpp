#include "devices/melag/melag_models.h"

#include "devices/framework/connection_parameters.h"
#include "devices/framework/describe.h"
#include "devices/framework/sealing_sections.h"
#include "devices/melag/melag_ids.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_kit/kit_strings.h"
#include "record_format/section_table.h"
#include "store/kelo_store_device_connection.h"
#include "platform/com/same_guid.h"

namespace kelo::devices::melag {

using kelo::store::CKeloStoreDeviceConnection;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

using namespace kelo::devices::kit;
using S = SensorRow;
using T = SensorTableRow;

constexpr MakerSpec kMaker = {.module = &CLSID_ComDeviceMelagGeneric, .device_id_read_only = true};
constexpr ULONG kAutoclave = 2;
constexpr ULONG kWasher = 3;
constexpr ULONG kSealer = 5;

// --- Sensors --------------------------------------------------------------------------------

// The three temperatures take the model's scale (0.1, firmware 5: 0.01).
constexpr S kGenericRows[] = {
    {"Sensor01", 30701, u"{05306240-017C-4E83-BD9E-5EBCDFB289B6}", IDS_CHAMBER_TEMPERATURE, IDS_TYPE_PT1000, kTemperature, 0, kModelScale, 0x0000FF, 0, 170},
    {"Sensor02", 30702, u"{05306241-017C-4E83-BD9E-5EBCDFB289B6}", IDS_PROTOCOL_TEMPERATURE, IDS_TYPE_PT1000, kTemperature, 0, kModelScale, 0x0080FF, 0, 170},
    {"Sensor03", 30703, u"{05306242-017C-4E83-BD9E-5EBCDFB289B6}", IDS_STEAM_TEMPERATURE, IDS_TYPE_EVALUATION, kTemperature, 0, kModelScale, 0x8000FF, 0, 170},
    {"Sensor04", 30704, u"{05306243-017C-4E83-BD9E-5EBCDFB289B6}", IDS_CHAMBER_PRESSURE, IDS_TYPE_PRESSURE, kPressure, 2, 0.001, 0xFF0000, 0, 4},
};
constexpr S kPremiumRows[] = {
    {"Sensor01", 30701, u"{4500C5CB-63F1-4298-8404-3B8C99F1E369}", IDS_CHAMBER_TEMPERATURE, IDS_TYPE_PT100, kTemperature, 0, 0.1, 0x0000FF, 0, 170},
    {"Sensor02", 30702, u"{4500C5CC-63F1-4298-8404-3B8C99F1E369}", IDS_CHAMBER_PRESSURE, IDS_TYPE_PRESSURE, kPressure, 3, 1, 0xFF0000, 0, 4000},
};
constexpr S kPremiumThermRows[] = {
    {"Sensor01", 30701, u"{4500C5CB-63F1-4298-8404-3B8C99F1E369}", IDS_CHAMBER_TEMPERATURE, IDS_TYPE_PT1000, kTemperature, 0, 0.1, 0x0000FF, 0, 110},
};
constexpr S kNetBoxRows[] = {
    {"Sensor01", 30701, u"{C0048D40-7966-4742-BA61-A0D65FD6C313}", IDS_CHAMBER_TEMPERATURE, IDS_TYPE_PT1000, kTemperature, 0, 0.1, 0x0000FF, 0, 170},
    {"Sensor02", 30702, u"{C0048D41-7966-4742-BA61-A0D65FD6C313}", IDS_PROTOCOL_TEMPERATURE, IDS_TYPE_PT1000, kTemperature, 0, 0.1, 0x0080FF, 0, 170},
    {"Sensor03", 30703, u"{C0048D42-7966-4742-BA61-A0D65FD6C313}", IDS_STEAM_TEMPERATURE, IDS_TYPE_EVALUATION, kTemperature, 0, 0.1, 0x8000FF, 0, 170},
    {"Sensor04", 30704, u"{C0048D43-7966-4742-BA61-A0D65FD6C313}", IDS_CHAMBER_PRESSURE, IDS_TYPE_PRESSURE, kPressure, 1, 0.1, 0xFF0000, 0, 400},
};
// The washer-disinfectors share the network box's first two sensor ids.
constexpr S kThermRows[] = {
    {"Sensor01", 30701, u"{C0048D40-7966-4742-BA61-A0D65FD6C313}", IDS_CHAMBER_TEMPERATURE, IDS_TYPE_PT1000, kTemperature, 0, 0.1, 0x0000FF, 0, 110},
    {"Sensor02", 30702, u"{C0048D41-7966-4742-BA61-A0D65FD6C313}", IDS_PROTOCOL_TEMPERATURE, IDS_TYPE_PT1000, kTemperature, 0, 0.1, 0x0080FF, 0, 110},
};
constexpr S kSealProRows[] = {
    {"Sensor01", 30701, u"{EDE3CA40-6A6C-4918-935F-96C77B3FF5C9}", IDS_TEMPERATURE, IDS_TYPE_PT100, kTemperature, 0, 0.1, 0x0000FF, 50, 250},
    {"Sensor02", 30702, u"{EDE3CA41-6A6C-4918-935F-96C77B3FF5C9}", IDS_CONTACT_PRESSURE, IDS_TYPE_FORCE, kForce, 0, 0.1, 0xFF0000, 0, 200},
    {"Sensor03", 30703, u"{EDE3CA42-6A6C-4918-935F-96C77B3FF5C9}", IDS_SEALING_SPEED, IDS_TYPE_SPEED, kSpeed, 6, 0.1, 0x00FF00, 0, 200},
};

// This module's build of the table writer: nine names; every kind but
// percentages and voltages.
constexpr TableWriterBuild kTableBuild = {
    .named = 9,
    .kinds_mask = kBasicKinds | KindBit(kConductivity) | KindBit(kTime) | KindBit(kForce) | KindBit(kSpeed) |
                  KindBit(kValue)};
// Written in key order: pressure first.
constexpr T kHtmlTable[] = {
    {"Sensor01", u"{E999B670-70C7-4AFB-93DE-0A81BDD27E4F}", 1, IDS_CHAMBER_PRESSURE, kPressure, 3, 0, 4200, 0xFF0000},
    {"Sensor02", u"{E999B671-70C7-4AFB-93DE-0A81BDD27E4F}", 0.1, IDS_CHAMBER_TEMPERATURE, kTemperature, 0, 0, 170, 0x0000FF},
};
// The tables hold "Sensor03" first; the writer orders them by key.
constexpr T kSeal200Table[] = {
    {"Sensor03", u"{5C74E622-D1A2-43C8-9BD1-BF6E6D232BB4}", 0.1, IDS_SEALING_DURATION, kTime, 0, 0, 30, 0x00FF00},
    {"Sensor01", u"{5C74E620-D1A2-43C8-9BD1-BF6E6D232BB4}", 1, IDS_TEMPERATURE, kTemperature, 0, 50, 220, 0x0000FF},
    {"Sensor02", u"{5C74E621-D1A2-43C8-9BD1-BF6E6D232BB4}", 1, IDS_CONTACT_PRESSURE, kForce, 0, 50, 230, 0xFF0000},
};
constexpr T kSeal300Table[] = {
    {"Sensor03", u"{5C74E622-D1A2-43C8-9BD1-BF6E6D232BB4}", 0.1, IDS_SEALING_SPEED, kSpeed, 1, 0, 20, 0x00FF00},
    {"Sensor01", u"{5C74E620-D1A2-43C8-9BD1-BF6E6D232BB4}", 1, IDS_TEMPERATURE, kTemperature, 0, 20, 220, 0x0000FF},
    {"Sensor02", u"{5C74E621-D1A2-43C8-9BD1-BF6E6D232BB4}", 1, IDS_CONTACT_PRESSURE, kForce, 0, 0, 100, 0xFF0000},
};

// --- Evaluation, A0, connection defaults -------------------------------------------------------

constexpr EvaluationSpec kSteam = {.type_index = 0, .colour = 0x800080, .minimum = 0, .maximum = 200};
// All of the A0 value's parameters are written, from the accumulator's defaults.
const ZeroValueSpec kA0 = ZeroValueSpecOf(maths::CZeroValueA0(), IDS_A0_VALUE);

constexpr ULONG kHandShakeOff = 0;
constexpr ULONG kHandShakeHardware = 1;
constexpr ULONG kControlLinesOn = 2;
constexpr ParameterValue kGenericSerial[] = {{kSerialHandShaking, kHandShakeOff}, {kSerialControlLines, kControlLinesOn}};
constexpr ParameterValue kTextSerial[] = {{kSerialControlLines, kControlLinesOn}};
constexpr ParameterValue kSealProSerial[] = {{kSerialHandShaking, kHandShakeHardware}};
// The serial transport does not write the reconnect delay, but reads it.
constexpr ParameterValue kSeal200Serial[] = {{kSerialHandShaking, kHandShakeHardware},
                                             {kSerialReconnectDelay, 10000, false, true}};
constexpr ReplacedConnectionDefaults kGenericDefaults = {.serial = kGenericSerial};
constexpr ReplacedConnectionDefaults kTextDefaults = {.serial = kTextSerial};
constexpr ReplacedConnectionDefaults kSealProDefaults = {.serial = kSealProSerial};
// The serial transport runs the Melag protocol for the MELAseal 200.
constexpr ReplacedConnectionDefaults kSeal200Defaults = {
    .protocol = kProtocolMelag, .create_protocol = true, .serial = kSeal200Serial};

// --- Families --------------------------------------------------------------------------------------

constexpr FamilySpec kGeneric = {.create = Create<CDeviceMelagGeneric>, .maker = &kMaker, .parser = kParserGeneric,
                                 .transports = kSerial | kSocket, .category = kAutoclave,
                                 .sensors = {.rows = kGenericRows}, .evaluation = &kSteam,
                                 .connection_defaults = &kGenericDefaults};
constexpr FamilySpec kText = {.create = Create<CKitDevice>, .maker = &kMaker, .parser = kParserText,
                              .transports = kSerial | kSocket, .category = kAutoclave, .display = false,
                              .connection_defaults = &kTextDefaults};
constexpr FamilySpec kPremium = {.create = Create<CDeviceMelagPremium>, .maker = &kMaker, .parser = kParserPremium,
                                 .transports = kFile, .category = kAutoclave, .sensors = {.rows = kPremiumRows},
                                 .evaluation = &kSteam};
constexpr FamilySpec kPremiumTherm = {.create = Create<CDeviceMelagPremium>, .maker = &kMaker,
                                      .parser = kParserPremium, .transports = kFile, .category = kWasher,
                                      .sensors = {.rows = kPremiumThermRows}};
constexpr FamilySpec kNetBox = {.create = Create<CDeviceMelagNetBox>, .maker = &kMaker, .parser = kParserNetBox,
                                .transports = kSocket, .category = kAutoclave, .sensors = {.rows = kNetBoxRows},
                                .evaluation = &kSteam};
constexpr FamilySpec kHtml = {.create = Create<CDeviceMelagHtml>, .maker = &kMaker, .parser = kParserHtml,
                              .transports = kFile, .category = kAutoclave,
                              .sensors = {.table = kHtmlTable, .build = &kTableBuild}};
constexpr FamilySpec kThermSocket = {.create = Create<CDeviceMelagThermSocket>, .maker = &kMaker,
                                     .parser = kParserNetBox, .transports = kSocket, .category = kWasher,
                                     .sensors = {.rows = kThermRows}, .zero_value = &kA0};
constexpr FamilySpec kThermFile = {.create = Create<CDeviceMelagThermFile>, .maker = &kMaker,
                                   .parser = kParserNetBox, .transports = kFile, .category = kWasher,
                                   .sensors = {.rows = kThermRows}, .zero_value = &kA0};
constexpr FamilySpec kSealPro = {.create = Create<CDeviceMelagSealPro>, .maker = &kMaker, .parser = kParserSeal,
                                 .transports = kSerial | kSocket, .category = kSealer, .cycle_counter = false,
                                 .model_value = true, .sensors = {.rows = kSealProRows},
                                 .connection_defaults = &kSealProDefaults};
constexpr FamilySpec kSeal200 = {.create = Create<CDeviceMelagSealTable>, .maker = &kMaker, .parser = kParserSeal2,
                                 .transports = kSerial, .category = kSealer, .model_value = true,
                                 .sensors = {.table = kSeal200Table, .build = &kTableBuild},
                                 .connection_defaults = &kSeal200Defaults};
constexpr FamilySpec kSeal300 = {.create = Create<CDeviceMelagSeal300>, .maker = &kMaker, .parser = kParserSeal3,
                                 .transports = kFile, .category = kSealer, .model_value = true,
                                 .sensors = {.table = kSeal300Table, .build = &kTableBuild}};

// --- Models, in listing order ----------------------------------------------------------------------

// Name prefixes (string ids).
constexpr UINT kClassic = 2010, kPremiumPrefix = 2011, kTextPrefix = 2012, kNetBoxClassic = 2013,
               kNetBoxPremium = 2014, kPlus = 2015, kSealProPrefix = 2016, kThermPrefix = 2017,
               kNetBoxExtended = 2018, kSeal200Prefix = 2019, kSeal300Prefix = 2020, kHtmlPrefix = 2021;
constexpr double kFirmware4 = 0.1;
constexpr double kFirmware5 = 0.01;  // the models with variant 1
constexpr ULONG kHidden = DeviceModelEntry::kHidden;

constexpr ModelSpec Generic(const char* id, UINT prefix, UINT type, double scale, ULONG flags = 0) {
  return {.id = id, .family = &kGeneric, .prefix = prefix, .type = type,
          .variant = scale == kFirmware5 ? 1 : kNoVariant, .flags = flags, .scale = scale,
          .sensor_key = u"Sensor04"};
}

constexpr ModelSpec kModels[] = {
    Generic("{86AE2774-C5E3-4AD7-927F-86FF75F4F3AA}", kClassic, 2031, kFirmware4),
    Generic("{2AAD16FA-CB21-4B5B-9D3E-007CFA235E3D}", kClassic, 2032, kFirmware4),
    Generic("{63AB36E0-2E04-484F-8938-EC22A90F102C}", kClassic, 2033, kFirmware5),
    Generic("{0EC5DFD2-C80C-49D8-8E68-E39BB7464A72}", kClassic, 2034, kFirmware4),
    Generic("{9B2FF0A5-CBE7-498D-89F3-F45508EC8486}", kClassic, 2035, kFirmware4),
    Generic("{EF9132D7-575E-4F0A-9B25-599963417FD1}", kClassic, 2036, kFirmware5),
    Generic("{97B59DF1-E665-47E6-BBF9-9E7B925B0367}", kClassic, 2042, kFirmware4),
    Generic("{420F34C9-6B57-4DAD-9BEF-44453B1F1241}", kClassic, 2043, kFirmware4),
    Generic("{6307FD0D-525D-4303-AA60-E8D0AAD9C9C4}", kClassic, 2044, kFirmware5),
    Generic("{03BBF135-95CB-44B1-92CA-8D6D2FAA9B5F}", kPlus, 2050, kFirmware4),
    Generic("{5713E77F-76B9-4590-83F8-CA81A9D99399}", kPlus, 2051, kFirmware5),
    Generic("{9D8DD895-11BB-4BF3-A476-7B53DEB5EBEB}", kPlus, 2061, kFirmware4),
    Generic("{EFE78A59-7DDC-429D-8B01-01859B1BB890}", kPlus, 2062, kFirmware5),
    Generic("{727667D2-DEDA-4E5A-9B18-F73737BC54FD}", kPlus, 2063, kFirmware4),
    Generic("{75474508-2DCE-4379-B3A0-5A603C7ACB6C}", kPlus, 2064, kFirmware5),
    Generic("{97DD6E46-562B-4D93-82A4-8B0FAABDA1E9}", kPlus, 2160, kFirmware4),
    Generic("{0FBE3791-1194-4362-A045-4F9A07B02858}", kPlus, 2161, kFirmware5),
    {.id = "{948ACB19-B50F-4CBB-9C17-0FF75A805CA9}", .family = &kPremium, .prefix = kPremiumPrefix, .type = 2070,
     .sensor_key = u"Sensor02"},
    {.id = "{6E5407B3-4D23-423F-AF2C-7D87B33A6AF4}", .family = &kPremium, .prefix = kPremiumPrefix, .type = 2071,
     .sensor_key = u"Sensor02"},
    {.id = "{A1D383F6-4979-4A33-9D51-BBA747E30C03}", .family = &kPremium, .prefix = kPremiumPrefix, .type = 2072,
     .sensor_key = u"Sensor02"},
    {.id = "{71017B4C-867A-4F8C-A920-B29A4A9CED97}", .family = &kPremiumTherm, .prefix = kThermPrefix, .type = 2132,
     .variant = 1},
    {.id = "{DA680866-68D8-4B9D-93C0-04D5932C3BFF}", .family = &kText, .prefix = kTextPrefix, .type = 2090},
    {.id = "{AB50B0AA-F3A8-4269-B986-55082C4B7AA6}", .family = &kText, .prefix = kTextPrefix, .type = 2100},
    {.id = "{FEA21720-D7FF-4A22-B62A-7C2FB29F4EDF}", .family = &kNetBox, .prefix = kNetBoxClassic, .type = 2110,
     .sensor_key = u"Sensor04"},
    {.id = "{6656788C-0799-476B-9A60-9313CA465AEB}", .family = &kNetBox, .prefix = kNetBoxPremium, .type = 2080,
     .sensor_key = u"Sensor04"},
    {.id = "{B990A39E-C17A-4E58-9C04-E23E7F543E10}", .family = &kNetBox, .prefix = kNetBoxPremium, .type = 2081,
     .sensor_key = u"Sensor04"},
    {.id = "{BB4423DC-7653-4034-9970-FA3AA315DF55}", .family = &kNetBox, .prefix = kNetBoxExtended, .type = 2170,
     .variant = 770, .sensor_key = u"Sensor04"},
    {.id = "{DF6609A9-2AC5-4664-9DA2-0AE8F125C2B5}", .family = &kNetBox, .prefix = kNetBoxPremium, .type = 2140,
     .variant = 2, .sensor_key = u"Sensor04"},
    {.id = "{3AFE3149-32FA-4FE7-8988-2EBFD83D4B1E}", .family = &kNetBox, .prefix = kNetBoxClassic, .type = 2150,
     .variant = 3, .sensor_key = u"Sensor04"},
    {.id = "{FD8E4DAC-0EDA-49C8-9867-73B6A1881D86}", .family = &kSealPro, .prefix = kSealProPrefix, .type = 2120},
    {.id = "{D5EE2BCB-93B0-40C3-8A91-C01E59883F6C}", .family = &kSeal200, .prefix = kSeal200Prefix, .type = 2180},
    {.id = "{B538B78E-A733-45F6-89D4-CFEDBF0D40A5}", .family = &kSeal300, .prefix = kSeal300Prefix, .type = 2190},
    {.id = "{E652078D-6F90-46B6-A149-4420EEADEE75}", .family = &kThermSocket, .prefix = kThermPrefix, .type = 2130,
     .variant = 1, .sensor_key = u"Sensor01"},
    // The MELAtherm Evo: the family's variant 1 with bits 0x600.
    {.id = "{361D4871-A6E1-461F-BAE2-D149C82E8AAD}", .family = &kThermSocket, .prefix = kThermPrefix, .type = 2133,
     .variant = 1 | 0x600, .sensor_key = u"Sensor01"},
    {.id = "{8BC73E3D-6837-4561-B0A7-DBE9BB85C5F8}", .family = &kThermFile, .prefix = kThermPrefix, .type = 2131,
     .variant = 1, .sensor_key = u"Sensor01"},
    {.id = "{820EBAF4-BE3A-4F78-9A5F-2003F34762A9}", .family = &kHtml, .prefix = kHtmlPrefix, .type = 2641},
    {.id = "{343DB4FA-473A-4788-B29B-13DB12089DC9}", .family = &kHtml, .prefix = kHtmlPrefix, .type = 2611},
    {.id = "{73F42ACE-2F1F-40B0-8E7C-107FE897D393}", .family = &kHtml, .prefix = kHtmlPrefix, .type = 2621},
    {.id = "{3D251CC4-1CA7-45D2-B1D3-54BEE5B7807C}", .family = &kHtml, .prefix = kHtmlPrefix, .type = 2631},
    {.id = "{4C77B57E-5227-45BE-8340-94B0AB69529F}", .family = &kHtml, .prefix = kHtmlPrefix, .type = 2651},
    {.id = "{7A82CC03-9C9B-4457-9382-D5CEA35A1B32}", .family = &kHtml, .prefix = kHtmlPrefix, .type = 2661,
     .category = kWasher},
    {.id = "{9391DEFA-C68A-4424-BF04-18FA42A955A3}", .family = &kHtml, .prefix = kHtmlPrefix, .type = 2671,
     .category = kWasher},
    // Older ids of storages written before, found but no longer offered.
    Generic("{79162515-0976-4906-A24B-5D6A43BEA07E}", kClassic, 2030, kFirmware4, kHidden),
    Generic("{DD48F39A-ECD8-4051-AFFD-46B716AF3623}", kClassic, 2042, kFirmware4, kHidden),
    Generic("{AB5FAED8-F1AD-4DB7-A5EE-A65394D9FB8D}", kPlus, 2060, kFirmware4, kHidden),
};
static_assert(std::size(kModels) == 45);

constexpr auto kTable = MakeModelTable<kModels>();

// File parameters.
constexpr ULONG kRecursive = 0x1;
constexpr ULONG kReadWhileWrite = 0x1;
constexpr ULONG kMarkerFile = 0x4;
constexpr ULONG kMarkerFileExtension = 0x80;
constexpr ULONG kMarkerFileSize = 0x800;
constexpr ULONG kForwardFilename = 0x1;
constexpr ULONG kFilenameAsXml = 0x8;
constexpr ULONG kNoStopRecording = 0x10;
constexpr const char* kHtmlMask = "*.html";
// Socket parameters of the network box and the washer-disinfectors.
constexpr const char* kNetBoxPort = "65001";
constexpr ULONG kNetBoxMode = 2;

// The sealing speed in dm/min.
constexpr ULONG kPropSensorUnit = 11;
constexpr ULONG kSpeedDmPerMin = 6;

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

bool CDeviceMelagGeneric::UpdateStorage(const CKeloStorage& storage) {
  if (!CKitDevice::UpdateStorage(storage)) return false;
  CKeloStorage serial = ParametersOf(ConnectionOf(storage), kClassSerialParameters);
  for (const ParameterValue& parameter : kGenericSerial) SetNumber(serial, parameter.id, parameter.value);
  return true;
}

HRESULT CDeviceMelagPremium::ApplyConnectionDefaultsToDevice(const CKeloStorage& storage) {
  CKeloStorage file = ParametersOf(ConnectionOf(storage), kClassFileParameters);
  if (file.IsValid()) ForceNumber(file, kFileStrategy, kRecursive);
  return S_OK;
}

HRESULT CDeviceMelagNetBox::ApplyConnectionDefaultsToDevice(const CKeloStorage& storage) {
  CKeloStorage connection = ConnectionOf(storage);
  if (!connection.IsValid()) return S_OK;
  SetLinkCaption(connection, IDS_CONNECTION_TCP, false);
  CKeloStorage socket = ParametersOf(connection, kClassSocketParameters);
  if (!socket.IsValid()) return S_OK;
  ForceNumber(socket, kSocketMode, kNetBoxMode);
  ForceText(socket, kSocketPort, kNetBoxPort);
  return S_OK;
}

HRESULT CDeviceMelagNetBox::UpdateSocketParameters(CKeloStoreDeviceConnectionParametersSocket& parameters) {
  ForceNumber(parameters.GetStorage(), kSocketMode, kNetBoxMode);
  return S_OK;
}

bool CDeviceMelagNetBox::UpdateStorage(const CKeloStorage& storage) {
  if (!CKitDevice::UpdateStorage(storage)) return false;
  UpdateConnectionParametersOfDevice(storage);
  return true;
}

HRESULT CDeviceMelagHtml::SetFileDefaults(CKeloStoreDeviceConnectionParametersFile& parameters) {
  const CKeloStorage& file = parameters.GetStorage();
  if (!file.IsValid()) return S_OK;
  ForceBits(file, kFileExtras, kForwardFilename | kFilenameAsXml);
  ForceNumber(file, kFileStrategy, kRecursive);
  ForceBits(file, kFileProperties, kReadWhileWrite | kMarkerFile);
  ForceText(file, kFileMask, kHtmlMask);
  return S_OK;
}

bool CDeviceMelagTherm::UpdateStorage(const CKeloStorage& storage) {
  if (!CKitDevice::UpdateStorage(storage)) return false;
  UpdateConnectionParametersOfDevice(storage);
  return true;
}

HRESULT CDeviceMelagThermSocket::SetSocketDefaults(CKeloStoreDeviceConnectionParametersSocket& parameters) {
  const CKeloStorage& socket = parameters.GetStorage();
  if (!socket.IsValid()) return S_OK;
  ForceText(socket, kSocketPort, kNetBoxPort);
  ForceNumber(socket, kSocketMode, kNetBoxMode);
  return S_OK;
}

HRESULT CDeviceMelagThermSocket::ApplyConnectionDefaults(CKeloStoreDeviceConnection* connection) {
  HRESULT hr = CDeviceMelagTherm::ApplyConnectionDefaults(connection);
  if (connection == nullptr) return hr;
  // Only a connection that stayed on the socket transport is a TCP/IP one.
  if (kelo::com::IsSameGuid(connection->GetTransportClassId().GetString(), kClsidSocket))
    SetLinkCaption(connection->GetStorage(), IDS_CONNECTION_TCP, false);
  return hr;
}

HRESULT CDeviceMelagThermSocket::UpdateSocketParameters(CKeloStoreDeviceConnectionParametersSocket& parameters) {
  ForceNumber(parameters.GetStorage(), kSocketMode, kNetBoxMode);
  return S_OK;
}

HRESULT CDeviceMelagThermFile::SetFileDefaults(CKeloStoreDeviceConnectionParametersFile& parameters) {
  const CKeloStorage& file = parameters.GetStorage();
  if (!file.IsValid()) return S_OK;
  ForceBits(file, kFileExtras, kForwardFilename);
  ForceNumber(file, kFileStrategy, kRecursive);
  ForceBits(file, kFileProperties, kReadWhileWrite | kMarkerFileExtension);
  return S_OK;
}

HRESULT CDeviceMelagThermFile::UpdateFileParameters(CKeloStoreDeviceConnectionParametersFile& parameters) {
  return SetFileDefaults(parameters);
}

HRESULT CDeviceMelagSealPro::WriteSettingSections(const CKeloStorage& storage) {
  CKeloStorage section = CreateSection(storage, kNameMiscellaneous, kClassMiscellaneous);
  if (!section.IsValid()) return E_FAIL;
  constexpr ULONG kShown = 28;
  constexpr ULONG kEdit = 2;
  bool ok = Describe(section.CreateProperty(kPropCaption), {.name = IDS_MISC_CAPTION});
  CKeloProperty per_day = section.CreateProperty(4);
  ok = Describe(per_day, {.name = IDS_MISC_RECORDS_PER_DAY, .display = kShown, .control = kEdit, .type = 0xC0000,
                          .format = IDS_MISC_RECORDS_PER_DAY_FORMAT, .mask = IDS_MISC_RECORDS_PER_DAY_MASK}) && ok;
  ok = per_day.SetValueULong(40, false, false) && ok;
  ok = Describe(section.CreateProperty(5), {.name = IDS_MISC_CLOSING_TIME, .display = kShown, .control = kEdit,
                                            .type = 0x90000, .format = IDS_MISC_CLOSING_TIME_FORMAT,
                                            .mask = IDS_MISC_CLOSING_TIME_MASK}) && ok;
  return ok ? S_OK : E_FAIL;
}

bool CDeviceMelagSealPro::UpdateStorage(const CKeloStorage& storage) {
  if (!CKitDevice::UpdateStorage(storage)) return false;
  CKeloStorage sensors = storage.GetStorage(kelo::record_format::SectionClass(kelo::record_format::Section::Sensors));
  CKeloStorage speed = sensors.IsValid() ? sensors.GetStorage("Sensor03") : CKeloStorage();
  CKeloProperty unit = speed.IsValid() ? speed.GetProperty(kPropSensorUnit, sofNoCreate) : CKeloProperty();
  if (!unit.IsValid() || unit.GetValueULong() == kSpeedDmPerMin) return true;
  // Storages written before the unit list knew dm/min.
  unit.SetValueULong(kSpeedDmPerMin, false, true);
  unit.SetDefaultULong(kSpeedDmPerMin);
  Describe(unit, {.format = IDS_UNITS_SPEED});
  return true;
}

HRESULT CDeviceMelagSealTable::WriteSettingSections(const CKeloStorage& storage) {
  return CKeloStoreSealingMiscellaneous::WriteSection(storage) ? S_OK : E_FAIL;
}

HRESULT CDeviceMelagSeal300::SetFileDefaults(CKeloStoreDeviceConnectionParametersFile& parameters) {
  const CKeloStorage& file = parameters.GetStorage();
  if (!file.IsValid()) return S_OK;
  ForceBits(file, kFileStrategy, kRecursive);
  ForceBits(file, kFileProperties, kMarkerFileSize);
  ForceBits(file, kFileExtras, kForwardFilename | kNoStopRecording);
  ForceText(file, kFileMask, kHtmlMask);
  return S_OK;
}

}  // namespace kelo::devices::melag
