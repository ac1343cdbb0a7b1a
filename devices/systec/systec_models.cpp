/*
 * Builds the catalogue of eight Systec models at compile time, as constant tables that point to
 * one another. Sensor rows are gathered into sensor sets, a family joins parser, transports,
 * category and connection defaults, and a model row picks its family and, for the Cat models, its
 * own sensor set. MakeModelTable turns the model rows into the table that the module's COM class
 * takes through ModelTable(), while Models() gives out the rows themselves. Nothing here changes
 * at run time, and each table has to stand above the one that refers to it.
 */
#include "devices/systec/systec_models.h"

#include "platform/contracts/parser_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::systec {

using kelo::parsers::CLSID_ComParserSystecOpc;
using kelo::parsers::CLSID_ComParserTuttnauerCat;
using kelo::parsers::CLSID_ComParserTuttnauerPcs;
using kelo::protocols::CLSID_ComProtocolOpcUa;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

// The module is looked up by the same name that the header gives to CShellComDevice, so a change
// of name has to be made in both places.
constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_systec_generic")].clsid};

// These pointers lead into constants of static storage, so the family specs below can keep them
// without owning a copy.
constexpr const char* kParserCat = kGuidText<CLSID_ComParserTuttnauerCat>.text;
constexpr const char* kParserPcs = kGuidText<CLSID_ComParserTuttnauerPcs>.text;
constexpr const char* kParserOpc = kGuidText<CLSID_ComParserSystecOpc>.text;
constexpr const char* kProtocolOpcUa = kGuidText<CLSID_ComProtocolOpcUa>.text;

// Goes with the sets given as a table: Dx, Hx and Opc pass it along, while the V/D and Pcs rows
// stand without it.
constexpr TableWriterBuild kBuild = {.named = 14, .kinds_mask = kBasicKinds};

// In the V/D and Pcs rows the temperature sensors take this id and the pressure sensors the next
// one.
constexpr UINT kPt100 = 30152;
constexpr UINT kPressureSensor = 30160;
// The unit index of the pressure rows; the temperature rows have 0 in its place.
constexpr ULONG kKpa = 1;

// The V/D series: each sensor under its own label, in this order.
// clang-format off
constexpr SensorRow kVdSensors[] = {
    {"Sensor04", 30701, u"{7A129CD4-3156-40FB-A650-C6AE96B932CF}", 2201, kPressureSensor, kPressure, kKpa, 0.1, 0xFF0000, 0, 400},
    {"Sensor05", 30702, u"{7A129CDB-3156-40FB-A650-C6AE96B932CF}", 2208, kPressureSensor, kPressure, kKpa, 0.1, 0xFFFF00, 0, 400},
    {"Sensor06", 30703, u"{7A129CD6-3156-40FB-A650-C6AE96B932CF}", 2202, kPt100, kTemperature, 0, 0.1, 0x0080FF, 0, 170},
    {"Sensor08", 30705, u"{7A129CD7-3156-40FB-A650-C6AE96B932CF}", 2204, kPt100, kTemperature, 0, 0.1, 0x0000FF, 0, 170, false},
    {"Sensor07", 30704, u"{7A129CD8-3156-40FB-A650-C6AE96B932CF}", 2203, kPt100, kTemperature, 0, 0.1, 0x00FFFF, 0, 170, false},
    {"Sensor11", 30708, u"{7A129CD9-3156-40FB-A650-C6AE96B932CF}", 2205, kPt100, kTemperature, 0, 0.1, 0x9314FF, 0, 170, false},
    {"Sensor09", 30706, u"{7A129CDA-3156-40FB-A650-C6AE96B932CF}", 2207, kPt100, kTemperature, 0, 0.1, 0x00FF00, 0, 170},
    {"Sensor10", 30707, u"{7A129CD5-3156-40FB-A650-C6AE96B932CF}", 2206, kPressureSensor, kPressure, kKpa, 0.1, 0xC0C0C0, 0, 400, false},
};
// The keys mean something else here than in the V/D table: Sensor04 is a temperature in this one
// and the first chamber pressure in that one. The factor 0.1 turns a reading of 1210 into 121.0,
// within the range of 0 to 170. A closing false creates the sensor without showing it; rows that
// leave it out are shown.
constexpr SensorRow kPcsSensors[] = {
    {"Sensor01", 30701, u"{4F431A40-FB57-44DB-B91A-B9E3B3A2036B}", 2202, kPt100, kTemperature, 0, 0.1, 0x0080FF, 0, 170},
    {"Sensor02", 30702, u"{4F431A41-FB57-44DB-B91A-B9E3B3A2036B}", 2201, kPressureSensor, kPressure, kKpa, 0.1, 0xFF0000, 0, 400},
    {"Sensor03", 30703, u"{4F431A42-FB57-44DB-B91A-B9E3B3A2036B}", 2203, kPt100, kTemperature, 0, 0.1, 0x0000FF, 0, 170, false},
    {"Sensor04", 30704, u"{4F431A43-FB57-44DB-B91A-B9E3B3A2036B}", 2204, kPt100, kTemperature, 0, 0.1, 0x00FFFF, 0, 170, false},
};
// These rows have another column order than the ones above: factor and text come right after the
// GUID, and there is no label, sensor type or shown flag. A GUID is not tied to one quantity
// across the series: the one with 7A129CD4 is the condenser-side "CondTemp" here, but a chamber
// pressure in the V/D table.
constexpr SensorTableRow kDxSensors[] = {
    {"Sensor01", u"{7A129CD1-3156-40FB-A650-C6AE96B932CF}", 0.1, 2301, kPressure, kKpa, 0, 400, 0xFF0000},
    {"Sensor02", u"{7A129CD2-3156-40FB-A650-C6AE96B932CF}", 0.1, 2302, kPressure, kKpa, 0, 400, 0xFF8000},
    {"Sensor03", u"{7A129CD3-3156-40FB-A650-C6AE96B932CF}", 0.1, 2307, kTemperature, 0, 0, 170, 0x0000FF},
    {"Sensor04", u"{7A129CD4-3156-40FB-A650-C6AE96B932CF}", 0.1, 2308, kTemperature, 0, 0, 170, 0x800080},
    {"Sensor07", u"{7A129CD8-3156-40FB-A650-C6AE96B932CF}", 0.1, 2312, kTemperature, 0, 0, 170, 0x00FFFF},
    {"Sensor05", u"{7A129CDB-3156-40FB-A650-C6AE96B932CF}", 0.1, 2309, kTemperature, 0, 0, 170, 0x0080FF},
};
// The two pressures are those of the Dx table, but the temperatures have keys of their own:
// "ChambTemp" is Sensor13 here and Sensor03 there. In this table the last byte of the GUID's first
// group is 0xD0 plus the key's number, so Sensor13 has 0xDD and Sensor20 has 0xE4.
constexpr SensorTableRow kHxSensors[] = {
    {"Sensor01", u"{7A129CD1-3156-40FB-A650-C6AE96B932CF}", 0.1, 2301, kPressure, kKpa, 0, 400, 0xFF0000},
    {"Sensor02", u"{7A129CD2-3156-40FB-A650-C6AE96B932CF}", 0.1, 2302, kPressure, kKpa, 0, 400, 0xFF8000},
    {"Sensor13", u"{7A129CDD-3156-40FB-A650-C6AE96B932CF}", 0.1, 2307, kTemperature, 0, 0, 170, 0x0000FF},
    {"Sensor14", u"{7A129CDE-3156-40FB-A650-C6AE96B932CF}", 0.1, 2308, kTemperature, 0, 0, 170, 0x800080},
    {"Sensor17", u"{7A129CE1-3156-40FB-A650-C6AE96B932CF}", 0.1, 2311, kTemperature, 0, 0, 170, 0x8000FF},
    {"Sensor18", u"{7A129CE2-3156-40FB-A650-C6AE96B932CF}", 0.1, 2312, kTemperature, 0, 0, 170, 0x00FFFF},
    {"Sensor19", u"{7A129CE3-3156-40FB-A650-C6AE96B932CF}", 0.1, 2313, kTemperature, 0, 0, 170, 0x0080FF},
    {"Sensor20", u"{7A129CE4-3156-40FB-A650-C6AE96B932CF}", 0.1, 2314, kTemperature, 0, 0, 170, 0x9314FF},
};
// The factor is 0.01 here, a tenth of that in the other tables: 121.00 arrives as 12100. The
// pressures reach up to 700 instead of 400.
constexpr SensorTableRow kOpcSensors[] = {
    {"Sensor01", u"{27A42C50-E7EA-4FF7-87EC-28CD662B6A9E}", 0.01, 30803, kTemperature, 0, 0, 170, 0x0000FF},
    {"Sensor02", u"{27A42C51-E7EA-4FF7-87EC-28CD662B6A9E}", 0.01, 30850, kPressure, kKpa, 0, 700, 0xFF0000},
    {"Sensor03", u"{27A42C52-E7EA-4FF7-87EC-28CD662B6A9E}", 0.01, 2401, kTemperature, 0, 0, 170, 0x00FFFF},
    {"Sensor04", u"{27A42C53-E7EA-4FF7-87EC-28CD662B6A9E}", 0.01, 2402, kPressure, kKpa, 0, 700, 0x1E69D2},
    {"Sensor05", u"{27A42C54-E7EA-4FF7-87EC-28CD662B6A9E}", 0.01, 2403, kTemperature, 0, 0, 170, 0x0080FF},
    {"Sensor06", u"{27A42C55-E7EA-4FF7-87EC-28CD662B6A9E}", 0.01, 2404, kTemperature, 0, 0, 170, 0xC0C0C0},
};
// clang-format on

constexpr SensorSet kVd = {.rows = kVdSensors};
// A set is given either as full rows, as for V/D, or as a table together with its build settings,
// as here.
constexpr SensorSet kDx = {.table = kDxSensors, .build = &kBuild};
constexpr SensorSet kHx = {.table = kHxSensors, .build = &kBuild};

constexpr ParameterValue kCatSerial[] = {{.id = kSerialBaudRate, .value = 11}};  // 57600 baud
constexpr ParameterValue kPcsSerial[] = {{.id = kSerialBaudRate, .value = 8}};   // 19200 baud
// Just the serial list is filled, although both families also allow a socket: a device on a socket
// gets no baud rate from here.
constexpr ReplacedConnectionDefaults kCatDefaults = {.serial = kCatSerial};
constexpr ReplacedConnectionDefaults kPcsDefaults = {.serial = kPcsSerial};

constexpr ShellFamily kPlainShell = {};
// OPC UA: the protocol and its log-on (user name and password, kept sealed
// by the store model) on socket connections only. The autoclaves speak the
// security policy None: nothing they send is signed, so anyone on their
// network can forge their values; they belong on an isolated device
// network, never on the practice's open one.
constexpr ShellFamily kOpcShell = {
    .network = {.socket = {.link_caption = true, .port = "4840", .mode = 2, .protocol = kProtocolOpcUa,
                           .protocol_parameters = 0x818, .protocol_value60 = 1}}};

// The family names no sensors because its three models differ in them, so each Cat row in kModels
// has to bring its own set.
constexpr FamilySpec kCat = {.create = shell::Create<kPlainShell>, .maker = &kMaker, .parser = kParserCat,
                             .transports = kSerial | kSocket, .category = 2, .connection_defaults = &kCatDefaults};
// With a single model in this family, the sensors stand in the family and the model row leaves
// them out.
constexpr FamilySpec kPcs = {.create = shell::Create<kPlainShell>, .maker = &kMaker, .parser = kParserPcs,
                             .transports = kSerial | kSocket, .category = 2, .sensors = {.rows = kPcsSensors},
                             .connection_defaults = &kPcsDefaults};
// All four OPC models share these sensors. The connection defaults come from kOpcShell, so no
// replaced defaults are given here.
constexpr FamilySpec kOpc = {.create = shell::Create<kOpcShell>, .maker = &kMaker, .parser = kParserOpc,
                             .transports = kSocket, .category = 2,
                             .sensors = {.table = kOpcSensors, .build = &kBuild}};

constexpr ULONG kHidden = DeviceModelEntry::kHidden;
// This and the next two ids must match the entries in systec_strings.cpp; the compiler does not
// check that they do.
constexpr UINT kOpcPrefix = 2010;  // "SYO - "
constexpr UINT kVSeries = 2013;    // "V-Series (OPC UA)"
constexpr UINT kHSeries = 2014;    // "H-Series (OPC UA)"

// The id is what a device's storage names its model by, so the id of an existing row has to stay
// as it is. The variant tells the Cat models apart and is written to the device: the Dx row's 4
// appears as property 15 of its information section.
constexpr ModelSpec kModels[] = {
    {.id = "{92D666BF-BCB1-48B1-BBAA-94290E414EE7}", .family = &kCat, .prefix = 2002, .type = 2003, .variant = 0,
     .sensors = &kVd},
    {.id = "{2CD08FF5-D508-4522-8871-A7EE26271C76}", .family = &kCat, .prefix = 2006, .type = 2007, .variant = 3,
     .sensors = &kHx},
    {.id = "{3DE6EC9D-2760-45D2-BD05-31F6D917166B}", .family = &kCat, .prefix = 2008, .type = 2009, .variant = 4,
     .sensors = &kDx},
    {.id = "{7FC13ADA-25F6-4FF6-AB11-04219FFBF07E}", .family = &kPcs, .prefix = 2004, .type = 2005},
    // The plain OPC model is not offered; storages of it are still opened.
    {.id = "{66C552B0-997B-44E3-BECC-9F0A8EA966B9}", .family = &kOpc, .prefix = kOpcPrefix, .type = 2011,
     .flags = kHidden},
    {.id = "{00C0D7A3-E1E2-4029-9C5E-4BEEE97DD405}", .family = &kOpc, .prefix = kOpcPrefix, .type = 2012},
    // The H-series model shows the H-series text and the V-series model the V-series one.
    {.id = "{EB48FDD4-0075-430A-A0B8-85BF04B71F0B}", .family = &kOpc, .prefix = kOpcPrefix, .type = kHSeries},
    {.id = "{6C7AB17C-570E-4710-A114-50E33658656C}", .family = &kOpc, .prefix = kOpcPrefix, .type = kVSeries},
};

// The rows are a template argument, so the table is built by the compiler and a new model needs an
// entry in kModels alone.
constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

// Both spans look at constants of static storage, so callers may keep them for as long as the
// module is loaded.
std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::systec
