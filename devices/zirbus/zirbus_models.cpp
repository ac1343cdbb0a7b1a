#include "devices/zirbus/zirbus_models.h"

#include "platform/contracts/parser_ids.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::zirbus {

using kelo::parsers::CLSID_ComParserZirbusGeneric;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_zirbus_generic")].clsid,
                              .company = 2001};

constexpr const char* kParserZirbus = kGuidText<CLSID_ComParserZirbusGeneric>.text;

// This module's table writer names six positions and knows temperatures and
// pressures.
constexpr TableWriterBuild kBuild = {.named = 6, .kinds_mask = kBasicKinds};
constexpr ULONG kPt100 = 30152;
constexpr ULONG kMbar = 3;

// clang-format off
constexpr SensorTableRow kSensors[] = {
    {"Sensor01", u"{1D3A74F0-2FD8-4156-923F-8145B0A85319}", 0.1, 2201, kTemperature, 0, 0, 170, 0x0080FF, kUnsetNumber, kPt100},
    {"Sensor02", u"{1D3A74F1-2FD8-4156-923F-8145B0A85319}", 0.1, 2202, kTemperature, 0, 0, 170, 0x0000FF, kUnsetNumber, kPt100},
    {"Sensor03", u"{1D3A74F2-2FD8-4156-923F-8145B0A85319}", 0.1, 2203, kTemperature, 0, 0, 170, 0x00FFFF, kUnsetNumber, kPt100},
    {"Sensor04", u"{1D3A74F3-2FD8-4156-923F-8145B0A85319}", 1.0, 2204, kPressure, kMbar, 0, 3600, 0xFF0000},
};
// clang-format on

// IAPWS, from the chamber pressure.
constexpr EvaluationSpec kSteam = {.type_index = 1, .colour = 0x800080, .minimum = 0, .maximum = 200,
                                   .source = u"Sensor04"};

constexpr ShellFamily kPlainShell = {};

constexpr FamilySpec kAutoclave = {.create = shell::Create<kPlainShell>, .maker = &kMaker, .parser = kParserZirbus,
                                   .transports = kSerial | kSocket, .category = 2,
                                   .sensors = {.table = kSensors, .build = &kBuild}, .evaluation = &kSteam};

constexpr UINT kPrefix = 2110;  // "ZIR -"

constexpr ModelSpec kModels[] = {
    {.id = "{B9210E58-9C7F-49CA-A095-987C792EAA5B}", .family = &kAutoclave, .prefix = kPrefix, .type = 2111},
    {.id = "{D74AC517-FE92-4562-9977-1F7A93F415AD}", .family = &kAutoclave, .prefix = kPrefix, .type = 2112},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::zirbus
