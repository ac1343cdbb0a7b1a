/*
 * Describes three models read from files and forces the file settings their connections depend on.
 * The generic family brings its own sensor rows, while the XML family leaves the sensors to each
 * model, because its two models measure different things. The rows become the module's table at
 * compile time, and each family's create function makes one of the two device classes. Those
 * classes differ here in one override each, which writes the required bits into the file
 * parameters and, for XML, the file mask.
 */
#include "devices/holzner/holzner_models.h"

#include "devices/framework/connection_parameters.h"
#include "devices/holzner/holzner_ids.h"
#include "devices/holzner/holzner_strings.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_kit/kit_strings.h"

namespace kelo::devices::holzner {

using kelo::corelib::CKeloStorage;

namespace {

using namespace kelo::devices::kit;
using S = SensorRow;
using T = SensorTableRow;

// Both families point here, so the read-only device id holds for all three models.
constexpr MakerSpec kMaker = {.module = &CLSID_ComDeviceHolznerGeneric, .device_id_read_only = true};

constexpr S kGenericRows[] = {
    {"Sensor01", 30701, u"{15371F60-9450-4778-8569-07841468BDD0}", IDS_CHAMBER_PRESSURE, IDS_TYPE_PRESSURE, kPressure, 3, 1, 0xFF0000, 0, 4000},
    {"Sensor02", 30702, u"{15371F61-9450-4778-8569-07841468BDD0}", IDS_FLOW_TEMPERATURE, IDS_TYPE_PT100, kTemperature, 0, 0.1, 0x0000FF, 0, 160},
    {"Sensor03", 30703, u"{15371F62-9450-4778-8569-07841468BDD0}", IDS_BOTTLE_TEMPERATURE_1, IDS_TYPE_PT100, kTemperature, 0, 0.1, 0x00FF00, 0, 160},
    {"Sensor04", 30704, u"{15371F63-9450-4778-8569-07841468BDD0}", IDS_BOTTLE_TEMPERATURE_2, IDS_TYPE_PT100, kTemperature, 0, 0.1, 0x800080, 0, 160},
    {"Sensor05", 30705, u"{15371F64-9450-4778-8569-07841468BDD0}", IDS_CONTAINER_TEMPERATURE, IDS_TYPE_PT100, kTemperature, 0, 0.1, 0x1E69D2, 0, 160},
};

// Temperature rows name their probe; pressure rows take the kind's texts.
constexpr ULONG kPt100 = IDS_TYPE_PT100;
// The tables are filled by position, so a temperature row must write something in the field before
// its probe text; this value marks that field as not set. Pressure rows end at the colour and
// leave both fields at their defaults.
constexpr ULONG kUnset = kUnsetNumber;
constexpr TableWriterBuild kTableBuild = {.named = 9, .kinds_mask = kBasicKinds};
// Sensor01 has to stay the chamber pressure, because the model row names that key as the
// evaluation's source.
constexpr T kDsmTable[] = {
    {"Sensor01", u"{7E8EDB40-7E5F-4A97-A4A1-5A043E312A8F}", 1, IDS_CHAMBER_PRESSURE, kPressure, 3, 0, 3600, 0xFF0000},
    {"Sensor02", u"{7E8EDB41-7E5F-4A97-A4A1-5A043E312A8F}", 1, IDS_JACKET_PRESSURE, kPressure, 3, 0, 3600, 0x1E69D2},
    {"Sensor03", u"{7E8EDB42-7E5F-4A97-A4A1-5A043E312A8F}", 0.1, IDS_FLOW_TEMPERATURE, kTemperature, 0, 0, 180, 0x0000FF, kUnset, kPt100},
    {"Sensor04", u"{7E8EDB43-7E5F-4A97-A4A1-5A043E312A8F}", 0.1, IDS_FLOW_TEMPERATURE_2, kTemperature, 0, 0, 180, 0x0080FF, kUnset, kPt100},
    {"Sensor05", u"{7E8EDB44-7E5F-4A97-A4A1-5A043E312A8F}", 0.1, IDS_STEAM_TEMPERATURE, kTemperature, 0, 0, 180, 0x800080, kUnset, kPt100},
};
// The chamber pressure appears twice, from the controller and from the PC, which moves the later
// rows down by one: the jacket pressure is Sensor03 here but Sensor02 in kDsmTable. A key alone
// therefore does not tell the quantity; the model must be known too.
constexpr T kEcoTable[] = {
    {"Sensor01", u"{62F5F010-30C6-417A-B6A1-2BFF0034A1D2}", 1, IDS_CHAMBER_CONTROLLER, kPressure, 3, 0, 3600, 0xFF0000},
    {"Sensor02", u"{62F5F011-30C6-417A-B6A1-2BFF0034A1D2}", 1, IDS_CHAMBER_PC, kPressure, 3, 0, 3600, 0xFF0000},
    {"Sensor03", u"{62F5F012-30C6-417A-B6A1-2BFF0034A1D2}", 1, IDS_JACKET_PRESSURE, kPressure, 3, 0, 3600, 0x1E69D2},
    {"Sensor04", u"{62F5F013-30C6-417A-B6A1-2BFF0034A1D2}", 0.1, IDS_FLOW_TEMPERATURE, kTemperature, 0, 0, 180, 0x0000FF, kUnset, kPt100},
    {"Sensor05", u"{62F5F014-30C6-417A-B6A1-2BFF0034A1D2}", 0.1, IDS_FLOW_TEMPERATURE_2, kTemperature, 0, 0, 180, 0x0080FF, kUnset, kPt100},
    {"Sensor06", u"{62F5F015-30C6-417A-B6A1-2BFF0034A1D2}", 0.1, IDS_STEAM_TEMPERATURE, kTemperature, 0, 0, 180, 0x800080, kUnset, kPt100},
    {"Sensor07", u"{62F5F016-30C6-417A-B6A1-2BFF0034A1D2}", 0.1, IDS_TEMPERATURE_T6, kTemperature, 0, 0, 180, 0x8000FF, kUnset, kPt100},
};
// Named constants because the model rows hold pointers to them.
constexpr SensorSet kDsmSensors = {.table = kDsmTable, .build = &kTableBuild};
constexpr SensorSet kEcoSensors = {.table = kEcoTable, .build = &kTableBuild};

// Names no source sensor. Each model row supplies it through sensor_key, which lets both families
// share this one description.
constexpr EvaluationSpec kSteam = {.type_index = 1, .colour = 0xFFFF00, .minimum = 0, .maximum = 200};

constexpr FamilySpec kGeneric = {.create = Create<CDeviceHolznerGeneric>, .maker = &kMaker, .parser = kParserGeneric,
                                 .transports = kFile, .category = 2, .sensors = {.rows = kGenericRows},
                                 .evaluation = &kSteam};
// No sensors are given here, so each model of this family has to bring its own set, as both do
// below.
constexpr FamilySpec kXml = {.create = Create<CDeviceHolznerXml>, .maker = &kMaker, .parser = kParserXml,
                             .transports = kFile, .category = 2, .evaluation = &kSteam};

constexpr ModelSpec kModels[] = {
    {.id = "{230F0BB9-93BC-4D1E-8607-5BB1DCEAED06}", .family = &kGeneric, .prefix = IDS_PREFIX_GENERIC,
     .type = IDS_TYPE_GENERIC, .sensor_key = u"Sensor01"},
    // Both XML models read the evaluation's pressure from "Sensor01",
    // which in the ECO 300 HR is the controller's chamber pressure.
    {.id = "{0492D67A-1641-423D-BC4A-20806FB485EE}", .family = &kXml, .prefix = IDS_PREFIX_DSM, .type = IDS_TYPE_DSM,
     .variant = 0, .sensor_key = u"Sensor01", .sensors = &kDsmSensors},
    {.id = "{AC14E3CD-7A52-40EB-BB9F-887A5C410959}", .family = &kXml, .prefix = IDS_PREFIX_ECO, .type = IDS_TYPE_ECO,
     .variant = 1, .sensor_key = u"Sensor01", .sensors = &kEcoSensors},
};

constexpr auto kTable = MakeModelTable<kModels>();

// Two bits in one value, 0x1 and 0x4, for the properties field. The next two constants belong to
// the strategy field, where the same numbers mean something else, so they must not be mixed.
constexpr ULONG kReadWhileWriteAndMarker = 0x5;
constexpr ULONG kNoNotification = 0x2;
constexpr ULONG kRecursive = 0x1;
// Matches names that begin with Ch and end in .xml: Ch0012.xml fits, Report.xml does not.
constexpr const char* kXmlMask = "Ch*.xml";

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

// Starts from the whole device storage and finds the file parameters through its connection. A
// device without them is no error: there is nothing to set, and the caller gets S_OK.
HRESULT CDeviceHolznerGeneric::ApplyConnectionDefaultsToDevice(const CKeloStorage& storage) {
  CKeloStorage file = ParametersOf(ConnectionOf(storage), kClassFileParameters);
  if (!file.IsValid()) return S_OK;
  ForceBits(file, kFileProperties, kReadWhileWriteAndMarker);
  ForceBits(file, kFileStrategy, kNoNotification);
  return S_OK;
}

// Receives the file parameters directly, unlike the generic class. The strategy bits add up to
// 0x3, so subfolders are included as well, and the mask then limits the files taken. The mask is
// forced like the bits, so it is not merely a default for an empty field.
HRESULT CDeviceHolznerXml::SetFileDefaults(CKeloStoreDeviceConnectionParametersFile& parameters) {
  const CKeloStorage& file = parameters.GetStorage();
  if (!file.IsValid()) return S_OK;
  ForceBits(file, kFileProperties, kReadWhileWriteAndMarker);
  ForceBits(file, kFileStrategy, kRecursive | kNoNotification);
  ForceText(file, kFileMask, kXmlMask);
  return S_OK;
}

}  // namespace kelo::devices::holzner
