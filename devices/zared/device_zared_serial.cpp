/*
 * Supplies the family rows of the Zared models read over serial, file or Dot transports, and the
 * code that acts on them. CDeviceZaredLocal answers from its row which transports exist, what the
 * information section shows and whether sensors, lines and an A0 value are written. Single
 * families then adjust the stored connection: they start from the device's storage, look up the
 * connection and its parameter section, and write into that. A missing connection or section is
 * not an error on this path; the write is skipped and S_OK returned.
 */
#include "devices/zared/device_zared_serial.h"

#include "platform/atl/ccombstr.h"
#include "devices/framework/connection_parameters.h"
#include "devices/framework/describe.h"
#include "platform/contracts/device_ids.h"
#include "devices/framework/prop_describers.h"
#include "devices/zared/zared_sensor_tables.h"
#include "store/kelo_store_device_connection.h"
#include "platform/com/same_guid.h"

namespace kelo::devices::zared {

using kelo::store::CKeloStoreDeviceConnection;
using kelo::storage::sofNoCreate;
using kelo::storage::spcStatic;
using kelo::storage::spdDevice;
using kelo::storage::spdInvisible;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdTitle;
using kelo::storage::sptNumber;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

using namespace kelo::devices;

using F = ZaredLocalFamily;
// A short name so that the table below stays in columns; it is the marker for a row without a
// variant.
constexpr ULONG kNone = F::kNoVariant;

// clang-format off
//                                      category transports       parser                  A0 source    display prefix                      cycle  alarm  variant sensors
const F kFamilyNovotronic{              3, F::kSerialSocket, kParserSerialBase,      u"Sensor01", true,  IDS_PREFIX_NOVOTRONIC,      false, false, kNone, &SensorsSerialBase};
// A const object at namespace scope is normally private to its source file; the extern
// declarations in the header give these rows external linkage. The values are matched to the
// fields by position, so the columns must follow the order of ZaredLocalFamily.
const F kFamilyMcu{                     3, F::kSerialSocket, kParserSerialBase,      u"Sensor01", true,  IDS_PREFIX_MCU,             false, false, kNone, &SensorsSerialBase};
const F kFamilySensorModule{            4, F::kSerialSocket, kParserSerialBase,      u"Sensor01", true,  IDS_PREFIX_SENSOR_MODULE,   false, false, 2,     &SensorsSerialBase};
// A file family: no A0 source, so no lines and no A0 value, and no sensor table either, so
// WriteSensors writes nothing.
const F kFamilyNovotronicUsb{           3, F::kFile,         kParserSerialBase,      nullptr,     false, IDS_PREFIX_NOVOTRONIC_USB,  false, false, 1,     nullptr};
const F kFamilyProfitronic{             3, F::kSerialSocket, kParserProfitronic,     u"Sensor01", true,  IDS_PREFIX_PROFITRONIC,     false, true,  kNone, &SensorsProfitronic};
// The sensor column is null because the three leaves of this family have different tables;
// CDeviceZaredProfitronicPlus overrides WriteSensors and asks the leaf.
const F kFamilyProfitronicPlus{         3, F::kDot,          kParserProfitronicPlus, u"Sensor01", true,  IDS_PREFIX_PROFITRONIC_PLUS, true, true,  kNone, nullptr};
// The A0 source is null although this family has an A0 value: CDeviceZaredSteelCo writes it with
// its own settings. The null still keeps WriteLines from writing lines.
const F kFamilySteelCo{                 3, F::kSerialSocket, kParserSteelCo,         nullptr,     true,  IDS_PREFIX_STEELCO,         true,  false, 1,     &SensorsSteelCo};
const F kFamilySterilizer{              2, F::kSerialSocket, kParserByteBus,         nullptr,     true,  IDS_PREFIX_STERILIZER,      true,  false, kNone, &SensorsSterilizer};
const F kFamilySterilizerUsb{           2, F::kFile,         kParserRegEx,           nullptr,     false, IDS_PREFIX_STERILIZER_USB,  true,  false, kNone, nullptr};
const F kFamilyCube{                    2, F::kFile,         kParserLiLa,            nullptr,     true,  IDS_PREFIX_CUBE,            true,  false, kNone, &SensorTableCube};
const F kFamilyKsPrinter{               3, F::kSerialSocket, kParserKs,              nullptr,     false, IDS_PREFIX_KS,              true,  false, kNone, nullptr};
// Equal to the printer row above except for the transport, so a change to the parser or prefix of
// one probably concerns the other.
const F kFamilyKsUsb{                   3, F::kFile,         kParserKs,              nullptr,     false, IDS_PREFIX_KS,              true,  false, kNone, nullptr};
// clang-format on

namespace {

// Property ids inside the serial parameter section. They have meaning only together with that
// section's class id.
constexpr ULONG kSerialBaudRate = 5;
constexpr ULONG kSerialParity = 7;
constexpr ULONG kSerialHandShaking = 9;
constexpr ULONG kSerialControlLines = 10;
// An id in the Dot parameter section, which is numbered separately from the serial one.
constexpr ULONG kDotMachineType = 6;

// The texts a file transport recognises a device's files by.
constexpr const char* kSnifferNovotronic =
    "G7781\tG7782\tG7804\tG7830\tG7831\tG7862\tG7881\tG7882\tG7883\tG7884\tG7891\tG7892\tG7893\tMASCHINE";
constexpr const char* kSnifferSterilizer = "Zared PS";
// The entries are separated by tabs because the texts themselves contain spaces, as in "PG 8581".
constexpr const char* kSnifferKs = "PG 8581\tPG 8582\tPG 8583\tPG 8591\tPG 8592\tPG 8593\t<Typenschild";
// The folder "Kelo" in the root of any drive.
constexpr const char* kAnyDriveKelo = "?:\\Kelo";

// Does nothing without a connection. The temporary CComBSTR lives until the end of the full
// expression, so its m_str stays valid throughout the call but must not be kept in a variable.
void SetProtocol(const CKeloStorage& connection, LPCSTR clsid) {
  if (connection.IsValid()) CKeloStoreDeviceConnection(connection).SetProtocolClassIdText(CComBSTR(clsid).m_str);
}

// The defaults of the USB models: a drive with enciphered files, recognised by their texts.
void WriteUsbDefaults(CKeloStoreDeviceConnectionParametersFile& file, LPCSTR sniffer) {
  // Adds a bit and keeps the strategy bits already stored: 1 becomes 3, and 3 stays 3. The other
  // settings are overwritten, so running this twice gives the same result as running it once.
  file.SetStrategy(file.GetStrategy() | 2);
  file.SetMainPath(kAnyDriveKelo);
  file.SetMask("MI*.*");
  file.SetType(3);
  file.SetEncryption(1);
  file.SetSniffer(sniffer);
}

}  // namespace

// The transport bit is tested first, so for a family without it ClsidOf is not called and clsid
// stays untouched. With transports 1, the test 1 & 1 passes here and in GetSocketClsid, while 1 &
// 2 and 1 & 4 fail for file and Dot.
bool CDeviceZaredLocal::GetSerialClsid(GUID& clsid) {
  return (family_.transports & F::kSerialSocket) != 0 && ClsidOf(kClsidSerial, clsid);
}
// Tests the same bit as the serial method, so a family offers both transports or neither.
bool CDeviceZaredLocal::GetSocketClsid(GUID& clsid) {
  return (family_.transports & F::kSerialSocket) != 0 && ClsidOf(kClsidSocket, clsid);
}
bool CDeviceZaredLocal::GetFileClsid(GUID& clsid) {
  return (family_.transports & F::kFile) != 0 && ClsidOf(kClsidFile, clsid);
}
bool CDeviceZaredLocal::GetDotClsid(GUID& clsid) {
  return (family_.transports & F::kDot) != 0 && ClsidOf(kClsidDot, clsid);
}

// The base describes the entries first and the row then decides which are shown, so the base call
// has to stay at the top.
void CDeviceZaredLocal::DescribeInformation(InfoDescription& description) {
  CDeviceZared::DescribeInformation(description);
  description[Info::kDeviceName].shown = true;
  description[Info::kType].shown = true;
  description[Info::kCycleCounter].shown = family_.cycleCounter;
  description[Info::kAlarm].shown = family_.alarm;
  // Leaves the variant entry as the base described it. The marker has all bits set, so 0 remains
  // usable as a real variant.
  if (family_.variant == ZaredLocalFamily::kNoVariant) return;
  // Replaces the whole entry, not just its value. The entry is present in the description while
  // its display flag is spdInvisible; for the sensor module the value is 2.
  description[Info::kVariant] = {.shown = true,
                                 .value = InfoValue::Unsigned(family_.variant, true),
                                 .look = {.display = spdInvisible, .control = spcStatic, .type = sptNumber}};
}

HRESULT CDeviceZaredLocal::WriteSensors(const CKeloStorage& storage) {
  // A null function pointer means that the row has no table, which counts as success.
  if (family_.sensors != nullptr) WriteSensorTable(storage, family_.sensors(), false);
  return S_OK;
}

// Lines depend on the A0 source: without one the base is not called and nothing is written.
HRESULT CDeviceZaredLocal::WriteLines(const CKeloStorage& storage) {
  return family_.a0Source != nullptr ? CDeviceZared::WriteLines(storage) : S_OK;
}

// Follows the same rule as WriteLines. A family with its own A0 settings overrides this method and
// so bypasses the test.
HRESULT CDeviceZaredLocal::WriteCalculatedValues(const CKeloStorage& storage) {
  return family_.a0Source != nullptr ? CDeviceZared::WriteCalculatedValues(storage) : S_OK;
}

// An invalid device gives an empty storage, so callers have a single IsValid check to make on the
// result.
CKeloStorage CDeviceZaredLocal::Connection(const CKeloStorage& device) {
  return device.IsValid() ? device.GetStorage(kClassConnection) : CKeloStorage();
}

// Goes from device to connection to section and stops at the first one that is invalid. The empty
// storage it then returns can be passed straight to SetExisting.
CKeloStorage CDeviceZaredLocal::ConnectionSection(const CKeloStorage& device, LPCSTR classId) {
  CKeloStorage connection = Connection(device);
  return connection.IsValid() ? connection.GetStorage(classId) : CKeloStorage();
}

void CDeviceZaredLocal::SetExisting(const CKeloStorage& section, ULONG id, ULONG value) {
  if (!section.IsValid()) return;
  // With sofNoCreate a missing property is not added, so a connection gains no parameter that its
  // transport did not set up.
  CKeloProperty property = section.GetProperty(id, sofNoCreate);
  if (property.IsValid()) property.SetValueULong(value, false, true);
}

// --- Connection defaults, written straight into the device's connection ----------------

HRESULT CDeviceZaredNovotronic::ApplyConnectionDefaultsToDevice(const CKeloStorage& storage) {
  // Without a serial parameter section the lookup gives an empty storage and SetExisting returns
  // at once; the method still reports success.
  SetExisting(ConnectionSection(storage, kClassSerialParameters), kSerialHandShaking, 1);
  return S_OK;
}

HRESULT CDeviceZaredProfitronic::ApplyConnectionDefaultsToDevice(const CKeloStorage& storage) {
  // The protocol belongs to the connection itself and is set even when the serial section, and
  // with it the baud rate and parity, is absent.
  SetProtocol(Connection(storage), kProtocolProfitronic);
  CKeloStorage serial = ConnectionSection(storage, kClassSerialParameters);
  SetExisting(serial, kSerialBaudRate, 4);
  SetExisting(serial, kSerialParity, 2);
  return S_OK;
}

// Brings a stored device up to the current settings. Without a connection it returns before the
// alarm entry is reached, so that entry is written only for devices that have one.
void CDeviceZaredProfitronic::UpdateExtras(const CKeloStorage& storage) {
  CKeloStorage connection = Connection(storage);
  if (!connection.IsValid()) return;
  CKeloProperty transport = connection.GetProperty(kPropConnectionTransport, sofNoCreate);
  // Only a transport that still carries the earlier socket id is replaced; a serial connection or
  // one with another id keeps its choice. GetSocketClsid must succeed before the new text is
  // stored.
  if (transport.IsValid() && kelo::com::IsSameGuid(transport.Build().GetString(), kClsidSocketEarlier)) {
    GUID socket{};
    if (GetSocketClsid(socket)) transport.SetValueString(GuidText(socket), false, true);
  }
  SetProtocol(connection, kProtocolProfitronic);
  // The storage needs no check of its own here: Connection returns a valid result only for a valid
  // device.
  CKeloStorage information = storage.GetStorage(kClassInformation);
  if (information.IsValid()) WriteInfoEntry(Info::kAlarm, information.CreateProperty(kInfoAlarm));
}

HRESULT CDeviceZaredSteelCo::ApplyConnectionDefaultsToDevice(const CKeloStorage& storage) {
  CKeloStorage serial = ConnectionSection(storage, kClassSerialParameters);
  SetExisting(serial, kSerialBaudRate, 4);
  // The section may be invalid, and unlike SetExisting this code uses the property itself, so both
  // section and property are checked.
  CKeloProperty baud = serial.IsValid() ? serial.GetProperty(kSerialBaudRate, sofNoCreate) : CKeloProperty();
  // Clears the lowest flag bit and keeps the others: 7 becomes 6, and 6 stays 6.
  if (baud.IsValid()) baud.SetFlags(baud.GetFlags() & ~ULONG(1));
  return S_OK;
}

HRESULT CDeviceZaredSterilizer::ApplyConnectionDefaultsToDevice(const CKeloStorage& storage) {
  SetProtocol(Connection(storage), kProtocolByteBusPs);
  // The control lines are written only where the serial section already has that property, whereas
  // the protocol above needs just a connection.
  SetExisting(ConnectionSection(storage, kClassSerialParameters), kSerialControlLines, 2);
  return S_OK;
}

HRESULT CDeviceZaredKsPrinter::ApplyConnectionDefaultsToDevice(const CKeloStorage& storage) {
  SetProtocol(Connection(storage), kProtocolPrinter);
  return S_OK;
}

HRESULT CDeviceZaredProfitronicPlus::ApplyConnectionDefaultsToDevice(const CKeloStorage& storage) {
  // The leaf supplies the number through GetMachineType: 0 for 852x, 1 for 8535 and 2 for 8536.
  SetExisting(ConnectionSection(storage, kClassDotParameters), kDotMachineType, GetMachineType());
  return S_OK;
}

HRESULT CDeviceZaredNovotronicUsb::ApplyConnectionDefaultsToDevice(const CKeloStorage& storage) {
  CKeloStorage section = ConnectionSection(storage, kClassFileParameters);
  // The file wrapper is built only on a valid section; without one there are no file settings to
  // fill in.
  if (!section.IsValid()) return S_OK;
  CKeloStoreDeviceConnectionParametersFile file(section);
  WriteUsbDefaults(file, kSnifferNovotronic);
  return S_OK;
}

// Repeats the defaults during an update. Path, mask, type, encryption and sniffer are set again,
// so other values stored there are replaced at that point.
void CDeviceZaredNovotronicUsb::UpdateExtras(const CKeloStorage& storage) { ApplyConnectionDefaultsToDevice(storage); }

HRESULT CDeviceZaredSterilizerUsb::ApplyConnectionDefaultsToDevice(const CKeloStorage& storage) {
  CKeloStorage section = ConnectionSection(storage, kClassFileParameters);
  if (!section.IsValid()) return S_OK;
  CKeloStoreDeviceConnectionParametersFile file(section);
  WriteUsbDefaults(file, kSnifferSterilizer);
  return S_OK;
}

// Receives the file parameters ready to use, so it has no connection or section to look up, unlike
// the two USB classes above.
HRESULT CDeviceZaredKsUsb::SetFileDefaults(CKeloStoreDeviceConnectionParametersFile& file) {
  WriteUsbDefaults(file, kSnifferKs);
  return S_OK;
}

HRESULT CDeviceZaredCube::SetFileDefaults(CKeloStoreDeviceConnectionParametersFile& file) {
  // Assigns the strategy outright, dropping other bits, whereas the properties on the next line
  // keep theirs and gain bit 4.
  file.SetStrategy(1);
  file.SetProperties(file.GetProperties() | 4);
  file.SetMask("*.htm");
  return S_OK;
}

// --- Sensors, values and evaluations of single families -----------------------------

HRESULT CDeviceZaredProfitronicPlus::WriteSensors(const CKeloStorage& storage) {
  // Takes the place of the row's null sensor function: the table comes from the virtual GetSensors
  // of the leaf.
  WriteSensorTable(storage, GetSensors(), false);
  return S_OK;
}

std::span<const SensorTableRow> CDeviceZaredProfitronicPlus852x::GetSensors() const {
  return SensorsProfitronicPlus852x();
}
std::span<const SensorTableRow> CDeviceZaredProfitronicPlus8535::GetSensors() const {
  return SensorsProfitronicPlus8535();
}
std::span<const SensorTableRow> CDeviceZaredProfitronicPlus8536::GetSensors() const {
  return SensorsProfitronicPlus8536();
}

// SteelCo's own A0 value reads the first temperature, with a finer tolerance.
HRESULT CDeviceZaredSteelCo::WriteCalculatedValues(const CKeloStorage& storage) {
  // The source sensor is given here because the family row has none; the inherited method would
  // see that null and write nothing.
  A0Look look;
  look.source = u"Sensor01";
  look.nameUi = 0;
  look.heatResistanceUi = 8;
  look.tolerance = 0.5;
  return WriteA0Value(storage, look);
}

HRESULT CDeviceZaredSterilizer::WriteEvaluations(const CKeloStorage& storage) {
  CKeloStorage section = CreateSection(storage, kNameEvaluations, kClassEvaluations);
  // E_FAIL is returned when the section or the evaluation cannot be created. In the second case
  // the caption has already been written and stays in the section.
  if (!section.IsValid()) return E_FAIL;
  Describe(section.CreateProperty(kPropCaption),
           {.name = IDS_CAPTION_EVALUATIONS, .display = spdTitle | spdDevice | spdRecord | spdPrint});
  CPropEvaluationSaturatedSteam steam;
  if (!steam.Create(u"Evaluation", u"01", section)) return E_FAIL;
  steam.SetNameId(IDS_EVALUATION_STEAM);
  steam.SetKey(kChannelSaturatedSteamWide);
  steam.SetIndex(0);
  steam.SetFlags(4);
  steam.SetDisplayName(IDS_EVALUATION_NAME, IDS_EVALUATION_STEAM);
  steam.SetType(IDS_EVALUATION_TYPE, 0, IDS_EVALUATION_TYPE_LIST);
  steam.SetUnit(IDS_SENSOR_UNIT, 0, IDS_UNITS_TEMPERATURE);
  steam.SetColor(IDS_SENSOR_COLOR, 0x800080);
  steam.SetShow(IDS_SENSOR_SHOW, true, IDS_SENSOR_SHOW_LIST);
  steam.SetRange(0, IDS_RANGE_TEMPERATURE, 0, 170);
  // The sensor is referred to by its name, so the name has to match an entry in this family's
  // sensor table.
  steam.SetSourceSensor(u"Sensor02");
  return S_OK;
}

}  // namespace kelo::devices::zared
