/*
 * Takes the root storage from the user engine and has its surveillance period checked against the
 * local day; when no root is available, the mode is off.
 */
#include "frame/dialogs/surveillance_mode.h"

#include <ctime>

#include "engines/user/surveillance_period.h"
#include "frame/app/wrappers/engine_user.h"
#include "store/kelo_store_file_users.h"

namespace kelo::dialogs {

bool IsSurveillanceMode(const kelo::app::CEngineServices& engines) {
  kelo::corelib::CKeloStorage root;
  if (!kelo::app::CEngineUser(engines).GetRoot(root)) return false;
  kelo::store::CKeloStoreFileUsers file(root);
  return kelo::user::IsSurveillanceActive(file, kelo::user::LocalDayText(std::time(nullptr)));
}

}  // namespace kelo::dialogs
