// The numbers of the user administration: its page kinds (also the bits
// AddPages takes), the commands the sheet and its pages answer, and the
// texts they show. One place for each, so that the pages and their tests
// agree.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::dialogs {

enum UserAdministrationPage_t : UINT {
  uapCompany = 0,
  uapUsers = 1,
  uapGroups = 2,
  uapAudit = 8,
  uapSettings = 16,
};

// The page templates; the property view fills each.
inline constexpr int kTemplateCompany = 1576;
inline constexpr int kTemplateUsers = 1577;
inline constexpr int kTemplateGroups = 1578;
inline constexpr int kTemplateAudit = 1580;
inline constexpr int kTemplateSettings = 1584;
inline constexpr int kIdPropertyView = 1020;

// Commands.
inline constexpr int ID_CMD_PAGE_NEXT = 32802;
inline constexpr int ID_CMD_PAGE_PREVIOUS = 32803;
inline constexpr int ID_CMD_USER_NEW = 32794;
inline constexpr int ID_CMD_USER_DELETE = 32795;
inline constexpr int ID_CMD_CERTIFICATE_CREATE = 32873;
inline constexpr int ID_CMD_CERTIFICATE_RENEW = 32874;
inline constexpr int ID_CMD_GROUP_NEW = 32875;
inline constexpr int ID_CMD_GROUP_DELETE = 32876;
inline constexpr int ID_CMD_SHOW_CERTIFICATE = 32879;
inline constexpr int ID_CMD_REQUEST_EDIT = 32882;
inline constexpr int ID_CMD_CHANGE_PASSWORD = 32892;
// The wizards of the company and of the users (first_start_wizards.h).
inline constexpr int ID_CMD_WIZARD_COMPANY = 32877;
inline constexpr int ID_CMD_WIZARD_USERS = 32878;
inline constexpr int ID_FILE_SAVE = 57603;

// Every command the sheet or one of its pages answers. The sheet decides the
// state of these alone: the toolkit's update pass also asks for the ids of
// the sheet's own tabs and controls, which are not commands and stay as the
// controls set them.
inline constexpr int kUserAdministrationCommands[] = {
    ID_CMD_PAGE_NEXT,           ID_CMD_PAGE_PREVIOUS,     ID_CMD_USER_NEW,       ID_CMD_USER_DELETE,
    ID_CMD_CERTIFICATE_CREATE,  ID_CMD_CERTIFICATE_RENEW, ID_CMD_GROUP_NEW,      ID_CMD_GROUP_DELETE,
    ID_CMD_SHOW_CERTIFICATE,    ID_CMD_REQUEST_EDIT,      ID_CMD_CHANGE_PASSWORD, ID_CMD_WIZARD_COMPANY,
    ID_CMD_WIZARD_USERS,        ID_FILE_SAVE,
};

// The page's context menu of its commands, a menu resource of the language
// bundle; it shows those the active page enables now.
inline constexpr UINT kMenuPageCommands = 211;

constexpr bool IsUserAdministrationCommand(int command) {
  for (int known : kUserAdministrationCommands)
    if (known == command) return true;
  return false;
}

// Modes of the property view.
inline constexpr ULONG kViewListen = 1;
inline constexpr ULONG kViewReadOnly = 2;

// Operations the security engine offers on a certificate.
inline constexpr ULONG kCertificateCreate = 0x1;
inline constexpr ULONG kCertificateRenew = 0x2;
inline constexpr ULONG kCertificateDisplay = 0x8;
inline constexpr ULONG kCertificatePassword = 0x10;

// Bit 0 of the application's maintenance flags offers the renewal.
inline constexpr DWORD kMaintenanceRenewal = 0x1;

// Texts.
inline constexpr UINT kTextInvalidEntries = 7001;
inline constexpr UINT kTextPasswordNotChanged = 6621;
inline constexpr UINT kTextPasswordChanged = 6622;
inline constexpr UINT kTextRenewalFailed = 6640;
inline constexpr UINT kTextRenewed = 6641;
inline constexpr UINT kTextImportFailed = 6642;
inline constexpr UINT kTextImported = 6643;
inline constexpr UINT kTextNotWritten = 6644;

}  // namespace kelo::dialogs
