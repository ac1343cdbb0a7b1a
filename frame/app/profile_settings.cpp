/*
 * Gives typed access to the program's settings in the registry. Most getters and setters pass a
 * constant that binds section, key and default to the Read and Write overloads, which work on the
 * user's key alone. ReadString, ReadInt and ReadNativeString also look below HKEY_LOCAL_MACHINE,
 * with the user's value going first; the installation values come from the machine alone. Writes
 * go through WriteValue to the user's key. Nothing is cached: a call opens its key, reads or
 * writes and closes it, so a change made elsewhere shows at the next call.
 */
#include "frame/app/profile_settings.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/corelib/system/file_helpers.h"
#include "platform/corelib/system/path_name.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/message_ids.h"
#include "frame/app/registry_array.h"
#include "platform/sys/shell_folders.h"
#include "platform/text/code_page.h"

namespace kelo::app {

using kelo::corelib::CFileHelpers;
using kelo::corelib::CPathName;

namespace {

// Binds a value's place to its default, so getter and setter cannot drift apart. It is kept as a
// number: any value but 0 reads as true, and 1 or 0 is written.
struct BoolOption {
  const char* section;
  const char* key;
  bool default_value;
};
// The number is signed here although the registry holds 32 unsigned bits; colours and the commit
// policy are cast back by their getters.
struct IntOption {
  const char* section;
  const char* key;
  int default_value;
};
// The default stands in for a missing or non-text value. What a stored empty text means depends on
// the reader: GetProfileString hands it out, ReadString passes over it.
struct TextOption {
  const char* section;
  const char* key;
  const char* default_value;
};

// clang-format off
constexpr IntOption  kColorReleaseYes            {"Surface", "ColorReleaseYes", 0x00FF0000};
// A COLORREF holds blue, green and red from the high byte down, so 0x003232FF is red 255 with
// green and blue 50, a light red, while 0x00FF0000 above is pure blue.
constexpr IntOption  kColorReleaseNo             {"Surface", "ColorReleaseNo", 0x003232FF};
constexpr IntOption  kColorValidationFailed      {"Surface", "ColorPropertyValidationFailed", 0x003232FF};
constexpr BoolOption kComboAsRadio               {"Surface\\Dialogs\\Clearing", "ComboAsRadio", false};
// The same section as ComboAsRadio; the last used texts lie beside it under the keys LastUsedKey
// picks.
constexpr const char* kLastUsedSection           = "Surface\\Dialogs\\Clearing";
constexpr BoolOption kAutomaticChargenNumber     {"Devices", "AutomaticChargenNumber", true};
// As a printf format this turns 42 into D000042 and needs an unsigned long argument. Six digits
// are the least, not the most: 1234567 gives D1234567.
constexpr TextOption kAutomaticChargenFormat     {"Devices", "AutomaticChargenNumberFormat", "D%06lu"};
constexpr BoolOption kAutomaticInit              {"Devices", "AutomaticInit", true};
constexpr BoolOption kAutomaticConnect           {"Devices", "AutomaticConnect", true};
constexpr BoolOption kConnectAfterCreate         {"Devices", "ConnectAfterCreate", true};
constexpr BoolOption kTraceCommunication         {"Devices", "TraceCommunication", true};
constexpr BoolOption kClearing                   {"Clearing", "Clearing", true};
constexpr BoolOption kOutputPdf                  {"Clearing", "OutputPdf", true};
constexpr BoolOption kOutputPrinter              {"Clearing", "OutputPrinter", false};
constexpr BoolOption kCloseWindow                {"Clearing", "CloseWindow", false};
// Folder and Copy are read through ReadString and ReadInt, so a machine-wide value counts where
// the user has none. Reading them with the Read overloads would lose that.
constexpr TextOption kNetworkFolder              {"Network", "Folder", ""};
constexpr BoolOption kNetworkCopy                {"Network", "Copy", false};
constexpr BoolOption kCacheEnabled               {"Cache", "Enabled", false};
constexpr BoolOption kLogEnabled                 {"Log", "Enabled", true};
constexpr IntOption  kCommitPolicy               {"Storage", "CommitPolicy", 7};
constexpr BoolOption kLinkEnabled                {"PramixLnk", "Enabled", false};
constexpr BoolOption kLinkEnabledIni             {"PramixLnk", "EnabledIni", false};
constexpr BoolOption kLinkUnc                    {"PramixLnk", "Unc", false};
constexpr BoolOption kLinkEnabledPdf             {"PramixLnk", "EnabledPdf", true};
constexpr BoolOption kLinkEnabledCsv             {"PramixLnk", "EnabledCsv", false};
constexpr BoolOption kLinkEnabledXml             {"PramixLnk", "EnabledXml", false};
constexpr BoolOption kLinkEnabledTxt             {"PramixLnk", "EnabledTxt", false};
constexpr BoolOption kLinkEnabledImport          {"PramixLnk", "EnabledImport", false};
constexpr BoolOption kLinkEnabledPreview         {"PramixLnk", "EnabledPreview", false};
constexpr BoolOption kRemoteRelease              {"PramixLnk", "RemoteRelease", false};
constexpr BoolOption kAllowNotReleasedPdf        {"PramixLnk", "AllowNotReleasedPdf", true};
constexpr IntOption  kAnimationTimerInterval     {"About\\Animation", "TimerInterval", 40};
constexpr IntOption  kAnimationIntervalsPerDrop  {"About\\Animation", "IntervalsPerRaindrop", 20};
constexpr IntOption  kAnimationBlobRadius        {"About\\Animation", "BlobRadius", 5};
constexpr IntOption  kAnimationBlobHeight        {"About\\Animation", "BlobHeight", 50};
// The maker's web addresses are not built in: an installation sets them.
constexpr TextOption kLinkHost                   {"About\\Links", "Host", ""};
constexpr TextOption kLinkVersion                {"About\\Links", "Version", ""};
constexpr TextOption kLinkBsi                    {"About\\Links", "Bsi", ""};
constexpr TextOption kLinkCe                     {"About\\Links", "Ce", ""};
constexpr TextOption kLinkQm                     {"About\\Links", "Qm", ""};
// This link has no constant of its own with a default, because GetLinkAbout builds the default at
// run time from a string resource.
constexpr const char* kLinkAboutSection          = "About\\Links";
constexpr TextOption kRecentConfigFile           {"RecentlyUsed", "ConfigFile", ""};
constexpr TextOption kLastUser                   {"Login", "Lu", ""};
constexpr IntOption  kDevelopmentMenus           {"Development", "Menues", 0};
constexpr BoolOption kCiphering                  {"Surveillance", "Ciphering", false};
constexpr BoolOption kDeviceLoad                 {"Surveillance", "DeviceLoad", false};
constexpr BoolOption kAutomaticApply             {"Surveillance", "AutomaticApply", false};
constexpr BoolOption kEnableCalendar             {"Surveillance", "EnableCalendar", false};
constexpr BoolOption kEnableRazu                 {"Surveillance", "EnableRazu", false};
constexpr BoolOption kTraceConnection            {"Surveillance", "TraceConnection", false};
constexpr BoolOption kConvertToUnc               {"Surveillance", "ConvertToUnc", true};
constexpr BoolOption kAdminPropertyView          {"Surveillance", "AdminPropertyView", true};
// One integer holds three states: below 0 is undecided, 0 is off, above 0 is on. The default of -1
// leaves a new profile undecided.
constexpr IntOption  kExpertEnabled              {"Maintenance\\Expert", "Enabled", -1};
// Here -1 also means that nothing was chosen, but GetDisplayNextTime counts it as yes.
constexpr IntOption  kDisplayNextTime            {"Maintenance\\Expert", "DisplayNextTime", -1};
// A list in one text: an entry is a line ended by a newline, its two fields are parted by a tab.
// The default holds two entries, each with 1 in front of an identifier.
constexpr TextOption kDepositLocations           {"Maintenance\\Deposits", "Locations",
    "1\t{B4BFCC3A-DB2C-424C-B029-7FE99A87C641}\n1\t{85630ACE-7747-420D-B5E4-ECB49293EB88}\n"};
// The same line form as the deposit locations, with a number as the second field.
constexpr TextOption kDataFeedSources            {"Maintenance\\DataFeed", "Sources", "1\t1\n1\t2\n"};
constexpr TextOption kDataFeedTargets            {"Maintenance\\DataFeed", "Targets", "1\t1\n1\t2\n"};
constexpr TextOption kRemoteSupportAddress       {"Support\\Links", "TeamViewer", ""};
constexpr TextOption kStationName                {"General", "StationName", ""};
// clang-format on

constexpr const char* kInstallationKey = "SOFTWARE\\Quorvane\\Kelo\\Installation";
// Both values lie under the fixed key above, which does not follow the company and product names
// of the file system handler.
constexpr const char* kInstallationDate = "Date";
constexpr const char* kOriginalMsi = "OriginalMsi";

// The option's type picks the overload, and with it the registry type, at compile time. These read
// the user's key alone, and the Write overloads drop the result, so a setter built on them does
// not tell its caller about a failed write.
bool Read(const BoolOption& o) { return CProfileSettings::GetProfileInt(o.section, o.key, o.default_value) != 0; }
void Write(const BoolOption& o, bool value) { CProfileSettings::WriteProfileInt(o.section, o.key, value ? 1 : 0); }
int Read(const IntOption& o) { return CProfileSettings::GetProfileInt(o.section, o.key, o.default_value); }
void Write(const IntOption& o, int value) { CProfileSettings::WriteProfileInt(o.section, o.key, value); }
CString Read(const TextOption& o) { return CProfileSettings::GetProfileString(o.section, o.key, o.default_value); }
void Write(const TextOption& o, LPCSTR value) { CProfileSettings::WriteProfileString(o.section, o.key, value); }

// The key root\<path>\<section> opened for reading, or none.
class ReadKey {
 public:
  // A key that cannot be opened leaves the handle null, and both queries then answer false.
  // Callers therefore treat a missing section like a missing value and need no test of their own.
  ReadKey(HKEY root, const CString& path) {
    if (RegOpenKeyExA(root, path, 0, KEY_READ, &key_) != ERROR_SUCCESS) key_ = nullptr;
  }
  ~ReadKey() {
    if (key_) RegCloseKey(key_);
  }
  // A copy would close the same handle a second time.
  ReadKey(const ReadKey&) = delete;
  ReadKey& operator=(const ReadKey&) = delete;

  // The text value; nothing for a missing, empty or non-text value.
  bool QueryText(LPCSTR name, CString& text) const {
    DWORD type = REG_NONE;
    DWORD size = 0;
    // Without a buffer the call tells just type and size, so the type can be refused before
    // anything is read.
    if (!key_ || RegQueryValueExA(key_, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
    if ((type != REG_SZ && type != REG_EXPAND_SZ) || size == 0) return false;
    // The registry does not promise that a stored text ends with a zero. The extra byte supplies
    // one: three bytes "abc" get a buffer of four.
    std::vector<char> buffer(size + 1, '\0');
    // Should the value have grown since the first call, it no longer fits the size passed, the
    // call fails and the caller's text stays as it was.
    if (RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) !=
        ERROR_SUCCESS)
      return false;
    text = CString(buffer.data());
    return true;
  }
  bool QueryNumber(LPCSTR name, DWORD& value) const {
    DWORD type = REG_NONE;
    DWORD number = 0;
    DWORD size = sizeof number;
    if (!key_ || RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(&number), &size) !=
                     ERROR_SUCCESS)
      return false;
    // A value longer than four bytes already fails in the call above. A four-byte text would get
    // through it and is stopped here by its type.
    if (type != REG_DWORD || size != sizeof number) return false;
    // The caller's variable is written only on success.
    value = number;
    return true;
  }

 private:
  HKEY key_ = nullptr;
};

// The text value of root\<path>, read wide; nothing for a missing, empty
// or non-text value.
std::optional<std::string> QueryNativeText(HKEY root, const CString& path, LPCSTR name) {
  HKEY key = nullptr;
  const std::u16string wide_path = kelo::text::ToUtf16(path.GetString());
  const std::u16string wide_name = kelo::text::ToUtf16(name);
  if (RegOpenKeyExW(root, wide_path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  DWORD type = REG_NONE;
  DWORD size = 0;
  std::optional<std::string> text;
  if (RegQueryValueExW(key, wide_name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ) && size > 0) {
    // The size counts bytes and the string counts units of two. Six bytes give 6 / 2 + 1 = 4
    // units; an odd five give 3 units, or 6 bytes, so the odd byte still has room.
    std::u16string value(size / sizeof(char16_t) + 1, u'\0');
    if (RegQueryValueExW(key, wide_name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) ==
        ERROR_SUCCESS) {
      // The string is cut to what the second call delivered, and closing zeros are then dropped. A
      // zero inside the text stays, whereas ReadKey::QueryText ends at the first one.
      value.resize(std::min<std::size_t>(value.size(), size / sizeof(char16_t)));
      while (!value.empty() && value.back() == u'\0') value.pop_back();
      // A value made of zeros alone counts as missing, which lets ReadNativeString go on to the
      // machine's value.
      if (!value.empty()) text = kelo::text::Utf16ToUtf8(value);
    }
  }
  RegCloseKey(key);
  return text;
}

// A null or empty section means the profile key itself. A section may hold backslashes and then
// names nested keys, as "Surface\Dialogs\Clearing" does.
CString UserSectionPath(LPCSTR section) {
  CString path = CProfileSettings::GetProfileKeyPath();
  if (section != nullptr && *section != '\0') path += CString("\\") + section;
  return path;
}

// The path has no root: callers join it with HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER. It differs
// from UserSectionPath just in the case of its first part, so both readings of a user's value name
// the same place.
CString MachineSectionPath(LPCSTR section) {
  CFileSystemHandler* handler = CFileSystemHandler::GetInstance();
  CString path = CString("SOFTWARE\\") + handler->GetCompanyName() + "\\" + handler->GetProductName();
  if (section != nullptr && *section != '\0') path += CString("\\") + section;
  return path;
}

// The common end of the three WriteProfile functions. Creating the key opens an existing one and
// makes the missing ones on its path, so a section needs no preparation before its first value.
// The size is in bytes.
bool WriteValue(LPCSTR section, LPCSTR key, DWORD type, const BYTE* data, DWORD size) {
  // A null name would set the key's unnamed default value instead of failing, so it is refused
  // before the key is made.
  if (key == nullptr) return false;
  HKEY handle = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, UserSectionPath(section), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_WRITE, nullptr, &handle, nullptr) != ERROR_SUCCESS)
    return false;
  // The result is held back so that the key is closed on failure too.
  const bool written = RegSetValueExA(handle, key, 0, type, data, size) == ERROR_SUCCESS;
  RegCloseKey(handle);
  return written;
}

}  // namespace

// The path is put together at each call from the handler's names and carries no root and no
// closing backslash.
CString CProfileSettings::GetProfileKeyPath() {
  CFileSystemHandler* handler = CFileSystemHandler::GetInstance();
  return CString("Software\\") + handler->GetCompanyName() + "\\" + handler->GetProductName();
}

int CProfileSettings::GetProfileInt(LPCSTR section, LPCSTR key, int default_value) {
  if (key == nullptr) return default_value;
  DWORD value = 0;
  ReadKey handle(HKEY_CURRENT_USER, UserSectionPath(section));
  // The cast brings negative numbers back: -1 is stored as 0xFFFFFFFF and reads as -1 again, which
  // the undecided states of the expert settings rely on.
  return handle.QueryNumber(key, value) ? static_cast<int>(value) : default_value;
}

bool CProfileSettings::WriteProfileInt(LPCSTR section, LPCSTR key, int value) {
  DWORD number = static_cast<DWORD>(value);
  return WriteValue(section, key, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
}

// Answers the default when the key name is null, the section cannot be opened, the value is
// missing or is no text. An expandable text is returned as stored, with its variables unreplaced.
CString CProfileSettings::GetProfileString(LPCSTR section, LPCSTR key, LPCSTR default_value) {
  if (key == nullptr) return CString(default_value);
  // A stored empty text is a value of its own, unlike a missing one.
  HKEY handle = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, UserSectionPath(section), 0, KEY_READ, &handle) != ERROR_SUCCESS)
    return CString(default_value);
  DWORD type = REG_NONE;
  DWORD size = 0;
  // The default is put in first and replaced only after both queries succeed, so the failures
  // below share one exit that closes the key.
  CString text(default_value);
  if (RegQueryValueExA(handle, key, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ)) {
    // One byte more than reported ends the text in any case; a value of no bytes gives a buffer of
    // a single zero and so an empty text.
    std::vector<char> buffer(size + 1, '\0');
    if (RegQueryValueExA(handle, key, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) ==
        ERROR_SUCCESS)
      text = CString(buffer.data());
  }
  RegCloseKey(handle);
  return text;
}

bool CProfileSettings::WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
  const CString text(value);
  // The closing zero belongs to a REG_SZ value, hence the added 1: "abc" is stored as four bytes
  // and an empty text as one.
  return WriteValue(section, key, REG_SZ, reinterpret_cast<const BYTE*>(text.GetString()),
                    static_cast<DWORD>(text.GetLength() + 1));
}

// An empty vector answers a missing section, a missing value, one of another type and one of no
// bytes alike; the caller cannot tell them apart.
std::vector<BYTE> CProfileSettings::GetProfileBinary(LPCSTR section, LPCSTR key) {
  std::vector<BYTE> value;
  if (key == nullptr) return value;
  HKEY handle = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, UserSectionPath(section), 0, KEY_READ, &handle) != ERROR_SUCCESS) return value;
  DWORD type = REG_NONE;
  DWORD size = 0;
  if (RegQueryValueExA(handle, key, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_BINARY) {
    value.resize(size);
    // With no bytes there is no buffer to pass, so the second query is skipped. A value that grew
    // in between fails and leaves the vector empty; one that shrank cuts it to the new size.
    if (size == 0 || RegQueryValueExA(handle, key, nullptr, &type, value.data(), &size) != ERROR_SUCCESS)
      value.clear();
    else
      value.resize(size);
  }
  RegCloseKey(handle);
  return value;
}

// The bytes are stored as they are, with no header or length added; any magic or version is the
// caller's part.
bool CProfileSettings::WriteProfileBinary(LPCSTR section, LPCSTR key, const std::vector<BYTE>& value) {
  return WriteValue(section, key, REG_BINARY, value.data(), static_cast<DWORD>(value.size()));
}

COLORREF CProfileSettings::GetColorReleaseYes() { return static_cast<COLORREF>(Read(kColorReleaseYes)); }
// The detour over int changes no bits, so the getter's cast gives the same colour back.
void CProfileSettings::SetColorReleaseYes(COLORREF c) { Write(kColorReleaseYes, static_cast<int>(c)); }
COLORREF CProfileSettings::GetColorReleaseNo() { return static_cast<COLORREF>(Read(kColorReleaseNo)); }
void CProfileSettings::SetColorReleaseNo(COLORREF c) { Write(kColorReleaseNo, static_cast<int>(c)); }
COLORREF CProfileSettings::GetColorPropertyValidationFailed() {
  return static_cast<COLORREF>(Read(kColorValidationFailed));
}
void CProfileSettings::SetColorPropertyValidationFailed(COLORREF c) {
  Write(kColorValidationFailed, static_cast<int>(c));
}

bool CProfileSettings::GetComboAsRadio() { return Read(kComboAsRadio); }
void CProfileSettings::SetComboAsRadio(bool v) { Write(kComboAsRadio, v); }

namespace {
// A type without a case of its own shares the key "Lu". The last user's name has the same key but
// lies in the section "Login", so the two do not meet.
CString LastUsedKey(int type) {
  switch (type) {
    case kLastUsedRecord: return "LuRecord";
    case kLastUsedRoutineTest: return "LuRoutineTest";
    case kLastUsedServiceNote: return "LuServiceNote";
    default: return "Lu";
  }
}
}  // namespace

CString CProfileSettings::GetLastUsed(int type) { return GetProfileString(kLastUsedSection, LastUsedKey(type), ""); }
void CProfileSettings::SetLastUsed(int type, LPCSTR text) {
  WriteProfileString(kLastUsedSection, LastUsedKey(type), text);
}

bool CProfileSettings::GetAutomaticChargenNumber() { return Read(kAutomaticChargenNumber); }
void CProfileSettings::SetAutomaticChargenNumber(bool v) { Write(kAutomaticChargenNumber, v); }
CString CProfileSettings::GetAutomaticChargenNumberFormat() { return Read(kAutomaticChargenFormat); }
bool CProfileSettings::GetAutomaticInit() { return Read(kAutomaticInit); }
void CProfileSettings::SetAutomaticInit(bool v) { Write(kAutomaticInit, v); }
bool CProfileSettings::GetAutomaticConnect() { return Read(kAutomaticConnect); }
void CProfileSettings::SetAutomaticConnect(bool v) { Write(kAutomaticConnect, v); }
bool CProfileSettings::GetConnectAfterCreate() { return Read(kConnectAfterCreate); }
void CProfileSettings::SetConnectAfterCreate(bool v) { Write(kConnectAfterCreate, v); }
bool CProfileSettings::GetTraceCommunication() { return Read(kTraceCommunication); }
void CProfileSettings::SetTraceCommunication(bool v) { Write(kTraceCommunication, v); }

bool CProfileSettings::GetClearing() { return Read(kClearing); }
void CProfileSettings::SetClearing(bool v) { Write(kClearing, v); }
bool CProfileSettings::GetOutputPdf() { return Read(kOutputPdf); }
void CProfileSettings::SetOutputPdf(bool v) { Write(kOutputPdf, v); }
bool CProfileSettings::GetOutputPrinter() { return Read(kOutputPrinter); }
void CProfileSettings::SetOutputPrinter(bool v) { Write(kOutputPrinter, v); }
bool CProfileSettings::GetCloseWindow() { return Read(kCloseWindow); }
void CProfileSettings::SetCloseWindow(bool v) { Write(kCloseWindow, v); }

// The user's folder goes before the machine's, and the empty default means that no folder is set.
CString CProfileSettings::GetNetworkFolder() {
  CString folder = ReadString(kNetworkFolder.section, kNetworkFolder.key, kNetworkFolder.default_value);
  // The conversion is done on reading and the stored text stays as it was given. Switching
  // ConvertToUnc therefore takes effect at once for a folder already kept.
  if (!folder.IsEmpty() && GetConvertToUnc()) folder = CPathName(folder).GetUncPath();
  return folder;
}
// Writes the user's value alone. Since ReadString passes over an empty text, storing one gives a
// machine-wide folder its effect back.
void CProfileSettings::SetNetworkFolder(LPCSTR folder) { Write(kNetworkFolder, folder); }
bool CProfileSettings::GetNetworkCopy() {
  // ReadInt wants a number as default, so the flag is turned into 1 or 0. A user's 0 is a value
  // and wins over a machine's 1.
  return ReadInt(kNetworkCopy.section, kNetworkCopy.key, kNetworkCopy.default_value ? 1 : 0) != 0;
}
void CProfileSettings::SetNetworkCopy(bool v) { Write(kNetworkCopy, v); }

bool CProfileSettings::GetCacheEnabled() { return Read(kCacheEnabled); }
void CProfileSettings::SetCacheEnabled(bool v) { Write(kCacheEnabled, v); }
bool CProfileSettings::GetLogEnabled() { return Read(kLogEnabled); }
void CProfileSettings::SetLogEnabled(bool v) { Write(kLogEnabled, v); }
// The number is handed on as raw bits, without a range check.
DWORD CProfileSettings::GetCommitPolicy() { return static_cast<DWORD>(Read(kCommitPolicy)); }

bool CProfileSettings::GetLinkEnabled() { return Read(kLinkEnabled); }
bool CProfileSettings::GetLinkEnabledIni() { return Read(kLinkEnabledIni); }
bool CProfileSettings::GetLinkUnc() { return Read(kLinkUnc); }
bool CProfileSettings::GetLinkEnabledPdf() { return Read(kLinkEnabledPdf); }
bool CProfileSettings::GetLinkEnabledCsv() { return Read(kLinkEnabledCsv); }
bool CProfileSettings::GetLinkEnabledXml() { return Read(kLinkEnabledXml); }
bool CProfileSettings::GetLinkEnabledTxt() { return Read(kLinkEnabledTxt); }
bool CProfileSettings::GetLinkEnabledImport() { return Read(kLinkEnabledImport); }
bool CProfileSettings::GetLinkEnabledPreview() { return Read(kLinkEnabledPreview); }
bool CProfileSettings::GetRemoteRelease() { return Read(kRemoteRelease); }
bool CProfileSettings::GetAllowNotReleasedPdf() { return Read(kAllowNotReleasedPdf); }

int CProfileSettings::GetAnimationTimerInterval() { return Read(kAnimationTimerInterval); }
int CProfileSettings::GetAnimationIntervalsPerRaindrop() { return Read(kAnimationIntervalsPerDrop); }
int CProfileSettings::GetAnimationBlobRadius() { return Read(kAnimationBlobRadius); }
int CProfileSettings::GetAnimationBlobHeight() { return Read(kAnimationBlobHeight); }

CString CProfileSettings::GetLinkHost() { return Read(kLinkHost); }
CString CProfileSettings::GetLinkVersion() { return Read(kLinkVersion); }
CString CProfileSettings::GetLinkBsi() { return Read(kLinkBsi); }
CString CProfileSettings::GetLinkCe() { return Read(kLinkCe); }
CString CProfileSettings::GetLinkQm() { return Read(kLinkQm); }
CString CProfileSettings::GetLinkAbout() {
  CString address;
  address.LoadString(kStrAboutLink);
  // The scheme is put before the resource text alone; an address kept in the profile is returned
  // as it stands and has to carry its own.
  return GetProfileString(kLinkAboutSection, "About", CString("http://") + address);
}

CString CProfileSettings::GetRecentConfigFile() { return Read(kRecentConfigFile); }
void CProfileSettings::SetRecentConfigFile(LPCSTR path) { Write(kRecentConfigFile, path); }
// Requests and responses remember their files apart, under two keys of the section that also holds
// the last configuration file.
CString CProfileSettings::GetRecentClearingFile(bool request) {
  return GetProfileString("RecentlyUsed", request ? "ClearingFileRequest" : "ClearingFileResponse", "");
}
void CProfileSettings::SetRecentClearingFile(LPCSTR path, bool request) {
  // The choice of key must match the one in GetRecentClearingFile, or a path would be written
  // where it is not read.
  WriteProfileString("RecentlyUsed", request ? "ClearingFileRequest" : "ClearingFileResponse", path);
}

CString CProfileSettings::GetLastUser() { return Read(kLastUser); }
void CProfileSettings::SetLastUser(LPCSTR name) { Write(kLastUser, name); }
int CProfileSettings::GetDevelopmentMenus() { return Read(kDevelopmentMenus); }

bool CProfileSettings::GetCiphering() { return Read(kCiphering); }
void CProfileSettings::SetCiphering(bool v) { Write(kCiphering, v); }
bool CProfileSettings::GetDeviceLoad() { return Read(kDeviceLoad); }
void CProfileSettings::SetDeviceLoad(bool v) { Write(kDeviceLoad, v); }
bool CProfileSettings::GetAutomaticApply() { return Read(kAutomaticApply); }
void CProfileSettings::SetAutomaticApply(bool v) { Write(kAutomaticApply, v); }
bool CProfileSettings::GetEnableCalendar() { return Read(kEnableCalendar); }
void CProfileSettings::SetEnableCalendar(bool v) { Write(kEnableCalendar, v); }
bool CProfileSettings::GetEnableRazu() { return Read(kEnableRazu); }
void CProfileSettings::SetEnableRazu(bool v) { Write(kEnableRazu, v); }
bool CProfileSettings::GetTraceConnection() { return Read(kTraceConnection); }
void CProfileSettings::SetTraceConnection(bool v) { Write(kTraceConnection, v); }
bool CProfileSettings::GetConvertToUnc() { return Read(kConvertToUnc); }
void CProfileSettings::SetConvertToUnc(bool v) { Write(kConvertToUnc, v); }
bool CProfileSettings::GetAdminPropertyView() { return Read(kAdminPropertyView); }
void CProfileSettings::SetAdminPropertyView(bool v) { Write(kAdminPropertyView, v); }

// Ask this before GetExpertEnabled where the difference matters: that one answers false both for a
// refusal and for no decision.
bool CProfileSettings::IsExpertUndecided() { return Read(kExpertEnabled) < 0; }
bool CProfileSettings::GetExpertEnabled() { return Read(kExpertEnabled) > 0; }
void CProfileSettings::SetExpertEnabled(bool v) { Write(kExpertEnabled, v ? 1 : 0); }
// Writes the -1 that a new profile would read by default, so the value remains but counts as
// undecided again.
void CProfileSettings::ResetExpertEnabled() { Write(kExpertEnabled, -1); }
// Tests against 0 and not above it, unlike GetExpertEnabled: with -1, missing or reset, the answer
// is true, and only a stored 0 says no.
bool CProfileSettings::GetDisplayNextTime() { return Read(kDisplayNextTime) != 0; }
void CProfileSettings::SetDisplayNextTime(bool v) { Write(kDisplayNextTime, v ? 1 : 0); }
void CProfileSettings::ResetDisplayNextTime() { Write(kDisplayNextTime, -1); }

// The lists pass through as plain text, and their form is not checked here. A stored empty text
// stays an empty list; the built-in entries return only when the value itself is gone.
CString CProfileSettings::GetDepositLocations() { return Read(kDepositLocations); }
void CProfileSettings::SetDepositLocations(LPCSTR text) { Write(kDepositLocations, text); }
CString CProfileSettings::GetDataFeedSources() { return Read(kDataFeedSources); }
void CProfileSettings::SetDataFeedSources(LPCSTR text) { Write(kDataFeedSources, text); }
CString CProfileSettings::GetDataFeedTargets() { return Read(kDataFeedTargets); }
void CProfileSettings::SetDataFeedTargets(LPCSTR text) { Write(kDataFeedTargets, text); }

// Known are the two locations that GetDepositFolder can turn into a folder. A location added to
// one function has to be added to the other.
bool CProfileSettings::IsKnownDeposit(const RegistryArrayEntryDeposit* entry) {
  if (entry == nullptr) return false;
  return entry->location == CString(kDepositDesktop) || entry->location == CString(kDepositBaseFolder);
}

// The folder is looked up at each call and not taken from the entry, which holds just an
// identifier. A null entry or an unknown location gives an empty path.
CString CProfileSettings::GetDepositFolder(const RegistryArrayEntryDeposit* entry) {
  if (entry == nullptr) return CString();
  if (entry->location == CString(kDepositDesktop)) return CFileHelpers::GetSpecialFolder(CSIDL_DESKTOP);
  if (entry->location == CString(kDepositBaseFolder))
    return CFileSystemHandler::GetInstance()->GetFolder(CFileSystemHandler::kindBase);
  return CString();
}

CString CProfileSettings::GetRemoteSupportAddress() { return Read(kRemoteSupportAddress); }
CString CProfileSettings::GetStationName() { return Read(kStationName); }
void CProfileSettings::SetStationName(LPCSTR name) { Write(kStationName, name); }

// Date and package come from the machine's key alone; a user's key cannot override them, and a
// missing value gives an empty text.
CString CProfileSettings::GetInstallationDate() { return ReadInstallationValue(kInstallationDate); }
CString CProfileSettings::GetOriginalMsi() { return ReadInstallationValue(kOriginalMsi); }

// The root decides whose value is read, so this serves the user's key as well as the machine's.
// Unlike GetProfileString it takes a stored empty text as missing and answers the default.
CString CProfileSettings::ReadMachineString(HKEY root, LPCSTR section, LPCSTR name, LPCSTR default_value) {
  CString text;
  ReadKey key(root, MachineSectionPath(section));
  if (name != nullptr && key.QueryText(name, text) && !text.IsEmpty()) return text;
  return CString(default_value);
}

// The machine's answer becomes the default of the user's reading. With "A" for the machine and "B"
// for the user the result is "B"; without the user's, or with an empty one, it is "A"; with
// neither, the given default.
CString CProfileSettings::ReadString(LPCSTR section, LPCSTR name, LPCSTR default_value) {
  const CString machine = ReadMachineString(HKEY_LOCAL_MACHINE, section, name, default_value);
  return ReadMachineString(HKEY_CURRENT_USER, section, name, machine);
}

int CProfileSettings::ReadMachineInt(HKEY root, LPCSTR section, LPCSTR name, int default_value) {
  DWORD value = 0;
  ReadKey key(root, MachineSectionPath(section));
  // The name is tested first, because a null name would query the key's unnamed value.
  return name != nullptr && key.QueryNumber(name, value) ? static_cast<int>(value) : default_value;
}

// Layered like ReadString, but a number has no empty form: a stored 0 counts. Machine 1 and user 0
// give 0; a user's value of another type is passed over and gives 1.
int CProfileSettings::ReadInt(LPCSTR section, LPCSTR name, int default_value) {
  const int machine = ReadMachineInt(HKEY_LOCAL_MACHINE, section, name, default_value);
  return ReadMachineInt(HKEY_CURRENT_USER, section, name, machine);
}

// Reads wide and answers UTF-8, so names the ANSI code page cannot hold survive. The order of
// precedence is that of ReadString, but the user is asked first and the machine's key is opened
// only when the user has no text. There is no default: an empty answer means that neither has one.
std::string CProfileSettings::ReadNativeString(LPCSTR section, LPCSTR name) {
  if (name == nullptr) return {};
  const CString path = MachineSectionPath(section);
  if (std::optional<std::string> user = QueryNativeText(HKEY_CURRENT_USER, path, name)) return *user;
  return QueryNativeText(HKEY_LOCAL_MACHINE, path, name).value_or(std::string());
}

// Works on the fixed installation key, with no section and no default; a null name, a missing key
// and a non-text value all give an empty text.
CString CProfileSettings::ReadInstallationValue(LPCSTR name) {
  CString text;
  ReadKey key(HKEY_LOCAL_MACHINE, kInstallationKey);
  return name != nullptr && key.QueryText(name, text) ? text : CString();
}

}  // namespace kelo::app
