/*
 * Describes the demonstration devices as constant data and adds the little behaviour that data
 * cannot express. Sensor rows are gathered into families, families into models, and the model list
 * becomes the table that ModelTable hands to the module's COM class. Two families create the
 * classes implemented here, which share the connection defaults of their paced base class and
 * differ in the pace they pass to it. The generic family creates the kit's own device class, so
 * nothing here sets a pace on its connection.
 */
#include "devices/quorvane_demo/quorvane_demo_models.h"

#include "devices/framework/describe.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_kit/kit_strings.h"
#include "devices/module_kit/line_rows.h"
#include "devices/module_kit/measurement_writers.h"
#include "devices/quorvane_demo/quorvane_demo_ids.h"
#include "devices/quorvane_demo/quorvane_demo_strings.h"

namespace kelo::devices::quorvane_demo {

using kelo::storage::spcEdit;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

using namespace kelo::devices::kit;
using S = SensorRow;
using T = SensorTableRow;

constexpr MakerSpec kMaker = {.module = &CLSID_ComDeviceQuorvaneDemo, .information_editable = true};

// --- Sensors --------------------------------------------------------------------------

constexpr S kGenericRows[] = {
    {"Sensor01", 30701, u"{9C943394-C2A1-4BAE-BB83-8B573982BE6B}", IDS_GENERIC_TEMPERATURE, IDS_TYPE_PT100, kTemperature, 0, 0.1, 0x0000FF, 0, 160},
    {"Sensor02", 30702, u"{9C943395-C2A1-4BAE-BB83-8B573982BE6B}", IDS_GENERIC_PRESSURE, IDS_TYPE_PRESSURE, kPressure, 0, 1, 0xFF0000, 0, 4000},
};

// This module's build of the table writer names seven sensors and knows
// temperatures, pressures, conductivities and times.
constexpr TableWriterBuild kTableBuild = {
    .named = 7, .kinds_mask = kBasicKinds | KindBit(kConductivity) | KindBit(kTime)};
// Neither the keys nor the ids follow the row order: Sensor03a stands between Sensor04 and
// Sensor05, and its id (B6) is higher than those of the two rows after it (B4 and B5). The seven
// rows match the count in kTableBuild.
constexpr T kProfitronicTable[] = {
    {"Sensor01", u"{BC7821B0-8CE6-4716-BEF9-AD6C6CEDCDAA}", 0.1, IDS_WASH_TEMPERATURE, kTemperature, 0, 0, 130, 0x0000FF, kUnsetNumber, IDS_TYPE_NTC},
    {"Sensor02", u"{BC7821B1-8CE6-4716-BEF9-AD6C6CEDCDAA}", 0.1, IDS_AIR_INSIDE, kTemperature, 0, 0, 130, 0x0080FF, kUnsetNumber, IDS_TYPE_NTC},
    {"Sensor03", u"{BC7821B2-8CE6-4716-BEF9-AD6C6CEDCDAA}", 0.1, IDS_AIR_OUTSIDE, kTemperature, 0, 0, 130, 0x00FFFF, kUnsetNumber, IDS_TYPE_NTC},
    {"Sensor04", u"{BC7821B3-8CE6-4716-BEF9-AD6C6CEDCDAA}", 0.1, IDS_SUPERHEATER, kTemperature, 0, 0, 130, 0xC0C0C0, kUnsetNumber, IDS_TYPE_NTC},
    {"Sensor03a", u"{BC7821B6-8CE6-4716-BEF9-AD6C6CEDCDAA}", 0.1, IDS_DRYING_AIR, kTemperature, 0, 0, 130, 0x0080FF, kUnsetNumber, IDS_TYPE_NTC},
    {"Sensor05", u"{BC7821B4-8CE6-4716-BEF9-AD6C6CEDCDAA}", 1, IDS_A0, kTime, 0, 0, 10000, 0x9314FF},
    {"Sensor06", u"{BC7821B5-8CE6-4716-BEF9-AD6C6CEDCDAA}", 1, IDS_CONDUCTIVITY, kConductivity, 0, 0, 4000, 0xFF8000, kUnsetNumber, kUnsetNumber, 0},
};
// The keys and ids of the Tuttnauer ByteBus model, whose parser it uses.
constexpr T kPsTable[] = {
    {"Sensor01", u"{3B4F3E00-B533-412B-9C65-960E4C055B9D}", 0.1, IDS_PS_TEMPERATURE, kTemperature, 0, 0, 170, 0x0000FF, kUnsetNumber, IDS_TYPE_PT100},
    {"Sensor02", u"{3B4F3E01-B533-412B-9C65-960E4C055B9D}", 1, IDS_PS_PRESSURE, kPressure, 1, 0, 400, 0xFF0000},
    {"Sensor03", u"{3B4F3E02-B533-412B-9C65-960E4C055B9D}", 1, IDS_PS_JACKET, kPressure, 1, 0, 400, 0xC0C0C0},
};
// Both sets point to the same kTableBuild, so a change to its count or its kinds reaches both
// models. The generic model uses plain rows and is not affected.
constexpr SensorSet kProfitronicSensors = {.table = kProfitronicTable, .build = &kTableBuild};
constexpr SensorSet kPsSensors = {.table = kPsTable, .build = &kTableBuild};

// --- A0, evaluation, lines, pace ------------------------------------------------------

constexpr ZeroValueSpec kA0 = {.name = IDS_A0_VALUE, .heat_resistance = 10, .reference = 80, .start = 65,
                               .tolerance = 1, .spread = 2};
constexpr EvaluationSpec kEn13060 = {.type_index = 0, .colour = 0x800080, .minimum = 0, .maximum = 170};

// Only the Profitronic class writes these lines; the number ending each row is the set point that
// its name shows.
constexpr LineRow kLines[] = {{u"01", IDS_LINE_80, 80}, {u"02", IDS_LINE_60, 60}};

// The paced devices keep a reference to their pace, not a copy, so a pace must outlive its device,
// as these namespace constants do. At 160 bytes every 20 ms a file moves at 8000 bytes a second;
// the pace below, 20 bytes every 30 ms, gives about 667.
constexpr DemoPace kProfitronicPace = {.wait_time = 20, .buffer_size = 160};
constexpr DemoPace kPsPace = {.wait_time = 30, .buffer_size = 20};

// The file transport's demonstration mode (file parameter 7) and its pace.
constexpr ULONG kFileProperties = 7;
// One bit (decimal 32) of the property word, not a value for the whole of it, which is why it is
// set through ForceBits.
constexpr ULONG kFileDemoMode = 0x20;
constexpr ULONG kFileWaitTime = 13;
constexpr ULONG kFileBufferSize = 14;
constexpr ULONG kPaceDisplay = 20;
constexpr ULONG kPaceType = 0xC0000;

// --- Families and models --------------------------------------------------------------

constexpr FamilySpec kGeneric = {.create = Create<CKitDevice>, .maker = &kMaker, .parser = kParserDemo,
                                 .transports = kFile, .category = 1, .sensors = {.rows = kGenericRows}};
// kA0 is used in two places: the family names it here, and WriteCalculatedValues passes it on
// directly. To give the model another A0 specification, change both.
constexpr FamilySpec kProfitronic = {.create = Create<CDeviceQuorvaneDemoZaredProfitronic>, .maker = &kMaker,
                                     .parser = kParserZaredXml, .transports = kFile, .category = 1,
                                     .sensors = kProfitronicSensors, .zero_value = &kA0};
constexpr FamilySpec kPs = {.create = Create<CDeviceQuorvaneDemoZaredPs>, .maker = &kMaker,
                            .parser = kParserTuttnauerByteBus, .transports = kFile, .category = 1,
                            .sensors = kPsSensors, .evaluation = &kEn13060};

// The sensor keys must match keys of the family's own table: Sensor01 is the wash temperature of
// the Profitronic, Sensor02 the chamber pressure of the PS.
constexpr ModelSpec kModels[] = {
    {.id = "{D7F25DF5-6E3E-46D5-B3B8-912DF13AA5EA}", .family = &kGeneric, .prefix = IDS_PREFIX_GENERIC,
     .type = IDS_TYPE_GENERIC},
    {.id = "{9F50C767-0648-497F-93C3-B2F9B4314CC0}", .family = &kProfitronic, .prefix = IDS_PREFIX_PROFITRONIC,
     .type = IDS_TYPE_PROFITRONIC, .sensor_key = u"Sensor01"},
    {.id = "{53BB103E-89D3-4462-B678-62AAB3EF39B7}", .family = &kPs, .prefix = IDS_PREFIX_PS, .type = IDS_TYPE_PS,
     .sensor_key = u"Sensor02"},
};
// Stops the build when a model is added or dropped until the count is changed on purpose.
static_assert(std::size(kModels) == 3);

constexpr auto kTable = MakeModelTable<kModels>();

// Names and describes the property before giving it its value. A property that cannot be created
// is passed over, and the caller is not told.
void SetPace(const CKeloStorage& file, ULONG id, const char* name, ULONG value) {
  CKeloProperty property = file.CreateProperty(id);
  if (!property.IsValid()) return;
  property.SetName(name);
  Describe(property, {.display = kPaceDisplay, .control = spcEdit, .type = kPaceType, .format = kit::IDS_SENSOR_OFFSET_FORMAT,
                      .mask = kit::IDS_SENSOR_OFFSET_MASK});
  property.SetValueULong(value, false, true);
}

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const kit::ModelSpec> Models() { return kModels; }

// Goes from the device to its connection and on to the file parameters. A device without them has
// nothing to pace, which counts as success. For the Profitronic, property 13 receives 20 and
// property 14 receives 160.
HRESULT CDeviceQuorvaneDemoPaced::ApplyConnectionDefaultsToDevice(const CKeloStorage& storage) {
  CKeloStorage file = kit::ParametersOf(kit::ConnectionOf(storage), kClassFileParameters);
  if (!file.IsValid()) return S_OK;
  // The file transport leaves its property word out until the user sets
  // it; without the flag the demonstration would not run at its pace.
  kit::ForceBits(file, kFileProperties, kFileDemoMode);
  SetPace(file, kFileWaitTime, "Wait Time", pace_.wait_time);
  SetPace(file, kFileBufferSize, "Buffer Size", pace_.buffer_size);
  return S_OK;
}

CDeviceQuorvaneDemoZaredProfitronic::CDeviceQuorvaneDemoZaredProfitronic(const kit::ModelSpec& model)
    : CDeviceQuorvaneDemoPaced(model, kProfitronicPace) {}

HRESULT CDeviceQuorvaneDemoZaredProfitronic::WriteLines(const CKeloStorage& storage) {
  return kit::WriteCharacteristicLines(storage, kLines);
}

// Asks the virtual GetA0SensorKey, so a derived model can compute A0 from another sensor. Here it
// is Sensor01, the wash temperature, and not Sensor05, the table row that itself carries the name
// A0.
HRESULT CDeviceQuorvaneDemoZaredProfitronic::WriteCalculatedValues(const CKeloStorage& storage) {
  return kit::WriteZeroValue(storage, kA0, GetA0SensorKey());
}

CDeviceQuorvaneDemoZaredPs::CDeviceQuorvaneDemoZaredPs(const kit::ModelSpec& model)
    : CDeviceQuorvaneDemoPaced(model, kPsPace) {}

}  // namespace kelo::devices::quorvane_demo
