#include "devices/medisafe/medisafe_models.h"

#include "platform/contracts/parser_ids.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::medisafe {

using kelo::parsers::CLSID_ComParserMediSafeGeneric;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from

// The maker's number is the device's own and cannot be edited.
constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_medisafe_generic")].clsid,
                              .company = 2001, .device_id_read_only = true};

constexpr const char* kParser = kGuidText<CLSID_ComParserMediSafeGeneric>.text;

// 2400 baud.
constexpr ParameterValue kPicoSerial[] = {{.id = kSerialBaudRate, .value = 4}};
constexpr ReplacedConnectionDefaults kDefaults = {.serial = kPicoSerial};

constexpr shell::ShellFamily kPicoShell = {};
constexpr FamilySpec kPico = {.create = shell::Create<kPicoShell>, .maker = &kMaker, .parser = kParser,
                              .transports = kSerial | kSocket, .category = 3, .display = false,
                              .connection_defaults = &kDefaults};

constexpr ModelSpec kModels[] = {
    {.id = "{1981C49D-9DB4-4994-9170-6AFC0105A9C1}", .family = &kPico, .prefix = 2000, .type = 2002},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::medisafe
