// The request frames of the Zared KS protocol and their choice of the next
// page: the process data page names the running protocol, whose event
// block and graphic pages alternate until both are complete.
#include <string>
#include <string_view>

#include "protocols/http/request_values.h"
#include "protocols/zared_xml/frame_http_zared_ks.h"

namespace kelo::zared {

using kelo::protocols::CFrameBase;
using kelo::protocols::Complete;
using kelo::protocols::Failed;
using kelo::protocols::Sent;
using kelo::protocols::TimedOut;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using http::CFrameHttpXml;

LONG NumberIn(const char* begin, const char* end, std::string_view element) {
  int64_t value = http::ReadInt64(CFrameHttpXml::GetElementText(begin, end, element));
  if (value > 0x7FFFFFFF) return 0x7FFFFFFF;
  if (value < -0x7FFFFFFF) return -0x7FFFFFFF;
  return static_cast<LONG>(value);
}

class CFrameZaredKsInfo final : public CFrameHttpZaredKs {
 public:
  using CFrameHttpZaredKs::CFrameHttpZaredKs;
  std::string GetPath() override { return "/info.xml"; }
  CManagedObjectPtr<CFrameBase> NextOnSuccess() override { return Make(kKsProcessData); }
};

class CFrameZaredKsProcessData final : public CFrameHttpZaredKs {
 public:
  using CFrameHttpZaredKs::CFrameHttpZaredKs;
  std::string GetPath() override { return "/process_data.xml"; }
  void OnContentBegin() override {
    CFrameHttpZaredKs::OnContentBegin();
    // An id given up for a while is reported ahead of the page.
    std::string failing = Work().TakeFailingReport();
    if (!failing.empty()) {
      std::string report = "<KeloDataChargeFailing><id>" + failing + "</id></KeloDataChargeFailing>\n";
      OutputBuffer().Append(report.data(), static_cast<ULONG>(report.size()));
    }
  }
  void OnPage(std::string_view page) override {
    const char* begin = page.data();
    const char* end = begin + page.size();
    if (!NarrowToElement(&begin, &end, "protocol")) return;
    CWorkingSetZaredKs& w = Work();
    w.Data().state = GetElementText(begin, end, "state");
    if (w.Data().IsActive()) {
      // The id goes into the block and graphic requests' query.
      std::string id = GetElementText(begin, end, "id");
      if (http::IsSafeSegment(id)) w.Ids().Add(MakeManaged<http::CIdGeneric>(id));
    }
    if (!w.Graphic().IsActive() && !w.Block().IsActive() && w.Data().IsFinished()) w.Ids().Promote();
  }
  CManagedObjectPtr<CFrameBase> NextOnSuccess() override {
    CWorkingSetZaredKs& w = Work();
    if (w.HasId() && !w.BlockComplete()) return Make(kKsProcessBlock);
    if (w.HasId() && !w.GraphicComplete()) return Make(kKsProcessGraphic);
    w.Reset();
    return this;
  }
};

class CFrameZaredKsProcessBlock final : public CFrameHttpZaredKs {
 public:
  using CFrameHttpZaredKs::CFrameHttpZaredKs;
  std::string GetPath() override {
    std::string path = "/process_data_block.xml?protocol_id=" + Work().FrontId();
    if (!Work().Language().empty()) path += "&language=" + http::PercentEncode(Work().Language());
    return path;
  }
  void OnPage(std::string_view page) override {
    if (!http::IsSuccess(http::StatusOf(Headers()))) return;
    const char* begin = page.data();
    const char* end = begin + page.size();
    CWorkingSetZaredKs::CBlock& block = Work().Block();
    block.state = GetElementText(begin, end, "state");
    block.count = NumberIn(begin, end, "event_item_count");
    if (NarrowToStartTag(&begin, &end, "event_item"))
      block.index = static_cast<LONG>(http::ReadInt64(GetAttribute(begin, end, "event_index")));
  }
  CManagedObjectPtr<CFrameBase> NextOnSuccess() override {
    CWorkingSetZaredKs& w = Work();
    if (w.HasId() && !w.GraphicComplete()) return Make(kKsProcessGraphic);
    if (w.HasId() && !w.BlockComplete()) return this;
    return Make(kKsProcessData);
  }
};

class CFrameZaredKsProcessGraphic final : public CFrameHttpZaredKs {
 public:
  using CFrameHttpZaredKs::CFrameHttpZaredKs;
  std::string GetPath() override {
    return "/process_data_graphic.xml?protocol_id=" + Work().FrontId() +
           "&length=" + std::to_string(kGraphicPageLength) + "&offset=" + std::to_string(Work().NextGraphicOffset());
  }
  void OnPage(std::string_view page) override {
    if (!http::IsSuccess(http::StatusOf(Headers()))) return;
    const char* begin = page.data();
    const char* end = begin + page.size();
    CWorkingSetZaredKs::CGraphic& graphic = Work().Graphic();
    graphic.state = GetElementText(begin, end, "state");
    graphic.offset = NumberIn(begin, end, "record_count_offset");
    graphic.length = NumberIn(begin, end, "record_count_length");
    graphic.total = NumberIn(begin, end, "record_count_total");
  }
  CManagedObjectPtr<CFrameBase> NextOnSuccess() override {
    CWorkingSetZaredKs& w = Work();
    if (w.HasId() && !w.BlockComplete()) return Make(kKsProcessBlock);
    if (w.HasId() && !w.GraphicComplete()) return this;
    return Make(kKsProcessData);
  }
};

}  // namespace

DWORD CFrameHttpZaredKs::GetDelay() const {
  if (!working_set_) return 5000;
  switch (type_) {
    case kKsProcessBlock: return 15000;
    case kKsProcessGraphic: return working_set_->Deferred() ? 5000 : 15000;
    default: return 5000;
  }
}

CManagedObjectPtr<CFrameBase> CFrameHttpZaredKs::Make(ULONG type) const { return CFactoryZaredKs::Create(type, working_set_.Get()); }

CManagedObjectPtr<CFrameBase> CFrameHttpZaredKs::NextFrame(int outcome) {
  // An error page of the current id is handed on, but it is no progress.
  if (outcome == Complete && FetchesId() && !http::IsSuccess(http::StatusOf(Headers()))) outcome = Failed;
  CManagedObjectPtr<CFrameBase> next;
  switch (outcome) {
    case TimedOut: return ++timeouts_ >= 2 ? nullptr : this;
    case Sent: return this;
    case Complete:
      if (FetchesId()) Work().ClearFailure();
      next = NextOnSuccess();
      break;
    case Failed:
      next = NextOnFailure();
      // A run of failures lasting the limit holds the id back and starts
      // the conversation again.
      if (FetchesId() && Work().TrackFailure()) next = nullptr;
      break;
    default: return nullptr;
  }
  if (auto* frame = dynamic_cast<CFrameHttpZaredKs*>(next.Get())) frame->SetPause(frame->GetDelay());
  return next;
}

CManagedObjectPtr<CFrameHttpZaredKs> CFactoryZaredKs::Create(ULONG type, CWorkingSetZaredKs* working_set) {
  CManagedObjectPtr<CFrameHttpZaredKs> frame;
  switch (type) {
    case kKsInfo: frame = MakeManaged<CFrameZaredKsInfo>(working_set, type); break;
    case kKsProcessBlock: frame = MakeManaged<CFrameZaredKsProcessBlock>(working_set, type); break;
    case kKsProcessData: frame = MakeManaged<CFrameZaredKsProcessData>(working_set, type); break;
    case kKsProcessGraphic: frame = MakeManaged<CFrameZaredKsProcessGraphic>(working_set, type); break;
    default: return nullptr;
  }
  frame->SetPause(frame->GetDelay());
  return frame;
}

}  // namespace kelo::zared
