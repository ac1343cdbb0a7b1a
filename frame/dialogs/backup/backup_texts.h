// The texts and control ids of the backup wizard's pages.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::dialogs::backup {

// Gives names to the numbers behind the wizard's texts and controls, and to the values of its two
// choices. The text ids run without a gap from 1600 to 1634, with kTextChooseFolder as the one
// outside; the control ids lie between 1001 and 1062. The two groups share no number.
inline constexpr UINT kTextCaption = 1600;
inline constexpr UINT kTextWelcomeTitle = 1601;
inline constexpr UINT kTextWelcome = 1602;
inline constexpr UINT kTextBackup = 1603;
inline constexpr UINT kTextOpen = 1604;
inline constexpr UINT kTextRestore = 1605;
inline constexpr UINT kTextSelectionTitle = 1606;
inline constexpr UINT kTextSelection = 1607;
inline constexpr UINT kTextFrom = 1608;
inline constexpr UINT kTextTo = 1609;
inline constexpr UINT kTextFolder = 1610;
inline constexpr UINT kTextDisc = 1611;
inline constexpr UINT kTextZip = 1612;
inline constexpr UINT kTextRemove = 1613;
inline constexpr UINT kTextFolderTitle = 1614;
inline constexpr UINT kTextFolderChoose = 1615;
inline constexpr UINT kTextBrowse = 1616;
inline constexpr UINT kTextZipTitle = 1617;
inline constexpr UINT kTextZipNone = 1618;
inline constexpr UINT kTextExecuteTitle = 1619;
inline constexpr UINT kTextExecute = 1620;
inline constexpr UINT kTextCancel = 1621;
inline constexpr UINT kTextOpenTitle = 1622;
inline constexpr UINT kTextOpenChoose = 1623;
inline constexpr UINT kTextRestoreTitle = 1624;
inline constexpr UINT kTextRestoreChoose = 1625;
inline constexpr UINT kTextCanceled = 1626;
inline constexpr UINT kTextFinished = 1627;
inline constexpr UINT kTextNoRight = 1628;
inline constexpr UINT kTextNoRestore = 1629;
inline constexpr UINT kTextNotOpened = 1630;
inline constexpr UINT kTextDiscTitle = 1631;
inline constexpr UINT kTextDiscChoose = 1632;
inline constexpr UINT kTextRestoreExecuteTitle = 1633;
inline constexpr UINT kTextRestoreExecute = 1634;
// Lies within the span of the control ids, yet it is a text: no control below has 1002.
inline constexpr UINT kTextChooseFolder = 1002;

// Control ids.
inline constexpr int kIdAction = 1026;
// A control is looked up by its id, so two on one page must not share a number. The values follow
// no sequence here; compare a new one with the whole list.
inline constexpr int kIdFrom = 1017;
inline constexpr int kIdTo = 1018;
inline constexpr int kIdTarget = 1019;
inline constexpr int kIdRemove = 1031;
inline constexpr int kIdRecorders = 1020;
inline constexpr int kIdMedia = 1021;
inline constexpr int kIdFolder = 1023;
inline constexpr int kIdBrowse = 1015;
inline constexpr int kIdProgress = 1024;
inline constexpr int kIdStatus = 1061;
inline constexpr int kIdMessages = 1001;
inline constexpr int kIdItem = 1025;
inline constexpr int kIdCancel = 1030;
inline constexpr int kIdNote = 1062;

// The choices of the welcome page and of the selection page's target.
enum Mode : int { kModeBackup = 1, kModeOpen = 2, kModeRestore = 3 };
// A zero value means the folder here, while Mode starts at 1 and has no name for 0.
enum Target : int { kTargetFolder = 0, kTargetDisc = 1, kTargetZip = 2 };

}  // namespace kelo::dialogs::backup
