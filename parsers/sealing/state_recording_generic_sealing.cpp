/*
 * Gathers the seals of a batch in one record and decides when that record ends. OnEnter loads the
 * device's limits and has the configuration define the tables; HandleToken then passes valid
 * tokens to OnTokenValues, which fills the tables, writes a row per completed seal and calls the
 * generic recording state. The limits' failure word carries the decision to end: it is cleared for
 * each value token and time-out, filled by the checks and read by EndIsDue. The seal count and the
 * batch's failure last as long as the state object.
 */
#include "parsers/sealing/state_recording_generic_sealing.h"

#include <string>

#include "platform/contracts/parser_interfaces.h"
#include "platform/contracts/storage_interfaces.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/variants/com_variant_ext.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/store_device.h"
#include "parsers/sealing/sealing_keys.h"
#include "platform/atl/coledatetime.h"
#include "platform/oleaut/bstr.h"
#include "platform/sys/clock.h"
#include "record_format/section_table.h"

namespace kelo::parsers::sealing {

using kelo::storage::sofNoCreate;
using kelo::corelib::CComVariantExt;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::MakeManaged;

namespace {

using text_table::CTextKey;

// An empty string counts as no value, and so does a null BSTR, whose length is 0. A number 0 is a
// value.
bool IsEmpty(const VARIANT& value) {
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) return true;
  return value.vt == VT_BSTR && SysStringLen(value.bstrVal) == 0;
}

// The first moment after now at the time of day of `time`; invalid when
// `time` holds no time of day.
COleDateTime NextTimeOfDay(DATE time) {
  COleDateTime at(time);
  COleDateTime now = COleDateTime::GetCurrentTime();
  COleDateTime moment(now.GetYear(), now.GetMonth(), now.GetDay(), at.GetHour(), at.GetMinute(), at.GetSecond());
  // With now at 14:00, a time of 22:00 stays today and 06:00 moves to tomorrow. A time equal to
  // now moves too, so a new record doesn't start with its end already reached.
  if (moment.GetStatus() == COleDateTime::valid && moment <= now) moment += COleDateTimeSpan(1, 0, 0, 0);
  return moment;
}

CComVariant DateVariant(DATE date) {
  CComVariant value;
  // DATE is a plain double, so the type is set by hand to keep the value a date.
  value.vt = VT_DATE;
  value.date = date;
  return value;
}

}  // namespace

CStateRecordingGenericSealing::CStateRecordingGenericSealing(CGenericConfig* config)
    : CStateRecordingGeneric(config),
      definitions_(config),
      columns_(MakeManaged<text_table::CTextColumns>()),
      indicator_(MakeManaged<text_table::CRecordIndicator>()),
      limits_(MakeManaged<text_table::CRecordLimits>()) {}

// Null without a process or with one of another type; callers test for it.
CProcessExt* CStateRecordingGenericSealing::Cycle() const { return dynamic_cast<CProcessExt*>(GetProcess()); }

CStatePtr CStateRecordingGenericSealing::OnRequest(CComParser* parser, IUnknown* host, const VARIANT& hint,
                                                   const VARIANT&, VARIANT*) {
  if (hint.vt == VT_I4 && hint.lVal == kHintEndCycle && GetProcess() != nullptr) return EndRecord(parser, host);
  return {};
}

CStatePtr CStateRecordingGenericSealing::OnEnter(CComParser* parser, IUnknown* host, CToken* token) {
  CStatePtr answer = CStateRecordingGeneric::OnEnter(parser, host, token);
  // Without a completed entry the limits and tables stay undefined.
  if (!entered_) return answer;
  ReadDeviceLimits(parser);
  // The batch counts as good from the start and is only ever lowered by OnTokenValues, unlike a
  // cycle that must earn its success.
  if (CProcessExt* cycle = Cycle()) cycle->SetSucceeded(true);
  if (definitions_) {
    definitions_->DefineTextColumns(columns_.Get());
    definitions_->DefineRecordIndicator(indicator_.Get());
    definitions_->DefineRecordLimits(limits_.Get());
  }
  return answer;
}

void CStateRecordingGenericSealing::ReadDeviceLimits(CComParser* parser) {
  CStoreDevice* device = parser != nullptr ? parser->GetStoreDevice() : nullptr;
  if (device == nullptr) return;
  namespace format = kelo::record_format;
  CKeloStorage section = device->GetStorage(format::SectionClass(format::Section::SealMisc));
  if (!section.IsValid()) return;
  CKeloProperty seals = section.GetProperty(kSealsPerRecordProperty, sofNoCreate);
  if (seals.IsValid()) {
    CComVariant most = seals.GetValue();
    if (!IsEmpty(most)) limits_->SetMaximum(CTextKey(kSealCountKey), most, kFailureEndsRecord);
  }
  CKeloProperty end = section.GetProperty(kRecordEndTimeProperty, sofNoCreate);
  if (end.IsValid()) {
    CComVariant time = end.GetValue();
    // A value that is no date sets no end time, and the record then ends by its other limits or on
    // request.
    if (time.vt != VT_DATE) return;
    COleDateTime moment = NextTimeOfDay(time.date);
    if (moment.GetStatus() == COleDateTime::valid) {
      // The limit is a full date and time fixed when the record starts: one begun at 22:00 with an
      // end of 06:00 runs until the next morning.
      limits_->SetMaximum(CTextKey(kCurrentTimeKey), DateVariant(moment), kFailureEndsRecord);
    }
  }
}

void CStateRecordingGenericSealing::CheckEndTime() {
  const CTextKey key(kCurrentTimeKey);
  if (limits_->HasLimits(key)) limits_->CheckTime(key, COleDateTime::GetCurrentTime());
}

bool CStateRecordingGenericSealing::EndIsDue() const { return (limits_->GetFailure() & kFailureEndsRecord) != 0; }

CStatePtr CStateRecordingGenericSealing::EndRecord(CComParser* parser, IUnknown* host) {
  // Written first, while the cycle is still open.
  WriteDurations();
  return EndCycle(parser, host);
}

CStatePtr CStateRecordingGenericSealing::HandleToken(CComParser* parser, IUnknown* host, CToken* token) {
  SetLinkState(parser, kelo::parsers::kLinkRecording);
  CStatePtr answer;
  if (GetProcess() != nullptr && token != nullptr && token->IsValid()) {
    // Reset for each token, since OnTokenValues sets it only when the token must pass to the next
    // record.
    token_left_ = false;
    answer = OnTokenValues(parser, host, token);
    if (!keep_tokens_ && !token_left_) token->MarkConsumed();
  }
  return answer;
}

CStatePtr CStateRecordingGenericSealing::OnTimeout(CComParser* parser, IUnknown* host) {
  // Drops what the last token left behind. A value over its limit that came before the first seal
  // sets the end bit without ending the record, and silence alone must not act on it.
  limits_->ClearFailure();
  CheckEndTime();
  if (EndIsDue()) return EndRecord(parser, host);
  last_activity_ = GetTickCount64();
  return {};
}

void CStateRecordingGenericSealing::ApplyToTables(const CTokenGeneric& token) {
  const CTextKey marker(kFailureMarkerKey);
  auto apply = [this, &marker](const CTextKey& key, const VARIANT& value) {
    // Skipping empty values keeps what an earlier token of the same seal put into the cell.
    if (value.vt == VT_EMPTY || value.vt == VT_NULL) return;
    // The marker's cell is the seal's result alone: a value of the same key
    // must not fix its width or show in it.
    if (columns_->HasColumn(key) && !(key == marker)) columns_->SetCellValue(key, value);
    if (indicator_->HasEntry(key)) indicator_->SetValue(key, value);
    if (limits_->HasLimits(key)) limits_->Check(key, value);
  };
  for (const auto& [kind, value] : token.ByKind().Items()) apply(CTextKey(static_cast<long>(kind)), value);
  for (const auto& [name, sample] : token.ByName().Items()) {
    // Named samples are bare numbers and are wrapped as VT_UI4, so that both kinds of value take
    // the same path.
    CComVariant value;
    value.vt = VT_UI4;
    value.ulVal = sample;
    apply(CTextKey(name), value);
  }
}

void CStateRecordingGenericSealing::WriteSeal(CProcessExt* cycle) {
  bool written = true;
  // Relies on the caller raising the count only after this call. Each &= still makes its call
  // after a failure, so one lost line doesn't hold back the rest.
  if (seal_count_ == 0) {
    // An indicator whose entries all stayed empty leaves no gap above the table.
    const std::string block = indicator_->GetText();
    if (!block.empty()) written &= cycle->AddLine(block.c_str(), false);
    if (!block.empty() && !columns_->IsEmpty()) written &= cycle->AddLine(kBlockGap, true);
    if (!columns_->IsEmpty()) {
      written &= cycle->AddLine(columns_->GetHeaderLine().c_str(), true);
      written &= cycle->AddLine(columns_->GetSeparatorLine().c_str(), true);
    }
  }
  if (!columns_->IsEmpty()) {
    written &= cycle->AddLine(columns_->GetValueLine().c_str(), true);
    // Cleared so that a value the next seal lacks shows as blank and not as this seal's.
    columns_->ClearCells();
  }
  // A seal missing from the record's text must not leave it reading as a
  // complete batch.
  if (!written) batch_failed_ = true;
}

CStatePtr CStateRecordingGenericSealing::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  CTokenGeneric* generic = AsGeneric(token);
  CProcessExt* cycle = Cycle();
  // Other tokens change neither tables nor limits and don't reach the generic state from here.
  if (token == nullptr || token->GetKind() != tvkNamedSample || generic == nullptr || cycle == nullptr) return {};
  limits_->ClearResult();
  limits_->ClearFailure();
  const CProcessValueMap& values = generic->ByKind();
  bool completes = values.Has(kEndOfRowKind, true) && CComVariantExt(*values.Find(kEndOfRowKind)).GetBool();
  // A seal made after the end time belongs to the next batch.
  if (completes) CheckEndTime();
  ApplyToTables(*generic);
  // A record without seals isn't ended here, or a value over its limit could pass from one empty
  // record to the next and never be written. Such a first seal is written below, and the end bit
  // it left in the failure word then closes the record right after it.
  if (EndIsDue() && seal_count_ > 0) {
    token_left_ = true;
    return EndRecord(parser, host);
  }
  bool end_after = false;
  if (completes) {
    // Read before the count and end-time checks below.
    ULONG failure = limits_->GetFailure();
    bool failed = (failure & kFailureMarksSeal) != 0;
    const CTextKey marker(kFailureMarkerKey);
    if (columns_->HasColumn(marker)) columns_->SetCellText(marker, failed ? kFailedSealMark : kGoodSealMark);
    if (failed) batch_failed_ = true;
    WriteSeal(cycle);
    ++seal_count_;
    const CTextKey count(kSealCountKey);
    // Checks the number the next seal would have: with a maximum of 10, the tenth seal is checked
    // as 11, and the record closes with ten seals without waiting for another.
    if (limits_->HasLimits(count)) limits_->CheckCount(count, seal_count_ + 1);
    CheckEndTime();
    // Kept in a local because the generic state runs before the record is ended, so this seal's
    // values still reach it.
    end_after = EndIsDue();
  }
  CStatePtr answer = CStateRecordingGeneric::OnTokenValues(parser, host, token);
  // The record succeeds only when every seal did, whatever a later seal's
  // own result says.
  if (!cycle->GetSucceeded()) batch_failed_ = true;
  // The generic state may have taken success from this token's own value. If seal 1 failed and
  // seal 2 reports true, the record is set back to failed here.
  if (batch_failed_) cycle->SetSucceeded(false);
  // A state already chosen by the generic handling wins, so the record isn't ended a second time.
  if (end_after && !answer) answer = EndRecord(parser, host);
  return answer;
}

}  // namespace kelo::parsers::sealing
