/*
 * Drives a sealer's connection from disconnected through connected to recording, and turns each
 * operation into a row of the open batch record. OnEnter reads the batch settings, OnTokenValues
 * takes the tokens one by one, and Close ends the cycle. An operation that closes a record before
 * its row is written stays unconsumed, so that it can open the next record. The Diy states add a
 * request for data on silence and hand their operations to the same recording code. An empty
 * CStatePtr as the answer means that the current state stays.
 */
#include "parsers/hawo_generic/states_hawo.h"

#include <string>

#include "platform/contracts/parser_interfaces.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/hawo_generic/parse_data_hawo.h"
#include "parsers/hawo_generic/token_hawo.h"
#include "parsers/stream/line_units.h"
#include "parsers/text_table/caption_text.h"
#include "parsers/text_table/text_key.h"
#include "platform/atl/coledatetimespan.h"
#include "platform/oleaut/bstr.h"
#include "platform/sys/clock.h"

namespace kelo::parsers::hawo {

using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

using stream::ProcessDataProperty;
using text_table::CCaptionText;
using text_table::CTextKey;

constexpr stream::StreamRecordSpec kRecord = {
    .process_data = stream::kStart | stream::kEnd | stream::kDuration | stream::kStage | stream::kParameters |
                    stream::kChargeNumber,
    .device_id = true,
    .cycle_counter = true,
    .sections = stream::kStreamData | stream::kStages | stream::kStatistics};
constexpr stream::StreamCycleSpec kCycle = {.initial_stage = 3, .sample_interval = 0, .start_from_data = false};

// Header captions (string ids of the module).
constexpr UINT kCaptionOperator = 6000;
constexpr UINT kCaptionExpiry = 6001;
constexpr UINT kCaptionLoadNumber = 6010;

constexpr const char* kFailedMark = "*";
constexpr const char* kLimitTemperature = "temperature";
constexpr const char* kLimitPressure = "pressure";
constexpr ULONG kOutOfLimits = 1;

// A VT_ERROR or an empty text counts as there; IsWithin and WriteHeaderBlock, which cannot use
// these, test for them on their own.
bool IsThere(const VARIANT* value) {
  return value != nullptr && value->vt != VT_EMPTY && value->vt != VT_NULL;
}

bool IsNonEmptyText(const VARIANT& value) {
  return value.vt == VT_BSTR && value.bstrVal != nullptr && SysStringLen(value.bstrVal) != 0;
}

// Gives a copy, and VT_EMPTY for a value the token lacks, so that Differs can compare a missing
// value with a kept one.
CComVariant ValueOf(const CTokenHawoOperation& token, int value) {
  const VARIANT* found = token.Values().Find(value);
  return found != nullptr ? CComVariant(*found) : CComVariant();
}

// Identity values differ by type or, for one type, by content.
bool Differs(const VARIANT& kept, const VARIANT& given) {
  // The type comes first: a missing value differs from a text, and the number 7 from the text "7".
  if (kept.vt != given.vt) return true;
  if (kept.vt == VT_EMPTY || kept.vt == VT_NULL) return false;
  return !(CComVariant(kept) == given);
}

}  // namespace

const stream::StreamRecordSpec& RecordSpec() { return kRecord; }

// Without a parser the layout is still sent; only the log line is left out.
void SendDiyLayout(CComParser* parser, IUnknown* host) {
  const bool sent = CStateExt::SendText(kDiyLayout, host);
  if (parser == nullptr) return;
  // The commands on one line, as sent.
  std::string commands;
  for (const char* c = kDiyLayout; *c != '\0'; ++c) {
    // CR is dropped and LF becomes a blank, so the two commands stand on one log line; the blank
    // left by the last LF is cut off below.
    if (*c == '\r') continue;
    commands += *c == '\n' ? ' ' : *c;
  }
  while (!commands.empty() && commands.back() == ' ') commands.pop_back();
  parser->GetLog().Report((sent ? "sent the sealer its report layout: " : "could not send the sealer its report layout: ") +
                          commands);
}

// --- generic and ValiPak ---------------------------------------------------

CStatePtr CStateDisconnectedHawo::OnEnter(CComParser* parser, IUnknown* host, CToken* token) {
  CStatePtr answer = CStateDisconnected::OnEnter(parser, host, token);
  model_ = ReadModelIndex(parser);
  return answer;
}

CStatePtr CStateDisconnectedHawo::OnTimeout(CComParser* parser, IUnknown* host) {
  if (model_ == kModelNanoPak950) SendText(kWakeUpNanoPak, host);
  // Starts the next waiting period for every model, whether it was called or not.
  last_activity_ = GetTickCount64();
  return {};
}

bool CStateDisconnectedHawo::AcceptToken(CComParser*, IUnknown*, CToken* token) {
  return token != nullptr && token->IsValid() &&
         (token->GetKind() == kKindRubbish || token->GetKind() == kKindOperation);
}

CStatePtr CStateDisconnectedHawo::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedHawo>();
}

bool CStateConnectedHawo::AcceptToken(CComParser*, IUnknown*, CToken* token) {
  return AsOperation(token) != nullptr && token->IsValid();
}

CStatePtr CStateConnectedHawo::NextStateOnTimeout(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateDisconnectedHawo>();
}

CStatePtr CStateConnectedHawo::NextStateRecording(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateRecordingHawo>(false, true);
}

// --- the batch record ---------------------------------------------------------

CStateRecordingHawo::CStateRecordingHawo(bool load_number_in_header, bool writes_unrecognised)
    : load_number_in_header_(load_number_in_header),
      writes_unrecognised_(writes_unrecognised),
      limits_(MakeManaged<text_table::CRecordLimits>()) {}

CStateRecordingHawo::~CStateRecordingHawo() = default;

// The base class runs first. When the state was not entered, nothing is set up, as the lines below
// use cycle_ without a test.
CStatePtr CStateRecordingHawo::OnEnter(CComParser* parser, IUnknown* host, CToken* token) {
  CStatePtr answer = CStateRecording::OnEnter(parser, host, token);
  if (!entered_) return answer;
  const LONG place = ReadLoadNumberPlace(parser);
  // With -1 the default given to the constructor stays.
  if (place != -1) load_number_in_header_ = place == kLoadNumberInHeader;
  settings_ = ReadBatchSettings(parser);
  limits_->SetRange(CTextKey(kLimitTemperature), settings_.temperature_minimum, settings_.temperature_maximum,
                    kOutOfLimits);
  limits_->SetRange(CTextKey(kLimitPressure), settings_.pressure_minimum, settings_.pressure_maximum, kOutOfLimits);
  // ClosingIsDue compares the closing time with this moment, so a closing time already past when
  // the batch opens does not end it that day.
  opened_ = COleDateTime::GetCurrentTime();
  last_token_ms_ = GetTickCount64();
  cycle_->SetSucceeded(true);
  return answer;
}

CStatePtr CStateRecordingHawo::HandleToken(CComParser* parser, IUnknown* host, CToken* token) {
  SetLinkState(parser, kelo::parsers::kLinkRecording);
  if (!cycle_ || token == nullptr || !token->IsValid()) return {};
  return OnTokenValues(parser, host, token);
}

// Runs at the record's first operation, because the table code that picks the columns comes with
// the token. OnEnter must have settled load_number_in_header_ by then.
void CStateRecordingHawo::StartReport(const CTokenHawoOperation& first) {
  const TableCode code = first.GetTableCode();
  table_ = MakeManaged<CHawoReportTable>(ReportColumnsOf(code, load_number_in_header_), IsDynamicReport(code));
  if (code == kTableEcoPak650) {
    // The first operation's counter serves as the cycle counter here. A load number kept in a
    // column is set later, by IdentityChanges.
    const VARIANT* counter = first.Values().Find(kCounter);
    if (IsThere(counter)) cycle_->SetCycleCounter(*counter);
  }
}

// The order matters. Closing time and identity are tested before a row is made, and a close on
// either leaves the token unconsumed for the next record. A close by count comes after
// MarkConsumed, so that operation belongs to this record.
CStatePtr CStateRecordingHawo::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  if (!cycle_) return {};
  const COleDateTime now = COleDateTime::GetCurrentTime();
  CTokenHawoOperation* operation = AsOperation(token);
  if (operation == nullptr) {
    last_token_ms_ = GetTickCount64();
    auto* line = dynamic_cast<CTokenStream*>(token);
    if (writes_unrecognised_ && line != nullptr && !cycle_->AddLine(line->GetText().c_str(), true)) {
      failed_write_ = true;
    }
    token->MarkConsumed();
    return {};
  }
  // An operation after the closing time belongs to the next batch.
  if (written_ > 0 && ClosingIsDue(now)) return Close(parser, host);
  if (!table_) StartReport(*operation);
  last_token_ms_ = GetTickCount64();
  if (IdentityChanges(*operation)) return Close(parser, host);
  if (!AddOperation(*operation)) {
    // A record whose first row cannot be laid out would loop: the row
    // is then written as it stands.
    if (written_ > 0) return Close(parser, host);
  }
  token->MarkConsumed();
  if (failed_write_) cycle_->SetSucceeded(false);
  // 0 means no count. With a count of 2 the second row closes the record at once, without waiting
  // for a third operation.
  if (settings_.operations_per_record != 0 && written_ >= settings_.operations_per_record) return Close(parser, host);
  return {};
}

// Compares the token with the kept serial number, operator, expiry date and load number, and keeps
// the new values on the way. While no row is written a difference only fills in the record's
// identity, which is how the first operation sets it.
bool CStateRecordingHawo::IdentityChanges(const CTokenHawoOperation& token) {
  // A block cut short tells nothing of its batch; it must not split one.
  if (token.IsIncomplete()) return false;
  bool changes = false;
  const CComVariant serial = ValueOf(token, kSerialNumber);
  if (Differs(serial_, serial)) {
    serial_ = serial;
    if (written_ > 0) {
      changes = true;
    } else if (IsThere(&serial)) {
      cycle_->SetDeviceId(serial);
    }
  }
  for (auto [kept, value] : {std::pair{&operator_, kOperator}, std::pair{&expiry_, kExpiryDate}}) {
    const CComVariant given = ValueOf(token, value);
    if (!Differs(*kept, given)) continue;
    *kept = given;
    if (written_ > 0) changes = true;
  }
  const CComVariant load_number = ValueOf(token, kLoadNumber);
  if (Differs(load_number_, load_number)) {
    load_number_ = load_number;
    if (load_number_in_header_) {
      if (written_ > 0) changes = true;
    } else if (IsThere(&load_number)) {
      // In column mode a new load number does not split the batch. The cycle counter follows it:
      // after 7 and then 9 it is 9.
      cycle_->SetCycleCounter(load_number);
    }
  }
  return changes;
}

// A missing value or a VT_ERROR is not within, whatever the range, so an operation without a
// temperature is out of order.
bool CStateRecordingHawo::IsWithin(const CTokenHawoOperation& token, int value, const char* limit) {
  const VARIANT* found = token.Values().Find(value);
  if (!IsThere(found) || found->vt == VT_ERROR) return false;
  // Clears what the previous check left; otherwise a bad temperature would fail the pressure as
  // well.
  limits_->ClearFailure();
  limits_->Check(CTextKey(limit), *found);
  return limits_->GetFailure() == 0;
}

// A temperature of 195 against a maximum of 190 gives "*". An error text such as "E7" replaces the
// mark and by itself puts the operation out of order. The cell of an operation in order is empty.
std::string CStateRecordingHawo::Evaluate(const CTokenHawoOperation& token) {
  bool out_of_order = token.IsIncomplete();
  if (!IsWithin(token, kTemperature, kLimitTemperature)) out_of_order = true;
  if (!IsWithin(token, kPressure, kLimitPressure)) out_of_order = true;
  const VARIANT* error = token.Values().Find(kErrorText);
  std::string cell = out_of_order ? kFailedMark : "";
  if (error != nullptr && IsNonEmptyText(*error)) {
    out_of_order = true;
    cell = stream::TextOf(error);
  }
  if (out_of_order) cycle_->SetSucceeded(false);
  return cell;
}

bool CStateRecordingHawo::AddOperation(const CTokenHawoOperation& token) {
  // Read before Evaluate runs, since Evaluate may clear the result for an operation that this
  // record then turns away.
  const bool succeeded_before = cycle_->GetSucceeded();
  table_->SetValue(kKeyError, CComVariant(Evaluate(token).c_str()));
  table_->SetValue(kKeyCounter, ValueOf(token, kCounter));
  table_->SetValue(kKeyTemperature, ValueOf(token, kTemperature));
  table_->SetValue(kKeyPressure, ValueOf(token, kPressure));
  table_->SetValue(kKeySealedAt, ValueOf(token, kSealedAt));
  if (IsThere(token.Values().Find(kFreeText))) table_->SetValue(kKeyText, ValueOf(token, kFreeText));
  table_->SetValue(kKeyLoadNumber, ValueOf(token, kLoadNumber));
  // Only one of the two keys is filled: a sealer that sends a speed gets a speed column in place
  // of the duration.
  if (IsThere(token.Values().Find(kSpeed))) {
    table_->SetValue(kKeySpeed, ValueOf(token, kSpeed));
  } else {
    table_->SetValue(kKeyDuration, ValueOf(token, kSealingTime));
  }
  for (int value = kFirstPackagingValue; value <= kLastPackagingValue; ++value) {
    // Packaging value 12 goes to key 9 and value 14 to key 11, so ReportKey and the token's value
    // numbers must stay in step.
    table_->SetValue(kKeyFirstPackaging + (value - kFirstPackagingValue), ValueOf(token, value));
  }
  ReportRow lines;
  if (!table_->MakeRow(&lines) && written_ > 0) {
    // The operation goes into the next record, whose result it then
    // decides: this one keeps its own.
    cycle_->SetSucceeded(succeeded_before);
    return false;
  }
  WriteHeaderBlock();
  bool ok = true;
  if (!lines.caption.empty()) {
    // The call stands before "&& ok" so that the later lines are still written after one has
    // failed.
    ok = cycle_->AddLine(lines.caption.c_str(), true) && ok;
    ok = cycle_->AddLine(lines.underline.c_str(), true) && ok;
  }
  ok = cycle_->AddLine(lines.row.c_str(), true) && ok;
  // A row missing from the report must not leave it reading as complete.
  if (!ok) failed_write_ = true;
  ++written_;
  return true;
}

void CStateRecordingHawo::WriteHeaderBlock() {
  if (header_written_) return;
  bool wrote = false;
  auto line = [this, &wrote](UINT caption, const CComVariant& value) {
    if (!IsNonEmptyText(value)) return;
    // With false the line stays open, so caption and value share it.
    bool ok = cycle_->AddLine(CCaptionText::FromStringId(caption).Text().c_str(), false);
    ok = cycle_->AddLine(value, true) && ok;
    if (!ok) failed_write_ = true;
    wrote = true;
  };
  line(kCaptionOperator, operator_);
  line(kCaptionExpiry, expiry_);
  if (load_number_in_header_) line(kCaptionLoadNumber, load_number_);
  if (!wrote) return;
  header_written_ = true;
  if (!cycle_->AddLine("", true)) failed_write_ = true;
}

// Takes the closing time on the day of now. With 18:00, a batch opened at 17:00 is due from 18:00
// on, that minute included. One opened at 18:10 is not due that day, but is at 18:00 on the next.
// The date part of the setting is not used.
bool CStateRecordingHawo::ClosingIsDue(const COleDateTime& now) const {
  // Without a closing time of its own a batch closes at the day's end.
  const COleDateTime at = settings_.has_closing_time ? settings_.closing_time : COleDateTime(0.0);
  // Without a setting this is 00:00 of the present day, which is not after opened_ until the date
  // has changed.
  const COleDateTime closing(now.GetYear(), now.GetMonth(), now.GetDay(), at.GetHour(), at.GetMinute(), at.GetSecond());
  return closing.GetStatus() == COleDateTime::valid && opened_ < closing && !(now < closing);
}

CStatePtr CStateRecordingHawo::CheckTimes(CComParser* parser, IUnknown* host) {
  if (!cycle_) return {};
  if (ClosingIsDue(COleDateTime::GetCurrentTime())) return Close(parser, host);
  // An idle time of 0 turns this rule off.
  if (settings_.idle_ms != 0 && GetTickCount64() - last_token_ms_ >= settings_.idle_ms) return Close(parser, host);
  return {};
}

CStatePtr CStateRecordingHawo::OnTimeout(CComParser* parser, IUnknown* host) {
  if (CStatePtr closed = CheckTimes(parser, host)) return closed;
  last_activity_ = GetTickCount64();
  return {};
}

CStatePtr CStateRecordingHawo::OnRequest(CComParser* parser, IUnknown* host, const VARIANT& hint, const VARIANT&,
                                         VARIANT*) {
  if (cycle_ && hint.vt == VT_I4 && hint.lVal == kHintEndCycle) return Close(parser, host);
  return {};
}

CStatePtr CStateRecordingHawo::Close(CComParser* parser, IUnknown* host) {
  // A failed write of an unrecognised line only sets the flag; here at the latest it reaches the
  // result.
  if (failed_write_) cycle_->SetSucceeded(false);
  return EndCycle(parser, host);
}

CStatePtr CStateRecordingHawo::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedHawo>();
}

bool CStateRecordingHawo::CreateProcess(CComParser* parser) {
  // A repeated call keeps the stream already made, and with it the rows written so far.
  if (!cycle_) cycle_ = MakeManaged<stream::CProcessStream>(parser, kRecord, kCycle);
  return static_cast<bool>(cycle_);
}

// --- Diy ---------------------------------------------------------------

CStatePtr CStateDisconnectedHawoDiy::OnTimeout(CComParser*, IUnknown* host) {
  SendText(kWakeUpDiy, host);
  last_activity_ = GetTickCount64();
  return {};
}

// Accepting has a side effect: the layout is sent here. The tests come first so that a refused
// token sends nothing.
bool CStateDisconnectedHawoDiy::AcceptToken(CComParser* parser, IUnknown* host, CToken* token) {
  if (token == nullptr || !token->IsValid()) return false;
  if (token->GetKind() != kKindRubbish && token->GetKind() != kKindOperation) return false;
  SendDiyLayout(parser, host);
  return true;
}

CStatePtr CStateDisconnectedHawoDiy::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedHawoDiy>();
}

// An unrecognised line counts as an answer too, as long as the token is valid; the next silence
// then asks again.
CStatePtr CStateConnectedHawoDiy::HandleToken(CComParser* parser, IUnknown* host, CToken* token) {
  if (token != nullptr && token->IsValid()) requests_ = 0;
  return CStateConnected::HandleToken(parser, host, token);
}

// At the first silence requests_ is 0, so the sealer is asked and the count becomes 1. A second
// silence with no valid token between finds 1 and gives up the connection.
CStatePtr CStateConnectedHawoDiy::OnTimeout(CComParser* parser, IUnknown* host) {
  if (requests_ != 0) return NextStateOnTimeout(parser, host);
  SendText(kDiyAskForData, host);
  ++requests_;
  last_activity_ = GetTickCount64();
  return {};
}

bool CStateConnectedHawoDiy::AcceptToken(CComParser*, IUnknown*, CToken* token) {
  return AsOperation(token) != nullptr && token->IsValid();
}

CStatePtr CStateConnectedHawoDiy::NextStateOnTimeout(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateDisconnectedHawoDiy>();
}

CStatePtr CStateConnectedHawoDiy::NextStateRecording(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateRecordingHawoDiy>();
}

// Lines that are no operation stop here: a valid one resets the requests, but none reaches the
// report or restarts the idle time.
CStatePtr CStateRecordingHawoDiy::HandleToken(CComParser* parser, IUnknown* host, CToken* token) {
  if (token != nullptr && token->IsValid()) requests_ = 0;
  if (AsOperation(token) == nullptr) {
    SetLinkState(parser, kelo::parsers::kLinkRecording);
    if (token != nullptr) token->MarkConsumed();
    return {};
  }
  return CStateRecordingHawo::HandleToken(parser, host, token);
}

// The batch is not closed here: released with this state, its cycle ends
// as not complete.
CStatePtr CStateRecordingHawoDiy::OnTimeout(CComParser* parser, IUnknown* host) {
  // The times come first, so a batch that is due is closed by its rule and not cancelled for
  // silence.
  if (CStatePtr closed = CheckTimes(parser, host)) return closed;
  if (requests_ != 0) return NextState(parser, host);
  SendText(kDiyAskForData, host);
  ++requests_;
  last_activity_ = GetTickCount64();
  return {};
}

CStatePtr CStateRecordingHawoDiy::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedHawoDiy>();
}

}  // namespace kelo::parsers::hawo
