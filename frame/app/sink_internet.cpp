/*
 * Turns the internet engine's progress events into throttled posts to a window and a go-on answer
 * for the engine. OnEvent picks the progress event and its arguments out of the call; OnProgress
 * updates the state shared under lock_ and posts once the lock is released. Cancel only sets a
 * flag, which reaches the engine as the answer to its next progress event.
 */
#include "frame/app/sink_internet.h"

#include "platform/oleaut/variant.h"
#include "platform/sys/clock.h"
#include "engines/internet/engine_internet_interfaces.h"

namespace kelo::app {


namespace {

// A value that does not convert to VT_UI4 counts as 0, which OnProgress then treats like a start.
ULONG ProgressOf(const VARIANT& value) {
  VARIANT number;
  VariantInit(&number);
  const bool converted = SUCCEEDED(VariantChangeType(&number, &value, 0, VT_UI4));
  const ULONG progress = converted ? number.ulVal : 0;
  VariantClear(&number);
  return progress;
}

}  // namespace

CSinkInternet::CSinkInternet() : CSinkBase(kelo::engines::DIID__IEngineInternetEvents) {}

void CSinkInternet::SetWindow(IProgressWindow* window) {
  kelo::MutexLock hold(lock_);
  window_ = window;
}

IProgressWindow* CSinkInternet::GetWindow() const {
  kelo::MutexLock hold(lock_);
  return window_;
}

ULONG CSinkInternet::GetLastProgress() const {
  kelo::MutexLock hold(lock_);
  return last_progress_;
}

void CSinkInternet::Cancel() {
  kelo::MutexLock hold(lock_);
  cancelled_ = true;
}

bool CSinkInternet::OnProgress(const VARIANT& value) {
  const ULONG progress = ProgressOf(value);
  const ULONGLONG now = kelo::sys::CurrentClock().MonotonicMilliseconds();
  IProgressWindow* window = nullptr;
  ULONG told = 0;
  bool go_on = true;
  {
    kelo::MutexLock hold(lock_);
    // The end mark is not stored, so after 70 and then 0xFFFFFFFF the window is told 70.
    if (progress != kProgressEnd) last_progress_ = progress;
    // The comparison is strict: with the last post at 5000, a plain event at 6000 is held back and
    // one at 6001 goes out.
    if (progress == 0 || progress == kProgressEnd || now - last_message_ms_ > kIntervalMs) {
      last_message_ms_ = now;
      window = window_;
      told = last_progress_;
    }
    go_on = !cancelled_;
  }
  // Posted outside the lock: the window's post may take a lock of its own.
  if (window) window->PostProgress(told);
  return go_on;
}

HRESULT CSinkInternet::OnEvent(DISPID id, DISPPARAMS* params) {
  if (id != kelo::engines::DISPID_INTERNET_ENGINE_EVENT_ON_PROGRESS) return S_OK;
  const VARIANT* value = Value(params, 1);
  VARIANT empty;
  VariantInit(&empty);
  const bool go_on = OnProgress(value ? *value : empty);
  if (VARIANT* result = Argument(params, 3)) {
    // Releases whatever the caller's variant held before its type is overwritten.
    VariantClear(result);
    result->vt = VT_BOOL;
    result->boolVal = go_on ? VARIANT_TRUE : VARIANT_FALSE;
  }
  return S_OK;
}

}  // namespace kelo::app
