/*
 * Describes six washer models as constant rows and builds the module's model table from them at
 * compile time. Each model row points to one of three families, and a family brings together the
 * parser, the transports, the shared maker and, for one of them, the sensors. Every family creates
 * the same device class, whose single override unlocks four serial parameters in a connection's
 * storage. The two functions at the end hand out the finished table and the raw rows.
 */
#include "devices/bht/bht_models.h"

#include "platform/contracts/device_ids.h"
#include "platform/contracts/parser_ids.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::bht {

using kelo::parsers::CLSID_ComParserBhtAncient;
using kelo::parsers::CLSID_ComParserBhtGeneric;
using kelo::parsers::CLSID_ComParserBhtXml;
using kelo::corelib::CKeloStorage;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_bht_generic")].clsid,
                              .company = 2001, .device_id_read_only = true};

// These pointers refer to constants with static storage, so the family rows can keep them without
// owning a copy.
constexpr const char* kParserGeneric = kGuidText<CLSID_ComParserBhtGeneric>.text;
constexpr const char* kParserAncient = kGuidText<CLSID_ComParserBhtAncient>.text;
constexpr const char* kParserXml = kGuidText<CLSID_ComParserBhtXml>.text;

constexpr UINT kPt100 = 30152;
constexpr UINT kPressureSensor = 30160;
constexpr ULONG kMbar = 3;

// Fixes what the temperature sensors share, so their rows differ only in key, text ids, GUID and
// colour. Sensor01, for example, takes label 1201 and name 1401 from the module's string table.
constexpr SensorRow Temperature(const char* key, UINT label, const char16_t* id, UINT name, ULONG colour) {
  return {key, label, id, name, kPt100, kTemperature, 0, 0.1, colour, 0, 180};
}
// Same layout as Temperature, but with the unit kMbar, 1.0 in place of 0.1 and an upper end of
// 1600 in place of 180.
constexpr SensorRow Pressure(const char* key, UINT label, const char16_t* id, UINT name, ULONG colour) {
  return {key, label, id, name, kPressureSensor, kPressure, kMbar, 1.0, colour, 0, 1600};
}

// clang-format off
constexpr SensorRow kXmlSensors[] = {
    Temperature("Sensor01", 1201, u"{6ADBAC40-4689-46D2-8245-3C3429511209}", 1401, 0x0000FF),
    Temperature("Sensor02", 1202, u"{6ADBAC41-4689-46D2-8245-3C3429511209}", 1402, 0x00FF00),
    Temperature("Sensor03", 1203, u"{6ADBAC42-4689-46D2-8245-3C3429511209}", 1403, 0x00FFFF),
    Pressure("Sensor04", 1204, u"{6ADBAC43-4689-46D2-8245-3C3429511209}", 1404, 0xFF0000),
    Pressure("Sensor05", 1205, u"{6ADBAC44-4689-46D2-8245-3C3429511209}", 1405, 0xFF8000),
};
// clang-format on

// Serial properties the user may change; their values stay the
// transport's.
constexpr ULONG kSerialBaudRate = 5;
// The module's test writes these ids as the plain numbers 5 to 8, so a change here has to be made
// there too.
constexpr ULONG kSerialDataBits = 6;
constexpr ULONG kSerialParity = 7;
constexpr ULONG kSerialStopBits = 8;

// In place of the per-kind defaults: the serial line's parameters are made
// editable, and socket and trace connections stay as their transports wrote
// them.
class CInnovaDevice : public shell::CShellDevice {
 public:
  using CShellDevice::CShellDevice;

  HRESULT ApplyConnectionDefaultsToDevice(const CKeloStorage& storage) override {
    CKeloStorage serial = ParametersOf(ConnectionOf(storage), kClassSerialParameters);
    // A connection without serial parameters is a normal case and not a failure, so it reports
    // success and nothing is written.
    if (!serial.IsValid()) return S_OK;
    for (ULONG id : {kSerialBaudRate, kSerialDataBits, kSerialParity, kSerialStopBits}) ClearReadOnly(serial, id);
    return S_OK;
  }
};

constexpr ShellFamily kPlainShell = {};

constexpr ULONG kWasher = 3;
// Builds the two families that differ only in their parser. Both switch the display off and list
// no sensors.
constexpr FamilySpec Innova(const char* parser) {
  return {.create = shell::CreateAs<kPlainShell, CInnovaDevice>, .maker = &kMaker, .parser = parser,
          .transports = kSerial | kSocket, .category = kWasher, .display = false};
}
constexpr FamilySpec kGeneric = Innova(kParserGeneric);
constexpr FamilySpec kAncient = Innova(kParserAncient);
constexpr FamilySpec kXml = {.create = shell::CreateAs<kPlainShell, CInnovaDevice>, .maker = &kMaker,
                             .parser = kParserXml, .transports = kSerial | kSocket, .category = kWasher,
                             .sensors = {.rows = kXmlSensors}};

constexpr UINT kPrefix = 2000;  // "BHT - "

// Each .type is a text id, so a new row needs an entry in kBhtStrings, and the catalogue test's
// count of six must follow.
constexpr ModelSpec kModels[] = {
    {.id = "{249D0553-427B-45F7-A1D5-6A674711FC8D}", .family = &kGeneric, .prefix = kPrefix, .type = 2002},
    {.id = "{719D62AE-3F35-43B5-93D2-84C5C9DCD560}", .family = &kGeneric, .prefix = kPrefix, .type = 2102},
    {.id = "{AE21E7D8-CE8B-4774-AB57-F212DED829FE}", .family = &kGeneric, .prefix = kPrefix, .type = 2202},
    {.id = "{0C6D5AA0-79CC-4327-A3D4-8CCED4C46F6D}", .family = &kGeneric, .prefix = kPrefix, .type = 2302},
    {.id = "{9644400C-D28B-4B38-A5D6-A74A8A129D2B}", .family = &kAncient, .prefix = kPrefix, .type = 2402},
    {.id = "{2A9A6F6E-5324-489F-A7DD-AA51626872CB}", .family = &kXml, .prefix = kPrefix, .type = 2502},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

// The span views a constant with static storage, so callers may keep it. The header passes this
// function's address as a template argument to the COM class, so its signature must stay in step
// with that use.
std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::bht
