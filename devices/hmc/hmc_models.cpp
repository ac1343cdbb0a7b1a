/*
 * Describes three autoclave models as constant data and derives the module's model table from it.
 * A model row points at a family, which holds the parser, transports, sensor rows and connection
 * defaults, and the family points at the shared maker row. ModelTable and Models come from the
 * same rows and therefore cover the same models. Everything is constexpr at namespace scope, so
 * the pointers between rows and the spans handed out stay valid for the whole run.
 */
#include "devices/hmc/hmc_models.h"

#include "platform/contracts/parser_ids.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::hmc {

using kelo::parsers::CLSID_ComParserHmcHg;
using kelo::parsers::CLSID_ComParserHmcHv;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

// The module's id is looked up by name in kShellModules, so the text must match the entry there.
constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_hmc_generic")].clsid,
                              .company = 2001};

constexpr const char* kParserHv = kGuidText<CLSID_ComParserHmcHv>.text;
constexpr const char* kParserHg = kGuidText<CLSID_ComParserHmcHg>.text;

constexpr UINT kPt100 = 30152;
constexpr UINT kNtc = 30154;
constexpr UINT kPressureSensor = 30160;
constexpr ULONG kKpa = 1;

// Fills in the columns these temperature rows share, among them the range 0 to 170. Callers choose
// key, texts, sensor type and colour.
constexpr SensorRow HgTemperature(const char* key, UINT label, const char16_t* id, UINT name, UINT type,
                                  ULONG colour) {
  return {key, label, id, name, type, kTemperature, 0, 0.1, colour, 0, 170};
}
// Read with an offset of 100 kPa.
constexpr SensorRow kHgPressure = {"Sensor03", 1204, u"{0ED0C967-E055-4645-82BC-C9B19D1D4965}", 2204,
                                   kPressureSensor, kPressure, kKpa, 1.0, 0xFF0000, 0, 400, true, 100};

// clang-format off
constexpr SensorRow kHvSensors[] = {
    {"Sensor01", 1201, u"{798C419F-6C17-44D4-B4D3-7A9B4CBEACF6}", 2201, kPt100, kTemperature, 0, 0.1, 0x0000FF, 0, 150},
};
// The first row is reused by kHvuSensors, so a change to it reaches both sets. Sensor02 is written
// out in each, as its sensor type differs.
constexpr SensorRow kHgSensors[] = {
    HgTemperature("Sensor01", 1202, u"{0ED0C965-E055-4645-82BC-C9B19D1D4965}", 2202, kPt100, 0x0000FF),
    HgTemperature("Sensor02", 1203, u"{0ED0C966-E055-4645-82BC-C9B19D1D4965}", 2203, kPt100, 0x0080FF),
    kHgPressure,
};
// The floating sensor of the USB model is an NTC sensor.
constexpr SensorRow kHvuSensors[] = {
    kHgSensors[0],
    HgTemperature("Sensor02", 1203, u"{0ED0C966-E055-4645-82BC-C9B19D1D4965}", 2203, kNtc, 0x0080FF),
    kHgPressure,
};
// clang-format on

constexpr SensorSet kHvuSet = {.rows = kHvuSensors};

// Even parity on a serial line; other links keep the transport's.
constexpr ULONG kSerialParity = 7;
constexpr ULONG kParityEven = 2;
constexpr ParameterValue kHgSerial[] = {{.id = kSerialParity, .value = kParityEven}};
constexpr ReplacedConnectionDefaults kHgDefaults = {.serial = kHgSerial};

constexpr ShellFamily kPlainShell = {};

constexpr ULONG kAutoclave = 2;
// Names no connection defaults, so the even parity above does not apply to this family.
constexpr FamilySpec kHv = {.create = shell::Create<kPlainShell>, .maker = &kMaker, .parser = kParserHv,
                            .transports = kSerial | kSocket, .category = kAutoclave, .cycle_counter = false,
                            .sensors = {.rows = kHvSensors}};
// Two models use this family, so a change to its parser, transports or parity reaches both.
constexpr FamilySpec kHg = {.create = shell::Create<kPlainShell>, .maker = &kMaker, .parser = kParserHg,
                            .transports = kSerial | kSocket, .category = kAutoclave, .cycle_counter = false,
                            .sensors = {.rows = kHgSensors}, .connection_defaults = &kHgDefaults};

// The third row brings its own sensor set in place of the family's; the other two name none.
constexpr ModelSpec kModels[] = {
    {.id = "{91E9B00A-38BF-4B1F-AAEE-E2D9EEEBB505}", .family = &kHv, .prefix = 2010, .type = 2012},
    {.id = "{3BBEB402-91A7-42C5-A72E-63776C0962BD}", .family = &kHg, .prefix = 2020, .type = 2022},
    {.id = "{B6A98AD8-CD71-4D95-A4B4-1CD49D4CF980}", .family = &kHg, .prefix = 2030, .type = 2032,
     .sensors = &kHvuSet},
};

// The rows are passed as a template argument, which requires a constant with static storage.
constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::hmc
