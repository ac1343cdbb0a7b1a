/*
 * Fills the cycle record from the recognised lines while a printout is recorded. OnLine goes by
 * each token's line type, copies the token's values into the cycle and then adds the text, while
 * WriteMarks joins the date line's mark and the closing line's mark into start and end once both
 * are there. The marks and the trademark count are kept in the recording state from line to line.
 */
#include "parsers/johnson_n_johnson_generic/states_jnj.h"

#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetimespan.h"

namespace kelo::parsers::jnj {

namespace {

using namespace kelo::parsers::stream;

// The printed text, kept with the option the views read as such.
constexpr StreamRecordSpec kRecord = [] {
  StreamRecordSpec spec = kPrintedTextRecord;
  spec.process_data &= ~static_cast<ULONG>(stream::kResult);
  spec.stream_data_parameter = 1;
  return spec;
}();

// A mark taken from a token value: invalid without a date-time.
COleDateTime MarkOf(const CProcessValueMap& values, int key) {
  const VARIANT* value = values.Find(key);
  COleDateTime mark;
  if (value != nullptr && value->vt == VT_DATE) {
    mark = COleDateTime(value->date);
  } else {
    mark.SetStatus(COleDateTime::invalid);
  }
  return mark;
}

bool IsValid(const COleDateTime& mark) { return mark.GetStatus() == COleDateTime::valid; }

}  // namespace

const StreamRecordSpec& RecordSpec() { return kRecord; }

bool JnJFamily::StartsCycle(CToken* token) {
  const CTokenJnJInfo* info = AsInfo(token);
  return info != nullptr && info->GetLineType() == kLineTrademark;
}

// A default COleDateTime counts as valid, so both marks are made invalid here; otherwise the first
// date or closing line would be paired with a mark that no line had set.
bool CStateRecordingJnJ::CreateProcess(CComParser* parser) {
  const bool created = CStatePrintoutRecording::CreateProcess(parser);
  date_mark_.SetStatus(COleDateTime::invalid);
  time_mark_.SetStatus(COleDateTime::invalid);
  return created;
}

CStatePtr CStateRecordingJnJ::OnLine(CComParser* parser, IUnknown* host, CTokenJnJInfo& token) {
  const CProcessValueMap& values = token.Values();
  switch (token.GetLineType()) {
    case kLineTrademark:
      // The line that opened the cycle finds the count at 0 and passes; the second finds 1 and
      // returns before AddLine, so it stays out of this record.
      if (trademark_lines_++ != 0) {
        // The next printout's first line: it goes on to start the next cycle.
        keep_tokens_ = true;
        return EndCycle(parser, host);
      }
      break;
    case kLineSerial:
      if (const VARIANT* serial = values.Find(kSerialNumber)) cycle_->SetDeviceId(*serial);
      // Set outside the check, so a serial line without a number shortens the wait too.
      timeout_ms_ = kTimeoutAfterSerialMs;
      break;
    case kLineTotalCycles:
      if (const VARIANT* total = values.Find(kTotalCycles)) cycle_->SetCycleCounter(*total);
      break;
    case kLineDate:
      date_mark_ = MarkOf(values, kDateTime);
      // Written at once, so a cycle that gets no closing line still has its start.
      if (IsValid(date_mark_)) cycle_->SetStartDateTime(CComVariant(static_cast<DATE>(date_mark_), VT_DATE));
      WriteMarks();
      break;
    case kLineCycleName:
      if (const VARIANT* name = values.Find(kCycleName)) cycle_->SetProgramName(*name, false);
      break;
    case kLineCompleted:
      cycle_->SetSucceeded(true);
      [[fallthrough]];
    case kLineCancelled:
      time_mark_ = MarkOf(values, kClosingTime);
      WriteMarks();
      break;
    default: break;
  }
  cycle_->AddLine(token.GetText().c_str(), true);
  return {};
}

void CStateRecordingJnJ::WriteMarks() {
  // Either line may come first: the call that finds one mark missing leaves the other waiting.
  if (!IsValid(date_mark_) || !IsValid(time_mark_)) return;
  COleDateTime end(date_mark_.GetYear(), date_mark_.GetMonth(), date_mark_.GetDay(), time_mark_.GetHour(),
                   time_mark_.GetMinute(), time_mark_.GetSecond());
  // A process that runs past midnight closes on the next day.
  if (end < date_mark_) end += COleDateTimeSpan(1, 0, 0, 0);
  cycle_->SetStartDateTime(CComVariant(static_cast<DATE>(date_mark_), VT_DATE));
  cycle_->SetEndDateTime(CComVariant(static_cast<DATE>(end), VT_DATE));
  // With both marks spent, a later closing line needs a new date line before it can change the
  // end.
  date_mark_.SetStatus(COleDateTime::invalid);
  time_mark_.SetStatus(COleDateTime::invalid);
}

}  // namespace kelo::parsers::jnj
