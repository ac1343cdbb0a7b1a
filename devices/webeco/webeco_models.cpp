#include "devices/webeco/webeco_models.h"

#include "platform/contracts/parser_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::webeco {

using kelo::parsers::CLSID_ComParserWebecoAx;
using kelo::parsers::CLSID_ComParserWebecoGeneric;
using kelo::parsers::CLSID_ComParserWebecoRegEx;
using kelo::protocols::CLSID_ComProtocolWebeco;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_webeco_generic")].clsid};

// The A series' parser is installed by no component; the models only name it.
constexpr const char* kParserAx = kGuidText<CLSID_ComParserWebecoAx>.text;
constexpr const char* kParserRegEx = kGuidText<CLSID_ComParserWebecoRegEx>.text;
constexpr const char* kParserSaia = kGuidText<CLSID_ComParserWebecoGeneric>.text;
constexpr const char* kProtocolWebeco = kGuidText<CLSID_ComProtocolWebeco>.text;

constexpr UINT kPt100 = 30152;
constexpr UINT kPressureSensor = 30160;
constexpr ULONG kMbar = 3;

// The temperature and pressure sensors of every model differ only in key,
// label, id, name, colour and the pressure's scale.
constexpr SensorRow Temperature(const char* key, UINT label, const char16_t* id, UINT name, ULONG colour) {
  return {key, label, id, name, kPt100, kTemperature, 0, 0.1, colour, 0, 160};
}
constexpr SensorRow Pressure(const char* key, UINT label, const char16_t* id, double scale) {
  return {key, label, id, 2210, kPressureSensor, kPressure, kMbar, scale, 0xFF0000, 0, 4000};
}

constexpr const char16_t* kAx01 = u"{1E9F0410-0965-4B41-9D0F-F10C73A2F2D7}";
constexpr const char16_t* kAx02 = u"{1E9F0411-0965-4B41-9D0F-F10C73A2F2D7}";
constexpr const char16_t* kAx03 = u"{1E9F0412-0965-4B41-9D0F-F10C73A2F2D7}";
constexpr const char16_t* kAx04 = u"{1E9F0413-0965-4B41-9D0F-F10C73A2F2D7}";
constexpr const char16_t* kAx05 = u"{1E9F0414-0965-4B41-9D0F-F10C73A2F2D7}";
constexpr const char16_t* kAx06 = u"{1E9F0415-0965-4B41-9D0F-F10C73A2F2D7}";
constexpr const char16_t* kAx07 = u"{1E9F0416-0965-4B41-9D0F-F10C73A2F2D7}";
constexpr const char16_t* kAx08 = u"{1E9F0417-0965-4B41-9D0F-F10C73A2F2D7}";
constexpr const char16_t* kAx11 = u"{1E9F041A-0965-4B41-9D0F-F10C73A2F2D7}";

// clang-format off
constexpr SensorRow kA3xA5xSensors[] = {
    Temperature("Sensor01", 1201, kAx01, 2201, 0x0000FF),
    Temperature("Sensor02", 1202, kAx02, 2202, 0x0080FF),
    Temperature("Sensor03", 1203, kAx03, 2207, 0x00FFFF),
    Temperature("Sensor04", 1204, kAx04, 2208, 0x800080),
    Temperature("Sensor05", 1205, kAx05, 2209, 0x1E69D2),
    Pressure("Sensor11", 1206, kAx11, 0.1),
};
constexpr SensorRow kA60Sensors[] = {
    Temperature("Sensor01", 1201, kAx01, 2201, 0x0000FF),
    Temperature("Sensor02", 1202, kAx02, 2202, 0x0080FF),
    Temperature("Sensor03", 1203, kAx03, 2203, 0x00FFFF),
    Temperature("Sensor04", 1204, kAx04, 2204, 0xFFFF00),
    Temperature("Sensor05", 1205, kAx05, 2205, 0x800080),
    Temperature("Sensor06", 1206, kAx06, 2206, 0x1E69D2),
    Pressure("Sensor11", 1207, kAx11, 0.1),
};
constexpr SensorRow kA65Sensors[] = {
    Temperature("Sensor01", 1201, kAx01, 2201, 0x0000FF),
    Temperature("Sensor02", 1202, kAx02, 2202, 0x0080FF),
    Temperature("Sensor03", 1203, kAx03, 2205, 0x1E69D2),
    Temperature("Sensor06", 1204, kAx06, 2211, 0x00FFFF),
    Temperature("Sensor07", 1205, kAx07, 2212, 0xFFFF00),
    Temperature("Sensor08", 1206, kAx08, 2213, 0x800080),
    Pressure("Sensor11", 1207, kAx11, 1.0),
};
constexpr SensorRow kSaiaSensors[] = {
    Temperature("Sensor01", 1201, u"{A307F910-60FD-462A-A3AE-764AD1D45712}", 2201, 0x0000FF),
    Pressure("Sensor02", 1202, u"{A307F911-60FD-462A-A3AE-764AD1D45712}", 1.0),
};
// clang-format on

constexpr SensorSet kA3xA5x = {.rows = kA3xA5xSensors};
constexpr SensorSet kA60 = {.rows = kA60Sensors};
constexpr SensorSet kA65 = {.rows = kA65Sensors};

// The Automat V speaks the Webeco protocol on every link (no transport
// writes the protocol property, so it is created: without it the device
// would read nothing); on a serial line at 19200 baud through the SM1
// network layer.
constexpr ULONG kSerialNetworkLayer = 11;
constexpr ULONG kNetworkLayerSm1 = 1;
constexpr ParameterValue kSaiaSerial[] = {{.id = kSerialBaudRate, .value = 8},
                                          {.id = kSerialNetworkLayer, .value = kNetworkLayerSm1, .create = true}};
constexpr ReplacedConnectionDefaults kSaiaDefaults = {.protocol = kProtocolWebeco, .create_protocol = true,
                                                     .serial = kSaiaSerial};

constexpr ShellFamily kPlainShell = {};

constexpr FamilySpec kAx = {.create = shell::Create<kPlainShell>, .maker = &kMaker, .parser = kParserAx,
                            .transports = kSerial | kSocket, .category = 2};
constexpr FamilySpec kRegEx = {.create = shell::Create<kPlainShell>, .maker = &kMaker, .parser = kParserRegEx,
                               .transports = kSerial | kSocket, .category = 2, .display = false};
constexpr FamilySpec kSaia = {.create = shell::Create<kPlainShell>, .maker = &kMaker, .parser = kParserSaia,
                              .transports = kSerial | kSocket, .category = 2, .cycle_counter = false,
                              .sensors = {.rows = kSaiaSensors}, .connection_defaults = &kSaiaDefaults};

constexpr ModelSpec kModels[] = {
    {.id = "{8F70E35A-06F0-4FAA-880D-C992B552C2EF}", .family = &kSaia, .prefix = 2020, .type = 2021},
    {.id = "{3AC84A43-0C36-4B3F-957A-91FF261C1089}", .family = &kAx, .prefix = 2030, .type = 2031,
     .sensors = &kA3xA5x},
    {.id = "{EBD2C0F0-55BA-4AA6-856D-8A6BED5C9F93}", .family = &kAx, .prefix = 2040, .type = 2041,
     .sensors = &kA60},
    {.id = "{76CD43B4-DF19-42C9-97F7-99933E86123A}", .family = &kAx, .prefix = 2050, .type = 2051,
     .sensors = &kA65},
    {.id = "{5F07AC34-3678-470E-B254-10ADD157961D}", .family = &kRegEx, .prefix = 2060, .type = 2061},
    {.id = "{D6211B99-F849-4D68-89CD-ED9F79FF0212}", .family = &kAx, .prefix = 2070, .type = 2071,
     .sensors = &kA65},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::webeco
