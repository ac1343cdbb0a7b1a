#include "devices/atos/atos_models.h"

#include "platform/contracts/parser_ids.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::atos {

using kelo::parsers::CLSID_ComParserAtOsAwd;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_atos_generic")].clsid};

constexpr const char* kParserAwd = kGuidText<CLSID_ComParserAtOsAwd>.text;

constexpr ShellFamily kAwdShell = {};

constexpr ULONG kWasherDisinfector = 3;
constexpr FamilySpec kAwd = {.create = shell::Create<kAwdShell>, .maker = &kMaker, .parser = kParserAwd,
                             .transports = kSerial | kSocket, .category = kWasherDisinfector, .display = false};

constexpr ModelSpec kModels[] = {
    {.id = "{9E4F320D-67C7-4155-8BD5-C428AF81A40A}", .family = &kAwd, .prefix = 2041, .type = 2043},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::atos
