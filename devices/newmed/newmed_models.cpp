#include "devices/newmed/newmed_models.h"

#include "platform/contracts/parser_ids.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::newmed {

using kelo::parsers::CLSID_ComParserNewMedRegEx;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_newmed_generic")].clsid,
                              .company = 2001, .device_id_read_only = true};

constexpr const char* kParserRegEx = kGuidText<CLSID_ComParserNewMedRegEx>.text;

// The control lines on, where the serial transport wrote them; every other
// serial parameter stays the transport's.
constexpr ULONG kControlLinesOn = 2;
constexpr ParameterValue kTextSerial[] = {{.id = kSerialControlLines, .value = kControlLinesOn}};
constexpr ReplacedConnectionDefaults kTextConnection = {.serial = kTextSerial};

constexpr ShellFamily kTextShell = {};

constexpr ULONG kAutoclave = 2;
constexpr FamilySpec kText = {.create = shell::Create<kTextShell>, .maker = &kMaker, .parser = kParserRegEx,
                              .transports = kSerial | kSocket, .category = kAutoclave, .display = false,
                              .connection_defaults = &kTextConnection};

constexpr ModelSpec kModels[] = {
    {.id = "{886852E0-A9A7-4717-9E55-B446CEC3D2B7}", .family = &kText, .prefix = 2020, .type = 2022},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::newmed
