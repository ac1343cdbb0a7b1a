/*
 * Describes the module's single reverse-osmosis model as constant rows that the module kit turns
 * into devices. The model row points to its family, which brings together the maker, the parser,
 * the sensor table and a shell that holds the socket defaults and the poll protocol.
 * MakeModelTable derives the entries for the COM class from the same rows, so a model is added in
 * one place. Everything is constexpr, so no start-up order has to be kept.
 */
#include "devices/envirofalk/envirofalk_models.h"

#include "platform/contracts/parser_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::envirofalk {

using kelo::parsers::CLSID_ComParserEnviroFalkOsmose;
using kelo::protocols::CLSID_ComProtocolPollEnviroFalkOsmose;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

// The name is looked up at compile time and must be the one the header gives CShellComDevice, so
// that the maker and the COM class mean the same module.
constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_envirofalk_generic")].clsid};

// The Osmose parser is installed by no component; the model only names it.
constexpr const char* kParserOsmose = kGuidText<CLSID_ComParserEnviroFalkOsmose>.text;
// Handed to the shell as every_protocol, so the poll is set for the trace transport as well as for
// the socket.
constexpr const char* kProtocolOsmose = kGuidText<CLSID_ComProtocolPollEnviroFalkOsmose>.text;

// This module's table writer names seven positions and knows temperatures,
// pressures, conductivities and percentages.
constexpr TableWriterBuild kBuild = {
    .named = 7, .kinds_mask = kBasicKinds | KindBit(kConductivity) | KindBit(kPercentage)};
// Unit index of a pressure row; the other kinds in the table use 0.
constexpr ULONG kBar = 2;

// clang-format off
constexpr SensorTableRow kSensors[] = {
    {"Sensor01", u"{2D52B300-0D48-4250-8D0A-836E5051A2B3}", 0.1, 2800, kPressure, kBar, 0, 3, 0xC0C0C0},
    {"Sensor02", u"{2D52B301-0D48-4250-8D0A-836E5051A2B3}", 0.1, 2801, kTemperature, 0, 0, 100, 0x0000FF},
    {"Sensor03", u"{2D52B302-0D48-4250-8D0A-836E5051A2B3}", 0.1, 2802, kConductivity, 0, 0.001, 2000, 0xFF8000},
    {"Sensor04", u"{2D52B303-0D48-4250-8D0A-836E5051A2B3}", 0.1, 2803, kConductivity, 0, 0.001, 2000, 0xFF0000},
    {"Sensor05", u"{2D52B304-0D48-4250-8D0A-836E5051A2B3}", 0.1, 2804, kConductivity, 0, 0.001, 2000, 0xFFFF00},
    {"Sensor06", u"{2D52B305-0D48-4250-8D0A-836E5051A2B3}", 0.1, 2805, kPercentage, 0, 0, 100, 0x0080FF},
    {"Sensor07", u"{2D52B306-0D48-4250-8D0A-836E5051A2B3}", 0.1, 2806, kTemperature, 0, 0, 100, 0x8000FF},
};
// clang-format on

constexpr ShellFamily kOsmoseShell = {
    .network = {.socket = {.link_caption = true, .port = "504", .mode = 2}, .every_protocol = kProtocolOsmose}};

constexpr ULONG kWater = 8;
// The shell is a template argument of Create, so it has to be a constant with static storage,
// defined above this row.
constexpr FamilySpec kOsmose = {.create = shell::Create<kOsmoseShell>, .maker = &kMaker, .parser = kParserOsmose,
                                .transports = kSocket, .category = kWater, .cycle_counter = false, .model_value = true,
                                .sensors = {.table = kSensors, .build = &kBuild}};

// prefix and type are ids in the module's string table: 2100 and 2101 give "EVO - " and "VUR400
// V2.0".
constexpr ModelSpec kModels[] = {
    {.id = "{F7CFE77C-191A-4B07-8978-5A6DB78E695B}", .family = &kOsmose, .prefix = 2100, .type = 2101},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

// Both spans view static arrays, so callers may keep them while the module is loaded.
std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::envirofalk
