// The release window's number box, through platform/ui's dialog provider.
//
// GUI thread only, like the provider itself.
#pragma once

#include <optional>

#include "platform/ui/dialog_provider.h"

namespace kelo::release {

using kelo::ui::NumberRequest;

// The number chosen, within the request's bounds; none when the user
// cancelled or the provider answered a number the box could not give.
std::optional<long> AskNumber(const NumberRequest& request);

}  // namespace kelo::release
