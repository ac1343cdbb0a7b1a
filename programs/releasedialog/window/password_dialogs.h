// The password box of a release, through platform/ui's dialog provider. The
// password is handed back only to its caller: it is never logged, shown or
// kept here.
//
// GUI thread only, like the provider itself.
#pragma once

#include <string>

#include "platform/ui/dialog_provider.h"

namespace kelo::release {

using kelo::ui::PasswordRequest;

// The password entered; empty when none was or the user cancelled.
std::string AskPassword(const PasswordRequest& request);

}  // namespace kelo::release
