/*
 * Records one DAC printout as a cycle. CreateProcess sets a fall-back result, OnLine copies
 * recognised lines to the record and takes their values, and OnOtherLine watches for the empty
 * line that closes a printout. Times gather in marks_ and the result text in result_, while
 * recording_flags_ remembers whether a result was seen and which times are already written. The
 * closing line, the next header, a request and the time-out all go through Finish, which writes
 * what is still open before EndCycle.
 */
#include "parsers/sirona_dac_generic/states_dac.h"

#include "platform/atl/ccomvariant.h"
#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"
#include "platform/contracts/parser_interfaces.h"
#include "parsers/stream/stream_values.h"

namespace kelo::parsers::dac {

namespace {

using namespace kelo::parsers::stream;

constexpr UINT kIdsResultUnknown = 20603;

}  // namespace

const StreamRecordSpec& RecordSpec() { return kPrintedTextRecord; }

// The serial line counts too, so a printout whose header line was lost is still recorded.
bool DacFamily::StartsCycle(CToken* token) {
  const CTokenDacInfo* info = AsInfo(token);
  return info != nullptr && (info->GetLineType() == kLineHeader || info->GetLineType() == kLineSerial);
}

int CStateRecordingDac::GetTimeout(CComParser*) const {
  return (recording_flags_ & kResultSeen) != 0 ? kTimeoutAfterResultMs : kTimeoutMs;
}

bool CStateRecordingDac::CreateProcess(CComParser* parser) {
  // Taken before the base call, which may fill cycle_: a further call for the same cycle must not
  // put the fall-back text over a result already read.
  const bool fresh = !cycle_;
  if (!CStatePrintoutRecording::CreateProcess(parser)) return false;
  if (fresh) result_ = kelo::text::FromUtf16(kelo::com::LoadString(kIdsResultUnknown), 1252);
  return true;
}

CStatePtr CStateRecordingDac::OnOtherLine(CComParser* parser, IUnknown* host, const CTokenStream& line) {
  // Before the result an empty line is part of the printout; afterwards a line of nothing but
  // blanks ends it too.
  if ((recording_flags_ & kResultSeen) != 0 && Trimmed(line.GetText()).empty()) return Finish(parser, host);
  return {};
}

CStatePtr CStateRecordingDac::OnLine(CComParser* parser, IUnknown* host, CTokenDacInfo& token) {
  const LineType type = token.GetLineType();
  const bool result_seen = (recording_flags_ & kResultSeen) != 0;
  // The header that follows a result belongs to the next record, so it is the one line kept out of
  // this text.
  if (type != kLineHeader || !result_seen) cycle_->AddLine(token.GetText().c_str(), false);
  const CProcessValueMap& values = token.Values();
  switch (type) {
    case kLineHeader:
      if (!result_seen) break;
      // The next printout's header: it goes on to start the next cycle.
      keep_tokens_ = true;
      return Finish(parser, host);
    case kLineSerial:
      if (const VARIANT* serial = values.Find(kSerialNumber)) cycle_->SetDeviceId(*serial);
      break;
    case kLineCycleNumber:
      if (const VARIANT* number = values.Find(kCycleNumber)) cycle_->SetCycleCounter(*number);
      break;
    case kLineProgram:
      if (const VARIANT* name = values.Find(kProgramName)) cycle_->SetProgramName(*name, false);
      break;
    case kLineDateMonthFirst:
    case kLineDateDayFirst: marks_.AddMarkFromMap(&values, type, pdmStart | pdmEnd | pdmDate); break;
    case kLineTimeOfDay:
      marks_.AddMarkFromMap(&values, type, pdmNoEmpty | pdmStart | pdmEnd | pdmTime);
      // The first time line writes the start, together with the date marked before it; later time
      // lines leave the written start alone.
      if ((recording_flags_ & kStartWritten) == 0) {
        cycle_->SetStartDateTime(marks_.GetValue(pdmStart));
        recording_flags_ |= kStartWritten;
      }
      break;
    // These lines only supply end marks; the end is read from marks_ once, in Finish.
    case kLineEndTime:
    case kLineRowDecimal:
    case kLineRowCommas:
    case kLineRowTime:
    case kLineRowTimeFirst: marks_.AddMarkFromMap(&values, type, pdmNoEmpty | pdmEnd | pdmTime); break;
    case kLineSucceeded:
      cycle_->SetSucceeded(true);
      [[fallthrough]];
    case kLineFailed:
      SetResultText(std::string(Trimmed(token.GetText())));
      recording_flags_ |= kResultSeen;
      break;
    case kLineCycleEnd: {
      marks_.AddMarkFromMap(&values, kClosingTime, pdmNoEmpty | pdmEnd | pdmTime);
      const std::u16string closing = values.GetText(kClosingText);
      SetResultText(std::string(Trimmed(kelo::text::FromUtf16(closing, 1252))));
      // Without OK the closing text, such as "Door open", is kept as the result, but this line
      // does not set kResultSeen: recording goes on, and the time-out is not shortened.
      if (values.GetByte(kEndedWell) != 0) {
        cycle_->SetSucceeded(true);
        return Finish(parser, host);
      }
      break;
    }
    default: break;
  }
  return {};
}

// An empty text leaves the fall-back or the earlier result in place.
void CStateRecordingDac::SetResultText(const std::string& text) {
  if (!text.empty()) result_ = text;
}

CStatePtr CStateRecordingDac::Finish(CComParser* parser, IUnknown* host) {
  if (cycle_) {
    // Reached with the flag clear when no time line came; the start then rests on whatever marks
    // there are.
    if ((recording_flags_ & kStartWritten) == 0) {
      cycle_->SetStartDateTime(marks_.GetValue(pdmStart));
      recording_flags_ |= kStartWritten;
    }
    if ((recording_flags_ & kEndWritten) == 0) {
      cycle_->SetEndDateTime(marks_.GetValue(pdmEnd));
      recording_flags_ |= kEndWritten;
    }
    if (!result_.empty()) cycle_->SetResult(result_.c_str());
  }
  return EndCycle(parser, host);
}

CStatePtr CStateRecordingDac::OnRequest(CComParser* parser, IUnknown* host, const VARIANT& hint, const VARIANT&,
                                        VARIANT*) {
  if (!cycle_ || hint.vt != VT_I4 || hint.lVal != kHintEndCycle) return {};
  return Finish(parser, host);
}

}  // namespace kelo::parsers::dac
