#include "devices/ulrich/ulrich_models.h"

#include "platform/contracts/parser_ids.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::ulrich {

using kelo::parsers::CLSID_ComParserUlrichRegEx;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_ulrich_generic")].clsid,
                              .company = 2001};

// The Ulrich printout parser.
constexpr const char* kParserRegEx = kGuidText<CLSID_ComParserUlrichRegEx>.text;

constexpr ShellFamily kPlainShell = {};

constexpr ULONG kTourniquet = 10;
constexpr FamilySpec kRegEx = {.create = shell::Create<kPlainShell>, .maker = &kMaker, .parser = kParserRegEx,
                               .transports = kSerial | kSocket, .category = kTourniquet, .display = false,
                               .cycle_counter = false, .model_value = true};

constexpr UINT kPrefix = 2010;  // "ULR - "

constexpr ModelSpec kModels[] = {
    {.id = "{34244607-27E1-477F-B16E-CD0014B7C626}", .family = &kRegEx, .prefix = kPrefix, .type = 2012},
    {.id = "{02868BDD-619F-4800-AB58-4D612D4C1C74}", .family = &kRegEx, .prefix = kPrefix, .type = 2022},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::ulrich
