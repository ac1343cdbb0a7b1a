/*
 * Turns the bytes at the start of a buffer into a frame token and reads its fields through a table
 * of offsets. RecogniseFrame settles the form and checks a long frame before it builds a token,
 * whose constructor copies the payload, reads the clock and fills in the samples. The numeric
 * getters go through FieldNumber, which takes its characters from FieldText. Unreadable content
 * does not raise an error: it becomes 0, an empty text or an invalid date. The name functions
 * stand apart and look up module texts, with a numbered text for values that have no name.
 */
#include "parsers/cefla_generic/token_cefla.h"

#include <cstdio>

#include "parsers/cefla_generic/parser_strings.h"
#include "parsers/stream/line_units.h"

namespace kelo::parsers::cefla {

using kelo::corelib::MakeManagedAs;

namespace {

constexpr BYTE kLineFeed = 0x0A;
constexpr unsigned kShortLineFeedAt = kShortFrameLength - 1;
constexpr unsigned kChecksumAt = kLongFrameLength - 2;
constexpr unsigned kLongLineFeedAt = kLongFrameLength - 1;
// Bytes 0 to 162 are common to both forms. Byte 163 is already the line feed in a short frame, so
// a longer payload would take it in as field text.
constexpr std::size_t kPayloadLength = 163;

struct FieldSpec {
  unsigned offset;
  unsigned length;
  bool swapped;
};

// By field number (entry 0 unused); offsets count from the frame's 'S'.
constexpr FieldSpec kFields[] = {
    {0, 0, false},
    {1, 8, false},   {9, 4, true},    {13, 4, true},   {17, 2, false},  {19, 4, true},   {23, 12, false},
    {35, 2, false},  {37, 4, false},  {41, 4, true},   {45, 4, true},   {49, 4, true},   {53, 4, true},
    {57, 4, true},   {61, 4, true},   {65, 4, true},   {69, 4, true},   {73, 4, true},   {77, 4, true},
    {81, 4, true},   {85, 4, true},   {89, 4, true},   {93, 4, true},   {97, 4, true},   {101, 4, true},
    {105, 4, true},  {109, 4, true},  {113, 4, true},  {117, 2, false}, {119, 4, true},  {123, 4, true},
    {127, 4, true},  {131, 4, true},  {135, 2, false}, {137, 4, false}, {141, 2, false}, {143, 4, true},
    {147, 4, true},  {151, 4, true},  {155, 4, true},  {159, 1, false}, {160, 1, false}, {161, 1, false},
    {162, 2, false},
};

struct PhaseText {
  unsigned phase;
  UINT id;
};

constexpr PhaseText kPhases[] = {
    {10, 7001},  {60, 7002},  {70, 7003},  {90, 7004},  {100, 7005}, {101, 7006}, {102, 7007},
    {110, 7008}, {115, 7009}, {120, 7010}, {130, 7011}, {131, 7012}, {140, 7013}, {150, 7014},
    {155, 7015}, {160, 7016}, {165, 7017}, {175, 7018}, {180, 7019},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Two decimal digits at `at`; -1 when they are not digits.
int TwoDigits(const std::string& text, std::size_t at) {
  // The caller must make sure that two characters exist at `at`; ClockOf does so by insisting on
  // 12 characters first.
  const char high = text[at];
  const char low = text[at + 1];
  if (high < '0' || high > '9' || low < '0' || low > '9') return -1;
  return (high - '0') * 10 + (low - '0');
}

// ddMMyyHHmmss, the years counted from 2000.
COleDateTime ClockOf(const std::string& text) {
  COleDateTime invalid;
  invalid.SetStatus(COleDateTime::invalid);
  if (text.size() != 12) return invalid;
  int parts[6];
  for (std::size_t i = 0; i < 6; ++i) {
    parts[i] = TwoDigits(text, 2 * i);
    if (parts[i] < 0) return invalid;
  }
  // The parts arrive day first: "291226103005" gives 29, 12, 26, 10, 30, 5 and so 2026-12-29
  // 10:30:05. Ranges are not checked above; the status of the constructed date shows a month 13 or
  // a day 32.
  COleDateTime clock(2000 + parts[2], parts[1], parts[0], parts[3], parts[4], parts[5]);
  return clock.GetStatus() == COleDateTime::valid ? clock : invalid;
}

// The module text is itself the printf format, so it must hold exactly one conversion, for an
// unsigned long. Results beyond 95 characters are cut.
std::string Formatted(UINT id, unsigned long value) {
  const CComVariant format = stream::ModuleText(id);
  char text[96];
  std::snprintf(text, sizeof(text), stream::TextOf(&format).c_str(), value);
  return text;
}

}  // namespace

// Copies 163 bytes whatever `length` says, so the caller must have that many. The length goes to
// the base class, where IsLong later finds the form. The payload must be in place before the clock
// and the samples, which are read from it.
CTokenCeflaInfoGeneric::CTokenCeflaInfoGeneric(const BYTE* frame, unsigned length)
    : CTokenCefla(length), frame_(reinterpret_cast<const char*>(frame), kPayloadLength) {
  clock_ = ClockOf(FieldText(kFieldClock));
  for (std::size_t i = 0; i < std::size(kSensors); ++i) {
    const ULONG value = kSensorFields[i] == kFieldChamberPressure ? GetChamberPressure()
                                                                 : static_cast<ULONG>(FieldNumber(kSensorFields[i]));
    MutableSamples().Set(kSensors[i].key, value);
  }
}

std::string CTokenCeflaInfoGeneric::FieldText(unsigned field) const {
  if (field == 0 || field >= std::size(kFields)) return {};
  const FieldSpec& spec = kFields[field];
  // The language field's second character lies beyond the payload.
  if (spec.offset >= frame_.size()) return {};
  // substr shortens a request that runs past the end: field 43 asks for two characters at 162 and
  // gets one.
  return frame_.substr(spec.offset, spec.length);
}

unsigned long CTokenCeflaInfoGeneric::FieldNumber(unsigned field) const {
  std::string text = FieldText(field);
  if (text.empty()) return 0;
  // "2C01" becomes "012C", which is 300.
  if (field < std::size(kFields) && kFields[field].swapped && text.size() == 4) text = text.substr(2) + text.substr(0, 2);
  unsigned long value = 0;
  for (char c : text) {
    const int digit = HexDigit(c);
    // One bad character discards the whole number, so callers cannot tell an unreadable field from
    // a true 0.
    if (digit < 0) return 0;
    value = value * 16 + static_cast<unsigned long>(digit);
  }
  return value;
}

std::string CTokenCeflaInfoGeneric::GetNotificationCode() const {
  std::string code = FieldText(kFieldNotificationId);
  while (!code.empty() && (code.back() == '0' || code.back() == ' ')) code.pop_back();
  return code;
}

// "0580" reads as 0x8005: the top bit makes it negative, the rest is 5, and 1000 - 5 gives 995.
// The mask keeps values below zero within 16 bits.
ULONG CTokenCeflaInfoGeneric::GetChamberPressure() const {
  const unsigned long raw = FieldNumber(kFieldChamberPressure);
  const long magnitude = static_cast<long>(raw & 0x7FFF);
  const long value = (raw & 0x8000) != 0 ? -magnitude : magnitude;
  return static_cast<ULONG>((1000 + value) & 0xFFFF);
}

BYTE FrameChecksum(const BYTE* frame) {
  unsigned sum = 0;
  for (unsigned i = 0; i < kChecksumAt; ++i) sum += frame[i];
  return static_cast<BYTE>(sum & 0xFF);
}

// The short form is tested first, so a line feed at 163 ends the frame even when more bytes
// follow. Without one, 164 or 165 bytes are still the beginning of a long frame and wait.
// *need_more is only ever set, not cleared, so the caller must start it at false to tell waiting
// from refusal.
CTokenPtr RecogniseFrame(const BYTE* data, unsigned length, bool* need_more) {
  if (data == nullptr || length == 0 || data[0] != static_cast<BYTE>(kFrameStart)) return {};
  if (length > kShortLineFeedAt && data[kShortLineFeedAt] == kLineFeed) {
    return MakeManagedAs<CToken, CTokenCeflaInfoGeneric>(data, kShortFrameLength);
  }
  if (length < kLongFrameLength) {
    *need_more = true;
    return {};
  }
  // The length test above guarantees that bytes 164 and 165 exist.
  if (data[kLongLineFeedAt] != kLineFeed || FrameChecksum(data) != data[kChecksumAt]) return {};
  return MakeManagedAs<CToken, CTokenCeflaInfoGeneric>(data, kLongFrameLength);
}

std::string ProgramName(unsigned program) {
  // The ids must run without gaps in program order: program 22 takes kIdsProgramFirst + 21. The
  // lower bound also keeps 0 away from the subtraction.
  if (program >= 1 && program <= kProgramCount) {
    const CComVariant name = stream::ModuleText(kIdsProgramFirst + program - 1);
    return stream::TextOf(&name);
  }
  return Formatted(kIdsProgramOther, program);
}

std::string PhaseName(unsigned phase) {
  // Phase numbers have gaps, so the table is searched instead of indexed; 11 has no row and ends
  // in the fallback.
  for (const PhaseText& row : kPhases) {
    if (row.phase == phase) {
      const CComVariant name = stream::ModuleText(row.id);
      return stream::TextOf(&name);
    }
  }
  return Formatted(kIdsPhaseOther, phase);
}

}  // namespace kelo::parsers::cefla
