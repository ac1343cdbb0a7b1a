#include "parsers/heraeus_printout/states_heraeus.h"

#include <string>

#include "platform/atl/coledatetime.h"
#include "platform/sys/clock.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/store_device.h"
#include "parsers/framework/store_device_information.h"
#include "parsers/framework/store_sensor.h"
#include "parsers/framework/store_sensors.h"
#include "parsers/heraeus_printout/parser_strings.h"
#include "parsers/stream/line_units.h"

namespace kelo::parsers::heraeus {

using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::MakeManaged;

namespace {

using namespace kelo::parsers::stream;

constexpr StreamSensor kSensors[] = {{"Sensor01", kSensor01}, {"Sensor02", kSensor02}, {"Sensor03", kSensor03}};

constexpr StreamRecordSpec kRecord = {
    .process_data = kStart | kEnd | kDuration | kStage | kParameters | kChargeNumber | kProgramName,
    .device_id = true,
    .cycle_counter = true,
    .sections = stream::kSensors | kStreamData | kStages | kStatistics | kLines,
    .sampling = CStoreSensorsExt::kSamplingTimeLine,
    .sensors = kSensors};

constexpr StreamCycleSpec kCycle = {.initial_stage = 3, .sample_interval = 0};

constexpr ULONG kPropSensorColour = 16;
constexpr ULONG kDefaultSetPointColour = 33023;
constexpr UINT kIdsDateTimeFormat = 20201;

struct PeriodRow {
  LONG setting;
  MonitoringPeriod period;
};
constexpr PeriodRow kPeriods[] = {
    {1, {1.0 / 24, 0}}, {2, {1, 9000}}, {3, {7, 29000}}, {4, {28, 59000}}};

std::string Text(UINT id) {
  const CComVariant text = ModuleText(id);
  return TextOf(&text);
}

// A property of a child of the device storage found by class; absent: 0.
CKeloProperty SettingOf(CComParser* parser, std::initializer_list<const char*> classes, ULONG id) {
  CStoreDevice* device = parser != nullptr ? parser->GetStoreDevice() : nullptr;
  if (device == nullptr || !device->IsValid()) return {};
  CKeloStorage node = *device;
  for (const char* class_id : classes) {
    node = node.GetStorage(class_id);
    if (!node.IsValid()) return {};
  }
  return node.GetProperty(id);
}

ULONG UnsignedSetting(CComParser* parser, std::initializer_list<const char*> classes, ULONG id) {
  const CKeloProperty property = SettingOf(parser, classes, id);
  return property.IsValid() ? property.GetValueULong() : 0;
}

CKeloStorage DeviceInformationOf(CComParser* parser) {
  CStoreDevice* device = parser != nullptr ? parser->GetStoreDevice() : nullptr;
  CStoreDeviceInformation* information = device != nullptr ? device->GetDeviceInformation() : nullptr;
  return information != nullptr && information->IsValid() ? CKeloStorage(*information) : CKeloStorage();
}

// The period runs on the universal time, so that a change of the local
// clock to or from summer time neither lengthens nor shortens it.
DATE UtcNow() {
  SYSTEMTIME utc{};
  GetSystemTime(&utc);
  return static_cast<DATE>(COleDateTime(utc));
}

CStoreSensor* RecordSensor(const CProcess& cycle, const char* key) {
  CStoreDevice* device = cycle.GetRecordDevice();
  CStoreSensors* sensors = device != nullptr ? device->GetSensors() : nullptr;
  return sensors != nullptr ? sensors->GetByName(key) : nullptr;
}

}  // namespace

const StreamRecordSpec& RecordSpec() { return kRecord; }

MonitoringPeriod PeriodOfSetting(LONG setting) {
  for (const PeriodRow& row : kPeriods) {
    if (row.setting == setting) return row.period;
  }
  return {};
}

CStateRecordingHeraeus::~CStateRecordingHeraeus() {
  if (alarm_parser_ == nullptr) return;
  CKeloStorage information = DeviceInformationOf(alarm_parser_);
  if (information.IsValid()) information.CreateProperty(kPropDeviceAlarm).SetValueString("", true, true);
}

bool CStateRecordingHeraeus::CreateProcess(CComParser* parser) {
  if (!cycle_) cycle_ = MakeManaged<CProcessStream>(parser, kRecord, kCycle);
  return static_cast<bool>(cycle_);
}

void CStateRecordingHeraeus::BeginPeriod(CComParser* parser, const CTokenHeraeusData& token) {
  const CKeloProperty setting = SettingOf(parser, {kClassMiscellaneous}, kPropMonitoringPeriod);
  const MonitoringPeriod period = PeriodOfSetting(setting.IsValid() ? setting.GetValueLong() : 0);
  if (period.days != 0) period_end_ = UtcNow() + period.days;
  spacing_hundredths_ = period.spacing_ms / 10;

  const ULONG lower = UnsignedSetting(parser, {kClassLimits, kClassLimitTemperature}, kPropLowerTolerance);
  const ULONG upper = UnsignedSetting(parser, {kClassLimits, kClassLimitTemperature}, kPropUpperTolerance);
  CStoreSensor* set_sensor = RecordSensor(*cycle_, kSensor02);
  if (token.GetSetTemperature() == 0 || (lower == 0 && upper == 0) || set_sensor == nullptr) return;
  const double set_point = set_sensor->Scale(token.GetSetTemperature());
  const CKeloProperty colour = set_sensor->GetProperty(kPropSensorColour);
  band_ = WriteToleranceLines(*cycle_, set_point, lower, upper,
                              colour.IsValid() ? colour.GetValueULong() : kDefaultSetPointColour);
}

bool CStateRecordingHeraeus::TakesSample(std::uint64_t up_time) {
  if (!sampled_) {
    sampled_ = true;
    last_up_time_ = up_time;
    next_sample_ = spacing_hundredths_;
    return true;
  }
  if (up_time < last_up_time_) {
    // The protocol began again: its up-time counts from there on.
    last_up_time_ = up_time;
    return false;
  }
  if (up_time - last_up_time_ < kMinimumStepHundredths) return false;
  elapsed_ += up_time - last_up_time_;
  last_up_time_ = up_time;
  if (elapsed_ < next_sample_) return false;
  next_sample_ = elapsed_ + spacing_hundredths_;
  return true;
}

void CStateRecordingHeraeus::SwitchAlarmOn(CComParser* parser) {
  if (alarm_parser_ != nullptr) return;
  alarm_parser_ = parser;
  const std::string alarm = Text(kIdsAlarm);
  CKeloStorage information = DeviceInformationOf(parser);
  if (information.IsValid()) information.CreateProperty(kPropDeviceAlarm).SetValueString(alarm.c_str(), true, true);
  const std::string stamp = COleDateTime::GetCurrentTime().Format(Text(kIdsDateTimeFormat).c_str()).GetString();
  cycle_->AddLine((stamp + " " + alarm).c_str(), true);
}

CStatePtr CStateRecordingHeraeus::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  if (token == nullptr || token->GetKind() != kKindData || !cycle_) return {};
  const auto& record = static_cast<const CTokenHeraeusData&>(*token);
  if (first_record_) {
    first_record_ = false;
    BeginPeriod(parser, record);
  }
  if (TakesSample(record.GetUpTime())) {
    cycle_->AddSampleAt(record.Samples(), static_cast<ULONG>(elapsed_));
    CStoreSensor* actual = RecordSensor(*cycle_, kSensor01);
    if (actual != nullptr && band_.Leaves(actual->GetScaledValue())) SwitchAlarmOn(parser);
  }
  if (period_end_ != 0 && period_end_ <= UtcNow()) {
    cycle_->SetSucceeded(true);
    return EndCycle(parser, host);
  }
  return {};
}

CStatePtr CStateRecordingHeraeus::OnRequest(CComParser* parser, IUnknown* host, const VARIANT& hint, const VARIANT&,
                                            VARIANT*) {
  if (hint.vt != VT_I4 || hint.lVal != kHintEndCycle || !cycle_) return CStatePtr(this);
  cycle_->SetSucceeded(true);
  return EndCycle(parser, host);
}

}  // namespace kelo::parsers::heraeus
