#include "devices/hawo/hawo_models.h"

#include "devices/framework/connection_parameters.h"
#include "devices/framework/describe.h"
#include "devices/hawo/hawo_ids.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_kit/kit_strings.h"
#include "record_format/section_table.h"
#include "store/kelo_store_device_connection.h"
#include "platform/com/same_guid.h"

namespace kelo::devices::hawo {

using kelo::store::CKeloStoreDeviceConnection;
using kelo::storage::sofNoCreate;
using kelo::storage::spcCombo;
using kelo::storage::spcEdit;
using kelo::storage::spdDevice;
using kelo::storage::spdInvisible;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdTitle;
using kelo::storage::spfReadOnly;
using kelo::storage::sptDuration;
using kelo::storage::sptEnum;
using kelo::storage::sptNumber;
using kelo::storage::sptTime;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

using namespace kelo::devices::kit;
using S = SensorRow;

constexpr UINT IDS_HAWO_COMPANY = 1250;
constexpr MakerSpec kMaker = {.module = &CLSID_ComDeviceHawoGeneric, .company = IDS_HAWO_COMPANY,
                              .device_id_read_only = true};

// --- Sensors of the sealers that report each seal's curve ------------------------------------

constexpr ULONG kMetresPerMinute = 1;
constexpr S kSealRows[] = {
    {"Sensor01", 1201, u"{86BCDDF0-40B9-4885-B85A-3D3F85C8F897}", 2201, IDS_TYPE_PT100, kTemperature, 0, 0.1, 0x0000FF, 50, 250},
    {"Sensor02", 1202, u"{86BCDDF1-40B9-4885-B85A-3D3F85C8F897}", 2202, IDS_TYPE_FORCE, kForce, 0, 0.1, 0xFF0000, 0, 200},
    // The seal time takes the force's range format.
    {"Sensor03", 1203, u"{86BCDDF2-40B9-4885-B85A-3D3F85C8F897}", 2203, IDS_TYPE_TIME, kTime, 0, 0.1, 0x00FF00, 0, 10,
     true, 0, true, 1, IDS_RANGE_FORCE},
    {"Sensor04", 1204, u"{86BCDDF3-40B9-4885-B85A-3D3F85C8F897}", 2204, IDS_TYPE_SPEED, kSpeed, kMetresPerMinute, 0.1, 0x0080FF, 0, 40},
};

// --- Sealing limits and recording settings -----------------------------------------------

constexpr UINT IDS_LIMITS = 4000;
constexpr UINT IDS_LIMIT_TEMPERATURE = 4010;
constexpr UINT IDS_PRESSURE_N = 4020;
constexpr UINT IDS_PRESSURE_V = 4030;
constexpr UINT IDS_MINIMUM = 4100;
constexpr UINT IDS_MINIMUM_MASK = 4101;
constexpr UINT IDS_MINIMUM_FORMAT = 4102;
constexpr UINT IDS_MAXIMUM = 4110;
constexpr UINT IDS_MAXIMUM_MASK = 4111;
constexpr UINT IDS_MAXIMUM_FORMAT = 4112;
constexpr UINT IDS_IDLE_TIME = 15121;
constexpr UINT IDS_IDLE_TIME_FORMAT = 15122;
constexpr UINT IDS_IDLE_TIME_MASK = 15123;
constexpr UINT IDS_BATCH_SOURCE = 4201;
constexpr UINT IDS_BATCH_SOURCE_LIST = 4202;

constexpr ULONG kTitled = spdTitle | spdDevice | spdRecord | spdPrint;
constexpr ULONG kShown = spdDevice | spdRecord | spdPrint;
constexpr ULONG kIdleTimeDisplay = kShown | spdInvisible;

constexpr SealingLimits kNetLimits = {175, 185, IDS_PRESSURE_N, 95, 105, false};
constexpr SealingLimits kValiPak380Limits = {110, 190, IDS_PRESSURE_V, 0, 3, true};
constexpr SealingLimits kValiPak480Limits = {110, 190, IDS_PRESSURE_N, 340, 360, true};
constexpr SealingLimits kValiPak650Limits = {110, 190, IDS_PRESSURE_N, 95, 118, true};

constexpr SealerSpec kNetSealer = {.limits = &kNetLimits, .describe_on_update = true};
constexpr SealerSpec kTextSealer = {.limits = &kNetLimits, .idle_time = true, .describe_on_update = true};
constexpr SealerSpec kDiySealer = {.limits = &kNetLimits};
constexpr SealerSpec kValiPak380 = {.limits = &kValiPak380Limits};
constexpr SealerSpec kValiPak480 = {.limits = &kValiPak480Limits};
constexpr SealerSpec kValiPak650 = {.limits = &kValiPak650Limits};

CKeloStorage CaptionedSection(const CKeloStorage& parent, const char* name, const char* section_class, UINT caption) {
  CKeloStorage section = CreateSection(parent, name, section_class);
  if (section.IsValid()) Describe(section.CreateProperty(kPropCaption), {.name = caption, .display = kTitled});
  return section;
}

// The values are defaults of a new device: a limit the user set stays.
void WriteWholeLimit(const CKeloStorage& limit, ULONG id, ULONG value) {
  const bool minimum = id == kLimitMinimum;
  CKeloProperty property = limit.CreateProperty(id);
  property.SetValueULong(value, false, false);
  Describe(property, {.name = minimum ? IDS_MINIMUM : IDS_MAXIMUM, .display = kShown, .control = spcEdit,
                      .type = sptNumber, .format = minimum ? IDS_MINIMUM_FORMAT : IDS_MAXIMUM_FORMAT,
                      .mask = minimum ? IDS_MINIMUM_MASK : IDS_MAXIMUM_MASK});
}

void WriteDecimalLimit(const CKeloStorage& limit, ULONG id, double value) {
  CKeloProperty property = limit.CreateProperty(id);
  property.SetValueDouble(value, VT_R8, false, false);
  Describe(property, {.name = id == kLimitMinimum ? IDS_MINIMUM : IDS_MAXIMUM, .display = kShown, .control = spcEdit,
                      .type = sptNumber, .format = kit::IDS_SENSOR_OFFSET_FORMAT, .mask = kit::IDS_SENSOR_OFFSET_MASK});
}

void WriteLimits(const CKeloStorage& device, const SealingLimits& limits) {
  CKeloStorage section = CaptionedSection(device, kNameLimits, kClassLimits, IDS_LIMITS);
  if (!section.IsValid()) return;
  CKeloStorage temperature =
      CaptionedSection(section, kNameLimitTemperature, kClassLimitTemperature, IDS_LIMIT_TEMPERATURE);
  if (temperature.IsValid()) {
    WriteWholeLimit(temperature, kLimitMinimum, limits.temperature_minimum);
    WriteWholeLimit(temperature, kLimitMaximum, limits.temperature_maximum);
  }
  CKeloStorage pressure = CaptionedSection(section, kNameLimitPressure, kClassLimitPressure, limits.pressure_caption);
  if (!pressure.IsValid()) return;
  if (limits.decimal_pressure) {
    WriteDecimalLimit(pressure, kLimitMinimum, limits.pressure_minimum);
    WriteDecimalLimit(pressure, kLimitMaximum, limits.pressure_maximum);
  } else {
    WriteWholeLimit(pressure, kLimitMinimum, static_cast<ULONG>(limits.pressure_minimum));
    WriteWholeLimit(pressure, kLimitMaximum, static_cast<ULONG>(limits.pressure_maximum));
  }
}

void DescribeClosingTime(const CKeloProperty& property) {
  Describe(property, {.name = IDS_MISC_CLOSING_TIME, .display = kShown, .control = spcEdit, .type = sptTime,
                      .format = IDS_MISC_CLOSING_TIME_FORMAT, .mask = IDS_MISC_CLOSING_TIME_MASK});
}

void DescribeIdleTime(const CKeloProperty& property) {
  Describe(property, {.name = IDS_IDLE_TIME, .display = kIdleTimeDisplay, .control = spcEdit, .type = sptDuration,
                      .format = IDS_IDLE_TIME_FORMAT, .mask = IDS_IDLE_TIME_MASK});
}

void WriteRecordingSettings(const CKeloStorage& device, bool idle_time) {
  constexpr ULONG kSealsPerRecordDefault = 40;
  CKeloStorage section = CaptionedSection(device, kNameMiscellaneous, kClassMiscellaneous, IDS_MISC_CAPTION);
  if (!section.IsValid()) return;
  CKeloProperty seals = section.CreateProperty(kSealsPerRecord);
  seals.SetValueULong(kSealsPerRecordDefault, false, false);
  Describe(seals, {.name = IDS_MISC_RECORDS_PER_DAY, .display = kShown, .control = spcEdit, .type = sptNumber,
                   .format = IDS_MISC_RECORDS_PER_DAY_FORMAT, .mask = IDS_MISC_RECORDS_PER_DAY_MASK});
  DescribeClosingTime(section.CreateProperty(kClosingTime));
  if (idle_time) DescribeIdleTime(section.CreateProperty(kIdleTime));
}

void Freeze(const CKeloStorage& section, ULONG id) {
  CKeloProperty property = section.IsValid() ? section.GetProperty(id, sofNoCreate) : CKeloProperty();
  if (property.IsValid()) property.SetFlags(spfReadOnly);
}

// --- Connection values -------------------------------------------------------------------

constexpr char kUsbMask[] = "HW*.*";
constexpr char kEcoPakPort[] = "4444";
constexpr ULONG kEcoPakMode = 2;
constexpr ULONG kRecursiveUnannounced = 3;  // strategy
constexpr ULONG kNanoPakProperties = 0xF00;  // read-only marker, sorted files and folders, marker size
constexpr ULONG kNanoPakExtras = 0x14;       // a line end added, recording not stopped
constexpr char kNanoPakMask[] = "*.csv";
constexpr ULONG kFileStartDepth = 15;

constexpr ReplacedConnectionDefaults kProtocolGenericDefaults = {.protocol = kProtocolGeneric,
                                                                 .create_protocol = true};
constexpr ReplacedConnectionDefaults kProtocolUsbDefaults = {.protocol = kProtocolUsb, .create_protocol = true};

// --- Families and models -----------------------------------------------------------------

constexpr ULONG kSerialAndSocket = kSerial | kSocket;
constexpr ULONG kSealer = 5;

template <const SealerSpec& kSpec, class TDevice = CDeviceHawoSealer>
std::unique_ptr<CDeviceBase> CreateSealer(const ModelSpec& model) {
  return std::make_unique<TDevice>(model, kSpec);
}

constexpr FamilySpec kNet = {.create = CreateSealer<kNetSealer>, .maker = &kMaker, .parser = kParserGeneric,
                             .transports = kSocket, .category = kSealer, .display = false, .model_value = true};
constexpr FamilySpec kUsb = {.create = Create<CDeviceHawoUsb>, .maker = &kMaker, .parser = kParserUsb,
                             .transports = kFile, .category = kSealer, .cycle_counter = false,
                             .sensors = {.rows = kSealRows}};
constexpr FamilySpec kGraphic = {.create = Create<CKitDevice>, .maker = &kMaker, .parser = kParserUsb,
                                 .transports = kSerialAndSocket, .category = kSealer, .cycle_counter = false,
                                 .model_value = true, .sensors = {.rows = kSealRows},
                                 .connection_defaults = &kProtocolUsbDefaults};
constexpr FamilySpec kText = {.create = CreateSealer<kTextSealer>, .maker = &kMaker, .parser = kParserGeneric,
                              .transports = kSerialAndSocket, .category = kSealer, .display = false, .model_value = true,
                              .connection_defaults = &kProtocolGenericDefaults};
constexpr FamilySpec kDiy = {.create = CreateSealer<kDiySealer>, .maker = &kMaker, .parser = kParserDiy,
                             .transports = kSerialAndSocket, .category = kSealer, .display = false,
                             .cycle_counter = false, .model_value = true};
constexpr FamilySpec kValiPak380Family = {.create = CreateSealer<kValiPak380>, .maker = &kMaker,
                                          .parser = kParserValiPak, .transports = kSerialAndSocket,
                                          .category = kSealer, .display = false, .cycle_counter = false,
                                          .model_value = true};
constexpr FamilySpec kValiPak480Family = {.create = CreateSealer<kValiPak480, CDeviceHawoValiPak480>,
                                          .maker = &kMaker, .parser = kParserValiPak,
                                          .transports = kSerialAndSocket, .category = kSealer, .display = false,
                                          .cycle_counter = false, .model_value = true};
constexpr FamilySpec kValiPak950Family = {.create = CreateSealer<kValiPak650, CDeviceHawoValiPak950>,
                                          .maker = &kMaker, .parser = kParserValiPak,
                                          .transports = kSerialAndSocket | kFile, .category = kSealer,
                                          .display = false, .cycle_counter = false, .model_value = true};
constexpr FamilySpec kValiPak650Family = {.create = CreateSealer<kValiPak650, CDeviceHawoValiPak650>,
                                          .maker = &kMaker, .parser = kParserValiPak,
                                          .transports = kSerialAndSocket, .category = kSealer, .display = false,
                                          .model_value = true};

constexpr ModelSpec kModels[] = {
    {.id = "{8DB837AE-C6D9-4A19-A3FB-5C70DC411CB3}", .family = &kNet, .prefix = 2000, .type = 2002},
    {.id = "{F66EE746-7A85-4D6E-B700-7D72934871DE}", .family = &kUsb, .prefix = 2010, .type = 2012},
    {.id = "{964980F2-744F-4EF6-8D4B-9F750FD89F20}", .family = &kGraphic, .prefix = 2020, .type = 2022},
    {.id = "{9C97BD51-EF62-4003-92CF-E84F433D9C9B}", .family = &kText, .prefix = 2030, .type = 2032},
    {.id = "{3942705D-DAC4-472A-A228-7A02F476957F}", .family = &kDiy, .prefix = 2040, .type = 2042},
    {.id = "{EBB94677-ACA7-4704-98B5-F3D8CF9586C8}", .family = &kValiPak380Family, .prefix = 2050, .type = 2052,
     .variant = 0},
    {.id = "{878ACA65-6925-426A-9952-FFE9CC4EA9B5}", .family = &kValiPak480Family, .prefix = 2050, .type = 2053,
     .variant = 1},
    {.id = "{820535C0-3105-454F-811F-6BD47A84C9E1}", .family = &kValiPak950Family, .prefix = 2050, .type = 2054,
     .variant = 2},
    {.id = "{B139902F-83BB-4D91-8459-995CFF91DC63}", .family = &kValiPak650Family, .prefix = 2050, .type = 2055,
     .variant = 3},
};
static_assert(std::size(kModels) == 9);

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const kit::ModelSpec> Models() { return kModels; }

HRESULT CDeviceHawoSealer::WriteSettingSections(const CKeloStorage& storage) {
  if (!storage.IsValid()) return E_FAIL;
  WriteLimits(storage, *sealer_.limits);
  WriteRecordingSettings(storage, sealer_.idle_time);
  return S_OK;
}

// What a record documents held for its seals; only the device's own
// sections stay editable.
HRESULT CDeviceHawoSealer::PrepareRecordDevice(const CKeloStorage& device_copy) {
  CKeloStorage limits = device_copy.GetStorage(kClassLimits);
  if (limits.IsValid()) {
    for (const char* limit_class : {kClassLimitTemperature, kClassLimitPressure}) {
      CKeloStorage limit = limits.GetStorage(limit_class);
      Freeze(limit, kLimitMinimum);
      Freeze(limit, kLimitMaximum);
    }
  }
  CKeloStorage settings = device_copy.GetStorage(kClassMiscellaneous);
  Freeze(settings, kSealsPerRecord);
  Freeze(settings, kClosingTime);
  if (sealer_.idle_time) Freeze(settings, kIdleTime);
  return S_OK;
}

// Storages written before the closing and idle times existed get their
// descriptions; a value they hold stays.
bool CDeviceHawoSealer::UpdateStorage(const CKeloStorage& storage) {
  if (!CKitDevice::UpdateStorage(storage)) return false;
  if (!sealer_.describe_on_update) return true;
  CKeloStorage settings = storage.GetStorage(kClassMiscellaneous);
  if (!settings.IsValid()) return true;
  CKeloProperty closing = settings.CreateProperty(kClosingTime);
  if (closing.IsValid() && CString(closing.GetName()).IsEmpty()) DescribeClosingTime(closing);
  if (!sealer_.idle_time) return true;
  CKeloProperty idle = settings.CreateProperty(kIdleTime);
  if (idle.IsValid() && CString(idle.GetName()).IsEmpty()) DescribeIdleTime(idle);
  return true;
}

HRESULT CDeviceHawoValiPak480::WriteExtras(const CKeloStorage& storage) {
  constexpr LONG kFromTable = 1;
  CKeloStorage information = storage.GetStorage(record_format::SectionClass(record_format::Section::Information));
  if (!information.IsValid()) return S_OK;
  CKeloProperty source = information.CreateProperty(kInfoBatchSource);
  // A source chosen before stays.
  source.SetValueLong(kFromTable, false, false);
  Describe(source, {.name = IDS_BATCH_SOURCE, .display = spdDevice, .control = spcCombo, .type = sptEnum,
                    .format = IDS_BATCH_SOURCE_LIST});
  return S_OK;
}

bool CDeviceHawoValiPak480::UpdateStorage(const CKeloStorage& storage) {
  if (!CDeviceHawoSealer::UpdateStorage(storage)) return false;
  WriteExtras(storage);
  return true;
}

HRESULT CDeviceHawoValiPak650::SetSocketDefaults(CKeloStoreDeviceConnectionParametersSocket& parameters) {
  const CKeloStorage& socket = parameters.GetStorage();
  if (!socket.IsValid()) return S_OK;
  ForceText(socket, kSocketPort, kEcoPakPort);
  ForceNumber(socket, kSocketMode, kEcoPakMode);
  SetLinkCaption(socket.GetParent(), IDS_CONNECTION_TCP, true);
  return S_OK;
}

HRESULT CDeviceHawoValiPak950::SetFileDefaults(CKeloStoreDeviceConnectionParametersFile& parameters) {
  const CKeloStorage& file = parameters.GetStorage();
  CManagedObjectPtr<CKeloStoreDeviceConnection> connection = parameters.GetConnection();
  if (!file.IsValid() || !connection || !kelo::com::IsSameGuid(connection->GetTransportClassId().GetString(), kClsidFile)) {
    return S_OK;
  }
  ForceBits(file, kFileStrategy, kRecursiveUnannounced);
  ForceBits(file, kFileProperties, kNanoPakProperties);
  ForceBits(file, kFileExtras, kNanoPakExtras);
  ForceText(file, kFileMask, kNanoPakMask);
  ForceNumber(file, kFileStartDepth, 1);
  return S_OK;
}

HRESULT CDeviceHawoUsb::ApplyConnectionDefaultsToDevice(const CKeloStorage& storage) {
  WriteUsbStickDefaults(ParametersOf(ConnectionOf(storage), kClassFileParameters), kUsbMask);
  return S_OK;
}

bool CDeviceHawoUsb::UpdateStorage(const CKeloStorage& storage) {
  if (!CKitDevice::UpdateStorage(storage)) return false;
  kit::WriteSensors(storage, Sensors(), true, Model().scale);
  return true;
}

}  // namespace kelo::devices::hawo
