// The request frames of the TecnoGaz Aura protocol and their paging.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/corelib/date_time/date_time_helpers.h"
#include "platform/sys/clock.h"
#include "protocols/http/request_values.h"
#include "protocols/tecnogaz_aura/frame_tecnogaz_aura.h"

namespace kelo::tecnogaz {

using kelo::corelib::CDateTimeHelpers;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::protocols::CBuffer;
using kelo::protocols::CFrameBase;
using kelo::protocols::Complete;
using kelo::protocols::Failed;
using kelo::protocols::GaveUp;
using kelo::protocols::NothingToSend;
using kelo::protocols::Sent;

namespace {

class CFrameTecnoGazAuraIdle final : public CFrameTecnoGazAura {
 public:
  using CFrameTecnoGazAura::CFrameTecnoGazAura;
  // A pause: the request counts as written, and nothing goes out.
  bool BuildRequest(VARIANT*) override { return true; }
  // Plans again after the pause, so settings or a list that came due meanwhile are noticed here.
  // The retry back-off is left untouched, since an idle frame asks for nothing.
  CManagedObjectPtr<CFrameBase> NextFrame(int outcome) override {
    if (outcome == GaveUp || outcome == NothingToSend) return nullptr;
    return CFactoryFramesTecnoGazAura::SelectNext(&Work());
  }
};

class CFrameTecnoGazAuraCycles final : public CFrameTecnoGazAura {
 public:
  using CFrameTecnoGazAura::CFrameTecnoGazAura;
  std::string GetPath() override {
    return std::string(kServicePath) + "/streamCyclesByDate?tgzSn=" + http::PercentEncode(Work().Serial().Get()) +
           "&dayStart=" + CWorkingSetTecnoGazAura::Day(Work().StartDate().GetValue()) +
           "&dayStop=" + CWorkingSetTecnoGazAura::Day(CWorkingSetTecnoGazAura::Today()) + PagingQuery();
  }
  std::string GetBlockName() override { return "KeloDataCycles"; }
  // Collects the cycles by scanning for pairs of idCycle and the cycleStart that follows it; a key
  // that is not found ends the scan. The paging is read afterwards from the same body by Page().
  void ParseBody(std::string_view body) override {
    CWorkingSetTecnoGazAura& w = Work();
    const std::string last = w.LastCycle().IsSet() ? w.LastCycle().Get() : std::string();
    const bool initial = w.InitialRequest().GetValue();
    const char* at = body.data();
    const char* end = body.data() + body.size();
    for (;;) {
      const char* after_id = nullptr;
      const char* after_start = nullptr;
      std::string id = GetValueAfter(at, end, "idCycle", false, &after_id);
      if (after_id == nullptr) break;
      std::string start = GetValueAfter(after_id, end, "cycleStart", false, &after_start);
      if (after_start == nullptr) break;
      // Moves on before the checks below, because the continue would otherwise read the same pair
      // for ever.
      at = after_start;
      // Compares as numbers, since as text "9" would come after "10". With 41 as the last cycle,
      // 40 and 41 are skipped and 42 is taken; an initial request skips this test.
      if (!id.empty() && !initial && http::ReadInt64(id) <= http::ReadInt64(last)) continue;
      COleDateTime when = CDateTimeHelpers::ParseCompactDateTime(start.c_str());
      // The id goes into the report and stream queries.
      if (when.GetStatus() == COleDateTime::valid && http::IsSafeSegment(id))
        w.Cycles().Add(MakeManaged<CIdTecnoGazAura>(id, CWorkingSetTecnoGazAura::Day(when)));
    }
    // A refused answer leaves the poll time alone, so the list stays due. Otherwise each accepted
    // page sets it again, and the interval runs from the last one.
    if (!Page(kAuraList, body)) return;
    w.LastListPoll().SetValue(static_cast<LONG>(GetTickCount()));
  }
};

class CFrameTecnoGazAuraReport final : public CFrameTecnoGazAura {
 public:
  using CFrameTecnoGazAura::CFrameTecnoGazAura;
  std::string GetPath() override { return std::string(kServicePath) + "/rptCycle" + CycleQuery() + PagingQuery(); }
  std::string GetBlockName() override { return "KeloDataReport"; }
  void ParseBody(std::string_view body) override { Page(kAuraReport, body); }
};

class CFrameTecnoGazAuraStream final : public CFrameTecnoGazAura {
 public:
  using CFrameTecnoGazAura::CFrameTecnoGazAura;
  std::string GetPath() override { return std::string(kServicePath) + "/streamCycle" + CycleQuery() + PagingQuery(); }
  std::string GetBlockName() override { return "KeloDataStream"; }
  void ParseBody(std::string_view body) override { Page(kAuraStream, body); }
};

}  // namespace

std::string CFrameTecnoGazAura::GetAuthorization() {
  return "Content-Type: application/json\r\nx-tgz-distro-token: " + Work().Token().Get() + "\r\n";
}

DWORD CFrameTecnoGazAura::FamilyDelay(ULONG type) { return CFactoryFramesTecnoGazAura::Delay(type); }

// Part 1 of the id is the cycle and part 2 its day, as CIdTecnoGazAura stores them. A list job
// carries no id and gives an empty query.
std::string CFrameTecnoGazAura::CycleQuery() {
  CJobTecnoGazAura* job = Work().FrontJob();
  http::CId* id = job != nullptr ? job->GetId() : nullptr;
  if (id == nullptr) return {};
  return "?tgzSn=" + http::PercentEncode(Work().Serial().Get()) + "&day=" + id->Get(2) + "&idCycle=" + id->Get(1);
}

// Derives the page from the elements already received: at size 100, position 0 asks for page 1,
// 100 for page 2 and 200 for page 3. A size of zero or less gives page 0 and avoids the division.
std::string CFrameTecnoGazAura::PagingQuery() {
  CJobTecnoGazAura* job = Work().FrontJob();
  LONG size = Work().PageSize().GetValue();
  LONG position = job != nullptr ? job->Position().GetValue() : 0;
  LONG page = size > 0 ? position / size + 1 : 0;
  return "&page=" + std::to_string(page) + "&size=" + std::to_string(size);
}

// Moves the front job on by one answer, or ends it. False means that the status, the job's kind or
// the paging did not fit: the job and its position stay, so the same page is asked for again.
bool CFrameTecnoGazAura::Page(ULONG kind, std::string_view body) {
  CWorkingSetTecnoGazAura& w = Work();
  CJobTecnoGazAura* job = w.FrontJob();
  if (job == nullptr || job->GetKind() != kind || !http::IsSuccess(http::StatusOf(Headers()))) return false;
  const char* begin = body.data();
  const char* end = begin + body.size();
  std::string count = GetValueAfter(begin, end, "numberOfElements", true);
  std::string number = GetValueAfter(begin, end, "number", true);
  std::string size = GetValueAfter(begin, end, "size", true);
  std::string total_text = GetValueAfter(begin, end, "totalElements", true);
  // An answer without its paging (an error object) does not end the job.
  if (count.empty() || number.empty() || size.empty() || total_text.empty()) return false;
  SetAnswered(true);
  int64_t total = http::ReadInt64(total_text);
  // The service counts pages from 0 here, though requests count from 1. Page 2 of size 100 with 50
  // elements gives 2 * 100 + 50 = 250, which ends a job of 250 elements.
  int64_t next = http::ReadInt64(number) * http::ReadInt64(size) + http::ReadInt64(count);
  // The job ends once every element has come, the last one included; a
  // page that does not move on ends it too rather than being asked for ever.
  if (total > 0 && next < total && next > job->Position().GetValue() && next <= 0x7FFFFFFF) {
    job->Position().SetValue(static_cast<LONG>(next));
  } else {
    job->Done() = true;
    // The report is queued ahead of the stream, so the start date moves only when both are
    // through. The next list then begins on this cycle's day.
    if (kind == kAuraStream && job->GetId() != nullptr) {
      COleDateTime day = CDateTimeHelpers::ParseCompactDateTime(job->GetId()->Get(2).c_str());
      if (day.GetStatus() == COleDateTime::valid) w.StartDate().SetValue(day);
    }
    // Removing the job drops the queue's hold on it, so its id is read before this and not after.
    w.RemoveDoneJob();
  }
  return true;
}

void CFrameTecnoGazAura::ParseContent(CBuffer& buffer, LONG count) {
  std::string_view body;
  if (body_.Add(buffer.GetData(), static_cast<size_t>(count), &body)) ParseBody(body);
}

void CFrameTecnoGazAura::OnContentBegin() {
  CFrameHttpRest::OnContentBegin();
  body_.Begin();
  // Cleared for each content, so that NextFrame judges this answer and not an earlier one.
  answered_ = false;
}

void CFrameTecnoGazAura::OnContentEnd() {
  CFrameHttpRest::OnContentEnd();
  body_.MarkEnding();
}

// After Sent the same frame stays to receive the answer. Complete and Failed both lead to a next
// frame, and any other outcome ends the conversation with null.
CManagedObjectPtr<CFrameBase> CFrameTecnoGazAura::NextFrame(int outcome) {
  if (outcome == Sent) return this;
  if (outcome != Complete && outcome != Failed) return nullptr;
  CWorkingSetTecnoGazAura& w = Work();
  // The pause follows the frame that just ended, not the one to come: after a stream page the next
  // request waits 200 ms, even when it is a report.
  DWORD pause = CFactoryFramesTecnoGazAura::Delay(GetType());
  if (outcome == Complete && answered_) {
    w.BackOff().Reset();
  } else {
    // A complete answer without paging counts as a failure too. Repeated failures of a report page
    // wait 1000, 2000, then 4000 ms, until an accepted answer resets the back-off.
    pause = w.BackOff().NextPause(pause);
  }
  CManagedObjectPtr<CFrameTecnoGazAura> next = CFactoryFramesTecnoGazAura::SelectNext(&w);
  // Replaces the pause that Create() set from the new frame's own type.
  if (next != nullptr) next->SetPause(pause);
  return next;
}

DWORD CFactoryFramesTecnoGazAura::Delay(ULONG type) {
  switch (type) {
    case kAuraIdle: return 2000;
    case kAuraStreamPages: return 200;
    default: return 1000;
  }
}

CManagedObjectPtr<CFrameTecnoGazAura> CFactoryFramesTecnoGazAura::Create(ULONG type, CWorkingSetTecnoGazAura* working_set) {
  CManagedObjectPtr<CFrameTecnoGazAura> frame;
  switch (type) {
    case kAuraIdle: frame = MakeManaged<CFrameTecnoGazAuraIdle>(working_set, type); break;
    case kAuraCycles: frame = MakeManaged<CFrameTecnoGazAuraCycles>(working_set, type); break;
    case kAuraReportPages: frame = MakeManaged<CFrameTecnoGazAuraReport>(working_set, type); break;
    case kAuraStreamPages: frame = MakeManaged<CFrameTecnoGazAuraStream>(working_set, type); break;
    default: return nullptr;
  }
  frame->SetPause(Delay(type));
  return frame;
}

// Planning comes first, because it fills the queue only when that is empty. If there is still no
// job, for lack of settings or because the list is not due, the idle frame is chosen.
CManagedObjectPtr<CFrameTecnoGazAura> CFactoryFramesTecnoGazAura::SelectNext(CWorkingSetTecnoGazAura* working_set) {
  working_set->PlanJobs();
  CJobTecnoGazAura* job = working_set->FrontJob();
  ULONG type = kAuraIdle;
  if (job != nullptr) {
    switch (job->GetKind()) {
      case kAuraStream: type = kAuraStreamPages; break;
      case kAuraReport: type = kAuraReportPages; break;
      default: type = kAuraCycles; break;
    }
  }
  return Create(type, working_set);
}

}  // namespace kelo::tecnogaz
