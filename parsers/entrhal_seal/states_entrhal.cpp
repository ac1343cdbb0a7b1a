/*
 * Turns the sealer's single-value lines into records holding a table row and a sensor sample per
 * sealing. A valid line leads from the disconnected to the connected state, and a data line other
 * than a keep-alive opens a recording. There OnTokenValues hands the line's values to Apply, which
 * fills cells and samples until the model's closing line makes WriteSealing store both. The
 * closings by count, time, change of operator or batch and request all go through Close, and the
 * connected state follows. OnEnter must read the settings and the model first, since the limit,
 * the closing time and the columns depend on them.
 */
#include "parsers/entrhal_seal/states_entrhal.h"

#include <algorithm>
#include <span>

#include "platform/corelib/storage_client/kelo_property.h"
#include "parsers/entrhal_seal/entrhal_seal_family.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/framework/store_device.h"
#include "parsers/sealing/sealing_keys.h"
#include "parsers/stream/line_units.h"
#include "parsers/text_table/value_type.h"
#include "platform/contracts/parser_interfaces.h"
#include "platform/atl/coledatetimespan.h"
#include "platform/sys/clock.h"

namespace kelo::parsers::entrhal_seal {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;
using text_table::CCaptionText;
using text_table::CTextKey;

// Counts the lines of string 1104 from zero: 1 is the completed cycle, 2 the cancelled and 3 the
// running one.
constexpr ULONG kStageRunning = 3;
constexpr UINT IDS_RESULT_OK = 5000;
// The module's own strings hold no 20201; the format comes with the captions that
// WithStreamCaptions adds to them.
constexpr UINT IDS_TIME_FORMAT = 20201;

constexpr StreamRecordSpec kRecord = {
    .process_data = stream::kStart | stream::kEnd | stream::kDuration | stream::kStage | stream::kParameters |
                    stream::kChargeNumber | stream::kProgramName | stream::kResult,
    .device_id = true,
    .cycle_counter = false,
    .sections = stream::kSensors | stream::kStreamData | stream::kStages | stream::kStatistics,
    .sampling = CStoreSensorsExt::kSamplingInterval | CStoreSensorsExt::kSamplingTimeMode,
    .sensors = entrhal_seal::kSensors};
constexpr StreamCycleSpec kCycle = {.initial_stage = kStageRunning, .sample_interval = 1, .sensors_time_mode = 1};

// The columns of a sealing's row.
enum ColumnKey : long {
  // The keys only identify cells. A row's order is that of the model's array, so in model 1 the
  // result (0) leads but the fabrication date (9) follows the time (8).
  kColumnResult = 0,
  kColumnCounter = 1,
  kColumnTemperature = 2,
  kColumnForce = 4,
  kColumnSetForce = 5,
  kColumnActualSpeed = 6,
  kColumnSetSpeed = 7,
  kColumnTime = 8,
  kColumnFabrication = 9,
  kColumnExpiration = 10,
};

struct Column {
  ColumnKey key;
  UINT caption;
  // Characters of the value without its unit: 6 for the temperature gives a cell of 9 with the
  // blank and the two-character unit. A longer caption widens the cell, as the 11 characters of
  // the serial number's do with its 8.
  LONG width;
  const char* unit;  // code page 1252
  bool right_aligned;
};

constexpr Column kResultColumn = {kColumnResult, 6008, 2, "", true};
constexpr Column kCounterColumn = {kColumnCounter, 6001, 8, "", true};
// The literal is split because C is a hexadecimal digit and would otherwise be read as part of the
// escape.
constexpr Column kTemperatureColumn = {kColumnTemperature, 6002, 6, "\xB0" "C", true};
constexpr Column kForceColumn = {kColumnForce, 6003, 6, "N/cm\xB2", true};
// Set and actual speed share a caption, as do the two forces. No model's row holds both of a pair,
// so a heading stays unambiguous.
constexpr Column kSetSpeedColumn = {kColumnSetSpeed, 6004, 4, "m/min", true};
constexpr Column kActualSpeedColumn = {kColumnActualSpeed, 6004, 4, "m/min", true};
constexpr Column kSetForceColumn = {kColumnSetForce, 6003, 6, "N/cm\xB2", true};
constexpr Column kTimeColumn = {kColumnTime, 6005, 16, "", false};
constexpr Column kFabricationColumn = {kColumnFabrication, 6007, 10, "", false};
constexpr Column kExpirationColumn = {kColumnExpiration, 6006, 10, "", false};

// The row of each model, in order. Model 2 writes its row on the set
// force, the others on the checksum that ends a block.
constexpr Column kModel0[] = {kCounterColumn, kTemperatureColumn, kForceColumn, kSetSpeedColumn,
                              kTimeColumn,    kFabricationColumn, kExpirationColumn};
// Only this model shows the result, yet a result line decides the record's success on the other
// models too.
constexpr Column kModel1[] = {kResultColumn,      kCounterColumn, kTemperatureColumn, kForceColumn,
                              kActualSpeedColumn, kTimeColumn,    kFabricationColumn, kExpirationColumn};
constexpr Column kModel2[] = {kTemperatureColumn, kSetSpeedColumn, kSetForceColumn};
// Indexed by the model variant, so the order is fixed. AddColumns checks the range; WriteSealing
// indexes without a check because Apply calls it for models 0 to 2 only.
constexpr std::span<const Column> kModelColumns[] = {kModel0, kModel1, kModel2};
// The columns whose value holds for the sealings that follow until the
// sealer sends another: the pouches' dates. Every other cell shows only
// what its own sealing reported, never a value of the one before.
constexpr ColumnKey kLastingColumns[] = {kColumnFabrication, kColumnExpiration};
constexpr LONG kModelWithoutHeadLines = 2;

// The value that says a sealing succeeded, compared without regard to case.
constexpr const char* kSucceededResult = "OK";

// The kind is checked before the cast, so a token of another kind yields null instead of being
// read as sealer data.
CTokenEntrhalData* AsData(CToken* token) {
  return token != nullptr && token->GetKind() == kKindData ? static_cast<CTokenEntrhalData*>(token) : nullptr;
}

bool IsUnset(const VARIANT& value) { return value.vt == VT_EMPTY || value.vt == VT_NULL; }

// The record's operator or batch: set by the first value, any other one a
// change.
bool TakeOrCompare(CComVariant& kept, const VARIANT& value) {
  // With nothing kept, "Derur" is stored and counts as no change, even when rows were already
  // written without an operator.
  if (IsUnset(kept)) {
    kept = value;
    return false;
  }
  // A differing value is not stored: it belongs to the next record, which takes it up again from
  // the line handed on.
  return TextOf(&kept) != TextOf(&value);
}

bool AnswerKeepAlive(const CTokenEntrhalData& line, IUnknown* host) {
  if (!line.IsKeepAlive()) return false;
  CStateExt::SendBytes(kKeepAliveReply, sizeof(kKeepAliveReply), host);
  return true;
}

// The row's time is that of the parser's clock when the checksum line is handled, not a time sent
// by the sealer.
std::string NowText() {
  const CComVariant format_text = ModuleText(IDS_TIME_FORMAT);
  const std::string format = TextOf(&format_text);
  return COleDateTime::GetCurrentTime().Format(format.c_str()).GetString();
}

}  // namespace

const StreamRecordSpec& RecordSpec() { return kRecord; }

// A line that gives no valid token, such as one with an unknown key, does not count as a sign of
// the sealer.
bool CStateDisconnectedEntrhal::AcceptToken(CComParser*, IUnknown*, CToken* token) {
  // Any line shows the sealer; a keep-alive is answered by the connected
  // state that takes it up, so that it is answered once.
  return token != nullptr && token->IsValid();
}

CStatePtr CStateDisconnectedEntrhal::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedEntrhal>();
}

bool CStateConnectedEntrhal::AcceptToken(CComParser*, IUnknown* host, CToken* token) {
  CTokenEntrhalData* line = AsData(token);
  if (line == nullptr || AnswerKeepAlive(*line, host)) return false;
  return true;
}

CStatePtr CStateConnectedEntrhal::NextStateRecording(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateRecordingEntrhal>();
}

CStatePtr CStateRecordingEntrhal::OnEnter(CComParser* parser, IUnknown* host, CToken* token) {
  CStatePtr answer = CStateRecording::OnEnter(parser, host, token);
  // Without a successful entry cycle_ may be null, and the steps below use it.
  if (!entered_) return answer;
  ReadSettings(parser);
  // Needs closing_time_ from ReadSettings, and is fixed here for the record's whole life.
  closes_at_ = FirstClosingAfter(COleDateTime::GetCurrentTime());
  variant_ = parser != nullptr ? parser->GetModelVariant() : -1;
  // Success is assumed until a result line says otherwise, so a record without any result line
  // ends as succeeded.
  cycle_->SetSucceeded(true);
  AddColumns();
  return answer;
}

void CStateRecordingEntrhal::ReadSettings(CComParser* parser) {
  // No limit and midnight are the fallback when the device, its settings or a single property is
  // missing.
  sealing_limit_ = 0;
  closing_time_ = COleDateTime(0.0);
  CStoreDevice* device = parser != nullptr ? parser->GetStoreDevice() : nullptr;
  if (device == nullptr || !device->IsValid()) return;
  CKeloStorage settings = device->GetStorage(kClassRecordingSettings);
  if (!settings.IsValid()) return;
  CKeloProperty limit = settings.GetProperty(sealing::kSealsPerRecordProperty, sofNoCreate);
  // A negative count becomes 0, which OnTokenValues reads as no limit.
  if (limit.IsValid() && limit.HasValue()) sealing_limit_ = std::max<LONG>(limit.GetValueLong(), 0);
  CKeloProperty closing = settings.GetProperty(sealing::kRecordEndTimeProperty, sofNoCreate);
  if (!closing.IsValid() || !closing.HasValue()) return;
  // A value that does not read as a time sets none: midnight stays.
  const CComVariant raw = closing.GetValue();
  CComVariant value;
  if (SUCCEEDED(value.ChangeType(VT_DATE, &raw))) closing_time_ = COleDateTime(value.date);
}

void CStateRecordingEntrhal::AddColumns() {
  // Created even for an unknown model, because Apply sets cells without checking the pointer.
  columns_ = MakeManaged<text_table::CTextColumns>();
  if (variant_ < 0 || variant_ >= static_cast<LONG>(std::size(kModelColumns))) return;
  for (const Column& column : kModelColumns[variant_]) {
    columns_->AddColumn(CTextKey(static_cast<long>(column.key)), CCaptionText::FromStringId(column.caption),
                        column.width, column.unit, text_table::kValueText,
                        column.right_aligned ? text_table::kAlignRight : 0, 1.0, "");
  }
}

CStatePtr CStateRecordingEntrhal::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  // Cleared for each line. Only the closing time and a change of operator or batch set it, since
  // in both cases the line still has to reach the next record.
  keep_tokens_ = false;
  CTokenEntrhalData* line = AsData(token);
  if (line == nullptr || !cycle_) return {};
  // Checked before any value is applied, so that a line arriving after the closing time leaves no
  // trace in the old record.
  if (ClosingTimeHasPassed()) {
    keep_tokens_ = true;
    return Close(parser, host);
  }
  bool changed = false;
  // Usually one value, but a line handed on by the previous record carries its whole block, so
  // several values may pass through here.
  for (const auto& [kind, value] : line->Values().Items()) {
    Apply(parser, host, kind, value, *line, &changed);
    if (changed) break;
  }
  // The keep-alive is no value of the sealing: taken up again with the
  // block, it would be answered twice.
  if (block_ && !line->IsKeepAlive()) block_->Merge(*line);
  // The count closes the record on the line that wrote the last row: with a limit of 2, on the
  // second checksum. That line is used up, so keep_tokens_ stays false.
  if (!changed) return sealing_limit_ != 0 && sealings_ >= sealing_limit_ ? Close(parser, host) : CStatePtr();
  // The next record starts with the whole block of the sealing that named
  // the new operator or batch.
  if (block_) line->Merge(*block_);
  // If "TOTALCOUNTER = 02" came before "USERNAME = Anna", the line now carries both. The counter's
  // cell in this record is never written, as no further row follows.
  keep_tokens_ = true;
  return Close(parser, host);
}

void CStateRecordingEntrhal::Apply(CComParser* parser, IUnknown* host, int kind, const VARIANT& value,
                                   const CTokenEntrhalData& line, bool* changed) {
  auto set = [&](ColumnKey key) { columns_->SetCellValue(CTextKey(static_cast<long>(key)), value); };
  auto take_samples = [&] {
    for (const auto& [sensor, sample] : line.Samples().Items()) samples_.Set(sensor, sample);
  };
  switch (kind) {
    // Empties samples_, so it has to run before samples of the same block are taken.
    case kBlockStart: StartBlock(parser); break;
    case kFabricationDate: set(kColumnFabrication); break;
    case kExpirationDate: set(kColumnExpiration); break;
    case kActualTemperature: set(kColumnTemperature); take_samples(); break;
    case kActualForce: set(kColumnForce); take_samples(); break;
    case kActualSpeed: take_samples(); set(kColumnActualSpeed); break;
    case kSetSpeed: take_samples(); set(kColumnSetSpeed); break;
    // No model has a column for the set temperature; it appears only in the sensor sample.
    case kSetTemperature: take_samples(); break;
    case kSetForce:
      take_samples();
      // For model 2 this value ends the row. Sample and cell must be set first, because
      // WriteSealing stores the sample and blanks the cell.
      if (variant_ == kModelWithoutHeadLines) {
        set(kColumnSetForce);
        WriteSealing();
      }
      break;
    case kOperator: *changed = TakeOrCompare(operator_, value); break;
    case kBatchCode: *changed = TakeOrCompare(batch_code_, value); break;
    case kSealCounter: set(kColumnCounter); break;
    case kChecksum:
      columns_->SetCellText(CTextKey(static_cast<long>(kColumnTime)), NowText());
      if (variant_ == 0 || variant_ == 1) WriteSealing();
      break;
    case kResult:
      set(kColumnResult);
      // Never set back to true: one "NOK" fails the record, whatever the later sealings report.
      if (Upper(TextOf(&value)) != kSucceededResult) cycle_->SetSucceeded(false);
      break;
    case kKeepAlive: AnswerKeepAlive(line, host); break;
    default: break;
  }
}

void CStateRecordingEntrhal::StartBlock(CComParser* parser) {
  // The section line itself is one value, so more than one means that the block held data. The
  // flag starts as true, which keeps a record's first block from being reported.
  if (!block_written_ && block_ && block_->Values().Items().size() > 1 && parser != nullptr) {
    parser->GetLog().ReportOnce(ParserLimit::kUnreadableLine,
                                "a sealing whose block ended before its last line was left out of the record");
  }
  samples_ = CSensorsValueMap();
  block_ = MakeManaged<CTokenEntrhalData>();
  block_written_ = false;
}

void CStateRecordingEntrhal::WriteSealing() {
  if (columns_->IsEmpty()) return;
  // Operator and batch are printed as known at the first row; one that is still unset then gets no
  // head line.
  if (sealings_ == 0) {
    if (variant_ != kModelWithoutHeadLines) {
      if (operator_.vt == VT_BSTR) cycle_->AddLine(operator_, true);
      if (batch_code_.vt == VT_BSTR) cycle_->AddLine(batch_code_, true);
      cycle_->AddLine(sealing::kBlockGap, true);
    }
    cycle_->AddLine(columns_->GetHeaderLine().c_str(), true);
    cycle_->AddLine(columns_->GetSeparatorLine().c_str(), true);
  }
  cycle_->AddLine(columns_->GetValueLine().c_str(), true);
  for (const Column& column : kModelColumns[variant_]) {
    // Blanking the cells keeps a value the next sealing does not report from being repeated in its
    // row.
    if (std::find(std::begin(kLastingColumns), std::end(kLastingColumns), column.key) != std::end(kLastingColumns)) continue;
    columns_->SetCellText(CTextKey(static_cast<long>(column.key)), "");
  }
  ++sealings_;
  // Exactly one sample per row, even an empty one, keeps the sensors' samples in step with the
  // table.
  cycle_->AddSample(samples_);
  samples_ = CSensorsValueMap();
  block_written_ = true;
}

bool CStateRecordingEntrhal::ClosingTimeHasPassed() const { return !(COleDateTime::GetCurrentTime() < closes_at_); }

COleDateTime CStateRecordingEntrhal::FirstClosingAfter(const COleDateTime& opened) const {
  const COleDateTime same_day(opened.GetYear(), opened.GetMonth(), opened.GetDay(), closing_time_.GetHour(),
                              closing_time_.GetMinute(), closing_time_.GetSecond());
  // A record opened at 14:00 with closing time 13:00 closes at 13:00 tomorrow. Opening exactly at
  // the closing time also gives the next day, so midnight is always the coming one.
  return opened < same_day ? same_day : same_day + COleDateTimeSpan(1, 0, 0, 0);
}

CStatePtr CStateRecordingEntrhal::OnTimeout(CComParser* parser, IUnknown* host) {
  if (cycle_ && ClosingTimeHasPassed()) return Close(parser, host);
  // Restarts the two-second wait, so the closing time is checked again after the next silence.
  last_activity_ = GetTickCount64();
  return {};
}

CStatePtr CStateRecordingEntrhal::OnRequest(CComParser* parser, IUnknown* host, const VARIANT& hint,
                                            const VARIANT&, VARIANT*) {
  if (cycle_ && hint.vt == VT_I4 && hint.lVal == kHintEndCycle) return Close(parser, host);
  return {};
}

CStatePtr CStateRecordingEntrhal::Close(CComParser* parser, IUnknown* host) {
  // A failed record gets no result text. The callers make sure that cycle_ is set.
  if (cycle_->GetSucceeded()) cycle_->SetResult(ModuleText(IDS_RESULT_OK));
  return EndCycle(parser, host);
}

CStatePtr CStateRecordingEntrhal::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedEntrhal>();
}

bool CStateRecordingEntrhal::CreateProcess(CComParser* parser) {
  // An existing process is kept, so a repeated call cannot discard rows already collected.
  if (!cycle_) cycle_ = MakeManaged<CProcessStream>(parser, kRecord, kCycle);
  return static_cast<bool>(cycle_);
}

}  // namespace kelo::parsers::entrhal_seal
