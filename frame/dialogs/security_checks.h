// What the release dialogs ask of the security engine about people: the
// state of a user's certificate as the engine computes it, and whether the
// logged-in user passes. A user passes only with state 1 (valid); a state
// the engine cannot compute is no pass. GUI thread only.
#pragma once

#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/dialogs/audit_services.h"
#include "platform/base/wintypes.h"

namespace kelo::dialogs {

// The state the security engine answers for the user (0 when it answers
// none); true only for a valid certificate.
bool ValidateUser(const kelo::app::CEngineServices& engines, const kelo::corelib::CKeloStorage& user, ULONG* state);
// The same for the user logged in under `services`' rights; false when
// only nobody or the company is logged in.
bool ValidateCurrentUser(const AuditServices& services);

}  // namespace kelo::dialogs
