// The family functions and request frames of the Zared 862x protocol.
//
// The pairing PIN and the password travel in the body of their requests
// (form-encoded), never in a URL: a request line is logged and cached by
// every hop of plain HTTP.
#include <string>
#include <string_view>

#include "platform/sys/clock.h"
#include "protocols/zared_rest/factory_frames_zared_862x.h"
#include "protocols/zared_rest/frame_zared_rest.h"
#include "protocols/zared_rest/rest_values.h"

namespace kelo::zared {

using kelo::protocols::CFrameBase;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using http::CAttributeString;

constexpr DWORD kListInterval = 300000;

bool ListDue(CWorkingSetZared862x& w) {
  if (!w.LastListTime().IsSet()) return true;
  return GetTickCount() - static_cast<DWORD>(w.LastListTime().GetValue()) >= kListInterval;
}

// The device is registered once in the object's life: after a device
// login answered 400, or straight away without a pairing PIN.
bool RegistrationAllowed(CWorkingSetZared862x& w) {
  if (w.RegisterResult().IsSet()) return false;
  if (w.DeviceLoginResult().IsSet()) return w.DeviceLoginResult().GetValue() == 400;
  return w.PairingPin().IsEmpty();
}

class CFrameHttpZared862x : public CFrameZaredRest {
 public:
  CFrameHttpZared862x(CWorkingSetZared862x* w, ULONG type) : CFrameZaredRest(w, type) {}
  DWORD FamilyDelay(ULONG type) override { return CFactoryFramesZared862x::Delay(type); }
  DWORD FamilyTimeout(ULONG type) override { return CFactoryFramesZared862x::Timeout(type); }
  CManagedObjectPtr<CFrameBase> NextOnSuccess() override { return CFactoryFramesZared862x::SelectNext(&Work()); }

 protected:
  CWorkingSetZared862x& Work() const { return static_cast<CWorkingSetZared862x&>(*GetWorkingSet()); }
  std::string Sessions() const { return "/Devices/" + Work().DeviceId().Get() + "/profDisinfect/sessions"; }
  std::string Spupros() const {
    return "/Devices/" + Work().DeviceId().Get() + "/profDisinfect/ipprofile/profprocessdata/spupros";
  }
  std::string UserBearer() const { return "Authorization: Bearer " + Work().UserToken().Get() + "\r\n"; }
};

class CFrame862xDevices final : public CFrameHttpZared862x {
 public:
  CFrame862xDevices(CWorkingSetZared862x* w, ULONG type) : CFrameHttpZared862x(w, type) { WatchOnlyRefusals(); }
  std::string GetPath() override { return "/Devices"; }
  std::string GetBlockName() override { return "KeloDataDevices"; }
  void OnHeaders(VARIANT* result) override {
    if (!Work().HasCredentials() && Work().FirstCredentialsReport())
      ReportMissingCredentials(Work().LoginName().IsEmpty(), Work().Password().IsEmpty());
    CFrameHttpZared862x::OnHeaders(result);
  }
  void ParseBody(std::string_view body) override {
    std::vector<std::string> hrefs = Hrefs(body);
    if (!hrefs.empty() && IsSafeSegment(hrefs.front())) Work().DeviceId().Set(hrefs.front(), 3);
  }
};

class CFrame862xDeviceLogin final : public CFrameHttpZared862x {
 public:
  using CFrameHttpZared862x::CFrameHttpZared862x;
  std::string GetMethod() override { return "POST"; }
  std::string GetPath() override {
    // The device takes its PIN in the query and nowhere else; the socket
    // trace redacts it.
    return Sessions() + "/devicetoken?DEVICE_NAME=" + PercentEncode(Work().DeviceName().Get()) +
           "&PAIRING_PIN=" + PercentEncode(Work().PairingPin().Get());
  }
  std::string GetBlockName() override { return "KeloDataDeviceLogin"; }
  void ParseBody(std::string_view body) override {
    Work().DeviceToken().Set(Value(body, "SESSION_TOKEN"), CAttributeString::kTrimRight);
  }
  CManagedObjectPtr<CFrameBase> NextOnSuccess() override {
    Work().DeviceLoginResult().SetValue(Status());
    return CFrameHttpZared862x::NextOnSuccess();
  }
  CManagedObjectPtr<CFrameBase> NextOnFailure() override {
    Work().DeviceLoginResult().SetValue(Status());
    return nullptr;
  }
};

class CFrame862xDeviceRegister final : public CFrameHttpZared862x {
 public:
  using CFrameHttpZared862x::CFrameHttpZared862x;
  std::string GetMethod() override { return "POST"; }
  std::string GetPath() override {
    return Sessions() + "/devices?DEVICE_NAME=" + PercentEncode(Work().DeviceName().Get()) +
           "&DEVICE_DESCRIPTION=Kelodesk&DEVICE_LEVEL=103";
  }
  std::string GetBlockName() override { return "KeloDataDeviceRegister"; }
  CManagedObjectPtr<CFrameBase> NextOnSuccess() override {
    Work().RegisterResult().SetValue(Status());
    return CFrameHttpZared862x::NextOnSuccess();
  }
  CManagedObjectPtr<CFrameBase> NextOnFailure() override {
    Work().RegisterResult().SetValue(Status());
    return nullptr;
  }
};

class CFrame862xUserLogin final : public CFrameHttpZared862x {
 public:
  using CFrameHttpZared862x::CFrameHttpZared862x;
  std::string GetMethod() override { return "POST"; }
  std::string GetPath() override {
    return Sessions() + "/users/login?LOGIN_NAME=" + PercentEncode(Work().LoginName().Get()) +
           "&PIN=" + PercentEncode(Work().Password().Get());
  }
  std::string GetAuthorization() override { return "Authorization: Bearer " + Work().DeviceToken().Get() + "\r\n"; }
  std::string GetBlockName() override { return "KeloDataUserLogin"; }
  void ParseBody(std::string_view body) override {
    Work().UserToken().Set(Value(body, "SESSION_TOKEN"), CAttributeString::kTrimRight);
  }
};

class CFrame862xIdent final : public CFrameHttpZared862x {
 public:
  using CFrameHttpZared862x::CFrameHttpZared862x;
  std::string GetPath() override { return "/Devices/" + Work().DeviceId().Get() + "/Ident"; }
  std::string GetAuthorization() override { return UserBearer(); }
  std::string GetBlockName() override { return "KeloDataIdent"; }
  void ParseBody(std::string_view body) override {
    if (Accepted()) Work().ProtocolVersion().SetText(Value(body, "ProtocolVersion"));
  }
  CManagedObjectPtr<CFrameBase> NextOnSuccess() override {
    Accepted();
    return CFrameHttpZared862x::NextOnSuccess();
  }
  CManagedObjectPtr<CFrameBase> NextOnFailure() override {
    Accepted();
    return nullptr;
  }

 private:
  // An Ident answer other than 200 ends the user session.
  bool Accepted() {
    if (Status() == 200) return true;
    Work().UserToken().Clear();
    return false;
  }
};

class CFrame862xState final : public CFrameHttpZared862x {
 public:
  using CFrameHttpZared862x::CFrameHttpZared862x;
  std::string GetPath() override { return "/Devices/" + Work().DeviceId().Get() + "/State"; }
  std::string GetAuthorization() override { return UserBearer(); }
  std::string GetBlockName() override { return "KeloDataState"; }
  void ParseBody(std::string_view body) override {
    Work().Status().SetText(Value(body, "Status"));
    LONG status = Work().Status().GetValue();
    if (status != 10 && status != 128) Work().LastListTime().Clear();
  }
};

class CFrame862xSpupros final : public CFrameHttpZared862x {
 public:
  using CFrameHttpZared862x::CFrameHttpZared862x;
  std::string GetPath() override { return Spupros(); }
  std::string GetAuthorization() override { return UserBearer(); }
  std::string GetBlockName() override { return "KeloDataSpupros"; }
  // The list, newest first, down to the first cycle that is not newer than
  // the bound; without a stored bound only an initial request queues.
  void ParseBody(std::string_view body) override {
    CWorkingSetZared862x& w = Work();
    std::string bound = w.LastCycle().IsSet() ? w.LastCycle().Get() : std::string();
    if (bound.empty() && !w.InitialRequest().GetValue()) bound = "4294967295";
    const char* at = body.data();
    const char* end = body.data() + body.size();
    for (;;) {
      const char* position = nullptr;
      std::string value = http::CFrameHttpJson::GetValue(at, end, "CycleNo", &position);
      if (position == nullptr) break;
      at = position;
      if (value.empty() || !IsSafeSegment(value)) continue;
      if (!bound.empty() && ReadInt64(value) <= ReadInt64(bound)) break;
      w.Cycles().Add(MakeManaged<http::CIdGeneric>(value));
    }
    w.LastListTime().SetValue(static_cast<LONG>(GetTickCount()));
  }
};

class CFrame862xCycle final : public CFrameHttpZared862x {
 public:
  CFrame862xCycle(CWorkingSetZared862x* w, ULONG type) : CFrameHttpZared862x(w, type), cycle_(w->Cycles().GetFront()) {}
  std::string GetPath() override {
    return Spupros() + "/cycle?CycleNo=" + (cycle_ ? cycle_->Get(1) : std::string());
  }
  std::string GetAuthorization() override { return UserBearer(); }
  std::string GetBlockName() override { return "KeloDataCycle"; }
  // Only a successful answer counts the cycle as fetched; after an error
  // it is forgotten, and the next list queues it again.
  CManagedObjectPtr<CFrameBase> NextOnSuccess() override {
    if (IsSuccess(Status()))
      Work().Cycles().RemoveFront();
    else
      Work().Cycles().DropFront();
    return CFrameHttpZared862x::NextOnSuccess();
  }

 private:
  CManagedObjectPtr<http::CId> cycle_;
};

// Requirement bits of the working set.
constexpr ULONG kLoginName = 0x001;
constexpr ULONG kPassword = 0x002;
constexpr ULONG kDeviceName = 0x004;
constexpr ULONG kPin = 0x008;
constexpr ULONG kDeviceToken = 0x020;
constexpr ULONG kUserToken = 0x040;
constexpr ULONG kDeviceId = 0x080;
constexpr ULONG kProtocolVersion = 0x100;
constexpr ULONG kCycleFront = 0x400;
constexpr ULONG kStatus = 0x800;

ULONG Present(CWorkingSetZared862x& w) {
  ULONG bits = 0;
  if (!w.LoginName().IsEmpty()) bits |= kLoginName;
  if (!w.Password().IsEmpty()) bits |= kPassword;
  if (!w.DeviceName().IsEmpty()) bits |= kDeviceName;
  if (!w.PairingPin().IsEmpty()) bits |= kPin;
  if (!w.DeviceToken().IsEmpty()) bits |= kDeviceToken;
  if (!w.UserToken().IsEmpty()) bits |= kUserToken;
  if (!w.DeviceId().IsEmpty()) bits |= kDeviceId;
  if (w.ProtocolVersion().IsSet()) bits |= kProtocolVersion;
  if (w.Status().IsSet()) bits |= kStatus;
  if (!w.Cycles().IsEmpty()) {
    http::CId* front = w.Cycles().GetFront();
    if (front != nullptr && !front->IsEmpty()) bits |= kCycleFront;
  }
  return bits;
}

}  // namespace

bool CFactoryFramesZared862x::CanRun(ULONG type, CWorkingSetZared862x& w) {
  ULONG present = Present(w);
  auto has = [&](ULONG needed) { return (present & needed) == needed; };
  switch (type) {
    case k862xDevices: return true;
    case k862xDeviceLogin: return has(kDeviceName | kPin | kDeviceId);
    case k862xDeviceRegister: return has(kDeviceName | kDeviceId) && RegistrationAllowed(w);
    case k862xUserLogin: return has(kLoginName | kPassword | kDeviceToken | kDeviceId);
    case k862xIdent: return has(kUserToken | kDeviceId);
    case k862xState: return has(kUserToken | kDeviceId | kProtocolVersion);
    case k862xSpupros: {
      LONG status = w.Status().GetValue();
      return has(kUserToken | kDeviceId | kStatus) && (status == 10 || status == 128) && ListDue(w);
    }
    case k862xCycle: return has(kUserToken | kDeviceId | kCycleFront);
    default: return false;
  }
}

CManagedObjectPtr<CFrameZaredRest> CFactoryFramesZared862x::Create(ULONG type, CWorkingSetZared862x* w) {
  CManagedObjectPtr<CFrameZaredRest> frame;
  switch (type) {
    case k862xDevices: frame = MakeManaged<CFrame862xDevices>(w, type); break;
    case k862xDeviceLogin: frame = MakeManaged<CFrame862xDeviceLogin>(w, type); break;
    case k862xDeviceRegister: frame = MakeManaged<CFrame862xDeviceRegister>(w, type); break;
    case k862xUserLogin: frame = MakeManaged<CFrame862xUserLogin>(w, type); break;
    case k862xIdent: frame = MakeManaged<CFrame862xIdent>(w, type); break;
    case k862xState: frame = MakeManaged<CFrame862xState>(w, type); break;
    case k862xSpupros: frame = MakeManaged<CFrame862xSpupros>(w, type); break;
    case k862xCycle: frame = MakeManaged<CFrame862xCycle>(w, type); break;
    default: return nullptr;
  }
  frame->SetPause(Delay(type));
  return frame;
}

CManagedObjectPtr<CFrameZaredRest> CFactoryFramesZared862x::SelectNext(CWorkingSetZared862x* w) {
  for (ULONG type = k862xCycle; type > k862xDevices; --type)
    if (CanRun(type, *w)) return Create(type, w);
  return Create(k862xDevices, w);
}

}  // namespace kelo::zared
