/*
 * Turns the security engine's answer about a user's certificate into a yes or no, either for a
 * given user storage or for the logged-in user, whose storage is found by name.
 */
#include "frame/dialogs/security_checks.h"

#include "platform/contracts/security_interfaces.h"
#include "platform/contracts/user_interfaces.h"
#include "frame/app/user_session.h"
#include "platform/atl/ccomvariant.h"
#include "store/kelo_store_users.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreUser;
using kelo::security::IEngineSecurity;
using kelo::user::IEngineUser;
using kelo::corelib::CKeloStorage;

// The state is cleared first, so each early return leaves 0. A state other than valid is still
// handed out along with false: for 7 the caller gets 7 and false.
bool ValidateUser(const kelo::app::CEngineServices& engines, const CKeloStorage& user, ULONG* state) {
  *state = 0;
  CComPtr<IEngineSecurity> security = engines.Security();
  CComPtr<IEngineUser> users = engines.User();
  CComPtr<IDispatch> company;
  if (!security || !users || !CKeloStoreUser::IsKindOf(user) || FAILED(users->GetCompany(&company)) || !company)
    return false;
  CComVariant result, hint;
  // ulVal is meaningful only for VT_UI4, so a result of another type counts as no answer.
  if (FAILED(security->Validate(user.GetDispatch(), CComVariant(company.Get()), &result, &hint)) ||
      result.vt != VT_UI4)
    return false;
  *state = result.ulVal;
  // A certificate due for renewal (7) is not good enough to sign with.
  return *state == kelo::security::csValidated;
}

bool ValidateCurrentUser(const AuditServices& services) {
  CComPtr<IDispatch> user = kelo::app::FindUserStorageByName(services.engines, services.rights.GetUserNameA());
  ULONG state = 0;
  return user && ValidateUser(services.engines, CKeloStorage(user.Get()), &state);
}

}  // namespace kelo::dialogs
