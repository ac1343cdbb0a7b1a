/*
 * Brings a user to a usable certificate in steps: validate, then renew or create, depending on the
 * state that a failed validation reports. A failed renewal does not fall through to creation.
 */
#include "frame/dialogs/users/user_certificate_check.h"

#include "frame/app/wrappers/engine_security.h"

namespace kelo::dialogs {

using kelo::corelib::CKeloStorage;

namespace {

bool IsRenewable(ULONG state) { return state == 3 || state == 4 || state == 7 || state == 8; }
constexpr ULONG kStateRenewalRecommended = 7;

}  // namespace

bool EnsureUserCertificate(const CKeloStorage& user, CString* message) {
  kelo::app::CEngineSecurity security;
  ULONG state = 0;
  if (security.ValidateUnderCompany(user, &state)) return true;
  if (IsRenewable(state)) {
    if (security.RenewCertificateUnderCompany(user)) return true;
    // A certificate merely due for renewal still serves.
    security.ValidateUnderCompany(user, &state);
    return state == kStateRenewalRecommended;
  }
  // Only creation writes *message; a failed renewal leaves it as the caller passed it.
  CString reason;
  const bool made = security.CreateCertificate(user, reason);
  if (!made && message) *message = reason;
  return made;
}

}  // namespace kelo::dialogs
