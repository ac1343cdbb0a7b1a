// The profile settings on a fresh profile and after writing them, the
// machine-wide values and the registry arrays of the maintenance lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frame/app/file_system_handler.h"
#include "frame/app/profile_settings.h"
#include "frame/app/registry_array.h"
#include "frame/app/testing/temporary_profile.h"

namespace kelo::app {
namespace {

using testing::TemporaryProfile;
using P = CProfileSettings;

// One switch with its getter and setter, and the value it has while nothing is stored.
struct BoolCase {
  const char* name;
  std::function<bool()> get;
  std::function<void(bool)> set;
  bool fresh;
};

TEST(ProfileSettings, BooleansDefaultAndRoundTrip) {
  TemporaryProfile profile;
  // clang-format off
  const BoolCase cases[] = {
      {"ComboAsRadio", P::GetComboAsRadio, P::SetComboAsRadio, false},
      {"AutomaticChargenNumber", P::GetAutomaticChargenNumber, P::SetAutomaticChargenNumber, true},
      {"AutomaticInit", P::GetAutomaticInit, P::SetAutomaticInit, true},
      {"AutomaticConnect", P::GetAutomaticConnect, P::SetAutomaticConnect, true},
      {"ConnectAfterCreate", P::GetConnectAfterCreate, P::SetConnectAfterCreate, true},
      {"TraceCommunication", P::GetTraceCommunication, P::SetTraceCommunication, true},
      {"Clearing", P::GetClearing, P::SetClearing, true},
      {"OutputPdf", P::GetOutputPdf, P::SetOutputPdf, true},
      {"OutputPrinter", P::GetOutputPrinter, P::SetOutputPrinter, false},
      {"CloseWindow", P::GetCloseWindow, P::SetCloseWindow, false},
      {"NetworkCopy", P::GetNetworkCopy, P::SetNetworkCopy, false},
      {"CacheEnabled", P::GetCacheEnabled, P::SetCacheEnabled, false},
      {"LogEnabled", P::GetLogEnabled, P::SetLogEnabled, true},
      {"Ciphering", P::GetCiphering, P::SetCiphering, false},
      {"DeviceLoad", P::GetDeviceLoad, P::SetDeviceLoad, false},
      {"AutomaticApply", P::GetAutomaticApply, P::SetAutomaticApply, false},
      {"EnableCalendar", P::GetEnableCalendar, P::SetEnableCalendar, false},
      {"EnableRazu", P::GetEnableRazu, P::SetEnableRazu, false},
      {"TraceConnection", P::GetTraceConnection, P::SetTraceConnection, false},
      {"ConvertToUnc", P::GetConvertToUnc, P::SetConvertToUnc, true},
      {"AdminPropertyView", P::GetAdminPropertyView, P::SetAdminPropertyView, true},
      {"ExpertEnabled", P::GetExpertEnabled, P::SetExpertEnabled, false},
      {"DisplayNextTime", P::GetDisplayNextTime, P::SetDisplayNextTime, true},
  };
  // clang-format on
  for (const BoolCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.get(), c.fresh);
    // The opposite of the default is written first, since a setter that stores nothing would go
    // unnoticed with the default itself. Writing the default back then shows that a stored value
    // reads the same as a missing one.
    c.set(!c.fresh);
    EXPECT_EQ(c.get(), !c.fresh);
    c.set(c.fresh);
    EXPECT_EQ(c.get(), c.fresh);
  }
}

TEST(ProfileSettings, ReadOnlyDefaultsOfAFreshProfile) {
  TemporaryProfile profile;
  EXPECT_EQ(P::GetColorReleaseYes(), 0x00FF0000u);
  EXPECT_EQ(P::GetColorReleaseNo(), 0x003232FFu);
  EXPECT_EQ(P::GetColorPropertyValidationFailed(), 0x003232FFu);
  EXPECT_EQ(P::GetColorNeutral(), 0x00FFFFFFu);
  // The number is padded to six digits: 42 gives "D000042". Longer numbers are not cut. The format
  // expects an unsigned long.
  EXPECT_STREQ(P::GetAutomaticChargenNumberFormat(), "D%06lu");
  EXPECT_EQ(P::GetCommitPolicy(), 7u);
  EXPECT_FALSE(P::GetLinkEnabled());
  EXPECT_FALSE(P::GetLinkEnabledIni());
  EXPECT_FALSE(P::GetLinkUnc());
  EXPECT_TRUE(P::GetLinkEnabledPdf());
  EXPECT_FALSE(P::GetLinkEnabledCsv());
  EXPECT_FALSE(P::GetLinkEnabledXml());
  EXPECT_FALSE(P::GetLinkEnabledTxt());
  EXPECT_FALSE(P::GetLinkEnabledImport());
  EXPECT_FALSE(P::GetLinkEnabledPreview());
  EXPECT_FALSE(P::GetRemoteRelease());
  EXPECT_TRUE(P::GetAllowNotReleasedPdf());
  EXPECT_EQ(P::GetAnimationTimerInterval(), 40);
  EXPECT_EQ(P::GetAnimationIntervalsPerRaindrop(), 20);
  EXPECT_EQ(P::GetAnimationBlobRadius(), 5);
  EXPECT_EQ(P::GetAnimationBlobHeight(), 50);
  EXPECT_EQ(P::GetDevelopmentMenus(), 0);
  // Undecided is a state of its own: GetExpertEnabled reads false at the same time, so it cannot
  // tell "not yet asked" from "no".
  EXPECT_TRUE(P::IsExpertUndecided());
  EXPECT_STREQ(P::GetNetworkFolder(), "");
  EXPECT_STREQ(P::GetStationName(), "");
  // One entry per line, with a flag, a tab and the value. This is the form that the registry
  // arrays load, so the text can be handed to them as it is.
  EXPECT_STREQ(P::GetDepositLocations(),
               "1\t{B4BFCC3A-DB2C-424C-B029-7FE99A87C641}\n1\t{85630ACE-7747-420D-B5E4-ECB49293EB88}\n");
  EXPECT_STREQ(P::GetDataFeedSources(), "1\t1\n1\t2\n");
  EXPECT_STREQ(P::GetDataFeedTargets(), "1\t1\n1\t2\n");
  EXPECT_STREQ(P::GetInstallationDate(), "");
}

TEST(ProfileSettings, TextsAndKeys) {
  TemporaryProfile profile;
  // A text setting with the place where it has to be stored. The lambdas bring accessors with a
  // further argument into one shape. The setters use plain numbers where the getters use the
  // constants, so the table also pins kLastUsedRecord to 1, kLastUsedRoutineTest to 2 and
  // kLastUsedServiceNote to 3. An unknown kind such as 7 falls back to the bare key "Lu".
  struct TextCase {
    std::function<CString()> get;
    std::function<void(LPCSTR)> set;
    const char* section;
    const char* key;
  };
  // clang-format off
  const TextCase cases[] = {
      {[] { return P::GetLastUsed(kLastUsedRecord); },      [](LPCSTR t) { P::SetLastUsed(1, t); }, "Surface\\Dialogs\\Clearing", "LuRecord"},
      {[] { return P::GetLastUsed(kLastUsedRoutineTest); }, [](LPCSTR t) { P::SetLastUsed(2, t); }, "Surface\\Dialogs\\Clearing", "LuRoutineTest"},
      {[] { return P::GetLastUsed(kLastUsedServiceNote); }, [](LPCSTR t) { P::SetLastUsed(3, t); }, "Surface\\Dialogs\\Clearing", "LuServiceNote"},
      {[] { return P::GetLastUsed(7); },                    [](LPCSTR t) { P::SetLastUsed(7, t); }, "Surface\\Dialogs\\Clearing", "Lu"},
      {[] { return P::GetRecentConfigFile(); },             P::SetRecentConfigFile, "RecentlyUsed", "ConfigFile"},
      {[] { return P::GetRecentClearingFile(true); },       [](LPCSTR t) { P::SetRecentClearingFile(t, true); }, "RecentlyUsed", "ClearingFileRequest"},
      {[] { return P::GetRecentClearingFile(false); },      [](LPCSTR t) { P::SetRecentClearingFile(t, false); }, "RecentlyUsed", "ClearingFileResponse"},
      {[] { return P::GetLastUser(); },                     P::SetLastUser, "Login", "Lu"},
      {[] { return P::GetStationName(); },                  P::SetStationName, "General", "StationName"},
  };
  // clang-format on
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_STREQ(c.get(), "");
    // The umlaut checks that letters outside ASCII survive the way into the profile and back.
    c.set("Station Süd");
    EXPECT_STREQ(c.get(), "Station Süd");
    // Reads past the getter, to fix the section and key: a pair that agreed on a wrong key would
    // pass the check above. The default "none" keeps a missing value from looking like a match.
    EXPECT_STREQ(P::GetProfileString(c.section, c.key, "none"), "Station Süd");
  }
}

TEST(ProfileSettings, StoredNumbersAndTheExpertStates) {
  TemporaryProfile profile;
  P::WriteProfileInt("Clearing", "OutputPdf", 5);
  EXPECT_TRUE(P::GetOutputPdf());  // any number but 0 is true
  P::WriteProfileInt("Clearing", "OutputPdf", 0);
  EXPECT_FALSE(P::GetOutputPdf());
  // Any decision ends the undecided state, and only the reset brings it back; writing false would
  // be a decision too.
  P::SetExpertEnabled(true);
  EXPECT_FALSE(P::IsExpertUndecided());
  EXPECT_TRUE(P::GetExpertEnabled());
  P::ResetExpertEnabled();
  EXPECT_TRUE(P::IsExpertUndecided());
  P::SetDisplayNextTime(false);
  EXPECT_FALSE(P::GetDisplayNextTime());
  P::ResetDisplayNextTime();
  EXPECT_TRUE(P::GetDisplayNextTime());  // -1 reads as true
}

// Writes a text below the given root, creating the key if needed. A failed assertion returns from
// this helper only, and the calling test goes on.
void WriteMachine(HKEY root, const char* path, const char* name, const char* text) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr), ERROR_SUCCESS);
  // The size of a REG_SZ value includes the closing zero, hence the 1: "2024-03-01" is stored as
  // 11 bytes.
  ASSERT_EQ(RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), std::strlen(text) + 1),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST(ProfileSettings, TheMachineValueHoldsUntilTheUserHasOne) {
  TemporaryProfile profile;
  // This switch is on in a fresh profile; it is turned off so that the folders can be compared
  // exactly as they were written.
  P::SetConvertToUnc(false);
  WriteMachine(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quorvane\\Kelo\\Network", "Folder", "/srv/machine");
  EXPECT_STREQ(P::GetNetworkFolder(), "/srv/machine");
  P::SetNetworkFolder("/srv/user");
  // The user's value goes before the machine's, which is still there and is neither changed nor
  // removed.
  EXPECT_STREQ(P::GetNetworkFolder(), "/srv/user");
  WriteMachine(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quorvane\\Kelo\\Installation", "Date", "2024-03-01");
  EXPECT_STREQ(P::GetInstallationDate(), "2024-03-01");
}

TEST(ProfileSettings, OtherKeysMoveTheProfileButNotTheInstallation) {
  TemporaryProfile profile;
  WriteMachine(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quorvane\\Kelo\\Installation", "Date", "2024-03-01");
  // The two names make up the path of the user's settings, so from here on they are read and
  // written below Software\Acme\Lab. The installation date keeps its fixed path.
  CFileSystemHandler::GetInstance()->SetCompanyName("Acme");
  CFileSystemHandler::GetInstance()->SetProductName("Lab");
  P::SetStationName("Lab station");
  EXPECT_STREQ(P::GetInstallationDate(), "2024-03-01");
  CFileSystemHandler::GetInstance()->SetCompanyName("Quorvane");
  CFileSystemHandler::GetInstance()->SetProductName("Kelo");
  // Back under the first names the station is missing: a change of names neither copies nor moves
  // values.
  EXPECT_STREQ(P::GetStationName(), "");
  EXPECT_STREQ(P::GetProfileString("General", "StationName", ""), "");
  CFileSystemHandler::GetInstance()->SetCompanyName("Acme");
  CFileSystemHandler::GetInstance()->SetProductName("Lab");
  // The value was not lost, only out of sight while the other names were set.
  EXPECT_STREQ(P::GetStationName(), "Lab station");
  HKEY key = nullptr;
  // Opens the key directly, to show that the names end up in the real path and not just in the
  // handler.
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Acme\\Lab\\General", 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
}

// Formatting gives the tidied form of what was loaded. A missing line end is added, blanks around
// the fields go and a third field is ignored. A line without a number or without a flag is
// dropped, so "1\t\n\t5\n" leaves nothing.
TEST(RegistryArray, TextsParseAndFormat) {
  struct Case {
    const char* text;
    const char* formatted;
    int count;
  };
  // clang-format off
  const Case cases[] = {
      {"1\t1\n1\t2\n", "1\t1\n1\t2\n", 2},
      {"0\t7",         "0\t7\n",        1},
      {"1\t\n\t5\n",   "",              0},
      {"  1\t 9\tignored\n", "1\t9\n",  1},
      {"",             "",              0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CRegistryArrayDataFeed feed;
    feed.Load(c.text);
    EXPECT_EQ(feed.GetCount(), c.count);
    EXPECT_STREQ(feed.Format(), c.formatted);
  }
  CRegistryArrayDataFeed feed;
  feed.Load("0\t7");
  ASSERT_NE(feed.GetEntry(0), nullptr);
  EXPECT_FALSE(feed.GetEntry(0)->enabled);
  EXPECT_EQ(feed.GetEntry(0)->number, 7u);
  // An entry alone is not enough; this one has the flag 0.
  EXPECT_FALSE(feed.HasEnabled());
  // The index just past the end gives null instead of failing.
  EXPECT_EQ(feed.GetAt(feed.GetCount()), nullptr);
  // Add appends to what was loaded, so the walk below meets two entries.
  feed.Add(true, 3);
  EXPECT_TRUE(feed.HasEnabled());
  // The position of the walk is kept in the array itself, so two walks over the same array would
  // disturb each other. After the second entry GetNext returns null.
  EXPECT_NE(feed.GetFirst(), nullptr);
  EXPECT_NE(feed.GetNext(), nullptr);
  EXPECT_EQ(feed.GetNext(), nullptr);
}

TEST(RegistryArray, DepositsKeepTrailingBlanksAndDropEmptyLocations) {
  TemporaryProfile profile;
  CRegistryArrayDeposits deposits;
  // Only the blanks before a location are dropped, since a folder name may end in one. The second
  // line has nothing but blanks and is not loaded.
  deposits.Load(" 1\t  /srv/Transfer \n0\t   \n");
  ASSERT_EQ(deposits.GetCount(), 1);
  EXPECT_TRUE(deposits.GetEntry(0)->enabled);
  EXPECT_STREQ(deposits.GetEntry(0)->location, "/srv/Transfer ");
  // Unlike Load, Add keeps an entry with an empty location, and only Format leaves it out. That is
  // why "/srv/b" is entry 2 although it is the second line of the text, so an index into the array
  // is not a line number.
  deposits.Add(true, "   ");
  deposits.Add(false, "  /srv/b");
  EXPECT_STREQ(deposits.Format(), "1\t/srv/Transfer \n0\t/srv/b\n");
  EXPECT_STREQ(deposits.GetEntry(2)->location, "/srv/b");

  // Load replaces the three entries from above, hence the count of 2.
  deposits.Load(P::GetDepositLocations());
  ASSERT_EQ(deposits.GetCount(), 2);
  EXPECT_TRUE(P::IsKnownDeposit(deposits.GetEntry(0)));
  EXPECT_TRUE(P::IsKnownDeposit(deposits.GetEntry(1)));
  EXPECT_FALSE(P::IsKnownDeposit(nullptr));
  // The second default entry stands for the base folder of the profile. For the first one the test
  // only asks that there is a folder.
  EXPECT_STREQ(P::GetDepositFolder(deposits.GetEntry(1)), profile.base().c_str());
  EXPECT_STRNE(P::GetDepositFolder(deposits.GetEntry(0)), "");
  CRegistryArrayDeposits other;
  other.Load("1\t{b4bfcc3a-db2c-424c-b029-7fe99a87c641}\n");
  EXPECT_FALSE(P::IsKnownDeposit(other.GetEntry(0)));  // case counts
  // An entry that is not known gets an empty folder, so a caller has to check for that before
  // using the path.
  EXPECT_STREQ(P::GetDepositFolder(other.GetEntry(0)), "");
}

}  // namespace
}  // namespace kelo::app
