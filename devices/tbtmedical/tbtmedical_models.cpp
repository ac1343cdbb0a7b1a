#include "devices/tbtmedical/tbtmedical_models.h"

#include "platform/contracts/parser_ids.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::tbtmedical {

using kelo::parsers::CLSID_ComParserTbtPlusTeam;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_tbtmedical_generic")].clsid};

constexpr const char* kParserPlusTeam = kGuidText<CLSID_ComParserTbtPlusTeam>.text;

constexpr TableWriterBuild kBuild = {
    .named = 2, .kinds_mask = kBasicKinds | KindBit(kConductivity) | KindBit(kTime)};
constexpr ULONG kMbar = 3;

// clang-format off
constexpr SensorTableRow kPlusTeamSensors[] = {
    {"Sensor01", u"{EA00E5C0-1C1B-42C9-BD30-BA8B4A6C0474}", 0.1, 30803, kTemperature, 0, 0, 170, 0x0000FF},
    {"Sensor02", u"{EA00E5C1-1C1B-42C9-BD30-BA8B4A6C0474}", 1.0, 30850, kPressure, kMbar, 0, 4000, 0xFF0000},
};
// clang-format on

constexpr ShellFamily kPlusTeamShell = {};

constexpr ULONG kAutoclave = 2;
constexpr FamilySpec kPlusTeam = {.create = shell::Create<kPlusTeamShell>, .maker = &kMaker,
                                  .parser = kParserPlusTeam, .transports = kSerial | kSocket,
                                  .category = kAutoclave, .sensors = {.table = kPlusTeamSensors, .build = &kBuild}};

constexpr ModelSpec kModels[] = {
    {.id = "{E2889837-CA58-4831-ABD2-C5D7158D477F}", .family = &kPlusTeam, .prefix = 2041, .type = 2043},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::tbtmedical
