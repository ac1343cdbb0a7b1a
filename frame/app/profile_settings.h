// CProfileSettings: every user option of the frame, one accessor pair per
// option, so that key names and defaults exist in exactly one place.
//
// User options live under HKEY_CURRENT_USER\Software\<company>\<product>\<section>
// (company and product as the file-system handler holds them);
// numbers and booleans as DWORD values, texts as string values; a missing
// value reads as its default. Machine-wide values are read from
// HKEY_LOCAL_MACHINE\SOFTWARE\<company>\<product>\<section>, a value of the
// same name under HKEY_CURRENT_USER winning. Installation values come from
// the fixed key HKEY_LOCAL_MACHINE\SOFTWARE\Quorvane\Kelo\Installation.
//
// Registry failures are never reported: readers answer their default,
// writers' failures are ignored. Any thread may call.
#pragma once

#include <string>
#include <vector>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/registry/registry.h"

namespace kelo::app {

class CRegistryArrayDeposits;
class CRegistryArrayDataFeed;
struct RegistryArrayEntryDeposit;

// Colours are Windows colour values, 0x00BBGGRR.
using COLORREF = DWORD;

// The release dialog's kinds of last entries.
inline constexpr int kLastUsedRecord = 1;
inline constexpr int kLastUsedRoutineTest = 2;
inline constexpr int kLastUsedServiceNote = 3;

class CProfileSettings {
 public:
  // The framework's profile functions on the user's profile key.
  static int GetProfileInt(LPCSTR section, LPCSTR key, int default_value);
  static bool WriteProfileInt(LPCSTR section, LPCSTR key, int value);
  static CString GetProfileString(LPCSTR section, LPCSTR key, LPCSTR default_value);
  static bool WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);
  // A binary value; empty when it is missing or of another type.
  static std::vector<BYTE> GetProfileBinary(LPCSTR section, LPCSTR key);
  static bool WriteProfileBinary(LPCSTR section, LPCSTR key, const std::vector<BYTE>& value);

  // "Surface"
  static COLORREF GetColorReleaseYes();
  static void SetColorReleaseYes(COLORREF color);
  static COLORREF GetColorReleaseNo();
  static void SetColorReleaseNo(COLORREF color);
  static COLORREF GetColorPropertyValidationFailed();
  static void SetColorPropertyValidationFailed(COLORREF color);
  static COLORREF GetColorNeutral() { return 0x00FFFFFF; }
  // "Surface\Dialogs\Clearing"
  static bool GetComboAsRadio();
  static void SetComboAsRadio(bool value);
  static CString GetLastUsed(int type);
  static void SetLastUsed(int type, LPCSTR text);
  // "Devices"
  static bool GetAutomaticChargenNumber();
  static void SetAutomaticChargenNumber(bool value);
  static CString GetAutomaticChargenNumberFormat();
  static bool GetAutomaticInit();
  static void SetAutomaticInit(bool value);
  static bool GetAutomaticConnect();
  static void SetAutomaticConnect(bool value);
  static bool GetConnectAfterCreate();
  static void SetConnectAfterCreate(bool value);
  static bool GetTraceCommunication();
  static void SetTraceCommunication(bool value);
  // "Clearing"
  static bool GetClearing();
  static void SetClearing(bool value);
  static bool GetOutputPdf();
  static void SetOutputPdf(bool value);
  static bool GetOutputPrinter();
  static void SetOutputPrinter(bool value);
  static bool GetCloseWindow();
  static void SetCloseWindow(bool value);
  // "Network": machine-wide readers, the setters write the user profile.
  static CString GetNetworkFolder();
  static void SetNetworkFolder(LPCSTR folder);
  static bool GetNetworkCopy();
  static void SetNetworkCopy(bool value);
  // "Cache", "Log", "Storage"
  static bool GetCacheEnabled();
  static void SetCacheEnabled(bool value);
  static bool GetLogEnabled();
  static void SetLogEnabled(bool value);
  static DWORD GetCommitPolicy();
  // "PramixLnk"
  static bool GetLinkEnabled();
  static bool GetLinkEnabledIni();
  static bool GetLinkUnc();
  static bool GetLinkEnabledPdf();
  static bool GetLinkEnabledCsv();
  static bool GetLinkEnabledXml();
  static bool GetLinkEnabledTxt();
  static bool GetLinkEnabledImport();
  static bool GetLinkEnabledPreview();
  static bool GetRemoteRelease();
  static bool GetAllowNotReleasedPdf();
  // "About\Animation"
  static int GetAnimationTimerInterval();
  static int GetAnimationIntervalsPerRaindrop();
  static int GetAnimationBlobRadius();
  static int GetAnimationBlobHeight();
  // "About\Links"
  static CString GetLinkHost();
  static CString GetLinkVersion();
  static CString GetLinkBsi();
  static CString GetLinkCe();
  static CString GetLinkQm();
  static CString GetLinkAbout();
  // "RecentlyUsed"
  static CString GetRecentConfigFile();
  static void SetRecentConfigFile(LPCSTR path);
  static CString GetRecentClearingFile(bool request);
  static void SetRecentClearingFile(LPCSTR path, bool request);
  // "Login"
  static CString GetLastUser();
  static void SetLastUser(LPCSTR name);
  // "Development"
  static int GetDevelopmentMenus();
  // "Surveillance"
  static bool GetCiphering();
  static void SetCiphering(bool value);
  static bool GetDeviceLoad();
  static void SetDeviceLoad(bool value);
  static bool GetAutomaticApply();
  static void SetAutomaticApply(bool value);
  static bool GetEnableCalendar();
  static void SetEnableCalendar(bool value);
  static bool GetEnableRazu();
  static void SetEnableRazu(bool value);
  static bool GetTraceConnection();
  static void SetTraceConnection(bool value);
  static bool GetConvertToUnc();
  static void SetConvertToUnc(bool value);
  static bool GetAdminPropertyView();
  static void SetAdminPropertyView(bool value);
  // "Maintenance\Expert": -1 means not decided yet.
  static bool IsExpertUndecided();
  static bool GetExpertEnabled();
  static void SetExpertEnabled(bool value);
  static void ResetExpertEnabled();
  static bool GetDisplayNextTime();
  static void SetDisplayNextTime(bool value);
  static void ResetDisplayNextTime();
  // "Maintenance\Deposits", "Maintenance\DataFeed": text lists.
  static CString GetDepositLocations();
  static void SetDepositLocations(LPCSTR text);
  static CString GetDataFeedSources();
  static void SetDataFeedSources(LPCSTR text);
  static CString GetDataFeedTargets();
  static void SetDataFeedTargets(LPCSTR text);
  static bool IsKnownDeposit(const RegistryArrayEntryDeposit* entry);
  static CString GetDepositFolder(const RegistryArrayEntryDeposit* entry);
  // "Support\Links", "General"
  static CString GetRemoteSupportAddress();
  static CString GetStationName();
  static void SetStationName(LPCSTR name);

  // Installation values, read only.
  static CString GetInstallationDate();
  static CString GetOriginalMsi();

  // Machine-wide values (also read by the file-system handler).
  static CString ReadMachineString(HKEY root, LPCSTR section, LPCSTR name, LPCSTR default_value);
  static CString ReadString(LPCSTR section, LPCSTR name, LPCSTR default_value);
  static int ReadMachineInt(HKEY root, LPCSTR section, LPCSTR name, int default_value);
  static int ReadInt(LPCSTR section, LPCSTR name, int default_value);
  static CString ReadInstallationValue(LPCSTR name);
  // ReadString through the wide registry calls: the text as it is stored
  // (UTF-8), a character the ANSI code page lacks included; empty when
  // neither value is set. For values that name files.
  static std::string ReadNativeString(LPCSTR section, LPCSTR name);

  // "Software\<company>\<product>" below the user's root.
  static CString GetProfileKeyPath();
};

// The built-in deposit locations.
inline constexpr const char* kDepositDesktop = "{B4BFCC3A-DB2C-424C-B029-7FE99A87C641}";
inline constexpr const char* kDepositBaseFolder = "{85630ACE-7747-420D-B5E4-ECB49293EB88}";

}  // namespace kelo::app
