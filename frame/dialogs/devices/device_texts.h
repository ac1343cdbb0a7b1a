// The string ids of the device and settings dialogs' texts.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::dialogs::device_texts {

inline constexpr UINT kWizardCaption = 115;
inline constexpr UINT kWelcomeTitle = 4720;
inline constexpr UINT kWelcomeText = 4770;
inline constexpr UINT kMakersTitle = 2801;
inline constexpr UINT kMakersLine = 2802;
inline constexpr UINT kModelsTitle = 2810;
inline constexpr UINT kModelsLine = 2811;
inline constexpr UINT kInformationTitle = 2820;
inline constexpr UINT kInformationLine = 2821;
inline constexpr UINT kConnectionTypeTitle = 2830;
inline constexpr UINT kConnectionTypeLine = 2831;
inline constexpr UINT kConnectionTitle = 2840;
inline constexpr UINT kConnectionLine = 2841;
inline constexpr UINT kFinishTitle = 4721;
inline constexpr UINT kFinishText = 4771;
inline constexpr UINT kFooter = 421;
inline constexpr UINT kDevicesGroup = 2800;
inline constexpr UINT kStartWizard = 2903;
inline constexpr UINT kDeviceNotAdded = 6150;
inline constexpr UINT kAskDelete = 4400;
inline constexpr UINT kTextDiscardChanges = 7003;

}  // namespace kelo::dialogs::device_texts
