/*
 * Cuts the buffered bytes into fixed-size records and turns each into at most one token. NextToken
 * finds an aligned record, Evaluate picks a handler by the type byte, and the handlers read their
 * fields at fixed offsets through the little-endian helpers. Two pairs of members carry over
 * between records: last_up_time_ and dropped_ steer the alignment, last_state_ and run_failed_ the
 * result of a program run. The records must therefore be read in the order they arrived.
 */
#include "parsers/meiko_mike3/parse_data_meiko.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

#include "platform/corelib/date_time/ole_date_time_span_ext.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/framework/token.h"
#include "parsers/meiko_mike3/meiko_mike3_sensors.h"
#include "parsers/meiko_mike3/parser_strings.h"
#include "parsers/telegram_data/module_text.h"
#include "parsers/value_maps/token_value_sensor_float.h"

namespace kelo::parsers::mike3 {

using kelo::corelib::COleDateTimeSpanExt;
using kelo::corelib::CManagedObject;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using kelo::parsers::telegram::ModuleFormat;
using kelo::parsers::telegram::ModuleText;

constexpr unsigned kZeroHead = 5, kUpTimeAt = 5, kTypeAt = 13;
// The up-time's top three bytes: zero for some 348 years of hundredths.
constexpr unsigned kUpTimeTopAt = 10;
// The protocol polls every few seconds; a byte early, an up-time reads
// 256 times too large, which this bound tells from the real one.
constexpr std::uint64_t kMostUpTimeGap = 10 * 60 * 100;
// 188 bytes. From then on the up-time is no longer compared, so a device whose clock restarted at
// a lower value can be read again.
constexpr unsigned kGiveUpAfter = 4 * CParseDataMeiko::kRecordSize;
enum RecordType : BYTE { kErrorStates = 0, kInOutStates = 1, kOperatingData = 2, kOperatingState = 3, kStatistics = 4 };
constexpr BYTE kLastType = kStatistics;

// Five two-byte codes fill offsets 15 to 24 and ten fill 25 to 44, inside the 47-byte record.
constexpr unsigned kFirstError = 15, kErrors = 5, kFirstWarning = 25, kWarnings = 10;
constexpr unsigned kStateAt = 15, kProgramAt = 20;
constexpr BYTE kStateRunning = 7;

// The statistics lines: the label's string and the number's offset, as a
// time span or as a count.
struct StatisticLine {
  unsigned label;
  unsigned at;
  bool span;
};
// Listed in the order the lines are written, not by offset: the count at 27 comes last.
constexpr StatisticLine kStatisticLines[] = {
    {6001, 15, true}, {6002, 19, true}, {6003, 23, true}, {6004, 31, false},
    {6005, 35, false}, {6006, 39, false}, {6007, 43, false}, {6008, 27, false},
};
constexpr const char* kLabelEnd = ":  ";

unsigned Little16(const BYTE* bytes) { return bytes[0] | (static_cast<unsigned>(bytes[1]) << 8); }
std::uint32_t Little32(const BYTE* bytes) {
  return static_cast<std::uint32_t>(Little16(bytes)) | (static_cast<std::uint32_t>(Little16(bytes + 2)) << 16);
}
std::uint64_t UpTime(const BYTE* record) {
  std::uint64_t value = 0;
  // Works from the top byte down, so the byte at offset 5 ends up lowest: 2C 01 and six zeros give
  // 300.
  for (int i = 7; i >= 0; --i) value = (value << 8) | record[kUpTimeAt + i];
  return value;
}

}  // namespace

std::string CParseDataMeiko::CodeText(unsigned code, bool error) {
  std::string text = ModuleText(error ? kIdsErrorPrefix : kIdsWarningPrefix);
  // Only a code in the list has a string of its own at kIdsFirstCode + code; another one keeps its
  // number, so it still shows in the record.
  if (std::find(std::begin(kCodesWithText), std::end(kCodesWithText), code) != std::end(kCodesWithText)) {
    return text + ModuleText(kIdsFirstCode + code);
  }
  return text + std::to_string(code);
}

bool CParseDataMeiko::StartsRecord(const BYTE* bytes) {
  for (unsigned i = 0; i < kZeroHead; ++i) {
    if (bytes[i] != 0) return false;
  }
  return bytes[kTypeAt] <= kLastType;
}

bool CParseDataMeiko::FollowsUpTime(const BYTE* bytes, std::uint64_t after) {
  if (!StartsRecord(bytes)) return false;
  for (unsigned i = kUpTimeTopAt; i < kTypeAt; ++i) {
    if (bytes[i] != 0) return false;
  }
  const std::uint64_t up_time = UpTime(bytes);
  // With after at 200, up-times from 200 to 60200 pass. A record of up-time 350 read one byte
  // early gives 89600 and fails.
  return up_time >= after && up_time - after <= kMostUpTimeGap;
}

CTokenPtr CParseDataMeiko::NextToken(CManagedObject* /*context*/) {
  while (GetLength() >= kRecordSize) {
    const BYTE* bytes = GetData();
    bool starts = StartsRecord(bytes);
    // Holds from the first dropped byte to the 187th. With fewer than 94 bytes buffered the call
    // returns without consuming, and since dropped_ keeps its count the next call goes on from the
    // same byte.
    if (dropped_ != 0 && dropped_ < kGiveUpAfter) {
      // Realigning: the record and the one after it must follow in time.
      if (GetLength() < 2 * kRecordSize) return {};
      // The second record is measured against the first one's up-time, not against last_up_time_,
      // so the two must agree with each other as well.
      starts = FollowsUpTime(bytes, last_up_time_) && FollowsUpTime(bytes + kRecordSize, UpTime(bytes));
    }
    if (!starts) {
      if (dropped_ == 0 && Log() != nullptr) {
        Log()->Report("Mike3: bytes that start no record are dropped until one starts");
      }
      ++dropped_;
      Consume(1);
      continue;
    }
    dropped_ = 0;
    // Taken over from a record accepted on head and type alone too, which makes a restarted clock
    // the new base.
    last_up_time_ = UpTime(bytes);
    // The handler reads straight from the buffer, so Consume has to come after it.
    CTokenPtr token = Evaluate(bytes);
    Consume(kRecordSize);
    if (token) return token;
  }
  return {};
}

CTokenPtr CParseDataMeiko::Evaluate(const BYTE* record) {
  switch (record[kTypeAt]) {
    case kErrorStates:
      return ErrorStates(record);
    case kInOutStates:
      return InOutStates(record);
    case kOperatingState:
      return OperatingState(record);
    case kStatistics:
      return Statistics(record);
    // StartsRecord has already bounded the type, which leaves just operating data to land here.
    default:
      return {};
  }
}

CTokenPtr CParseDataMeiko::ErrorStates(const BYTE* record) {
  CManagedObjectPtr<CTokenGeneric> token = MakeManaged<CTokenGeneric>();
  std::string text;
  bool clean = true;
  for (unsigned i = 0; i < kErrors; ++i) {
    const unsigned code = Little16(record + kFirstError + 2 * i);
    if (code == 0) continue;
    clean = false;
    text += CodeText(code, true) + "\n";
  }
  // Set here and cleared in OperatingState when a run begins; the success value below therefore
  // speaks for the run so far, not for this record alone.
  if (!clean) run_failed_ = true;
  token->AddValue(CTokenValueSucceeded(!run_failed_));
  for (unsigned i = 0; i < kWarnings; ++i) {
    const unsigned code = Little16(record + kFirstWarning + 2 * i);
    if (code != 0) text += CodeText(code, false) + "\n";
  }
  if (!text.empty()) token->AddValue(CTokenValueText(text.c_str()));
  return token;
}

CTokenPtr CParseDataMeiko::InOutStates(const BYTE* record) const {
  CManagedObjectPtr<CTokenGeneric> token = MakeManaged<CTokenGeneric>();
  token->AddValue(CTokenValueUpTime(UpTime(record)));
  for (const MeikoSensor& sensor : kSensors) {
    token->AddValue(CTokenValueSensorFloat(sensor.identifier, static_cast<float>(record[sensor.at]), 1, 0));
  }
  return token;
}

CTokenPtr CParseDataMeiko::OperatingState(const BYTE* record) {
  const BYTE state = record[kStateAt];
  const BYTE last = last_state_;
  // Stored before the early return below. For states 7, 5, 5 the first 5 finds a 7 before it and
  // gives nothing, the second finds a 5 and gives the end.
  last_state_ = state;
  CManagedObjectPtr<CTokenGeneric> token = MakeManaged<CTokenGeneric>();
  token->AddValue(CTokenValueUpTime(UpTime(record)));
  if (state == kStateRunning) {
    // A new program run starts clean.
    if (last != kStateRunning) run_failed_ = false;
    token->AddValue(CTokenValueRunning(true));
    token->AddValue(
        CTokenValueProgramName(ModuleFormat(kIdsProgram, static_cast<unsigned long>(record[kProgramAt])).c_str()));
    return token;
  }
  // The first state after a program: the end waits for the next one.
  if (last == kStateRunning) return {};
  token->AddValue(CTokenValueRunning(false));
  return token;
}

CTokenPtr CParseDataMeiko::Statistics(const BYTE* record) const {
  std::array<std::string, std::size(kStatisticLines)> labels;
  std::size_t width = 0;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    labels[i] = ModuleText(kStatisticLines[i].label) + kLabelEnd;
    // The widest label, its ending included, must be known before the first line is written, hence
    // the two loops.
    width = std::max(width, labels[i].size());
  }
  std::string text;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const std::uint32_t number = Little32(record + kStatisticLines[i].at);
    const std::string value =
        kStatisticLines[i].span ? std::string(COleDateTimeSpanExt::FromSeconds(number).Format(kIdsSpanFormat).GetString())
                            : std::to_string(number);
    text += labels[i] + std::string(width - labels[i].size(), ' ') + value + "\r\n";
  }
  CManagedObjectPtr<CTokenGeneric> token = MakeManaged<CTokenGeneric>();
  token->AddValue(CTokenValueText(text.c_str()));
  token->AddValue(CTokenValueRunning(false));
  return token;
}

}  // namespace kelo::parsers::mike3
