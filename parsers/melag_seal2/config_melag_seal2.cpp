#include "parsers/melag_seal2/config_melag_seal2.h"

#include <utility>

#include "parsers/framework/store_sensors.h"
#include "parsers/framework/token_value_kind.h"
#include "parsers/melag_seal2/melag_seal2_names.h"
#include "parsers/sealing/sealing_keys.h"
#include "parsers/sealing/state_recording_generic_sealing.h"
#include "parsers/text_table/record_indicator.h"
#include "parsers/text_table/record_limits.h"
#include "parsers/text_table/text_columns.h"
#include "parsers/text_table/value_type.h"

namespace kelo::parsers::melag_seal2 {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManagedAs;

namespace {

using text_table::CCaptionText;
using text_table::CTextKey;

constexpr UINT IDS_STATE_NAMES = 1104;
constexpr UINT IDS_USER = 1300;

constexpr std::pair<int, int> kSettings[] = {
    {gcsDateTimeHandling, 3},   {gcsInitialStage, 3},  {gcsConnectedTimeout, 60000}, {gcsRecordingTimeout, 120000},
    {gcsOptionalProperties, 3}, {gcsRecordSections, 1}, {gcsSampling, 6},             {gcsSampleInterval, 1},
    {gcsSensorsTimeMode, 1},
};

struct Sensor {
  const char* name;
  const char* identifier;
};
constexpr Sensor kSensors[] = {
    {"Sensor01", kSensorTemperature}, {"Sensor02", kSensorForce}, {"Sensor03", kSensorDuration}};

// Units and the date format in code page 1252.
struct Column {
  int kind;
  const char* sensor;  // null: keyed by the kind
  UINT caption;
  LONG width;
  const char* unit;
  USHORT type;
  ULONG alignment;
  double scale;
  const char* format;
};
constexpr Column kColumns[] = {
    {tvkResult, nullptr, 1200, 2, "", text_table::kValueText, 0, 0, ""},
    {tvkDateTime, nullptr, 1201, 19, "", text_table::kValueDateTime, 0, 0, "%d.%m.%Y %H:%M:%S"},
    {0, kSensorDuration, 1202, 4, "s", text_table::kValueNumber, text_table::kAlignRight, 0.1, ""},
    {0, kSensorTemperature, 1203, 3, "\xB0" "C", text_table::kValueNumber, text_table::kAlignRight, 1, ""},
    {0, kSensorForce, 1204, 3, "N", text_table::kValueNumber, text_table::kAlignRight, 1, ""},
    {tvkSealDailyCount, nullptr, 1205, 4, "", text_table::kValueCount, text_table::kAlignRight, 0, ""},
    {tvkSealsUntilService, nullptr, 1206, 4, "", text_table::kValueCount, text_table::kAlignRight, 0, ""},
    {tvkCycleCounter, nullptr, 1207, 4, "", text_table::kValueCount, text_table::kAlignRight, 0, ""},
    {tvkSealMarker, nullptr, 1208, 1, "", text_table::kValueText, 0, 0, ""},
};

struct Limit {
  const char* name;
  UINT caption;
  double scale;
};
// In the order of the indicator block.
constexpr Limit kLimits[] = {
    {kLimitDurationMin, 1301, 0.1}, {kLimitDurationMax, 1302, 0.1}, {kLimitTemperatureMin, 1303, 1},
    {kLimitTemperatureMax, 1304, 1}, {kLimitForceMin, 1305, 1},     {kLimitForceMax, 1306, 1},
};

// A key no value has: the blank line between the user and the limits.
constexpr long kSpacerKey = -1;

}  // namespace

CConfigMelagSeal2::CConfigMelagSeal2(CComParser* parser) : CGenericConfigExt(parser) {
  for (const auto& [key, value] : kSettings) SetValue(key, value);
}

UINT CConfigMelagSeal2::GetStateNamesStringId() const { return IDS_STATE_NAMES; }

bool CConfigMelagSeal2::RegisterSensors(CStoreSensors* sensors) {
  if (sensors == nullptr) return false;
  for (const Sensor& sensor : kSensors) sensors->AddSensor(sensor.name, sensor.identifier);
  return true;
}

CManagedObjectPtr<CState> CConfigMelagSeal2::CreateRecordingState() {
  return MakeManagedAs<CState, sealing::CStateRecordingGenericSealing>(this);
}

void CConfigMelagSeal2::DefineTextColumns(text_table::CTextColumns* columns) {
  for (const Column& column : kColumns) {
    const CTextKey key = column.sensor != nullptr ? CTextKey(column.sensor) : CTextKey(static_cast<long>(column.kind));
    columns->AddColumn(key, CCaptionText::FromStringId(column.caption), column.width, column.unit, column.type,
                       column.alignment, column.scale, column.format);
  }
}

void CConfigMelagSeal2::DefineRecordIndicator(text_table::CRecordIndicator* indicator) {
  indicator->AddEntry(CTextKey(static_cast<long>(tvkSealUser)), CCaptionText::FromStringId(IDS_USER),
                      text_table::kValueText, 0, "");
  indicator->AddEntry(CTextKey(kSpacerKey), CCaptionText(" "), text_table::kValueHeading, 0, "");
  for (const Limit& limit : kLimits) {
    indicator->AddEntry(CTextKey(limit.name), CCaptionText::FromStringId(limit.caption), text_table::kValueNumber,
                        limit.scale, "");
  }
}

void CConfigMelagSeal2::DefineRecordLimits(text_table::CRecordLimits* limits) {
  limits->SetConstant(CTextKey(static_cast<long>(tvkSealUser)), sealing::kFailureEndsRecord);
  for (const Limit& limit : kLimits) limits->SetConstant(CTextKey(limit.name), sealing::kFailureEndsRecord);
}

}  // namespace kelo::parsers::melag_seal2
