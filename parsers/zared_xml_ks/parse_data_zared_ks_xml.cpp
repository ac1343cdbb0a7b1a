/*
 * Turns the element events of the KS documents into record tokens. The tag stack gives the path
 * and the tag map its id; device values go to info_, cycle values to block_, and then the curve
 * and protocol objects get the same event. A start time opens the record in StartRecord, and
 * EndRecord closes it, called either at a closing root or from TakeCycleId. ResetRecord then
 * empties block_ and the flags, while info_ lives on. A cycle's id has to come before its start
 * time, since a differing id ends whatever record is open.
 */
#include "parsers/zared_xml_ks/parse_data_zared_ks_xml.h"

#include "platform/corelib/date_time/date_time_helpers.h"
#include "parsers/framework/token_value.h"
#include "parsers/zared_xml_ks/parser_strings.h"
#include "platform/atl/coledatetime.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::zared_ks {

using kelo::corelib::CDateTimeHelpers;
namespace {

constexpr std::int64_t kResultSucceeded = 15;
constexpr const char* kProgramTypeSeparator = " (";

}  // namespace

// Both process objects keep references to this token queue, tags_ and block_, so these members
// must stay declared ahead of them.
CParseDataZaredKsXml::CParseDataZaredKsXml(const CComParserExt* parser)
    : CParseDataXmlExt(xml_input::kXmlSkipUtf8Bom),
      parser_(parser),
      graphic_(*this, tags_, block_),
      protocol_(*this, tags_, block_) {
  ResetRecord();
}

void CParseDataZaredKsXml::SetLog(CParserLog* log) {
  CParseDataXmlExt::SetLog(log);
  log_ = log;
  graphic_.SetLog(log);
  protocol_.SetLog(log);
}

// Leaves stack_ and info_ alone: a record can end in the middle of a document, whose path must
// stay right, and the device data serves the next record too.
void CParseDataZaredKsXml::ResetRecord() {
  flags_ = 0;
  block_.Clear();
  graphic_.Reset();
  protocol_.Reset();
}

bool CParseDataZaredKsXml::OnElementStart(const std::string& name, const Attributes& attributes) {
  stack_.Push(name);
  const std::string path = stack_.GetPath();
  graphic_.OnElementStart(path, attributes);
  protocol_.OnElementStart(path, attributes);
  return true;
}

void CParseDataZaredKsXml::TakeCycleId(const std::string& text) {
  const std::string id = Trimmed(text);
  // The same id again, as in further curve pages or the protocol of the cycle, continues the open
  // record.
  if (id == info_.Get(tags_.GetPath(kTagCycleId))) return;
  EndRecord(true);
  info_.Set(tags_.GetPath(kTagCycleId), id);
}

bool CParseDataZaredKsXml::OnElementText(const std::string& text) {
  // Empty text never reaches the maps or the process objects, so it cannot wipe a value already
  // stored.
  if (text.empty()) return true;
  const std::string path = stack_.GetPath();
  const int id = tags_.GetId(path);
  if (id >= kTagSerialNumber && id <= kTagLastSoftware) {
    info_.SetIfNotEmpty(path, text);
  } else {
    switch (id) {
      case kTagGraphicId:
      case kTagBlockId:
        // The new cycle's id belongs to its own record, not the one it ends.
        TakeCycleId(text);
        // Stored only after TakeCycleId, whose reset of the record would clear it from block_
        // again.
        block_.SetIfNotEmpty(path, text);
        break;
      case kTagGraphicState:
      case kTagBlockState:
      case kTagGraphicEnd:
      case kTagBlockEnd:
      case kTagResultCode:
      case kTagResultText:
      case kTagResultSprayArms:
      case kTagResultPressure:
      case kTagResultA0:
      case kTagResultConductivity:
        block_.Set(path, text);
        break;
      case kTagGraphicStart:
      case kTagBlockStart:
        block_.Set(path, text);
        StartRecord();
        break;
      case kTagProgramText:
        // Only the first program text of a record counts; ResetRecord clears the flag for the next
        // one.
        if ((flags_ & kProgramTaken) == 0) {
          block_.SetIfNotEmpty(path, text);
          block_.Merge(info_);
          UpdateProgramName();
          flags_ |= kProgramTaken;
        }
        break;
      case kTagProgramType:
      case kTagFreeProgramName:
        block_.SetIfNotEmpty(path, text);
        // Type and free name may follow the program text, so the name is built and sent anew with
        // each.
        UpdateProgramName();
        break;
      default:
        break;
    }
  }
  graphic_.OnElementText(path, text);
  protocol_.OnElementText(path, text);
  return true;
}

bool CParseDataZaredKsXml::OnElementEnd(const std::string&) {
  // The path must be read before the Pop below, while the closing element is still on the stack.
  const std::string path = stack_.GetPath();
  graphic_.OnElementEnd(path);
  protocol_.OnElementEnd(path);
  switch (tags_.GetId(path)) {
    case kTagInfo:
      FlushToken();
      break;
    case kTagGraphic:
    case kTagBlock:
      FlushToken();
      if (graphic_.IsFinished() && protocol_.IsFinished()) EndRecord(false);
      break;
    default:
      break;
  }
  stack_.Pop();
  // The closed root has left the stack empty; a document that queued nothing gets its one token
  // here.
  if (stack_.IsEmpty() && GetQueuedCount() == 0) EmitBool(tvkNop, false);
  return true;
}

void CParseDataZaredKsXml::StartRecord() {
  // Curve and protocol each bring a start time; the second finds the record open and changes
  // nothing.
  if ((flags_ & kOpen) != 0) return;
  graphic_.SetMode(parser_ != nullptr ? parser_->ReadDeviceSubtype() : -1);
  FlushToken();
  EmitValue(CTokenValueRunning(false));
  EmitValue(CTokenValueRunning(true));
  std::string start = Value(kTagGraphicStart);
  if (start.empty()) start = Value(kTagBlockStart);
  COleDateTime time = start.empty() ? COleDateTime() : CDateTimeHelpers::ParseCompactDateTime(start.c_str());
  if (!start.empty() && time.GetStatus() == COleDateTime::valid) {
    AddValue(CTokenValueDate(time.m_dt, tvkDateTimeStart));
  } else if (log_ != nullptr) {
    log_->Report("Zared KS: the start time \"" + start + "\" cannot be read; the record keeps none");
  }
  const std::string cycle = info_.Get(tags_.GetPath(kTagCycleId));
  if (!cycle.empty()) AddValue(CTokenValueCycleCounter(cycle.c_str()));
  AddValue(CTokenValueDeviceId(info_.Get(tags_.GetPath(kTagSerialNumber)).c_str(), CP_THREAD_ACP));
  FlushToken();
  flags_ |= kOpen;
}

void CParseDataZaredKsXml::EndRecord(bool byNewCycle) {
  if ((flags_ & kOpen) == 0) return;
  // Decided before ResetRecord empties block_. A cycle whose result code has already come counts
  // as ended normally, even if a new id closes it.
  const bool interrupted = byNewCycle && Value(kTagResultCode).empty();
  if ((flags_ & kClosingQueued) == 0) {
    // The process objects see block_ but not info_, so the device values must be merged before
    // their Finish.
    block_.Merge(info_);
    protocol_.Finish();
    graphic_.Finish();
    QueueSoftwareInfo();
    flags_ |= kClosingQueued;
  }
  const std::string result = interrupted ? Text(kIdsInterrupted) : Value(kTagResultText);
  if (!result.empty()) AddValue(CTokenValueResult(result.c_str(), CP_THREAD_ACP));
  const std::string code = Value(kTagResultCode);
  // Sent for every record: code "15" gives true, another code, none at all or an interruption
  // gives false.
  AddValue(CTokenValueSucceeded(!interrupted && !code.empty() && ReadInteger(code) == kResultSucceeded));
  FlushToken();
  EmitValue(CTokenValueRunning(false));
  ResetRecord();
}

// The free name wins over the program text. The finished name is kept under a key of its own, so a
// rebuild starts from the plain parts and never adds the suffix twice. A missing type reads as 0
// and adds none.
void CParseDataZaredKsXml::UpdateProgramName() {
  std::string name = Value(kTagFreeProgramName);
  if (name.empty()) name = Value(kTagProgramText);
  if (name.empty()) return;
  switch (ReadInteger(Value(kTagProgramType))) {
    case 1: name += kProgramTypeSeparator + Text(kIdsLaboratory) + ")"; break;
    case 2: name += kProgramTypeSeparator + Text(kIdsValidation) + ")"; break;
    default: break;
  }
  EmitValue(CTokenValueProgramName(name.c_str(), CP_THREAD_ACP));
  SetValue(kTagProgramName, name);
}

void CParseDataZaredKsXml::QueueSoftwareInfo() {
  std::string text;
  for (int id = kTagFirstSoftware; id <= kTagLastSoftware; ++id) {
    const std::string value = info_.Get(tags_.GetPath(id));
    if (value.empty()) continue;
    // Labels are found by distance: id 3 takes the first, id 18 the one 15 further, so the string
    // table must keep them in tag order.
    text += Text(kIdsFirstSoftwareLabel + static_cast<unsigned>(id - kTagFirstSoftware)) + value + "\n";
  }
  if (text.empty()) return;
  EmitValue(CTokenValueText(("\n" + std::string(30, '-')).c_str(), 0, CP_THREAD_ACP));
  EmitValue(CTokenValueText(text.c_str(), 0, CP_THREAD_ACP));
}

}  // namespace kelo::parsers::zared_ks
