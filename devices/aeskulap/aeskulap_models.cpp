#include "devices/aeskulap/aeskulap_models.h"

#include "platform/contracts/parser_ids.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::aeskulap {

using kelo::parsers::CLSID_ComParserAeskulapText;
using kelo::parsers::CLSID_ComParserAsx;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_aeskulap_generic")].clsid,
                              .company = 2001, .device_id_read_only = true};

constexpr const char* kParserText = kGuidText<CLSID_ComParserAeskulapText>.text;
constexpr const char* kParserAsx = kGuidText<CLSID_ComParserAsx>.text;

// 38400 baud with the control lines on, where the serial transport wrote
// them; the flags stay the transport's.
constexpr ULONG kBaud38400 = 9;
constexpr ULONG kControlLinesOn = 2;
constexpr ParameterValue kTextSerial[] = {{.id = kSerialBaudRate, .value = kBaud38400},
                                          {.id = kSerialControlLines, .value = kControlLinesOn}};
constexpr ReplacedConnectionDefaults kTextConnection = {.serial = kTextSerial};

constexpr ShellFamily kTextShell = {};

constexpr ULONG kAutoclave = 2;
constexpr FamilySpec Text(const char* parser) {
  return {.create = shell::Create<kTextShell>, .maker = &kMaker, .parser = parser, .transports = kSerial | kSocket,
          .category = kAutoclave, .display = false, .connection_defaults = &kTextConnection};
}
constexpr FamilySpec kVacu = Text(kParserText);
constexpr FamilySpec kSteri = Text(kParserAsx);

constexpr ModelSpec kModels[] = {
    {.id = "{EA9DD586-15B7-4C2A-A51D-BDD78F1ADFFC}", .family = &kVacu, .prefix = 2020, .type = 2022},
    {.id = "{CBFBA39B-2459-4ABA-9FA8-BF0EA8E34120}", .family = &kSteri, .prefix = 2030, .type = 2032},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::aeskulap
