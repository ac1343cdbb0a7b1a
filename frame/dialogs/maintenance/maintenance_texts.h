// The texts and control ids the maintenance pages and wizard share.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::dialogs::maintenance {

inline constexpr UINT kTextMaintenance = 4940;  // the tree group, also the wizard's caption
inline constexpr UINT kTextDataFeedTitle = 4941;
inline constexpr UINT kTextDepositsTitle = 4942;
inline constexpr UINT kTextExpertSwitch = 4943;
inline constexpr UINT kTextExpertTitle = 4945;  // short, as the tree shows it
inline constexpr UINT kTextNoSuchFolder = 4944;
inline constexpr UINT kTextChooseFolder = 1002;
inline constexpr UINT kTextSources = 4100;
inline constexpr UINT kTextSourceRemote = 4102;
inline constexpr UINT kTextSourceLocal = 4103;
inline constexpr UINT kTextTargets = 4130;
inline constexpr UINT kTextTargetRemote = 4132;
inline constexpr UINT kTextTargetLocal = 4133;
inline constexpr UINT kTextUp = 4208;
inline constexpr UINT kTextDown = 4209;
inline constexpr UINT kTextAdd = 4210;
inline constexpr UINT kTextRemove = 4201;

}  // namespace kelo::dialogs::maintenance
