/*
 * Describes four device models purely as compile-time data. Each model row points to a family,
 * which names its parser, transports and maker and, for two of them, a sensor table. The rows hold
 * addresses of the constants above them, so those must keep static storage and be defined first.
 * Both public functions hand out views of the same model list, one in the framework's form and one
 * in the kit's.
 */
#include "devices/faro/faro_models.h"

#include "platform/contracts/parser_ids.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::faro {

using kelo::parsers::CLSID_ComParserFaroGeneric;
using kelo::parsers::CLSID_ComParserFaroNisea;
using kelo::parsers::CLSID_ComParserFaroRegEx;
using kelo::parsers::CLSID_ComParserFaroVapoorize;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

// The module is looked up by name during compilation, so its place in kShellModules may change
// without an edit here.
constexpr const CLSID* kModule = &kShellModules[ShellModuleIndex("device_faro_generic")].clsid;
// The maker's number of every model but the Nisea Premium (II) comes from the device.
constexpr MakerSpec kMaker = {.module = kModule, .company = 2001, .device_id_read_only = true};
// Differs from kMaker only in leaving device_id_read_only at its default.
constexpr MakerSpec kEditableIdMaker = {.module = kModule, .company = 2001};

// Shared by both sensor tables, so a change here reaches both families.
constexpr TableWriterBuild kBuild = {.named = 2, .kinds_mask = kBasicKinds};

// The two Nisea models list the same channels the other way round.
// clang-format off
constexpr SensorTableRow kNiseaSensors[] = {
    {"Sensor01", u"{271E2AB0-E7F3-4D04-8AC4-601E8B440B4A}", 0.1, 30850, kPressure, 1, 0, 350, 0xFF0000},
    {"Sensor02", u"{271E2AB1-E7F3-4D04-8AC4-601E8B440B4A}", 0.1, 30803, kTemperature, 0, 0, 170, 0x0000FF},
};
// Sensor01 is the temperature here but the pressure in kNiseaSensors. Apart from key and id, each
// channel's values equal those of its counterpart there.
constexpr SensorTableRow kVapoorizeSensors[] = {
    {"Sensor01", u"{291432F0-9EC1-47B6-8ED3-EF4E46E19A0E}", 0.1, 30803, kTemperature, 0, 0, 170, 0x0000FF},
    {"Sensor02", u"{291432F1-9EC1-47B6-8ED3-EF4E46E19A0E}", 0.1, 30850, kPressure, 1, 0, 350, 0xFF0000},
};
// clang-format on

constexpr ShellFamily kPlainShell = {};

constexpr FamilySpec kStepPlus = {.create = shell::Create<kPlainShell>, .maker = &kMaker,
                                  .parser = kGuidText<CLSID_ComParserFaroGeneric>.text,
                                  .transports = kSerial | kSocket, .category = 2, .display = false};
// Differs from kStepPlus only in the parser; neither family brings a sensor table.
constexpr FamilySpec kRegEx = {.create = shell::Create<kPlainShell>, .maker = &kMaker,
                               .parser = kGuidText<CLSID_ComParserFaroRegEx>.text,
                               .transports = kSerial | kSocket, .category = 2, .display = false};
constexpr FamilySpec kNisea = {.create = shell::Create<kPlainShell>, .maker = &kMaker,
                               .parser = kGuidText<CLSID_ComParserFaroNisea>.text,
                               .transports = kSerial | kSocket, .category = 2,
                               .sensors = {.table = kNiseaSensors, .build = &kBuild}};
// Unlike kNisea, this family takes the maker entry without the read-only device id.
constexpr FamilySpec kVapoorize = {.create = shell::Create<kPlainShell>, .maker = &kEditableIdMaker,
                                   .parser = kGuidText<CLSID_ComParserFaroVapoorize>.text,
                                   .transports = kSerial | kSocket, .category = 2,
                                   .sensors = {.table = kVapoorizeSensors, .build = &kBuild}};

// Text numbers run in pairs, the type one above its prefix: 2500 and 2501 up to 2506 and 2507.
constexpr ModelSpec kModels[] = {
    {.id = "{A83F9C3F-9B2D-4477-9B06-0CC00AB87EF0}", .family = &kStepPlus, .prefix = 2500, .type = 2501},
    {.id = "{04E4B72D-0AEF-40B0-A7C8-F949F469F347}", .family = &kRegEx, .prefix = 2502, .type = 2503},
    {.id = "{8B337C3D-292F-4129-A37D-63A8F8988D3E}", .family = &kNisea, .prefix = 2504, .type = 2505},
    {.id = "{220850B5-7C06-4782-85CB-13EF25AD9B0A}", .family = &kVapoorize, .prefix = 2506, .type = 2507},
};

// Built from kModels itself, so a new row reaches both functions below without a second edit.
constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

// The span views static data: nothing is copied and the caller frees nothing.
std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::faro
