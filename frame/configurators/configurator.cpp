/*
 * Drives a task through its prepare, transfer and finish stages, which subclasses override. One
 * Step can run all three, since the state moves on after each kResultDone and any other answer
 * returns at once. The setters store a window or notifier first and call the subclass hook
 * afterwards.
 */
#include "frame/configurators/configurator.h"

#include <utility>

namespace kelo::configurators {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

LONG CConfigurator::Step(LONG argument) {
  // A nested call gets kResultNotYet, so its caller simply tries again later.
  if (stepping_) return kResultNotYet;
  // A call served inside a stage may drop the owner's last reference.
  CManagedObjectPtr<CConfigurator> keep(this);
  stepping_ = true;
  const LONG result = RunStages(argument);
  stepping_ = false;
  return result;
}

LONG CConfigurator::RunStages(LONG argument) {
  LONG result = kResultDone;
  if (state_ == kStateCreated) state_ = kStatePreparing;
  if (state_ == kStatePreparing) {
    result = Prepare(argument);
    if (result != kResultDone) return result;
    state_ = kStateTransferring;
  }
  if (state_ == kStateTransferring) {
    result = Transfer(argument);
    if (result != kResultDone) return result;
    state_ = kStateFinishing;
  }
  // Held after the transfer until the owner raises the target state.
  if (target_state_ < kStateFinishing) return kResultNotYet;
  // A finished task arrives here with kResultDone, so stepping it again runs no stage.
  if (state_ != kStateFinishing) return result;
  result = Finish(argument);
  if (result == kResultDone) state_ = kStateDone;
  return result;
}

void CConfigurator::SetWindow(LONG which, wxWindow* window) {
  switch (which) {
    case kWindowStatus:
      status_window_ = window;
      break;
    case kWindowOwner:
      owner_window_ = window;
      // Only the owner window is announced, and after it is stored, so the hook can read it with
      // GetWindow.
      OnWindowChanged();
      break;
    case kWindowThird:
      third_window_ = window;
      break;
    default:
      break;
  }
}

wxWindow* CConfigurator::GetWindow(LONG which) const {
  switch (which) {
    case kWindowStatus:
      return status_window_.get();
    case kWindowOwner:
      return owner_window_.get();
    case kWindowThird:
      return third_window_.get();
    default:
      return nullptr;
  }
}

void CConfigurator::SetNotifier(CManagedObjectPtr<CConfiguratorNotifier> notifier) {
  notifier_ = std::move(notifier);
  OnNotifierChanged();
}

CManagedObjectPtr<CConfiguratorTimer> CConfigurator::GetTimer(bool create) {
  // Without `create` the answer is null until some caller has had the timer made; later calls
  // share that one.
  if (!timer_ && create) timer_ = MakeManaged<CConfiguratorTimer>();
  return timer_;
}

void CConfigurator::CancelAndClose() {
  Cancel();
  Close();
}

void CConfigurator::NotifyLog(UINT text_id) const {
  if (notifier_) notifier_->Notify(kChannelLog, text_id, kNotifyAppend);
}

}  // namespace kelo::configurators
