// The program's status image list, which the instrument lists and trees
// index by an instrument's or a load's state: the icons of one instrument
// list of the resource archives, decoded in their order.
#pragma once

#include <wx/imaglist.h>

#include <memory>

#include "programs/orlan/core/resources.h"

namespace kelo::orlan {

inline constexpr int kStatusIconSize = 16;

// One image per member, scaled to the small-icon size; a member that does
// not decode stays as an empty image, so the icons after it keep their
// places. Null for a list without members.
std::unique_ptr<wxImageList> MakeStatusImageList(const IconList& icons);

}  // namespace kelo::orlan
