#include "devices/ksg_sterilisatoren_gmbh/ksg_sterilisatoren_gmbh_models.h"

#include "platform/contracts/parser_ids.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/sirona/sirona_family.h"

namespace kelo::devices::ksg {

using kelo::parsers::CLSID_ComParserKsgRegEx;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from

constexpr MakerSpec kMaker = {
    .module = &kShellModules[ShellModuleIndex("device_ksg_sterilisatoren_gmbh_generic")].clsid,
    .device_id_read_only = true};

// The KSG printout parser.
constexpr const char* kParserRegEx = kGuidText<CLSID_ComParserKsgRegEx>.text;

// The serial control lines on; other links keep the transport's.
constexpr ULONG kControlLinesOn = 2;
constexpr ParameterValue kRegExSerial[] = {{.id = kSerialControlLines, .value = kControlLinesOn}};
constexpr ReplacedConnectionDefaults kRegExDefaults = {.serial = kRegExSerial};

constexpr FamilySpec kSirona = sirona::Family(kMaker);
constexpr FamilySpec kRegEx = {.create = shell::Create<sirona::kSironaShell>, .maker = &kMaker,
                               .parser = kParserRegEx, .transports = kSerial | kSocket,
                               .category = sirona::kAutoclave, .display = false,
                               .connection_defaults = &kRegExDefaults};

// The two models take their name and type texts crosswise.
constexpr ModelSpec kModels[] = {
    {.id = "{54B8133A-C5B7-4D89-8113-009EAD7A0A64}", .family = &kSirona, .prefix = 2010, .type = 2021},
    {.id = "{702A4842-FB09-4D9D-9C1A-1363F5FA1E59}", .family = &kRegEx, .prefix = 2020, .type = 2011},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::ksg
