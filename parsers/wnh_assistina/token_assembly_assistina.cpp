/*
 * Turns the device's polled answers into cycle records. OnTelegram sorts the telegrams by role;
 * counters, versions and times are only stored in members, while a log answer can set off a
 * record. An entry counts when its counter equals the stored current one and IsNewEntry accepts
 * it; EmitCycle then writes it out with all that is stored. So counters, times and versions have
 * to arrive before the log they belong to, and a repeated log gives no second record.
 */
#include "parsers/wnh_assistina/token_assembly_assistina.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/telegram_data/module_text.h"
#include "parsers/wnh_assistina/parser_strings.h"
#include "platform/atl/coledatetime.h"

namespace kelo::parsers::assistina {

namespace {

using kelo::parsers::telegram::ModuleFormat;
using kelo::parsers::telegram::ModuleText;

constexpr BYTE kRoleAnswerFirst = 0, kRoleAnswerLast = 1, kRoleDateTime = 2;
// Payload offsets of an answer: 'X', n, the command, the data, the check.
constexpr unsigned kLengthAt = 1, kCommandAt = 2, kDataAt = 3, kCheckSize = 1;
// Payload offsets of a time record: which, day, month, year (2), hour,
// minute, second.
constexpr unsigned kTimeRecordSize = 8;
enum WhichTime : BYTE { kStartTime = 0, kEndTime = 1 };

enum Command : BYTE { kCounters = 20, kLog = 24, kVersions = 27 };
constexpr unsigned kEntrySize = 8;
enum EntryKind : unsigned { kFirstError = 2, kLastError = 13, kFill = 200, kProcess = 201 };
constexpr BYTE kSkippedKinds[] = {0xFD, 0xFE, 0xFF};

// Error texts by entry kind, from kFirstError on.
constexpr unsigned kErrorTexts[] = {1600, 1601, 1602, 1603, 1605, 1606, 1604, 1607, 1609, 1608, 1610, 1611};
// Twelve texts for the kinds 2 to 13: a wider range without its texts stops the build instead of
// reading past the table.
static_assert(std::size(kErrorTexts) == kLastError - kFirstError + 1);

// Pumps per detected instrument, inside and (for the article that has
// them) outside.
constexpr unsigned kPumpsInsideEach = 7, kPumpsOutsideEach = 16;
constexpr std::uint32_t kArticleWithOutsidePumps = 19923000;
constexpr unsigned kMostInstruments = 3;

// Joins single bytes, since the numbers lie at unaligned offsets such as entry + 1. Each byte is
// widened to unsigned first: as an int, a top byte from 0x80 up would be shifted into the sign
// bit.
std::uint32_t Little32(const BYTE* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
         (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

std::string Version(const BYTE* bytes) {
  char text[16];
  std::snprintf(text, sizeof text, "%u.%u.%u", bytes[0], bytes[1], bytes[2]);
  return text;
}

}  // namespace

void CTokenAssemblyAssistina::OnTelegram(const CTelegramRecord& record) {
  const BYTE role = record.Role();
  if (role == kRoleAnswerFirst || role == kRoleAnswerLast) {
    OnAnswer(record.Payload(), record.PayloadLength());
  } else if (role == kRoleDateTime) {
    OnDateTime(record.Payload(), record.PayloadLength());
  }
}

void CTokenAssemblyAssistina::OnAnswer(const BYTE* payload, unsigned length) {
  if (length < kDataAt) return;
  const unsigned n = payload[kLengthAt];
  // The length byte may claim more than has arrived; such an answer is dropped whole.
  if (length < kDataAt + n + kCheckSize) return;
  const BYTE* data = payload + kDataAt;
  switch (payload[kCommandAt]) {
    case kCounters:
      OnCycleCounters(data, n);
      break;
    case kLog:
      // Entries that lie inside the record: the check byte may end one.
      OnLog(data, n, (length - kDataAt) / kEntrySize);
      break;
    case kVersions:
      OnVersionInfo(data, n);
      break;
    default:
      break;
  }
}

// Stores the counters whose four bytes lie within n; the others keep their former values. With n =
// 4 just counters_[0] changes, the one OnLog compares with.
void CTokenAssemblyAssistina::OnCycleCounters(const BYTE* data, unsigned n) {
  for (unsigned i = 0; i < counters_.size() && n >= 4 * (i + 1); ++i) counters_[i] = Little32(data + 4 * i);
}

// Each limit is the end of the field it guards, so a short answer fills the leading fields and
// leaves the rest as they were. With n = 11 the hardware version in bytes 9 to 11 is not read, as
// it needs 12.
void CTokenAssemblyAssistina::OnVersionInfo(const BYTE* data, unsigned n) {
  if (n >= 3) software_version_ = Version(data);
  if (n >= 7) hardware_serial_ = Little32(data + 3);
  if (n >= 12) hardware_version_ = Version(data + 9);
  if (n >= 16) device_serial_ = Little32(data + 12);
  if (n >= 20) article_number_ = Little32(data + 16);
}

void CTokenAssemblyAssistina::OnDateTime(const BYTE* payload, unsigned length) {
  if (length < kTimeRecordSize) return;
  // Low byte first: 0xE8 and 0x07 give 0x07E8, which is 2024.
  const int year = payload[3] | (payload[4] << 8);
  COleDateTime time;
  // An impossible date leaves the time that was there.
  if (time.SetDateTime(year, payload[2], payload[1], payload[5], payload[6], payload[7]) != 0) return;
  if (payload[0] == kStartTime) start_ = time.m_dt;
  if (payload[0] == kEndTime) end_ = time.m_dt;
}

void CTokenAssemblyAssistina::OnLog(const BYTE* data, unsigned n, unsigned whole_entries) {
  if (n < kEntrySize) return;
  // Rounds n up to entries, then limits them to those inside the record. With n = 15 both sides
  // give 2, and the check byte fills the last place of the second entry, which is not used. With n
  // = 9 rounding gives 2, but the 10 bytes from the data on hold only 1.
  const unsigned entries = std::min((n - 1) / kEntrySize + 1, whole_entries);
  for (unsigned i = 0; i < entries; ++i) {
    const BYTE* entry = data + i * kEntrySize;
    bool skipped = false;
    for (BYTE kind : kSkippedKinds) skipped = skipped || entry[0] == kind;
    const std::uint32_t counter = Little32(entry + 1);
    if (skipped || counter != counters_[0]) continue;
    // The call changes last_seen_, so it comes after the filter. Of several entries with the
    // current counter, at most the first is recorded.
    if (IsNewEntry(counter)) EmitCycle(entry, counter);
  }
}

// Decides and remembers in one call: last_seen_ is set whatever the answer, and 0 there means none
// seen yet. Later counters merely have to differ, so after the reference 41 the sequence 42, 42
// gives one record.
bool CTokenAssemblyAssistina::IsNewEntry(std::uint32_t counter) {
  const std::uint32_t previous = last_seen_;
  last_seen_ = counter;
  if (previous != 0) return previous != counter;
  // The first entry is judged by the last recorded cycle. With 41 recorded, 42 is new; with 42, 50
  // or none recorded, 42 only becomes the reference.
  const LONG recorded = GetParser() != nullptr ? GetParser()->GetLastCycleNumber() : -1;
  // Only a newer cycle: a lower counter (a device reset or replaced) may
  // name a cycle recorded before.
  if (recorded > 0 && counter > static_cast<std::uint32_t>(recorded)) {
    if (GetLog() != nullptr) {
      GetLog()->Report("Assistina: cycle " + std::to_string(counter) + " finished after the last recorded cycle " +
                       std::to_string(recorded) + "; it is recorded now");
    }
    return true;
  }
  if (GetLog() != nullptr) {
    GetLog()->Report("Assistina: the log's cycle " + std::to_string(counter) +
                     " is taken as the reference; the next finished cycle is recorded");
  }
  return false;
}

void CTokenAssemblyAssistina::EmitText(const std::string& text) { Data().EmitValue(CTokenValueText(text.c_str())); }

std::string CTokenAssemblyAssistina::TimeLine(DATE time, unsigned text) const {
  // 0 means that no time is known; formatted, it would print as 30.12.1899.
  if (time == 0) return ModuleText(text);
  return std::string(COleDateTime(time).Format(ModuleText(kIdsDateFormat).c_str()).GetString()) + " " +
         ModuleText(text);
}

// Running goes true first and false last, so that all tokens between them fall into one record.
// Unknown dates are left out, but versions and serials go out even if never received, as empty
// text or 0.
void CTokenAssemblyAssistina::EmitCycle(const BYTE* entry, std::uint32_t counter) {
  Data().EmitValue(CTokenValueRunning(true));
  if (start_ != 0) Data().EmitValue(CTokenValueDate(start_, tvkDateTimeStart));
  Data().EmitValue(CTokenValueCycleCounter(CComVariant(static_cast<unsigned int>(counter))));
  EmitText(ModuleText(kIdsCycleInformation));
  EmitText(TimeLine(start_, kIdsCycleStarted));
  EmitText(TimeLine(end_, kIdsCycleFinished));
  EmitLogEntry(entry);
  EmitText("");
  EmitText(ModuleFormat(kIdsCycleNumber, static_cast<unsigned long>(counter)));
  EmitText("");
  EmitText(ModuleFormat(kIdsSoftwareVersion, software_version_.c_str()) + "\n" +
           ModuleFormat(kIdsHardwareVersion, hardware_version_.c_str()) + "\n\n" +
           ModuleFormat(kIdsHardwareSerial, static_cast<unsigned long>(hardware_serial_)) + "\n" +
           ModuleFormat(kIdsDeviceSerial, static_cast<unsigned long>(device_serial_)) + "\n" +
           ModuleFormat(kIdsArticleNumber, static_cast<unsigned long>(article_number_)));
  EmitText("");
  Data().EmitValue(CTokenValueDeviceId(static_cast<ULONG>(device_serial_)));
  if (end_ != 0) Data().EmitValue(CTokenValueDate(end_, tvkDateTimeEnd));
  Data().EmitValue(CTokenValueRunning(false));
}

// Another kind, such as 14, adds no lines and no result here, yet EmitCycle still writes the rest
// of the cycle.
void CTokenAssemblyAssistina::EmitLogEntry(const BYTE* entry) {
  const unsigned kind = entry[0];
  if (kind >= kFirstError && kind <= kLastError) {
    EmitErrorEntry(kind);
  } else if (kind == kFill) {
    EmitFillEntry(entry);
  } else if (kind == kProcess) {
    EmitProcessEntry(entry);
  }
}

// Relies on the caller for the range 2 to 13. Kind 8 reads index 6 and so text 1604; the table is
// not in ascending order, so the text id can't be computed from the kind.
void CTokenAssemblyAssistina::EmitErrorEntry(unsigned kind) {
  const std::string error = ModuleText(kErrorTexts[kind - kFirstError]);
  EmitText(error);
  EmitText(ModuleText(kIdsCycleFailed));
  Data().EmitValue(CTokenValueResult(error.c_str()));
  Data().EmitValue(CTokenValueSucceeded(false));
}

void CTokenAssemblyAssistina::EmitFillEntry(const BYTE* entry) {
  EmitText(ModuleText(kIdsFillCycle));
  EmitText(ModuleText(kIdsFillCycleOk));
  Data().EmitValue(CTokenValueProgramName(ModuleText(kIdsFillProgram).c_str()));
  Data().EmitValue(CTokenValueResult(ModuleText(kIdsFillCycleOk).c_str()));
  Data().EmitValue(CTokenValueSucceeded(true));
  EmitText("");
  // A fill entry carries its pump numbers itself, while a process entry has them computed.
  EmitText(ModuleFormat(kIdsPumpsInside, static_cast<unsigned long>(entry[5])));
  EmitText(ModuleFormat(kIdsPumpsOutside, static_cast<unsigned long>(entry[6])));
}

// Byte 5 holds the number of instruments in its high half and a bit for each port in its low half:
// 0x25 means two instruments, at ports 1 and 3.
void CTokenAssemblyAssistina::EmitProcessEntry(const BYTE* entry) {
  const unsigned ports = entry[5];
  const unsigned instruments = ports >> 4;
  EmitText(ModuleText(kIdsProcessCycle));
  EmitText(ModuleText(kIdsProcessCycleOk));
  Data().EmitValue(CTokenValueProgramName(ModuleText(kIdsProcessProgram).c_str()));
  Data().EmitValue(CTokenValueResult(ModuleText(kIdsProcessCycleOk).c_str()));
  Data().EmitValue(CTokenValueSucceeded(true));
  EmitText("");
  EmitText(ModuleFormat(kIdsInstruments, static_cast<unsigned long>(instruments)));
  for (unsigned port = 0; port < 3; ++port) {
    const bool detected = (ports & (1u << port)) != 0;
    EmitText(ModuleText(kIdsPort1 + port) + " " + ModuleText(detected ? kIdsPieceDetected : kIdsPortEmpty));
  }
  EmitText("");
  // Pumps are computed for 1 to 3 instruments. Two give 7 * 2 = 14 inside and, for article
  // 19923000, 16 * 2 = 32 outside; another article gets 0 outside. Four instruments, as in 0x47,
  // give 0 for both.
  const bool counted = instruments >= 1 && instruments <= kMostInstruments;
  const bool outside = counted && article_number_ == kArticleWithOutsidePumps;
  EmitText(ModuleFormat(kIdsPumpsInside, static_cast<unsigned long>(counted ? kPumpsInsideEach * instruments : 0)));
  EmitText(ModuleFormat(kIdsPumpsOutside, static_cast<unsigned long>(outside ? kPumpsOutsideEach * instruments : 0)));
}

}  // namespace kelo::parsers::assistina
