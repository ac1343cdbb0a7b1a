#include "devices/certoclav/certoclav_models.h"

#include "platform/contracts/parser_ids.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::certoclav {

using kelo::parsers::CLSID_ComParserCertoClavSteri24;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_certoclav_generic")].clsid};

constexpr const char* kParserSteri24 = kGuidText<CLSID_ComParserCertoClavSteri24>.text;

constexpr TableWriterBuild kBuild = {
    .named = 2, .kinds_mask = kBasicKinds | KindBit(kConductivity) | KindBit(kTime)};
constexpr ULONG kKPa = 1;

// clang-format off
constexpr SensorTableRow kSteri24Sensors[] = {
    {"Sensor01", u"{066C5E80-AE41-4E8D-9C80-488FB26C3E9B}", 0.1, 30803, kTemperature, 0, 0, 170, 0x0000FF},
    {"Sensor02", u"{066C5E81-AE41-4E8D-9C80-488FB26C3E9B}", 1.0, 30850, kPressure, kKPa, -200, 300, 0xFF0000},
};
// clang-format on

constexpr ULONG kUseMarkerFile = 4;
constexpr ShellFamily kFileShell = {.file = {.properties_bits = kUseMarkerFile, .mask = "*.txt"}};
constexpr ShellFamily kLineShell = {};

constexpr ULONG kAutoclave = 2;
constexpr FamilySpec Steri24(std::unique_ptr<CDeviceBase> (*create)(const ModelSpec&), ULONG transports) {
  return {.create = create, .maker = &kMaker, .parser = kParserSteri24, .transports = transports,
          .category = kAutoclave, .sensors = {.table = kSteri24Sensors, .build = &kBuild}};
}
constexpr FamilySpec kSteri24Files = Steri24(shell::Create<kFileShell>, kFile);
constexpr FamilySpec kSteri24Line = Steri24(shell::Create<kLineShell>, kSerial | kSocket);

constexpr UINT kPrefix = 2041;  // "CC24 - "

constexpr ModelSpec kModels[] = {
    {.id = "{33C7C2E0-506A-4710-9221-14898247E829}", .family = &kSteri24Files, .prefix = kPrefix, .type = 2043,
     .variant = 0},
    {.id = "{0EAAC8C5-7143-417A-B880-6294AADA031D}", .family = &kSteri24Line, .prefix = kPrefix, .type = 2044,
     .variant = 1},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::certoclav
