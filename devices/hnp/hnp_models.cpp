/*
 * Describes three devices as compile-time rows and hands them to the module's COM class. Each row
 * of kModels points to a family, and the family joins a parser, the allowed transports, the
 * sensors and a create function built around a shell description. Two families describe their
 * sensors as a table plus a shared writer setup, the third as plain sensor rows. Texts are given
 * by number, so a new number needs its entry in a string table. Pointers and spans link all of
 * this, which works because every piece is a constant with static storage.
 */
#include "devices/hnp/hnp_models.h"

#include "platform/contracts/parser_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "devices/module_kit/measurement_writers.h"
#include "devices/module_shell/line_rows.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::hnp {

using kelo::parsers::CLSID_ComParserHpMedOpc;
using kelo::parsers::CLSID_ComParserReverseOsmosis;
using kelo::parsers::CLSID_ComParserThermoIms;
using kelo::protocols::CLSID_ComProtocolOpcUa;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::LineRow;
using shell::ShellFamily;

// Shared by the three families. The class id is taken by address from the shell's module list,
// found by module name, so it is not repeated here; 2001 is the maker's name in the string table.
constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_hnp_generic")].clsid,
                              .company = 2001};

// Parsers are named by the text of their class id alone, so this module needs no code of theirs to
// compile.
constexpr const char* kParserVario = kGuidText<CLSID_ComParserThermoIms>.text;
// The reverse-osmosis parser, which no component installs: such a device
// cannot start, and says which class is missing.
constexpr const char* kParserReverseOsmosis = kGuidText<CLSID_ComParserReverseOsmosis>.text;
constexpr const char* kParserHero = kGuidText<CLSID_ComParserHpMedOpc>.text;
constexpr const char* kProtocolOpcUa = kGuidText<CLSID_ComProtocolOpcUa>.text;

// The mask is the union of the kinds in the two tables that use it: temperature, conductivity and
// percentage for the EinsLaz, temperature and pressure for the Hero. Adding a row of another kind
// means revisiting it.
constexpr TableWriterBuild kBuild = {
    .named = 6, .kinds_mask = KindBit(kTemperature) | KindBit(kPressure) | KindBit(kConductivity) |
                              KindBit(kPercentage)};

// clang-format off
constexpr SensorRow kVarioSensors[] = {
    {"Sensor01", 30701, u"{AF2646D0-0775-4EFA-88A8-812FF04773F8}", 30803, 30152, kTemperature, 0, 0.1, 0x0000FF, 0, 170},
    {"Sensor02", 30702, u"{AF2646D1-0775-4EFA-88A8-812FF04773F8}", 30806, 30152, kTemperature, 0, 0.1, 0x00FF00, 0, 170},
    {"Sensor03", 30703, u"{AF2646D2-0775-4EFA-88A8-812FF04773F8}", 30850, 30160, kPressure, 0, 1, 0xFF0000, 0, 4000},
};
// The fields stand in another order than in a SensorRow: the step comes before the text number and
// the kind, and the colour comes last. A row cannot be moved between the two forms unchanged. The
// keys are not a plain count either, going from Sensor02c to Sensor03a and Sensor03b.
constexpr SensorTableRow kEinsLazSensors[] = {
    {"Sensor01", u"{75E531F0-7618-488B-B43D-9DB36A0E85BC}", 0.1, 30809, kTemperature, 0, 0, 100, 0x0000FF},
    {"Sensor02c", u"{75E531F9-7618-488B-B43D-9DB36A0E85BC}", 0.001, 2220, kConductivity, 0, 0.001, 2000, 0xFF8000},
    {"Sensor03a", u"{75E531FA-7618-488B-B43D-9DB36A0E85BC}", 0.001, 2221, kConductivity, 0, 0.001, 2000, 0xFF0000},
    {"Sensor03b", u"{75E531FB-7618-488B-B43D-9DB36A0E85BC}", 0.001, 2222, kConductivity, 0, 0.001, 2000, 0xFFFF00},
    {"Sensor04", u"{75E531F3-7618-488B-B43D-9DB36A0E85BC}", 1, 2204, kPercentage, 0, 0, 100, 0x0080FF},
};
constexpr SensorTableRow kHeroSensors[] = {
    {"Sensor01", u"{53969890-109E-46F9-A795-6266A5A0484B}", 0.1, 2240, kTemperature, 0, 0, 170, 0x0000FF},
    {"Sensor02", u"{53969891-109E-46F9-A795-6266A5A0484B}", 0.1, 2241, kTemperature, 0, 0, 170, 0x0080FF},
    {"Sensor03", u"{53969892-109E-46F9-A795-6266A5A0484B}", 0.1, 2242, kTemperature, 0, 0, 170, 0x00FFFF},
    {"Sensor04", u"{53969893-109E-46F9-A795-6266A5A0484B}", 1, 2243, kPressure, 1, 0, 450, 0xFF0000},
    {"Sensor05", u"{53969894-109E-46F9-A795-6266A5A0484B}", 1, 2244, kPressure, 1, 0, 450, 0xFF8000},
    {"Sensor06", u"{53969895-109E-46F9-A795-6266A5A0484B}", 1, 2245, kPressure, 1, 0, 450, 0x1E69D2},
};
// clang-format on

constexpr EvaluationSpec kSteam = {.type_index = 1, .colour = 0x800080, .minimum = 0, .maximum = 170,
                                   .source = u"Sensor03"};

// Order matters: the first row becomes Line01 with 121 degrees and the fourth Line04 with 137, so
// a row put in the middle would shift the keys after it.
constexpr LineRow kHeroLines[] = {
    {2301, 121, 0x00FF00, false}, {2302, 124, 0x00FF00, false}, {2303, 134, 0x00FF00, false},
    {2304, 137, 0x00FF00, false}};

// Everything at its default. It is a named constant because shell::Create takes the description as
// a template argument.
constexpr ShellFamily kPlainShell = {};
// OPC UA with the log-on (user name and password, kept sealed by the store
// model) on socket connections; storages of older days get the lines and
// the socket flag when updated. The device speaks the security policy None:
// nothing it sends is signed, so anyone on its network can forge its values;
// a Hero belongs on an isolated device network, never on the practice's
// open one.
constexpr ShellFamily kHeroShell = {
    .network = {.socket = {.link_caption = true, .port = "4840", .mode = 2, .flags = 0x10,
                           .protocol = kProtocolOpcUa, .protocol_parameters = 0x818, .protocol_value60 = 3},
                .update_flags = 0x10},
    .lines = kHeroLines,
    .line_style = &shell::kSetPointLines,
    .lines_on_update = true};

// The steam evaluation names Sensor03 as its source, which is the pressure row of kVarioSensors.
// Renaming or reordering those keys has to be matched in kSteam.
constexpr FamilySpec kVario = {.create = shell::Create<kPlainShell>, .maker = &kMaker, .parser = kParserVario,
                               .transports = kSerial | kSocket, .category = 2, .sensors = {.rows = kVarioSensors},
                               .evaluation = &kSteam};
// Has no evaluation, and is the one family here that switches the cycle counter off.
constexpr FamilySpec kEinsLaz = {.create = shell::Create<kPlainShell>, .maker = &kMaker,
                                 .parser = kParserReverseOsmosis, .transports = kSerial | kSocket, .category = 8,
                                 .cycle_counter = false, .model_value = true,
                                 .sensors = {.table = kEinsLazSensors, .build = &kBuild}};
// Socket is the only transport, in line with kHeroShell, which describes socket settings and
// nothing for a serial line.
constexpr FamilySpec kHero = {.create = shell::Create<kHeroShell>, .maker = &kMaker, .parser = kParserHero,
                              .transports = kSocket, .category = 2,
                              .sensors = {.table = kHeroSensors, .build = &kBuild}};

constexpr ModelSpec kModels[] = {
    {.id = "{CEFFEA16-F423-4AC0-90A5-3D06039F9251}", .family = &kVario, .prefix = 2010, .type = 2012},
    {.id = "{6379C3B0-23C0-422A-A267-77829C8753E2}", .family = &kEinsLaz, .prefix = 2030, .type = 2033, .variant = 2},
    {.id = "{8398A4CC-D223-438B-B9CA-152C11E9A3A8}", .family = &kHero, .prefix = 2040, .type = 2043},
};

// Built from kModels at compile time, so a row added there reaches both functions below without
// further edits.
constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

// A view of static data, not a copy: it stays valid after the call and the caller frees nothing.
std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::hnp
