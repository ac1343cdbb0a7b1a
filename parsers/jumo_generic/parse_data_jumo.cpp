#include "parsers/jumo_generic/parse_data_jumo.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "parsers/binary_data/feed_head.h"
#include "parsers/framework/token_value.h"
#include "parsers/framework/whole_sample.h"
#include "parsers/jumo_generic/jumo_record.h"
#include "parsers/jumo_generic/jumo_sensors.h"
#include "parsers/jumo_generic/parser_strings.h"
#include "platform/com/module_resources.h"
#include "record_format/sensors.h"

namespace kelo::parsers::jumo {

using kelo::corelib::CManagedObject;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr unsigned kLengthFieldEnd = 4;
constexpr std::uint16_t kProgramRunning = 0x0100;
constexpr std::uint16_t kGroupAlarmMask = 0x003F;
constexpr std::uint16_t kGeneralAlarmMask = 0x0500;
constexpr unsigned kCounterRegister = 32;
constexpr unsigned kIdentityRegister = 20;
constexpr unsigned kAnalogInputCount = 6;
// A reading at or above this is an input without a probe: recorded as 0.
constexpr float kNoProbeReading = 200000.0f;
// The rounding of a single-precision reading, relative: what a product may
// miss a whole number by and still be that number.
constexpr double kFloatReading = 4.0 * FLT_EPSILON;

// What a record's samples can hold: a record reads the 32 bits as signed,
// and its lowest pattern marks a row without a value.
constexpr double kLowestSample = static_cast<double>(kelo::record_format::sensor::kNoValue) + 1.0;
constexpr double kHighestSample = std::numeric_limits<std::int32_t>::max();

// A value of the Nop kind: the record was read and adds nothing.
class CTokenValueNop : public CTokenValue {
 public:
  CTokenValueNop() : CTokenValue(tvkNop) { SetBool(false); }
};

// A text line of the record from a module text and device digits.
class CTokenValueLines : public CTokenValue {
 public:
  explicit CTokenValueLines(const std::u16string& text) : CTokenValue(tvkText) { SetText(text); }
};

bool StartsWithMark(const BYTE* bytes, unsigned length) {
  return bytes[0] == kFeedHead0 && (length < 2 || bytes[1] == kFeedHead1);
}

unsigned DeclaredLength(const BYTE* bytes) { return bytes[2] | (static_cast<unsigned>(bytes[3]) << 8); }

// The 16 bits, most significant first.
std::u16string Bits(std::uint16_t value) {
  std::u16string digits;
  for (int bit = 15; bit >= 0; --bit) digits += (value >> bit) & 1 ? u'1' : u'0';
  return digits;
}

std::string Trimmed(const std::string& text) {
  const char* const kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The sample of a reading times factor, none when the record cannot hold
// it (not finite, or beyond a sample's range).
bool AddSample(CTokenGeneric& token, unsigned input, float reading, double factor) {
  if (reading >= kNoProbeReading) reading = 0.0f;
  const double sample = WholeSample(static_cast<double>(reading) * factor, kFloatReading);
  if (!std::isfinite(sample) || sample < kLowestSample || sample > kHighestSample) return false;
  const auto whole = static_cast<std::int32_t>(sample);
  token.AddValue(CTokenValueSensor(kSensors[input].identifier, static_cast<ULONG>(whole)));
  return true;
}

}  // namespace

CTokenPtr CParseDataJumo::NextToken(CManagedObject* /*context*/) {
  for (;;) {
    const BYTE* bytes = GetData();
    const unsigned length = GetLength();
    if (bytes == nullptr || length == 0) return {};
    if (!StartsWithMark(bytes, length)) {
      Consume(NextFeedHead(bytes, length));
      continue;
    }
    if (length < kLengthFieldEnd) return {};
    const unsigned declared = DeclaredLength(bytes);
    if (declared < kMinRecordLength) {
      // A head that cannot hold an answer: garbage up to the next mark.
      Consume(NextFeedHead(bytes, length));
      continue;
    }
    if (length < declared) return {};
    CManagedObjectPtr<CTokenGeneric> token = MakeManaged<CTokenGeneric>();
    if (!Evaluate(CJumoRecord(bytes, declared), *token)) token->AddValue(CTokenValueNop());
    Consume(declared);
    return CTokenPtr(token.Get());
  }
}

bool CParseDataJumo::Evaluate(const CJumoRecord& record, CTokenGeneric& token) {
  switch (record.FirstRegister()) {
    case kAnalogInputs: return EvaluateAnalog(record, token);
    case kBinaryInputs: return EvaluateBinary(record, token);
    case kDeviceInformation: return EvaluateInformation(record, token);
    default: return false;
  }
}

bool CParseDataJumo::EvaluateAnalog(const CJumoRecord& record, CTokenGeneric& token) {
  if ((flags_ & kRunning) == 0) return false;
  if ((flags_ & kCounterSent) == 0) {
    if (const std::optional<float> counter = record.Float(kCounterRegister); counter && std::isfinite(*counter)) {
      flags_ |= kCounterSent;
      token.AddValue(CTokenValueCycleCounter(*counter));
    }
  }
  token.AddValue(CTokenValueUpTime(record.UpTime()));
  for (unsigned input = 0; input < kAnalogInputCount; ++input) {
    const std::optional<float> reading = record.Float(2 * input);
    if (reading) AddSample(token, input, *reading, input == 0 ? 1.0 : 10.0);
  }
  return true;
}

bool CParseDataJumo::EvaluateBinary(const CJumoRecord& record, CTokenGeneric& token) {
  if (!record.Holds(0, 1)) return false;
  const std::uint16_t r0 = record.Register(0);
  const std::uint16_t r1 = record.Register(1);
  if ((r0 & kProgramRunning) != 0) {
    bool started = false;
    if ((flags_ & kRunning) == 0) {
      flags_ = kRunning;
      group_alarms_ = 0;
      general_alarms_ = 0;
      token.AddValue(CTokenValueUpTime(record.UpTime()));
      token.AddValue(CTokenValueRunning(true));
      started = true;
    }
    group_alarms_ |= r0;
    general_alarms_ |= r1;
    return started;
  }
  if ((flags_ & kRunning) == 0) return false;
  flags_ &= ~kRunning;
  group_alarms_ |= r0;
  general_alarms_ |= r1;
  AddEnd(record, token);
  return true;
}

void CParseDataJumo::AddEnd(const CJumoRecord& record, CTokenGeneric& token) const {
  token.AddValue(CTokenValueUpTime(record.UpTime()));
  const std::uint16_t group = group_alarms_ & kGroupAlarmMask;
  const std::uint16_t general = general_alarms_ & kGeneralAlarmMask;
  if (group == 0 && general == 0) {
    token.AddValue(CTokenValueSucceeded(true));
  } else {
    token.AddValue(CTokenValueSucceeded(false));
    std::u16string lines;
    if (group != 0) lines = kelo::com::LoadString(kIdsGroupAlarms) + Bits(group);
    if (general != 0) {
      if (!lines.empty()) lines += u'\n';
      lines += kelo::com::LoadString(kIdsGeneralAlarms) + Bits(general);
    }
    token.AddValue(CTokenValueLines(lines));
  }
  token.AddValue(CTokenValueRunning(false));
}

bool CParseDataJumo::EvaluateInformation(const CJumoRecord& record, CTokenGeneric& token) {
  if ((flags_ & kRunning) == 0 || (flags_ & kIdentitySent) != 0) return false;
  const std::string identity = Trimmed(record.Text(kIdentityRegister));
  if (identity.empty()) return false;
  flags_ |= kIdentitySent;
  token.AddValue(CTokenValueUpTime(record.UpTime()));
  token.AddValue(CTokenValueDeviceId(identity.c_str()));
  return true;
}

}  // namespace kelo::parsers::jumo
