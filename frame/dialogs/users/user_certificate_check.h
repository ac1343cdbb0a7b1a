// The check that a user holds a valid certificate under the company before
// the user is saved: a renewable one (not yet valid, expired, renewal
// recommended, name no longer matching) is renewed, any other unusable one
// is made anew (the security engine asks for the first password under the
// password policy). GUI thread only.
#pragma once

#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/atl/cstring.h"

namespace kelo::dialogs {

// True when the user's certificate is usable afterwards; on failure the
// engine's reason, when it gave one, is in *message.
bool EnsureUserCertificate(const kelo::corelib::CKeloStorage& user, CString* message);

}  // namespace kelo::dialogs
