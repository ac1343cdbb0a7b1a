#include "devices/bandelin/bandelin_models.h"

#include "platform/contracts/parser_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::bandelin {

using kelo::parsers::CLSID_ComParserBandelinTrison;
using kelo::protocols::CLSID_ComProtocolPollBandelinTrison;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_bandelin_generic")].clsid};

constexpr const char* kParserTrison = kGuidText<CLSID_ComParserBandelinTrison>.text;
constexpr const char* kProtocolTrison = kGuidText<CLSID_ComProtocolPollBandelinTrison>.text;

constexpr ULONG kTypeDrive = 3;
constexpr ULONG kNoNotification = 2;
// The "LOG" folder of whichever removable drive arrives: the file transport
// takes the path below the drive it maps, so no drive is named.
constexpr const char* kLogOnAnyDrive = "\\LOG";

constexpr ShellFamily kTrisonShell = {
    .network = {.socket = {.link_caption = true, .port = "12345", .mode = 2, .protocol = kProtocolTrison}},
    .file = {.type = kTypeDrive, .strategy_bits = kNoNotification, .main_path = kLogOnAnyDrive, .mask = "Log*.txt",
             .not_on_trace = true}};

constexpr ULONG kWasherDisinfector = 3;
constexpr FamilySpec kTrison = {.create = shell::Create<kTrisonShell>, .maker = &kMaker,
                                .parser = kParserTrison, .transports = kSocket | kFile,
                                .category = kWasherDisinfector, .display = false, .cycle_counter = false};

constexpr ModelSpec kModels[] = {
    {.id = "{696BF95A-6052-43F5-B201-69054270DA6B}", .family = &kTrison, .prefix = 2041, .type = 2043},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::bandelin
