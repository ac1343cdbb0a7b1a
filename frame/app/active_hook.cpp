#include "frame/app/active_hook.h"

#include "platform/sys/clock.h"

namespace kelo::app {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

CActiveHook* g_instance = nullptr;

constexpr ULONGLONG kFileTimePerMinute = 600'000'000ULL;
// The rounding allowance of the minute count (a third of a millisecond).
constexpr ULONGLONG kRoundingAllowance = 3472;

ULONGLONG Now() { return kelo::sys::CurrentClock().UtcFileTime(); }

}  // namespace

CManagedObjectPtr<CActiveHook> CActiveHook::GetInstance() {
  if (g_instance != nullptr) return CManagedObjectPtr<CActiveHook>(g_instance);
  CManagedObjectPtr<CActiveHook> hook = MakeManaged<CActiveHook>(kelo::PassKey<CActiveHook>());
  g_instance = hook.Get();
  return hook;
}

CActiveHook::CActiveHook(kelo::PassKey<CActiveHook>) : last_activity_(Now()) {}

CActiveHook::~CActiveHook() {
  if (g_instance == this) g_instance = nullptr;
}

bool CActiveHook::IsIdleFor(int minutes) {
  if (key_state_ && key_state_->TakeInputSeen()) input_seen_ = true;
  const ULONGLONG now = Now();
  if (input_seen_) {
    input_seen_ = false;
    last_activity_ = now;
    armed_ = true;
    return false;
  }
  if (!armed_) return false;
  const ULONGLONG idle = now > last_activity_ ? now - last_activity_ : 0;
  const ULONGLONG idle_minutes = (idle + kRoundingAllowance) / kFileTimePerMinute;
  // No time (0) means no automatic log-out.
  if (minutes <= 0 || idle_minutes < static_cast<ULONGLONG>(minutes)) return false;
  armed_ = false;
  return true;
}

}  // namespace kelo::app
