// Asking the host for a password: the engine raises
// _IEngineSecurityEvents::OnRequestData with a password form; the host
// shows it, lets the person fill it and returns, and the engine reads the
// form. The form lives in memory only and is dropped after the call.
#pragma once

#include "platform/com/connection_point.h"
#include "store/kelo_store_password.h"

namespace kelo::security {

// A new form in memory prepared for its mode (kelo::store::CKeloStoreFilePassWord's
// FormType) with the person's name; false when it cannot be made.
bool PreparePasswordForm(kelo::store::CKeloStoreFilePassWord& form, LONG mode, const CString& name);

// True when at least one sink took the form and none refused it.
bool FireRequestData(const kelo::com::ConnectionPoint& events, kelo::store::CKeloStoreFilePassWord& form);

}  // namespace kelo::security
