#include "protocols/zared_rest/factory_frames_zared_868x.h"

#include "platform/sys/clock.h"
#include "protocols/zared_rest/frame_http_zared_868x.h"

namespace kelo::zared {

using kelo::corelib::CManagedObjectPtr;

namespace {

// Requirement bits of the working set.
constexpr ULONG kLoginName = 0x0001;
constexpr ULONG kPassword = 0x0002;
constexpr ULONG kDeviceId = 0x0004;
constexpr ULONG kSession = 0x0008;
constexpr ULONG kProtocolVersion = 0x0100;
constexpr ULONG kCycleFront = 0x0400;
constexpr ULONG kStatus = 0x0800;
constexpr ULONG kJob = 0x1000;

constexpr DWORD kListInterval = 300000;

ULONG Present(CWorkingSetZared868x& w) {
  ULONG bits = 0;
  if (!w.LoginName().IsEmpty()) bits |= kLoginName;
  if (!w.Password().IsEmpty()) bits |= kPassword;
  if (!w.DeviceId().IsEmpty()) bits |= kDeviceId;
  if (!w.SessionId().IsEmpty()) bits |= kSession;
  if (w.ProtocolVersion().IsSet()) bits |= kProtocolVersion;
  if (w.Status().IsSet()) bits |= kStatus;
  if (!w.Cycles().IsEmpty()) {
    http::CId* front = w.Cycles().GetFront();
    if (front != nullptr && !front->IsEmpty()) bits |= kCycleFront;
  }
  if (w.Job() != nullptr) bits |= kJob;
  return bits;
}

bool Has(ULONG present, ULONG needed) { return (present & needed) == needed; }

// The password is set once in the object's life, after a refused login;
// a device that keeps refusing is not asked to change it again and again.
bool RegisterAllowed(CWorkingSetZared868x& w) {
  if (!w.LoginResult().IsSet() || w.RegisterResult().IsSet()) return false;
  LONG login = w.LoginResult().GetValue();
  if (w.Family() == Zared868xFamily::k7111) return login == 401 || login == 403;
  return login == 401;
}

bool EventItemDue(CJobZared868x& job) {
  if (job.EventItems().IsEmpty()) return false;
  http::CId* front = job.EventItems().GetFront();
  return front != nullptr && !front->IsEmpty();
}

}  // namespace

DWORD CFactoryFramesZared868x::Delay(ULONG type) {
  switch (type) {
    case kUserLogin:
    case kUserRegister:
    case kIdent:
    case kEventItemTable:
    case kGraphic: return 2000;
    case kEventItem:
    case kRecordTable: return 1000;
    default: return 4000;
  }
}

bool CFactoryFramesZared868x::ListDue(CWorkingSetZared868x& w) {
  if (!w.LastListTime().IsSet()) return true;
  DWORD since = GetTickCount() - static_cast<DWORD>(w.LastListTime().GetValue());
  return since >= kListInterval;
}

bool CFactoryFramesZared868x::CanRun(ULONG type, CWorkingSetZared868x& w) {
  ULONG present = Present(w);
  CJobZared868x* job = w.Job();
  bool graphics = w.Family() != Zared868xFamily::k863x;
  switch (type) {
    case kDevices: return true;
    case kUserLogin: return Has(present, kLoginName | kPassword | kDeviceId);
    case kUserRegister: return Has(present, kLoginName | kPassword | kDeviceId) && RegisterAllowed(w);
    case kIdent: return Has(present, kDeviceId | kSession);
    case kState: return Has(present, kProtocolVersion | kDeviceId | kSession);
    case kSpupros:
      return Has(present, kStatus | kDeviceId | kSession) && w.Status().GetValue() != 5 && job == nullptr &&
             ListDue(w);
    case kCycle: return Has(present, kCycleFront | kDeviceId | kSession);
    case kEventItemTable: return Has(present, kJob | kDeviceId | kSession);
    case kEventItem: return Has(present, kJob | kDeviceId | kSession) && EventItemDue(*job);
    case kGraphic:
      return graphics && Has(present, kJob | kDeviceId | kSession) && job->Graphic().IsSet() &&
             job->Graphic().GetValue();
    case kRecordTable:
      return graphics && Has(present, kJob | kDeviceId | kSession) && !job->GraphicId().IsEmpty();
    default: return false;
  }
}

CManagedObjectPtr<CFrameHttpZared868x> CFactoryFramesZared868x::SelectNext(CWorkingSetZared868x* w) {
  for (ULONG type = kRecordTable; type > kDevices; --type)
    if (CanRun(type, *w)) return Create(type, w);
  return Create(kDevices, w);
}

}  // namespace kelo::zared
