#include "devices/olympus/olympus_models.h"

#include "devices/framework/describe.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_kit/kit_strings.h"
#include "devices/olympus/olympus_ids.h"
#include "devices/olympus/olympus_strings.h"
#include "record_format/section_table.h"

namespace kelo::devices::olympus {

using kelo::storage::spcCombo;
using kelo::storage::sptEnum;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

using namespace kelo::devices::kit;
using S = SensorRow;
using T = SensorTableRow;

constexpr MakerSpec kMaker = {.module = &CLSID_ComDeviceOlympusGeneric, .company = IDS_COMPANY_OLYMPUS};

// --- Sensors, lines, A0 ------------------------------------------------------------------

constexpr S kEndoRows[] = {
    {"Sensor01", 30701, u"{E6E5911E-4295-46A2-85B9-C6A5184C7110}", IDS_WASHING_ZONE, IDS_TYPE_PT100, kTemperature, 0, 0.1, 0x0000FF, 0, 110},
};
constexpr TableWriterBuild kTableBuild = {.named = 4, .kinds_mask = kBasicKinds};
constexpr T kReporterTable[] = {
    {"Sensor01", u"{E8EF3830-8940-49A0-8CAE-147CA4CE164C}", 0.1, IDS_WATER, kTemperature, 0, 0, 100, 0x0000FF, kUnsetNumber, IDS_TYPE_NTC},
    {"Sensor02", u"{E8EF3831-8940-49A0-8CAE-147CA4CE164C}", 0.1, IDS_AIR, kTemperature, 0, 0, 100, 0x00FFFF, kUnsetNumber, IDS_TYPE_NTC},
    {"Sensor03", u"{E8EF3832-8940-49A0-8CAE-147CA4CE164C}", 1, IDS_LEAK_PRESSURE_1, kPressure, 3, 0, 1000, 0xFF0000},
    {"Sensor04", u"{E8EF3833-8940-49A0-8CAE-147CA4CE164C}", 1, IDS_LEAK_PRESSURE_2, kPressure, 3, 0, 1000, 0xFFFF00},
};

// Entries "03" to "08" are placeholders the user may fill in.
#define KELO_OLYMPUS_SPARE_LINES                                                                               \
  {u"03", IDS_LINE_3, 0, false, true}, {u"04", IDS_LINE_3 + 1, 0, false, true},                              \
      {u"05", IDS_LINE_3 + 2, 0, false, true}, {u"06", IDS_LINE_3 + 3, 0, false, true},                      \
      {u"07", IDS_LINE_3 + 4, 0, false, true}, {u"08", IDS_LINE_3 + 5, 0, false, true}
constexpr LineRow kLines80[] = {{u"01", IDS_LINE_80, 80}, {u"02", IDS_LINE_60, 60}, KELO_OLYMPUS_SPARE_LINES};
constexpr LineRow kLines45[] = {{u"01", IDS_LINE_45, 45}, {u"02", IDS_LINE_58, 58}, KELO_OLYMPUS_SPARE_LINES};
#undef KELO_OLYMPUS_SPARE_LINES

constexpr ZeroValueSpec kA0 = {.name = IDS_A0_VALUE, .heat_resistance = 10, .reference = 80, .start = 65,
                               .tolerance = 0.5, .spread = 3, .source = u"Sensor01"};

// --- Connection defaults -----------------------------------------------------------------

constexpr ULONG kSerialHandshake = 9;
constexpr ParameterValue kQuorvaneSerial[] = {{kSerialHandshake, 1, false, true}};
constexpr ReplacedConnectionDefaults kQuorvaneDefaults = {.serial = kQuorvaneSerial};
constexpr ULONG kReporterSocketMode = 2;

// --- Families and models -----------------------------------------------------------------

constexpr ULONG kSerialAndSocket = kSerial | kSocket;
constexpr ULONG kEndoscope = 7;
constexpr ULONG kWasher = 3;

constexpr FamilySpec kQuorvane = {.create = Create<CDeviceOlympusEndo>, .maker = &kMaker, .parser = kParserEtd,
                                  .transports = kSerialAndSocket, .category = kEndoscope, .cycle_counter = false,
                                  .sensors = {.rows = kEndoRows}, .zero_value = &kA0, .zero_value_on_update = true,
                                  .connection_defaults = &kQuorvaneDefaults};
constexpr FamilySpec kEtd = {.create = Create<CDeviceOlympusEndo>, .maker = &kMaker, .parser = kParserEtd,
                             .transports = kSerialAndSocket, .category = kEndoscope, .cycle_counter = false,
                             .sensors = {.rows = kEndoRows}, .zero_value = &kA0, .zero_value_on_update = true};
constexpr FamilySpec kMcu = {.create = Create<CKitDevice>, .maker = &kMaker, .parser = kParserOlympusRegEx,
                             .transports = kSerialAndSocket, .category = kEndoscope, .display = false,
                             .cycle_counter = false};
constexpr FamilySpec kReporter = {.create = Create<CDeviceOlympusReporter>, .maker = &kMaker,
                                  .parser = kParserQuorvaneRegEx, .transports = kSocket, .category = kWasher,
                                  .cycle_counter = false, .sensors = {.table = kReporterTable, .build = &kTableBuild}};

constexpr ModelSpec kModels[] = {
    {.id = "{F31387BD-14A7-408D-BE25-31BD7A6EFBDA}", .family = &kQuorvane, .prefix = IDS_PREFIX_QUORVANE,
     .type = IDS_TYPE_QUORVANE},
    {.id = "{30D4A854-3CE5-4742-AEAE-06267F1634B7}", .family = &kEtd, .prefix = IDS_PREFIX_ETD3, .type = IDS_TYPE_ETD3},
    {.id = "{2F3B35F3-4041-4F01-8B1C-BED173AAE888}", .family = &kEtd, .prefix = IDS_PREFIX_MINI, .type = IDS_TYPE_MINI},
    {.id = "{A93B53BC-E263-40EC-B092-A4F4F5461C3C}", .family = &kMcu, .prefix = IDS_PREFIX_ETD2, .type = IDS_TYPE_ETD2},
    {.id = "{9829261A-8680-4395-B866-1DAC5D2826D0}", .family = &kReporter, .prefix = IDS_PREFIX_REPORTER,
     .type = IDS_TYPE_REPORTER, .variant = 0},
};
static_assert(std::size(kModels) == 5);

constexpr auto kTable = MakeModelTable<kModels>();

// The reporter's sub-types, a literal list (no string of the table).
constexpr const char* kSubTypes = "Default\nBugfix f\xFCr E&L\nUnknown";
constexpr ULONG kSubTypeDisplay = 4102;

// The socket of a reporter's connection in mode 2; with `caption`, the
// connection is captioned TCP/IP.
void SetReporterSocket(const CKeloStorage& device, bool caption) {
  CKeloStorage connection = ConnectionOf(device);
  CKeloStorage socket = ParametersOf(connection, kClassSocketParameters);
  if (!connection.IsValid() || !socket.IsValid()) return;
  if (caption) SetLinkCaption(connection, IDS_CONNECTION_TCP, true);
  ForceNumber(socket, kSocketMode, kReporterSocketMode);
}

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const kit::ModelSpec> Models() { return kModels; }

HRESULT CDeviceOlympusLined::WriteLines(const CKeloStorage& storage) {
  return kit::WriteCharacteristicLines(storage, lines_);
}

bool CDeviceOlympusLined::UpdateStorage(const CKeloStorage& storage) {
  if (!CKitDevice::UpdateStorage(storage)) return false;
  WriteLines(storage);
  return true;
}

CDeviceOlympusEndo::CDeviceOlympusEndo(const kit::ModelSpec& model) : CDeviceOlympusLined(model, kLines80) {}

CDeviceOlympusReporter::CDeviceOlympusReporter(const kit::ModelSpec& model) : CDeviceOlympusLined(model, kLines45) {}

bool CDeviceOlympusReporter::WriteVariant(const CKeloProperty& property) {
  Describe(property, {.name = IDS_SUBTYPE, .display = kSubTypeDisplay, .control = spcCombo, .type = sptEnum});
  property.SetFormat(kSubTypes);
  // A sub-type chosen before stays.
  if (!property.HasValue()) property.SetValueLong(0, false, true);
  property.SetDefaultLong(0);
  return true;
}

HRESULT CDeviceOlympusReporter::ApplyConnectionDefaultsToDevice(const CKeloStorage& storage) {
  SetReporterSocket(storage, true);
  return S_OK;
}

bool CDeviceOlympusReporter::UpdateStorage(const CKeloStorage& storage) {
  if (!CDeviceOlympusLined::UpdateStorage(storage)) return false;
  SetReporterSocket(storage, false);
  CKeloStorage information = storage.GetStorage(kelo::record_format::SectionClass(kelo::record_format::Section::Information));
  if (information.IsValid()) WriteVariant(information.CreateProperty(kInfoVariant));
  return true;
}

}  // namespace kelo::devices::olympus
