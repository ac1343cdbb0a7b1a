/*
 * Turns the XML events of a report into the tokens of one record. Open elements are kept on a
 * stack whose path maps to an id; that id opens or closes the report, chooses the section reader,
 * or is handed to the current one. The readers are built on one shared token holder, from which
 * PopToken takes what has been released. Opening pushes and closing pops, so the two must stay
 * balanced.
 */
#include "parsers/steelco_datalive/token_assembly_steelco_datalive.h"

#include "parsers/framework/token_value.h"
#include "parsers/xml_input/xml_fault_log.h"

namespace kelo::parsers::steelco_datalive {
namespace {

constexpr const char* kRootName = "Logger_Report";

}  // namespace

CTokenAssemblySteelcoDataLive::CTokenAssemblySteelcoDataLive(CComParser* parser) : CTokenAssemblyXml(parser) {}

// A samples reader takes the log when it is made, so one that already exists keeps the earlier
// log.
void CTokenAssemblySteelcoDataLive::SetLog(CParserLog* log) {
  CTokenAssemblyXml::SetLog(log);
  report_.SetHelperLog(log);
  log_ = log;
}

bool CTokenAssemblySteelcoDataLive::Feed(const char* bytes, std::size_t length) {
  const xml_input::FeedReport report = GetInput().Feed(bytes, length);
  xml_input::LogFaults(report, log_);
  // Whatever the parser resumed at, the open report may have lost or
  // misplaced elements: it is not recorded.
  if (report_open_ && report.faults > faults_before_report_) report_damaged_ = true;
  // The count starts anew with each feed; a baseline of 2 carried over would hide the first two
  // faults of the next one.
  faults_before_report_ = 0;
  return true;
}

CTokenPtr CTokenAssemblySteelcoDataLive::PopToken() {
  CTokenPtr token = CTokenAssemblyXml::PopToken();
  return token ? token : report_.TakeReleased();
}

void CTokenAssemblySteelcoDataLive::Reset() {
  if (report_open_) DropReport("the parser was reset");
}

bool CTokenAssemblySteelcoDataLive::OnReset() {
  if (report_open_) DropReport("its document ended before it");
  // Elements of the abandoned document will not be closed any more. Left on the stack, they would
  // prefix the next root's path and it would not be recognised.
  stack_.Clear();
  return true;
}

bool CTokenAssemblySteelcoDataLive::OnTagOpen(const std::string& name, const Attributes& attributes) {
  // A namespace prefix of the root is dropped; one of a child is not.
  const std::size_t root = name.find(kRootName);
  stack_.Push(root == std::string::npos ? name : name.substr(root));
  const int id = tags_.GetId(stack_.GetPath());
  if (id == kTagReport) {
    OpenReport();
  } else if (IsSectionRoot(id) && report_open_) {
    // Entered before the event is passed on, so the reader also sees the opening tag of its own
    // section.
    EnterSection(id);
  }
  if (current_ != nullptr && ReachesSections(id)) current_->OnTagOpen(id, attributes);
  return true;
}

bool CTokenAssemblySteelcoDataLive::OnText(const std::string& text) {
  if (current_ == nullptr) return true;
  const int id = tags_.GetId(stack_.GetPath());
  if (ReachesSections(id)) current_->OnText(id, text);
  return true;
}

bool CTokenAssemblySteelcoDataLive::OnTagClose(const std::string& /*name*/) {
  const int id = tags_.GetId(stack_.GetPath());
  // Has to run before the branches below, which take the current reader away, and before the pop,
  // which changes the path.
  if (current_ != nullptr && ReachesSections(id)) current_->OnTagClose(id);
  if (id == kTagReport) {
    CloseReport();
  } else if (IsSectionRoot(id)) {
    current_ = nullptr;
  }
  stack_.Pop();
  return true;
}

// Has to name the same ids as SectionFor; one listed only here would select no reader and its
// section would be skipped.
bool CTokenAssemblySteelcoDataLive::IsSectionRoot(int id) {
  switch (id) {
    case kTagInfo:
    case kTagHeader:
    case kTagSamples:
    case kTagSamples4D:
    case kTagEvents:
    case kTagConsumptions:
      return true;
    default:
      return false;
  }
}

void CTokenAssemblySteelcoDataLive::OpenReport() {
  if (report_open_) DropReport("the next report began before it ended");
  ReleaseSections();
  report_open_ = true;
  report_damaged_ = false;
  faults_before_report_ = GetInput().GetFaultsInFeed();
  // The first ends a cycle the engine may still be recording.
  report_.EmitValue(CTokenValueRunning(false));
  report_.EmitValue(CTokenValueRunning(true));
}

void CTokenAssemblySteelcoDataLive::CloseReport() {
  // The closing tag of a report that was already dropped can still arrive and must not end a
  // record.
  if (!report_open_) return;
  // The flag covers faults of earlier feeds; the count covers the running feed, whose result Feed
  // has not yet seen.
  if (report_damaged_ || GetInput().GetFaultsInFeed() > faults_before_report_) {
    DropReport("its XML is broken");
    return;
  }
  if (samples_) {
    // Finish releases the held tokens itself, ahead of the samples. It reads the stages out of the
    // events reader, so the sections may be released only afterwards.
    samples_->Finish(events_ ? events_->Stages() : nullptr);
  } else {
    report_.Release();
  }
  report_.ReleaseValue(CTokenValueRunning(false));
  report_open_ = false;
  ReleaseSections();
}

void CTokenAssemblySteelcoDataLive::DropReport(const char* why) {
  if (log_ != nullptr) log_->Report(std::string("Steelco DataLive: a report was dropped unrecorded: ") + why);
  report_.Drop();
  report_open_ = false;
  report_damaged_ = false;
  // With no current reader and no open report, further elements are ignored until the next root
  // opens.
  ReleaseSections();
}

void CTokenAssemblySteelcoDataLive::ReleaseSections() {
  // Points into one of the readers below, so it is cleared along with them.
  current_ = nullptr;
  info_.reset();
  header_.reset();
  samples_.reset();
  events_.reset();
  consumptions_.reset();
}

void CTokenAssemblySteelcoDataLive::EnterSection(int id) { current_ = SectionFor(id); }

CSteelcoData* CTokenAssemblySteelcoDataLive::SectionFor(int id) {
  switch (id) {
    case kTagInfo:
      if (!info_) info_ = std::make_unique<CSteelcoDataInfo>(report_);
      return info_.get();
    case kTagHeader:
      if (!header_) header_ = std::make_unique<CSteelcoDataHeader>(report_);
      return header_.get();
    case kTagSamples:
    // Both sample sections share one reader, which lets their values merge at equal times.
    case kTagSamples4D:
      if (!samples_) samples_ = std::make_unique<CSteelcoDataSamples>(report_, log_);
      return samples_.get();
    case kTagEvents:
      if (!events_) events_ = std::make_unique<CSteelcoDataEvents>(report_);
      return events_.get();
    case kTagConsumptions:
      if (!consumptions_) consumptions_ = std::make_unique<CSteelcoDataConsumptions>(report_);
      return consumptions_.get();
    default:
      return nullptr;
  }
}

}  // namespace kelo::parsers::steelco_datalive
