/*
 * Acts on whole JSON-RPC messages: once the root closes, the message's name is looked up in a
 * table and its type picks the handler. Progress messages drive the record, since a rising batch
 * number opens one and each readable progress renews a deadline. A preview adds the result without
 * ending anything, while a text report ends the record. The deadline is tested after each handled
 * message, including ignored and unknown ones, because no timer runs here. Serial number, batch
 * number and last sample time are carried from message to message.
 */
#include "parsers/duerr_generic/token_assembly_duerr_hc90.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/corelib/text/base64.h"
#include "parsers/duerr_generic/duerr_texts.h"
#include "parsers/duerr_generic/iso_time.h"
#include "parsers/duerr_generic/parser_strings.h"
#include "parsers/framework/token_value.h"
#include "parsers/framework/token_value_kind.h"
#include "parsers/json/json_tree.h"
#include "parsers/value_maps/token_value_sensor_float.h"
#include "platform/oleaut/date.h"
#include "platform/sys/clock.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::duerr {

namespace {

// The longest message kept while it is open: a text report travels whole
// in one message.
constexpr std::size_t kMaxMessageBytes = 1u << 20;

struct NamedType {
  const char* name;
  CTokenAssemblyDuerrHc90::MessageType type;
};
using Type = CTokenAssemblyDuerrHc90;
// Maps message names to types; the match is exact. "RpcConnect" is listed in two spellings, both
// of which lead to the serial number being read. Types without a case in HandleMessage still bring
// it to the silence check.
constexpr NamedType kMessageTypes[] = {
    {"RpcConnect", Type::kConnect},
    {"RpcConnnect", Type::kConnect},
    {"RpcLastReport", Type::kIgnored},
    {"RpcPingServer", Type::kIgnored},
    {"RpcRequestVacuumTest", Type::kVacuumTestRequest},
    {"RpcRequestFullReport", Type::kReportRequest},
    {"update_AlarmObject", Type::kIgnored},
    {"update_AlarmObject2", Type::kIgnored},
    {"update_ProgramProgress", Type::kIgnored},
    {"update_SystemState", Type::kIgnored},
    {"update_worst_AlarmObject", Type::kIgnored},
    {"update_worst_AlarmObject2", Type::kIgnored},
    {"update_ProgramProgress2", Type::kProgress},
    {"update_ReportPreviewObject", Type::kReportPreview},
    {"update_VacuumTestPreviewObject", Type::kVacuumTestPreview},
    {"update_vacuumTestAsTXT", Type::kVacuumTestText},
    {"update_reportAsTXT", Type::kReportText},
    {"update_vacuumTestAsJSON", Type::kVacuumTestJson},
    {"update_reportAsJSON", Type::kReportJson},
};

struct NumberedText {
  std::int64_t number;
  UINT id;
};
constexpr NumberedText kPrograms[] = {
    {-1, 1300}, {1, 1301}, {2, 1302}, {3, 1303}, {4, 1304}, {5, 1305}, {6, 1306},
};
// Several numbers may share one text: 0 and 21 both give 1401, 8 and 25 both give 1409.
constexpr NumberedText kPhases[] = {
    {0, 1401},  {21, 1401}, {1, 1402},  {2, 1403},  {3, 1404},  {4, 1405},  {5, 1406},  {6, 1407},
    {7, 1408},  {8, 1409},  {25, 1409}, {20, 1410}, {22, 1411}, {23, 1412}, {24, 1413}, {26, 1414},
};

struct ResultWord {
  const char* word;
  std::int64_t code;
};
constexpr ResultWord kResultWords[] = {{"OK", 0}, {"UNKNOWN", 1}, {"ERR", 2}, {"ABORT_USER", 3}};
constexpr std::int64_t kResultUnknown = 1;

// A missing node becomes an empty text, which spares callers the null check; ReadTimestamp, for
// one, refuses an empty text.
std::string TextOf(const json::JsonNode* node) { return node != nullptr ? ValueText(*node) : std::string(); }

// An integer of a node: an integer as it is, a float cut, a string read as
// decimal digits; false for anything else, and for a number no 64-bit
// integer holds (cutting it would give some unrelated value).
bool IntegerOf(const json::JsonNode* node, std::int64_t* value) {
  if (node == nullptr) return false;
  // Taken directly, as the way through double below would lose digits beyond 2^53.
  if (node->type == json::JSON_INT) {
    *value = node->integer;
    return true;
  }
  const std::string text = ValueText(*node);
  if (text.empty() || (node->type != json::JSON_STRING && node->type != json::JSON_FLOAT)) return false;
  char* end = nullptr;
  // Reading as double lets a string carry a fraction or an exponent: "12.7" gives 12 and "1e3"
  // gives 1000.
  const double read = std::strtod(text.c_str(), &end);
  if (end == nullptr || *end != '\0') return false;
  // 2^63 exactly; the comparisons are false for NaN as well.
  constexpr double kLimit = 9223372036854775808.0;
  // The lower bound is included because -2^63 fits into 64 bits, the upper one is not because 2^63
  // does not. Casting a double outside this range would be undefined.
  if (!(read >= -kLimit && read < kLimit)) return false;
  *value = static_cast<std::int64_t>(read);
  return true;
}

// Numbers and strings both go through their text, so 1.5 and "1.5" read alike. The value is
// written even when the result is false.
bool NumberOf(const json::JsonNode* node, float* value) {
  if (node == nullptr || (node->type != json::JSON_INT && node->type != json::JSON_FLOAT &&
                          node->type != json::JSON_STRING)) {
    return false;
  }
  const std::string text = ValueText(*node);
  char* end = nullptr;
  *value = std::strtof(text.c_str(), &end);
  return !text.empty() && end != nullptr && *end == '\0';
}

// Whether the message reports an error: a member "error" anywhere that
// holds a value (JSON-RPC replies may carry "error": null when all went
// well).
bool CarriesError(const json::JsonNode& root) {
  // Depth first over the tree's links, without recursion.
  const json::JsonNode* node = &root;
  while (node != nullptr) {
    // Any value but null counts, so an "error" of false, 0 or "" stops the message too.
    if (node->name != nullptr && std::strcmp(node->name, "error") == 0 && node->type != json::JSON_NULL) return true;
    if (node->first_child != nullptr) {
      node = node->first_child;
      continue;
    }
    while (node != &root && node->next == nullptr) node = node->parent;
    // The climb above ends at a node with a sibling or at the root; the root's own siblings are
    // not visited.
    node = node != &root ? node->next : nullptr;
  }
  return false;
}

// Takes a pointer range so that tables of different lengths can share the search. A number without
// a row is placed into the text with the id "unknown".
std::string TextOfTable(const NumberedText* begin, const NumberedText* end, std::int64_t number, UINT unknown) {
  for (const NumberedText* row = begin; row != end; ++row) {
    if (row->number == number) return TableText(row->id);
  }
  return TableTextWith(unknown, number);
}

}  // namespace

CTokenAssemblyDuerrHc90::CTokenAssemblyDuerrHc90(CComParser* parser) : CTokenAssemblyJson(parser, kMaxMessageBytes) {}

CTokenAssemblyDuerrHc90::MessageType CTokenAssemblyDuerrHc90::TypeOf(const std::string& name) {
  for (const NamedType& row : kMessageTypes) {
    if (name == row.name) return row.type;
  }
  return kUnknown;
}

std::string CTokenAssemblyDuerrHc90::ProgramText(std::int64_t number) {
  return TextOfTable(std::begin(kPrograms), std::end(kPrograms), number, kIdsHc90ProgramUnknown);
}

std::string CTokenAssemblyDuerrHc90::PhaseText(std::int64_t number) {
  return TextOfTable(std::begin(kPhases), std::end(kPhases), number, kIdsHc90PhaseUnknown);
}

// A word not in the table counts as unknown, never as OK; the comparison is case-sensitive.
std::int64_t CTokenAssemblyDuerrHc90::ResultCode(const std::string& word) {
  for (const ResultWord& row : kResultWords) {
    if (word == row.word) return row.code;
  }
  return kResultUnknown;
}

// Drops the separators and reads fixed positions: "2024-03-05T14:07:09" becomes "20240305140709",
// with the year at 0, the month at 4 and the second at 12. Whatever follows the fourteenth digit,
// such as a fraction, is not looked at.
bool CTokenAssemblyDuerrHc90::ReadTimestamp(const std::string& text, DATE* date) {
  std::string digits;
  for (char c : text) {
    if (c == '-' || c == ':' || c == 'T' || c == ' ') continue;
    digits += c;
  }
  SYSTEMTIME now{};
  GetLocalTime(&now);
  // Too few characters give the fallback, a character that is no digit gives -1. With "2024-03"
  // the day is missing and becomes today's, whereas "2024-XX" is refused.
  auto field = [&digits](std::size_t at, std::size_t width, int fallback) {
    if (digits.size() < at + width) return fallback;
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
      if (digits[i] < '0' || digits[i] > '9') return -1;
      value = value * 10 + (digits[i] - '0');
    }
    return value;
  };
  // The fallback of -1 is what makes the year mandatory.
  const int year = field(0, 4, -1);
  const int month = field(4, 2, now.wMonth);
  const int day = field(6, 2, now.wDay);
  const int hour = field(8, 2, 0);
  const int minute = field(10, 2, 0);
  const int second = field(12, 2, 0);
  if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0) return false;
  return MakeDate(year, month, day, hour, minute, second, date);
}

// Nested containers are passed over; by the time the root closes the whole tree is there to be
// searched.
void CTokenAssemblyDuerrHc90::OnClose(const json::JsonNode& node) {
  if (node.parent != nullptr || CarriesError(node)) return;
  const json::JsonNode* name = json::FindJsonValue(&node, "method", false);
  // A reply has no "method", so the request's name comes from its "id".
  if (name == nullptr) name = json::FindJsonValue(&node, "id", false);
  if (name == nullptr) return;
  HandleMessage(TypeOf(TextOf(name)), node);
}

void CTokenAssemblyDuerrHc90::HandleMessage(MessageType type, const json::JsonNode& root) {
  switch (type) {
    case kConnect:
      // Only stored here; it goes out with the next record that starts.
      if (const json::JsonNode* serial = json::FindJsonValue(&root, "sn", false)) serial_ = TextOf(serial);
      break;
    case kProgress:
      if (const json::JsonNode* params = json::FindJsonValue(&root, "params", false)) HandleProgress(*params);
      break;
    case kReportPreview:
    case kVacuumTestPreview:
      HandlePreview(root);
      break;
    case kVacuumTestText:
    case kReportText:
      HandleText(root);
      break;
    default:
      break;
  }
  // Comes after the switch, so a readable progress has already moved the deadline. With a sample
  // at second 1000 the deadline is 1600: a message at 1600 leaves the record open, one at 1601
  // ends it.
  if (silence_deadline_ != 0 && clock_.GetSeconds() > silence_deadline_) EndRecord();
}

// Has two independent halves: the batch number may start a record, and the readings may give a
// sample. Either works when the other's members are missing.
void CTokenAssemblyDuerrHc90::HandleProgress(const json::JsonNode& params) {
  std::int64_t lot = 0;
  // The record's cycle counter holds an int: a lot beyond it is unreadable,
  // not a wrapped counter.
  if (IntegerOf(json::FindJsonValue(&params, "lot", false), &lot) && std::in_range<int>(lot)) {
    const std::int64_t previous = last_lot_;
    // Noted even when no record starts. If 41 is the first lot seen, it is only stored; 42 then
    // starts a record, and a second 42 does not.
    last_lot_ = lot;
    if (previous != -1 && lot > previous) {
      // Has to precede the new running signal, so that values and the end of the old record go out
      // first.
      EndRecord();
      EmitBool(tvkRunning, true);
      EmitValue(CTokenValueCycleCounter(static_cast<int>(lot)));
      if (!serial_.empty()) EmitValue(CTokenValueDeviceId(serial_.c_str(), CP_UTF8));
      std::int64_t program = 0;
      if (IntegerOf(json::FindJsonValue(&params, "programId", false), &program)) {
        EmitValue(CTokenValueProgramName(ProgramText(program).c_str(), CP_UTF8));
      }
    }
  }
  std::int64_t phase = 0;
  float pressure = 0;
  float temperature = 0;
  DATE when = 0;
  // All four must be readable. If one is not, there is no sample and the deadline is not renewed
  // either.
  if (IntegerOf(json::FindJsonValue(&params, "programPhase", false), &phase) &&
      NumberOf(json::FindJsonValue(&params, "pressure", false), &pressure) &&
      NumberOf(json::FindJsonValue(&params, "temperature", false), &temperature) &&
      ReadTimestamp(TextOf(json::FindJsonValue(&params, "timestamp", false)), &when)) {
    // A progress repeated with the same timestamp gives no second sample, but it still proves that
    // the device is sending and renews the deadline below.
    if (when != last_sample_) {
      last_sample_ = when;
      AddValue(CTokenValueSensorFloat(kHc90Pressure, pressure, 100.0f, 0.0f));
      AddValue(CTokenValueSensorFloat(kHc90Temperature, temperature, 100.0f, 0.0f));
      AddValue(CTokenValueDate(when, tvkDateTime));
      AddValue(CTokenValueStageExt(PhaseText(phase).c_str(), CP_UTF8));
      FlushToken();
    }
    silence_deadline_ = clock_.GetSeconds() + kSilenceSeconds;
  }
}

// Accepts the result as a word or as a code: "ABORT_USER" and 3 give the same text. Any other JSON
// type is passed over without a value.
void CTokenAssemblyDuerrHc90::HandlePreview(const json::JsonNode& root) {
  const json::JsonNode* result = json::FindJsonValue(&root, "result", false);
  if (result == nullptr) return;
  std::int64_t code = kResultUnknown;
  std::string received;
  if (result->type == json::JSON_STRING) {
    received = TextOf(result);
    code = ResultCode(received);
  } else if (result->type == json::JSON_INT) {
    code = result->integer;
  } else {
    return;
  }
  // Success is signalled for code 0 alone; other codes send no success value, only their text.
  if (code == 0) EmitBool(tvkSucceeded, true);
  std::string text;
  switch (code) {
    case 0: text = TableText(kIdsHc90ResultOk); break;
    case 2: text = TableText(kIdsHc90ResultError); break;
    case 3: text = TableText(kIdsHc90ResultUserAbort); break;
    // A word the table does not know is shown as it was received. A bare number has no word and is
    // placed into the code text.
    default: text = !received.empty() ? received : TableTextWith(kIdsHc90ResultCode, code); break;
  }
  EmitValue(CTokenValueResult(text.c_str(), CP_UTF8));
}

// The record ends here even if the text is missing or cannot be decoded; otherwise it would stay
// open until the silence deadline or the next batch.
void CTokenAssemblyDuerrHc90::HandleText(const json::JsonNode& root) {
  const json::JsonNode* params = json::FindJsonValue(&root, "params", false);
  const json::JsonNode* txt = params != nullptr ? json::FindJsonValue(params, "txt", false) : nullptr;
  if (txt != nullptr && txt->type == json::JSON_STRING) {
    std::vector<BYTE> bytes;
    if (kelo::corelib::CBase64::Decode(txt->text, txt->text_length, &bytes)) {
      const std::string report(bytes.begin(), bytes.end());
      EmitValue(CTokenValueText(report.c_str(), 0, CP_UTF8));
    } else {
      Log("a text report that is not Base64 dropped");
    }
  }
  EndRecord();
}

// Flushes before the running signal so that waiting values still belong to the record. Clearing
// the deadline keeps later messages from ending it again.
void CTokenAssemblyDuerrHc90::EndRecord() {
  FlushToken();
  EmitBool(tvkRunning, false);
  silence_deadline_ = 0;
}

}  // namespace kelo::parsers::duerr
