#include "frame/app/first_start.h"

#include "platform/atl/ccombstr.h"
#include "frame/app/kelo_app.h"
#include "frame/app/wrappers/engine_user.h"
#include "store/kelo_store_object_users.h"

namespace kelo::app {

bool IsFirstAdministratorDue() {
  CKeloApp* app = CKeloApp::GetApp();
  if (!app || !app->GetEngineUser() || CEngineUser().HasUsers()) return false;
  const CComBSTR users(CKeloStoreObjectUser::GetStorageName());
  return app->IsRightEnabled(users, CKeloStoreObjectUser::ADD, false) &&
         app->IsRightEnabled(users, CKeloStoreObjectUser::MODIFY, false);
}

}  // namespace kelo::app
