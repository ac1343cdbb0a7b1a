/*
 * Turns the matched lines of the polled answers into tokens. OnMatch routes each group by line id;
 * request echoes set mode_, and a changed cycle number sets cycle_open_. Readings gather in
 * sample_ only while a cycle is open in actual-values mode, log lines only while one is open in
 * log mode. The echo therefore has to come before the lines it governs. The actual-values echo
 * after a collected log writes the text and closes the cycle.
 */
#include "parsers/icmedical_cde/token_assembly_icmedical.h"

#include <cctype>
#include <cstdlib>

#include "parsers/icmedical_cde/icmedical_expressions.h"
#include "parsers/icmedical_cde/icmedical_cde_family.h"

namespace kelo::parsers::icmedical {

using kelo::parsers::CComParser;
using kelo::parsers::CTokenGeneric;
using kelo::parsers::CTokenValueCycleCounter;
using kelo::parsers::CTokenValueDate;
using kelo::parsers::CTokenValueDateStart;
using kelo::parsers::CTokenValueDeviceId;
using kelo::parsers::CTokenValueResult;
using kelo::parsers::CTokenValueSensorString;
using kelo::parsers::CTokenValueStageExt;
using kelo::parsers::CTokenValueText;
using kelo::parsers::CTokenValueTime;
using kelo::parsers::CTokenValueTimeStart;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkSucceeded;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr LCID kGerman = 1031;
// Reads the device's year-month-day dates.
constexpr LCID kFrenchCanada = 3084;
constexpr std::size_t kValuesPerSample = 5;
constexpr double kTemperatureFactor = 10.0;
constexpr float kConductanceFactor = 1000.0f;
constexpr const char* kBlanks = " \t\r\n\v\f";

std::string TrimRight(std::string text) {
  // For blank or empty text the search gives npos; npos + 1 wraps to 0 and everything is erased.
  text.erase(text.find_last_not_of(kBlanks) + 1);
  return text;
}

std::string Trim(std::string text) {
  text = TrimRight(std::move(text));
  text.erase(0, text.find_first_not_of(kBlanks));
  return text;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The number a cycle-number text gives as an unsigned 32-bit integer.
ULONG CounterOf(const char* text) { return static_cast<ULONG>(std::strtoul(text, nullptr, 10)); }

}  // namespace

CTokenAssemblyIcMedicalCde::CTokenAssemblyIcMedicalCde(CComParser* parser)
    : CTokenAssemblyRegExModule(kNoLimit, parser) {
  AddExpressions(Expressions());
}

void CTokenAssemblyIcMedicalCde::OnMatch(const char* text, int tokenId, int group) {
  if (text == nullptr) return;
  // Date lines branch off first because they use groups 0 to 3, the other lines only 0 and 1.
  if (tokenId == kDateLine) return OnDateLine(text, group);
  if (group == 0) {
    switch (tokenId) {
      case kActualValuesRequest: OnActualValuesRequest(); break;
      case kLogRequest: mode_ = kLog; break;
      case kErrorLine: OnError(); break;
      case kOtherLine: break;
      // Every other labelled line, readings and results included, is offered to the log as a
      // whole; AddLogLine keeps it only in log mode.
      default: AddLogLine(text, false); break;
    }
    return;
  }
  if (group != 1) return;
  switch (tokenId) {
    case kCycleNumberLine: OnCycleNumber(text); break;
    case kUnitNumberLine: EmitValue(CTokenValueDeviceId(text)); break;
    case kChamberTemperatureLine: AddSample(kSensors[0].identifier, text, kTemperatureFactor); break;
    case kHeatingTemperatureLine: AddSample(kSensors[1].identifier, text, kTemperatureFactor); break;
    case kClearWaterLine: AddSample(kSensors[3].identifier, text, kConductanceFactor); break;
    case kAfterTabletLine: AddSample(kSensors[4].identifier, text, kConductanceFactor); break;
    case kAfterDisinfectionLine:
      AddSample(kSensors[5].identifier, text, kConductanceFactor);
      FlushSample();
      break;
    case kResultLine: OnResult(text); break;
    default: break;
  }
}

void CTokenAssemblyIcMedicalCde::OnDateLine(const char* text, int group) {
  switch (group) {
    case 3: {
      if (!cycle_open_ || mode_ != kActualValues) break;
      std::string stage(text);
      // " *** - Desinfektion" becomes "Desinfektion"; " *** - " becomes empty and gives no stage.
      stage.erase(0, stage.find_first_not_of("*- "));
      stage = TrimRight(std::move(stage));
      if (!stage.empty()) EmitValue(CTokenValueStageExt(stage.c_str()));
      break;
    }
    case 2: time_ = CTokenValueTime(text, kGerman).GetValue(); break;
    case 1: date_ = CTokenValueDate(text, kFrenchCanada).GetValue(); break;
    case 0: AddLogLine(text, true); break;
    default: break;
  }
}

void CTokenAssemblyIcMedicalCde::OnCycleNumber(const char* text) {
  ULONG counter = CounterOf(text);
  FlushSample();
  // The first number since the parser started opens a cycle too: the
  // program it belongs to may be the one running now, and it would be lost.
  if (!last_counter_ || *last_counter_ != counter) {
    // The false ends a cycle that may still be running before the true starts the next one.
    EmitBool(tvkRunning, false);
    EmitBool(tvkRunning, true);
    // Without an earlier date line the variant holds no VT_DATE, and the cycle opens without this
    // start value.
    if (date_.vt == VT_DATE) EmitValue(CTokenValueDateStart(date_.date));
    if (time_.vt == VT_DATE) EmitValue(CTokenValueTimeStart(time_.date));
    cycle_open_ = true;
  }
  EmitValue(CTokenValueCycleCounter(text));
  // Kept after the cycle closes, so polls that repeat the finished cycle's number do not open it
  // again.
  last_counter_ = counter;
}

void CTokenAssemblyIcMedicalCde::OnResult(const char* text) {
  EmitValue(CTokenValueResult(text));
  if (Upper(Trim(text)) == "OK") EmitBool(tvkSucceeded, true);
}

void CTokenAssemblyIcMedicalCde::OnError() {
  if (mode_ == kLog) {
    log_dated_.reset();
    log_other_.reset();
  } else {
    sample_ = nullptr;
  }
  // The rest of the failed answer is ignored until the next request echo. The cycle stays open,
  // and with the log lists gone the next actual-values request does not end it.
  mode_ = kNoAnswer;
}

void CTokenAssemblyIcMedicalCde::OnActualValuesRequest() {
  mode_ = kActualValues;
  // A list exists only if a log line came during an open cycle, so ordinary polls without a log
  // leave the cycle running.
  if (!log_dated_ && !log_other_) return;
  FlushLog();
  EmitBool(tvkRunning, false);
  cycle_open_ = false;
}

void CTokenAssemblyIcMedicalCde::AddLogLine(const std::string& line, bool dated) {
  if (!cycle_open_ || mode_ != kLog) return;
  std::unique_ptr<CDistinctLines>& list = dated ? log_dated_ : log_other_;
  if (!list) list = std::make_unique<CDistinctLines>();
  // Lines are compared untrimmed; FlushLog trims them when it writes them.
  list->Add(line);
}

void CTokenAssemblyIcMedicalCde::AddSample(const char* identifier, const char* text, double factor) {
  if (!cycle_open_ || mode_ != kActualValues) return;
  if (!sample_) sample_ = MakeManaged<CTokenGeneric>();
  AddValueTo(CTokenValueSensorString(identifier, text, factor, 0.0), sample_.Get());
}

void CTokenAssemblyIcMedicalCde::FlushSample() {
  // Moving the token out leaves sample_ empty, so a partial set cannot mix with the next answer's
  // values.
  CManagedObjectPtr<CTokenGeneric> sample = std::move(sample_);
  if (sample && sample->ByName().Items().size() == kValuesPerSample) QueueToken(sample.Get());
}

void CTokenAssemblyIcMedicalCde::FlushLog() {
  auto emit = [this](const std::string& line) { EmitValue(CTokenValueText(Trim(line).c_str())); };
  if (log_other_) {
    for (const std::string& line : log_other_->Lines()) emit(line);
  }
  if (log_other_ && log_dated_) EmitValue(CTokenValueText("\n"));
  if (log_dated_) {
    for (const std::string& line : log_dated_->Lines()) emit(line);
  }
  log_dated_.reset();
  log_other_.reset();
}

}  // namespace kelo::parsers::icmedical
