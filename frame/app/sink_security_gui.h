// CSinkSecurityGui: the frame's sink of the security engine's data
// requests (a password form, typically), one of the CSinkSecurity family.
// An installed handler answers them; without one the user is asked
// through the dialog provider, but only on the GUI thread: a request from
// any other thread without a handler is refused at once.
#pragma once

#include "platform/base/mutex.h"
#include "platform/corelib/system/managed_object.h"
#include "frame/app/sink_security.h"
#include "frame/app/window_side.h"

namespace kelo::app {

// Answers the security engine's data requests in place of the user.
class CSecurityRequestHandler : public kelo::corelib::CManagedObject {
 public:
  virtual HRESULT OnRequestData(IDispatch* request) = 0;
};

class CSinkSecurityGui : public CSinkSecurity {
 public:
  // The window whose dialog provider asks the user; it must outlive the
  // sink.
  explicit CSinkSecurityGui(const CWindowSide& window) : window_(window) {}

  void SetHandler(CSecurityRequestHandler* handler);
  HRESULT OnRequestData(IDispatch* request) override;

 protected:
  const CWindowSide& window_;

 private:
  kelo::Mutex handler_lock_;
  kelo::corelib::CManagedObjectPtr<CSecurityRequestHandler> handler_ KELO_GUARDED_BY(handler_lock_);
};

}  // namespace kelo::app
