/*
 * Turns the classified lines of a printout into one cycle record. A separator token opens the
 * cycle; OnLine then adds each line to the record's text, takes values from the labelled lines and
 * counts separators until a closing line is due. Closing line, time-out and request meet in
 * Finish, which writes the collected start and end before it ends the cycle.
 */
#include "parsers/melag_text/states_mex.h"

#include <string>
#include <string_view>

#include "platform/atl/ccomvariant.h"
#include "platform/contracts/parser_interfaces.h"
#include "parsers/stream/stream_values.h"

namespace kelo::parsers::melag_text {

namespace {

using namespace kelo::parsers::stream;

// The closing line's second word, the whole line when it has one word.
std::string DeviceIdOf(const std::string& text) {
  const std::string_view line = Trimmed(text);
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return std::string(line);
  // For "Nr.  40731 X" the rest starts at the first blank, loses the run of blanks and is cut at
  // the next one, which leaves "40731".
  std::string_view rest = line.substr(blank);
  rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
  return std::string(rest.substr(0, rest.find(' ')));
}

}  // namespace

const StreamRecordSpec& RecordSpec() { return kPrintedTextRecord; }

bool MexFamily::StartsCycle(CToken* token) {
  const CTokenMexInfo* info = AsInfo(token);
  return info != nullptr && info->GetLineKind() == kLineSeparator;
}

CStatePtr CStateRecordingMex::OnLine(CComParser* parser, IUnknown* host, CTokenMexInfo& token) {
  cycle_->AddLine(token.GetText().c_str(), false);
  // An empty line only feeds the paper: it neither names the device nor
  // stands between the last separator and the closing line.
  if (Trimmed(token.GetText()).empty()) return {};
  const CProcessValueMap& values = token.Values();
  // Saved before it is overwritten: the closing test below needs the kind of the line before this
  // one.
  const int previous = previous_kind_;
  previous_kind_ = token.GetLineKind();
  switch (token.GetLineKind()) {
    case kLineSeparator: ++separators_; break;
    case kLineBatchNumber:
      // A label whose text could not be read has no value, and the record then keeps what it had.
      if (const VARIANT* number = values.Find(kBatchNumber)) cycle_->SetCycleCounter(*number);
      break;
    case kLineProgram:
      if (const VARIANT* name = values.Find(kProgramName)) cycle_->SetProgramName(*name, false);
      break;
    // Marked for both start and end, because the time lines carry a time of day without a date.
    case kLineDate: marks_.AddMarkFromMap(&values, kDate, pdmStart | pdmEnd | pdmDate); break;
    case kLineStartTime: marks_.AddMarkFromMap(&values, kTimeOfDay, pdmStart | pdmEnd | pdmTime); break;
    case kLineEndTime: marks_.AddMarkFromMap(&values, kTimeOfDay, pdmEnd | pdmTime); break;
    case kLineElapsedTime: marks_.AddMarkFromMap(&values, kElapsedTime, pdmSpan); break;
    case kLineVerdict: cycle_->SetSucceeded(true); break;
    case kLineOther:
      // Five separators alone do not close the printout. If a date line follows the fifth,
      // previous_kind_ becomes kLineDate, so a plain line after it does not close either; another
      // separator must come first.
      if (separators_ >= kSeparatorsBeforeClosing && previous == kLineSeparator) {
        cycle_->SetDeviceId(DeviceIdOf(token.GetText()).c_str());
        return Finish(parser, host);
      }
      break;
    default: break;
  }
  return {};
}

CStatePtr CStateRecordingMex::Finish(CComParser* parser, IUnknown* host) {
  cycle_->SetStartDateTime(marks_.GetValue(pdmStart));
  cycle_->SetEndDateTime(marks_.GetValue(pdmEnd));
  return EndCycle(parser, host);
}

CStatePtr CStateRecordingMex::OnTimeout(CComParser* parser, IUnknown* host) {
  // Finish dereferences cycle_, so without a cycle the marks are skipped.
  if (!cycle_) return EndCycle(parser, host);
  return Finish(parser, host);
}

CStatePtr CStateRecordingMex::OnRequest(CComParser* parser, IUnknown* host, const VARIANT& hint, const VARIANT&,
                                        VARIANT*) {
  // The type is tested before lVal is read, since a VARIANT of another type holds other data
  // there.
  if (!cycle_ || hint.vt != VT_I4 || hint.lVal != kHintEndCycle) return {};
  return Finish(parser, host);
}

}  // namespace kelo::parsers::melag_text
