// CMessageWriter: the one way by which any thread reports a short text to
// the user. Texts are queued under a lock and handed to the message view
// (its IStream, the target) on the GUI thread, by an event the writer posts
// to itself; each text goes to the target as its characters and the
// terminating zero. A delivery writes every queued text, the latest first.
//
// Texts written while there is no target stay queued until a target is set
// and the next write arrives. After Shutdown (the application's exit) the
// target is gone, so texts are queued but never delivered.
//
// Thread safety: every member may be called from any thread; one lock
// guards the queue, the target and the pending flag, and is held only
// while texts are copied into or taken out of the queue. The target is
// written to on the GUI thread only, outside the lock.
#pragma once

#include <wx/event.h>

#include <deque>
#include <exception>
#include <functional>

#include "platform/base/mutex.h"
#include "platform/base/no_destructor.h"
#include "platform/atl/cstring.h"
#include "platform/com/com_ptr.h"
#include "platform/stg/storage.h"

namespace kelo::dialogs {

class CMessageWriter : public wxEvtHandler {
 public:
  // An exception's text is cut to this many characters.
  static constexpr int kMaxExceptionText = 1023;

  // The process's writer, made on the first call (which the frame makes
  // on the GUI thread at start-up); after Shutdown it delivers again.
  static CMessageWriter* GetInstance();

  void WriteMessage(const CString& text);
  void WriteMessage(UINT string_id);
  // The exception's message; none writes nothing.
  void WriteException(const std::exception* exception);

  // The message view's stream; none clears it.
  void SetTarget(IStream* target);
  // Clears the target and stops delivering.
  void Shutdown();

  // The application's replacement of the product words by the branding's;
  // by default texts pass unchanged.
  void SetBranding(std::function<CString(const CString&)> branding);

 private:
  friend class kelo::NoDestructor<CMessageWriter>;
  CMessageWriter();
  void Post();
  void Deliver(wxThreadEvent& event);

  kelo::Mutex lock_;
  CComPtr<IStream> target_ KELO_GUARDED_BY(lock_);
  std::deque<CString> queue_ KELO_GUARDED_BY(lock_);  // oldest first
  bool pending_ KELO_GUARDED_BY(lock_) = false;       // a delivery is posted
  bool delivering_ KELO_GUARDED_BY(lock_) = false;    // GetInstance was called since Shutdown
  std::function<CString(const CString&)> branding_ KELO_GUARDED_BY(lock_);
};

}  // namespace kelo::dialogs
