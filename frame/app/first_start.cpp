#include "frame/app/first_start.h"

#include "platform/atl/ccombstr.h"
#include "frame/app/wrappers/engine_user.h"
#include "store/kelo_store_object_users.h"

namespace kelo::app {

using kelo::store::CKeloStoreObjectUser;

bool IsFirstAdministratorDue(const CEngineServices& engines, IUserRights& rights) {
  if (!engines.User() || CEngineUser(engines).HasUsers()) return false;
  const CComBSTR users(CKeloStoreObjectUser::GetStorageName());
  return rights.IsRightEnabled(users, CKeloStoreObjectUser::ADD, false) &&
         rights.IsRightEnabled(users, CKeloStoreObjectUser::MODIFY, false);
}

}  // namespace kelo::app
