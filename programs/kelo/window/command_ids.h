// The main window's command ids: the menus, the accelerators and the
// internal commands that the rest of the program posts or sends to it. None
// of them falls into the toolkit's reserved range (wxID_LOWEST ...
// wxID_HIGHEST), so they are the window's ids unchanged.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::frame {

inline constexpr UINT ID_CMD_ADD_DEVICE = 32773;
inline constexpr UINT ID_CMD_SETTINGS = 32774;
inline constexpr UINT ID_CMD_REFRESH_DEVICE_TREE_VIEW = 32775;
inline constexpr UINT ID_CMD_CREATE_DEVICES = 32776;
inline constexpr UINT ID_CMD_CONNECT_DEVICES = 32777;
inline constexpr UINT ID_VIEW_DEVICE_WINDOW = 32778;
inline constexpr UINT ID_VIEW_MESSAGE_WINDOW = 32779;
inline constexpr UINT ID_WINDOW_NEXT_CHILD = 32800;
inline constexpr UINT ID_WINDOW_PREVIOUS_CHILD = 32801;
inline constexpr UINT ID_CMD_INACTIVE_1 = 32823;
inline constexpr UINT ID_CMD_INACTIVE_2 = 177;
inline constexpr UINT ID_CMD_OPEN_SCRIPT_LIST = 32824;
inline constexpr UINT ID_CMD_OPEN_USERS = 32825;
inline constexpr UINT ID_CMD_OPEN_PROTOCOL = 32829;
inline constexpr UINT ID_CMD_OPEN_CALENDAR = 32832;
inline constexpr UINT ID_CMD_OPEN_RECORDS = 32835;
inline constexpr UINT ID_CMD_OPEN_PDF_LIST = 32836;
inline constexpr UINT ID_CMD_RECORD_NEW = 32837;
inline constexpr UINT ID_CMD_BACKUP = 32844;
inline constexpr UINT ID_CMD_IMPORT_RECORD = 32863;
inline constexpr UINT ID_VIEW_DOCUMENTS_WINDOW = 32867;
inline constexpr UINT ID_CMD_FOCUS_MESSAGE_WINDOW = 32868;
inline constexpr UINT ID_CMD_RESET_WINDOW_LAYOUT = 32869;
inline constexpr UINT ID_CMD_FOCUS_DOCUMENTS_WINDOW = 32870;
inline constexpr UINT ID_CMD_FOCUS_ACTIVE_CHILD = 32871;
inline constexpr UINT ID_INDICATOR_USER = 32888;
inline constexpr UINT ID_CMD_CHANGE_PASSWORD = 32892;
inline constexpr UINT ID_CMD_STARTUP = 32893;
inline constexpr UINT ID_CMD_SHOW_MAIN_WINDOW = 32895;
inline constexpr UINT ID_CMD_SHUTDOWN_AFTER_CYCLE = 32896;
inline constexpr UINT ID_CMD_VERIFY_SHUTDOWN = 32900;
inline constexpr UINT ID_CMD_CLOSE_ALL_WINDOWS = 32904;
inline constexpr UINT ID_CMD_NEW_XMLHOST_RESPONSE = 32907;
inline constexpr UINT ID_CMD_SETTINGS_CHANGED = 32911;
inline constexpr UINT ID_CMD_SHOW_CONFIGURATOR = 32912;
inline constexpr UINT ID_FILE_OPEN = 57601;
inline constexpr UINT ID_FILE_CLOSE = 57602;
inline constexpr UINT ID_FILE_PRINT_SETUP = 57606;
// The first of the recent files; the others follow it.
inline constexpr UINT ID_FILE_MRU_FILE1 = 57616;
inline constexpr UINT ID_EDIT_COPY = 57634;
inline constexpr UINT ID_EDIT_CUT = 57635;
inline constexpr UINT ID_EDIT_PASTE = 57637;
inline constexpr UINT ID_EDIT_SELECT_ALL = 57642;
inline constexpr UINT ID_EDIT_UNDO = 57643;
inline constexpr UINT ID_APP_ABOUT = 57664;
inline constexpr UINT ID_HELP = 57670;
inline constexpr UINT ID_SUPPORT_TOOL = 41001;

// The docked windows' control ids.
inline constexpr int kIdDeviceWindow = 123;
inline constexpr int kIdMessageWindow = 124;
inline constexpr int kIdDocumentsWindow = 125;

// The texts of the main window.
inline constexpr UINT kStrMessageWindow = 1000;
inline constexpr UINT kStrDeviceWindow = 1001;
inline constexpr UINT kStrDocumentsWindow = 1004;
inline constexpr UINT kStrNoMessageView = 6000;
inline constexpr UINT kStrNoMessageViewHint = 6500;
inline constexpr UINT kStrStartFailed = 7000;
inline constexpr UINT kStrBackupNotInstalled = 6520;
inline constexpr UINT kStrHelpNoOpener = 6530;
inline constexpr UINT kStrHelpNotInstalled = 6531;
inline constexpr UINT kStrOpenTitle = 61440;
inline constexpr UINT kStrCannotPrintRecord = 4517;
inline constexpr UINT kStrAppLongName = 128;

// The menu resources of the main window outside its bar.
inline constexpr UINT kMenuTray = 206;
// The bar's titles alone, shown from the window's creation until the
// start-up builds the bar, which needs the engines.
inline constexpr UINT kMenuBeforeStartUp = 209;

}  // namespace kelo::frame
