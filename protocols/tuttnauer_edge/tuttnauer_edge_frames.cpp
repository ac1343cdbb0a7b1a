// The requests of the Tuttnauer Edge protocol: "/cycles/last" every four
// seconds, and the history file of each number not fetched before.
#include <string>
#include <string_view>

#include "protocols/http/body_collector.h"
#include "protocols/http/request_values.h"
#include "protocols/tuttnauer_edge/frame_http_tuttnauer_edge.h"

namespace kelo::tuttnauer {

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
  CFrameBase* NextOnSuccess() override {
    return Work().Cycles().IsEmpty() ? this : Create(kEdgeFilesHistory, &Work());
  }

 private:
  http::CBodyCollector body_;
};

class CFrameHttpTuttnauerEdgeFilesHistory final : public CFrameHttpTuttnauerEdge {
 public:
  // Requests of one file before it is given up.
  static constexpr ULONG kAttempts = 31;

  using CFrameHttpTuttnauerEdge::CFrameHttpTuttnauerEdge;
  std::string GetPath() override {
    http::CId* front = Work().Cycles().GetFront();
    return "/files/HISTORY/cycle_" + (front != nullptr ? front->Get(1) : std::string()) + ".txt";
  }
  bool ParseContent(CBuffer&, LONG) override { return Succeeded(); }
  CFrameBase* NextOnSuccess() override {
    errors_ = 0;
    Work().Cycles().RemoveFront();
    return Create(kEdgeLastCycle, &Work());
  }
  CFrameBase* NextOnFailure() override {
    CFrameBase* next = this;
    if (errors_ + 1 >= kAttempts) {
      Work().Cycles().RemoveFront();
      next = Create(kEdgeLastCycle, &Work());
    }
    ++errors_;
    return next;
  }

 private:
  ULONG errors_ = 0;
};

}  // namespace

bool CFrameHttpTuttnauerEdge::Succeeded() const { return http::IsSuccess(http::StatusOf(Headers())); }

void CFrameHttpTuttnauerEdge::OnContent(CBuffer& buffer, VARIANT*, LONG count) {
  LONG available = static_cast<LONG>(buffer.GetLength());
  if (count < 0 || count > available) count = available;
  if (ParseContent(buffer, count) && count > 0) OutputBuffer().Append(buffer.GetData(), static_cast<ULONG>(count));
}

CFrameBase* CFrameHttpTuttnauerEdge::NextFrame(int outcome) {
  if (outcome == Complete && type_ == kEdgeFilesHistory && !Succeeded()) outcome = Failed;
  CFrameBase* next = nullptr;
  switch (outcome) {
    case Sent: return this;
    case Complete: next = NextOnSuccess(); break;
    case Failed: next = NextOnFailure(); break;
    default: return nullptr;
  }
  if (auto* frame = dynamic_cast<CFrameHttpTuttnauerEdge*>(next)) frame->SetPause(frame->GetDelay());
  return next;
}

CFrameHttpTuttnauerEdge* CFrameHttpTuttnauerEdge::Create(ULONG type, CWorkingSetTuttnauerEdge* working_set) {
  CFrameHttpTuttnauerEdge* frame = nullptr;
  switch (type) {
    case kEdgeLastCycle: frame = new CFrameHttpTuttnauerEdgeLastCycle(working_set, type); break;
    case kEdgeFilesHistory: frame = new CFrameHttpTuttnauerEdgeFilesHistory(working_set, type); break;
    default: return nullptr;
  }
  frame->SetPause(frame->GetDelay());
  return frame;
}

}  // namespace kelo::tuttnauer
