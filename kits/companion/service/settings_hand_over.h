// The tag of the controller's single-instance hand-over, which the
// administration tools send their settings signals with.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::controller {

inline constexpr DWORD kSettingsHandOverTag = 0x4B43;

// The instance the assignment program publishes, which takes the RoVu
// signal under the same tag.
inline constexpr char kAssignmentProgramInstance[] = "KeloAssignOrlan";

}  // namespace kelo::controller
