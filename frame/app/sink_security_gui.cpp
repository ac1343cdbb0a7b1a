/*
 * Answers a data request through the installed handler or, without one, through the window's
 * dialog provider. SetHandler may swap the handler while a request runs, because OnRequestData
 * works on its own copy.
 */
#include "frame/app/sink_security_gui.h"

#include "store/kelo_store_password.h"

namespace kelo::app {

using kelo::store::CKeloStoreFilePassWord;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

void CSinkSecurityGui::SetHandler(CSecurityRequestHandler* handler) {
  kelo::MutexLock lock(handler_lock_);
  handler_ = handler;
}

HRESULT CSinkSecurityGui::OnRequestData(IDispatch* request) {
  CManagedObjectPtr<CSecurityRequestHandler> handler;
  {
    // Only the copy is made under the lock, so a slow handler does not block SetHandler.
    kelo::MutexLock lock(handler_lock_);
    handler = handler_;
  }
  if (handler) return handler->OnRequestData(request);
  IDialogProvider* dialogs = window_.GetDialogProvider();
  // No dialog off the GUI thread.
  if (!window_.IsGuiThread() || dialogs == nullptr) return E_FAIL;
  const CKeloStorage storage(request);
  // Stays 0 for a request that is no password entry.
  int mode = 0;
  if (CKeloStoreFilePassWord::IsKindOf(storage))
    mode = static_cast<int>(CKeloStoreFilePassWord(storage).GetPropertyNumber(CKeloStoreFilePassWord::DELAY));
  return dialogs->ShowDataRequest(storage, mode) ? S_OK : E_FAIL;
}

}  // namespace kelo::app
