#include "frame/app/sink_security_gui.h"

#include "frame/app/kelo_app.h"
#include "store/kelo_store_password.h"

namespace kelo::app {

void CSinkSecurityGui::SetHandler(CSecurityRequestHandler* handler) {
  kelo::MutexLock lock(handler_lock_);
  handler_ = handler;
}

HRESULT CSinkSecurityGui::OnRequestData(IDispatch* request) {
  CManagedObjectPtr<CSecurityRequestHandler> handler;
  {
    kelo::MutexLock lock(handler_lock_);
    handler = handler_;
  }
  if (handler) return handler->OnRequestData(request);
  CKeloApp* app = CKeloApp::GetApp();
  // No dialog off the GUI thread.
  if (app == nullptr || !app->IsGuiThread() || app->GetDialogProvider() == nullptr) return E_FAIL;
  const CKeloStorage storage(request);
  int mode = 0;
  if (CKeloStoreFilePassWord::IsKindOf(storage))
    mode = static_cast<int>(CKeloStoreFilePassWord(storage).GetPropertyNumber(CKeloStoreFilePassWord::DELAY));
  return app->GetDialogProvider()->ShowDataRequest(storage, mode) ? S_OK : E_FAIL;
}

}  // namespace kelo::app
