#include "devices/tuttnauer/tuttnauer_models.h"

#include "devices/framework/connection_parameters.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_kit/ds_da_washer.h"
#include "devices/module_kit/kit_strings.h"
#include "devices/tuttnauer/tuttnauer_ids.h"
#include "devices/tuttnauer/tuttnauer_strings.h"
#include "record_format/section_table.h"

namespace kelo::devices::tuttnauer {

using kelo::corelib::CKeloStorage;

namespace {

using namespace kelo::devices::kit;
using S = SensorRow;
using T = SensorTableRow;

constexpr MakerSpec kMaker = {.module = &CLSID_ComDeviceTuttnauerGeneric};

// --- Sensors --------------------------------------------------------------------------

constexpr S kByteBusRows[] = {
    {"Sensor01", 30701, u"{3B4F3E00-B533-412B-9C65-960E4C055B9D}", IDS_CHAMBER_TEMPERATURE, IDS_TYPE_PT100, kTemperature, 0, 0.1, 0x0000FF, 0, 170},
    {"Sensor02", 30702, u"{3B4F3E01-B533-412B-9C65-960E4C055B9D}", IDS_CHAMBER_PRESSURE, IDS_TYPE_PRESSURE, kPressure, 1, 1, 0xFF0000, 0, 400},
    {"Sensor03", 30703, u"{3B4F3E02-B533-412B-9C65-960E4C055B9D}", IDS_JACKET_PRESSURE, IDS_TYPE_PRESSURE, kPressure, 1, 1, 0xC0C0C0, 0, 400},
};

// The CAT models report the same two values under keys of their own.
constexpr S CatPressure(const char* key, const char16_t* id) {
  return {key, 30701, id, IDS_CHAMBER_PRESSURE, IDS_TYPE_PRESSURE, kPressure, 1, 0.1, 0xFF0000, 0, 400};
}
constexpr S CatTemperature(const char* key, const char16_t* id) {
  return {key, 30702, id, IDS_CHAMBER_TEMPERATURE, IDS_TYPE_PT100, kTemperature, 0, 0.1, 0x0000FF, 0, 170};
}
constexpr S kElara10Rows[] = {CatPressure("Sensor01", u"{7A129CD1-3156-40FB-A650-C6AE96B932CF}"),
                              CatTemperature("Sensor03", u"{7A129CD3-3156-40FB-A650-C6AE96B932CF}")};
constexpr S kElara11Rows[] = {CatPressure("Sensor06", u"{7A129CD6-3156-40FB-A650-C6AE96B932CF}"),
                              CatTemperature("Sensor04", u"{7A129CD4-3156-40FB-A650-C6AE96B932CF}")};
constexpr S kNovaRows[] = {CatPressure("Sensor01", u"{7A129CD1-3156-40FB-A650-C6AE96B932CF}"),
                           CatTemperature("Sensor02", u"{7A129CD2-3156-40FB-A650-C6AE96B932CF}")};
constexpr SensorSet kElara10Sensors = {.rows = kElara10Rows};
constexpr SensorSet kElara11Sensors = {.rows = kElara11Rows};
constexpr SensorSet kNovaSensors = {.rows = kNovaRows};

constexpr S kPcsRows[] = {
    {"Sensor01", 30701, u"{4F431A40-FB57-44DB-B91A-B9E3B3A2036B}", IDS_PRODUCT_TEMPERATURE, IDS_TYPE_PT100, kTemperature, 0, 0.1, 0x0080FF, 0, 170},
    {"Sensor02", 30702, u"{4F431A41-FB57-44DB-B91A-B9E3B3A2036B}", IDS_CHAMBER_PRESSURE, IDS_TYPE_PRESSURE, kPressure, 1, 0.1, 0xFF0000, 0, 400},
    {"Sensor03", 30703, u"{4F431A42-FB57-44DB-B91A-B9E3B3A2036B}", IDS_TEMPERATURE_2, IDS_TYPE_PT100, kTemperature, 0, 0.1, 0x0000FF, 0, 170, false},
    {"Sensor04", 30704, u"{4F431A43-FB57-44DB-B91A-B9E3B3A2036B}", IDS_TEMPERATURE_3, IDS_TYPE_PT100, kTemperature, 0, 0.1, 0x00FFFF, 0, 170, false},
};
constexpr SensorSet kPcsEaSensors = {.rows = std::span(kPcsRows, 2)};
constexpr SensorSet kPcsElSensors = {.rows = kPcsRows};

// Lava 50 DRS and TIVA: the DS/DA set with other probes.
constexpr auto kLavaRows = ds_da::SensorRows(IDS_TYPE_PT100);
constexpr auto kTivaRows = ds_da::SensorRows(IDS_TYPE_PT1000);

// This module's build of the table writer names four sensors and knows
// temperatures and pressures.
constexpr TableWriterBuild kTableBuild = {.named = 4, .kinds_mask = kBasicKinds};
constexpr T kEdgeTable[] = {
    {"Sensor01", u"{996D3B00-B81E-487A-848E-C61E51BFC2B1}", 0.1, IDS_CHAMBER_TEMPERATURE, kTemperature, 0, 0, 160, 0x0000FF},
    {"Sensor02", u"{996D3B01-B81E-487A-848E-C61E51BFC2B1}", 0.1, IDS_CHAMBER_PRESSURE, kPressure, 1, 0, 360, 0xFF0000},
    {"Sensor04", u"{996D3B03-B81E-487A-848E-C61E51BFC2B1}", 0.1, IDS_CHAMBER_PRESSURE, kPressure, 3, 0, 3600, 0xFF0000},
};
constexpr T kLabTable[] = {
    {"Sensor01", u"{996D3B00-B81E-487A-848E-C61E51BFC2B1}", 0.1, IDS_CHAMBER_TEMPERATURE, kTemperature, 0, 0, 160, 0x0000FF},
    {"Sensor03", u"{996D3B02-B81E-487A-848E-C61E51BFC2B1}", 0.1, IDS_TEMPERATURE_2, kTemperature, 0, 0, 160, 0x8000FF},
};
constexpr SensorSet kEdgeSensors = {.table = kEdgeTable, .build = &kTableBuild};
constexpr SensorSet kLabSensors = {.table = kLabTable, .build = &kTableBuild};
constexpr const char* kLabMovedKey = "Sensor03";
constexpr const char* kLabFormerKey = "Sensor02";
constexpr const char* kLabMovedId = "{996D3B02-B81E-487A-848E-C61E51BFC2B1}";

// --- Evaluations, A0, connection defaults ------------------------------------------------

constexpr EvaluationSpec kSteam = {.type_index = 1, .colour = 0x800080, .minimum = 0, .maximum = 200};

// Baud rates are indexes into the serial transport's list.
constexpr ParameterValue kByteBusSerial[] = {{kSerialControlLines, 2}};  // on
constexpr ParameterValue kCatSerial[] = {{kSerialBaudRate, 11}};         // 57600 baud
constexpr ParameterValue kPcsSerial[] = {{kSerialBaudRate, 8}};          // 19200 baud
// The serial transport runs the protocol of connection property 6, which
// it does not write itself: it is created.
constexpr ReplacedConnectionDefaults kByteBusDefaults = {
    .protocol = kProtocolByteBus, .create_protocol = true, .serial = kByteBusSerial};
constexpr ReplacedConnectionDefaults kCatDefaults = {.serial = kCatSerial};
constexpr ReplacedConnectionDefaults kPcsDefaults = {.serial = kPcsSerial};

// --- Families -----------------------------------------------------------------------------

constexpr ULONG kSerialAndSocket = kSerial | kSocket;

constexpr FamilySpec kAtOsAwd = {.create = Create<CKitDevice>, .maker = &kMaker, .parser = kParserAtOsAwd,
                                 .transports = kSerialAndSocket, .category = 3, .display = false};
constexpr FamilySpec kLavaDs = {.create = Create<CKitDevice>, .maker = &kMaker, .parser = kParserSteelCoDs50,
                                .transports = kSerialAndSocket, .category = 0, .display = false,
                                .connection_defaults = &ds_da::kConnectionDefaults};
constexpr FamilySpec kByteBus = {.create = Create<CKitDevice>, .maker = &kMaker, .parser = kParserByteBus,
                                 .transports = kSerialAndSocket, .category = 2, .sensors = {.rows = kByteBusRows},
                                 .evaluation = &kSteam, .connection_defaults = &kByteBusDefaults};
constexpr FamilySpec kCat = {.create = Create<CKitDevice>, .maker = &kMaker, .parser = kParserCat,
                             .transports = kSerialAndSocket, .category = 2, .evaluation = &kSteam,
                             .connection_defaults = &kCatDefaults};
constexpr FamilySpec kLavaDrs = {.create = Create<CKitDevice>, .maker = &kMaker, .parser = ds_da::kParser,
                                 .transports = kSerialAndSocket, .category = 3, .sensors = {.rows = kLavaRows},
                                 .zero_value = &ds_da::kA0, .zero_value_on_update = true,
                                 .connection_defaults = &ds_da::kConnectionDefaults};
constexpr FamilySpec kPcs = {.create = Create<CKitDevice>, .maker = &kMaker, .parser = kParserPcs,
                             .transports = kSerialAndSocket, .category = 2, .cycle_counter = false,
                             .evaluation = &kSteam, .connection_defaults = &kPcsDefaults};
constexpr FamilySpec kTiva = {.create = Create<CKitDevice>, .maker = &kMaker, .parser = ds_da::kParser,
                              .transports = kSerialAndSocket, .category = 0, .sensors = {.rows = kTivaRows},
                              .zero_value = &ds_da::kA0, .zero_value_on_update = true,
                              .connection_defaults = &ds_da::kConnectionDefaults};
constexpr FamilySpec kTaw = {.create = Create<CDeviceTuttnauerTaw>, .maker = &kMaker, .parser = kParserEdge,
                             .transports = kSocket, .category = 2};
constexpr FamilySpec kTawLab = {.create = Create<CDeviceTuttnauerTawLab>, .maker = &kMaker, .parser = kParserEdge,
                                .transports = kSocket, .category = 2};

// --- Models, in listing order ----------------------------------------------------------------

constexpr ModelSpec kModels[] = {
    {.id = "{9072DEC8-F645-4F26-881E-6F97FE7E0F44}", .family = &kCat, .prefix = IDS_PREFIX_NOVA, .type = IDS_TYPE_NOVA,
     .variant = 1, .sensor_key = u"Sensor01", .sensors = &kNovaSensors},
    {.id = "{FE91BB8F-C567-41F4-AADF-E6748D7AC665}", .family = &kCat, .prefix = IDS_PREFIX_ELARA_11,
     .type = IDS_TYPE_ELARA_11, .variant = 1, .sensor_key = u"Sensor06", .sensors = &kElara11Sensors},
    {.id = "{CCE6A71D-609B-4C5F-B33A-669F29511EFB}", .family = &kCat, .prefix = IDS_PREFIX_ELARA_10,
     .type = IDS_TYPE_ELARA_10, .variant = 2, .sensor_key = u"Sensor01", .sensors = &kElara10Sensors},
    {.id = "{14001B0F-C7A6-41C8-B99E-67DAC27D0491}", .family = &kPcs, .prefix = IDS_PREFIX_PCS, .type = IDS_TYPE_EL,
     .variant = 0, .sensor_key = u"Sensor02", .sensors = &kPcsElSensors},
    {.id = "{452D33B1-D44C-4915-9A8C-43256AAE0C34}", .family = &kPcs, .prefix = IDS_PREFIX_PCS, .type = IDS_TYPE_EA,
     .variant = 1, .sensor_key = u"Sensor02", .sensors = &kPcsEaSensors},
    {.id = "{D1DA4184-D0A4-4BD5-9A74-45FB3C2DCDC5}", .family = &kByteBus, .prefix = IDS_PREFIX_BYTEBUS,
     .type = IDS_TYPE_BYTEBUS, .sensor_key = u"Sensor02"},
    {.id = "{E90B1C99-0584-4678-BFA6-3492F391A01C}", .family = &kLavaDrs, .prefix = IDS_PREFIX_LAVA,
     .type = IDS_TYPE_LAVA_DRS},
    {.id = "{AA276960-3633-45D3-9D26-872DB47C7EF1}", .family = &kLavaDs, .prefix = IDS_PREFIX_LAVA,
     .type = IDS_TYPE_LAVA_DS},
    {.id = "{BA2F4F81-63D7-4B90-BB3A-F2E2A26A189C}", .family = &kPcs, .prefix = IDS_PREFIX_PCS, .type = IDS_TYPE_EHS,
     .variant = 2, .sensor_key = u"Sensor02", .sensors = &kPcsElSensors},
    {.id = "{543B7EB9-B523-4E20-B1A9-DFD8DBA3AAF1}", .family = &kPcs, .prefix = IDS_PREFIX_PCS, .type = IDS_TYPE_EVB,
     .variant = 3, .sensor_key = u"Sensor02", .sensors = &kPcsElSensors},
    {.id = "{164ACB5E-FE84-4E40-BBEE-C11855D4A2C8}", .family = &kTiva, .prefix = IDS_PREFIX_TIVA,
     .type = IDS_TYPE_TIVA_TEXT},
    {.id = "{751467AD-2D56-4B81-A704-A8315817E4A0}", .family = &kTiva, .prefix = IDS_PREFIX_TIVA,
     .type = IDS_TYPE_TIVA_GRAPHIC, .variant = 1},
    {.id = "{8366CCB2-5C5C-4890-926B-202564FB8173}", .family = &kTaw, .prefix = IDS_PREFIX_TAW, .type = IDS_TYPE_EDGE,
     .sensors = &kEdgeSensors},
    {.id = "{3B32EF42-48D2-447F-AA56-0D38F0A61A88}", .family = &kTawLab, .prefix = IDS_PREFIX_TAW, .type = IDS_TYPE_LAB,
     .sensors = &kLabSensors},
    {.id = "{50D87748-7DD6-49A0-91A1-8E17C661895B}", .family = &kTaw, .prefix = IDS_PREFIX_TAW, .type = IDS_TYPE_TOP,
     .sensors = &kEdgeSensors},
    {.id = "{0FC03AD8-8129-4814-B0D1-62B9B153BC18}", .family = &kAtOsAwd, .prefix = IDS_PREFIX_TIVA_8,
     .type = IDS_TYPE_TIVA_8},
};
static_assert(std::size(kModels) == 16);

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const kit::ModelSpec> Models() { return kModels; }

HRESULT CDeviceTuttnauerTaw::SetSocketDefaults(CKeloStoreDeviceConnectionParametersSocket& parameters) {
  const CKeloStorage& store = parameters.GetStorage();
  if (!store.IsValid()) return S_OK;
  kit::ForceText(store, kit::kSocketPort, "80");
  kit::ForceNumber(store, kit::kSocketMode, 3);
  CKeloStorage connection = store.GetParent();
  kit::SetProtocol(connection, kProtocolHttpEdge, true);
  kit::SetLinkCaption(connection, kit::IDS_CONNECTION_TCP, true);
  return S_OK;
}

bool CDeviceTuttnauerTaw::UpdateStorage(const CKeloStorage& storage) {
  if (!CKitDevice::UpdateStorage(storage)) return false;
  kit::WriteSensors(storage, Sensors(), true, Model().scale);
  return true;
}

bool CDeviceTuttnauerTawLab::UpdateStorage(const CKeloStorage& storage) {
  if (!CKitDevice::UpdateStorage(storage)) return false;
  CKeloStorage sensors = storage.GetStorage(kelo::record_format::SectionClass(kelo::record_format::Section::Sensors));
  if (!sensors.IsValid() || sensors.GetStorage(kLabMovedKey).IsValid()) return true;
  if (!sensors.GetStorage(kLabFormerKey).IsValid() || !sensors.RenameStorage(kLabFormerKey, kLabMovedKey)) return true;
  CKeloStorage moved = sensors.GetStorage(kLabMovedKey);
  if (moved.IsValid()) moved.CreateProperty(kit::kPropSensorId).SetValueString(kLabMovedId, false, true);
  return true;
}

}  // namespace kelo::devices::tuttnauer
