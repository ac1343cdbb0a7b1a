// The start-up and shut-down sequence against the build's real engines on
// a profile of the test's own, step by step; each failing step reports its
// message and the start goes on where it should.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/atl/ccombstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/corelib/system/file_helpers.h"
#include "platform/registry/registry.h"
#include "platform/com/guid_text.h"
#include "engines/database/database_ids.h"
#include "engines/data_stock/testing/record_file.h"
#include "engines/devices/engine_devices_interfaces.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/hinterland.h"
#include "frame/app/kelo_app.h"
#include "frame/app/message_ids.h"
#include "frame/app/profile_settings.h"
#include "frame/app/resource_library.h"
#include "frame/app/testing/fake_engines.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app/testing/message_sink.h"
#include "frame/app/testing/temporary_profile.h"
#include "frame/app/testing/western_page.h"
#include "frame/app/workers/thread_cache.h"
#include "frame/app/workers/thread_import.h"
#include "frame/app/workers/thread_sync.h"
#include "storage/filesystem/filesystem_interfaces.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_object_users.h"

using kelo::devices_engine::IEngineDevices;

using kelo::store::CKeloStoreObjectApplication;
using kelo::store::CKeloStoreSettings;

using kelo::database::IEngineDatabase;

namespace kelo::app {

using kelo::data_stock::IDataStockRows;
using kelo::data_stock::IDataStockTable;
using kelo::data_stock::IEngineDataStock;
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace fs = std::filesystem;
using namespace testing;
using Messages = std::vector<UINT>;

class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", "eng", "", nullptr));
    app_.SetCommandBus(&bus_);
    app_.SetDialogProvider(&dialogs_);
  }
  void TearDown() override {
    hinterland_ = nullptr;
    app_.ReleaseEngineHost();
    CResourceLibrary::GetInstance().Unload();
  }

  // The start with the build's engines, less those the test took away.
  bool Start(const std::vector<std::string>& arguments = {}) {
    app_.ParseCommandLine(arguments);
    app_.SetRegistryKeys();
    app_.CreateEngineHost();
    hinterland_ = new CHinterlandV71(&app_);
    hinterland_->SetNotice(static_cast<IStream*>(messages_.Get()));
    return hinterland_->Startup();
  }
  static std::string Text(UINT id) {
    return kelo::text::Utf16ToUtf8(CResourceLibrary::GetInstance().GetString(id).value_or(u""));
  }
  // The frame's own messages in the order they came, among the engines'.
  Messages Written() const {
    Messages ids;
    for (const std::string& line : messages_->Lines())
      for (UINT id : {kMsgStarted, kMsgDatabaseOpened, kMsgNoDatabaseEngine, kMsgNoDevicesEngine,
                      kMsgNoFileSystemEngine, kMsgDatabaseNotOpened, kMsgUsersNotOpened, kMsgAuditTrailNotOpened,
                      kMsgDataStockNotOpened, kMsgEnginesNotStarted, kMsgAssistantFailed, kMsgStartFailed})
        if (line == Text(id)) ids.push_back(id);
    return ids;
  }
  bool Wrote(const std::string& line) const {
    const auto lines = messages_->Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static std::string Clsid(const CLSID& clsid) {
    const std::u16string text = kelo::com::GuidToString16(clsid);
    return std::string(text.begin(), text.end());
  }
  bool FileTypesRegistered() const {
    return fs::exists(profile_.data() / "mime" / "packages" / "kelo-document-vsf.xml");
  }

  TemporaryProfile profile_;
  FakeCommandBus bus_;
  FakeDialogs dialogs_;
  CKeloApp app_;
  CComPtr<MessageSink> messages_ = MakeComObject<MessageSink>();
  CManagedObjectPtr<CHinterland> hinterland_;
};

TEST_F(Startup, TheBuildsEnginesStartAndStop) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(Written(), (Messages{kMsgDatabaseOpened, kMsgStarted}));
  EXPECT_TRUE(Wrote("(" + (profile_.base() / "Kelo.vdb").string() + ")"));
  EXPECT_TRUE(fs::exists(profile_.base() / "Kelo.vdb"));
  EXPECT_TRUE(fs::exists(profile_.base() / "Kelo.vpl"));
  // The user engine made the users file; the user settings follow it.
  EXPECT_TRUE(fs::exists(profile_.base() / "Kelo.vus"));
  const std::vector<UINT> posted = bus_.Posted();
  EXPECT_NE(std::find(posted.begin(), posted.end(), ID_CMD_LOAD_USER_SETTINGS), posted.end());
  EXPECT_TRUE(hinterland_->IsStarted());
  EXPECT_EQ(hinterland_->GetFlags() & CHinterland::kFirstStartPending, 0u);
  EXPECT_EQ(dialogs_.assistant_modes, (std::vector<int>{kAssistantModeAfterStart}));
  EXPECT_TRUE(FileTypesRegistered());
  EXPECT_TRUE(app_.AreFileTypesRegistered());
  // The devices engine's folder requests reach the frame's sink.
  EXPECT_TRUE(app_.GetEngineDevices());

  // A second start skips the assistant.
  ASSERT_TRUE(hinterland_->Shutdown());
  EXPECT_FALSE(hinterland_->IsStarted());
  ASSERT_TRUE(hinterland_->Startup());
  EXPECT_EQ(dialogs_.assistant_modes.size(), 1u);
  EXPECT_TRUE(hinterland_->Shutdown());
}

// A fresh profile's first start makes the installation's secret beside the
// machine's registry part; the wizards of the first administrator are the
// assistant's, which runs after the start only (a fresh profile has no
// maintenance due), once, unless the command line asks for no check-up.
TEST_F(Startup, AFreshProfilesFirstStartMakesItsSecretAndRunsTheAssistantAfterTheStart) {
  ASSERT_TRUE(Start());
  const fs::path secret = profile_.registry() / "seal.key";
  ASSERT_TRUE(fs::exists(secret));
  EXPECT_EQ(fs::status(secret).permissions(), fs::perms(0600));
  EXPECT_EQ(dialogs_.assistant_modes, (std::vector<int>{kAssistantModeAfterStart}));
  ASSERT_TRUE(hinterland_->Shutdown());
  ASSERT_TRUE(hinterland_->Startup());
  EXPECT_EQ(dialogs_.assistant_modes.size(), 1u) << "only the first start runs it";
  EXPECT_TRUE(hinterland_->Shutdown());
}

// The runs of the start close by themselves once their work is done; the
// one the user asks for from the menu stays until the user closes it.
TEST_F(Startup, OnlyTheAssistantOfTheMenuWaitsForTheUserToCloseIt) {
  ASSERT_TRUE(Start());
  hinterland_->RunAssistant();
  EXPECT_EQ(dialogs_.assistant_modes, (std::vector<int>{kAssistantModeAfterStart, kAssistantModeAfterStart}));
  EXPECT_EQ(dialogs_.assistant_closes_when_done, (std::vector<bool>{true, false}));
  EXPECT_TRUE(hinterland_->Shutdown());
}

TEST_F(Startup, NoCheckUpRunsNoAssistant) {
  ASSERT_TRUE(Start({"-NoCheckup"}));
  EXPECT_TRUE(dialogs_.assistant_modes.empty());
  EXPECT_TRUE(fs::exists(profile_.registry() / "seal.key"));
  EXPECT_TRUE(hinterland_->Shutdown());
}

// The build's engines with stand-ins of the user and security engines in
// front of them, on a profile of the case's own.
class StartupWithUsers : public Startup {
 protected:
  bool StartWithUsers() {
    app_.ParseCommandLine({"-NoCheckup", "-ProductVersion:7.1.2"});
    app_.SetRegistryKeys();
    if (!app_.CreateEngineHost()) return false;
    host_->Wrap(app_.GetEngines());
    host_->Add(kelo::engines::kProgIdEngineUser, users_.Get());
    host_->Add(kelo::engines::kProgIdEngineSecurity, security_.Get());
    app_.SetEngineHost(host_.Get());
    hinterland_ = new CHinterlandV71(&app_);
    hinterland_->SetNotice(static_cast<IStream*>(messages_.Get()));
    return hinterland_->Startup();
  }

  CComPtr<FakeEngineHost> host_ = MakeComObject<FakeEngineHost>();
  CComPtr<FakeUserEngine> users_ = MakeComObject<FakeUserEngine>();
  CComPtr<FakeSecurityEngine> security_ = MakeComObject<FakeSecurityEngine>();
};

TEST_F(StartupWithUsers, TheUsersFileOpensAndTheUserSettingsAreLoaded) {
  ASSERT_TRUE(StartWithUsers());
  EXPECT_EQ(users_->opened_path, (profile_.base() / "Kelo.vus").string());
  // The engine learns the program's version once its file is open.
  const auto open = std::find(users_->calls.begin(), users_->calls.end(), "Open");
  ASSERT_NE(open, users_->calls.end());
  EXPECT_NE(std::find(open, users_->calls.end(), "SetVersion 7.1.2"), users_->calls.end());
  EXPECT_EQ(Written(), (Messages{kMsgDatabaseOpened, kMsgStarted}));
  const std::vector<UINT> posted = bus_.Posted();
  EXPECT_NE(std::find(posted.begin(), posted.end(), ID_CMD_LOAD_USER_SETTINGS), posted.end());
  EXPECT_TRUE(hinterland_->Shutdown());
}

TEST_F(StartupWithUsers, AUsersFileThatDoesNotOpenIsReportedAndLoadsNothing) {
  users_->open_fails = true;
  ASSERT_TRUE(StartWithUsers());
  EXPECT_EQ(Written(), (Messages{kMsgDatabaseOpened, kMsgUsersNotOpened, kMsgStarted}));
  EXPECT_EQ(std::count(users_->calls.begin(), users_->calls.end(), "SetVersion 7.1.2"), 0);
  const std::vector<UINT> posted = bus_.Posted();
  EXPECT_EQ(std::find(posted.begin(), posted.end(), ID_CMD_LOAD_USER_SETTINGS), posted.end());
  EXPECT_TRUE(hinterland_->Shutdown());
}

TEST_F(StartupWithUsers, TheProgramStartIsAuditedOnlyWhenTheRightIsAudited) {
  const std::string application = CKeloStoreObjectApplication::GetStorageName();
  CComPtr<FakeProtocolEngine> protocol = MakeComObject<FakeProtocolEngine>();
  host_->Add(kelo::engines::kProgIdEngineProtocol, protocol.Get());
  ASSERT_TRUE(StartWithUsers());
  EXPECT_TRUE(protocol->entries.empty());
  ASSERT_TRUE(hinterland_->Shutdown());
  hinterland_ = nullptr;
  app_.ShutdownUserSession();
  app_.ReleaseEngineHost();

  // The session of nobody audits the program's start (right 4).
  users_->rights[""][{application, 4}] = 0x10000;
  ASSERT_TRUE(StartWithUsers());
  ASSERT_EQ(protocol->entries.size(), 1u);
  EXPECT_EQ(protocol->entries[0].object, application);
  EXPECT_EQ(protocol->entries[0].right, 4u);
  EXPECT_TRUE(hinterland_->Shutdown());
}

TEST_F(Startup, WithoutTheAutomationServerNoHandlerIsMadeAndNoLinkInterfaceIsRead) {
  CProfileSettings::WriteProfileInt("PramixLnk", "Enabled", 1);
  CProfileSettings::WriteProfileInt("PramixLnk", "EnabledIni", 1);
  ASSERT_TRUE(Start());
  EXPECT_EQ(Written(), (Messages{kMsgDatabaseOpened, kMsgStarted}));
  EXPECT_EQ(hinterland_->GetServerHandler(true), nullptr);
  EXPECT_EQ(hinterland_->GetServerHandler(false), nullptr);
  EXPECT_TRUE(hinterland_->Shutdown());
}

// The first start finds no data-stock file: the engine makes it and fills
// its table from the records folder it asks the start for.
TEST_F(Startup, TheDataStockOpensOnItsFileAndIsFilledFromTheRecordsFolder) {
  const fs::path record = profile_.base() / "Records" / "Steri 1" / "0001.vsf";
  ASSERT_TRUE(kelo::data_stock::testing::WriteRecordFile(record, {"Steri 1", "B", 41353.25, 41353.5}));
  ASSERT_TRUE(Start());
  const Messages written = Written();
  EXPECT_EQ(std::count(written.begin(), written.end(), kMsgDataStockNotOpened), 0);
  EXPECT_TRUE(fs::exists(profile_.base() / "Kelo.vds"));
  CComPtr<IEngineDataStock> stock = app_.GetEngineDataStock();
  ASSERT_TRUE(stock);
  CComVariant table;
  ASSERT_EQ(stock->GetTable(CComVariant(CComBSTR(u"Calendar")), CComVariant(), &table), S_OK);
  CComPtr<IDataStockTable> calendar;
  ASSERT_EQ(table.vt, VT_DISPATCH);
  table.pdispVal->QueryInterface(IDataStockTable::kIid, reinterpret_cast<void**>(&calendar));
  ASSERT_TRUE(calendar);
  CComVariant answer;
  ASSERT_EQ(calendar->Query(CComVariant(CComBSTR(u"WHERE [Begin] <= 41354 AND [End] >= 41353")), &answer), S_OK);
  CComPtr<IDataStockRows> rows;
  ASSERT_EQ(answer.vt, VT_DISPATCH);
  answer.pdispVal->QueryInterface(IDataStockRows::kIid, reinterpret_cast<void**>(&rows));
  ASSERT_TRUE(rows);
  CComVariant row;
  ASSERT_EQ(rows->GetFirst(&row), S_OK);
  LONG first = 0;
  CComVariant path;
  ASSERT_EQ(SafeArrayGetElement(row.parray, &first, &path), S_OK);
  ASSERT_EQ(path.vt, VT_BSTR);
  EXPECT_EQ(fs::path(kelo::text::Utf16ToUtf8(path.bstrVal)), record);
  row.Clear();
  EXPECT_NE(rows->GetNext(&row), S_OK);
  EXPECT_TRUE(hinterland_->Shutdown());
}

TEST_F(Startup, EnginesAndTheirRootsAreAskedOfTheHostEachTime) {
  EXPECT_FALSE(app_.GetEngines());
  EXPECT_FALSE(app_.GetEngineDevices());
  EXPECT_FALSE(app_.GetDatabase());
  ASSERT_TRUE(app_.CreateEngineHost());
  ASSERT_EQ(app_.GetEngines()->BootUp(), S_OK);
  CComPtr<IEngineDevices> first = app_.GetEngineDevices();
  CComPtr<IEngineDevices> second = app_.GetEngineDevices();
  ASSERT_TRUE(first);
  EXPECT_EQ(first.Get(), second.Get());
  // The data stock is the build's; an engine no component provides answers
  // with nothing.
  EXPECT_TRUE(app_.GetEngineDataStock());
  EXPECT_FALSE(app_.GetEngineScripting());
  EXPECT_FALSE(app_.GetScripts());
  EXPECT_FALSE(app_.GetUsers());
  CComPtr<IEngineDatabase> database = app_.GetEngineDatabase();
  ASSERT_TRUE(database);
  EXPECT_FALSE(app_.GetDatabase());  // not open yet
  ASSERT_EQ(database->Open(CComVariant((profile_.base() / "Kelo.vdb").c_str())), S_OK);
  EXPECT_TRUE(app_.GetDatabase());
  app_.GetEngines()->ShutDown();
}

TEST_F(Startup, TheSettingsFileIsOpenedOnceAndCommittedOnlyWhenAsked) {
  app_.CommitSettings();  // nothing open: nothing happens
  EXPECT_FALSE(fs::exists(profile_.base() / "Kelo.vsg"));
  CManagedObjectPtr<CKeloStoreSettings> settings = app_.___GetSettings();
  ASSERT_TRUE(settings);
  EXPECT_TRUE(fs::exists(profile_.base() / "Kelo.vsg"));
  EXPECT_EQ(app_.___GetSettings()->GetStorage().GetInterface(), settings->GetStorage().GetInterface());
  settings->GetStorage().CreateProperty(4).SetValueString("kept", false, true);
  app_.CommitSettings();
  settings = nullptr;
  app_.ReleaseSettings();
  settings = app_.___GetSettings();
  ASSERT_TRUE(settings);
  EXPECT_STREQ(settings->GetStorage().GetProperty(4, sofNoCreate).Build(), "kept");
  settings = nullptr;
  app_.ReleaseSettings();
  // A file of something else at that place is left alone.
  const fs::path foreign = profile_.root() / "foreign.vsg";
  {
    CKeloStorage other = CKeloStorage::CreateFile(foreign.c_str(), smfSingleWriter);
    other.SetClass("{12345678-1234-1234-1234-123456789ABC}");
    other.Commit();
  }
  const auto size = fs::file_size(foreign);
  CProfileSettings::WriteProfileString("FileSystem", "SettingsFile", foreign.c_str());
  EXPECT_FALSE(app_.___GetSettings());
  EXPECT_EQ(fs::file_size(foreign), size);
}

TEST_F(Startup, TheWorkersRunFromTheStartToTheShutDown) {
  EXPECT_FALSE(app_.GetSyncThread(false));
  ASSERT_TRUE(Start({"-NoCheckup"}));
  ASSERT_TRUE(app_.GetSyncThread(false));
  ASSERT_TRUE(app_.GetImportThread(false));
  ASSERT_TRUE(app_.GetCacheThread(false));
  // Import and synchronisation end at once when they are not set up; the
  // cache thread runs.
  EXPECT_TRUE(app_.GetCacheThread(false)->IsRunning());
  EXPECT_EQ(app_.GetCacheThread(true), app_.GetCacheThread(false));
  ASSERT_TRUE(hinterland_->Shutdown());
  EXPECT_FALSE(app_.GetCacheThread(false)->IsRunning());
  EXPECT_FALSE(app_.GetSyncThread(false)->IsRunning());
}

TEST_F(Startup, NoCheckupKeepsTheAssistantAway) {
  ASSERT_TRUE(Start({"-NoCheckup"}));
  EXPECT_TRUE(dialogs_.assistant_modes.empty());
}

TEST_F(Startup, TheAssistantBeforeTheStartWhenTheMaintenanceIsDue) {
  dialogs_.assistant.shown = false;
  EXPECT_FALSE(Start({"-Maintenance", "-NoCheckup"}));
  EXPECT_EQ(dialogs_.assistant_modes, (std::vector<int>{kAssistantModeBeforeStart}));
  EXPECT_EQ(Written(), (Messages{kMsgAssistantFailed}));
  EXPECT_FALSE(hinterland_->IsStarted());
  EXPECT_TRUE(FileTypesRegistered());  // registered all the same
}

TEST_F(Startup, AProgramWithoutTheAssistantStartsAlsoWhenTheMaintenanceIsDue) {
  dialogs_.assistant.shown = false;
  dialogs_.assistant.available = false;
  ASSERT_TRUE(Start({"-Maintenance"}));
  EXPECT_EQ(dialogs_.assistant_modes, (std::vector<int>{kAssistantModeBeforeStart, kAssistantModeAfterStart}));
  EXPECT_EQ(Written(), (Messages{kMsgDatabaseOpened, kMsgStarted}));
  EXPECT_TRUE(hinterland_->IsStarted());
  EXPECT_TRUE(hinterland_->Shutdown());
}

TEST_F(Startup, AQuitAskedInTheAssistantFailsTheStart) {
  dialogs_.assistant.state |= kAssistantQuitRequested;
  EXPECT_FALSE(Start());
  EXPECT_EQ(Written(), (Messages{kMsgDatabaseOpened}));
  EXPECT_FALSE(hinterland_->IsStarted());
}

TEST_F(Startup, EachMissingEngineIsReported) {
  struct Case {
    CLSID clsid;
    Messages expected;
  };
  const Case cases[] = {
      {kelo::devices_engine::CLSID_ComEngineDevices, {kMsgNoDevicesEngine, kMsgStartFailed, kMsgEnginesNotStarted}},
      {kelo::database::CLSID_ComEngineDatabase,
       {kMsgNoDatabaseEngine, kMsgStartFailed, kMsgEnginesNotStarted}},
      {kelo::filesystem::CLSID_ComEngineFileSystem,
       {kMsgNoFileSystemEngine, kMsgStartFailed, kMsgEnginesNotStarted}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Clsid(c.clsid));
    TemporaryProfile profile;
    profile.Unregister(Clsid(c.clsid));
    messages_->texts.clear();
    EXPECT_FALSE(Start({"-NoCheckup"}));
    EXPECT_EQ(Written(), c.expected);
    EXPECT_FALSE(hinterland_->IsStarted());
    hinterland_->Shutdown();
    hinterland_ = nullptr;
    app_.ReleaseEngineHost();
  }
}

TEST_F(Startup, WithoutAnEngineHostNothingStartsOrStops) {
  app_.ParseCommandLine({"-NoCheckup"});
  hinterland_ = new CHinterlandV71(&app_);
  hinterland_->SetNotice(static_cast<IStream*>(messages_.Get()));
  EXPECT_FALSE(hinterland_->Startup());
  EXPECT_EQ(Written(), (Messages{kMsgNoDatabaseEngine, kMsgNoFileSystemEngine, kMsgNoDevicesEngine,
                                 kMsgStartFailed, kMsgEnginesNotStarted}));
  EXPECT_FALSE(hinterland_->Shutdown());
}

TEST_F(Startup, ADamagedDatabaseStopsTheStartADamagedAuditTrailOrUsersFileDoesNot) {
  const fs::path damaged = profile_.root() / "damaged";
  std::ofstream(damaged) << "this is no compound file";
  CProfileSettings::WriteProfileString("FileSystem", "ProtocolFile", damaged.c_str());
  CProfileSettings::WriteProfileString("FileSystem", "UsersFile", damaged.c_str());
  ASSERT_TRUE(Start({"-NoCheckup"}));
  EXPECT_EQ(Written(), (Messages{kMsgDatabaseOpened, kMsgAuditTrailNotOpened, kMsgUsersNotOpened, kMsgStarted}));
  const std::vector<UINT> posted = bus_.Posted();
  EXPECT_EQ(std::find(posted.begin(), posted.end(), ID_CMD_LOAD_USER_SETTINGS), posted.end());
  ASSERT_TRUE(hinterland_->Shutdown());
  hinterland_ = nullptr;
  app_.ReleaseEngineHost();

  // An audit trail whose entry list has a reserved character in its name,
  // as the fuzzer found one: reported as not opened, with what is damaged,
  // and left as it is, not read as empty.
  const fs::path trail = profile_.root() / "flipped.vpl";
  fs::copy_file(KELO_SOURCE_DIR "/engines/protocol/tests/fuzz/corpus/list_name_with_a_reserved_character.vpl", trail);
  const auto bytes = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = bytes(trail);
  CProfileSettings::WriteProfileString("FileSystem", "ProtocolFile", trail.c_str());
  messages_->texts.clear();
  ASSERT_TRUE(Start({"-NoCheckup"}));
  EXPECT_EQ(Written(), (Messages{kMsgDatabaseOpened, kMsgAuditTrailNotOpened, kMsgUsersNotOpened, kMsgStarted}));
  EXPECT_TRUE(Wrote("The audit file is damaged: its section \"Protoc/ls\" cannot be read; it was left as it is."));
  ASSERT_TRUE(hinterland_->Shutdown());
  hinterland_ = nullptr;
  app_.ReleaseEngineHost();
  EXPECT_EQ(bytes(trail), before);

  messages_->texts.clear();
  CProfileSettings::WriteProfileString("FileSystem", "DatabaseFile", damaged.c_str());
  EXPECT_FALSE(Start({"-NoCheckup"}));
  EXPECT_EQ(Written(), (Messages{kMsgDatabaseNotOpened}));
  EXPECT_TRUE(Wrote("(" + damaged.string() + ")"));
  // The file is left as it was.
  std::ifstream in(damaged);
  std::string content;
  std::getline(in, content);
  EXPECT_EQ(content, "this is no compound file");
}

// A folder below a name the western page holds, and one below a name it
// cannot hold.
struct WesternCase {
  const char* below;
  bool held;
};
constexpr WesternCase kWesternCases[] = {{kNameThePageHolds, true}, {kNameThePageCannotHold, false}};

// What below the folder was made under the page's form of a name it
// cannot hold.
std::vector<std::string> NamesWithTheDefaultCharacter(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().filename().string().find('?') != std::string::npos) names.push_back(entry.path().string());
  return names;
}

// Under the western page (as a Latin-1 locale or the registry's
// AnsiCodePage sets it) a profile below a name the page holds starts with
// its files where the file system has them; one below a name it cannot
// hold stops the start, telling the user which folder, and nothing is made
// under the page's form of its name.
TEST_F(Startup, UnderTheWesternPageOnlyADataFolderThePageCanNameStarts) {
  const WesternPage western;
  for (const WesternCase& c : kWesternCases) {
    SCOPED_TRACE(c.below);
    const fs::path data = profile_.root() / c.below / "data";
    profile_.Set("XDG_DATA_HOME", data.string());
    dialogs_.boxes.clear();
    messages_->texts.clear();
    EXPECT_EQ(Start({"-NoCheckup"}), c.held);
    if (c.held) {
      for (const char* file : {"Kelo.vdb", "Kelo.vpl", "Kelo.vus"})
        EXPECT_TRUE(fs::is_regular_file(data / "Quorvane" / "Kelo" / file)) << file;
      EXPECT_TRUE(dialogs_.boxes.empty()) << ::testing::PrintToString(dialogs_.boxes);
      EXPECT_TRUE(hinterland_->Shutdown());
    } else {
      const std::string problem = "The data folder below " +
                                  (profile_.root() / kNameAsThePageShowsIt / "data").string() +
                                  " cannot be used: the ANSI code page 1252 cannot hold its name.";
      ASSERT_EQ(dialogs_.boxes.size(), 1u);
      EXPECT_EQ(kelo::text::AnsiToUtf8(dialogs_.boxes.front()), problem);
      // The desktop's own folders (the file types) are there; the profile is not.
      EXPECT_FALSE(fs::exists(data / "Quorvane"));
    }
    hinterland_ = nullptr;
    app_.ReleaseEngineHost();
  }
  EXPECT_EQ(NamesWithTheDefaultCharacter(profile_.root()), std::vector<std::string>{});
}

// A path the profile's values configure is read as it is stored, also a
// name the western page cannot hold: the start stops naming the value and
// the path, and nothing is made under the page's form of the name or in
// the default place instead; a configured name the page holds is used.
TEST_F(Startup, UnderTheWesternPageAConfiguredFolderIsUsedOnlyWhereThePageHoldsItsName) {
  const WesternPage western;
  const auto configure = [](const fs::path& records) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Quorvane\\Kelo\\FileSystem", 0, nullptr, 0, KEY_WRITE,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::u16string text = kelo::text::Utf8ToUtf16(records.string());
    ASSERT_EQ(RegSetValueExW(key, u"RecordsFolder", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>((text.size() + 1) * sizeof(char16_t))),
              ERROR_SUCCESS);
    RegCloseKey(key);
  };
  for (const WesternCase& c : kWesternCases) {
    SCOPED_TRACE(c.below);
    const fs::path records = profile_.root() / c.below / "records";
    ASSERT_NO_FATAL_FAILURE(configure(records));
    dialogs_.boxes.clear();
    EXPECT_EQ(Start({"-NoCheckup"}), c.held);
    const CString folder = CFileSystemHandler::GetInstance()->GetFolder(CFileSystemHandler::kindRecords);
    if (c.held) {
      EXPECT_EQ(kelo::corelib::NativePath(folder), records.string());
      EXPECT_TRUE(hinterland_->Shutdown());
    } else {
      EXPECT_TRUE(folder.IsEmpty());
      const std::string problem = "The folder or file " + (profile_.root() / kNameAsThePageShowsIt / "records").string() +
                                  " that the profile value FileSystem\\RecordsFolder names cannot be used: the ANSI "
                                  "code page 1252 cannot hold its name.";
      ASSERT_EQ(dialogs_.boxes.size(), 1u);
      EXPECT_EQ(kelo::text::AnsiToUtf8(dialogs_.boxes.front()), problem);
    }
    hinterland_ = nullptr;
    app_.ReleaseEngineHost();
  }
  EXPECT_EQ(NamesWithTheDefaultCharacter(profile_.root()), std::vector<std::string>{});
}

// The shut-down's order, seen by stand-ins that log into one list: the
// program end is audited, the audit trail closed, then the engines shut down.
class LoggingHost : public FakeEngineHost {
 public:
  HRESULT ShutDown() override {
    log->push_back("host ShutDown");
    return S_OK;
  }
  HRESULT BootUp() override { return S_OK; }
  std::vector<std::string>* log = nullptr;
};

class LoggingProtocol : public FakeProtocolEngine {
 public:
  HRESULT Close() override {
    log->push_back("protocol Close");
    return S_OK;
  }
  HRESULT Add(IDispatch* session, BSTR object, ULONG id, VARIANT new_value, VARIANT old_value,
              IDispatch** entry) override {
    log->push_back("audit " + std::string(CString(object)) + " " + std::to_string(id));
    return S_OK;
  }
  std::vector<std::string>* log = nullptr;
};

TEST(Shutdown, AuditsTheEndClosesTheAuditTrailThenShutsTheEnginesDown) {
  TemporaryProfile profile;
  std::vector<std::string> log;
  CComPtr<LoggingHost> host = MakeComObject<LoggingHost>();
  CComPtr<LoggingProtocol> protocol = MakeComObject<LoggingProtocol>();
  CComPtr<FakeUserEngine> users = MakeComObject<FakeUserEngine>();
  CComPtr<FakeSecurityEngine> security = MakeComObject<FakeSecurityEngine>();
  host->log = &log;
  protocol->log = &log;
  const std::string application = CKeloStoreObjectApplication::GetStorageName();
  users->rights[""][{application, 5}] = 0x10000;
  host->Add(kelo::engines::kProgIdEngineProtocol, protocol.Get());
  host->Add(kelo::engines::kProgIdEngineUser, users.Get());
  host->Add(kelo::engines::kProgIdEngineSecurity, security.Get());
  CKeloApp app;
  app.SetEngineHost(host.Get());
  CManagedObjectPtr<CHinterland> hinterland(new CHinterlandV71(&app));
  EXPECT_TRUE(hinterland->Shutdown());
  EXPECT_EQ(log, (std::vector<std::string>{"audit " + application + " 5", "protocol Close", "host ShutDown"}));
}

}  // namespace
}  // namespace kelo::app
