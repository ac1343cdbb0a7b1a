/*
 * Builds the module's model table at compile time from constant rows. Two models point to one
 * family, which ties together the parser, the polled socket and the five sensor rows, so a change
 * to any of these reaches both models. The numbers from 2020 upwards in the rows are text ids that
 * must exist in the module's string table. The COM class takes ModelTable(), while Models() gives
 * the rows it was made from.
 */
#include "devices/icmedical/icmedical_models.h"

#include "platform/contracts/parser_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::icmedical {

using kelo::parsers::CLSID_ComParserIcMedicalCde;
using kelo::protocols::CLSID_ComProtocolPollHd450;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_icmedical_generic")].clsid};

constexpr const char* kParserCde = kGuidText<CLSID_ComParserIcMedicalCde>.text;
constexpr const char* kProtocolHd450 = kGuidText<CLSID_ComProtocolPollHd450>.text;

// The mask names the two sensor kinds used in the rows below. `named` is 6, like the highest key,
// Sensor06, although there are only five rows.
constexpr TableWriterBuild kBuild = {.named = 6, .kinds_mask = KindBit(kTemperature) | KindBit(kConductivity)};
constexpr ULONG kMilliSiemensPerCm = 1;

// No row is keyed "Sensor03": the fourth key is the third sensor.
// clang-format off
constexpr SensorTableRow kCdeSensors[] = {
    {"Sensor01", u"{3E6349E0-F4D2-491B-ABE3-9F79798E252F}", 0.1, 2221, kTemperature, 0, 0, 130, 0x0000FF},
    {"Sensor02", u"{3E6349E1-F4D2-491B-ABE3-9F79798E252F}", 0.1, 2222, kTemperature, 0, 0, 130, 0x00FFFF},
    {"Sensor04", u"{3E6349E3-F4D2-491B-ABE3-9F79798E252F}", 0.001, 2224, kConductivity, kMilliSiemensPerCm, 0.001, 2, 0xFF8000},
    {"Sensor05", u"{3E6349E4-F4D2-491B-ABE3-9F79798E252F}", 0.001, 2225, kConductivity, kMilliSiemensPerCm, 0.001, 2, 0xFF0000},
    {"Sensor06", u"{3E6349E5-F4D2-491B-ABE3-9F79798E252F}", 0.001, 2226, kConductivity, kMilliSiemensPerCm, 0.001, 2, 0xFFFF00},
};
// clang-format on

constexpr ShellFamily kCdeShell = {
    .network = {.socket = {.link_caption = true, .port = "1234", .mode = 2, .protocol = kProtocolHd450}}};

constexpr ULONG kWasherDisinfector = 3;
// The socket is the only transport, which is why the shell settings above describe no other
// connection.
constexpr FamilySpec kCde = {.create = shell::Create<kCdeShell>, .maker = &kMaker, .parser = kParserCde,
                             .transports = kSocket, .category = kWasherDisinfector,
                             .sensors = {.table = kCdeSensors, .build = &kBuild}};

constexpr ModelSpec kModels[] = {
    {.id = "{F116DD4E-FD04-43D0-9644-C6A5FE3B2AA4}", .family = &kCde, .prefix = 2020, .type = 2021},
    {.id = "{C5292314-5B5E-42AA-B6CE-660C34599E11}", .family = &kCde, .prefix = 2030, .type = 2031},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

// Both functions return views of constants with static lifetime, so callers neither own nor free
// anything.
std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::icmedical
