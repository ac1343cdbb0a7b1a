#include "devices/vavevovizu/vavevovizu_models.h"

#include "platform/contracts/parser_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::vavevovizu {

using kelo::parsers::CLSID_ComParserVavevovizuGeneric;
using kelo::protocols::CLSID_ComProtocolHttpVavevovizuTrophon;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_vavevovizu_generic")].clsid};

constexpr const char* kParser = kGuidText<CLSID_ComParserVavevovizuGeneric>.text;
constexpr const char* kProtocolTrophon = kGuidText<CLSID_ComProtocolHttpVavevovizuTrophon>.text;

// This module's writer knows the temperature and weight sensors only.
constexpr TableWriterBuild kBuild = {.named = 2, .kinds_mask = KindBit(kTemperature) | KindBit(kWeight)};

constexpr SensorTableRow kSensors[] = {
    {"Sensor01", u"{ECC287A0-033F-41E8-ACD2-866957FA27BE}", 0.1, 30809, kTemperature, 0, 0, 100, 0x0000FF},
    {"Sensor02", u"{ECC287A1-033F-41E8-ACD2-866957FA27BE}", 0.1, 30895, kWeight, 1, 0, 10, 0xC0C0C0},
};

constexpr ShellFamily kTrophonShell = {
    .network = {.socket = {.link_caption = true, .port = "8443", .mode = 6, .trust = "Vavevovizu Issuing CA"},
                .every_protocol = kProtocolTrophon}};

constexpr FamilySpec kTrophon = {.create = shell::Create<kTrophonShell>, .maker = &kMaker, .parser = kParser,
                                 .transports = kSocket, .category = 3,
                                 .sensors = {.table = kSensors, .build = &kBuild}};

constexpr ModelSpec kModels[] = {
    {.id = "{78807E41-42A5-4BAB-91AA-A5BB1FBF28EE}", .family = &kTrophon, .prefix = 2100, .type = 2101},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::vavevovizu
