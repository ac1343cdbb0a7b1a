#include "devices/sirona/sirona_models.h"

#include <array>

#include "devices/framework/connection_parameters.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_kit/kit_strings.h"
#include "devices/module_kit/lila_export.h"
#include "devices/sirona/sirona_ids.h"
#include "store/kelo_store_device_connection.h"
#include "platform/com/same_guid.h"

namespace kelo::devices::sirona {

using kelo::store::CKeloStoreDeviceConnection;
using kelo::corelib::CKeloStorage;

namespace {

using namespace kelo::devices::kit;
using S = SensorRow;
using T = SensorTableRow;

constexpr MakerSpec kMaker = {.module = &CLSID_ComDeviceSironaGeneric, .device_id_read_only = true};

// --- Sensors -----------------------------------------------------------------------------

// The Siro family's chamber values; their scales differ by unit.
constexpr std::array<S, 2> SiroRows(double temperature_scale, double pressure_scale) {
  return {{
      {"Sensor01", 30701, u"{E8552870-3783-47D8-8BD1-E3232BA56E9C}", IDS_CHAMBER_TEMPERATURE, IDS_TYPE_PT100, kTemperature, 0, temperature_scale, 0x0000FF, 0, 170},
      {"Sensor02", 30702, u"{E8552871-3783-47D8-8BD1-E3232BA56E9C}", IDS_CHAMBER_PRESSURE, IDS_TYPE_PRESSURE, kPressure, 0, pressure_scale, 0xFF0000, 0, 4000},
  }};
}
constexpr auto kSiroClaveRows = SiroRows(0.25, 5);
constexpr auto kSiroDacRows = SiroRows(0.1, 10);

constexpr UINT IDS_PROTOCOL_TEMPERATURE_TEXT = 2204;
constexpr UINT IDS_SATURATED_STEAM_TEXT = 2205;
constexpr UINT IDS_WATER_QUALITY = 2206;
constexpr ULONG kBar = 2;
constexpr ULONG kMillibar = 3;

constexpr S kProfessionalRows[] = {
    {"Sensor01", 30701, u"{05306240-017C-4E83-BD9E-5EBCDFB289B6}", IDS_CHAMBER_TEMPERATURE, IDS_TYPE_PT1000, kTemperature, 0, 0.1, 0x0000FF, 0, 170},
    {"Sensor02", 30702, u"{05306241-017C-4E83-BD9E-5EBCDFB289B6}", IDS_PROTOCOL_TEMPERATURE_TEXT, IDS_TYPE_PT1000, kTemperature, 0, 0.1, 0x0080FF, 0, 170},
    {"Sensor03", 30703, u"{05306242-017C-4E83-BD9E-5EBCDFB289B6}", IDS_SATURATED_STEAM_TEXT, IDS_TYPE_EVALUATION, kTemperature, 0, 0.1, 0x8000FF, 0, 170},
    // The transducer reads absolute pressure; the record shows it relative.
    {"Sensor04", 30704, u"{05306243-017C-4E83-BD9E-5EBCDFB289B6}", IDS_CHAMBER_PRESSURE, IDS_TYPE_PRESSURE, kPressure, kBar, 0.001, 0xFF0000, -1, 3,
     true, -1, true, 1.02},
};

// This module's build of the table writer: nine names; temperatures,
// pressures and percentages.
constexpr TableWriterBuild kTableBuild = {.named = 9, .kinds_mask = kBasicKinds | KindBit(kPercentage)};

constexpr T kTouchTable[] = {
    {"Sensor01", u"{D51A75E0-5630-4C7D-8F35-C71FD1DC1FD6}", 0.1, IDS_CHAMBER_TEMPERATURE, kTemperature, 0, 0, 170, 0x0000FF},
    {"Sensor02", u"{D51A75E1-5630-4C7D-8F35-C71FD1DC1FD6}", 1, IDS_CHAMBER_PRESSURE, kPressure, kMillibar, 0, 4000, 0xFF0000},
    {"Sensor03", u"{D51A75E2-5630-4C7D-8F35-C71FD1DC1FD6}", 1, IDS_WATER_QUALITY, kPercentage, 0, 0, 100, 0x00FF00},
};

// --- Connection values -------------------------------------------------------------------

constexpr char kTouchPort[] = "7777";
constexpr ULONG kTouchMode = 5;
constexpr UINT IDS_CONNECTION_UDP = 15202;
constexpr ULONG kControlLinesOn = 2;
constexpr char kUsbMask[] = "SI*.*";
constexpr char kProfessionalSniffer[] = "DAC Professional";
constexpr char kUniversalSniffer[] = "DAC Universal";

constexpr ReplacedConnectionDefaults kSironaProtocol = {.protocol = kProtocolSirona, .create_protocol = true};
constexpr ReplacedConnectionDefaults kDac2000Protocol = {.protocol = kProtocolDac2000, .create_protocol = true};
constexpr ReplacedConnectionDefaults kDacUniversalProtocol = {.protocol = kProtocolDacUniversal,
                                                              .create_protocol = true};

template <const char* kSniffer>
std::unique_ptr<CDeviceBase> CreateUsb(const ModelSpec& model) {
  return std::make_unique<CDeviceSironaUsb>(model, kSniffer);
}

// --- Families and models -----------------------------------------------------------------

constexpr ULONG kSerialAndSocket = kSerial | kSocket;
constexpr ULONG kAutoclave = 2;

constexpr FamilySpec kSiroClave = {.create = Create<CKitDevice>, .maker = &kMaker, .parser = kParserGeneric,
                                   .transports = kSerialAndSocket, .category = kAutoclave,
                                   .sensors = {.rows = kSiroClaveRows}, .connection_defaults = &kSironaProtocol};
constexpr FamilySpec kSiroDac2000 = {.create = Create<CKitDevice>, .maker = &kMaker, .parser = kParserGeneric,
                                     .transports = kSerialAndSocket, .category = kAutoclave,
                                     .sensors = {.rows = kSiroDacRows}, .connection_defaults = &kDac2000Protocol};
constexpr FamilySpec kSiroDacUniversal = {.create = Create<CKitDevice>, .maker = &kMaker, .parser = kParserGeneric,
                                          .transports = kSerialAndSocket, .category = kAutoclave,
                                          .sensors = {.rows = kSiroDacRows},
                                          .connection_defaults = &kDacUniversalProtocol};
constexpr FamilySpec kDacMk4 = {.create = Create<CDeviceSironaDacMk4>, .maker = &kMaker, .parser = kParserDacMk4,
                                .transports = kSocket, .category = kAutoclave,
                                .sensors = {.table = kTouchTable, .build = &kTableBuild}};
constexpr FamilySpec kDacProfessional = {.create = Create<CDeviceSironaDacProfessional>, .maker = &kMaker,
                                         .parser = kParserMelagGeneric, .transports = kSerialAndSocket,
                                         .category = kAutoclave, .sensors = {.rows = kProfessionalRows}};
constexpr FamilySpec kDacProfessionalUsb = {.create = CreateUsb<kProfessionalSniffer>, .maker = &kMaker,
                                            .parser = kParserMelagText, .transports = kFile,
                                            .category = kAutoclave, .display = false};
constexpr FamilySpec kDacUniversal = {.create = Create<CKitDevice>, .maker = &kMaker, .parser = kParserDacGeneric,
                                      .transports = kSerialAndSocket, .category = kAutoclave, .display = false};
constexpr FamilySpec kDacUniversalUsb = {.create = CreateUsb<kUniversalSniffer>, .maker = &kMaker,
                                         .parser = kParserDacGeneric, .transports = kFile, .category = kAutoclave,
                                         .display = false};
constexpr FamilySpec kDacTouchText = {.create = Create<CKitDevice>, .maker = &kMaker,
                                      .parser = kParserDacTouchText, .transports = kSerialAndSocket,
                                      .category = kAutoclave, .display = false};
constexpr FamilySpec kPure = {.create = Create<CDeviceSironaPure>, .maker = &kMaker, .parser = lila::kParser,
                              .transports = kFile, .category = kAutoclave,
                              .sensors = {.table = lila::kSensorTable, .build = &kTableBuild}};

constexpr ModelSpec kModels[] = {
    {.id = "{2E0FF346-6E7D-414E-A59B-AA5722DD00A0}", .family = &kSiroClave, .prefix = 2010, .type = 2011},
    {.id = "{5B331A05-7F41-424A-9694-DCDF382922AB}", .family = &kSiroClave, .prefix = 2020, .type = 2021},
    {.id = "{8D667855-9A10-4890-BFDC-0A3DEFAAFD43}", .family = &kSiroClave, .prefix = 2030, .type = 2031},
    {.id = "{61E2A574-2B9E-4545-A921-5294E40C1161}", .family = &kSiroClave, .prefix = 2040, .type = 2041},
    {.id = "{B3AF39DD-366A-4C30-8B25-7FD70356C244}", .family = &kSiroDacUniversal, .prefix = 2070, .type = 2071,
     .variant = 1},
    {.id = "{D49D910C-1C65-4BD2-A73E-78FA05AEC42F}", .family = &kSiroDac2000, .prefix = 2080, .type = 2081,
     .variant = 1},
    {.id = "{0AE19014-9AF3-4D05-AE5B-43C55A6BCFCD}", .family = &kDacUniversal, .prefix = 2050, .type = 2051},
    {.id = "{8C0F4043-2239-4AE9-A358-0B89E0B1CEC1}", .family = &kDacProfessional, .prefix = 2060, .type = 2061},
    {.id = "{E541C28D-1950-4C02-B75E-3F0FA0BCBBBF}", .family = &kDacUniversalUsb, .prefix = 2085, .type = 2086},
    {.id = "{B53C910D-EDFE-4CF2-B715-205AF6E2A728}", .family = &kDacProfessionalUsb, .prefix = 2087, .type = 2088},
    {.id = "{D44C870D-C0D9-4994-A09A-B628FEEF696E}", .family = &kDacMk4, .prefix = 2089, .type = 2090},
    {.id = "{70C9AD3B-B00B-4080-B54E-751C409A8BC1}", .family = &kDacTouchText, .prefix = 2091, .type = 2092},
    {.id = "{704E993F-E6CC-4324-A4D7-0F433029888A}", .family = &kPure, .prefix = 2100, .type = 2101},
    {.id = "{24097829-F84E-4592-9AF6-5433C22B99CA}", .family = &kPure, .prefix = 2100, .type = 2102},
    {.id = "{1F23B8EF-251D-41F5-BD52-8E0558FD59D2}", .family = &kPure, .prefix = 2100, .type = 2103},
    {.id = "{511FF27F-D1AA-490F-9529-6234DA6D6AB1}", .family = &kSiroDacUniversal, .prefix = 2075, .type = 2076,
     .variant = 2, .flags = DeviceModelEntry::kHidden},
};
static_assert(std::size(kModels) == 16);

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const kit::ModelSpec> Models() { return kModels; }

HRESULT CDeviceSironaDacMk4::SetSocketDefaults(CKeloStoreDeviceConnectionParametersSocket& parameters) {
  const CKeloStorage& socket = parameters.GetStorage();
  if (!socket.IsValid()) return S_OK;
  ForceText(socket, kSocketPort, kTouchPort);
  ForceNumber(socket, kSocketMode, kTouchMode);
  return S_OK;
}

HRESULT CDeviceSironaDacMk4::ApplyConnectionDefaults(CKeloStoreDeviceConnection* connection) {
  HRESULT hr = CKitDevice::ApplyConnectionDefaults(connection);
  // Only a connection that stayed on the socket transport is polled.
  if (connection == nullptr || !kelo::com::IsSameGuid(connection->GetTransportClassId().GetString(), kClsidSocket)) {
    return hr;
  }
  SetLinkCaption(connection->GetStorage(), IDS_CONNECTION_UDP, true);
  SetProtocol(connection->GetStorage(), kProtocolPollDacMk4, true);
  return hr;
}

HRESULT CDeviceSironaDacProfessional::ApplyConnectionDefaultsToDevice(const CKeloStorage& storage) {
  CKeloStorage serial = ParametersOf(ConnectionOf(storage), kClassSerialParameters);
  ForceNumber(serial, kSerialControlLines, kControlLinesOn);
  return S_OK;
}

HRESULT CDeviceSironaUsb::ApplyConnectionDefaultsToDevice(const CKeloStorage& storage) {
  WriteUsbStickDefaults(ParametersOf(ConnectionOf(storage), kClassFileParameters), kUsbMask, sniffer_);
  return S_OK;
}

HRESULT CDeviceSironaPure::SetFileDefaults(CKeloStoreDeviceConnectionParametersFile& parameters) {
  lila::WriteFileDefaults(parameters.GetStorage());
  return S_OK;
}

}  // namespace kelo::devices::sirona
