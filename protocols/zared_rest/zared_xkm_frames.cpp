// The family functions and request frames of the Zared XKM protocol. Its
// answers leave as compact blocks; each new frame waits the delay of its
// own type.
#include <string>
#include <string_view>

#include "protocols/zared_rest/factory_frames_zared_xkm.h"
#include "protocols/zared_rest/frame_zared_rest.h"
#include "protocols/zared_rest/rest_values.h"

namespace kelo::zared {

using kelo::protocols::CFrameBase;
using kelo::protocols::Complete;
using kelo::protocols::Failed;
using kelo::protocols::Sent;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using http::CAttributeString;
constexpr char kMediaType[] = "application/vnd.zared.v1+json";

class CFrameHttpZaredXkm : public CFrameZaredRest {
 public:
  CFrameHttpZaredXkm(CWorkingSetZaredXkm* w, ULONG type) : CFrameZaredRest(w, type) {}

  bool CompactBlocks() override { return true; }
  DWORD FamilyTimeout(ULONG) override { return 40000; }
  bool ReportsRecord(ULONG type) override { return CFactoryFramesZaredXkm::ReportsRecord(type); }
  std::string GetHeaders() override {
    std::string headers = "Connection: close\r\n";
    if (!Work().SessionId().IsEmpty()) headers += "Authorization: Bearer " + Work().SessionId().Get() + "\r\n";
    return headers;
  }
  // As the REST frame's, except that an error answer counts as a failed
  // fetch for the watchdog, and a new frame waits its own type's delay.
  CManagedObjectPtr<CFrameBase> NextFrame(int outcome) override {
    if (outcome == Sent) return this;
    if (outcome != Complete && outcome != Failed) return nullptr;
    bool success = outcome == Complete && IsSuccess(Status());
    if (ReportsRecord(GetType()) && Work().Watchdog().Notify(success)) {
      Work().OnRecordKeepsFailing();
      Work().Watchdog().Reset();
    }
    CManagedObjectPtr<CFrameBase> next = outcome == Complete ? NextOnSuccess() : NextOnFailure();
    if (auto* frame = dynamic_cast<CFrameHttpZaredXkm*>(next.Get()))
      frame->SetPause(CFactoryFramesZaredXkm::Delay(frame->GetType(), &Work()));
    return next;
  }

 protected:
  CWorkingSetZaredXkm& Work() const { return static_cast<CWorkingSetZaredXkm&>(*GetWorkingSet()); }
  CManagedObjectPtr<CFrameZaredRest> Make(ULONG type) { return CFactoryFramesZaredXkm::Create(type, &Work()); }
  std::string DevicePath() const { return "/Devices/" + Work().DeviceId().Get(); }
  std::string Front() {
    http::CId* front = Work().Charges().GetFront();
    return front != nullptr ? front->Get(1) : std::string();
  }
  std::string ChargePath(const char* part) { return DevicePath() + "/profProcessData/" + part + "/" + Front(); }
  // A fetch of the charge answered with an error leaves its records as
  // they were, so the step is asked for again (and the watchdog counts it).
  bool Fetched() const { return IsSuccess(Status()); }
};

class CFrameXkmDevices final : public CFrameHttpZaredXkm {
 public:
  CFrameXkmDevices(CWorkingSetZaredXkm* w, ULONG type) : CFrameHttpZaredXkm(w, type) {
    w->SessionId().Clear();
    WatchOnlyRefusals();
  }
  std::string GetPath() override { return "/Devices"; }
  std::string GetBlockName() override { return "KeloDataDevices"; }
  void OnHeaders(VARIANT* result) override {
    if (!Work().HasCredentials() && Work().FirstCredentialsReport())
      ReportMissingCredentials(Work().LoginName().IsEmpty(), Work().Password().IsEmpty());
    CFrameHttpZaredXkm::OnHeaders(result);
  }
  void ParseBody(std::string_view body) override {
    std::vector<std::string> hrefs = Hrefs(body);
    if (!hrefs.empty() && IsSafeSegment(hrefs.front())) Work().DeviceId().Set(hrefs.front(), 3);
  }
  CManagedObjectPtr<CFrameBase> NextOnSuccess() override {
    if (!Work().DeviceId().IsEmpty() && Work().HasCredentials()) return Make(kXkmLogin);
    return this;
  }
};

class CFrameXkmEventItemTable final : public CFrameHttpZaredXkm {
 public:
  using CFrameHttpZaredXkm::CFrameHttpZaredXkm;
  std::string GetPath() override {
    return ChargePath("ProcessDataBlock") + "/EventItemTable/" +
           std::to_string(static_cast<ULONG>(Work().Block().next_event_index.GetValue())) +
           "?language=" + PercentEncode(Work().Language().Get());
  }
  std::string GetBlockName() override { return "KeloDataEventItemTable"; }
  void ParseBody(std::string_view body) override {
    if (!Fetched()) return;
    auto& block = Work().Block();
    LONG before = block.next_event_index.GetValue();
    block.next_event_index.SetText(Value(body, "EventIndex"), 1);
    // An answer without an index, or one that does not move on, would ask
    // for the same page for ever: the event items end here.
    if (block.next_event_index.GetValue() <= before) block.next_event_index.SetValue(block.event_item_count.GetValue());
  }
  CManagedObjectPtr<CFrameBase> NextOnSuccess() override { return Work().MoreEvents() ? this : Make(kXkmState); }
};

class CFrameXkmIdent final : public CFrameHttpZaredXkm {
 public:
  using CFrameHttpZaredXkm::CFrameHttpZaredXkm;
  std::string GetPath() override { return DevicePath() + "/Ident"; }
  std::string GetBlockName() override { return "KeloDataIdent"; }
  CManagedObjectPtr<CFrameBase> NextOnSuccess() override { return Work().SessionReady() ? Make(kXkmState) : nullptr; }
};

class CFrameXkmProcessDataBlock final : public CFrameHttpZaredXkm {
 public:
  using CFrameHttpZaredXkm::CFrameHttpZaredXkm;
  std::string GetPath() override { return ChargePath("ProcessDataBlock"); }
  std::string GetBlockName() override { return "KeloDataProcessDataBlock"; }
  void ParseBody(std::string_view body) override {
    if (!Fetched()) return;
    auto& block = Work().Block();
    block.event_item_count.SetText(Value(body, "EventItemCount"));
    block.graphic_data.SetText(Value(body, "GraphicData"));
    block.state.SetText(Value(body, "State"));
    if (!block.next_event_index.IsSet()) block.next_event_index.SetValue(0);
  }
  CManagedObjectPtr<CFrameBase> NextOnSuccess() override {
    if (Work().MoreEvents()) return Make(kXkmEventItemTable);
    if (Work().GraphicDue()) return Make(kXkmProcessDataGraphic);
    return Make(kXkmState);
  }
};

class CFrameXkmProcessDataGraphic final : public CFrameHttpZaredXkm {
 public:
  using CFrameHttpZaredXkm::CFrameHttpZaredXkm;
  std::string GetPath() override { return ChargePath("ProcessDataGraphic") + "?idx1=0&idx2=0"; }
  std::string GetBlockName() override { return "KeloDataProcessDataGraphic"; }
  void ParseBody(std::string_view body) override {
    if (!Fetched()) return;
    Work().Graphic().total.SetText(Value(body, "RecordCountTotal"));
    Work().Graphic().state.SetText(Value(body, "State"));
  }
  CManagedObjectPtr<CFrameBase> NextOnSuccess() override {
    if (Work().MoreRecords()) return Make(kXkmRecordTable);
    if (Work().BlockDue()) return Make(kXkmProcessDataBlock);
    return Make(kXkmState);
  }
};

// The session requests post the login name and the password; the
// constructors end the session, so these requests go without it.
class CFrameXkmSession : public CFrameHttpZaredXkm {
 public:
  CFrameXkmSession(CWorkingSetZaredXkm* w, ULONG type) : CFrameHttpZaredXkm(w, type) { w->SessionId().Clear(); }
  std::string GetMethod() override { return "POST"; }
  std::string GetPath() override { return DevicePath() + "/profSession"; }
  std::string GetContentType() override { return kMediaType; }

 protected:
  // A refused login sets the configured password on the device, once.
  CManagedObjectPtr<CFrameBase> AfterRefusal() {
    bool refused = Status() == 401 && !Work().DeviceId().IsEmpty();
    return refused && Work().FirstPasswordChange() ? Make(kXkmChangePassword) : nullptr;
  }
};

class CFrameXkmChangePassword final : public CFrameXkmSession {
 public:
  using CFrameXkmSession::CFrameXkmSession;
  std::string GetBody() override {
    return "{" + JsonPair("LoginName", Work().LoginName().Get()) + ",\"Password\":\"\"," +
           JsonPair("PasswordNew", Work().Password().Get()) + "}";
  }
  std::string GetBlockName() override { return "KeloDataProfSessionChangePassword"; }
  CManagedObjectPtr<CFrameBase> NextOnSuccess() override { return Work().DeviceId().IsEmpty() ? nullptr : Make(kXkmLogin); }
  CManagedObjectPtr<CFrameBase> NextOnFailure() override { return NextOnSuccess(); }
};

class CFrameXkmLogin final : public CFrameXkmSession {
 public:
  using CFrameXkmSession::CFrameXkmSession;
  std::string GetBody() override {
    return "{" + JsonPair("LoginName", Work().LoginName().Get()) + "," + JsonPair("Password", Work().Password().Get()) +
           "}";
  }
  std::string GetBlockName() override { return "KeloDataProfSessionLogin"; }
  void ParseBody(std::string_view body) override {
    Work().SessionId().Set(Value(body, "SessionId"), CAttributeString::kIgnoreEmpty | CAttributeString::kTrimRight);
  }
  CManagedObjectPtr<CFrameBase> NextOnSuccess() override {
    if (Work().SessionReady()) return Make(kXkmIdent);
    return AfterRefusal();
  }
  CManagedObjectPtr<CFrameBase> NextOnFailure() override { return AfterRefusal(); }
};

class CFrameXkmRecordTable final : public CFrameHttpZaredXkm {
 public:
  using CFrameHttpZaredXkm::CFrameHttpZaredXkm;
  std::string GetPath() override {
    return ChargePath("ProcessDataGraphic") + "?idx1=" + std::to_string(Work().NextRecordIndex(true)) + "&idx2=99";
  }
  std::string GetBlockName() override { return "KeloDataRecordTable"; }
  void ParseBody(std::string_view body) override {
    if (!Fetched()) return;
    auto& graphic = Work().Graphic();
    ULONG before = Work().NextRecordIndex(false);
    bool has_offset = false, has_length = false;
    std::string offset = Value(body, "RecordCountOffset", &has_offset);
    std::string length = Value(body, "RecordCountLength", &has_length);
    graphic.offset.SetText(offset);
    graphic.length.SetText(length);
    // A page without offset and length, or one that does not move forward,
    // would be asked for again and again: the record table ends here.
    bool moved = has_offset && has_length && graphic.length.GetValue() > 0 && Work().NextRecordIndex(false) > before;
    if (!moved) {
      graphic.offset.SetValue(graphic.total.IsSet() ? graphic.total.GetValue() : 0);
      graphic.length.SetValue(0);
      if (!graphic.total.IsSet()) graphic.total.SetValue(0);
    }
  }
  CManagedObjectPtr<CFrameBase> NextOnSuccess() override { return Work().MoreRecords() ? this : Make(kXkmState); }
};

class CFrameXkmState final : public CFrameHttpZaredXkm {
 public:
  using CFrameHttpZaredXkm::CFrameHttpZaredXkm;
  std::string GetPath() override { return DevicePath() + "/State"; }
  std::string GetBlockName() override { return "KeloDataState"; }
  void OnHeaders(VARIANT* result) override {
    std::string failing = Work().TakeFailingReport();
    if (!failing.empty()) WriteBlock("KeloDataChargeFailing", "{" + JsonPair("Charge", failing) + "}");
    CFrameHttpZaredXkm::OnHeaders(result);
  }
  void ParseBody(std::string_view body) override {
    auto& w = Work();
    w.Status().SetText(Value(body, "Status"));
    LONG status = w.Status().GetValue();
    if (status == 1 || status == 5 || status == 6) {
      std::string charge = Value(body, "pPDChargeID");
      if (IsSafeSegment(charge)) w.Charges().Add(MakeManaged<http::CIdGeneric>(charge));
    } else {
      w.Charges().Promote();
    }
  }
  CManagedObjectPtr<CFrameBase> NextOnSuccess() override {
    auto& w = Work();
    if (w.BlockDue()) return Make(kXkmProcessDataBlock);
    if (w.GraphicDue()) return Make(kXkmProcessDataGraphic);
    if (w.MoreEvents()) return Make(kXkmEventItemTable);
    if (w.MoreRecords()) return Make(kXkmRecordTable);
    if (w.ChargeReady() && w.Block().state.GetValue() != 1 && w.Graphic().state.GetValue() != 1) w.FinishRecord();
    return this;
  }
};

}  // namespace

DWORD CFactoryFramesZaredXkm::Delay(ULONG type, CWorkingSetZaredXkm* w) {
  if (w == nullptr) return 4000;
  bool idle = w->IdleMode();
  switch (type) {
    case kXkmEventItemTable:
    case kXkmRecordTable: return idle ? 500 : 1000;
    case kXkmProcessDataBlock:
    case kXkmProcessDataGraphic: return idle ? 1000 : 4000;
    case kXkmIdent:
    case kXkmChangePassword:
    case kXkmLogin: return idle ? 2000 : 4000;
    case kXkmState: return idle && w->Block().HoldsValue() && w->Graphic().HoldsValue() ? 1000 : 4000;
    default: return 4000;
  }
}

CManagedObjectPtr<CFrameZaredRest> CFactoryFramesZaredXkm::Create(ULONG type, CWorkingSetZaredXkm* w) {
  CManagedObjectPtr<CFrameZaredRest> frame;
  switch (type) {
    case kXkmDevices: frame = MakeManaged<CFrameXkmDevices>(w, type); break;
    case kXkmEventItemTable: frame = MakeManaged<CFrameXkmEventItemTable>(w, type); break;
    case kXkmIdent: frame = MakeManaged<CFrameXkmIdent>(w, type); break;
    case kXkmProcessDataBlock: frame = MakeManaged<CFrameXkmProcessDataBlock>(w, type); break;
    case kXkmProcessDataGraphic: frame = MakeManaged<CFrameXkmProcessDataGraphic>(w, type); break;
    case kXkmChangePassword: frame = MakeManaged<CFrameXkmChangePassword>(w, type); break;
    case kXkmLogin: frame = MakeManaged<CFrameXkmLogin>(w, type); break;
    case kXkmRecordTable: frame = MakeManaged<CFrameXkmRecordTable>(w, type); break;
    case kXkmState: frame = MakeManaged<CFrameXkmState>(w, type); break;
    default: return nullptr;
  }
  frame->SetPause(Delay(type, w));
  return frame;
}

}  // namespace kelo::zared
