#include "devices/tecnogaz/tecnogaz_models.h"

#include <limits>
#include <vector>

#include "platform/contracts/parser_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/shared_colours.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::tecnogaz {

using kelo::parsers::CLSID_ComParserTecnoGazRegEx;
using kelo::parsers::CLSID_ComParserTecnoGazRest;
using kelo::protocols::CLSID_ComProtocolHttpTecnoGazAura;
using kelo::corelib::CKeloStorage;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_tecnogaz_generic")].clsid,
                              .company = 2001};

constexpr const char* kParserRegEx = kGuidText<CLSID_ComParserTecnoGazRegEx>.text;
constexpr const char* kParserRest = kGuidText<CLSID_ComParserTecnoGazRest>.text;
constexpr const char* kProtocolAura = kGuidText<CLSID_ComProtocolHttpTecnoGazAura>.text;

// --- EUROPA B XP ------------------------------------------------------------------------------------

// clang-format off
constexpr SensorRow kEuropaSensors[] = {
    {"Sensor01", 30701, u"{0B427480-3679-43A4-8F67-38CFC6122FC4}", 30803, 30152, kTemperature, 0, 0.1, 0x0000FF, 0, 180},
    {"Sensor02", 30702, u"{0B427481-3679-43A4-8F67-38CFC6122FC4}", 30850, 30160, kPressure, 2, 0.001, 0xFF0000, -1, 3,
     true, -1},
};
// clang-format on

// 600 baud, 7 data bits, even parity, 1.5 stop bits; all but the rate editable.
constexpr ParameterValue kEuropaSerial[] = {{.id = 8, .value = 1, .clear_read_only = true},
                                            {.id = 7, .value = 2, .clear_read_only = true},
                                            {.id = 6, .value = 2, .clear_read_only = true},
                                            {.id = kSerialBaudRate, .value = 2}};
constexpr ReplacedConnectionDefaults kEuropaDefaults = {.serial = kEuropaSerial};

constexpr ShellFamily kEuropaShell = {};
constexpr FamilySpec kEuropa = {.create = shell::Create<kEuropaShell>, .maker = &kMaker, .parser = kParserRegEx,
                                .transports = kSerial | kSocket, .category = 2,
                                .sensors = {.rows = kEuropaSensors}, .connection_defaults = &kEuropaDefaults};

// --- Aura X -----------------------------------------------------------------------------------------

constexpr TableWriterBuild kAuraBuild = {
    .named = 15,
    .kinds_mask = KindBit(kTemperature) | KindBit(kPressure) | KindBit(kConductivity) | KindBit(kPower) |
                  KindBit(kVoltage) | KindBit(kCurrent) | KindBit(kVolume)};

constexpr ULONG kUnset = kUnsetNumber;

// Colours before shading; rows that share one are told apart by Lighten.
// clang-format off
constexpr SensorTableRow kAuraSensors[] = {
    {"Sensor01", u"{00E0D470-76B7-45DC-8DC1-9C5015FC3582}", 0.1, 2200, kTemperature, 0, 0, 210, 0x0000FF, kUnset, kUnset, kUnset, true},
    {"Sensor02", u"{00E0D471-76B7-45DC-8DC1-9C5015FC3582}", 0.1, 2201, kTemperature, 0, 0, 210, 0x0000FF, kUnset, kUnset, kUnset, false},
    {"Sensor03", u"{00E0D472-76B7-45DC-8DC1-9C5015FC3582}", 0.1, 2202, kTemperature, 0, 0, 210, 0x0000FF, kUnset, kUnset, kUnset, false},
    {"Sensor04", u"{00E0D473-76B7-45DC-8DC1-9C5015FC3582}", 1, 2203, kPressure, 3, -1000, 3000, 0xFF0000, kUnset, kUnset, kUnset, true},
    {"Sensor05", u"{00E0D474-76B7-45DC-8DC1-9C5015FC3582}", 0.01, 2204, kVoltage, 1, 100, 300, 0x00FFFF, kUnset, kUnset, kUnset, false},
    {"Sensor06", u"{00E0D475-76B7-45DC-8DC1-9C5015FC3582}", 1, 2205, kPower, 0, 0, 14000, 0xC0C0C0, kUnset, kUnset, kUnset, false},
    {"Sensor07", u"{00E0D476-76B7-45DC-8DC1-9C5015FC3582}", 1, 2206, kPower, 0, 0, 14000, 0xC0C0C0, kUnset, kUnset, kUnset, false},
    {"Sensor08", u"{00E0D477-76B7-45DC-8DC1-9C5015FC3582}", 1, 2207, kPower, 0, 0, 14000, 0xC0C0C0, kUnset, kUnset, kUnset, false},
    {"Sensor09", u"{00E0D478-76B7-45DC-8DC1-9C5015FC3582}", 1, 2208, kPower, 0, 0, 14000, 0xC0C0C0, kUnset, kUnset, kUnset, false},
    {"Sensor10", u"{00E0D479-76B7-45DC-8DC1-9C5015FC3582}", 1, 2209, kPower, 0, 0, 14000, 0xC0C0C0, kUnset, kUnset, kUnset, false},
    {"Sensor11", u"{00E0D47A-76B7-45DC-8DC1-9C5015FC3582}", 0.1, 2210, kCurrent, 0, 0, 100, 0x1E69D2, kUnset, kUnset, kUnset, false},
    {"Sensor12", u"{00E0D47B-76B7-45DC-8DC1-9C5015FC3582}", 0.1, 2211, kCurrent, 0, 0, 100, 0x1E69D2, kUnset, kUnset, kUnset, false},
    {"Sensor13", u"{00E0D47C-76B7-45DC-8DC1-9C5015FC3582}", 0.1, 2212, kCurrent, 0, 0, 100, 0x1E69D2, kUnset, kUnset, kUnset, false},
    {"Sensor14", u"{00E0D47D-76B7-45DC-8DC1-9C5015FC3582}", 0.1, 2213, kConductivity, 0, 0, 4000, 0x00FF00, kUnset, kUnset, kUnset, true},
    {"Sensor15", u"{00E0D47E-76B7-45DC-8DC1-9C5015FC3582}", 1, 2214, kVolume, 3, 0, 1000, 0x9314FF, kUnset, kUnset, kUnset, false},
};
// clang-format on

// The Aura writes its table with shared colours shaded; the copy is made
// once, on first use, and never changes after.
class CDeviceTecnoGazRestAura : public shell::CShellDevice {
 public:
  using CShellDevice::CShellDevice;

  HRESULT WriteSensors(const CKeloStorage& storage) override {
    static const std::vector<SensorTableRow> shaded = shell::ShadeSharedColours(kAuraSensors);
    return kit::WriteSensors(storage, {.table = shaded, .build = &kAuraBuild}, false, Model().scale);
  }
};

// The host of the maker's cloud service is the administrator's setting; the
// token (protocol property 21) is kept sealed by the store model.
constexpr ShellFamily kAuraShell = {
    .network = {.socket = {.link_caption = true, .port = "443", .mode = 6, .flags = 0x4 | 0x8,
                           .cloud_host_of = "TecnoGaz", .display_attributes = true, .protocol_parameters = 0x1720,
                           .force_protocol_parameters = true, .protocol_language = true},
                .every_protocol = kProtocolAura},
    .alarm = true};
constexpr FamilySpec kAura = {.create = shell::CreateAs<kAuraShell, CDeviceTecnoGazRestAura>, .maker = &kMaker,
                              .parser = kParserRest, .transports = kSocket, .category = 2,
                              .sensors = {.table = kAuraSensors, .build = &kAuraBuild}};

constexpr ModelSpec kModels[] = {
    {.id = "{89D0412B-15DB-4056-9D4F-52FBF57BD7B0}", .family = &kEuropa, .prefix = 2010, .type = 2012},
    {.id = "{413282DF-8AD7-4967-BA46-607404CEE6BC}", .family = &kAura, .prefix = 2020, .type = 2022, .variant = 0},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::tecnogaz
