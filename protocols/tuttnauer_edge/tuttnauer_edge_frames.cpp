// The requests of the Tuttnauer Edge protocol: "/cycles/last" every four
// seconds, and the history file of each number not fetched before, until
// it is read.
#include <string>
#include <string_view>

#include "platform/sys/clock.h"
#include "protocols/http/body_collector.h"
#include "protocols/http/request_values.h"
#include "protocols/tuttnauer_edge/frame_http_tuttnauer_edge.h"

namespace kelo::tuttnauer {

using kelo::protocols::CBuffer;
using kelo::protocols::CFrameBase;
using kelo::protocols::Complete;
using kelo::protocols::Failed;
using kelo::protocols::Sent;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// The longest cycle number taken; a longer run of digits is no number.
constexpr size_t kMaxDigits = 18;

// The decimal number at the start of the text (after blanks) with at least
// six digits; empty when the text does not start with a number.
std::string CycleNumberOf(std::string_view text) {
  size_t at = text.find_first_not_of(" \t\r\n");
  if (at == std::string_view::npos) return {};
  size_t end = at;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  std::string_view digits = text.substr(at, end - at);
  if (digits.empty() || digits.size() > kMaxDigits) return {};
  std::string number = std::to_string(http::ReadInt64(digits));
  return number.size() < 6 ? std::string(6 - number.size(), '0') + number : number;
}

class CFrameHttpTuttnauerEdgeLastCycle final : public CFrameHttpTuttnauerEdge {
 public:
  using CFrameHttpTuttnauerEdge::CFrameHttpTuttnauerEdge;
  std::string GetPath() override { return "/cycles/last"; }
  void OnContentBegin() override { body_.Begin(); }
  void OnContentEnd() override { body_.MarkEnding(); }
  // The whole answer is read, so a number split across chunks stays whole.
  void OnContent(CBuffer& buffer, VARIANT*, LONG count) override {
    LONG available = static_cast<LONG>(buffer.GetLength());
    if (count < 0 || count > available) count = available;
    std::string_view body;
    if (!body_.Add(buffer.GetData(), static_cast<size_t>(count), &body) || !Succeeded()) return;
    std::string number = CycleNumberOf(body);
    if (number.empty()) return;
    Work().Cycles().Add(MakeManaged<http::CIdGeneric>(number));
    std::string marker = "KeloCycle:" + number + "\r\n";
    OutputBuffer().Append(marker.data(), static_cast<ULONG>(marker.size()));
  }
  CManagedObjectPtr<CFrameBase> NextOnSuccess() override {
    http::CId* due = Work().NextDueCycle(GetTickCount64());
    return due != nullptr ? CreateFilesHistory(&Work(), due) : this;
  }

 private:
  http::CBodyCollector body_;
};

class CFrameHttpTuttnauerEdgeFilesHistory final : public CFrameHttpTuttnauerEdge {
 public:
  CFrameHttpTuttnauerEdgeFilesHistory(CWorkingSetTuttnauerEdge* working_set, http::CId* cycle)
      : CFrameHttpTuttnauerEdge(working_set, kEdgeFilesHistory), cycle_(cycle) {}

  std::string GetPath() override { return "/files/HISTORY/cycle_" + cycle_->Get(1) + ".txt"; }
  // The file goes to the parser once it is whole: a chunked file cut short
  // would read as the cycle's whole history, and the file is asked for
  // again anyway.
  void OnContentBegin() override {
    held_.Clear();
    ending_ = false;
  }
  void OnContentEnd() override { ending_ = true; }
  void OnContent(CBuffer& buffer, VARIANT*, LONG count) override {
    LONG available = static_cast<LONG>(buffer.GetLength());
    if (count < 0 || count > available) count = available;
    if (!Succeeded()) return;
    held_.Append(buffer.GetData(), static_cast<ULONG>(count));
    if (!ending_) return;
    ending_ = false;
    OutputBuffer().Append(held_.GetData(), held_.GetLength());
    held_.Clear();
  }
  void OnAnswerAbandoned() override {
    held_.Clear();
    ending_ = false;
  }
  CManagedObjectPtr<CFrameBase> NextOnSuccess() override {
    Work().OnFileRead(*cycle_);
    return CreateLastCycle(&Work());
  }
  // A short wait is waited out with this request; during a longer one the
  // last cycle is polled again and other due files are fetched.
  CManagedObjectPtr<CFrameBase> NextOnFailure() override {
    const ULONGLONG now = GetTickCount64();
    const ULONGLONG wait = Work().OnFileFailed(*cycle_, now);
    if (wait < kLastCycleDelayMs) {
      SetDelay(static_cast<DWORD>(wait));
      return this;
    }
    http::CId* due = Work().NextDueCycle(now);
    return due != nullptr ? CreateFilesHistory(&Work(), due) : CreateLastCycle(&Work());
  }

 private:
  CManagedObjectPtr<http::CId> cycle_;
  CBuffer held_;  // the file until it is whole
  bool ending_ = false;
};

}  // namespace

bool CFrameHttpTuttnauerEdge::Succeeded() const { return http::IsSuccess(http::StatusOf(Headers())); }

void CFrameHttpTuttnauerEdge::OnContent(CBuffer& buffer, VARIANT*, LONG count) {
  LONG available = static_cast<LONG>(buffer.GetLength());
  if (count < 0 || count > available) count = available;
  if (ParseContent(buffer, count) && count > 0) OutputBuffer().Append(buffer.GetData(), static_cast<ULONG>(count));
}

CManagedObjectPtr<CFrameBase> CFrameHttpTuttnauerEdge::NextFrame(int outcome) {
  if (outcome == Complete && type_ == kEdgeFilesHistory && !Succeeded()) outcome = Failed;
  CManagedObjectPtr<CFrameBase> next;
  switch (outcome) {
    case Sent: return this;
    case Complete: next = NextOnSuccess(); break;
    case Failed: next = NextOnFailure(); break;
    default: return nullptr;
  }
  if (auto* frame = dynamic_cast<CFrameHttpTuttnauerEdge*>(next.Get())) frame->SetPause(frame->GetDelay());
  return next;
}

CManagedObjectPtr<CFrameHttpTuttnauerEdge> CFrameHttpTuttnauerEdge::CreateLastCycle(CWorkingSetTuttnauerEdge* working_set) {
  CManagedObjectPtr<CFrameHttpTuttnauerEdge> frame = MakeManaged<CFrameHttpTuttnauerEdgeLastCycle>(working_set, kEdgeLastCycle);
  frame->SetPause(frame->GetDelay());
  return frame;
}

CManagedObjectPtr<CFrameHttpTuttnauerEdge> CFrameHttpTuttnauerEdge::CreateFilesHistory(CWorkingSetTuttnauerEdge* working_set,
                                                                     http::CId* cycle) {
  if (cycle == nullptr) return nullptr;
  CManagedObjectPtr<CFrameHttpTuttnauerEdge> frame = MakeManaged<CFrameHttpTuttnauerEdgeFilesHistory>(working_set, cycle);
  frame->SetPause(frame->GetDelay());
  return frame;
}

}  // namespace kelo::tuttnauer
