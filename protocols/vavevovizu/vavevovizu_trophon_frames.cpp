// The requests of the Vavevovizu trophon protocol and their order: the
// device information once a conversation, the last cycle every second, and
// a new cycle's critical parameters and parametric data.
#include <string>
#include <string_view>

#include "protocols/http/request_values.h"
#include "protocols/vavevovizu/frame_http_vavevovizu.h"

namespace kelo::vavevovizu {

using kelo::protocols::CFrameBase;
using kelo::protocols::Complete;
using kelo::protocols::Failed;
using kelo::protocols::Sent;
using kelo::protocols::TimedOut;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// No other frame leads back to this one: it repeats while it fails, and its first success hands
// over to polling.
class CFrameHttpVavevovizuTrophonDataDeviceinfoBasic final : public CFrameHttpVavevovizuTrophon {
 public:
  using CFrameHttpVavevovizuTrophon::CFrameHttpVavevovizuTrophon;
  std::string GetPath() override { return "/data/deviceinfo/basic"; }
  std::string GetBlockName() override { return "DataDeviceInfoBasic"; }
  CManagedObjectPtr<CFrameBase> NextOnSuccess() override { return CFactoryVavevovizuTrophon::Create(kTrophonLastcycle, &Work()); }
};

class CFrameHttpVavevovizuTrophonDataCyclesBasicLastcycle final : public CFrameHttpVavevovizuTrophon {
 public:
  using CFrameHttpVavevovizuTrophon::CFrameHttpVavevovizuTrophon;
  std::string GetPath() override { return "/data/cycles/basic/lastcycle"; }
  std::string GetBlockName() override { return "DataCyclesBasicLastcycle"; }
  void ParseBody(std::string_view body) override {
    // Error answers are handed on too, so a number in an error page would otherwise be marked for
    // fetching.
    if (!http::IsSuccess(http::StatusOf(Headers()))) return;
    std::string number = GetValue(body.data(), body.data() + body.size(), "cycleNumber");
    if (!number.empty()) Work().SetLastCycle(number);
  }
  CManagedObjectPtr<CFrameBase> NextOnSuccess() override {
    // Relies on ParseBody having stored the number of this answer before the next frame is chosen.
    // With nothing due, the same frame is sent again as the next poll.
    return Work().CycleDue() ? CFactoryVavevovizuTrophon::Create(kTrophonCriticalparameters, &Work()) : this;
  }
};

class CFrameHttpVavevovizuTrophonDataCyclesCriticalparameters final : public CFrameHttpVavevovizuTrophon {
 public:
  using CFrameHttpVavevovizuTrophon::CFrameHttpVavevovizuTrophon;
  // The number is read when the path is built. It is set from last cycle answers, and none is
  // asked for until both cycle requests are through, so both name the same cycle.
  std::string GetPath() override { return "/data/cycles/criticalparameters/id?cycleId=" + Work().LastCycle(); }
  std::string GetBlockName() override { return "DataCyclesCriticalparameters"; }
  CManagedObjectPtr<CFrameBase> NextOnSuccess() override {
    return CFactoryVavevovizuTrophon::Create(kTrophonParametricdata, &Work());
  }
};

class CFrameHttpVavevovizuTrophonDataCyclesParametricdata final : public CFrameHttpVavevovizuTrophon {
 public:
  using CFrameHttpVavevovizuTrophon::CFrameHttpVavevovizuTrophon;
  std::string GetPath() override { return "/data/cycles/parametricdata/id?cycleId=" + Work().LastCycle(); }
  std::string GetBlockName() override { return "DataCyclesParametricdata"; }
  CManagedObjectPtr<CFrameBase> NextOnSuccess() override {
    // Cleared only once the second of the two answers has succeeded. Left set, it would make the
    // next poll fetch the same cycle again.
    Work().Flags() &= ~CWorkingSetVavevovizuTrophon::kFetchCycle;
    return CFactoryVavevovizuTrophon::Create(kTrophonLastcycle, &Work());
  }
};

}  // namespace

// Chooses what follows this frame: itself while a request is under way or has failed, the frame's
// own successor after a success, and null for an outcome not listed.
CManagedObjectPtr<CFrameBase> CFrameHttpVavevovizuTrophon::NextFrame(int outcome) {
  // A complete answer may still be an error page; as a failure it repeats the request and leaves
  // the cycle due.
  if (outcome == Complete && !http::IsSuccess(http::StatusOf(Headers()))) outcome = Failed;
  CManagedObjectPtr<CFrameBase> next = this;
  DWORD pause = GetDelay();
  switch (outcome) {
    case Sent: return this;
    case Complete:
      Work().BackOff().Reset();
      next = NextOnSuccess();
      break;
    case Failed:
    // The back-off starts from this frame's own delay, so a cycle request waits 100, 200, then 400
    // ms, up to kLongestRetryPause. It is shared through the working set, and a success of any of
    // the frames resets it.
    case TimedOut: pause = Work().BackOff().NextPause(pause); break;
    default: return nullptr;
  }
  // Sets the pause of this frame, which matters when it is sent again; a new successor already got
  // its own in Create.
  SetPause(pause);
  return next;
}

CManagedObjectPtr<CFrameHttpVavevovizuTrophon> CFactoryVavevovizuTrophon::Create(ULONG type, CWorkingSetVavevovizuTrophon* working_set) {
  CManagedObjectPtr<CFrameHttpVavevovizuTrophon> frame;
  switch (type) {
    case kTrophonDeviceinfoBasic: frame = MakeManaged<CFrameHttpVavevovizuTrophonDataDeviceinfoBasic>(working_set, type); break;
    case kTrophonLastcycle: frame = MakeManaged<CFrameHttpVavevovizuTrophonDataCyclesBasicLastcycle>(working_set, type); break;
    case kTrophonCriticalparameters:
      frame = MakeManaged<CFrameHttpVavevovizuTrophonDataCyclesCriticalparameters>(working_set, type);
      break;
    case kTrophonParametricdata:
      frame = MakeManaged<CFrameHttpVavevovizuTrophonDataCyclesParametricdata>(working_set, type);
      break;
    // Returns before the pause is set, as there is no frame to set it on.
    default: return nullptr;
  }
  frame->SetPause(frame->GetDelay());
  return frame;
}

}  // namespace kelo::vavevovizu
