// The layout metrics of the settings pages, in dialog units.
#pragma once

#include "kits/dialog_kit/dynamic_dialog_template_ext.h"

namespace kelo::dialogs::settings_layout {

inline constexpr int kUnit = 5;
inline constexpr int kEditHeight = 14;
inline constexpr int kGroupCaption = 15;
inline constexpr int kCheckHeight = 10;
inline constexpr UINT kTextSettingsGroup = 2500;

}  // namespace kelo::dialogs::settings_layout
