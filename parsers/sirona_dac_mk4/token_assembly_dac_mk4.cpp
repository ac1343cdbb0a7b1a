/*
 * Cuts a record into 64-byte reports and turns them into the values and text lines of a cycle.
 * Information and history reports mainly store what the device tells of itself, while the status
 * report drives the cycle through running_. What was stored before a cycle starts is written at
 * its start, so a report that comes later misses those lines; a new counter sum or a changed
 * service record can still follow. The end of a cycle takes its result from the errors gathered
 * while it ran.
 */
#include "parsers/sirona_dac_mk4/token_assembly_dac_mk4.h"

#include <algorithm>

#include "parsers/sirona_dac_mk4/dac_mk4_sensors.h"
#include "parsers/sirona_dac_mk4/parser_strings.h"
#include "parsers/telegram_data/module_text.h"
#include "parsers/value_maps/token_value_sensor_float.h"

namespace kelo::parsers::dac_mk4 {

namespace {

using kelo::parsers::telegram::ModuleFormat;
using kelo::parsers::telegram::ModuleText;

enum ReportClass : BYTE { kSubscription = 1, kProtocol = 255 };
enum SubscriptionType : BYTE { kInformation = 0, kHistory01 = 1, kStatus = 2, kHistory02 = 3 };
constexpr BYTE kProtocolVersion = 1;
// The handlers' d[n] is report byte n + 2. The furthest read is d[61], the end of the first
// history's last counter, which is byte 63 and so the last of a report.
constexpr unsigned kDataAt = 2;
constexpr unsigned kVersionAt = 4;  // report offset of the protocol version

// Stages 23 and 24 have names but lie outside the cycle, so reaching either ends a running one.
constexpr unsigned kFirstCycleStage = 2, kLastCycleStage = 22, kLastNamedStage = 24;
constexpr unsigned kLastNamedProgram = 2, kLastNamedLid = 7;
constexpr BYTE kStatusCancelled = 4, kStatusError = 5;
constexpr std::uint32_t kNoLidSerial = 16777215;
constexpr std::uint32_t kNineCountersFrom = 3;  // protocol version

// Low byte first: the bytes 02 01 give 0x0102 = 258.
unsigned Little16(const BYTE* bytes) { return bytes[0] | (static_cast<unsigned>(bytes[1]) << 8); }
std::uint32_t Little32(const BYTE* bytes) {
  return static_cast<std::uint32_t>(Little16(bytes)) | (static_cast<std::uint32_t>(Little16(bytes + 2)) << 16);
}
std::uint32_t SumOf(const BYTE* counters, unsigned count) {
  std::uint32_t sum = 0;
  for (unsigned i = 0; i < count; ++i) sum += Little32(counters + 4 * i);
  return sum;
}

// Year since 2000, month, day, hour, minute, second; invalid when
// impossible.
COleDateTime DeviceTime(const BYTE* bytes) {
  COleDateTime time;
  time.SetDateTime(2000 + bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5]);
  return time;
}
bool IsValid(const COleDateTime& time) { return time.GetStatus() == COleDateTime::valid; }

bool IsCycleStage(unsigned stage) { return stage >= kFirstCycleStage && stage <= kLastCycleStage; }

// The width of the longest label, in the bytes of the ANSI page.
std::size_t LabelWidth() {
  // Measured once, at the first line that has a value, and kept from then on.
  static const std::size_t width = [] {
    std::size_t longest = 0;
    for (unsigned id = kIdsFirstLabel; id <= kIdsLastLabel; ++id) longest = std::max(longest, ModuleText(id).size());
    return longest;
  }();
  return width;
}

// "%lu.%lu.%lu.%lu.%lu": three version bytes, the build and a last byte.
std::string Version(const BYTE* first3, std::uint32_t build, unsigned last) {
  // The fourth byte goes behind the build: bytes 5, 6, 7, 8 with build 200 give "5.6.7.200.8".
  return std::to_string(first3[0]) + "." + std::to_string(first3[1]) + "." + std::to_string(first3[2]) + "." +
         std::to_string(build) + "." + std::to_string(last);
}

}  // namespace

std::string CTokenAssemblyDacMk4::StageText(unsigned stage) {
  if (stage <= kLastNamedStage) return ModuleText(kIdsFirstStage + stage);
  return ModuleFormat(kIdsStageOther, static_cast<unsigned long>(stage));
}

std::string CTokenAssemblyDacMk4::ProgramText(unsigned program) {
  if (program <= kLastNamedProgram) return ModuleText(kIdsFirstProgram + program);
  return ModuleFormat(kIdsProgramOther, static_cast<unsigned long>(program));
}

std::string CTokenAssemblyDacMk4::LidText(unsigned lid) {
  // Callers take the empty text as "write no line".
  if (lid == 0 || lid == 255) return {};
  if (lid <= kLastNamedLid) return ModuleText(kIdsFirstLid + lid - 1);
  return ModuleFormat(kIdsLidOther, static_cast<unsigned long>(lid));
}

void CTokenAssemblyDacMk4::OnTelegram(const CTelegramRecord& record) {
  // The protocol passes whole reports only, as many as came together; a
  // rest shorter than a report is not one.
  if (record.HeadSize() != CTelegramRecord::kPlainHeadSize) return;
  // With three reports and 10 more bytes the length is 202: offsets 0, 64 and 128 are read, and
  // 192 + 64 is too much.
  for (unsigned at = 0; at + kReportSize <= record.PayloadLength(); at += kReportSize) {
    OnReport(record.Payload() + at);
  }
}

void CTokenAssemblyDacMk4::OnReport(const BYTE* report) {
  const BYTE* d = report + kDataAt;
  if (report[0] == kProtocol) {
    // The version decides how many counters the first history sums, so it counts only for
    // histories that come after it. Until one arrives it is 0, which means five counters.
    if (report[1] == kProtocolVersion) protocol_version_ = Little32(report + kVersionAt);
    return;
  }
  if (report[0] != kSubscription) return;
  switch (report[1]) {
    case kInformation:
      OnMachineInformation(d);
      break;
    case kHistory01:
      OnMachineHistory01(d);
      break;
    case kStatus:
      OnMachineStatus(d);
      break;
    case kHistory02:
      OnMachineHistory02(d);
      break;
    default:
      break;
  }
}

void CTokenAssemblyDacMk4::OnMachineInformation(const BYTE* d) {
  // Kept as a copy because the lines are written later, when a cycle starts. The indices stay
  // those of d, and 24 bytes just reach the calibration value at 22 and 23.
  std::array<BYTE, 24> copy{};
  std::copy(d, d + copy.size(), copy.begin());
  information_ = copy;
  device_serial_ = Little32(d + 2);
}

void CTokenAssemblyDacMk4::OnMachineHistory01(const BYTE* d) {
  // A zero month or day means no date was sent, and an end time stored earlier is kept.
  if (d[41] != 0 && d[42] != 0) last_cycle_end_ = DeviceTime(d + 40);
  auto set_record = [](ServiceRecord& record, const BYTE* bytes) {
    // A new counter alone does not mark the record as changed. The mark stays until the next cycle
    // start clears it.
    if (record.status != bytes[2] || record.year != bytes[3] || record.month != bytes[4] || record.day != bytes[5]) {
      record.changed = true;
    }
    record.counter = Little16(bytes);
    record.status = bytes[2];
    record.year = bytes[3];
    record.month = bytes[4];
    record.day = bytes[5];
  };
  set_record(service_, d + 22);
  set_record(maintenance_, d + 28);
  set_record(care_, d + 34);
  std::uint32_t sum = SumOf(d + 2, 5);
  // With the counters 1 to 9 this gives 15 + 30 = 45, and before version 3 just 15.
  if (protocol_version_ >= kNineCountersFrom) sum += SumOf(d + 46, 4);
  const bool changed = sum != sum_a_;
  // Stored before EmitCounter, which adds up both histories' sums.
  sum_a_ = sum;
  if (running_ && sum != 0 && changed) EmitCounter();
}

void CTokenAssemblyDacMk4::OnMachineHistory02(const BYTE* d) {
  const std::uint32_t sum = SumOf(d + 2, 3);
  const bool changed = sum != sum_b_;
  sum_b_ = sum;
  if (running_ && sum != 0 && changed) EmitCounter();
}

void CTokenAssemblyDacMk4::EmitCounter() {
  Data().EmitValue(CTokenValueCycleCounter(CComVariant(static_cast<unsigned int>(sum_a_ + sum_b_))));
}

void CTokenAssemblyDacMk4::OnMachineStatus(const BYTE* d) {
  // Times and program are taken over first, because OnRunning emits them.
  previous_time_ = current_time_;
  current_time_ = DeviceTime(d + 20);
  program_ = d[13];
  const unsigned stage = d[3];
  if (!running_ && IsCycleStage(stage)) {
    OnRunning(true);
    if (sum_a_ != 0 || sum_b_ != 0) EmitCounter();
    if (device_serial_ != 0) Data().EmitValue(CTokenValueDeviceId(static_cast<ULONG>(device_serial_)));
  }
  // The report that ends a cycle passes through here too, so its error counts towards the result
  // and its second can give a last sample set.
  if (running_) {
    OnLidType(d[8]);
    OnLidSerial(Little32(d + 9));
    OnError(Little16(d + 6));
    // error_ is not taken back before the next start, so one faulty report marks the whole cycle
    // as failed. Cancelling counts as well.
    if (d[2] == kStatusCancelled || d[2] == kStatusError || Little16(d + 6) != 0) error_ = true;
    // One sample set per device second; a time that is no date places none.
    const bool new_second = IsValid(current_time_) &&
                            (!IsValid(previous_time_) || current_time_.m_dt != previous_time_.m_dt);
    if (new_second) {
      Data().AddValue(CTokenValueDate(current_time_.m_dt, tvkDateTime));
      // The first sensor's value lies behind the second's in the report, and the third is a single
      // byte.
      Data().AddValue(CTokenValueSensorFloat(kSensors[0].identifier, static_cast<float>(Little16(d + 17)), 1, 0));
      Data().AddValue(CTokenValueSensorFloat(kSensors[1].identifier, static_cast<float>(Little16(d + 15)), 1, 0));
      Data().AddValue(CTokenValueSensorFloat(kSensors[2].identifier, static_cast<float>(d[19]), 1, 0));
      Data().AddValue(CTokenValueStageExt(StageText(stage).c_str()));
      Data().FlushToken();
    }
  }
  // Outside a cycle there is nothing to end.
  if (!IsCycleStage(stage) && running_) {
    // Must come before OnRunning(false), which emits result_.
    result_ = ResultText(d);
    OnRunning(false);
  }
}

std::string CTokenAssemblyDacMk4::ResultText(const BYTE* d) const {
  // Cancelling in the final report goes before any error. An error without a code, as from status
  // 5, gives an empty text, and then no result is emitted.
  if (d[2] == kStatusCancelled) return ModuleText(kIdsResultCancelled);
  if (error_) return error_code_ != 0 ? ModuleFormat(kIdsErrorCode, static_cast<unsigned long>(error_code_)) : "";
  return ModuleText(kIdsResultOk);
}

void CTokenAssemblyDacMk4::OnRunning(bool start) {
  if (start) {
    running_ = true;
    // Back to zero so that the new cycle writes its lid and error lines again, even if they equal
    // the last cycle's.
    lid_type_ = 0;
    lid_serial_ = 0;
    error_code_ = 0;
    error_ = false;
    result_.clear();
    // Reset drops a running cycle without emitting its end, so false goes out before true.
    Data().EmitValue(CTokenValueRunning(false));
    Data().EmitValue(CTokenValueRunning(true));
    if (IsValid(current_time_)) Data().EmitValue(CTokenValueDate(current_time_.m_dt, tvkDateTimeStart));
    Data().EmitValue(CTokenValueProgramName(ProgramText(program_).c_str()));
    EmitInformation(true);
    return;
  }
  running_ = false;
  EmitInformation(false);
  Data().EmitValue(CTokenValueProgramName(ProgramText(program_).c_str()));
  if (!result_.empty()) Data().EmitValue(CTokenValueResult(result_.c_str()));
  Data().EmitValue(CTokenValueSucceeded(!error_));
  if (IsValid(current_time_)) Data().EmitValue(CTokenValueDate(current_time_.m_dt, tvkDateTimeEnd));
  Data().EmitValue(CTokenValueRunning(false));
}

void CTokenAssemblyDacMk4::EmitLine(unsigned label, const std::string& value) {
  std::string line = ModuleText(label);
  // With a longest label of 35 characters, "Erreur" gets 29 blanks and one more before its value.
  // The min keeps the unsigned difference from wrapping for a label wider than the column.
  if (!value.empty()) line += std::string(LabelWidth() - std::min(LabelWidth(), line.size()), ' ') + " " + value;
  Data().EmitValue(CTokenValueText(line.c_str()));
  line_written_ = true;
}

void CTokenAssemblyDacMk4::EmitGap() {
  // Puts the blank line between blocks, not before the first one of a cycle.
  if (line_written_) Data().EmitValue(CTokenValueText(""));
}

void CTokenAssemblyDacMk4::EmitInformation(bool start) {
  // Records and first labels are paired by index, so both arrays must keep the same order.
  ServiceRecord* records[] = {&care_, &maintenance_, &service_};
  constexpr unsigned kFirstLabels[] = {kIdsCcCounter, kIdsMaintenanceCounter, kIdsServiceCounter};
  if (!start) {
    for (std::size_t i = 0; i < std::size(records); ++i) {
      if (!records[i]->changed) continue;
      EmitGap();
      EmitRecordLines(*records[i], kFirstLabels[i]);
    }
    return;
  }
  line_written_ = false;
  // Cleared at the start, so that the end repeats just the records that changed during the cycle.
  for (ServiceRecord* record : records) record->changed = false;
  if (information_) {
    const std::array<BYTE, 24>& m = *information_;
    EmitGap();
    EmitLine(kIdsPuSoftware, Version(&m[14], Little32(&m[18]), m[17]));
    EmitLine(kIdsIuSoftware, Version(&m[6], Little32(&m[10]), m[9]));
    EmitGap();
    // The value is signed: 0xFFF4 is -12.
    EmitLine(kIdsHeaterCalibration, std::to_string(static_cast<std::int16_t>(Little16(&m[22]))));
  }
  if (last_cycle_end_ && IsValid(*last_cycle_end_)) {
    EmitGap();
    EmitLine(kIdsLastCycleEnd, std::string(last_cycle_end_->Format(ModuleText(kIdsDateTimeFormat).c_str()).GetString()));
  }
  for (std::size_t i = 0; i < std::size(records); ++i) {
    EmitGap();
    EmitRecordLines(*records[i], kFirstLabels[i]);
  }
}

void CTokenAssemblyDacMk4::EmitRecordLines(const ServiceRecord& record, unsigned first_label) {
  EmitLine(first_label, std::to_string(record.counter));
  EmitLine(first_label + 1, ModuleText(record.status == 0 ? kIdsServiceOk : kIdsServiceDue));
  if (record.month == 0 || record.day == 0) return;
  COleDateTime date;
  // A non-zero return means an impossible date such as 30 February; the counter and status lines
  // are already written by then.
  if (date.SetDateTime(2000 + record.year, record.month, record.day, 0, 0, 0) != 0) return;
  EmitLine(first_label + 2, std::string(date.Format(ModuleText(kIdsDateFormat).c_str()).GetString()));
}

void CTokenAssemblyDacMk4::OnLidType(unsigned lid) {
  if (lid == lid_type_) return;
  // Remembered even when it has no text, so lid 5, then 0, then 5 again writes the line twice.
  lid_type_ = lid;
  const std::string text = LidText(lid);
  if (text.empty()) return;
  EmitGap();
  EmitLine(kIdsLid, text);
}

void CTokenAssemblyDacMk4::OnLidSerial(std::uint32_t serial) {
  if (serial == lid_serial_) return;
  lid_serial_ = serial;
  // Covers 0xFFFFFFFF as well as 16777215 itself.
  if (serial >= kNoLidSerial) return;
  EmitGap();
  EmitLine(kIdsLidSerialLabel, ModuleFormat(kIdsLidSerial, static_cast<unsigned long>(serial)));
}

void CTokenAssemblyDacMk4::OnError(unsigned code) {
  // Code 0 does not clear the stored one, so 258, 0, 258 writes one line and 258 remains for the
  // result.
  if (code == 0 || code == error_code_) return;
  error_code_ = code;
  EmitGap();
  EmitLine(kIdsError, ModuleFormat(kIdsErrorCode, static_cast<unsigned long>(code)));
}

}  // namespace kelo::parsers::dac_mk4
