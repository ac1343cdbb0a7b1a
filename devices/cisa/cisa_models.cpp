#include "devices/cisa/cisa_models.h"

#include "platform/contracts/parser_ids.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::cisa {

using kelo::parsers::CLSID_ComParserCisaXml;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_cisa_generic")].clsid,
                              .company = 2001};

constexpr const char* kParserXml = kGuidText<CLSID_ComParserCisaXml>.text;

constexpr UINT kPt100 = 30152;
constexpr UINT kPressureSensor = 30160;
constexpr ULONG kMbar = 3;

// clang-format off
constexpr SensorRow kXmlSensors[] = {
    {"Sensor01", 1201, u"{A15C65B0-3F50-46C9-B065-77585EF8436A}", 2202, kPt100, kTemperature, 0, 0.1, 0x0000FF, 0, 180},
    {"Sensor02", 1202, u"{A15C65B1-3F50-46C9-B065-77585EF8436A}", 2201, kPressureSensor, kPressure, kMbar, 1.0, 0xFF0000, 0, 3600},
};
// clang-format on

// Every file property bit the transport sets by default is cleared; the
// values are written even where the transport left them out, or the model
// would read every file of the folder.
constexpr ULONG kNoNotification = 2;
constexpr ShellFamily kXmlShell = {.file = {.strategy_bits = kNoNotification, .properties = 0, .mask = "*.xml"}};

constexpr ULONG kAutoclave = 2;
constexpr FamilySpec kXml = {.create = shell::Create<kXmlShell>, .maker = &kMaker, .parser = kParserXml,
                             .transports = kFile, .category = kAutoclave, .sensors = {.rows = kXmlSensors}};

constexpr ModelSpec kModels[] = {
    {.id = "{F3877A8E-4520-4765-BDF1-3F795BAAB1CC}", .family = &kXml, .prefix = 2010, .type = 2012},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::cisa
