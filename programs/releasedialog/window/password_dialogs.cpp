/*
 * Folds a cancelled password box into the empty string that SendRelease tests for.
 */
#include "programs/releasedialog/window/password_dialogs.h"

namespace kelo::release {

std::string AskPassword(const PasswordRequest& request) {
  return ui::GetDialogProvider().AskPassword(request).value_or(std::string());
}

}  // namespace kelo::release
