/*
 * Describes two devices as constant data: each model row points at a family, and the family points
 * at the maker, the parser and the links it offers. MakeModelTable turns the rows into the device
 * table at compile time. ModelTable and Models hand out views of arrays with static lifetime, so
 * nothing is built or freed at run time.
 */
#include "devices/smeg/smeg_models.h"

#include "platform/contracts/parser_ids.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::smeg {

using kelo::parsers::CLSID_ComParserSmegWd;
using kelo::parsers::CLSID_ComParserSmg;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from

constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_smeg_generic")].clsid,
                              .company = 2001};

constexpr shell::ShellFamily kSmegShell = {};
constexpr FamilySpec kAutoclave = {.create = shell::Create<kSmegShell>, .maker = &kMaker,
                                   .parser = kGuidText<CLSID_ComParserSmg>.text,
                                   .transports = kSerial | kSocket, .category = 2, .display = false};
constexpr FamilySpec kWasher = {.create = shell::Create<kSmegShell>, .maker = &kMaker,
                                .parser = kGuidText<CLSID_ComParserSmegWd>.text,
                                .transports = kSerial | kSocket, .category = 3, .display = false};

// Prefix and type are ids into the module's string table: 2110 and 2111 give "SMG - " and "B-One".
// Renumber a text and its row together.
constexpr ModelSpec kModels[] = {
    {.id = "{20610B0E-5D1E-4B89-B96F-28D3C95A4CE2}", .family = &kAutoclave, .prefix = 2110, .type = 2111},
    {.id = "{5A26CD46-D1A6-4620-965C-92CE9B997391}", .family = &kWasher, .prefix = 2120, .type = 2121},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::smeg
