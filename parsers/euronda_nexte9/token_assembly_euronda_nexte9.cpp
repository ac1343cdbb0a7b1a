/*
 * Turns the device's framed ASCII messages into the token values of a recorded cycle. Both
 * telegram callbacks hand their payload to FindMessage, which cuts out one message; OnMessage
 * checks its declared length, splits the data by the table for its code and passes the fields on.
 * Only status messages change running_, and sensor readings are dropped while it is false. An
 * identity message is merely stored, so it has to arrive before the status that starts a cycle to
 * show up in that cycle.
 */
#include "parsers/euronda_nexte9/token_assembly_euronda_nexte9.h"

#include <cstddef>
#include <span>
#include <utility>

#include "parsers/euronda_nexte9/next_e9_codes.h"
#include "parsers/euronda_nexte9/next_e9_sensors.h"
#include "parsers/euronda_nexte9/parser_strings.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/framework/token_value.h"
#include "parsers/spread_sheet/spread_sheet_parser_ext.h"
#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::nexte9 {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr char kSoh = 0x01;
constexpr char kEtx = 0x03;
constexpr char kNak = 0x15;
constexpr char kTab = 0x09;

// Records shorter than these hold no message.
constexpr unsigned kShortestUpTimeRecord = 26;
constexpr unsigned kShortestPlainRecord = 18;

constexpr unsigned long kIdentityCode = 0x01;
constexpr unsigned long kStatusCode = 0x1C;
constexpr unsigned long kSensorsCode = 0xC1;
constexpr unsigned long kNoProgram = 0xFF;

struct FieldWidth {
  int id;
  std::size_t width;  // 0: up to and including the next TAB
};

constexpr FieldWidth kIdentityFields[] = {{0, 2}, {1, 4}, {2, 4}, {3, 0}, {4, 4}, {5, 0}, {6, 0}, {7, 8}};
// The order of the entries is the order of the data, because Split adds up the widths. Counted
// from behind the TAB that ends field 1, fields 2 to 7 take 2+8+8+6+8+6 = 38 characters, so the
// program stands at 38, the result at 42 and the stage at 46. Changing one width moves every field
// after it.
constexpr FieldWidth kStatusFields[] = {{0, 2},  {1, 0},  {2, 2},  {3, 8},  {4, 8},  {5, 6},  {6, 8},  {7, 6}, {8, 4},
                                        {9, 4},  {10, 2}, {11, 2}, {12, 2}, {13, 2}, {14, 2}, {15, 2}, {16, 2}};
constexpr FieldWidth kSensorFields[] = {{0, 2}, {1, 0}, {2, 0}, {3, 0},  {4, 0},  {5, 0}, {6, 0},
                                        {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 0}};

// Status fields.
constexpr int kCycleCounter = 3;
constexpr int kProgram = 8;
constexpr int kResult = 9;
constexpr int kStage = 10;
constexpr int kDeviceState = 14;
constexpr int kAlarm = 15;
constexpr int kEvent = 16;
// Identity fields: 1-6 are shown, 5 is the serial number.
constexpr int kSerialNumber = 5;
constexpr int kFirstShown = 1;
constexpr int kLastShown = 6;

// Characters start..start+width-1 without TAB and NUL; empty when the text
// is shorter.
std::string Substring(std::string_view text, std::size_t start, std::size_t width) {
  // The subtraction comes after the check of start, otherwise the unsigned difference could wrap.
  // A field that is cut short is dropped whole, not returned in part.
  if (start > text.size() || width > text.size() - start) return {};
  std::string out;
  for (char c : text.substr(start, width)) {
    if (c != kTab && c != '\0') out += c;
  }
  return out;
}

// The leading hex digits; 0 for none.
unsigned long Hex(std::string_view text) {
  unsigned long value = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    // Stops before a shift that would push digits out at the top, so an overlong text gives the
    // value of its first digits and not a wrapped one. "1C" gives 1, then 1*16+12 = 28.
    if (digit < 0 || value > (~0ul >> 4)) break;
    value = (value << 4) | static_cast<unsigned long>(digit);
  }
  return value;
}

// A missing field, an empty one and one of zeros all give 0; a caller that must tell them apart
// asks Filled first.
unsigned long HexField(const Fields& fields, int id) {
  const auto found = fields.find(id);
  return found == fields.end() ? 0 : Hex(found->second);
}

bool Filled(const Fields& fields, int id) {
  const auto found = fields.find(id);
  return found != fields.end() && !found->second.empty();
}

// The static empty string keeps the returned reference valid for a missing id. For a found id the
// reference lives only as long as the map.
const std::string& Field(const Fields& fields, int id) {
  static const std::string kNone;
  const auto found = fields.find(id);
  return found == fields.end() ? kNone : found->second;
}

// Walks the table with a running position. Sensor data "C1", "20.1" TAB, "30" TAB gives field 0
// "C1" (position 2), field 1 "20.1" (width 5 with its TAB, position 7) and field 2 "30" (position
// 10).
Fields Split(std::string_view data, std::span<const FieldWidth> table) {
  Fields fields;
  std::size_t position = 0;
  for (const FieldWidth& field : table) {
    std::size_t width = field.width;
    if (width == 0 && position <= data.size()) {
      const std::size_t tab = data.find(kTab, position);
      // Without a further TAB the field is empty and the position stays, so the next field is read
      // from the same place.
      width = tab == std::string_view::npos ? 0 : tab - position + 1;
    }
    // Stored even when empty, so each id of the table gets an entry, and the texts are copies that
    // outlive the telegram's buffer.
    fields[field.id] = Substring(data, position, width);
    position += width;
  }
  return fields;
}

// The fields in id order, each in brackets, for the trace.
std::string Joined(const Fields& fields) {
  std::string out;
  for (const auto& [id, text] : fields) out += " [" + text + "]";
  return out + "\n";
}

bool IsCycleRunning(const Fields& fields) {
  if (!Filled(fields, kStage) || !Filled(fields, kDeviceState)) return false;
  const unsigned long state = HexField(fields, kDeviceState);
  // Stage 0 alone does not mean idle: with device state 3 or 5 the cycle still counts as running.
  if (HexField(fields, kStage) == 0 && state != 3 && state != 5) return false;
  if (!Filled(fields, kProgram) || !Filled(fields, kResult)) return false;
  // The whole four-digit field is compared, so "00FF" means no program while "01FF" would be one.
  return HexField(fields, kProgram) != kNoProgram;
}

// Module texts are wide; the token values take the thread's ANSI page.
std::string Ansi(const std::u16string& text) { return kelo::text::FromUtf16(text); }

// A text line of the record, not trimmed.
class CTokenValueLine : public CTokenValue {
 public:
  explicit CTokenValueLine(const std::u16string& text) : CTokenValue(tvkText) { SetText(text); }
};

}  // namespace

void CTokenAssemblyEurondaNextE9::OnTelegramWithUpTime(const CTelegramRecord& record) {
  if (record.Length() < kShortestUpTimeRecord) return;
  // Set before the message is read, because the tokens made from it carry this time. OnTelegram
  // leaves the last value in place.
  up_time_.SetFromDevice(record.UpTime());
  FindMessage({reinterpret_cast<const char*>(record.Payload()), record.PayloadLength()});
}

void CTokenAssemblyEurondaNextE9::OnTelegram(const CTelegramRecord& record) {
  if (record.Length() < kShortestPlainRecord) return;
  FindMessage({reinterpret_cast<const char*>(record.Payload()), record.PayloadLength()});
}

// Accepts exactly one SOH and takes the last ETX behind it. A NAK anywhere, a second SOH or an ETX
// before the SOH discards the whole payload.
void CTokenAssemblyEurondaNextE9::FindMessage(std::string_view bytes) {
  std::size_t start = std::string_view::npos;
  std::size_t end = std::string_view::npos;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const char c = bytes[at];
    if (c == kNak) return;
    if (c == kSoh) {
      if (start != std::string_view::npos) return;
      start = at;
    } else if (c == kEtx) {
      if (start == std::string_view::npos) return;
      end = at;
    }
  }
  if (start == std::string_view::npos || end == std::string_view::npos || end <= start) return;
  OnMessage(bytes.substr(start + 1, end - start - 1));
}

void CTokenAssemblyEurondaNextE9::OnMessage(std::string_view text) {
  // The code is the first two characters of the data and counts towards the declared length, which
  // is why field 0 of each table is two wide.
  constexpr std::size_t kDataStart = 6;
  const std::string length = Substring(text, 2, 4);
  const std::string code = Substring(text, kDataStart, 2);
  // This must precede the subtraction below, which would wrap for a text shorter than six
  // characters.
  if (text.size() < kDataStart || length.empty() || code.empty()) return;
  const unsigned long declared = Hex(length);
  if (declared > text.size() - kDataStart) return;
  const std::string_view data = text.substr(kDataStart, declared);
  switch (Hex(code)) {
    case kIdentityCode: identity_ = Split(data, kIdentityFields); break;
    case kStatusCode: OnStatus(Split(data, kStatusFields)); break;
    case kSensorsCode: OnSensors(Split(data, kSensorFields)); break;
    default: break;
  }
}

void CTokenAssemblyEurondaNextE9::OnStatus(const Fields& fields) {
  if (tracing_ && GetLog() != nullptr) GetLog()->Report("status:" + Joined(fields));
  // Compared with running_, this gives the transition: the first running status opens the cycle
  // and gives the program, later ones give stage, event and alarm, and the first one not running
  // closes it.
  const bool running = IsCycleRunning(fields);
  if (running && running_) {
    EmitStage(fields);
    EmitEvent(fields);
    EmitError(fields);
  } else if (running) {
    running_ = true;
    BeginCycle(fields);
    Data().EmitValue(CTokenValueProgramName(Ansi(ProgramText(HexField(fields, kProgram))).c_str()), 0);
  } else if (running_) {
    EndCycle(fields);
    running_ = false;
  }
}

void CTokenAssemblyEurondaNextE9::OnSensors(const Fields& fields) {
  if (!running_) return;
  for (std::size_t i = 0; i < std::size(kSensors); ++i) {
    // Field 0 is the message code, so sensor i is read from field i + 1. kSensors and
    // kSensorFactors are walked with the same index and must stay in the same order.
    const std::string& reading = Field(fields, static_cast<int>(i + 1));
    Data().AddValue(CTokenValueSensorString(kSensors[i].identifier, reading.c_str(), kSensorFactors[i], 0.0),
                    kDataSkipEmpty);
  }
  Data().AddValue(CTokenValueUpTime(up_time_.GetHundredths()), 0);
  Data().CommitToken();
}

void CTokenAssemblyEurondaNextE9::BeginCycle(const Fields& fields) {
  events_reported_.reset();
  alarms_reported_.reset();
  // A cycle still being recorded ends before the next begins.
  Data().EmitValue(CTokenValueRunning(false), 0);
  Data().AddValue(CTokenValueRunning(true), 0);
  Data().AddValue(CTokenValueUpTime(up_time_.GetHundredths()), 0);
  Data().AddValue(CTokenValueCycleCounter(static_cast<int>(HexField(fields, kCycleCounter))), 0);
  Data().CommitToken();
  // The cycle is already open here; without a stored identity it just has no serial number and no
  // table.
  if (!identity_) return;
  Data().EmitValue(CTokenValueDeviceId(Field(*identity_, kSerialNumber).c_str()), 0);
  EmitIdentity();
}

// Dereferences identity_, so the caller has to make sure that it holds a value.
void CTokenAssemblyEurondaNextE9::EmitIdentity() {
  CManagedObjectPtr<CSpreadSheetParserExt> table = MakeManaged<CSpreadSheetParserExt>();
  long row = 0;
  for (int id = kFirstShown; id <= kLastShown; ++id) {
    const std::string& text = Field(*identity_, id);
    const std::u16string label = kelo::com::LoadString(kIdsIdentityLabel + static_cast<unsigned>(id - 1));
    if (text.empty() || label.empty()) continue;
    table->SetCellText(row, 0, Ansi(label));
    table->SetCellText(row, 1, text);
    // Advances only for a pair that was written, so skipped fields leave no gaps between the rows.
    ++row;
  }
  if (row == 0) return;
  table->AddTextToken(&Data(), CSpreadSheetParserExt::kFramed | CSpreadSheetParserExt::kSkipEmpty);
  EmitLine(u"");
}

void CTokenAssemblyEurondaNextE9::EmitStage(const Fields& fields) {
  const std::u16string stage = StageText(HexField(fields, kStage));
  if (!stage.empty()) Data().EmitValue(CTokenValueStageExt(Ansi(stage).c_str()), 0);
}

void CTokenAssemblyEurondaNextE9::EmitEvent(const Fields& fields) {
  const unsigned long event = HexField(fields, kEvent);
  // The range check has to come before test, which throws for a position outside the set. The
  // largest two-digit code, FF, is 255 and still fits.
  if (event == 0 || event >= kCodeSetCap || events_reported_.test(event)) return;
  events_reported_.set(event);
  EmitLine(EventText(event));
}

// Works as EmitEvent does but with its own set, so the same number can be reported once as an
// event and once as an alarm.
void CTokenAssemblyEurondaNextE9::EmitError(const Fields& fields) {
  const unsigned long code = HexField(fields, kAlarm);
  if (code == 0 || code >= kCodeSetCap || alarms_reported_.test(code)) return;
  alarms_reported_.set(code);
  EmitLine(AlarmText(code));
}

// The result goes out first, because the running value of false is what ends the recording.
void CTokenAssemblyEurondaNextE9::EndCycle(const Fields& fields) {
  const ResultText result = ResultOf(HexField(fields, kResult));
  Data().EmitValue(CTokenValueResult(Ansi(result.text).c_str()), 0);
  Data().EmitValue(CTokenValueSucceeded(result.succeeded), 0);
  Data().EmitValue(CTokenValueRunning(false), 0);
}

void CTokenAssemblyEurondaNextE9::EmitLine(const std::u16string& text) {
  Data().EmitValue(CTokenValueLine(text), 0);
}

}  // namespace kelo::parsers::nexte9
