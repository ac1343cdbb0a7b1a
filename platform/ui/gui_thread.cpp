/*
 * Joins the served calls to the wx event loop: Attach gives ServedCalls a wake-up that posts
 * Serve, and Send waits through ServedCalls for its call to be run. One lock guards `attached` and
 * each use of wxTheApp in Post.
 */
#include "platform/ui/gui_thread.h"

#include <wx/app.h>

#include "platform/base/mutex.h"

namespace kelo::ui {
namespace {

// Posts need the app; the lock keeps Detach from pulling it away under a post.
kelo::Mutex& AttachLock() {
  static kelo::Mutex lock;
  return lock;
}
bool attached KELO_GUARDED_BY(AttachLock()) = false;

void Serve() { kelo::sys::ServedCalls::Instance().Serve(); }

}  // namespace

void GuiThread::Attach() {
  kelo::MutexLock lock(AttachLock());
  attached = wxTheApp != nullptr;
  if (!attached) return;
  kelo::sys::ServedCalls::Instance().Attach([] { Post(Serve); });
}

void GuiThread::Detach() {
  kelo::sys::ServedCalls::Instance().Detach();
  kelo::MutexLock lock(AttachLock());
  attached = false;
}

bool GuiThread::IsGuiThread() { return kelo::sys::ServedCalls::Instance().IsServingThread(); }

// True says only that wx has queued the call, not that it has run; an empty function is refused
// like a post without an attached thread.
bool GuiThread::Post(std::function<void()> call) {
  kelo::MutexLock lock(AttachLock());
  if (!attached || !wxTheApp || !call) return false;
  wxTheApp->CallAfter(std::move(call));
  return true;
}

kelo::sys::CallResult GuiThread::Send(std::function<void()> call, DWORD timeout_ms, HANDLE stop_event) {
  return kelo::sys::ServedCalls::Instance().Call(std::move(call), timeout_ms, stop_event);
}

}  // namespace kelo::ui
