// The string ids of the language resources that the application core
// shows or writes. The texts themselves are data of the resource bundles.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::app {

// Names and codes.
inline constexpr UINT kStrAppLongName = 128;
inline constexpr UINT kStrAppShortName = 57344;
inline constexpr UINT kStrLanguageCode = 701;
inline constexpr UINT kStrVersionFormat = 600;
inline constexpr UINT kStrAboutLink = 3001;

// File-dialog filters whose second field names an extension.
inline constexpr UINT kStrFilterClearingResponse = 503;
inline constexpr UINT kStrFilterLinkFile = 505;
inline constexpr UINT kStrFilterConfigFile = 507;
inline constexpr UINT kStrFilterClearingRequest = 508;

// Start-up and shut-down.
inline constexpr UINT kMsgStarted = 5000;
inline constexpr UINT kMsgDatabaseOpened = 5001;
inline constexpr UINT kMsgNoDatabaseEngine = 6001;
inline constexpr UINT kMsgNoDevicesEngine = 6002;
inline constexpr UINT kMsgNoFileSystemEngine = 6003;
inline constexpr UINT kMsgDatabaseNotOpened = 6100;
inline constexpr UINT kMsgUsersNotOpened = 6200;
inline constexpr UINT kMsgAuditTrailNotOpened = 6202;
inline constexpr UINT kMsgDataStockNotOpened = 6203;
inline constexpr UINT kMsgNoInstallationKey = 6204;
inline constexpr UINT kMsgEnginesNotStarted = 6501;
inline constexpr UINT kMsgAssistantFailed = 6800;
inline constexpr UINT kMsgStartFailed = 7000;

// The engine wrappers.
inline constexpr UINT kMsgDeviceNotAdded = 6150;
inline constexpr UINT kMsgDeviceNotDeleted = 8102;
inline constexpr UINT kMsgLinkNotChanged = 4890;
// A commit of the device database that did not reach its file.
inline constexpr UINT kMsgDatabaseNotSaved = 6103;
inline constexpr UINT kMsgUserNameTaken = 7200;
inline constexpr UINT kMsgUserNameEmpty = 7201;
inline constexpr UINT kMsgUserInUse = 7202;

// The record road.
inline constexpr UINT kMsgNoRecord = 6300;
inline constexpr UINT kMsgRecordNotWritten = 6301;  // %1: the record file

// The synchronisation worker.
inline constexpr UINT kMsgSyncStarted = 7110;
inline constexpr UINT kMsgSyncEnded = 7111;
inline constexpr UINT kMsgSyncNotSetUp = 7112;
inline constexpr UINT kMsgSyncCopyFailed = 7113;  // %1: the copy folder

// User session.
inline constexpr UINT kMsgLoginFailed = 6620;

// Care-taker.
inline constexpr UINT kMsgSecurityCheckFailed = 6801;
inline constexpr UINT kMsgMaintenanceBegins = 8500;
inline constexpr UINT kMsgMaintenanceEnginesBoot = 8501;
inline constexpr UINT kMsgMaintenanceEnds = 8502;
inline constexpr UINT kMsgCheckUpBegins = 8510;
inline constexpr UINT kMsgCheckUpEnds = 8511;

// Captions of the surface settings.
inline constexpr UINT kStrSurfaceColors = 9700;
inline constexpr UINT kStrSurfaceColorReleaseYes = 9701;
inline constexpr UINT kStrSurfaceColorReleaseNo = 9702;
inline constexpr UINT kStrSurfaceDialogs = 9710;
inline constexpr UINT kStrSurfaceDialogClearing = 9720;
inline constexpr UINT kStrSurfaceComboAsRadio = 9730;

}  // namespace kelo::app
