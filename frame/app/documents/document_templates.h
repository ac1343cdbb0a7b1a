// The kinds of document by the resource ids of their templates (each id
// also names the kind's menu, icon and document string), and each kind's
// bit in a close mask: closing documents by a mask closes the kinds whose
// bits it holds. The language bundles find a kind's menus and strings by
// its id, so the ids never change.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::app {

inline constexpr UINT kTemplateDatabase = 129;
inline constexpr UINT kTemplateRecord = 130;
inline constexpr UINT kTemplateSettings = 131;
inline constexpr UINT kTemplateRecords = 137;
inline constexpr UINT kTemplatePdfList = 138;
inline constexpr UINT kTemplateUser = 139;
inline constexpr UINT kTemplateScript = 140;
inline constexpr UINT kTemplateScriptList = 141;
inline constexpr UINT kTemplateProtocol = 142;
inline constexpr UINT kTemplateValidator = 143;
inline constexpr UINT kTemplateRoutineTest = 144;
inline constexpr UINT kTemplateServiceNote = 145;
inline constexpr UINT kTemplateCalendar = 146;

inline constexpr DWORD kCloseDatabase = 0x0001;
inline constexpr DWORD kClosePdfList = 0x0002;
inline constexpr DWORD kCloseProtocol = 0x0004;
inline constexpr DWORD kCloseRecord = 0x0008;
inline constexpr DWORD kCloseRecords = 0x0010;
inline constexpr DWORD kCloseRoutineTest = 0x0020;
inline constexpr DWORD kCloseScript = 0x0040;
inline constexpr DWORD kCloseScriptList = 0x0080;
inline constexpr DWORD kCloseSettings = 0x0100;
inline constexpr DWORD kCloseUser = 0x0200;
inline constexpr DWORD kCloseValidator = 0x0400;
inline constexpr DWORD kCloseServiceNote = 0x0800;
inline constexpr DWORD kCloseCalendar = 0x1000;

inline constexpr DWORD kCloseEveryKind = ~DWORD{0};
inline constexpr DWORD kCloseAllButRecords = kCloseEveryKind & ~kCloseRecord;

}  // namespace kelo::app
