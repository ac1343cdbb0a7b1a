/*
 * Turns the fields of log lines into tokens. OnFields reads the cycle, stage and time cells, opens
 * a cycle through StartCycle when the number changes or Restarts says so, then passes a line with
 * a known stage to AddMeasuringPoint, EmitAlarm and EndCycle in that order. The cycle number, last
 * time, last alarm and end mark carry over between lines, so lines must arrive in logged order.
 */
#include "parsers/zirbus_generic/token_assembly_zirbus.h"

#include <charconv>
#include <cstddef>
#include <cstdint>

#include "parsers/framework/token_value.h"
#include "parsers/regex_module/token_value_date_time.h"
#include "parsers/zirbus_generic/parser_strings.h"
#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::zirbus {

namespace {

enum Cell : std::size_t {
  kCellTime = 0,
  kCellSensor01 = 1,
  kCellSensor02 = 2,
  kCellSensor03 = 3,
  kCellSensor04 = 4,
  kCellStage = 5,
  kCellCycle = 6,
  kCellTemperature = 7,
  kCellProgram = 8,
  kCellAlarm = 9,
  kCellDevice = 10,
  kCellCount = 11,
};

struct SensorCell {
  std::size_t cell;
  const char* sensor;
  double factor;
};
constexpr SensorCell kSensorCells[] = {
    {kCellSensor01, kSensor01, 10.0},
    {kCellSensor02, kSensor02, 10.0},
    {kCellSensor03, kSensor03, 10.0},
    {kCellSensor04, kSensor04, 1.0},
};

// The kind decides what a code can do to a cycle: kCourse may reopen one in Restarts, kSucceeded
// and kFailed close it in EndCycle, and kOther does neither.
enum class StageKind { kCourse, kSucceeded, kFailed, kOther };

struct Stage {
  unsigned long code;
  UINT text;  // 0: the log's own text of the code
  StageKind kind;
};
// The valid stage codes; 18 and every code missing here are none.
constexpr Stage kStages[] = {
    {17, kIdsPreheat, StageKind::kOther},
    {19, 0, StageKind::kCourse},
    {20, kIdsVacuum, StageKind::kCourse},
    {21, kIdsHeatingBetween, StageKind::kCourse},
    {22, kIdsHeatingUp, StageKind::kCourse},
    {23, kIdsSterilization, StageKind::kCourse},
    {24, kIdsPressureRelease, StageKind::kCourse},
    {25, kIdsVacuumHolding, StageKind::kCourse},
    {26, kIdsPostVacuum, StageKind::kCourse},
    {27, kIdsDrying, StageKind::kCourse},
    {28, kIdsAeration, StageKind::kCourse},
    {29, kIdsEndNoError, StageKind::kSucceeded},
    {30, kIdsEndCancelled, StageKind::kFailed},
    {41, kIdsTestVacuum, StageKind::kCourse},
    {42, kIdsTestSettling, StageKind::kCourse},
    {43, kIdsTestStage, StageKind::kCourse},
    {44, kIdsTestFailed, StageKind::kFailed},
    {45, kIdsTestSucceeded, StageKind::kSucceeded},
};

// Null for a code outside the table, which includes the 0 that OnFields puts in for an unreadable
// stage cell.
const Stage* StageOf(unsigned long code) {
  for (const Stage& stage : kStages) {
    if (stage.code == code) return &stage;
  }
  return nullptr;
}

constexpr double kMsPerDay = 86400000.0;
constexpr const char* kBlanks = " \t";

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A cell of decimal digits (blanks around them allowed) within 32 bits;
// none for anything else, a sign included.
std::optional<unsigned long> NumberIn(const std::string& cell) {
  const std::string text = Trimmed(cell);
  std::uint32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be consumed: " 23 " gives 23, while "23a" stops early and "4294967296"
  // overflows 32 bits, so both give none.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// A point's date and time under the German rules. A text without a time
// (no ":") or a time without a date would stand for midnight or for the
// last days of 1899, a wrong time rather than none: neither is read.
std::optional<DATE> TimeIn(const std::string& cell) {
  if (cell.find(':') == std::string::npos) return std::nullopt;
  const CTokenValueDateTime value(cell.c_str(), kDateLocale);
  // A DATE counts days from 30 December 1899, so a bare noon would be 0.5; anything below 1.0 has
  // no date.
  if (value.GetValue().vt != VT_DATE || value.GetValue().date < 1.0) return std::nullopt;
  return value.GetValue().date;
}

template <class TValue>
CTokenValue TimeValue(const std::optional<DATE>& time, int kind) {
  if (!time.has_value()) return CTokenValue(kind);
  return TValue(*time);
}

// The module's text in the ANSI page, as the log's cells are.
std::string ModuleText(UINT id) { return kelo::text::FromUtf16(kelo::com::LoadString(id)); }

CTokenValue StageValue(const Stage& stage, const std::string& cell) {
  if (stage.text == 0) return CTokenValueStageExt(cell.c_str());
  return CTokenValueStageExt(ModuleText(stage.text).c_str());
}

}  // namespace

CTokenAssemblyZirbusGeneric::CTokenAssemblyZirbusGeneric(CComParser* parser)
    : CTokenAssemblyCsv(parser, kMaxLineBytes) {
  SetSeparators(";", "", "");
}

void CTokenAssemblyZirbusGeneric::OnFields(const Fields& fields) {
  if (fields.size() < kCellCount) return;
  const std::optional<unsigned long> number = NumberIn(fields[kCellCycle]);
  const unsigned long stage = NumberIn(fields[kCellStage]).value_or(0);
  const std::optional<DATE> time = TimeIn(fields[kCellTime]);
  // Restarts must see last_time_ from an earlier line, so it runs before this line's time is
  // stored below.
  if (number.has_value() && *number != 0 && (*number != cycle_ || Restarts(stage, time))) {
    cycle_ = *number;
    StartCycle(fields, time);
  }
  // An unreadable time leaves the earlier one in place, so the next gap is measured from the last
  // readable time, even one on a line without a valid stage.
  if (time.has_value()) last_time_ = time;
  if (StageOf(stage) == nullptr) return;
  AddMeasuringPoint(fields, stage, time);
  // The point's own token first: what follows may end the cycle, and the
  // point belongs to it.
  Data().CommitToken();
  // The alarm goes before the end, since EndCycle reports the cycle as no longer running and
  // clears last_alarm_.
  EmitAlarm(fields);
  EndCycle(stage);
}

bool CTokenAssemblyZirbusGeneric::Restarts(unsigned long stage, const std::optional<DATE>& time) const {
  const Stage* known = StageOf(stage);
  if (known == nullptr || known->kind != StageKind::kCourse) return false;
  if (ended_) return true;
  // A gap of 0.001 day is 86400 ms, above 60000, and restarts; 30 seconds does not, nor does a
  // clock set back, whose gap is negative.
  return time.has_value() && last_time_.has_value() && (*time - *last_time_) * kMsPerDay > kRecordingTimeoutMs;
}

void CTokenAssemblyZirbusGeneric::StartCycle(const Fields& fields, const std::optional<DATE>& time) {
  CTokenAssemblyData& data = Data();
  // Running goes false first so that a cycle that never reached an end code is closed before the
  // new one opens.
  data.EmitValue(CTokenValueRunning(false), 0);
  data.EmitValue(CTokenValueRunning(true), 0);
  // Success starts as false and only EndCycle turns it true, so a failed or broken-off cycle keeps
  // false.
  data.EmitValue(CTokenValueSucceeded(false), 0);
  last_alarm_ = 0;
  ended_ = false;
  data.EmitValue(TimeValue<CTokenValueDateTimeStart>(time, tvkDateTimeStart), 0);
  data.EmitValue(CTokenValueDeviceId(fields[kCellDevice].c_str()), 0);
  data.EmitValue(CTokenValueCycleCounter(static_cast<int>(cycle_)), 0);
  // The temperature's unit in the ANSI page, as the cells are.
  const std::string program =
      Trimmed(fields[kCellProgram]) + " (" + Trimmed(fields[kCellTemperature]) + " \xB0" "C)";
  // Program "P1" at "134" gives "P1 (134 °C)". The literal above is split after \xB0 because a hex
  // escape would take the C as one more digit.
  data.EmitValue(CTokenValueProgramName(program.c_str()), 0);
}

// The stage must be in the table, since StageOf is dereferenced unchecked. The values are only
// added here; OnFields commits them.
void CTokenAssemblyZirbusGeneric::AddMeasuringPoint(const Fields& fields, unsigned long stage,
                                                    const std::optional<DATE>& time) {
  CTokenAssemblyData& data = Data();
  data.AddValue(StageValue(*StageOf(stage), fields[kCellStage]), 0);
  data.AddValue(TimeValue<CTokenValueDateTime>(time, tvkDateTime), 0);
  for (const SensorCell& entry : kSensorCells) {
    data.AddValue(CTokenValueSensorString(entry.sensor, fields[entry.cell].c_str(), entry.factor, 0), 0);
  }
}

void CTokenAssemblyZirbusGeneric::EmitAlarm(const Fields& fields) {
  const unsigned long code = NumberIn(fields[kCellAlarm]).value_or(0);
  // Codes 5, 0, 5 write one line, because 0 returns before last_alarm_ changes; 5, 7, 5 write
  // three.
  if (code == 0 || code == last_alarm_) return;
  last_alarm_ = code;
  const std::string line = Trimmed(fields[kCellTime]) + ModuleText(kIdsAlarm) + Trimmed(fields[kCellAlarm]);
  Data().EmitValue(CTokenValueText(line.c_str()), 0);
}

void CTokenAssemblyZirbusGeneric::EndCycle(unsigned long stage) {
  const Stage& known = *StageOf(stage);
  if (known.kind != StageKind::kSucceeded && known.kind != StageKind::kFailed) return;
  CTokenAssemblyData& data = Data();
  data.EmitValue(CTokenValueResult(ModuleText(known.text).c_str()), 0);
  if (known.kind == StageKind::kSucceeded) data.EmitValue(CTokenValueSucceeded(true), 0);
  data.EmitValue(CTokenValueRunning(false), 0);
  last_alarm_ = 0;
  // cycle_ stays as it is, so the same number opens a new cycle only through Restarts, which this
  // mark lets the next course line pass.
  ended_ = true;
}

}  // namespace kelo::parsers::zirbus
