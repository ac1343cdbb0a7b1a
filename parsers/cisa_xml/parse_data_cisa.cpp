/*
 * Turns the XML reader's start, text and end events into record tokens. Start events note where
 * the reader stands (tag path, section, open sample row), and text events use that state to choose
 * the value to emit. process_ frames the whole: it is begun at the start of "process", completed
 * at its end and dropped on a reset or when another process begins, and NextToken hands tokens out
 * through it. Start and end events must come in pairs, since each start pushes one name and each
 * end pops one.
 */
#include "parsers/cisa_xml/parse_data_cisa.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include "parsers/framework/parser_limits.h"
#include "parsers/framework/token_value.h"

namespace kelo::parsers::cisa_xml {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// Goes with the plain texts too (device id, programme name); only the start and end times take
// kLocaleDates.
constexpr LCID kLocaleNumbers = 9;
// Dates are read in the German layout the device writes, "dd.MM.yyyy
// HH:mm:ss" (the platform's locale table for the language).
constexpr LCID kLocaleDates = 7;

struct StageList {
  std::string_view names;  // each name followed by ";"
  ULONG code;
};
constexpr StageList kStageLists[] = {
    {"Konditionierung;Aufheizen;", 4},
    {"Sterilisation;", 5},
    {"Trocknung;Druckausgleich;", 6},
};
constexpr ULONG kOtherStage = 3;
constexpr double kSecondsPerDay = 86400.0;

// Compares whole pieces between semicolons: in "Konditionierung;Aufheizen;" the second piece
// starts at 16. The list must end with ";": otherwise find gives npos, start wraps to 0 and an
// unmatched search would not end.
bool ListHolds(std::string_view list, std::string_view name) {
  for (std::size_t start = 0; start < list.size();) {
    const std::size_t end = list.find(';', start);
    if (list.substr(start, end - start) == name) return true;
    start = end + 1;
  }
  return false;
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  // Blank text has no first character to cut from; substr at npos would throw.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

ULONG StageCode(const std::string& name) {
  const std::string whole = Trimmed(name);
  if (whole.empty()) return kOtherStage;
  for (const StageList& list : kStageLists) {
    if (ListHolds(list.names, whole)) return list.code;
  }
  return kOtherStage;
}

CParseDataCisa::CParseDataCisa() : CParseDataXml(0) {}

void CParseDataCisa::SetLog(CParserLog* log) {
  CParseDataXml::SetLog(log);
  log_ = log;
}

bool CParseDataCisa::OnElementStart(const std::string& name, const Attributes& /*attributes*/) {
  stack_.Push(name);
  if (name == "process") {
    // Has to come before Begin, while process_ still stands for the earlier process.
    DropOpenProcess("a new process began");
    process_.Begin(*this);
    // The flushes on both sides keep the opening pair in a token of its own. Succeeded stays false
    // unless a status of "OK" follows.
    FlushToken();
    AddValue(CTokenValueRunning(true));
    AddValue(CTokenValueSucceeded(false));
    FlushToken();
  } else if (name == "job" || name == "machine" || name == "cycle" || name == "result") {
    section_ = name;
  } else if (name == "s") {
    sample_ = MakeManaged<CTokenGeneric>();
  }
  return true;
}

bool CParseDataCisa::OnElementText(const std::string& text) {
  if (stack_.IsEmpty() || Trimmed(text).empty()) return true;
  const std::string path = stack_.GetPath();
  // The innermost element is what follows the last "|": for "process|job|nr" that is "nr". A path
  // of one name is taken whole.
  const std::string element = path.substr(path.rfind('|') == std::string::npos ? 0 : path.rfind('|') + 1);
  if (element == "nr") {
    // The same tag means a cycle counter under "job" and a device id under "machine"; under
    // "cycle" or "result" it gives nothing.
    if (section_ == "job") EmitTextValue(tvkCycleCounter, text, kLocaleNumbers);
    if (section_ == "machine") EmitTextValue(tvkDeviceId, text, kLocaleNumbers);
  } else if (element == "serial") {
    EmitTextValue(tvkDeviceId, text, kLocaleNumbers);
  } else if (element == "programname") {
    EmitTextValue(tvkProgramName, text, kLocaleNumbers);
  } else if (element == "start") {
    if (section_ == "job") EmitTextValue(tvkDateTimeStart, text, kLocaleDates);
  } else if (element == "end") {
    if (section_ == "result") EmitTextValue(tvkDateTimeEnd, text, kLocaleDates);
  } else if (element == "status") {
    TakeStatus(text);
  } else if (element == "name") {
    if (section_ == "cycle") EmitULong(tvkStage, StageCode(text));
  } else if (sample_) {
    TakeSampleText(element, text);
  }
  return true;
}

bool CParseDataCisa::OnElementEnd(const std::string& name) {
  stack_.Pop();
  if (name == "process" && process_.IsOpen()) {
    // Emitted before Complete, so that the closing value still belongs to the process being held.
    EmitValue(CTokenValueRunning(false));
    if (process_.Complete(*this) == CHeldDocument::Outcome::kTooLarge && log_ != nullptr) {
      log_->Report("a process with more than " + std::to_string(CHeldDocument::kMaxHeldTokens) +
                   " values gives no record");
    }
  } else if (name == "job" || name == "cycle") {
    section_.clear();
  } else if (name == "s" && sample_) {
    // The member is emptied as the row is queued, so later text outside an "s" element cannot
    // reach a token already handed on.
    CManagedObjectPtr<CTokenGeneric> sample = std::move(sample_);
    sample_ = nullptr;
    QueueToken(sample.Get());
  }
  return true;
}

// Clears the path, section and row as well, so the next document starts with no state from this
// one. With no process open, nothing is logged.
bool CParseDataCisa::OnXmlReset() {
  DropOpenProcess("its document broke off");
  stack_.Clear();
  section_.clear();
  sample_ = nullptr;
  return true;
}

void CParseDataCisa::DropOpenProcess(const char* why) {
  if (!process_.IsOpen()) return;
  process_.Drop(*this);
  if (log_ != nullptr) log_->Report(std::string("an unfinished process gives no record: ") + why);
}

void CParseDataCisa::EmitTextValue(int kind, const std::string& text, LCID locale) {
  // The two times are passed on as they came; other values lose their surrounding white space
  // first.
  const std::string value = kind == tvkDateTimeStart || kind == tvkDateTimeEnd ? text : Trimmed(text);
  if (value.empty()) return;
  EmitText(kind, value.c_str(), locale);
}

void CParseDataCisa::TakeStatus(const std::string& text) {
  const std::string status = Trimmed(text);
  FlushToken();
  AddValue(CTokenValueResult(status.c_str()));
  // Exact and case-sensitive after trimming: "NOK" is stored as the result but leaves the process
  // not succeeded.
  if (status == "OK") AddValue(CTokenValueSucceeded(true));
  FlushToken();
}

void CParseDataCisa::TakeSampleText(const std::string& element, const std::string& text) {
  if (element == "e") {
    // Kept as a span in days: seconds past what an int holds stay what the
    // device said, for the recording to judge.
    const double seconds = static_cast<double>(std::atol(text.c_str()));
    // For example, 240 seconds become 240 / 86400, about 0.00278 days.
    CTokenHelper::AddValueTo(CTokenValueTimeSpan(seconds / kSecondsPerDay), sample_.Get());
  } else if (element == "t") {
    AddReading(kTemperatureSensor, text);
  } else if (element == "d") {
    AddReading(kPressureSensor, text);
  }
}

// Needs an open sample row; OnElementText checks sample_ before it passes text down here.
void CParseDataCisa::AddReading(const char* sensor, const std::string& text) {
  const std::string reading = Trimmed(text);
  if (reading.empty()) return;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would reject
  // a good reading.
  errno = 0;
  const long long number = std::strtoll(reading.c_str(), &end, 10);
  const bool digits = end != reading.c_str() && end[-1] >= '0' && end[-1] <= '9';
  // "134.5" stops at the point and gives 134; "abc" leaves end at the start and is refused.
  // 3000000000 fits a long long but not the 32-bit range, so it is refused too.
  if (!digits || errno == ERANGE || number < INT32_MIN || number > INT32_MAX) {
    if (log_ != nullptr) log_->Report("the sample \"" + reading + "\" is not a number; no sample for " + sensor);
    return;
  }
  // The casts keep the bit pattern: -1 is stored as 0xFFFFFFFF and reads back as -1 through a
  // LONG.
  CTokenHelper::AddValueTo(CTokenValueSensor(sensor, static_cast<ULONG>(static_cast<LONG>(number))), sample_.Get());
}

}  // namespace kelo::parsers::cisa_xml
