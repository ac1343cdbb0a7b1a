/*
 * Turns the report and stream blocks of the Aura documents into tokens. CAuraReport::Run acts on
 * the first report block it meets: it starts the cycle, gives its identity and outcome, and then
 * emits the details, phases and alarms as text tables. The start time read with the identity is
 * kept in start_, from which the tables work out their times of day. CAuraStream::Run may be
 * called page after page; it emits one token per sample until a page is marked as the last, then
 * ends the cycle and stores in the device's protocol parameters where the next request can go on.
 */
#include "parsers/tecnogaz_rest/aura_reporter.h"

#include <cstdio>
#include <functional>
#include <iterator>

#include "parsers/framework/store_device.h"
#include "parsers/framework/store_device_information.h"
#include "parsers/framework/store_lines.h"
#include "parsers/framework/token_value.h"
#include "parsers/spread_sheet/spread_sheet_parser_ext.h"
#include "parsers/tecnogaz_rest/aura_formatter.h"
#include "parsers/tecnogaz_rest/aura_keys.h"
#include "parsers/tecnogaz_rest/aura_sensors.h"
#include "parsers/tecnogaz_rest/aura_values.h"
#include "parsers/tecnogaz_rest/parser_strings.h"
#include "parsers/value_maps/token_value_sensor_float.h"
#include "platform/atl/coledatetimespan.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::tecnogaz {

namespace {

using Formatter = CAuraFormatter;

// Arrays are read up to this many elements.
constexpr long kMaxElements = 999;
// COleDateTime counts in days, so seconds are divided by this before they are added to a date.
constexpr double kSecondsPerDay = 86400.0;

// How CDetailsTable::ValueOf gets a row's value: as it stands, as the last element of an array, as
// a date given in milliseconds, or as a moment given in seconds after the cycle start.
enum class Source { kPlain, kLastElement, kMilliseconds, kSecondsAfterStart };

// The flags also decide what a missing value does: with kEmptyAllowed the row is left out, without
// it the row is shown with the data-error text.
struct DetailRow {
  UINT label;
  long key;
  unsigned flags;
  Source source = Source::kPlain;
};

// The details table, group by group; a group's rows are set off from the
// rows before by an empty row.
constexpr DetailRow kDeviceRows[] = {
    {kIdsManufacturerId, kDeviceManufacturer, 0},
    {kIdsProductId, kDeviceProduct, 0},
    {kIdsMachineId, kDeviceMachine, 0},
    {kIdsSerialNumber, kDeviceSerial, 0},
};
constexpr DetailRow kHeaderRows[] = {
    {kIdsFirmware, kHeaderFirmware, 0},
    {kIdsHardware, kHeaderHardware, 0},
    {kIdsInputVoltage, kHeaderVoltage, 0},
    {kIdsTimeZone, kHeaderTimeZone, 0},
    {kIdsProgramMode, kHeaderRunMode, 0, Source::kLastElement},
    {kIdsCycleNumber, kHeaderCycleNumber, 0},
    {kIdsSterilizationTemperature, kHeaderSterilizationTemperature, Formatter::kTenths},
    {kIdsSterilizationTime, kHeaderSterilizationTime, 0},
    {kIdsStartUser, kHeaderStartUser, 0},
    {kIdsConductivity, kHeaderConductivity, 0},
    {kIdsCycleStart, kHeaderStart, 0, Source::kMilliseconds},
};
// For moments that need both a count of seconds and a known start; if either is missing the row
// drops out.
constexpr unsigned kOptionalTime = Formatter::kTimeOfDay | Formatter::kEmptyAllowed;
// The elapsed values are shown as times of day: 90 seconds in a cycle started at 10:15:30 reads as
// 10:17:00.
constexpr DetailRow kEndRows[] = {
    {kIdsMaxPressureSterilization, kEndMaxSterilizationPressure, Formatter::kEmptyAllowed},
    {kIdsMaxTemperatureTime, kEndMaxTemperatureElapsed, kOptionalTime, Source::kSecondsAfterStart},
    {kIdsMaxTemperature, kEndMaxTemperature, Formatter::kTenths | Formatter::kEmptyAllowed},
    {kIdsMinTemperatureTime, kEndMinTemperatureElapsed, kOptionalTime, Source::kSecondsAfterStart},
    {kIdsMinTemperature, kEndMinTemperature, Formatter::kTenths | Formatter::kEmptyAllowed},
    {kIdsMinPressureSterilization, kEndMinSterilizationPressure, Formatter::kEmptyAllowed},
    {kIdsMaxPressureTime, kEndMaxPressureElapsed, kOptionalTime, Source::kSecondsAfterStart},
    {kIdsMaxPressure, kEndMaxPressure, Formatter::kEmptyAllowed},
    {kIdsMinPressureTime, kEndMinPressureElapsed, kOptionalTime, Source::kSecondsAfterStart},
    {kIdsMinPressure, kEndMinPressure, Formatter::kEmptyAllowed},
};
constexpr DetailRow kOutcomeRows[] = {
    {kIdsCycleEnd, kOutcomeStop, 0, Source::kMilliseconds},
    {kIdsWaterUsed, kOutcomeWaterUsed, 0},
    {kIdsValidationUser, kOutcomeValidationUser, 0},
    {kIdsValidationResult, kOutcomeValidationResult, 0},
    {kIdsCycleResult, kOutcomeCycleResult, 0},
};

// The entry at index n describes table column n + 1, hence the "column - 1" where the array is
// read.
struct PhaseColumn {
  UINT header;
  long key;
  unsigned flags;
  unsigned column_flags;
};
// Columns 1 to 3 of the phases table; column 0 is the phase's time.
constexpr PhaseColumn kPhaseColumns[] = {
    {kIdsPhase, kPhaseName, 0, 0},
    {kIdsChamberTemperature, kPhaseChamberTemperature, Formatter::kDecimals1, CSpreadSheet::kRightAligned},
    {kIdsChamberPressure, kPhaseChamberPressure, Formatter::kDecimals3, CSpreadSheet::kRightAligned},
};

std::string Formatted(const VARIANT& value, unsigned flags) {
  Formatter formatter;
  formatter.AddValue(value, flags);
  return formatter.Format();
}

// The last element of a scalar array (its elements count from 1; index 0
// may be missing).
CComVariant LastElement(const CAuraDocuments& documents, long key) {
  // Stays empty if the array has no elements. The search ends at the first gap after index 0, so
  // elements behind a gap are not seen.
  CComVariant last;
  for (long index = 0; index < kMaxElements; ++index) {
    CComVariant value = documents.Lookup(kBlockReport, key, index);
    if (IsAbsent(value)) {
      if (index == 0) continue;
      break;
    }
    last = value;
  }
  return last;
}

// An unknown date becomes an empty variant, so that callers can test it with IsAbsent and the
// formatter treats it as missing.
CComVariant DateVariant(const std::optional<COleDateTime>& date) {
  CComVariant value;
  if (!date) return value;
  value.vt = VT_DATE;
  value.date = date->m_dt;
  return value;
}

// Two columns, label and value, filled group by group; a row's position is simply the current row
// count.
class CDetailsTable {
 public:
  CDetailsTable() { table_.SetSeparator(" "); }

  void AddGroup(const CAuraDocuments& documents, const DetailRow* rows, std::size_t count,
                const std::function<CComVariant(const VARIANT&)>& after_start) {
    bool first = true;
    for (const DetailRow* row = rows; row != rows + count; ++row) {
      CComVariant value = ValueOf(documents, *row, after_start);
      const std::string text = Formatted(value, row->flags);
      // Both conditions are needed: an empty text from a row without kEmptyAllowed still gets its
      // label.
      if (text.empty() && (row->flags & Formatter::kEmptyAllowed)) continue;
      // The empty row is written only when the group has produced its first row. A group whose
      // rows all drop out therefore leaves no gap, and the table does not begin with one.
      if (first && table_.GetRowCount() > 0) table_.SetCellText(static_cast<long>(table_.GetRowCount()), 0, "");
      first = false;
      // The position is taken once for both cells, because writing the first of them already
      // lengthens the table.
      const long at = static_cast<long>(table_.GetRowCount());
      table_.SetCellText(at, 1, text);
      table_.SetCellText(at, 0, Text(row->label));
    }
  }
  const CSpreadSheetParserExt& Table() const { return table_; }

 private:
  // Seconds go through the caller's function because the table does not know the cycle start.
  static CComVariant ValueOf(const CAuraDocuments& documents, const DetailRow& row,
                             const std::function<CComVariant(const VARIANT&)>& after_start) {
    switch (row.source) {
      case Source::kLastElement: return LastElement(documents, row.key);
      case Source::kMilliseconds: return DateVariant(DateOfMilliseconds(documents.Lookup(kBlockReport, row.key)));
      case Source::kSecondsAfterStart: return after_start(documents.Lookup(kBlockReport, row.key));
      case Source::kPlain: break;
    }
    return documents.Lookup(kBlockReport, row.key);
  }

  CSpreadSheetParserExt table_;
};

void EmitEmptyLine(CTokenHelper& tokens) { tokens.EmitValue(CTokenValueText("")); }

}  // namespace

// Gives null unless the device, its connection and the connection's section are all there and
// valid, so callers must test the result.
const CStoreProtocolParameters* ProtocolParametersOf(CStoreDevice* device) {
  if (device == nullptr) return nullptr;
  CStoreDeviceConnection* connection = device->GetConnection();
  if (connection == nullptr || !connection->IsValid()) return nullptr;
  const CStoreProtocolParameters* parameters = connection->GetSection();
  return parameters->IsValid() ? parameters : nullptr;
}

void CAuraReport::Run(const CAuraDocuments& documents, CTokenHelper& tokens) {
  if (done_ || !documents.HasBlock(kBlockReport)) return;
  // Set before the cycle number is looked up: a report without a number gives no tokens, is not
  // looked at again and leaves started_ as it was.
  done_ = true;
  const CComVariant number = documents.Lookup(kBlockReport, kHeaderCycleNumber);
  if (IsAbsent(number)) return;
  started_ = true;
  StartCycle(documents, number, tokens);
  // Must come before EmitTables, which reads the start_ set here.
  EmitIdentity(documents, tokens);
  EmitTables(documents, tokens);
}

void CAuraReport::StartCycle(const CAuraDocuments& documents, const CComVariant& number, CTokenHelper& tokens) {
  CStoreDevice* device = documents.Device();
  if (CStoreDeviceInformation* information = device != nullptr ? device->GetDeviceInformation() : nullptr) {
    const LONG counter = information->GetCycleCounter();
    const std::optional<std::int64_t> cycle = IntegerOf(number);
    // A device still at another cycle has that one ended first: with counter 41 and report number
    // 42, running goes false and then true. With 42 already there, the cycle simply goes on. A
    // counter of -1 has nothing to end, and a number that is no integer counts as different.
    if (counter != -1 && (!cycle || *cycle != counter)) tokens.EmitValue(CTokenValueRunning(false));
  }
  tokens.EmitValue(CTokenValueRunning(true));
  const std::string text = TextOf(number);
  tokens.EmitValue(CTokenValueCycleCounter(text.c_str()));
  if (const CStoreProtocolParameters* parameters = ProtocolParametersOf(device)) parameters->SetInitialRequest(false);
}

void CAuraReport::EmitIdentity(const CAuraDocuments& documents, CTokenHelper& tokens) {
  const std::string program = TextOf(LastElement(documents, kHeaderRunMode));
  tokens.EmitValue(CTokenValueProgramName(program.c_str(), CP_THREAD_ACP));
  // Kept as a member for the tables. If it can't be read, no start token is given and the times
  // counted from it stay empty.
  start_ = DateOfMilliseconds(documents.Lookup(kBlockReport, kHeaderStart));
  if (start_) tokens.EmitValue(CTokenValueDate(start_->m_dt, tvkDateTimeStart));
  if (const auto stop = DateOfMilliseconds(documents.Lookup(kBlockReport, kOutcomeStop))) {
    tokens.EmitValue(CTokenValueDate(stop->m_dt, tvkDateTimeEnd));
  }
  const CComVariant serial = documents.Lookup(kBlockReport, kDeviceSerial);
  if (!IsAbsent(serial)) tokens.EmitValue(CTokenValueDeviceId(TextOf(serial).c_str(), CP_THREAD_ACP));
  const CComVariant result = documents.Lookup(kBlockReport, kOutcomeCycleResult);
  // Without a result the cycle is called neither succeeded nor failed.
  if (IsAbsent(result)) return;
  const std::optional<std::int64_t> code = IntegerOf(result);
  // Only the code 1 is a success; a result that is no integer counts as a failure and is printed
  // as error 0.
  const bool succeeded = code && *code == 1;
  tokens.EmitValue(CTokenValueSucceeded(succeeded));
  if (succeeded) {
    tokens.EmitValue(CTokenValueResult(Text(kIdsResultOk).c_str(), CP_THREAD_ACP));
    return;
  }
  // The device's number is an argument of the table's format, never part
  // of it.
  char text[256];
  // A text longer than 255 characters is cut to fit the buffer.
  std::snprintf(text, sizeof text, Text(kIdsResultError).c_str(), static_cast<unsigned long>(code.value_or(0)));
  tokens.EmitValue(CTokenValueResult(text, CP_THREAD_ACP));
}

// Gives an empty variant when the count or the start is missing. Otherwise the count becomes a
// fraction of a day: 21600 seconds are 0.25, six hours after the start.
CComVariant CAuraReport::AfterStart(const VARIANT& seconds) const {
  const std::optional<std::int64_t> count = IntegerOf(seconds);
  if (!count || !start_) return {};
  const COleDateTime at(start_->m_dt + static_cast<double>(*count) / kSecondsPerDay);
  return DateVariant(at);
}

// Builds all three tables before emitting any of them, in the order details, phases, alarms. Reads
// start_, so it relies on EmitIdentity having run.
void CAuraReport::EmitTables(const CAuraDocuments& documents, CTokenHelper& tokens) const {
  const auto after_start = [this](const VARIANT& seconds) { return AfterStart(seconds); };
  CDetailsTable details;
  details.AddGroup(documents, kDeviceRows, std::size(kDeviceRows), after_start);
  details.AddGroup(documents, kHeaderRows, std::size(kHeaderRows), after_start);
  details.AddGroup(documents, kEndRows, std::size(kEndRows), after_start);
  details.AddGroup(documents, kOutcomeRows, std::size(kOutcomeRows), after_start);

  CSpreadSheetParserExt phases;
  phases.SetSeparator(" | ");
  phases.SetFillChar(' ');
  phases.SetHeaderId(0, kIdsPhaseTime);
  for (int column = 1; column <= 3; ++column) {
    const PhaseColumn& spec = kPhaseColumns[column - 1];
    phases.SetHeaderId(column, spec.header);
    phases.SetColumnFlags(column, spec.column_flags);
  }
  // The phases count from 0 without a gap: the first index with no name, temperature or pressure
  // ends the table, while a phase lacking only some of them keeps its row.
  for (long index = 0; index < kMaxElements; ++index) {
    bool any = false;
    for (int column = 3; column >= 1; --column) {
      const PhaseColumn& spec = kPhaseColumns[column - 1];
      const CComVariant value = documents.Lookup(kBlockReport, spec.key, index);
      if (IsAbsent(value)) continue;
      any = true;
      phases.SetCellText(index, column, Formatted(value, spec.flags));
    }
    if (!any) break;
    // The first phase begins at the cycle start, a later one where the phase before it ended. That
    // phase's value is taken as seconds from the cycle start and not summed: with a start at
    // 10:15:30 and values of 120 and 300, the second phase is shown at 10:17:30 and the third at
    // 10:20:30.
    const CComVariant time = index == 0 ? DateVariant(start_)
                                        : AfterStart(documents.Lookup(kBlockReport, kPhaseDuration, index - 1));
    if (!IsAbsent(time)) phases.SetCellText(index, 0, Formatted(time, Formatter::kTimeOfDay));
  }

  CSpreadSheetParserExt alarms;
  alarms.SetHeaderId(0, kIdsAlarms);
  for (long index = 0; index < kMaxElements; ++index) {
    const CComVariant value = documents.Lookup(kBlockReport, kAlarmsInfo, index);
    if (IsAbsent(value)) {
      // The alarms may count from 0 or from 1, so only a gap after index 0 ends the list. Rows are
      // numbered by the row count, which keeps the first alarm in row 0 either way.
      if (index == 0) continue;
      break;
    }
    alarms.SetCellText(static_cast<long>(alarms.GetRowCount()), 0, TextOf(value));
  }

  if (details.Table().GetRowCount() > 0) {
    details.Table().AddTextToken(&tokens, CSpreadSheetParserExt::kKeepLeadingSpace);
  }
  for (const CSpreadSheetParserExt* table : {&phases, &alarms}) {
    // A table without rows gives neither its header nor the empty line that would set it off.
    if (table->GetRowCount() == 0) continue;
    EmitEmptyLine(tokens);
    table->AddTextToken(&tokens, 0u);
  }
}

// Returns whether the stream is finished. Before that each call reads its page from index 0 again;
// afterwards further pages are ignored and the result stays true.
bool CAuraStream::Run(const CAuraDocuments& documents, CTokenHelper& tokens) {
  if (done_ || !documents.HasBlock(kBlockStream)) return done_;
  // The page's elements run until one without a reading or a time stamp.
  for (long index = 0; Sample(documents, index, tokens); ++index) {
  }
  const CComVariant last = documents.Lookup(kBlockStream, kStreamLast);
  // Only a true boolean marks the last page; a missing value or one of another type leaves the
  // stream open.
  if (last.vt == VT_BOOL && last.boolVal != VARIANT_FALSE) Finish(documents, tokens);
  return done_;
}

// Gathers one element's readings, time and stage in a single token, and returns false where the
// page's elements end.
bool CAuraStream::Sample(const CAuraDocuments& documents, long index, CTokenHelper& tokens) {
  bool any = false;
  for (const AuraSensor& sensor : kAuraSensors) {
    const std::optional<double> reading = NumberOf(documents.Lookup(kBlockStream, sensor.key, index));
    // A sensor without a number is skipped, so a sample may carry only some of the sensors.
    if (!reading) continue;
    any = true;
    const float value = static_cast<float>(*reading);
    // A reading below the scale's zero (a relative pressure under -1000
    // mbar, say) is recorded as 0.
    const bool below = (value + sensor.addend) * sensor.factor < 0.0f;
    // The replacement zero comes with factor 1 and addend 0, as the sensor's own addend would lift
    // it again. With an addend of 1000 and a factor of 1, a reading of -1020 gives -20 and is
    // recorded as 0, while -980 passes with its own scale and gives 20.
    tokens.AddValue(below ? CTokenValueSensorFloat(sensor.identifier, 0.0f, 1.0f, 0.0f)
                          : CTokenValueSensorFloat(sensor.identifier, value, sensor.factor, sensor.addend));
  }
  if (!any) return false;
  const CComVariant cycle = documents.Lookup(kBlockStream, kStreamCycleCount, index);
  // Remembered across pages for Finish; a sample without a cycle count leaves the last known one
  // in place.
  if (!IsAbsent(cycle)) last_cycle_ = TextOf(cycle);
  const CComVariant stamp = documents.Lookup(kBlockStream, kStreamTimestamp, index);
  if (IsAbsent(stamp)) return false;
  const std::optional<COleDateTime> time = DateOfMilliseconds(stamp);
  // A stamp that is present but unreadable does not end the page: the sample goes out without a
  // time, and last_sample_time_ keeps the last good one.
  if (time) {
    last_sample_time_ = time;
    tokens.AddValue(CTokenValueDate(time->m_dt, tvkDateTime));
  }
  const std::optional<std::int64_t> phase = IntegerOf(documents.Lookup(kBlockStream, kStreamPhase, index));
  // The stream counts phases from 1 and the report from 0, so phase 4 takes the name at index 3.
  // The name can only be found while the documents also hold a report block; without it the sample
  // carries no stage.
  if (phase && *phase >= 1 && *phase <= kMaxElements && documents.HasBlock(kBlockReport)) {
    const CComVariant stage = documents.Lookup(kBlockReport, kPhaseName, static_cast<long>(*phase - 1));
    if (!IsAbsent(stage)) tokens.AddValue(CTokenValueStageExt(TextOf(stage).c_str(), CP_THREAD_ACP));
  }
  // Closes the token, so that the next element's readings start a new one.
  tokens.FlushToken();
  return true;
}

// The cycle is ended whether or not the device has protocol parameters; only the stored position
// depends on them.
void CAuraStream::Finish(const CAuraDocuments& documents, CTokenHelper& tokens) {
  done_ = true;
  tokens.EmitValue(CTokenValueRunning(false));
  const CStoreProtocolParameters* parameters = ProtocolParametersOf(documents.Device());
  if (parameters == nullptr) return;
  // When no sample named a cycle, the stored one is kept instead of being overwritten with an
  // empty text.
  if (!last_cycle_.empty()) parameters->SetLastCycle(last_cycle_.c_str());
  // Without a time stamp on any sample the stored day stays: a day of 1899
  // would have the protocol ask for every cycle since.
  if (last_sample_time_) parameters->SetStartDate(*last_sample_time_);
}

}  // namespace kelo::parsers::tecnogaz
