// The numbers the configurator tasks and their owners share: the result of
// a stage, the stages a task reaches, the kinds of task, the notifier's
// channels and flags, and the task texts of the string table.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::configurators {

// What Step and each stage answer. Only kResultDone counts as complete and
// only kResultFailed and kResultCancelled as failures; any other value is
// handed back to the caller as it is.
inline constexpr LONG kResultDone = 1;
inline constexpr LONG kResultNotYet = 0;
inline constexpr LONG kResultFailed = -1;
inline constexpr LONG kResultCancelled = -2;

inline constexpr bool IsFailure(LONG result) { return result == kResultFailed || result == kResultCancelled; }

// The stage a task has reached; it only moves forward unless its owner
// sets it.
inline constexpr LONG kStateCreated = 1;
inline constexpr LONG kStatePreparing = 2;
inline constexpr LONG kStateTransferring = 3;
inline constexpr LONG kStateFinishing = 4;
inline constexpr LONG kStateDone = 5;

// The low byte of a stage's argument: non-zero asks a stage whose work runs
// on a worker not to wait for it.
inline constexpr LONG kNoWaitMask = 0xFF;

// The kinds GetKind answers.
inline constexpr LONG kKindPullClearing = 1;
inline constexpr LONG kKindPullConfig = 2;
inline constexpr LONG kKindPullMsi = 3;
inline constexpr LONG kKindPushClearing = 5;
inline constexpr LONG kKindManuallyUsers = 6;
inline constexpr LONG kKindManuallyCheckUp = 9;
inline constexpr LONG kKindManuallyMaintenance = 10;
inline constexpr LONG kKindManuallySettings = 11;
inline constexpr LONG kKindManuallyMsiInstall = 12;

// The windows a task reports to, and how a text is written there.
inline constexpr LONG kChannelLog = 1;
inline constexpr LONG kChannelDialog = 2;
inline constexpr LONG kChannelStatus = 3;
inline constexpr DWORD kNotifyAppend = 1;
inline constexpr DWORD kNotifySkipBlank = 2;

// The task texts of the string table (configurator_texts.cpp holds their
// built-in wording).
inline constexpr UINT kTextDownloadBegins = 4001;
inline constexpr UINT kTextDepositsSearched = 4005;
inline constexpr UINT kTextUploadBegins = 4006;
inline constexpr UINT kTextDepositsWriting = 4007;
inline constexpr UINT kTextClearingExportBegins = 4008;
inline constexpr UINT kTextClearingImportBegins = 4009;
inline constexpr UINT kTextClearingExportReady = 4012;
inline constexpr UINT kTextStepDone = 4013;
inline constexpr UINT kTextDepositsWritten = 4019;
inline constexpr UINT kTextUploadCancelled = 4030;
inline constexpr UINT kTextUploadFailed = 4031;
inline constexpr UINT kTextUsersWizardBegins = 4015;
inline constexpr UINT kTextPackageCheckBegins = 4016;
inline constexpr UINT kTextPackageCheckEnds = 4017;
inline constexpr UINT kTextPackageRefused = 4018;
inline constexpr UINT kTextSettingsWizardBegins = 4022;
inline constexpr UINT kTextInstallWizardBegins = 4023;
inline constexpr UINT kTextWizardMissing = 4021;

}  // namespace kelo::configurators
