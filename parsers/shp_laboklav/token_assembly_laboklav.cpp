/*
 * Turns the items of a log answer into tokens. OnTelegram checks role and length and walks the
 * items, and OnItem hands each to the handler of its type. Time, program, result and the running
 * flag are kept between items and telegrams, so the order of the log matters: a program counts
 * from the next start, a result must come before the end. Measurements of a running cycle are
 * collected until a flush, caused by a falling channel, a time stamp within the cycle, a state
 * item or an alarm.
 */
#include "parsers/shp_laboklav/token_assembly_laboklav.h"

#include <iterator>

#include "platform/atl/coledatetime.h"
#include "parsers/shp_laboklav/laboklav_sensors.h"
#include "parsers/shp_laboklav/parser_strings.h"
#include "parsers/telegram_data/module_text.h"
#include "parsers/value_maps/token_value_sensor_float.h"

namespace kelo::parsers::laboklav {

namespace {

using kelo::parsers::telegram::ModuleFormat;
using kelo::parsers::telegram::ModuleText;

// Payload offsets of a log answer.
constexpr unsigned kByteCountAt = 12;
constexpr unsigned kItemsAt = 14;
constexpr unsigned kCheckSize = 2;
constexpr unsigned kItemSize = 6;

constexpr BYTE kRoleAnswerFirst = 0, kRoleAnswerLast = 1;

enum ItemType : BYTE { kTimeStamp = 0, kMeasurement = 52, kState = 100, kAlarm = 131 };
enum StateCode : BYTE { kProgram = 7, kRunning = 8, kResult = 9, kCycleCounter = 10, kStage = 13 };

// The stage codes in the order of their names' string ids.
constexpr BYTE kStageCodes[] = {11,  16,  21,  26,  31,  36,  41,  46,  51,  55,  56,  57,  58,
                                59,  70,  71,  76,  81,  86,  96,  97,  98,  99,  101, 103, 106,
                                111, 116, 126, 130, 131, 169, 171, 181, 191, 196, 198, 199, 201};
// Keeps the table as long as the run of string ids 1300 to 1338, which StageText reaches by index.
static_assert(std::size(kStageCodes) == 39);

// The text is a string id, looked up only when a result arrives.
struct ResultRow {
  unsigned value;
  unsigned text;
};
constexpr ResultRow kResults[] = {{1, kIdsResultCorrect},      {514, kIdsResultOperator},
                                  {516, kIdsResultService},    {770, kIdsResultMalfunction},
                                  {772, kIdsResultCommunication}, {1026, kIdsResultTest}};
constexpr unsigned kSucceededValue = 1;

unsigned Word(const BYTE* bytes) { return (static_cast<unsigned>(bytes[0]) << 8) | bytes[1]; }
unsigned long Seconds(const BYTE* bytes) {
  return (static_cast<unsigned long>(Word(bytes)) << 16) | Word(bytes + 2);
}

DATE Epoch() {
  static const DATE epoch = COleDateTime(2000, 1, 1, 0, 0, 0).m_dt;
  return epoch;
}

}  // namespace

std::string CTokenAssemblyLaboklav::StageText(unsigned code, unsigned high_byte) {
  for (std::size_t i = 0; i < std::size(kStageCodes); ++i) {
    if (kStageCodes[i] == code) return ModuleText(kIdsFirstStage + static_cast<unsigned>(i));
  }
  return ModuleFormat(kIdsUnknownStage, static_cast<unsigned long>(code), static_cast<unsigned long>(high_byte));
}

// The flag is set before the search, so it is false for an unknown value too. The pointer must not
// be null.
std::string CTokenAssemblyLaboklav::ResultText(unsigned value, bool* succeeded) {
  *succeeded = value == kSucceededValue;
  for (const ResultRow& row : kResults) {
    if (row.value == value) return ModuleText(row.text);
  }
  return ModuleFormat(kIdsResultOther, static_cast<unsigned long>(value), static_cast<unsigned long>(value));
}

void CTokenAssemblyLaboklav::OnTelegram(const CTelegramRecord& record) {
  if (record.Role() != kRoleAnswerFirst && record.Role() != kRoleAnswerLast) return;
  const BYTE* payload = record.Payload();
  const unsigned length = record.PayloadLength();
  // Comes before the byte count is read, because a shorter payload may not contain it.
  if (length < kItemsAt) return;
  const unsigned count = Word(payload + kByteCountAt);
  if (length < kItemsAt + count + kCheckSize) return;
  // Only whole items are read: a count of 15 gives two items and leaves the last three bytes
  // alone.
  for (unsigned at = 0; at + kItemSize <= count; at += kItemSize) OnItem(payload + kItemsAt + at);
}

void CTokenAssemblyLaboklav::OnItem(const BYTE* item) {
  switch (item[1]) {
    case kTimeStamp:
      OnTimeStamp(item);
      break;
    case kMeasurement:
      OnMeasurement(item);
      break;
    case kState:
      OnState(item);
      break;
    case kAlarm:
      OnAlarm(item);
      break;
    default:
      break;
  }
}

void CTokenAssemblyLaboklav::OnTimeStamp(const BYTE* item) {
  // A DATE counts in days, so 86400 seconds add exactly 1. The time is kept outside a cycle as
  // well, because the start is stamped with the last one seen.
  last_time_ = Epoch() + static_cast<double>(Seconds(item + 2)) / (24.0 * 60 * 60);
  if (!running_) return;
  // The samples before it were taken at the time stamp before: queued
  // after this one, they would be placed a log interval late.
  Data().FlushToken();
  Data().EmitValue(CTokenValueDate(last_time_, tvkDateTime));
}

void CTokenAssemblyLaboklav::OnMeasurement(const BYTE* item) {
  if (!running_) return;
  const BYTE channel = item[2];
  // Within a set the channels rise, so a fall, as from 9 to 1, means that the next set has begun.
  if (last_channel_ > channel) Data().FlushToken();
  // Channel 0 or one above 9 has no sensor and gives no token, yet it is still remembered for the
  // comparison above.
  if (channel >= 1 && channel <= std::size(kSensors)) {
    Data().AddValue(CTokenValueSensorFloat(kSensors[channel - 1].identifier, static_cast<float>(Word(item + 4)), 1, 0));
  }
  last_channel_ = channel;
}

void CTokenAssemblyLaboklav::OnState(const BYTE* item) {
  // Sends the collected samples first, so that they stay ahead of the change this item brings.
  Data().FlushToken();
  const unsigned value = Word(item + 4);
  switch (item[3]) {
    case kProgram:
      program_ = value;
      break;
    case kRunning:
      OnRunning(value != 0);
      break;
    case kResult:
      result_ = ResultText(value, &succeeded_);
      break;
    case kCycleCounter:
      Data().EmitValue(CTokenValueCycleCounter(static_cast<USHORT>(value)));
      break;
    case kStage:
      Data().EmitValue(CTokenValueStageExt(StageText(value & 0xFF, value >> 8).c_str()));
      break;
    default:
      break;
  }
}

// A start clears the result and the success flag, so a cycle without a result item cannot inherit
// those of the one before; the program number stays.
void CTokenAssemblyLaboklav::OnRunning(bool start) {
  if (start) {
    running_ = true;
    result_.clear();
    succeeded_ = false;
    // The false ahead of the true makes the start a change even when the previous cycle never
    // reported its end.
    Data().EmitValue(CTokenValueRunning(false));
    Data().EmitValue(CTokenValueRunning(true));
    Data().EmitValue(CTokenValueDate(last_time_, tvkDateTimeStart));
    if (program_ != 0) {
      Data().EmitValue(CTokenValueProgramName(ModuleFormat(kIdsProgram, static_cast<unsigned long>(program_)).c_str()));
    }
    return;
  }
  running_ = false;
  // Result, success and end time go out before the false that closes the cycle, so that they still
  // belong to it. An empty result sends no token.
  if (!result_.empty()) Data().EmitValue(CTokenValueResult(result_.c_str()));
  Data().EmitValue(CTokenValueSucceeded(succeeded_));
  Data().EmitValue(CTokenValueDate(last_time_, tvkDateTimeEnd));
  Data().EmitValue(CTokenValueRunning(false));
}

void CTokenAssemblyLaboklav::OnAlarm(const BYTE* item) {
  // The samples collected so far go out before the alarm's text, in the order of the log.
  Data().FlushToken();
  Data().EmitValue(CTokenValueText(ModuleFormat(kIdsAlarm, static_cast<unsigned long>(item[2]),
                                                static_cast<unsigned long>(item[3]),
                                                static_cast<unsigned long>(Word(item + 4)))
                                       .c_str()));
}

}  // namespace kelo::parsers::laboklav
