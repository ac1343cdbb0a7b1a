/*
 * Describes the module's device models as constant tables and supplies the connection defaults
 * that differ from the kit's. A model row points to a family, and a family names the class to
 * create, the parser, the transports, the category and the sensors, so most differences between
 * models are data, not code. The device classes override single hooks of CKitDevice to write a
 * baud rate, port, mode, protocol or language into the connection's storage. Where a class extends
 * ApplyConnectionDefaults or UpdateStorage, the base version runs first and its result counts.
 * ModelTable and Models expose the finished tables.
 */
#include "devices/wnh/wnh_models.h"

#include "devices/framework/connection_parameters.h"
#include "devices/framework/describe.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_kit/kit_strings.h"
#include "devices/module_kit/lila_export.h"
#include "devices/wnh/wnh_ids.h"
#include "store/kelo_store_device_connection.h"

namespace kelo::devices::wnh {

using kelo::store::CKeloStoreDeviceConnection;
using kelo::store::CKeloStoreDeviceConnectionProtocolParameters;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

using namespace kelo::devices::kit;
using S = SensorRow;
using T = SensorTableRow;

// Shared by every family below through its address, so a change here reaches all eight models.
constexpr MakerSpec kMaker = {.module = &CLSID_ComDeviceWhGeneric, .device_id_read_only = true};

// --- Sensors -----------------------------------------------------------------------------

constexpr UINT IDS_GENERATOR_TEMPERATURE = 2202;
constexpr UINT IDS_JACKET_TEMPERATURE = 2203;
constexpr UINT IDS_TYPE_NTC = 30154;
constexpr ULONG kBar = 2;
// Unit codes for the pressure rows; rows of other kinds carry 0. The limits of a row are in its
// unit: the Lisa's -1 to 3 is in bar, the Teon's 0 to 5000 in millibar, which is 5 bar.
constexpr ULONG kMillibar = 3;

// Scales turn raw samples into units: a raw 1340 at 0.1 is a temperature of 134.0, a raw 210 at
// 0.01 is 2.1 bar. The family passes these as rows, not as a table, so kTableBuild plays no part
// for them.
constexpr S kLisaRows[] = {
    {"Sensor01", 30701, u"{793890A0-9EB3-4515-BD6B-1C64D8FFB854}", IDS_CHAMBER_TEMPERATURE, IDS_TYPE_PT100, kTemperature, 0, 0.1, 0x0000FF, 0, 190},
    {"Sensor02", 30702, u"{793890A1-9EB3-4515-BD6B-1C64D8FFB854}", IDS_GENERATOR_TEMPERATURE, IDS_TYPE_PT100, kTemperature, 0, 0.1, 0xC0C0C0, 0, 190},
    {"Sensor03", 30703, u"{793890A2-9EB3-4515-BD6B-1C64D8FFB854}", IDS_JACKET_TEMPERATURE, IDS_TYPE_PT100, kTemperature, 0, 0.1, 0x00FFFF, 0, 190},
    {"Sensor04", 30704, u"{793890A3-9EB3-4515-BD6B-1C64D8FFB854}", IDS_CHAMBER_PRESSURE, IDS_TYPE_PRESSURE, kPressure, kBar, 0.01, 0xFF0000, -1, 3},
};

// This module's build of the table writer: nine names; every kind but
// percentages and voltages.
constexpr TableWriterBuild kTableBuild = {
    .named = 9,
    .kinds_mask = kBasicKinds | KindBit(kConductivity) | KindBit(kTime) | KindBit(kForce) | KindBit(kSpeed) |
                  KindBit(kValue)};

// The two Teon builds differ in their texts and in the temperatures' scale.
constexpr T kKsXmlTeonTable[] = {
    {"Sensor01", u"{CE04C2A0-F269-4B55-8CD1-9D0A8312A8C0}", 0.1, 2220, kTemperature, 0, 0, 130, 0x0000FF, kUnsetNumber, IDS_TYPE_NTC},
    {"Sensor02", u"{CE04C2A1-F269-4B55-8CD1-9D0A8312A8C0}", 0.1, 2221, kTemperature, 0, 0, 130, 0x00FFFF, kUnsetNumber, IDS_TYPE_NTC},
    {"Sensor03", u"{CE04C2A2-F269-4B55-8CD1-9D0A8312A8C0}", 1, 2222, kTime, 0, 0, 10000, 0x9314FF},
    {"Sensor04", u"{CE04C2A3-F269-4B55-8CD1-9D0A8312A8C0}", 1, 2223, kConductivity, 0, 0, 4000, 0xFF8000},
    {"Sensor05", u"{CE04C2A4-F269-4B55-8CD1-9D0A8312A8C0}", 1, 2224, kPressure, kMillibar, 0, 5000, 0xFF0000},
    {"Sensor06", u"{CE04C2A5-F269-4B55-8CD1-9D0A8312A8C0}", 0.1, 2225, kTemperature, 0, 0, 130, 0x00FF00, kUnsetNumber, IDS_TYPE_NTC},
    {"Sensor07", u"{CE04C2A6-F269-4B55-8CD1-9D0A8312A8C0}", 1, 2226, kConductivity, 0, 0, 4000, 0x80FF00},
};
// At 0.01 a raw 6500 means 65 degrees here, where the KS XML table with 0.1 would make it 650, so
// the two tables can't be swapped. Time, conductivity and pressure keep the same scales and limits
// in both.
constexpr T kXkmTeonTable[] = {
    {"Sensor01", u"{1A85EA60-D799-4ABB-8CF5-28E40026FD46}", 0.01, 2300, kTemperature, 0, 0, 130, 0x0000FF, kUnsetNumber, IDS_TYPE_NTC},
    {"Sensor02", u"{1A85EA61-D799-4ABB-8CF5-28E40026FD46}", 0.01, 2301, kTemperature, 0, 0, 130, 0x00FFFF, kUnsetNumber, IDS_TYPE_NTC},
    {"Sensor03", u"{1A85EA62-D799-4ABB-8CF5-28E40026FD46}", 1, 2302, kTime, 0, 0, 10000, 0x9314FF},
    {"Sensor04", u"{1A85EA63-D799-4ABB-8CF5-28E40026FD46}", 1, 2303, kConductivity, 0, 0, 4000, 0xFF8000},
    {"Sensor05", u"{1A85EA64-D799-4ABB-8CF5-28E40026FD46}", 1, 2304, kPressure, kMillibar, 0, 5000, 0xFF0000},
    {"Sensor06", u"{1A85EA65-D799-4ABB-8CF5-28E40026FD46}", 0.01, 2305, kTemperature, 0, 0, 130, 0x00FF00, kUnsetNumber, IDS_TYPE_NTC},
    {"Sensor07", u"{1A85EA66-D799-4ABB-8CF5-28E40026FD46}", 1, 2306, kConductivity, 0, 0, 4000, 0x80FF00},
};

constexpr T kRsDataTable[] = {
    {"Sensor01", u"{65C31FA0-FCA5-4F32-89A8-BCAFD5A86F01}", 0.01, 2240, kTemperature, 0, 0, 180, 0x0000FF},
    {"Sensor02", u"{65C31FA1-FCA5-4F32-89A8-BCAFD5A86F01}", 0.01, 2241, kTemperature, 0, 0, 180, 0x0080FF},
    {"Sensor03", u"{65C31FA2-FCA5-4F32-89A8-BCAFD5A86F01}", 0.001, 2242, kPressure, kBar, -1, 3, 0xFF0000},
    {"Sensor04", u"{65C31FA3-FCA5-4F32-89A8-BCAFD5A86F01}", 0.01, 2243, kTemperature, 0, 0, 180, 0x800080},
    {"Sensor05", u"{65C31FA4-FCA5-4F32-89A8-BCAFD5A86F01}", 0.01, 2244, kConductivity, 0, 0, 4000, 0xFF8000},
};

// --- Connection values -------------------------------------------------------------------

constexpr ULONG kBaud38400 = 9;
// The baud rate property holds a code, not the rate itself: 12 selects 115200 and 9 selects 38400.
constexpr ULONG kBaud115200 = 12;
constexpr ULONG kSendOnCts = 2;  // the serial network layer
constexpr char kKsXmlPort[] = "80";
constexpr ULONG kKsXmlMode = 3;
constexpr char kXkmPort[] = "443";
constexpr ULONG kXkmMode = 6;
// Property id under which the protocol parameters keep their text; the KS XML Teon stores its
// language code there.
constexpr ULONG kProtocolText = 4;

// --- Families and models -----------------------------------------------------------------

constexpr ULONG kSerialAndSocket = kSerial | kSocket;
constexpr ULONG kAutoclave = 2;
// The Assistina is listed in this category too, next to the Teon washers.
constexpr ULONG kWasher = 3;

// Has no sensor description and is the one family with display switched off.
constexpr FamilySpec kAssistina = {.create = Create<CDeviceWnhAssistina>, .maker = &kMaker,
                                   .parser = kParserAssistina, .transports = kSerial, .category = kWasher,
                                   .display = false};
// File transport only; the parser and the sensor table come from the kit's lila namespace.
constexpr FamilySpec kLiLa = {.create = Create<CDeviceWnhLiLa>, .maker = &kMaker, .parser = lila::kParser,
                              .transports = kFile, .category = kAutoclave,
                              .sensors = {.table = lila::kSensorTable, .build = &kTableBuild}};
// Uses CKitDevice itself, so the Lisas get the kit's connection defaults unchanged.
constexpr FamilySpec kLisa = {.create = Create<CKitDevice>, .maker = &kMaker, .parser = kParserGeneric,
                              .transports = kSerialAndSocket, .category = kAutoclave,
                              .sensors = {.rows = kLisaRows}};
constexpr FamilySpec kKsXmlTeon = {.create = Create<CDeviceWnhKsXmlTeon>, .maker = &kMaker,
                                   .parser = kParserZaredKsXml, .transports = kSocket, .category = kWasher,
                                   .sensors = {.table = kKsXmlTeonTable, .build = &kTableBuild}};
constexpr FamilySpec kXkmTeon = {.create = Create<CDeviceWnhXkmTeon>, .maker = &kMaker, .parser = kParserZaredXkm,
                                 .transports = kSocket, .category = kWasher,
                                 .sensors = {.table = kXkmTeonTable, .build = &kTableBuild}};
// Offers serial and socket, but its class adjusts only the serial defaults; a socket connection
// keeps those of the kit.
constexpr FamilySpec kRsData = {.create = Create<CDeviceWnhRsData>, .maker = &kMaker, .parser = kParserRsData,
                                .transports = kSerialAndSocket, .category = kAutoclave,
                                .sensors = {.table = kRsDataTable, .build = &kTableBuild}};

// Row order is the listing order. Models that belong together share a prefix text and differ in
// the type text, as 2041 with 2042 and 2043. The serial run tests construct the first and the last
// model by id, so those ids must stay in step with the tests.
constexpr ModelSpec kModels[] = {
    {.id = "{77B9B22C-D4FA-4C57-8A08-52570CC1028F}", .family = &kLisa, .prefix = 2011, .type = 2012},
    {.id = "{86D2CE2C-2CB0-4B65-93DE-B428EFCBBCF0}", .family = &kLisa, .prefix = 2021, .type = 2022, .variant = 1},
    {.id = "{BC446435-8D9A-4186-AE71-2798C5B20E0F}", .family = &kAssistina, .prefix = 2031, .type = 2032},
    {.id = "{73917293-ADBC-4901-B882-B120D2401AEB}", .family = &kLiLa, .prefix = 2041, .type = 2042},
    {.id = "{29393334-F8A0-45B1-BDC5-DFC973F4F4AC}", .family = &kLiLa, .prefix = 2041, .type = 2043},
    {.id = "{5B84932C-7011-448F-913F-949A736F6D7B}", .family = &kKsXmlTeon, .prefix = 2051, .type = 2052},
    {.id = "{C2B00E54-7EF0-41E6-9D03-C765CF0A6663}", .family = &kXkmTeon, .prefix = 2051, .type = 2053, .variant = 0},
    {.id = "{C69DCE6C-7119-48D6-99A8-76F677C10F20}", .family = &kRsData, .prefix = 2061, .type = 2062},
};
// Stops the build when a row is added or dropped without adjusting the count.
static_assert(std::size(kModels) == 8);

// Built at compile time from the rows above. Both tables have static storage, so the spans handed
// out below stay valid for the whole run.
constexpr auto kTable = MakeModelTable<kModels>();

using ProtocolParameters = CKeloStoreDeviceConnectionProtocolParameters;

// Opened, made when missing; `flags` names the parameters it describes.
CManagedObjectPtr<ProtocolParameters> ProtocolParametersOf(CKeloStoreDeviceConnection& connection, ULONG flags) {
  // Callers check the pointer before use; when it is empty, they skip the protocol values and keep
  // what they have already written.
  return connection.GetProtocolParameters(flags, true, false);
}

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const kit::ModelSpec> Models() { return kModels; }

HRESULT CDeviceWnhAssistina::SetSerialDefaults(CKeloStoreDeviceConnectionParametersSerial& parameters) {
  ForceNumber(parameters.GetStorage(), kSerialBaudRate, kBaud115200);
  ForceNumber(parameters.GetStorage(), kSerialNetworkLayer, kSendOnCts);
  return S_OK;
}

// The protocol is set after the base has run, so the base can't overwrite it. A null connection
// still goes to the base, whose result is returned either way.
HRESULT CDeviceWnhAssistina::ApplyConnectionDefaults(CKeloStoreDeviceConnection* connection) {
  HRESULT hr = CKitDevice::ApplyConnectionDefaults(connection);
  // The serial transport runs the protocol this property names.
  if (connection != nullptr) SetProtocol(connection->GetStorage(), kProtocolPollAssistina, true);
  return hr;
}

HRESULT CDeviceWnhLiLa::SetFileDefaults(CKeloStoreDeviceConnectionParametersFile& parameters) {
  lila::WriteFileDefaults(parameters.GetStorage());
  return S_OK;
}

HRESULT CDeviceWnhKsXmlTeon::ApplyConnectionDefaultsToDevice(const CKeloStorage& storage) {
  CKeloStorage connection = ConnectionOf(storage);
  CKeloStorage socket = ParametersOf(connection, kClassSocketParameters);
  // A device without a connection or without socket parameters is no error: nothing is written and
  // the call succeeds.
  if (!connection.IsValid() || !socket.IsValid()) return S_OK;
  SetLinkCaption(connection, IDS_CONNECTION_TCP, false);
  SetProtocol(connection, kProtocolHttpZaredKs, true);
  ForceNumber(socket, kSocketMode, kKsXmlMode);
  ForceText(socket, kSocketPort, kKsXmlPort);
  CKeloStoreDeviceConnection store(connection);
  // No parameter is named in the flags, because the text is written straight into the storage
  // below instead of through the object's own setter.
  CManagedObjectPtr<ProtocolParameters> protocol = ProtocolParametersOf(store, 0);
  if (protocol) SetText(protocol->GetStorage(), kProtocolText, TextOf(IDS_LANGUAGE_CODE));
  return S_OK;
}

// With a stored port of 8443, a call without forced keeps 8443 and a forced one writes 443; the
// mode becomes 6 in both cases.
void CDeviceWnhXkmTeon::ApplySocketDefaults(CKeloStoreDeviceConnectionParametersSocket& socket, bool forced) {
  if (!socket.IsValid()) return;
  socket.SetPort(kXkmPort, false, forced);
  socket.SetMode(kXkmMode, false, true);
  // The caption and the language belong to the connection, so they are reached from the socket
  // upwards. If the socket has no connection, the port and mode set above remain and the rest is
  // skipped.
  CManagedObjectPtr<CKeloStoreDeviceConnection> connection = socket.GetConnection();
  if (!connection) return;
  SetLinkCaption(connection->GetStorage(), IDS_CONNECTION_TCP, false);
  CManagedObjectPtr<ProtocolParameters> protocol = ProtocolParametersOf(*connection, ProtocolParameters::LANGUAGE);
  if (protocol) protocol->SetText(TextOf(IDS_LANGUAGE_CODE), false, forced);
}

HRESULT CDeviceWnhXkmTeon::SetSocketDefaults(CKeloStoreDeviceConnectionParametersSocket& parameters) {
  // Restoring defaults replaces a port or language the user has chosen, unlike the update in
  // UpdateStorage.
  ApplySocketDefaults(parameters, true);
  return S_OK;
}

HRESULT CDeviceWnhXkmTeon::ApplyConnectionDefaults(CKeloStoreDeviceConnection* connection) {
  HRESULT hr = CKitDevice::ApplyConnectionDefaults(connection);
  // Names the protocol only; port, mode and language come from ApplySocketDefaults.
  if (connection != nullptr) SetProtocol(connection->GetStorage(), kProtocolHttpZaredXkm, true);
  return hr;
}

// Returns false only when the base update fails. Missing socket or protocol parameters just end
// the work early with true. It can run repeatedly: a value once moved is gone from the socket and
// is not moved again.
bool CDeviceWnhXkmTeon::UpdateStorage(const CKeloStorage& storage) {
  if (!CKitDevice::UpdateStorage(storage)) return false;
  CKeloStorage connection = ConnectionOf(storage);
  CKeloStoreDeviceConnectionParametersSocket socket(ParametersOf(connection, kClassSocketParameters));
  if (!socket.IsValid()) return true;
  // Not forced, so an update leaves the user's port and language alone.
  ApplySocketDefaults(socket, false);
  CKeloStoreDeviceConnection store(connection);
  CManagedObjectPtr<ProtocolParameters> protocol = ProtocolParametersOf(store, ProtocolParameters::LANGUAGE);
  if (!protocol) return true;
  // Older storages kept the mode and the password with the socket; each
  // leaves it only once the protocol parameters hold it (the password
  // sealed, as every secret there).
  if (socket.HasOldProtocolMode()) {
    CComVariant mode = socket.GetOldProtocolMode();
    // An error or empty variant holds no mode to carry over, so the old entry stays. The removal
    // comes last in the chain: if SetModeValue fails, the old value is still there for the next
    // update.
    if (mode.vt != VT_ERROR && mode.vt != VT_EMPTY && protocol->SetModeValue(mode, false, true))
      socket.RemoveOldProtocolMode();
  }
  if (socket.HasPassword()) {
    CString password = socket.GetPassword();
    // Removing the password before it is stored would lose it if SetPassword failed.
    if (protocol->SetPassword(password, false, true)) socket.RemovePassword();
  }
  // Also reached when a value could not be moved; that does not fail the update.
  return true;
}

HRESULT CDeviceWnhRsData::SetSerialDefaults(CKeloStoreDeviceConnectionParametersSerial& parameters) {
  // Code 9, the 38400 baud at which the scripted device in the RS data run test opens its end. The
  // network layer is not touched, unlike for the Assistina.
  ForceNumber(parameters.GetStorage(), kSerialBaudRate, kBaud38400);
  return S_OK;
}

}  // namespace kelo::devices::wnh
