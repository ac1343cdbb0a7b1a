/*
 * Describes the H+P devices as compile-time data: sensor rows, evaluations and connection defaults
 * feed a family, and each row of kModels points to a family and may name a sensor set of its own.
 * MakeModelTable turns the rows into the framework's table, where a family's create function
 * stands for the device object to make. The parts are linked by address, so they stay at namespace
 * scope and are declared before use. Autoclaves and the IMS use the kit's device class; the ovens
 * use CDeviceHppOven, which writes the setting sections into a device and locks the same
 * properties in a record's copy.
 */
#include "devices/hpp/hpp_models.h"

#include <array>

#include "platform/contracts/device_ids.h"
#include "devices/framework/describe.h"
#include "devices/hpp/hpp_ids.h"
#include "devices/hpp/hpp_strings.h"
#include "devices/module_kit/kit_strings.h"

namespace kelo::devices::hpp {

using kelo::storage::sofNoCreate;
using kelo::storage::spcCombo;
using kelo::storage::spcEdit;
using kelo::storage::spdDevice;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdTitle;
using kelo::storage::spfReadOnly;
using kelo::storage::sptEnum;
using kelo::storage::sptNumber;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

using namespace kelo::devices::kit;
using S = SensorRow;

constexpr MakerSpec kMaker = {.module = &CLSID_ComDeviceHplGeneric};

// --- Sensors -----------------------------------------------------------------------------

// The calibration an autoclave's controller reports its raw readings in.
struct AutoclaveScaling {
  // Goes into the last column of its row, where the other temperature rows carry kProduct or
  // kChamber.
  double set_point;  // "Sensor02"
  double pressure;   // "Sensor06"
  // Belongs to the same row as pressure but sits two columns before it, ahead of the flag that
  // lets the user change the scaling.
  double pressure_offset;
};

// Builds the six rows shared by all autoclaves and fills in only what differs between controllers.
// With the EP's values Sensor06 gets the offset -1484 and the factor 1.095; with those of the
// EP/2EN it gets 0 and 1, and the other five rows come out identical. The rows are positional, so
// a value added or left out shifts the meaning of all that follow.
constexpr std::array<S, 6> AutoclaveRows(AutoclaveScaling s) {
  constexpr double kProduct = 3.174;
  constexpr double kChamber = 3.745;
  return {{
      {"Sensor01", IDS_SENSOR_1, u"{DCA59BBA-1683-4475-A2B9-7B5A5712FF11}", IDS_PRODUCT, IDS_TYPE_PT100, kTemperature, 0, 0.01, 0x0080FF, 0, 200, true, 0, true, kProduct},
      {"Sensor02", IDS_SENSOR_1 + 1, u"{DCA59BBB-1683-4475-A2B9-7B5A5712FF11}", IDS_SET_POINT, IDS_TYPE_PT100, kTemperature, 0, 0.01, 0x00FF00, 0, 200, true, 0, true, s.set_point},
      {"Sensor03", IDS_SENSOR_1 + 2, u"{DCA59BBC-1683-4475-A2B9-7B5A5712FF11}", IDS_FA, IDS_TYPE_PT100, kTemperature, 0, 0.01, 0x00FFFF, 0, 200, true, 0, true, kChamber},
      {"Sensor04", IDS_SENSOR_1 + 3, u"{DCA59BBD-1683-4475-A2B9-7B5A5712FF11}", IDS_CHAMBER, IDS_TYPE_PT100, kTemperature, 0, 0.01, 0x0000FF, 0, 200, true, 0, true, kChamber},
      {"Sensor05", IDS_SENSOR_1 + 4, u"{DCA59BBE-1683-4475-A2B9-7B5A5712FF11}", IDS_WATER, IDS_TYPE_PT100, kTemperature, 0, 0.01, 0xC0C0C0, 0, 200, false, 0, true, kChamber},
      {"Sensor06", IDS_SENSOR_1 + 5, u"{DCA59BBF-1683-4475-A2B9-7B5A5712FF11}", IDS_CHAMBER_PRESSURE, IDS_TYPE_PRESSURE, kPressure, 0, 1, 0xFF0000, 0, 4000, true, s.pressure_offset, true, s.pressure},
  }};
}

// The EC and the EP/2EN differ only in the factor of Sensor02, 3.183 against 3.184.
constexpr auto kEcRows = AutoclaveRows({.set_point = 3.183, .pressure = 1, .pressure_offset = 0});
constexpr auto kEpRows = AutoclaveRows({.set_point = 3.184, .pressure = 1.095, .pressure_offset = -1484});
constexpr auto kEpEnRows = AutoclaveRows({.set_point = 3.184, .pressure = 1, .pressure_offset = 0});

// The EC's six, then what the system's own sensor module measures.
constexpr S kSensorModuleRows[] = {
    kEcRows[0], kEcRows[1], kEcRows[2], kEcRows[3], kEcRows[4], kEcRows[5],
    {"Sensor10", IDS_SENSOR_1 + 6, u"{9FA6DE80-5A70-46D6-B5BB-D2B31CEE0531}", IDS_CHAMBER_KELO, IDS_TYPE_PT100, kTemperature, 0, 0.1, 0x9314FF, 0, 200},
    {"Sensor11", IDS_SENSOR_1 + 7, u"{9FA6DE81-5A70-46D6-B5BB-D2B31CEE0531}", IDS_TEMPERATURE_2_KELO, IDS_TYPE_PT100, kTemperature, 0, 0.1, 0x1E69D2, 0, 200},
    {"Sensor12", IDS_SENSOR_1 + 8, u"{9FA6DE82-5A70-46D6-B5BB-D2B31CEE0531}", IDS_CHAMBER_PRESSURE_KELO, IDS_TYPE_PRESSURE, kPressure, 0, 1, 0xFFFF00, 0, 4000},
};

// The resolution 0.03125 is 1/32, which a double holds exactly. These two rows are also copied
// into kOvenFanRows, so a change here reaches the P controller too.
constexpr S kOvenRows[] = {
    {"Sensor01", IDS_SENSOR_1, u"{013D8000-78C5-4072-8792-F1635052F1F9}", IDS_ACTUAL, IDS_TYPE_PT100, kTemperature, 0, 0.03125, 0x0000FF, 0, 250},
    {"Sensor02", IDS_SENSOR_1 + 1, u"{013D8001-78C5-4072-8792-F1635052F1F9}", IDS_SET_POINT, IDS_TYPE_PT100, kTemperature, 0, 0.03125, 0x0080FF, 0, 250},
};
// The P controller also reports its fan, whose scaling the user cannot change.
constexpr S kOvenFanRows[] = {
    kOvenRows[0], kOvenRows[1],
    {"Sensor03", IDS_SENSOR_1 + 2, u"{013D8002-78C5-4072-8792-F1635052F1F9}", IDS_FAN_SPEED, IDS_TYPE_PERCENTAGE, kPercentage, 0, 1, 0xFF0000, 0, 100, true, 0, false},
};

// Pressure is the third sensor here, not the sixth as on the autoclaves, which is why the IMS
// needs a steam evaluation with a source of its own.
constexpr S kImsRows[] = {
    {"Sensor01", IDS_SENSOR_1, u"{AF2646D0-0775-4EFA-88A8-812FF04773F8}", IDS_IMS_CHAMBER, IDS_TYPE_PT100, kTemperature, 0, 0.1, 0x0000FF, 0, 170},
    {"Sensor02", IDS_SENSOR_1 + 1, u"{AF2646D1-0775-4EFA-88A8-812FF04773F8}", IDS_COOLING_WATER, IDS_TYPE_PT100, kTemperature, 0, 0.1, 0x00FF00, 0, 170},
    {"Sensor03", IDS_SENSOR_1 + 2, u"{AF2646D2-0775-4EFA-88A8-812FF04773F8}", IDS_CHAMBER_PRESSURE, IDS_TYPE_PRESSURE, kPressure, 0, 1, 0xFF0000, 0, 4000},
};

// Sets for model rows whose sensors differ from those of their family. The EC, EK and EU rows name
// none, as kVarioklav already carries the EC rows.
constexpr SensorSet kEpSensors = {.rows = kEpRows};
constexpr SensorSet kEpEnSensors = {.rows = kEpEnRows};
constexpr SensorSet kSensorModuleSensors = {.rows = kSensorModuleRows};
constexpr SensorSet kOvenFanSensors = {.rows = kOvenFanRows};

// --- Evaluations and F0 ------------------------------------------------------------------

constexpr ULONG kIapws = 1;
// The source is matched by name with a sensor row, so it must follow if the rows are renamed:
// Sensor06 is the chamber pressure in AutoclaveRows.
constexpr EvaluationSpec kAutoclaveSteam = {.type_index = kIapws, .colour = 0x800080, .minimum = 0, .maximum = 200,
                                            .source = u"Sensor06"};
// Reads Sensor03, the pressure in kImsRows; its upper limit of 170 is that of the two IMS
// temperature rows.
constexpr EvaluationSpec kImsSteam = {.type_index = kIapws, .colour = 0x800080, .minimum = 0, .maximum = 170,
                                      .source = u"Sensor03"};
// The F0 value is taken from Sensor01, the product temperature, not from the chamber. By the usual
// F0 formula, with a reference of 121 and a heat resistance of 10, a minute at 121 degrees counts
// as one minute and a minute at 111 degrees as 0.1.
constexpr ZeroValueSpec kF0 = {.name = IDS_F0_VALUE, .heat_resistance = 10, .reference = 121, .start = 65,
                               .tolerance = 0, .spread = 0, .source = u"Sensor01"};

// --- Connection defaults of the ovens ----------------------------------------------------

constexpr ReplacedConnectionDefaults kFunctionLineProtocol = {.protocol = kProtocolHeraeusFunctionLine,
                                                              .create_protocol = true};
// The protocol is the one thing in which the three oven families differ; parser, transports,
// category and sensors are the same.
constexpr ReplacedConnectionDefaults kKelvitronProtocol = {.protocol = kProtocolHeraeusKelvitron,
                                                           .create_protocol = true};
constexpr ReplacedConnectionDefaults kBoxProtocol = {.protocol = kProtocolHeraeusBox, .create_protocol = true};

// --- Families and models -----------------------------------------------------------------

constexpr ULONG kSerialAndSocket = kSerial | kSocket;
constexpr ULONG kAutoclave = 2;
constexpr ULONG kDryingOven = 9;

// Declared ahead because of a circle: kFormerVarioklav needs the function's address, kModels needs
// the family, and the function's body reads kModels.
std::unique_ptr<CDeviceBase> CreateFormerEc(const ModelSpec& model);

constexpr FamilySpec kVarioklav = {.create = Create<CKitDevice>, .maker = &kMaker, .parser = kParserHpl,
                                   .transports = kSerialAndSocket, .category = kAutoclave, .cycle_counter = false,
                                   .sensors = {.rows = kEcRows}, .evaluation = &kAutoclaveSteam, .zero_value = &kF0,
                                   .zero_value_on_update = true};
// Names no sensors, evaluation or F0 value: its factory hands the device the first row of kModels,
// whose family kVarioklav has them.
constexpr FamilySpec kFormerVarioklav = {.create = CreateFormerEc, .maker = &kMaker, .parser = kParserHpl,
                                         .transports = kSerialAndSocket, .category = kAutoclave};
// Has a parser of its own and, unlike kVarioklav, names no F0 value.
constexpr FamilySpec kIms = {.create = Create<CKitDevice>, .maker = &kMaker, .parser = kParserThermoIms,
                             .transports = kSerialAndSocket, .category = kAutoclave,
                             .sensors = {.rows = kImsRows}, .evaluation = &kImsSteam};
// Creates CDeviceHppOven instead of the plain kit device, which is what gives the ovens their
// alarm, limits and automatic release.
constexpr FamilySpec kFunctionLine = {.create = Create<CDeviceHppOven>, .maker = &kMaker, .parser = kParserHeraeus,
                                      .transports = kSerialAndSocket, .category = kDryingOven,
                                      .cycle_counter = false, .model_value = true, .sensors = {.rows = kOvenRows},
                                      .connection_defaults = &kFunctionLineProtocol};
constexpr FamilySpec kKelvitron = {.create = Create<CDeviceHppOven>, .maker = &kMaker, .parser = kParserHeraeus,
                                   .transports = kSerialAndSocket, .category = kDryingOven, .cycle_counter = false,
                                   .model_value = true, .sensors = {.rows = kOvenRows},
                                   .connection_defaults = &kKelvitronProtocol};
constexpr FamilySpec kBox = {.create = Create<CDeviceHppOven>, .maker = &kMaker, .parser = kParserHeraeus,
                             .transports = kSerialAndSocket, .category = kDryingOven, .cycle_counter = false,
                             .model_value = true, .sensors = {.rows = kOvenRows}, .connection_defaults = &kBoxProtocol};

// Three rows carry this id. A search from the top meets the Function Line first, so that row must
// stay ahead of the Kelvitron and the Box.
constexpr const char* kOvenId = "{6B3FCBB8-5183-40A7-B737-AF81DA9C55D8}";

// Order matters beyond the listing: CreateFormerEc takes row 0 as today's EC, so no row may be put
// before it. Stored devices are opened by their id, so an id must not change once devices carry
// it.
constexpr ModelSpec kModels[] = {
    {.id = "{51F3B1CE-3B75-4BB7-8FEE-1D9B26734E29}", .family = &kVarioklav, .prefix = IDS_PREFIX_EC, .type = IDS_TYPE_EC},
    {.id = "{00742E32-7FFC-410B-A79E-B58236FDA4FF}", .family = &kVarioklav, .prefix = IDS_PREFIX_EK, .type = IDS_TYPE_EK},
    {.id = "{C077FCBD-1373-4ECD-A05B-B524751BC014}", .family = &kVarioklav, .prefix = IDS_PREFIX_EP, .type = IDS_TYPE_EP,
     .sensors = &kEpSensors},
    {.id = "{61693736-1804-4D65-A3ED-4A17B372FF50}", .family = &kVarioklav, .prefix = IDS_PREFIX_EU, .type = IDS_TYPE_EU},
    {.id = kOvenId, .family = &kFunctionLine, .prefix = IDS_PREFIX_FUNCTION_LINE, .type = IDS_TYPE_FUNCTION_LINE},
    {.id = "{1012202A-E20B-49BF-8796-CD129E8C0236}", .family = &kFunctionLine, .prefix = IDS_PREFIX_FUNCTION_LINE_P,
     .type = IDS_TYPE_FUNCTION_LINE_P, .sensors = &kOvenFanSensors},
    {.id = kOvenId, .family = &kKelvitron, .prefix = IDS_PREFIX_KELVITRON, .type = IDS_TYPE_KELVITRON},
    {.id = "{D6A640C7-022A-4F58-A500-437AD914D27D}", .family = &kVarioklav, .prefix = IDS_PREFIX_EP_EN,
     .type = IDS_TYPE_EP_EN, .variant = 1, .sensors = &kEpEnSensors},
    {.id = "{B82B88F0-3953-458E-A643-69A430D82697}", .family = &kVarioklav, .prefix = IDS_PREFIX_EC_SENSOR_MODULE,
     .type = IDS_TYPE_EC_SENSOR_MODULE, .variant = 2, .sensors = &kSensorModuleSensors},
    {.id = "{F7036423-0456-4921-BC14-E02D6955E188}", .family = &kIms, .prefix = IDS_PREFIX_IMS, .type = IDS_TYPE_IMS},
    {.id = kOvenId, .family = &kBox, .prefix = IDS_PREFIX_BOX, .type = IDS_TYPE_BOX, .flags = DeviceModelEntry::kHidden},
    {.id = "{6B4E4C76-2FF2-46D7-9126-E5E80EF0CD32}", .family = &kFormerVarioklav, .prefix = IDS_PREFIX_EC,
     .type = IDS_TYPE_EC, .flags = DeviceModelEntry::kHidden},
};
// Stops the build when a row is added or dropped unnoticed. It checks the number only; a changed
// order passes.
static_assert(std::size(kModels) == 12);

// Made from the array itself as a template argument, so the table follows kModels without being
// kept by hand. It also has the closing row without factory, which kModels lacks.
constexpr auto kTable = MakeModelTable<kModels>();

// A stored EC under its former id is the EC of today.
std::unique_ptr<CDeviceBase> CreateFormerEc(const ModelSpec&) { return std::make_unique<CKitDevice>(kModels[0]); }

// --- Oven sections -----------------------------------------------------------------------

constexpr ULONG kTitled = spdTitle | spdDevice | spdRecord | spdPrint;
// Leaves out spdTitle, which is kept for the captions of sections; this is for the single values
// inside them.
constexpr ULONG kShownEverywhere = spdDevice | spdRecord | spdPrint;
// Property ids count within their own section, so kToleranceBelow and kAutoRelease can both be 4.
constexpr ULONG kToleranceBelow = 4;
constexpr ULONG kToleranceAbove = 5;
constexpr ULONG kAutoRelease = 4;
constexpr ULONG kDefaultTolerance = 2;  // per cent

// May return an invalid storage when the section cannot be made, so callers test the result before
// writing into it.
CKeloStorage CaptionedSection(const CKeloStorage& parent, const char* name, const char* section_class, UINT caption) {
  CKeloStorage section = CreateSection(parent, name, section_class);
  if (section.IsValid()) Describe(section.CreateProperty(kPropCaption), {.name = caption, .display = kTitled});
  return section;
}

// Both tolerances start at the same default and differ only in id and texts; label, format and
// mask are string ids, not texts.
void WriteTolerance(const CKeloStorage& band, ULONG id, UINT label, UINT format, UINT mask) {
  CKeloProperty tolerance = band.CreateProperty(id);
  tolerance.SetValueULong(kDefaultTolerance, false, false);
  Describe(tolerance, {.name = label, .display = kShownEverywhere, .control = spcEdit, .type = sptNumber,
                       .format = format, .mask = mask});
}

// Opens with sofNoCreate so that a property the copy lacks is not created just to be locked. The
// flag is added to those already set, so a second call changes nothing.
void MakeReadOnly(const CKeloStorage& section, ULONG id) {
  CKeloProperty property = section.GetProperty(id, sofNoCreate);
  if (property.IsValid()) property.SetFlags(property.GetFlags() | spfReadOnly);
}

}  // namespace

// Both spans refer to static constants and stay valid for the whole run of the program.
std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const kit::ModelSpec> Models() { return kModels; }

void CDeviceHppOven::DescribeInformation(InfoDescription& description) {
  // The kit's own entries come first; the oven only adds the alarm to them.
  CKitDevice::DescribeInformation(description);
  description.Show(Info::kAlarm, IDS_INFO_ALARM);
}

// Yields the limits section with the band inside it, holding properties 4 and 5 at 2 per cent, and
// beside it the miscellaneous section with property 4 at 0. S_OK is returned even if a section was
// left out.
HRESULT CDeviceHppOven::WriteSettingSections(const CKeloStorage& storage) {
  if (!storage.IsValid()) return E_FAIL;
  CKeloStorage limits = CaptionedSection(storage, kNameLimits, kClassLimits, IDS_LIMITS);
  if (limits.IsValid()) {
    // The band lies inside the limits section, not beside it; PrepareRecordDevice follows the same
    // nesting.
    CKeloStorage band = CaptionedSection(limits, kNameLimitTemperature, kClassLimitTemperature, IDS_LIMIT_TEMPERATURE);
    if (band.IsValid()) {
      WriteTolerance(band, kToleranceBelow, IDS_TOLERANCE_BELOW, IDS_TOLERANCE_BELOW_FORMAT, IDS_TOLERANCE_BELOW_MASK);
      WriteTolerance(band, kToleranceAbove, IDS_TOLERANCE_ABOVE, IDS_TOLERANCE_ABOVE_FORMAT, IDS_TOLERANCE_ABOVE_MASK);
    }
  }
  CKeloStorage miscellaneous = CaptionedSection(storage, kNameMiscellaneous, kClassMiscellaneous, IDS_MISCELLANEOUS);
  if (miscellaneous.IsValid()) {
    CKeloProperty release = miscellaneous.CreateProperty(kAutoRelease);
    // Zero is the first entry of the choice list, off, so a new oven starts without automatic
    // release.
    release.SetValueULong(0, false, false);
    Describe(release, {.name = IDS_AUTO_RELEASE, .display = kShownEverywhere, .control = spcCombo, .type = sptEnum,
                       .format = IDS_AUTO_RELEASE_LIST});
  }
  return S_OK;
}

// What a record documents was set before the cycle ran; only the device's
// own copy stays editable.
HRESULT CDeviceHppOven::PrepareRecordDevice(const CKeloStorage& device_copy) {
  // Looks the sections up by class, not by the numbered names they were created with. A copy
  // without them is no error: the locking is skipped and the result is still S_OK.
  CKeloStorage band = device_copy.GetStorage(kClassLimits).GetStorage(kClassLimitTemperature);
  if (band.IsValid()) {
    MakeReadOnly(band, kToleranceBelow);
    MakeReadOnly(band, kToleranceAbove);
  }
  CKeloStorage miscellaneous = device_copy.GetStorage(kClassMiscellaneous);
  if (miscellaneous.IsValid()) MakeReadOnly(miscellaneous, kAutoRelease);
  return S_OK;
}

}  // namespace kelo::devices::hpp
