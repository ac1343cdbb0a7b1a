/*
 * Recognises Zared packets in a byte buffer, copies their payloads into tokens and turns payload
 * fields into samples, dates and printed text. A header test has to succeed first, because it
 * fills the PacketFrame by which the token constructors copy without checking again. After
 * construction a token no longer needs the buffer, and its getters read fixed payload offsets.
 * Texts come partly from module strings loaded by id and partly from literals, all with one byte
 * per character. Names are compared after upper-casing with the Windows-1252 mapping, even where
 * their bytes are still in the device's code page.
 */
#include "parsers/zared_printout/token_zared.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/corelib/date_time/ole_date_time_span_ext.h"
#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"
#include "parsers/zared_printout/parser_strings.h"
#include "parsers/zared_printout/service_programs.h"
#include "parsers/zared_printout/zared_printout_family.h"

namespace kelo::parsers::zared {

using kelo::corelib::COleDateTimeSpanExt;

namespace {

constexpr BYTE kMagicLow = 0xED;
constexpr BYTE kMagicHigh = 0xFE;
// Two magic bytes, two length bytes and the type. Type 2 has a subtype byte after these.
constexpr unsigned kShortestHeader = 5;
constexpr BYTE kTypeData = 1;
constexpr BYTE kTypeTwo = 2;
constexpr BYTE kSubtypeData = 6;
constexpr BYTE kSubtypeReport = 5;

std::string Text(unsigned id) {
  const std::u16string text = kelo::com::LoadString(id);
  std::string narrow;
  // The module's texts are all Latin-1 letters.
  for (char16_t c : text) narrow.push_back(c < 0x100 ? static_cast<char>(c) : '?');
  return narrow;
}

// Output is cut at 255 characters: snprintf returns the length it would have needed, so a result
// of 300 must be clamped before it is used as a size. A failed conversion gives an empty string.
// Arguments have to match the format exactly, which is why callers cast to unsigned long for %lu.
template <class... Args>
std::string Printed(const char* format, Args... args) {
  char text[256];
  const int written = std::snprintf(text, sizeof(text), format, args...);
  return written > 0 ? std::string(text, std::min<std::size_t>(static_cast<std::size_t>(written), sizeof(text) - 1))
                     : std::string();
}

// Low byte first: 0x84 0x03 gives 0x0384, which is 900.
unsigned U16(const BYTE* bytes) { return bytes[0] | (static_cast<unsigned>(bytes[1]) << 8); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The end is trimmed first, so a text of blanks alone is already empty when the front is looked
// at.
std::string Trimmed(std::string text) {
  while (!text.empty() && IsBlank(text.back())) text.pop_back();
  std::size_t first = 0;
  while (first < text.size() && IsBlank(text[first])) ++first;
  return text.substr(first);
}

// Upper case with the case mapping of Windows-1252.
char Upper(char c) {
  // Plain char may be signed, and then the comparisons with values from 0x9A upwards would not
  // match.
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 'a' && byte <= 'z') return static_cast<char>(byte - 0x20);
  // 0xF7 is the division sign and has no upper case. 0xFF is handled in the switch, because
  // subtracting 0x20 would give 0xDF, the sharp s.
  if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) return static_cast<char>(byte - 0x20);
  switch (byte) {
    case 0x9A: return static_cast<char>(0x8A);
    case 0x9C: return static_cast<char>(0x8C);
    case 0x9E: return static_cast<char>(0x8E);
    case 0xFF: return static_cast<char>(0x9F);
    default: return c;
  }
}

std::string UpperText(std::string text) {
  for (char& c : text) c = Upper(c);
  return text;
}

// Which packet the header announces: the payload offset of the kind, or 0.
unsigned PayloadOffset(const BYTE* data, unsigned length, bool* need_more, bool report) {
  // The flag is only ever set here, never cleared, so the caller has to start with it false.
  if (length < kShortestHeader) {
    *need_more = true;
    return 0;
  }
  if (data[0] != kMagicLow || data[1] != kMagicHigh) return 0;
  if (data[4] == kTypeData) return report ? 0 : 5;
  if (data[4] != kTypeTwo) return 0;
  // The subtype is the sixth byte. Without asking for more, a packet cut right before it would be
  // taken for garbage.
  if (length < 6) {
    *need_more = true;
    return 0;
  }
  if (data[5] == (report ? kSubtypeReport : kSubtypeData)) return 6;
  return 0;
}

bool IsPacket(const BYTE* data, unsigned length, bool* need_more, PacketFrame* frame, bool report) {
  const unsigned offset = PayloadOffset(data, length, need_more, report);
  if (offset == 0) return false;
  // The length field counts the header too, so a type 1 packet needs at least 5 + 154 = 159 and a
  // report 6 + 336 = 342. A larger value is accepted, and the surplus belongs to the packet
  // without being read.
  const unsigned packet_length = U16(data + 2);
  // A length field that cannot hold the payload (0 among them) is no
  // packet: it is skipped, and the cutter always moves on.
  if (packet_length < offset + (report ? kReportPayload : kDataPayload)) return false;
  if (length < packet_length) {
    *need_more = true;
    return false;
  }
  *frame = {offset, packet_length};
  return true;
}

// Integer division drops the tenths, so 905 prints as 90. The leading space is part of the result.
// The literal is split because C is a hex digit and would otherwise extend the \xB0 escape.
std::string Temperature(const BYTE* bytes) { return Printed(" %lu\xB0" "C", static_cast<unsigned long>(U16(bytes) / 10)); }

std::string TimeOfDay(unsigned hour, unsigned minute, unsigned second) {
  // The date is only a carrier for the time. An impossible time such as hour 25 gives an empty
  // string.
  const COleDateTime at(2000, 1, 1, static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(second));
  if (at.GetStatus() != COleDateTime::valid) return std::string();
  return at.Format(Text(kIdsTimeFormat).c_str()).GetString();
}

// A duration or a percentage after other values is set off with " / ".
std::string Joined(const std::string& values, const std::string& value) {
  return values + (values.empty() ? " " : " / ") + value;
}

std::string MessageText(const BYTE* entry, unsigned prefix_length) {
  const unsigned type = entry[3];
  const BYTE* data = entry;  // the entry's data bytes are 4 to 9
  switch (type) {
    case 1: return "Programmstart";
    case 2: return std::string("Abpumpen") + (data[8] == 1 ? " (automatisch)" : " (manuell)");
    case 3:
      // The padding equals the width of the line's time prefix: after "08:00:00 " nine spaces
      // separate the temperature from the note.
      return "Trocknen" + Temperature(data + 4) + std::string(prefix_length, ' ') +
             (data[8] == 1 ? "(Sollwert erreicht)" : "(Sollwert nicht erreicht)");
    case 31: {
      std::string values = Temperature(data + 5);
      // The raw value is in hundredths of a percent, so 150 prints as 1.5%.
      values = Joined(values, Printed("%.1f%%", U16(data + 7) / 100.0));
      // The number is sent counting from 0 and printed counting from 1.
      return Printed("DOS%lu", static_cast<unsigned long>(data[4] + 1)) + values;
    }
    case 32: {
      std::string values = Temperature(data + 4);
      // Sixteen bits of seconds reach 18:12:15 at most, so the time format never loses a whole
      // day.
      values = Joined(values, FormatSpan(U16(data + 6), kIdsTimeFormat));
      return "Wirkzeit" + values;
    }
    case 33: return "Programm unterbrochen";
    case 34: return "Programm fortgesetzt";
    case 35: return "Programm abgebrochen";
    // The line break makes this one entry two lines, of which only the first has a time in front.
    case 36: return Printed("Fehler: %lu\n", static_cast<unsigned long>(data[4])) + "Programm abgebrochen";
    // An empty message makes FormatReport leave out the whole entry, its time included.
    case 37: case 38: case 50: case 51: case 52: return std::string();
    case 39: return "Prozessparameter erf\xFCllt";
    case 40: return "Prozessparameter nicht erf\xFCllt";
    case 41:
      return "Netzspannungsunterbrechung von " + TimeOfDay(data[4], data[5], data[6]) + " bis " +
             TimeOfDay(data[7], data[8], data[9]);
    case 42: return "Programm-Ende erreicht";
    case 43: return "Min/Max" + Temperature(data + 4) + " /" + Temperature(data + 6);
    default: break;
  }
  // Types 4 to 15 map onto twelve consecutive string ids, so 4 gives kIdsPhaseFirst and 15 gives
  // kIdsPhaseFirst + 11. The strings have to keep that order.
  if (type >= 4 && type <= 15) return Text(kIdsPhaseFirst + type - 4);
  if (type >= 16 && type <= 30) return Text(kIdsPhaseUnknown);
  return Printed("Msg-Type: %lu", static_cast<unsigned long>(type));
}

// Years below 72 are of this century.
std::string CounterDate(const BYTE* date) {
  // 71 becomes 2071 and 72 becomes 1972. Three zero bytes give month 0, which is no valid date and
  // leaves the text empty.
  const int year = date[0] < 72 ? 2000 + date[0] : 1900 + date[0];
  const COleDateTime at(year, date[1], date[2], 0, 0, 0);
  if (at.GetStatus() != COleDateTime::valid) return std::string();
  return at.Format(Text(kIdsDateFormat).c_str()).GetString();
}

bool EqualNoCase(const std::string& a, const std::string& b) { return UpperText(a) == UpperText(b); }

}  // namespace

bool IsDataPacket(const BYTE* data, unsigned length, bool* need_more, PacketFrame* frame) {
  return IsPacket(data, length, need_more, frame, false);
}

bool IsReportPacket(const BYTE* data, unsigned length, bool* need_more, PacketFrame* frame) {
  return IsPacket(data, length, need_more, frame, true);
}

std::string FormatSpan(ULONG seconds, unsigned format_id) {
  const CString text = COleDateTimeSpanExt::FromSeconds(seconds).Format(Text(format_id).c_str());
  return std::string(text.GetString(), static_cast<std::size_t>(text.GetLength()));
}

CTokenZaredPrfData::CTokenZaredPrfData(const BYTE* packet, const PacketFrame& frame) : CTokenZaredPrf(frame.length) {
  std::memcpy(payload_.data(), packet + frame.payload_offset, payload_.size());
  static constexpr const char* kKeys[] = {kSensor01, kSensor02, kSensor03, kSensor04};
  // The four readings lie at payload offsets 11, 13, 15 and 17 and are stored raw. Scaling is left
  // to the factor and divisor of the sensor.
  for (unsigned i = 0; i < 4; ++i) MutableSamples().Set(kKeys[i], U16(payload_.data() + 11 + 2 * i));
}

// The low word comes first. The highest offset in use is 150, which reads up to byte 153, the last
// of the payload.
ULONG CTokenZaredPrfData::U32At(unsigned offset) const {
  return U16(payload_.data() + offset) | (static_cast<ULONG>(U16(payload_.data() + offset + 2)) << 16);
}

// A field that fills its whole width needs no NUL, because strnlen stops at the width. Callers
// must keep offset plus width within the payload.
std::string CTokenZaredPrfData::TextAt(unsigned offset, unsigned width) const {
  const char* text = reinterpret_cast<const char*>(payload_.data() + offset);
  return std::string(text, strnlen(text, width));
}

COleDateTime CTokenZaredPrfData::GetDateTime() const {
  return COleDateTime(2000 + payload_[5], payload_[6], payload_[7], payload_[8], payload_[9], payload_[10]);
}

std::string CTokenZaredPrfData::GetDeviceId() const { return Trimmed(TextAt(48, 9)); }

std::string CTokenZaredPrfData::GetProgramName() const {
  std::string name = TextAt(89, 16);
  // The conversion maps byte to byte, so it can work in place with an unchanged length.
  if (!name.empty()) OemToCharBuffA(name.c_str(), name.data(), static_cast<DWORD>(name.size()));
  return Trimmed(name);
}

int CTokenZaredPrfData::GetStageCode() const {
  // The phase name runs to its NUL, within the payload.
  const std::string phase = UpperText(Trimmed(TextAt(106, kDataPayload - 106)));
  struct Phase {
    const char* name;
    int code;
  };
  // Names are listed as Upper leaves them. The phase is not converted, so a capital U umlaut
  // arrives as 0x9A of code page 850, and Upper turns that into 0x8A. The match is exact, which
  // keeps the numbered stages apart; an unknown or empty phase falls through to 3.
  static constexpr Phase kPhases[] = {
      {"VORSP\x8ALEN I", 4}, {"VORSP\x8ALEN II", 5}, {"REINIGEN", 6}, {"DESIN-THERMISCH", 7},
      {"DESIN-CHEMISCH", 8}, {"SP\x8ALEN I", 9}, {"NEUTRALISIEREN", 10}, {"SP\x8ALEN II", 11},
      {"SP\x8ALEN III", 12}, {"SP\x8ALEN IV", 13}, {"NACHSP\x8ALEN", 14}, {"TROCKNEN", 15},
  };
  for (const Phase& known : kPhases) {
    if (phase == known.name) return known.code;
  }
  return 3;
}

bool CTokenZaredPrfData::IsServiceProgram() const {
  // The name is read unconverted here, unlike in GetProgramName, so each table cell is tried both
  // as it stands and in the OEM code page.
  const std::string name = Trimmed(TextAt(89, 16));
  // A program without a name is no service program: the empty cells of the
  // table must not turn a nameless program into a success.
  if (name.empty()) return false;
  for (const auto& row : kServiceProgramNames) {
    for (const char* cell : row) {
      const std::string text = Trimmed(cell);
      if (text.empty()) continue;
      if (EqualNoCase(name, text)) return true;
      std::string oem = text;
      CharToOemBuffA(text.c_str(), oem.data(), static_cast<DWORD>(oem.size()));
      if (EqualNoCase(name, oem)) return true;
    }
  }
  return false;
}

std::string CTokenZaredPrfData::GetResultText() const {
  return Text(IsParameterFulfilled() ? kIdsFulfilled : kIdsNotFulfilled);
}

std::string CTokenZaredPrfData::FormatCounters() const {
  enum class Value { kSeconds, kDate, kMillilitres };
  struct Row {
    unsigned label;
    unsigned offset;
    Value value;
  };
  // Rows are printed in this order, which follows the payload offsets and not the label ids: 6008
  // stands before 6007. A date takes three bytes, the other kinds four.
  static constexpr Row kRows[] = {
      {6000, 31, Value::kSeconds},      {6001, 35, Value::kSeconds},      {6002, 39, Value::kSeconds},
      {6003, 43, Value::kSeconds},      {6004, 57, Value::kDate},         {6005, 60, Value::kSeconds},
      {6006, 64, Value::kSeconds},      {6008, 74, Value::kSeconds},      {6007, 78, Value::kSeconds},
      {6009, 82, Value::kDate},         {6010, 122, Value::kMillilitres}, {6011, 126, Value::kMillilitres},
      {6012, 130, Value::kMillilitres}, {6013, 134, Value::kMillilitres}, {6014, 138, Value::kMillilitres},
      {6015, 142, Value::kMillilitres}, {6016, 146, Value::kMillilitres}, {6017, 150, Value::kMillilitres},
  };
  std::vector<std::pair<std::string, std::string>> cells;
  std::size_t label_width = 0;
  std::size_t value_width = 0;
  for (const Row& row : kRows) {
    std::string label = Text(row.label) + ":";
    std::string value;
    switch (row.value) {
      case Value::kSeconds: value = FormatSpan(U32At(row.offset), kIdsSpanFormat); break;
      case Value::kDate: value = CounterDate(payload_.data() + row.offset); break;
      case Value::kMillilitres: value = std::to_string(U32At(row.offset)); break;
    }
    // The widths are taken before the strings are moved away, and no row can be padded until every
    // row has been measured.
    label_width = std::max(label_width, label.size());
    value_width = std::max(value_width, value.size());
    cells.emplace_back(std::move(label), std::move(value));
  }
  // Two spaces part the longest label from the value column, in which the values are
  // right-aligned.
  label_width += 2;
  std::string table;
  for (const auto& [label, value] : cells) {
    table += label + std::string(label_width - label.size(), ' ');
    table += std::string(value_width - value.size(), ' ') + value + "\r\n";
  }
  return table;
}

CTokenZaredPrfReport::CTokenZaredPrfReport(const BYTE* packet, const PacketFrame& frame)
    : CTokenZaredPrf(frame.length) {
  std::memcpy(payload_.data(), packet + frame.payload_offset, payload_.size());
}

std::string CTokenZaredPrfReport::FormatReport() const {
  // The count byte could say 255, but the payload has room for 30 entries of ten bytes from offset
  // 32, ending at 332 of 336.
  const unsigned count = std::min<unsigned>(payload_[31], kMaxReportEntries);
  std::string report;
  for (unsigned i = 0; i < count; ++i) {
    const BYTE* entry = payload_.data() + 32 + 10 * i;
    const std::string prefix = TimeOfDay(entry[0], entry[1], entry[2]) + " ";
    // With an invalid time the prefix is a single space, and the message is still printed.
    const std::string message = MessageText(entry, static_cast<unsigned>(prefix.size()));
    if (!message.empty()) report += prefix + message + "\n";
  }
  return report;
}

}  // namespace kelo::parsers::zared
