/*
 * Describes one device family as constant data and hands it to the framework through ModelTable
 * and Models. The model row points to the family, which brings together maker, parser, file
 * transport, category and sensor table. Everything is built at compile time, so supporting another
 * model is a matter of adding rows.
 */
#include "devices/gerl_dental/gerl_dental_models.h"

#include "platform/contracts/parser_ids.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::gerl_dental {

using kelo::parsers::CLSID_ComParserWnHLiLa;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

// The module is looked up by name in the shell module table, so the string must match an entry
// there.
constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_gerl_dental_generic")].clsid,
                              .device_id_read_only = true};

constexpr const char* kParserLiLa = kGuidText<CLSID_ComParserWnHLiLa>.text;

// The kinds mask adds conductivity and time to the basic kinds, although the sensor table below
// lists only a temperature and a pressure.
constexpr TableWriterBuild kBuild = {
    .named = 2, .kinds_mask = kBasicKinds | KindBit(kConductivity) | KindBit(kTime)};
constexpr ULONG kBar = 2;

// clang-format off
constexpr SensorTableRow kLiLaSensors[] = {
    {"Sensor01", u"{990469F0-1605-46B0-9EDC-740154A15517}", 0.01, 30803, kTemperature, 0, 0, 170, 0x0000FF},
    {"Sensor02", u"{990469F1-1605-46B0-9EDC-740154A15517}", 0.0001, 30850, kPressure, kBar, -1, 3, 0xFF0000},
};
// clang-format on

// The strategy is replaced: the folder is searched recursively, without
// change notification.
constexpr ULONG kRecursive = 1;
constexpr ULONG kUseMarkerFile = 4;
// Only files matching "*.htm" are taken, and the marker file bit is set alongside the recursive
// strategy.
constexpr ShellFamily kLiLaShell = {.file = {.strategy = kRecursive, .properties_bits = kUseMarkerFile, .mask = "*.htm"}};

constexpr ULONG kAutoclave = 2;
constexpr FamilySpec kLiLa = {.create = shell::Create<kLiLaShell>, .maker = &kMaker, .parser = kParserLiLa,
                              .transports = kFile, .category = kAutoclave,
                              .sensors = {.table = kLiLaSensors, .build = &kBuild}};

constexpr ModelSpec kModels[] = {
    {.id = "{7C1D3787-476F-437D-9427-D7EC9C49FA43}", .family = &kLiLa, .prefix = 2041, .type = 2043},
};

// Has static storage, as kModels does, so the spans returned below stay valid for as long as the
// module is loaded.
constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::gerl_dental
