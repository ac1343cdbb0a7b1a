/*
 * Asks the user engine for the company and returns a new, empty storage when that call fails.
 */
#include "frame/dialogs/users/user_engines.h"

#include "frame/app/wrappers/engine_user.h"

namespace kelo::dialogs {

using kelo::corelib::CKeloStorage;

CKeloStorage CompanyStorage(const kelo::app::CEngineServices& engines) {
  kelo::app::CEngineUser users(engines);
  CKeloStorage company;
  return users.GetCompany(company) ? company : CKeloStorage();
}

}  // namespace kelo::dialogs
