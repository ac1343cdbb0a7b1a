/*
 * Follows a cycle from its first info line to its end line or a timeout. The connected state
 * remembers the newest file token and lets an info token start the recording. The recording state
 * then turns info tokens into header values, data tokens into samples and stages, and text lines
 * into the kept text. Each file name sets the flags that say whether what follows belongs to the
 * cycle and whether its text is kept, so a name has to be handled before its lines. Start and end
 * are worked out from marks gathered in duration_.
 */
#include "parsers/melag_netbox/states_melag_netbox.h"

#include <algorithm>
#include <cstdio>

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/text/string_helpers.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/store_device.h"
#include "parsers/melag_netbox/melag_netbox_family.h"
#include "parsers/melag_netbox/token_melag_netbox.h"
#include "parsers/melag_stream/melag_family.h"
#include "parsers/stream/line_text.h"
#include "parsers/stream/line_units.h"
#include "parsers/zero_value/store_calculated_value_zero.h"
#include "record_format/calculated_values.h"
#include "record_format/section_table.h"

namespace kelo::parsers::melag_netbox {

using kelo::corelib::CStringHelpers;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::melag_stream;
using namespace kelo::parsers::stream;

constexpr stream::StreamRecordSpec kRecord = melag_stream::RecordSpec(kSensors, true);

// Phase codes of the sterilisation phase.
constexpr ULONG kSterilisationPhases[] = {5, 31, 240};

// A name without a dot is its own base, because substr takes npos as "to the end".
std::string BaseOf(const std::string& name) { return name.substr(0, name.find('.')); }

// The text between the first and the second "." of a name.
std::string ExtensionOf(const std::string& name) {
  // "A12.DEG.1" gives "DEG"; a name without a dot gives an empty extension.
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos) return {};
  const std::size_t next = name.find('.', dot + 1);
  return name.substr(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1);
}

}  // namespace

const stream::StreamRecordSpec& RecordSpec() { return kRecord; }

bool CStateConnectedMelag::AcceptToken(CComParser*, IUnknown*, CToken* token) {
  if (token == nullptr) return false;
  if (token->GetKind() == kKindFile) {
    // A file token alone starts nothing; it is only kept so that the next info token can be tied
    // to its file.
    file_ = token;
    return false;
  }
  if (token->GetKind() != kKindInfo || !file_) return false;
  const VARIANT* name = file_->GetValues()->Find(kName);
  if (name == nullptr || name->vt != VT_BSTR || TextOf(name).find(".STA") != std::string::npos) return false;
  // The recording state has not seen the file token, so the name travels with the info token,
  // where OnInfo looks for it first. The cast relies on the kind checked above.
  static_cast<CTokenMelagInfo*>(token)->SetFileName(*name);
  return true;
}

CStatePtr CStateConnectedMelag::NextStateOnTimeout(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateDisconnectedMelag>();
}

CStatePtr CStateConnectedMelag::NextStateRecording(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateRecordingMelag>();
}

int CStateRecordingMelag::GetTimeout(CComParser*) const {
  // Either the box itself or the option bit asks for the long timeout: 0x401 is a two-sensor box
  // with long cycles.
  const bool long_cycles = ModelByteOf(model_word_) == kModelLongCycles || (model_word_ & kModelLongCyclesBit) != 0;
  return long_cycles ? kLongRecordingTimeoutMs : kRecordingTimeoutMs;
}

CStatePtr CStateRecordingMelag::OnEnter(CComParser* parser, IUnknown* host, CToken* token) {
  CStatePtr answer = CStateRecording::OnEnter(parser, host, token);
  // A negative number has its high bits set and would switch options on, so it counts as 0.
  if (entered_ && parser != nullptr) model_word_ = std::max<LONG>(parser->GetModelVariant(), 0);
  return answer;
}

CStatePtr CStateRecordingMelag::OnTimeout(CComParser* parser, IUnknown* host) {
  // A cycle that falls silent without its end line is closed as failed, with whatever start and
  // end can be worked out by then.
  if (cycle_) {
    cycle_->SetSucceeded(false);
    WriteStart();
    WriteEnd();
  }
  return EndCycle(parser, host);
}

CStatePtr CStateRecordingMelag::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedMelag>();
}

bool CStateRecordingMelag::CreateProcess(CComParser* parser) {
  if (!cycle_) cycle_ = MakeManaged<stream::CProcessStream>(parser, kRecord, kSterilizerCycle);
  return static_cast<bool>(cycle_);
}

CStatePtr CStateRecordingMelag::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  if (token == nullptr || !cycle_) return {};
  auto& line = static_cast<CTokenStream&>(*token);
  switch (token->GetKind()) {
    case kKindInfo: OnInfo(*token); return {};
    case kKindData: OnDataToken(*token); return {};
    case kKindText:
      if ((recording_flags_ & kKeepText) != 0) cycle_->AddLine(Converted(line.GetText()).c_str(), false);
      return {};
    case kKindEnd: {
      // The end line is kept even where the flags drop other text. It closes the cycle only if its
      // file belongs to it; otherwise the recording goes on.
      cycle_->AddLine(Converted(line.GetText()).c_str(), false);
      if ((recording_flags_ & kInCycle) == 0) return {};
      WriteEnd();
      cycle_->SetResult(ModuleText(cycle_->GetSucceeded() ? IDS_PARAMETERS_FULFILLED : IDS_PARAMETERS_NOT_FULFILLED));
      return EndCycle(parser, host);
    }
    case kKindFile: OnFileName(token->GetValues()->Find(kName)); return {};
    default: return {};
  }
}

void CStateRecordingMelag::OnInfo(CToken& token) {
  const CProcessValueMap& values = *token.GetValues();
  // Must come first: it sets the flags that the next check and Converted depend on.
  OnFileName(values.Find(kFileName));
  const VARIANT* code = values.Find(kInfoCode);
  if ((recording_flags_ & kInCycle) == 0 || code == nullptr || code->vt != VT_UI2) return;
  auto text = [&](InfoKey key) { return Converted(TextOf(values.Find(key))); };
  switch (code->uiVal) {
    case 15:
      if (values.Find(kProgramName) != nullptr) cycle_->SetProgramName(text(kProgramName).c_str(), false);
      break;
    case 20:
      if (values.Find(kProgramSuffix) != nullptr) cycle_->SetProgramName(text(kProgramSuffix).c_str(), true);
      break;
    case 25:
      if (const VARIANT* date = values.Find(kStartDate)) {
        // Date and time arrive in separate info lines, codes 25 and 65. Each adds its mark and
        // tries to write the start, and WriteStart does nothing until both halves are there, so
        // their order does not matter.
        duration_.AddMark(*date, pdmStart | pdmEnd | pdmDate | pdmNoEmpty);
        WriteStart();
      }
      break;
    case 65:
      if (const VARIANT* time = values.Find(kStartTime)) {
        duration_.AddMark(*time, pdmStart | pdmEnd | pdmTime | pdmNoEmpty);
        WriteStart();
      }
      break;
    case 35:
      if (const VARIANT* counter = values.Find(kCycleCounter)) cycle_->SetCycleCounter(*counter);
      break;
    case 80:
      if (values.Find(kSerialNumber) != nullptr) cycle_->SetDeviceId(text(kSerialNumber).c_str());
      break;
    case 140:
      if (const VARIANT* fulfilled = values.Find(kParametersFulfilled)) cycle_->SetFlagValue(*fulfilled);
      break;
    case 158:
      if (const VARIANT* a0 = values.Find(kA0Value)) WriteA0(*a0);
      break;
    default: break;
  }
}

void CStateRecordingMelag::OnFileName(const VARIANT* value) {
  const std::string name = Upper(TextOf(value));
  if (name.empty()) return;
  const bool one_cycle = ModelByteOf(model_word_) == kModelOneCycle;
  // The first name fixes the cycle's base. After "0012.GPD", the file "0012.DEG" belongs to it,
  // while "0013.GPD" clears kInCycle and its data is passed over until a matching name returns.
  // For the one-cycle box no name is stored, so every file is accepted.
  if (file_name_.empty()) {
    if (!one_cycle) file_name_ = name;
    recording_flags_ |= kInCycle;
  } else if (one_cycle || BaseOf(name) == BaseOf(file_name_)) {
    recording_flags_ |= kInCycle;
  } else {
    recording_flags_ &= ~kInCycle;
  }
  // Set again for each name, so a file whose text was dropped does not silence the next one.
  recording_flags_ |= kKeepText;
  if ((model_word_ & kModelTextByExtension) == 0) return;
  const std::string extension = ExtensionOf(name);
  if (extension == "GPD" || extension == "STA") recording_flags_ &= ~kKeepText;
  // The text of such a file is not kept, but kTextFile still lets Converted decode the values read
  // from it.
  if (extension == "DEG") recording_flags_ = (recording_flags_ & ~kKeepText) | kTextFile;
  if (extension == "DEM") recording_flags_ |= kTextFile;
}

void CStateRecordingMelag::OnDataToken(CToken& token) {
  const VARIANT* elapsed = token.GetValues()->Find(kElapsedTime);
  if ((recording_flags_ & kInCycle) == 0 || elapsed == nullptr || elapsed->vt != VT_DATE) return;
  // An elapsed time the time line cannot hold is as unreadable as a missing one.
  const std::optional<ULONG> at = SampleTime(elapsed->date);
  if (!at) return;
  // The sample has to be added before the stage is set, because SetStage ties the stage's start to
  // the newest sample.
  cycle_->AddSampleAt(static_cast<CTokenStream&>(token).Samples(), *at);
  duration_.AddMark(*elapsed, pdmSpan);
  ULONG stage = kStageRunning;
  const VARIANT* phase = token.GetValues()->Find(kPhaseCode);
  // A phase outside the table counts as before or after sterilisation by the stage last set: the
  // phases 1, 31, 1 give pre-treatment, sterilisation, post-treatment. This relies on the stage
  // numbers rising in that order. Two-sensor boxes and lines without a phase code stay at
  // kStageRunning.
  if (ModelByteOf(model_word_) != kModelTwoSensors && phase != nullptr && phase->vt == VT_UI4) {
    const bool sterilising = std::find(std::begin(kSterilisationPhases), std::end(kSterilisationPhases),
                                       phase->ulVal) != std::end(kSterilisationPhases);
    stage = sterilising ? kStageSterilisation : last_stage_ < kStageSterilisation ? kStagePreTreatment
                                                                                 : kStagePostTreatment;
  }
  last_stage_ = stage;
  cycle_->SetStage(stage, CProcess::StageStart::kWithNewestSample);
}

// The device reports the value itself: it goes into the record's entry
// through the lethality writer, which creates nothing.
void CStateRecordingMelag::WriteA0(const VARIANT& value) {
  CStoreDevice* device = cycle_->GetRecordDevice();
  if (device == nullptr) return;
  namespace format = kelo::record_format;
  CKeloStorage section = device->GetStorage(format::SectionClass(format::calculated_values::kSection));
  // A missing section yields an empty storage, so the one check below covers both a missing
  // section and a missing entry.
  CKeloStorage entry = section.IsValid() ? section.GetStorage("CalculatedValue01") : CKeloStorage();
  if (!entry.IsValid()) return;
  CComVariant number;
  // A value that cannot be converted to a double leaves the entry as it was.
  if (FAILED(number.ChangeType(VT_R8, &value))) return;
  CManagedObjectPtr<CStoreCalculatedValueZeroA> writer = MakeManaged<CStoreCalculatedValueZeroA>(entry);
  writer->SetValue(number.dblVal);
}

void CStateRecordingMelag::WriteStart() {
  if (duration_.Start().IsComplete()) cycle_->SetStartDateTime(duration_.GetValue(pdmStart));
}

void CStateRecordingMelag::WriteEnd() {
  // The date and time marks count for the start and the end alike, and the samples add the elapsed
  // span, so a complete start is the condition here too.
  if (duration_.Start().IsComplete()) cycle_->SetEndDateTime(duration_.GetValue(pdmEnd));
}

std::string CStateRecordingMelag::Converted(const std::string& text) const {
  // Text is decoded only if the box sends UTF-8 and the current file is kept or marked as a text
  // file; otherwise the bytes pass unchanged.
  if ((model_word_ & kModelUtf8Text) == 0 || (recording_flags_ & (kKeepText | kTextFile)) == 0) return text;
  return CStringHelpers::FromUtf8(text.c_str()).GetString();
}

}  // namespace kelo::parsers::melag_netbox
