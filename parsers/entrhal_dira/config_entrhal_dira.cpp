/*
 * Sets up the parser for a sealer whose records hold temperature samples: the constructor stores
 * the settings, and the overrides supply the state names, the sensors, the recording state, the
 * text table's columns and the limit for a seal. The sensor identifiers tie these together, since
 * the same constant registers a sensor, keys its column and, for the difference, keys the limit.
 * Samples stay in hundredths of a degree throughout; the column's scale turns them into degrees,
 * while the limit is raised to hundredths instead.
 */
#include "parsers/entrhal_dira/config_entrhal_dira.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/corelib/storage_client/kelo_property.h"
#include "parsers/entrhal_dira/entrhal_dira_names.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/store_device.h"
#include "parsers/framework/store_sensors.h"
#include "parsers/framework/token_value_kind.h"
#include "parsers/sealing/sealing_keys.h"
#include "parsers/sealing/state_recording_generic_sealing.h"
#include "parsers/text_table/record_limits.h"
#include "parsers/text_table/text_columns.h"
#include "parsers/text_table/value_type.h"

namespace kelo::parsers::entrhal_dira {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManagedAs;

namespace {

using text_table::CCaptionText;
using text_table::CTextKey;

constexpr UINT IDS_STATE_NAMES = 1104;
constexpr UINT IDS_DATE_FORMAT = 20304;
constexpr UINT IDS_DEGREES = 30151;
// The limit is in whole degrees, the samples in hundredths.
constexpr ULONG kLimitFactor = 100;

// Record start and end from the rows' date and time (bits 0 and 1), which
// are the computer's: the sealer sends none.
constexpr std::pair<int, int> kSettings[] = {
    {gcsConnectedTimeout, 240000}, {gcsRecordingTimeout, 120000}, {gcsDateTimeHandling, 3}, {gcsInitialStage, 3},
    {gcsRecordSections, 1},        {gcsSampling, 6},              {gcsRequestHandling, 1}, {gcsSampleInterval, 1},
    {gcsSensorsTimeMode, 1},
};

// The identifier must be the constant that kColumns uses for the same sensor, or the column's key
// matches no registered sensor.
struct Sensor {
  const char* name;
  const char* identifier;
};
constexpr Sensor kSensors[] = {
    {"Sensor01", kSensorActual}, {"Sensor02", kSensorReference}, {"Sensor03", kSensorDifference}};

// One column of the text table. A row with a sensor is keyed by that identifier and its kind is
// not read, hence the 0 there.
struct Column {
  int kind;
  const char* sensor;  // null: keyed by the kind
  UINT caption;
  LONG width;
  bool degrees;
  USHORT type;
  ULONG alignment;
  // Factor from the stored number to the shown one: with 0.01 a sample of 18050 reads as 180.5
  // degrees.
  double scale;
};
// Columns are added in the order of these rows.
constexpr Column kColumns[] = {
    {tvkSucceeded, nullptr, 1200, 1, false, text_table::kValueText, 0, 0},
    {tvkDateTime, nullptr, 20323, 17, false, text_table::kValueDateTime, 0, 0},
    {0, kSensorActual, 1201, 5, true, text_table::kValueNumber, text_table::kAlignRight, 0.01},
    {0, kSensorReference, 1202, 5, true, text_table::kValueNumber, text_table::kAlignRight, 0.01},
    {0, kSensorDifference, 1203, 5, true, text_table::kValueNumber, text_table::kAlignRight, 0.01},
    {tvkServiceCounter, nullptr, 1204, 8, false, text_table::kValueText, 0, 0},
    {tvkOperatingTime, nullptr, 1205, 8, false, text_table::kValueText, 0, 0},
};

// The text up to its first newline; without one, find gives npos and substr keeps the whole text.
std::string FirstLine(UINT id) {
  const std::string text = CCaptionText::FromStringId(id).Text();
  return text.substr(0, text.find('\n'));
}

}  // namespace

CConfigEntrhalDira::CConfigEntrhalDira(CComParser* parser) : CGenericConfigExt(parser) {
  for (const auto& [key, value] : kSettings) SetValue(key, value);
}

UINT CConfigEntrhalDira::GetStateNamesStringId() const { return IDS_STATE_NAMES; }

bool CConfigEntrhalDira::RegisterSensors(CStoreSensors* sensors) {
  if (sensors == nullptr) return false;
  for (const Sensor& sensor : kSensors) sensors->AddSensor(sensor.name, sensor.identifier);
  return true;
}

CManagedObjectPtr<CState> CConfigEntrhalDira::CreateRecordingState() {
  return MakeManagedAs<CState, sealing::CStateRecordingGenericSealing>(this);
}

// The unit goes to the sensor columns alone and the date format to the date-time column alone.
void CConfigEntrhalDira::DefineTextColumns(text_table::CTextColumns* columns) {
  const std::string degrees = FirstLine(IDS_DEGREES);
  const std::string date_format = FirstLine(IDS_DATE_FORMAT);
  for (const Column& column : kColumns) {
    const CTextKey key = column.sensor != nullptr ? CTextKey(column.sensor) : CTextKey(static_cast<long>(column.kind));
    columns->AddColumn(key, CCaptionText::FromStringId(column.caption), column.width, column.degrees ? degrees : "",
                       column.type, column.alignment, column.scale,
                       column.type == text_table::kValueDateTime ? date_format : "");
  }
}

// Each early return leaves the limits untouched, so a device without a stored limit has its seals
// recorded with no maximum from here.
void CConfigEntrhalDira::DefineRecordLimits(text_table::CRecordLimits* limits) {
  CComParser* parser = GetParser();
  CStoreDevice* device = parser != nullptr ? parser->GetStoreDevice() : nullptr;
  if (device == nullptr || !device->IsValid()) return;
  CKeloStorage seal_limits = device->GetStorage(kClassSealLimits);
  if (!seal_limits.IsValid()) return;
  CKeloStorage temperature = seal_limits.GetStorage(kClassTemperatureLimit);
  if (!temperature.IsValid()) return;
  // sofNoCreate keeps this lookup from adding the property to the device's storage.
  CKeloProperty limit = temperature.GetProperty(kPropertyLimit, sofNoCreate);
  if (!limit.IsValid() || !limit.HasValue()) return;
  CComVariant most;
  // The tag has to name the member filled below, ulVal. A stored limit of 5 becomes 500; the
  // product is formed in 64 bits, so 42949673 gives 4294967300 and is cut to the largest ULONG
  // instead of wrapping to 4.
  most.vt = VT_UI4;
  // A limit beyond what a sample can hold is no limit to any sample.
  most.ulVal = static_cast<ULONG>(std::min<ULONGLONG>(ULONGLONG{limit.GetValueULong()} * kLimitFactor, 0xFFFFFFFFu));
  // Only the difference between the sensors is bounded; the actual and reference temperatures get
  // no maximum.
  limits->SetMaximum(CTextKey(kSensorDifference), most, sealing::kFailureMarksSeal);
}

}  // namespace kelo::parsers::entrhal_dira
