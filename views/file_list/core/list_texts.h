// The texts the record list words itself: the labels of the columns a
// document's information dictionary fills, under the ids the modules that
// write records word these captions by, the formats of its dates, and the
// state of a row whose file is damaged. They are the texts of the module
// that links the list's core, in the process's interface language.
#pragma once

#include <string>

#include "platform/base/wintypes.h"

namespace kelo::views::file_list {

namespace list_text {
constexpr UINT kDeviceName = 12001;
constexpr UINT kType = 12003;
constexpr UINT kDeviceId = 12007;
constexpr UINT kCycleCounter = 12008;
constexpr UINT kReleasedBy = 11001;
constexpr UINT kPassed = 11003;
constexpr UINT kStart = 20101;
constexpr UINT kEnd = 20102;
constexpr UINT kDuration = 20103;
constexpr UINT kStage = 20104;
constexpr UINT kProgram = 20105;
constexpr UINT kCharge = 20110;
constexpr UINT kRoutineCheck = 20400;
constexpr UINT kDateTimeFormat = 20201;
constexpr UINT kSpanFormat = 20203;
constexpr UINT kDamagedRecord = 21001;
}  // namespace list_text

// The text in UTF-8, as the cache and the list hold texts; empty when the
// module has none of that id.
std::string ListText(UINT id);

}  // namespace kelo::views::file_list
