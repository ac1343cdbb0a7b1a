// The request frames of the Zared 85xx30 protocol, their XML blocks and
// the family's choice of the next request.
#include <string>
#include <string_view>

#include "platform/sys/clock.h"
#include "platform/corelib/text/base64.h"
#include "protocols/http/request_values.h"
#include "protocols/http/text_escape.h"
#include "protocols/zared_xml/frame_zared_85xx30.h"

namespace kelo::zared {

using kelo::protocols::CBuffer;
using kelo::protocols::CFrameBase;
using kelo::protocols::Complete;
using kelo::protocols::Sent;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using http::CAttributeString;

class CFrameZared85xx30State final : public CFrameZared85xx30 {
 public:
  using CFrameZared85xx30::CFrameZared85xx30;
  std::string GetPath() override { return "/info.xml"; }
  std::string GetBlockName() override { return "KeloDataState"; }
  void ParseBody(std::string_view body) override {
    const char* begin = body.data();
    const char* end = begin + body.size();
    if (!NarrowToElement(&begin, &end, "device_state")) return;
    std::string value = GetElementText(begin, end, "val");
    if (value.empty()) return;
    Work().DeviceState().SetText(value);
    // Busy: the list is read as soon as the state changes.
    if (Work().DeviceState().GetValue() == CWorkingSetZared85xx30::kStateBusy) Work().LastListPoll().Clear();
  }
};

class CFrameZared85xx30Spupros final : public CFrameZared85xx30 {
 public:
  using CFrameZared85xx30::CFrameZared85xx30;
  std::string GetPath() override { return "/process_data.xml"; }
  std::string GetBlockName() override { return "KeloDataSpupros"; }
  void ParseBody(std::string_view body) override {
    CWorkingSetZared85xx30& w = Work();
    std::string last = w.LastCycle().IsSet() ? w.LastCycle().Get() : std::string();
    bool initial = w.InitialRequest().GetValue();
    const char* end = body.data() + body.size();
    for (const char* at = Find(body.data(), end, "<id>"); at != nullptr; at = Find(at + 4, end, "<id>")) {
      std::string id(http::TrimSpace(GetElementText(at, end, "id")));
      if (id.empty()) break;
      if (last.empty() && !initial) {
        // The first read without a last cycle only learns where the list stands.
        w.LastCycle().Set(id, CAttributeString::kTrimRight);
        last = id;
      }
      if (!initial && http::ReadInt64(id) <= http::ReadInt64(last)) break;
      // The id goes into the block request's query.
      if (http::IsSafeSegment(id)) w.Ids().Add(MakeManaged<http::CIdGeneric>(id));
    }
    w.LastListPoll().SetValue(static_cast<LONG>(GetTickCount()));
  }
};

class CFrameZared85xx30Cycle final : public CFrameZared85xx30 {
 public:
  using CFrameZared85xx30::CFrameZared85xx30;
  std::string GetPath() override {
    http::CId* front = Work().Ids().GetFront();
    std::string path = "/process_data_block.xml?protocol_id=" + (front != nullptr ? front->Get(1) : std::string());
    if (!Work().Language().IsEmpty()) path += "&language=" + http::PercentEncode(Work().Language().Get());
    return path;
  }
  std::string GetBlockName() override { return "KeloDataCycle"; }
  void ParseBody(std::string_view body) override {
    std::string state(http::TrimSpace(GetElementText(body.data(), body.data() + body.size(), "state")));
    if (!http::EqualsNoCase(state, "finished")) return;
    CWorkingSetZared85xx30& w = Work();
    auto job = MakeManaged<CJobZared85xx30>(w.Ids().GetFront());
    job->GraphicWanted().SetValue(true);
    w.SetCurrentJob(job);
    w.Ids().RemoveFront();
  }
};

class CFrameZared85xx30Graphic final : public CFrameZared85xx30 {
 public:
  using CFrameZared85xx30::CFrameZared85xx30;
  std::string GetPath() override {
    CJobZared85xx30* job = Work().CurrentJob();
    if (job == nullptr) return {};
    if (!job->Offset().IsSet()) job->Offset().SetValue(0);
    std::string id = job->GetId() != nullptr ? job->GetId()->Get(1) : std::string();
    return "/process_data_graphic.xml?protocol_id=" + id + "&offset=" + job->Offset().ToText() +
           "&length=" + Work().PageLength().ToText();
  }
  std::string GetBlockName() override { return "KeloDataGraphic"; }
  void ParseBody(std::string_view body) override {
    CJobZared85xx30* job = Work().CurrentJob();
    if (job == nullptr) return;
    const char* begin = body.data();
    const char* end = begin + body.size();
    // A page without a length (an error page, say) does not move the
    // offset; it never goes back.
    int64_t length = http::ReadInt64(GetElementText(begin, end, "record_count_length"));
    if (length > 0) {
      int64_t offset = static_cast<int64_t>(job->Offset().GetValue()) + length;
      job->Offset().SetValue(static_cast<LONG>(offset > 0x7FFFFFFF ? 0x7FFFFFFF : offset));
    }
    std::string total = GetElementText(begin, end, "record_count_total");
    if (!total.empty()) job->Total().SetText(total);
    if (job->Offset().IsSet() && job->Total().IsSet() && job->Offset().GetValue() >= job->Total().GetValue())
      Work().SetCurrentJob(nullptr);
  }
};

bool ContainsXml(const std::string& type) { return CFrameZared85xx30::Find(type.data(), type.data() + type.size(), "xml"); }

}  // namespace

CManagedObjectPtr<CFrameBase> CFrameZared85xx30::NextFrame(int outcome) {
  if (outcome == Sent) return this;
  if (outcome != Complete) return nullptr;
  CManagedObjectPtr<CFrameZared85xx30> next = CFactoryFramesZared85xx30::SelectNext(working_set_.Get());
  if (next != nullptr) next->SetPause(CFactoryFramesZared85xx30::Delay(type_));
  return next;
}

void CFrameZared85xx30::OnHeaders(VARIANT*) {
  std::string name = GetBlockName();
  if (name.empty() || Headers().IsEmpty()) return;
  std::string block = "<" + name + "Headers>\n" + Headers().ToXml() + "</" + name + "Headers>\n";
  OutputBuffer().Append(block.data(), static_cast<ULONG>(block.size()));
}

void CFrameZared85xx30::OnContentBegin() {
  body_.Begin();
  held_.Clear();
  content_due_ = true;
  closing_due_ = false;
}

void CFrameZared85xx30::OnContentEnd() {
  body_.MarkEnding();
  closing_due_ = true;
}

void CFrameZared85xx30::OnContent(CBuffer& buffer, VARIANT*, LONG count) {
  LONG available = static_cast<LONG>(buffer.GetLength());
  if (count < 0 || count > available) count = available;
  std::string_view body;
  if (body_.Add(buffer.GetData(), static_cast<size_t>(count), &body)) ParseBody(body);
  std::string name = GetBlockName();
  if (name.empty() || !content_due_) return;
  held_.Append(buffer.GetData(), static_cast<ULONG>(count));
  if (!closing_due_) return;
  content_due_ = closing_due_ = false;
  std::string block = "<" + name + "Content>\n";
  if (ContainsXml(Headers().Get("CONTENT-TYPE"))) {
    block.append(reinterpret_cast<const char*>(held_.GetData()), held_.GetLength());
  } else {
    block += "<base64>" + corelib::CBase64::Encode(held_.GetData(), held_.GetLength()) + "</base64>\n";
  }
  block += "</" + name + "Content>\n";
  held_.Clear();
  OutputBuffer().Append(block.data(), static_cast<ULONG>(block.size()));
}

void CFrameZared85xx30::OnAnswerAbandoned() {
  content_due_ = closing_due_ = false;
  held_.Clear();
}

bool CFactoryFramesZared85xx30::CanRun(ULONG type, CWorkingSetZared85xx30* working_set) {
  switch (type) {
    case k85xx30Graphic: return working_set->GraphicDue();
    case k85xx30Cycle: return working_set->CycleDue();
    case k85xx30Spupros: return working_set->ListDue();
    case k85xx30State: return true;
    default: return false;
  }
}

CManagedObjectPtr<CFrameZared85xx30> CFactoryFramesZared85xx30::Create(ULONG type, CWorkingSetZared85xx30* working_set) {
  CManagedObjectPtr<CFrameZared85xx30> frame;
  switch (type) {
    case k85xx30State: frame = MakeManaged<CFrameZared85xx30State>(working_set, type); break;
    case k85xx30Spupros: frame = MakeManaged<CFrameZared85xx30Spupros>(working_set, type); break;
    case k85xx30Cycle: frame = MakeManaged<CFrameZared85xx30Cycle>(working_set, type); break;
    case k85xx30Graphic: frame = MakeManaged<CFrameZared85xx30Graphic>(working_set, type); break;
    default: return nullptr;
  }
  frame->SetPause(Delay(type));
  return frame;
}

CManagedObjectPtr<CFrameZared85xx30> CFactoryFramesZared85xx30::SelectNext(CWorkingSetZared85xx30* working_set) {
  for (ULONG type : {k85xx30Graphic, k85xx30Cycle, k85xx30Spupros, k85xx30State})
    if (CanRun(type, working_set)) return Create(type, working_set);
  return nullptr;
}

}  // namespace kelo::zared
