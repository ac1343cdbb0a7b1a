// The request frames of the 868x, 85xx32, 7111 and 863x families, one class
// per request type; CFactoryFramesZared868x::Create makes them. The
// families differ only where a frame asks Family().
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/clock.h"
#include "protocols/zared_rest/factory_frames_zared_868x.h"
#include "protocols/zared_rest/frame_http_zared_868x.h"
#include "protocols/zared_rest/rest_values.h"

namespace kelo::zared {

using kelo::protocols::CFrameBase;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using http::CAttributeString;
using http::CIdGeneric;

constexpr char kJsonType[] = "Content-Type: application/vnd.zared.v1+json\r\n";
// After the one register request of the object, a login the device keeps
// refusing is tried again at this pace, not every two seconds.
constexpr DWORD kRefusedLoginPause = 60000;

class CFrameZared868xDevices final : public CFrameHttpZared868x {
 public:
  CFrameZared868xDevices(CWorkingSetZared868x* w, ULONG type) : CFrameHttpZared868x(w, type) { WatchOnlyRefusals(); }
  std::string GetPath() override { return "/Devices"; }
  std::string GetBlockName() override { return "KeloDataDevices"; }
  void OnHeaders(VARIANT* result) override {
    if (!Work().HasCredentials() && Work().FirstCredentialsReport())
      ReportMissingCredentials(Work().LoginName().IsEmpty(), Work().Password().IsEmpty());
    CFrameHttpZared868x::OnHeaders(result);
  }
  void ParseBody(std::string_view body) override {
    std::vector<std::string> hrefs = Hrefs(body);
    if (!hrefs.empty() && IsSafeSegment(hrefs.front())) Work().DeviceId().Set(hrefs.front(), 3);
  }
};

class CFrameZared868xUserLogin final : public CFrameHttpZared868x {
 public:
  using CFrameHttpZared868x::CFrameHttpZared868x;
  std::string GetMethod() override { return "POST"; }
  std::string GetPath() override { return DevicePath() + "/profSession"; }
  std::string GetBody() override {
    return "{" + JsonPair("LoginName", Work().LoginName().Get()) + "," + JsonPair("Password", Work().Password().Get()) +
           "}";
  }
  std::string GetAuthorization() override {
    bool typed = Family() == Zared868xFamily::k7111 || Family() == Zared868xFamily::k863x;
    return typed ? kJsonType : "";
  }
  std::string GetBlockName() override { return "KeloDataUserLogin"; }
  void ParseBody(std::string_view body) override {
    ULONG flags = Family() == Zared868xFamily::k863x ? CAttributeString::kIgnoreBlank : CAttributeString::kTrimRight;
    Work().SessionId().Set(Value(body, "SessionId"), flags);
  }
  DWORD FamilyDelay(ULONG type) override {
    long status = Status();
    bool refused = status == 401 || status == 403;
    return refused && Work().RegisterResult().IsSet() ? kRefusedLoginPause : CFrameHttpZared868x::FamilyDelay(type);
  }
  CManagedObjectPtr<CFrameBase> NextOnSuccess() override {
    Work().LoginResult().SetValue(Status());
    return CFrameHttpZared868x::NextOnSuccess();
  }
  CManagedObjectPtr<CFrameBase> NextOnFailure() override {
    Work().LoginResult().SetValue(Status());
    return nullptr;
  }
};

// Sets the configured password on a device that has none yet: a change
// from the empty password. It goes out once in the object's life, after a
// refused login, and never with a password the user did not configure.
class CFrameZared868xUserRegister final : public CFrameHttpZared868x {
 public:
  using CFrameHttpZared868x::CFrameHttpZared868x;
  std::string GetMethod() override { return "POST"; }
  std::string GetPath() override { return DevicePath() + "/profSession"; }
  std::string GetBody() override {
    return "{" + JsonPair("LoginName", Work().LoginName().Get()) + "," + JsonPair("Password", "") + "," +
           JsonPair("PasswordNew", Work().Password().Get()) + "}";
  }
  std::string GetAuthorization() override { return Family() == Zared868xFamily::k7111 ? kJsonType : ""; }
  std::string GetBlockName() override { return "KeloDataUserRegister"; }
  CManagedObjectPtr<CFrameBase> NextOnSuccess() override {
    Record();
    return CFrameHttpZared868x::NextOnSuccess();
  }
  CManagedObjectPtr<CFrameBase> NextOnFailure() override {
    Record();
    return nullptr;
  }

 private:
  void Record() {
    if (Family() == Zared868xFamily::k7111) Work().LoginResult().Clear();
    Work().RegisterResult().SetValue(Status());
  }
};

class CFrameZared868xIdent final : public CFrameHttpZared868x {
 public:
  using CFrameHttpZared868x::CFrameHttpZared868x;
  std::string GetPath() override { return DevicePath() + "/Ident"; }
  std::string GetAuthorization() override { return Bearer(); }
  std::string GetBlockName() override { return "KeloDataIdent"; }
  void ParseBody(std::string_view body) override {
    if (!Accepted()) return;
    Work().ProtocolVersion().SetText(Value(body, "ProtocolVersion"));
  }
  CManagedObjectPtr<CFrameBase> NextOnFailure() override {
    Accepted();
    return nullptr;
  }

 private:
  // Ident checks the session: an answer other than 200 ends it (in the
  // 863x family only a 401 or 403 does).
  bool Accepted() {
    if (Family() == Zared868xFamily::k863x) return !CheckResult();
    if (Status() == 200) return true;
    Work().SessionId().Clear();
    return false;
  }
};

class CFrameZared868xState final : public CFrameHttpZared868x {
 public:
  using CFrameHttpZared868x::CFrameHttpZared868x;
  std::string GetPath() override { return DevicePath() + "/State"; }
  std::string GetAuthorization() override { return Bearer(); }
  std::string GetBlockName() override { return "KeloDataState"; }
  void ParseBody(std::string_view body) override {
    if (Family() == Zared868xFamily::k863x && CheckResult()) return;
    Work().Status().SetText(Value(body, "Status"));
    if (Work().Status().GetValue() == 5) Work().LastListTime().Clear();
  }
};

class CFrameZared868xSpupros final : public CFrameHttpZared868x {
 public:
  using CFrameHttpZared868x::CFrameHttpZared868x;
  std::string GetPath() override { return DevicePath() + "/profProcessData/ProcessDataBlock"; }
  std::string GetAuthorization() override { return Bearer(); }
  std::string GetBlockName() override { return "KeloDataSpupros"; }
  void ParseBody(std::string_view body) override {
    std::vector<std::string> hrefs = Hrefs(body);
    switch (Family()) {
      case Zared868xFamily::k863x:
        if (CheckResult()) return;
        ReadWholeList(hrefs);
        break;
      case Zared868xFamily::k7111: ReadNewestFirst({hrefs.rbegin(), hrefs.rend()}); break;
      default: ReadNewestFirst(hrefs); break;
    }
    Work().LastListTime().SetValue(static_cast<LONG>(GetTickCount()));
  }

 private:
  // The list from its newest entry to the first that is not newer than
  // the bound; without a bound the newest becomes it.
  void ReadNewestFirst(const std::vector<std::string>& values) {
    CWorkingSetZared868x& w = Work();
    std::string bound = w.LastCycle().IsSet() ? w.LastCycle().Get() : std::string();
    bool initial = w.InitialRequest().GetValue();
    for (const std::string& value : values) {
      if (value.empty()) return;
      if (!IsSafeSegment(value)) continue;
      if (bound.empty() && !initial) {
        w.LastCycle().Set(value, CAttributeString::kTrimRight);
        bound = value;
      }
      if (!initial && ReadInt64(value) <= ReadInt64(bound)) return;
      w.Cycles().Add(MakeManaged<CIdGeneric>(value));
    }
  }

  // The 863x list: every entry, those not newer than the bound recorded as
  // fetched.
  void ReadWholeList(const std::vector<std::string>& values) {
    CWorkingSetZared868x& w = Work();
    int64_t bound = ReadInt64(w.LastCycle().IsSet() ? w.LastCycle().Get() : std::string());
    bool initial = w.InitialRequest().GetValue();
    for (const std::string& value : values) {
      if (!IsSafeSegment(value)) continue;
      auto id = MakeManaged<CIdGeneric>(value);
      if (!initial && ReadInt64(value) <= bound)
        w.Cycles().MarkDone(id);
      else
        w.Cycles().Add(id);
    }
  }
};

// The frames of one cycle's job judge their answers: an error answer
// leaves the record to be asked for again, and five minutes of errors
// skip it.
class CFrameZared868xJobStep : public CFrameHttpZared868x {
 public:
  using CFrameHttpZared868x::CFrameHttpZared868x;
  std::string GetAuthorization() override { return Bearer(); }
  CManagedObjectPtr<CFrameBase> NextOnSuccess() override {
    bool success = Family() == Zared868xFamily::k863x ? !CheckResult() : IsSuccess(Status());
    if (!success) {
      OnError();
      if (Work().StepKeepsFailing(false)) Skip();
    } else {
      Work().StepKeepsFailing(true);
      if (!parsed_) OnEmptyAnswer();
    }
    return CFrameHttpZared868x::NextOnSuccess();
  }
  void ParseBody(std::string_view body) final {
    bool success = Family() == Zared868xFamily::k863x ? !CheckResult() : IsSuccess(Status());
    if (!success) return;
    parsed_ = true;
    ParseSuccess(body);
  }

 protected:
  virtual void ParseSuccess(std::string_view body) = 0;
  // A successful answer without a body.
  virtual void OnEmptyAnswer() {}
  // An error answer, before the watchdog hears of it.
  virtual void OnError() {}
  // Gives up what the step fetches, after the watchdog fired.
  virtual void Skip() = 0;
  // The job's cycle, as its part 1.
  std::string JobCycle() const { return Work().Job() != nullptr ? Work().Job()->GetId()->Get(1) : std::string(); }

 private:
  bool parsed_ = false;
};

class CFrameZared868xCycle final : public CFrameZared868xJobStep {
 public:
  CFrameZared868xCycle(CWorkingSetZared868x* w, ULONG type) : CFrameZared868xJobStep(w, type), cycle_(w->Cycles().GetFront()) {}
  std::string GetPath() override {
    return DevicePath() + "/profProcessData/ProcessDataBlock/" + (cycle_ ? cycle_->Get(1) : std::string());
  }
  std::string GetBlockName() override { return "KeloDataCycle"; }

 protected:
  void ParseSuccess(std::string_view body) override {
    CWorkingSetZared868x& w = Work();
    if (Family() == Zared868xFamily::k863x) {
      w.SetJob(nullptr);
      auto job = MakeManaged<CJobZared868x>(w.Cycles().GetFront());
      w.Cycles().RemoveFront();
      job->EventItemCount().SetText(Value(body, "EventItemCount"));
      if (job->EventItemCount().GetValue() != 0) w.SetJob(job);
      return;
    }
    bool has_state = false;
    std::string state = Value(body, "State", &has_state);
    // A block without a state is no finished cycle, whatever else is queued.
    if (!has_state || (state != "0" && w.Cycles().GetCount() <= 1)) {
      w.Cycles().DropFront();
      return;
    }
    auto job = MakeManaged<CJobZared868x>(w.Cycles().GetFront());
    job->EventItemCount().SetText(Value(body, "EventItemCount"));
    job->Graphic().SetText(Value(body, "GraphicData"));
    w.SetJob(job);
    w.Cycles().RemoveFront();
  }
  // An error answer never counts the cycle as fetched: it is forgotten
  // and the next list queues it again.
  void OnError() override { Work().Cycles().DropFront(); }
  void OnEmptyAnswer() override { Work().Cycles().DropFront(); }
  void Skip() override { Work().Cycles().DropFront(); }

 private:
  CManagedObjectPtr<http::CId> cycle_;
};

class CFrameZared868xEventItemTable : public CFrameZared868xJobStep {
 public:
  using CFrameZared868xJobStep::CFrameZared868xJobStep;
  std::string GetPath() override {
    return "/Devices/" + Work().DeviceId().Get() + "/profProcessData/ProcessDataBlock/" + JobCycle() +
           "/EventItemTable";
  }
  std::string GetBlockName() override { return "KeloDataEventItemTable"; }

 protected:
  void ParseSuccess(std::string_view body) override {
    CJobZared868x* job = Work().Job();
    if (job == nullptr) return;
    job->ClearEventItems();
    for (std::string value : Hrefs(body)) {
      if (!IsSafeSegment(value)) continue;
      if (Family() != Zared868xFamily::k863x && value.size() < 8) value.insert(0, 8 - value.size(), '0');
      job->EventItems().Add(MakeManaged<CIdGeneric>(value));
    }
    if (job->EventItems().IsEmpty()) Work().SetJob(nullptr);
  }
  void OnEmptyAnswer() override { Work().SetJob(nullptr); }
  void Skip() override { Work().SetJob(nullptr); }
};

class CFrameZared868xEventItem final : public CFrameZared868xEventItemTable {
 public:
  CFrameZared868xEventItem(CWorkingSetZared868x* w, ULONG type) : CFrameZared868xEventItemTable(w, type) {
    if (w->Job() != nullptr) item_ = w->Job()->EventItems().GetFront();
  }
  std::string GetPath() override {
    return CFrameZared868xEventItemTable::GetPath() + "/" + (item_ ? item_->Get(1) : std::string()) +
           "?language=" + PercentEncode(Work().Language().Get());
  }
  std::string GetBlockName() override { return "KeloDataEventItem"; }

 protected:
  void ParseSuccess(std::string_view) override { Done(); }
  void OnEmptyAnswer() override { Done(); }
  void Skip() override { Done(); }

 private:
  void Done() {
    CJobZared868x* job = Work().Job();
    if (job == nullptr) return;
    job->EventItems().RemoveFront();
    if (job->EventItems().IsEmpty()) Work().SetJob(nullptr);
  }
  CManagedObjectPtr<http::CId> item_;
};

class CFrameZared868xGraphic : public CFrameZared868xJobStep {
 public:
  using CFrameZared868xJobStep::CFrameZared868xJobStep;
  std::string GetPath() override { return "/Devices/" + Work().DeviceId().Get() + "/profProcessData/ProcessDataGraphic"; }
  std::string GetBlockName() override { return "KeloDataGraphic"; }

 protected:
  // The graphic that belongs to the job's cycle; a list without it ends
  // the graphic step instead of asking again and again.
  void ParseSuccess(std::string_view body) override {
    CJobZared868x* job = Work().Job();
    if (job == nullptr) return;
    std::string cycle = JobCycle();
    for (const std::string& value : Hrefs(body)) {
      if (!value.empty() && value == cycle) {
        job->GraphicId().Set(value, CAttributeString::kTrimRight);
        break;
      }
    }
    job->Graphic().Clear();
  }
  void OnEmptyAnswer() override { Skip(); }
  void Skip() override {
    if (Work().Job() != nullptr) Work().Job()->Graphic().Clear();
  }
};

class CFrameZared868xRecordTable final : public CFrameZared868xGraphic {
 public:
  using CFrameZared868xGraphic::CFrameZared868xGraphic;
  std::string GetPath() override {
    CJobZared868x* job = Work().Job();
    if (job == nullptr) return {};
    if (!job->RecordIndex().IsSet()) job->RecordIndex().SetValue(0);
    std::string page = Family() == Zared868xFamily::k868x ? "100" : Work().PageSize().ToText();
    return CFrameZared868xGraphic::GetPath() + "/" + job->GraphicId().Get() + "?idx1=" + job->RecordIndex().ToText() +
           "&idx2=" + page;
  }
  std::string GetBlockName() override { return "KeloDataRecordTable"; }

 protected:
  void ParseSuccess(std::string_view body) override {
    CJobZared868x* job = Work().Job();
    if (job == nullptr) return;
    http::CAttributeLong length, total;
    length.SetText(Value(body, "RecordCountLength"));
    total.SetText(Value(body, "RecordCountTotal"));
    // A page that does not move the index forward, or a table without a
    // total, would repeat the same page for ever: the paging ends.
    if (!length.IsSet() || length.GetValue() <= 0 || !total.IsSet() || total.GetValue() < 0) {
      Skip();
      return;
    }
    int64_t next = static_cast<int64_t>(job->RecordIndex().GetValue()) + length.GetValue();
    if (next >= total.GetValue()) {
      Skip();
      return;
    }
    job->RecordIndex().SetValue(static_cast<LONG>(next));
  }
  void OnEmptyAnswer() override { Skip(); }
  void Skip() override {
    if (Work().Job() == nullptr) return;
    Work().Job()->GraphicId().Clear();
    Work().Job()->RecordIndex().Clear();
  }
};

}  // namespace

CManagedObjectPtr<CFrameHttpZared868x> CFactoryFramesZared868x::Create(ULONG type, CWorkingSetZared868x* w) {
  CManagedObjectPtr<CFrameHttpZared868x> frame;
  switch (type) {
    case kDevices: frame = MakeManaged<CFrameZared868xDevices>(w, type); break;
    case kUserLogin: frame = MakeManaged<CFrameZared868xUserLogin>(w, type); break;
    case kUserRegister: frame = MakeManaged<CFrameZared868xUserRegister>(w, type); break;
    case kIdent: frame = MakeManaged<CFrameZared868xIdent>(w, type); break;
    case kState: frame = MakeManaged<CFrameZared868xState>(w, type); break;
    case kSpupros: frame = MakeManaged<CFrameZared868xSpupros>(w, type); break;
    case kCycle: frame = MakeManaged<CFrameZared868xCycle>(w, type); break;
    case kEventItemTable: frame = MakeManaged<CFrameZared868xEventItemTable>(w, type); break;
    case kEventItem: frame = MakeManaged<CFrameZared868xEventItem>(w, type); break;
    case kGraphic: frame = MakeManaged<CFrameZared868xGraphic>(w, type); break;
    case kRecordTable: frame = MakeManaged<CFrameZared868xRecordTable>(w, type); break;
    default: return nullptr;
  }
  frame->SetPause(Delay(type));
  return frame;
}

}  // namespace kelo::zared
