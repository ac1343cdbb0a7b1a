/*
 * Describes three water-treatment models as constant rows instead of code. Each row in kModels
 * points to a family, which carries the maker, parser, transports and shell extras, and the
 * sensors come either from that family or from the model's own set. MakeModelTable turns the rows
 * into the entry table at compile time, and the two accessors at the end hand out views of both.
 * The numbers from 2001 to 2302 that serve as name, prefix or label are ids in the module's string
 * table, so a new one needs its text there.
 */
#include "devices/sgwater/sgwater_models.h"

#include "platform/contracts/parser_ids.h"
#include "devices/module_shell/line_rows.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::sgwater {

using kelo::parsers::CLSID_ComParserReverseOsmosis;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::LineRow;
using shell::ShellFamily;

constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_sgwater_generic")].clsid,
                              .company = 2001};

// The reverse-osmosis parser, which no component installs: such a device
// cannot start, and says which class is missing.
constexpr const char* kParser = kGuidText<CLSID_ComParserReverseOsmosis>.text;

// Shared by both table-style sensor sets. The mask has a bit for each of the three kinds that
// occur in their rows; a row of a further kind, such as pressure, would not be covered by it.
constexpr TableWriterBuild kBuild = {
    .named = 7, .kinds_mask = KindBit(kTemperature) | KindBit(kConductivity) | KindBit(kPercentage)};

constexpr UINT kConductivitySensor = 30165;
constexpr UINT kPercentageSensor = 30170;

// The fill level's gradient and offset are shown, not edited.
// clang-format off
constexpr SensorRow kClearSensors[] = {
    {"Sensor01", 30701, u"{75E531F0-7618-488B-B43D-9DB36A0E85BC}", 30809, 30152, kTemperature, 0, 0.1, 0x0000FF, 0, 60},
    {"Sensor02a", 30702, u"{75E531F1-7618-488B-B43D-9DB36A0E85BC}", 2202, kConductivitySensor, kConductivity, 0, 0.1, 0xFF8000, 0, 100},
    {"Sensor03", 30703, u"{75E531F2-7618-488B-B43D-9DB36A0E85BC}", 2203, kConductivitySensor, kConductivity, 0, 0.001, 0xFF0000, 0, 100},
    {"Sensor04", 30704, u"{75E531F3-7618-488B-B43D-9DB36A0E85BC}", 2204, kPercentageSensor, kPercentage, 0, 1, 0x0080FF, 0, 100,
     true, 0, false},
};
// The position in this array does not decide a sensor's number. Sensor00 stands third here, yet
// the tests expect it to be named first, because numbering follows the keys: Sensor00, Sensor01,
// Sensor02b and so on up to Sensor07.
constexpr SensorTableRow kLse200Sensors[] = {
    {"Sensor01", u"{75E531F0-7618-488B-B43D-9DB36A0E85BC}", 0.1, 30809, kTemperature, 0, 0, 100, 0x0000FF},
    {"Sensor02b", u"{75E531F7-7618-488B-B43D-9DB36A0E85BC}", 0.001, 2208, kConductivity, 0, 0.001, 2000, 0xFF8000},
    {"Sensor00", u"{75E531F8-7618-488B-B43D-9DB36A0E85BC}", 0.001, 2209, kConductivity, 0, 0.001, 2000, 0xFF0000},
    {"Sensor04", u"{75E531F3-7618-488B-B43D-9DB36A0E85BC}", 1, 2204, kPercentage, 0, 0, 100, 0x0080FF},
    {"Sensor05", u"{75E531F4-7618-488B-B43D-9DB36A0E85BC}", 1, 2205, kConductivity, 0, 0.001, 2000, 0x00FF00},
    {"Sensor06", u"{75E531F5-7618-488B-B43D-9DB36A0E85BC}", 1, 2206, kConductivity, 0, 0.001, 2000, 0x80FF00},
    {"Sensor07", u"{75E531F6-7618-488B-B43D-9DB36A0E85BC}", 1, 2207, kPercentage, 0, 0, 100, 0x1E69D2},
};
// Sensor01 and Sensor04 keep the same GUID in all three sensor tables, while the lettered keys
// tell different quantities apart: Sensor02a, Sensor02b and Sensor02c each have a GUID and label
// of their own. Keep that pairing when adding a row.
constexpr SensorTableRow kVur400Sensors[] = {
    {"Sensor01", u"{75E531F0-7618-488B-B43D-9DB36A0E85BC}", 0.1, 30809, kTemperature, 0, 0, 100, 0x0000FF},
    {"Sensor02c", u"{75E531F9-7618-488B-B43D-9DB36A0E85BC}", 0.001, 2220, kConductivity, 0, 0.001, 2000, 0xFF8000},
    {"Sensor03a", u"{75E531FA-7618-488B-B43D-9DB36A0E85BC}", 0.001, 2221, kConductivity, 0, 0.001, 2000, 0xFF0000},
    {"Sensor03b", u"{75E531FB-7618-488B-B43D-9DB36A0E85BC}", 0.001, 2222, kConductivity, 0, 0.001, 2000, 0xFFFF00},
    {"Sensor04", u"{75E531F3-7618-488B-B43D-9DB36A0E85BC}", 1, 2204, kPercentage, 0, 0, 100, 0x0080FF},
};
// clang-format on

constexpr SensorSet kLse200 = {.table = kLse200Sensors, .build = &kBuild};
constexpr SensorSet kVur400 = {.table = kVur400Sensors, .build = &kBuild};

// The limit appears twice, as the number here and as text in the string table: 2301 reads "10
// µS/cm" and 2302 "15 µS/cm". Change both together.
constexpr LineRow kClearLines[] = {{2301, 10, 0x00FF00, true}, {2302, 15, 0x00FF00, true}};

constexpr ShellFamily kClearShell = {.lines = kClearLines, .line_style = &shell::kThresholdLines};
// Empty because these units add no threshold lines; Create still takes a shell family as its
// template argument.
constexpr ShellFamily kVurShell = {};

constexpr FamilySpec kClear = {.create = shell::Create<kClearShell>, .maker = &kMaker, .parser = kParser,
                               .transports = kSerial | kSocket, .category = 8, .cycle_counter = false,
                               .model_value = true, .sensors = {.rows = kClearSensors}};
// Names no sensors, unlike kClear: the two models that use this family measure different things,
// so each brings its own set in kModels.
constexpr FamilySpec kVur = {.create = shell::Create<kVurShell>, .maker = &kMaker, .parser = kParser,
                             .transports = kSerial | kSocket, .category = 8, .cycle_counter = false,
                             .model_value = true};

// The shown name is built from two texts, for example 2020 "CL - " and 2022 "euROClear". The
// variant tells apart the two models that share kVur.
constexpr ModelSpec kModels[] = {
    {.id = "{406E0321-AE2B-4CD7-887C-67C71FA3D0F6}", .family = &kClear, .prefix = 2020, .type = 2022},
    {.id = "{AC77F220-3958-4117-AB22-4C7053DFFAB1}", .family = &kVur, .prefix = 2030, .type = 2032, .variant = 1,
     .sensors = &kLse200},
    {.id = "{A8517A04-6225-43CF-B3F1-FE833793F26E}", .family = &kVur, .prefix = 2030, .type = 2033, .variant = 2,
     .sensors = &kVur400},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

// Both views refer to constants with static storage, so they stay valid for the whole run.
std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::sgwater
