/*
 * Turns the elements of curve pages into samples. The page's offset and interval are kept as they
 * are read, the values of one record gather in record_, and the record's end sends them as tokens
 * followed by their time. A sample's index is the page offset plus the record's place in the
 * table, so both numbers have to be read before the records they apply to. last_emitted_ carries
 * over from page to page and holds back samples already sent.
 */
#include "parsers/zared_xml_ks/process_graphic.h"

#include <limits>

#include "parsers/framework/token_value.h"
#include "parsers/zared_xml_ks/parser_strings.h"

namespace kelo::parsers::zared_ks {

namespace {

// Sensor06 and Sensor07 do not tell a record with values from an empty one.
constexpr int kMeasuringChannels = 5;
// Sensor04 and Sensor07 write 9999 and more for "no value".
constexpr int kOverflowingChannels[] = {3, 6};
constexpr std::int64_t kNoValue = 9999;
// Sample times are hundredths of a second in 32 bits.
constexpr std::int64_t kMaxSampleSeconds = std::numeric_limits<ULONG>::max() / 100;
constexpr double kSecondsPerDay = 86400.0;

// Channels count from 0 here, so 3 and 6 are the fourth and seventh; on the others 9999 is an
// ordinary value.
bool Overflows(int channel, const std::string& value) {
  for (int c : kOverflowingChannels) {
    if (c == channel) return ReadInteger(value) >= kNoValue;
  }
  return false;
}

}  // namespace

// mode_ outlasts a reset and keeps what SetMode gave it.
void CProcessGraphic::Reset() {
  last_emitted_ = -1;
  offset_ = length_ = total_ = interval_ = record_index_ = zero_count_ = 0;
  value_index_ = 0;
  record_.Clear();
}

void CProcessGraphic::OnElementStart(const std::string& path, const Attributes&) {
  switch (IdOf(path)) {
    case kTagRecordTable:
      record_index_ = 0;
      break;
    case kTagRecord:
      value_index_ = 0;
      record_.Clear();
      break;
    default:
      break;
  }
}

void CProcessGraphic::OnElementText(const std::string& path, const std::string& text) {
  switch (IdOf(path)) {
    case kTagRecordOffset: offset_ = ReadInteger(text); break;
    case kTagRecordLength: length_ = ReadInteger(text); break;
    case kTagRecordTotal: total_ = ReadInteger(text); break;
    case kTagRecordInterval: interval_ = ReadInteger(text); break;
    case kTagRecordValue:
      if (value_index_ < kChannelCount) record_.SetIfNotEmpty(kSensors[value_index_].identifier, text);
      // Counts up for an empty or surplus value too, so that the values after it keep their own
      // channel.
      ++value_index_;
      break;
    default:
      break;
  }
}

void CProcessGraphic::OnElementEnd(const std::string& path) {
  if (IdOf(path) != kTagRecord) return;
  EndRecord();
  // Advances for refused and left-out records as well; otherwise the samples after them would get
  // too early a time.
  ++record_index_;
}

bool CProcessGraphic::SampleSeconds(std::int64_t index, std::int64_t& seconds) const {
  if (index < 0 || interval_ < 0) return false;
  // Dividing instead of multiplying keeps the check itself from overflowing: at 10 s the highest
  // index is 42949672 / 10 = 4294967.
  if (interval_ != 0 && index > kMaxSampleSeconds / interval_) return false;
  seconds = interval_ * index;
  return true;
}

void CProcessGraphic::EndRecord() {
  if (offset_ > std::numeric_limits<std::int64_t>::max() - record_index_) return;
  const std::int64_t index = offset_ + record_index_;
  if (last_emitted_ >= index) return;
  bool measuring = false;
  for (int channel = 0; channel < kMeasuringChannels; ++channel) {
    measuring = measuring || ReadInteger(record_.Get(kSensors[channel].identifier)) != 0;
  }
  if (!measuring) ++zero_count_;
  if (!measuring && mode_ != kModeKeepZeroRecords) return;
  std::int64_t seconds = 0;
  if (!SampleSeconds(index, seconds)) {
    if (Log() != nullptr) {
      Log()->ReportOnce(ParserLimit::kUnreadableLine, "Zared KS curve: a sample time beyond the record's range (index " +
                                                          std::to_string(index) + ", interval " +
                                                          std::to_string(interval_) + " s) is refused");
    }
    return;
  }
  Tokens().FlushToken();
  for (int channel = 0; channel < kChannelCount; ++channel) {
    if (!record_.Has(kSensors[channel].identifier)) continue;
    const std::string value = record_.Get(kSensors[channel].identifier);
    Tokens().AddValue(CTokenValueSensorString(kSensors[channel].identifier, Overflows(channel, value) ? "0" : value.c_str(), 1, 0));
  }
  last_emitted_ = index;
  // The time goes last, behind the values, as a fraction of a day: index 150 at 10 s is 1500 s,
  // about 0.01736.
  Tokens().AddValue(CTokenValueTimeSpan(static_cast<double>(seconds) / kSecondsPerDay));
  Tokens().FlushToken();
}

bool CProcessGraphic::IsFinished() const {
  // A page from offset 100 with length 100 reaches a total of 200; the state alone does not end
  // the curve while pages are outstanding.
  return EqualsNoCase(Value(kTagGraphicState), "finished") && length_ + offset_ >= total_;
}

void CProcessGraphic::Finish() {
  if (zero_count_ == 0 || mode_ != kModeKeepZeroRecords) return;
  QueueLine("\n" + std::string(30, '-') + "\n" + Text(kIdsInvalidRecords) + Text(kIdsColon) + " " +
            std::to_string(zero_count_));
}

}  // namespace kelo::parsers::zared_ks
