// CSinkInternet: follows a transfer of the internet engine for the window
// that shows its progress. Progress reaches the window by a posted message
// (the window's PostProgress), at most about once a second plus once for
// each start (0) and end (0xFFFFFFFF); the engine learns on every event
// whether to go on, until Cancel.
//
// Thread safety: events arrive on the transfer worker's thread; lock_
// guards the window, the progress, the time of the last message and the
// cancel flag. The window is not owned and must outlive the sink or be
// cleared first. Times come from the process's clock, so tests set them.
#pragma once

#include "platform/base/mutex.h"
#include "frame/app/sink_base.h"

namespace kelo::app {

// The registered message a progress window receives.
inline constexpr const char* kMsgInternetProgress = "CSinkInternet::WM_KELO_ON_PROGRESS";

class IProgressWindow {
 public:
  virtual ~IProgressWindow() = default;
  // Posts the registered message with the progress; any thread.
  virtual void PostProgress(ULONG progress) = 0;
};

class CSinkInternet : public CSinkBase {
 public:
  static constexpr ULONG kProgressEnd = 0xFFFFFFFF;
  static constexpr ULONGLONG kIntervalMs = 1000;

  CSinkInternet();

  void SetWindow(IProgressWindow* window);
  IProgressWindow* GetWindow() const;
  ULONG GetLastProgress() const;
  void Cancel();

  // One progress event; the answer is whether the transfer goes on.
  bool OnProgress(const VARIANT& value);

 protected:
  HRESULT OnEvent(DISPID id, DISPPARAMS* params) override;

 private:
  mutable kelo::Mutex lock_;
  IProgressWindow* window_ KELO_GUARDED_BY(lock_) = nullptr;
  ULONG last_progress_ KELO_GUARDED_BY(lock_) = 0;
  ULONGLONG last_message_ms_ KELO_GUARDED_BY(lock_) = 0;
  bool cancelled_ KELO_GUARDED_BY(lock_) = false;
};

}  // namespace kelo::app
