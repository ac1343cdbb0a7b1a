/*
 * Describes a single file-read autoclave model with two sensors and builds its table at compile
 * time. The model row points at the family, which brings together maker, parser, link and sensor
 * rows. The two functions at the end return views of this static data, so callers own nothing and
 * the spans stay valid while the program runs.
 */
#include "devices/lautenschlaeger/lautenschlaeger_models.h"

#include "platform/contracts/parser_ids.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::lautenschlaeger {

using kelo::parsers::CLSID_ComParserLautenschlaegerGeneric;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_lautenschlaeger_generic")].clsid,
                              .company = 2001, .device_id_read_only = true};

constexpr const char* kParserGeneric = kGuidText<CLSID_ComParserLautenschlaegerGeneric>.text;

// Text id used by the temperature row; the pressure row takes the next constant.
constexpr UINT kPt100 = 30152;
constexpr UINT kPressureSensor = 30160;
// Position of hPa in the pressure unit list, counted from 0.
constexpr ULONG kHPa = 0;

// clang-format off
constexpr SensorRow kBlaueSerieSensors[] = {
    {"Sensor01", 1201, u"{DE0A3520-C687-42AB-A876-BEC5C1391220}", 2201, kPt100, kTemperature, 0, 0.1, 0x0000FF, 0, 160},
    {"Sensor02", 1202, u"{DE0A3521-C687-42AB-A876-BEC5C1391220}", 2202, kPressureSensor, kPressure, kHPa, 1.0, 0xFF0000, 0, 4000},
};
// clang-format on

constexpr ShellFamily kBlaueSerieShell = {};

constexpr ULONG kAutoclave = 2;
// With kFile as the only transport, the model offers no serial or socket link.
constexpr FamilySpec kBlaueSerie = {.create = shell::Create<kBlaueSerieShell>, .maker = &kMaker,
                                    .parser = kParserGeneric, .transports = kFile, .category = kAutoclave,
                                    .sensors = {.rows = kBlaueSerieSensors}};

constexpr ModelSpec kModels[] = {
    {.id = "{927EE4A7-343D-48BB-9A1A-186D78F16826}", .family = &kBlaueSerie, .prefix = 2000, .type = 2002},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::lautenschlaeger
