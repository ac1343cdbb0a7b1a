// The automation server against the program's own devices: a device filed
// in the profile's device database is connected when the program starts,
// the record it writes is heard by the clients of the server, and a client
// releases it in the name of a user of the profile who signs it; a
// device's alarm reaches the clients from the program's device list.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/com/class_factory.h"
#include "platform/com/guid_text.h"
#include "platform/registry/registry.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/contracts/device_ids.h"
#include "platform/contracts/engine_ids.h"
#include "platform/contracts/user_interfaces.h"
#include "engines/database/engine_database_interfaces.h"
#include "engines/devices/engine_devices_interfaces.h"
#include "engines/security/installation_issuer.h"
#include "engines/security/testing/outside_checker.h"
#include "engines/security/testing/security_test_keys.h"
#include "programs/kelo/tests/managed_windows.h"
#include "programs/kelo/tests/program_fixture.h"
#include "platform/sys/testing/secrets_left.h"
#include "platform/crypto/installation_keys.h"
#include "platform/sys/testing/run_command.h"
#include "platform/text/code_page.h"
#include "record_format/section_table.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_groups.h"
#include "store/kelo_store_object.h"
#include "store/kelo_store_unknown.h"
#include "store/kelo_store_users.h"

using kelo::devices_engine::IEngineDevices3;

using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreDevices;
using kelo::store::CKeloStoreGroup;
using kelo::store::CKeloStoreGroups;
using kelo::store::CKeloStoreObjectRecord;
using kelo::store::CKeloStorePermissions;
using kelo::store::CKeloStoreStrongRoom;
using kelo::store::CKeloStoreUnknown;
using kelo::store::CKeloStoreUser;

using kelo::database::IEngineDatabase;
using kelo::security::CComEngineSecurity;

namespace kelo::main {

using kelo::devices::CLSID_ComDeviceHplGeneric;
using kelo::devices::CLSID_ComDeviceQuorvaneDemo;
using kelo::storage::smfSingleReader;
using kelo::storage::sofNoCreate;
using kelo::storage::sofNone;
using kelo::user::IEngineUser;
using kelo::user::IID_IEngineUser;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace fs = std::filesystem;
namespace format = kelo::record_format;
using kelo::ui::testing::WaitUntil;
using testing::ReadTree;
using namespace testing::orders;
namespace fixtures = kelo::security::fixtures;

// The test's own process in the program's profile while it lives: the
// engines it makes read the profile's registry and write its files.
class InsideProfile {
 public:
  explicit InsideProfile(const std::vector<std::string>& environment) {
    for (const std::string& entry : environment) {
      const std::string name = entry.substr(0, entry.find('='));
      if (name != "HOME" && name.rfind("XDG_", 0) != 0 && name != "KELO_REGISTRY_DIR") continue;
      const char* old = std::getenv(name.c_str());
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      ::setenv(name.c_str(), entry.substr(name.size() + 1).c_str(), 1);
    }
  }
  ~InsideProfile() {
    for (const auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }
  InsideProfile(const InsideProfile&) = delete;
  InsideProfile& operator=(const InsideProfile&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

constexpr const char* kDemoGeneric = "{D7F25DF5-6E3E-46D5-B3B8-912DF13AA5EA}";
constexpr ULONG kMainPath = 6;
constexpr const char* kDeviceName = "Demo Generic 1";
// The oven model whose polling protocol the loopback peer answers, and its
// socket parameters: the peer's host and port, and the mode that holds
// the connection.
constexpr const char* kOvenModel = "{6B3FCBB8-5183-40A7-B737-AF81DA9C55D8}";
constexpr ULONG kSocketHost = 4;
constexpr ULONG kSocketPort = 5;
constexpr ULONG kSocketMode = 6;
constexpr ULONG kSocketClientHeld = 2;

class DeviceRecordsAutomation : public testing::KeloAutomation {
 protected:
  // The demonstration device, switched on and reading the folder, filed
  // through the engines into the database the program opens; releasing
  // at a cycle's end is switched off, so that no dialog waits for a user.
  void FileDemoDevice(const fs::path& folder) {
    fs::create_directories(folder);
    const DeviceChoice demo{kelo::com::GuidToString(CLSID_ComDeviceQuorvaneDemo), kDemoGeneric,
                            kelo::devices::kClsidFile, kelo::devices::kClassFileParameters};
    FileDevice(demo, kDeviceName, {{kMainPath, CComVariant(folder.c_str())}});
  }
  // A drying oven polled over loopback on the port, holding its connection.
  void FileOven(const std::string& port) {
    const DeviceChoice oven{kelo::com::GuidToString(CLSID_ComDeviceHplGeneric), kOvenModel,
                            kelo::devices::kClsidSocket, kelo::devices::kClassSocketParameters};
    FileDevice(oven, "Oven 1",
               {{kSocketHost, CComVariant("127.0.0.1")}, {kSocketPort, CComVariant(port.c_str())},
                {kSocketMode, CComVariant(static_cast<LONG>(kSocketClientHeld))}});
  }
  struct DeviceChoice {
    std::string module;
    const char* model;
    const char* connection;
    const char* parameters_class;
  };
  // The device, switched on, filed through the engines into the device
  // list the program walks, with these connection parameters.
  void FileDevice(const DeviceChoice& choice, const char* name,
                  const std::vector<std::pair<ULONG, CComVariant>>& connection) {
    const InsideProfile inside(Environment());
    ASSERT_NO_FATAL_FAILURE(SwitchReleasingOff());
    CComPtr<IEngineDatabase> database;
    ASSERT_EQ(kelo::com::CreateInstance(kelo::database::CLSID_ComEngineDatabase, database), S_OK);
    // Named wide: the test's own ANSI code page need not be the program's.
    const std::u16string database_file = kelo::text::Utf8ToUtf16((DataFolder() / "Kelo.vdb").string());
    ASSERT_EQ(database->Open(CComVariant(database_file.c_str())), S_OK);
    CComPtr<IDispatch> root;
    ASSERT_EQ(database->GetDatabase(&root), S_OK);
    // The list the program walks, whatever its name.
    CManagedObjectPtr<CKeloStoreDevices> devices_list = CKeloStoreUnknown(CKeloStorage(root.Get())).GetDevices(false);
    ASSERT_TRUE(devices_list);
    const CKeloStorage list = devices_list->GetStorage();
    CComPtr<IEngineDevices3> devices;
    ASSERT_EQ(kelo::com::CreateInstance(kelo::devices_engine::CLSID_ComEngineDevices, devices), S_OK);
    CKeloStorage device = list.CreateStorage(name);
    ASSERT_TRUE(device.SetClass(CKeloStoreDevice::GetClassId()));
    CStringArray parameters;
    for (const char* text : {choice.module.c_str(), choice.model, choice.connection}) parameters.Add(text);
    CComVariant texts;
    ASSERT_TRUE(CComSafeArrayExt::FromStringArray(parameters, &texts));
    CComVariant target(device.GetDispatch());
    ASSERT_EQ(devices->Construct(texts, &target), S_OK);
    const CKeloStorage information = device.GetStorage(format::SectionClass(format::Section::Information));
    ASSERT_TRUE(information.CreateProperty(CKeloStoreDeviceInformation::DEVICE_NAME).SetValueString(name, false, true));
    ASSERT_TRUE(information.CreateProperty(CKeloStoreDeviceInformation::ACTIVATED).SetValueULong(1, false, true));
    const CKeloStorage section =
        device.GetStorage(kelo::devices::kClassConnection).GetStorage(choice.parameters_class);
    for (const auto& [id, value] : connection)
      ASSERT_TRUE(section.CreateProperty(id).SetValue(value, false, true)) << "parameter " << id;
    ASSERT_EQ(database->Commit(), S_OK);
    ASSERT_EQ(database->Close(), S_OK);
  }
  // The company and John Doe, with their keys, in the profile's user file,
  // every group allowed to release records; the test authority that issued
  // them is the installation's issuer, whom the program's security engine
  // trusts.
  void FileSigningPeople() {
    const InsideProfile inside(Environment());
    ASSERT_TRUE(kelo::security::CInstallationIssuer::Keep(fixtures::CopyOf(fixtures::Keys().authority, true)));
    CComPtr<IEngineUser> users;
    ASSERT_EQ(CoCreateInstance(kelo::user::CLSID_ComEngineUser, nullptr, CLSCTX_ALL, IID_IEngineUser,
                               reinterpret_cast<void**>(&users)),
              S_OK);
    ASSERT_EQ(users->Open(CComVariant(UsersFile().c_str())), S_OK);
    CComPtr<IDispatch> made;
    ASSERT_EQ(users->GetCompany(&made), S_OK);
    CKeloStoreCompany company{CKeloStorage(made.Get())};
    company.SetPropertyText(CKeloStoreCompany::NAME, "Cabinet Test", false);
    CManagedObjectPtr<CKeloStoreStrongRoom> room = company.GetStrongRoom(true, false);
    ASSERT_TRUE(kelo::security::CStrongRoomKeys::StoreCertificate(room.Get(), fixtures::Keys().company));
    ASSERT_TRUE(kelo::security::CStrongRoomKeys::StoreKeyBlob(room.Get(), fixtures::Keys().company_sealed));
    made.Release();
    ASSERT_EQ(users->CreateUser(&made), S_OK);
    CKeloStoreUser user{CKeloStorage(made.Get())};
    user.SetPropertyText(CKeloStoreUser::LAST_NAME, "Doe", false);
    user.SetPropertyText(CKeloStoreUser::FIRST_NAME, "John", false);
    user.SetPropertyText(CKeloStoreUser::GROUP, "Administration", false);
    ASSERT_TRUE(user.SetMustChangePassword(false, false));
    CComVariant result, hint;
    ASSERT_EQ(users->Validate(made.Get(), &result, &hint), S_OK);
    room = user.GetStrongRoom(true, false);
    ASSERT_TRUE(kelo::security::CStrongRoomKeys::StoreCertificate(room.Get(), fixtures::Keys().user));
    ASSERT_TRUE(kelo::security::CStrongRoomKeys::StoreKeyBlob(room.Get(), fixtures::Keys().user_sealed));
    made.Release();
    // Every group may add records and release them.
    const auto record_rights = [](const CKeloStorage& permissions) {
      const CKeloStorage found = permissions.GetStorage(CKeloStoreObjectRecord::GetStorageName(), sofNone);
      return found.IsValid() ? found : permissions.CreateStorage(CKeloStoreObjectRecord::GetStorageName(), sofNone);
    };
    ASSERT_EQ(users->GetGroups(&made), S_OK);
    CKeloStoreGroups groups{CKeloStorage(made.Get())};
    for (CManagedObjectPtr<CKeloStoreGroup> group = groups.GetFirst(); group; group = groups.GetNext()) {
      CManagedObjectPtr<CKeloStorePermissions> permissions = group->GetPermissions(true, false, group->GetType());
      const CKeloStorage rights = permissions ? record_rights(permissions->GetStorage()) : CKeloStorage();
      for (ULONG right : {ULONG{CKeloStoreObjectRecord::ADD}, ULONG{CKeloStoreObjectRecord::VALIDATE}}) {
        const CKeloProperty found = rights.GetProperty(right, sofNoCreate);
        const CKeloProperty granted = found.IsValid() ? found : rights.CreateProperty(right, sofNone);
        ASSERT_TRUE(granted.SetValueULong(kelo::user::kRightYes, false, true)) << "right " << right;
      }
    }
    ASSERT_EQ(users->Commit(), S_OK);
    ASSERT_EQ(users->Close(), S_OK);
  }
  // The security engine's verdict on the record file's signature, as the
  // company of the profile's user file, trusting the test authority.
  HRESULT ValidateSignature(const fs::path& record) {
    const InsideProfile inside(Environment());
    CComPtr<IEngineUser> users;
    if (CoCreateInstance(kelo::user::CLSID_ComEngineUser, nullptr, CLSCTX_ALL, IID_IEngineUser,
                         reinterpret_cast<void**>(&users)) != S_OK ||
        users->Open(CComVariant(UsersFile().c_str())) != S_OK)
      return E_UNEXPECTED;
    CComPtr<IDispatch> company;
    if (users->GetCompany(&company) != S_OK) return E_UNEXPECTED;
    CComPtr<CComEngineSecurity> engine = MakeComObject<CComEngineSecurity>();
    engine->TrustIssuers(fixtures::TestIssuers());
    const CKeloStorage file = CKeloStorage::OpenFile(record.c_str(), smfSingleReader);
    if (!file.IsValid()) return E_UNEXPECTED;
    CComVariant result, hint;
    const HRESULT verdict = engine->Validate(file.GetDispatch(), CComVariant(company.Get()), &result, &hint);
    users->Close();
    return verdict;
  }
  fs::path UsersFile() const { return DataFolder() / "Kelo.vus"; }
  static void SwitchReleasingOff() {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Quorvane\\Kelo\\Clearing", 0, nullptr,
                              REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const DWORD off = 0;
    const LSTATUS written = RegSetValueExA(key, "Clearing", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&off), sizeof off);
    RegCloseKey(key);
    ASSERT_EQ(written, ERROR_SUCCESS);
  }
  // The program's log, where the devices engine tells that the start-up
  // connected its one device: its folder is watched from then on, though
  // it counts as connected only once it speaks.
  bool WaitDeviceConnected() {
    const std::regex connected("Devices connected: [01] of 1\r?\n");
    return WaitUntil([&] { return std::regex_search(ReadTree(DataFolder() / "Log"), connected); }, 60000);
  }
  // The device's cycle arrives in its folder whole.
  void DeviceWritesACycle(const fs::path& folder) { DeviceWrites(folder, "cycle.txt", 0, kWholeCycle); }
  // The lines [first, end) of the device's cycle arrive in its folder as
  // one file, written beside it and moved in.
  void DeviceWrites(const fs::path& folder, const std::string& name, std::size_t first, std::size_t end) {
    std::ifstream in(fs::path(KELO_SOURCE_DIR) / "devices/quorvane_demo/demo/demo_cycle_1.txt", std::ios::binary);
    std::string text, line;
    for (std::size_t number = 0; std::getline(in, line); ++number)
      if (number >= first && number < end) text += line + "\n";
    const fs::path written = root() / name;
    std::ofstream(written, std::ios::binary) << text;
    fs::rename(written, folder / name);
  }
  static constexpr std::size_t kWholeCycle = 1000;
  pid_t Listen(const char* mode, const std::vector<std::string>& arguments, const std::string& log) {
    std::vector<std::string> command{bin("automation_client"), Socket(), mode};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return Spawn(command, log);
  }
  // The real message view, which writes the program's messages into its
  // log, in place of the test's.
  void RegisterMessageView() { RegisterView("view_message.so"); }
  void RegisterView(const char* module) { ASSERT_EQ(Run({bin("kelo_regsvr"), bin(module)}), 0) << Log("run.log"); }
  // A first start makes the profile's files; the next one starts without
  // the check-up assistant, a dialog that would wait for an answer about
  // the files the test made.
  void StartOnce() {
    ASSERT_NO_FATAL_FAILURE(RegisterMessageView());
    const pid_t kelo = Spawn({bin("kelo"), "-lang:eng"}, "first-start.log");
    ASSERT_TRUE(WaitStarted()) << Log("first-start.log");
    PostExit();
    ASSERT_EQ(WaitExit(kelo), 0) << Log("first-start.log");
  }
  bool WaitListening(const std::string& log) {
    return WaitUntil([&] { return Log(log).find("listening") != std::string::npos; });
  }
  // The user's right click on the first row of the device list, docked at
  // the foot of the program's main window, and the context menu's item
  // chosen by its mnemonic, as a desktop's pointer and keys give them.
  void ChooseInDeviceMenu(pid_t kelo, const std::string& mnemonic) {
    const std::string shown = "xdotool search --onlyvisible --pid " + std::to_string(kelo);
    std::vector<std::string> windows;
    ASSERT_TRUE(WaitUntil([&] { return !(windows = Lines(RunXdotool(shown))).empty(); })) << shown;
    const std::string main_window = windows.front();
    const std::string geometry = RunXdotool("xdotool getwindowgeometry --shell " + main_window);
    std::smatch height;
    ASSERT_TRUE(std::regex_search(geometry, height, std::regex("HEIGHT=([0-9]+)"))) << geometry;
    const int row_y = std::stoi(height[1].str()) - kDeviceRowAboveFoot;
    ASSERT_EQ(RunXdotool("xdotool mousemove --window " + main_window + " " + std::to_string(kDeviceRowX) + " " +
                         std::to_string(row_y) + " click 3"),
              "");
    // The menu is a window of its own once it is shown.
    ASSERT_TRUE(WaitUntil([&] { return Lines(RunXdotool(shown)).size() > windows.size(); })) << shown;
    ASSERT_EQ(RunXdotool("xdotool key " + mnemonic), "");
  }
  static std::string RunXdotool(const std::string& command) {
    const auto run = kelo::sys::testing::RunCommand(command);
    return run.status == 0 || run.output.empty() ? run.output : "failed: " + run.output;
  }
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) lines.push_back(line);
    return lines;
  }
  // The first row of the device list from the main window's left and foot
  // edges, as the default layout places it.
  static constexpr int kDeviceRowX = 60;
  static constexpr int kDeviceRowAboveFoot = 188;
  // The program serving, with the company and John Doe in its user file
  // and the device connected.
  void ServeWithSigningPeople(const fs::path& incoming, pid_t& kelo) {
    ASSERT_NO_FATAL_FAILURE(StartOnce());
    ASSERT_NO_FATAL_FAILURE(FileSigningPeople());
    ASSERT_NO_FATAL_FAILURE(FileDemoDevice(incoming));
    kelo = StartServing({"-NoCheckup"});
    ASSERT_TRUE(WaitDeviceConnected()) << ReadTree(DataFolder() / "Log") << Log();
  }
  // The file of the record the device's whole cycle makes, once it ended.
  fs::path RecordOfACycle(const fs::path& incoming) {
    const pid_t listener = Listen("record", {"1"}, "cycle.log");
    EXPECT_TRUE(WaitListening("cycle.log"));
    DeviceWritesACycle(incoming);
    EXPECT_EQ(WaitExit(listener, 120000), 0) << Log("cycle.log") << Log() << ReadTree(DataFolder() / "Log");
    std::smatch ended;
    const std::string lines = Log("cycle.log");
    return std::regex_search(lines, ended, std::regex("end 1 (.+\\.vsf)\n")) ? fs::path(ended[1].str()) : fs::path();
  }
  // pdfsig's report on the PDF, trusting only the profile's installation
  // issuer.
  std::string PdfSignatureReport(const fs::path& pdf) {
    const InsideProfile inside(Environment());
    kelo::security::fixtures::OutsideChecker outside(root() / "outside");
    fs::create_directories(root() / "outside");
    return outside.PdfSignatureReport(pdf, outside.IssuerPem(kelo::crypto::InstallationFolder()));
  }
};

// The value of the first attribute of that name in an answer, or empty.
std::string AttributeIn(const std::string& text, const std::string& name) {
  std::smatch found;
  return std::regex_search(text, found, std::regex(" " + name + "=\"([^\"]*)\"")) ? found[1].str() : std::string();
}

// The record the device writes is heard starting and ending, with the
// record, on every collection of every client; the record is one of the
// device's record folder.
TEST_F(DeviceRecordsAutomation, EveryCollectionOfEveryClientHearsTheDevicesRecordStartAndEnd) {
  const fs::path incoming = root() / "incoming";
  ASSERT_NO_FATAL_FAILURE(StartOnce());
  ASSERT_NO_FATAL_FAILURE(FileDemoDevice(incoming));
  const pid_t kelo = StartServing({"-NoCheckup"});
  ASSERT_TRUE(WaitDeviceConnected()) << ReadTree(DataFolder() / "Log") << Log();
  const pid_t first = Listen("record", {"2"}, "first.log");
  const pid_t second = Listen("record", {"1"}, "second.log");
  for (const char* log : {"first.log", "second.log"}) ASSERT_TRUE(WaitListening(log)) << log;
  DeviceWritesACycle(incoming);
  constexpr int kCycleBound = 120000;
  EXPECT_EQ(WaitExit(first, kCycleBound), 0) << Log("first.log") << Log() << ReadTree(DataFolder() / "Log");
  EXPECT_EQ(WaitExit(second, kCycleBound), 0) << Log("second.log");
  const std::regex first_heard("listening\nstart 1 (.+\\.vsf)\nstart 2 \\1\nend 1 \\1\nend 2 \\1\n");
  std::smatch record;
  const std::string first_lines = Log("first.log");
  EXPECT_TRUE(std::regex_match(first_lines, record, first_heard)) << first_lines;
  const std::regex second_heard("listening\nstart 1 (.+\\.vsf)\nend 1 \\1\n");
  EXPECT_TRUE(std::regex_match(Log("second.log"), second_heard)) << Log("second.log");
  if (record.size() == 2) {
    const fs::path path = record[1].str();
    EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_EQ(path.string().rfind((DataFolder() / "Records").string() + "/", 0), 0u) << path;
  }
  PostExit();
  EXPECT_EQ(WaitExit(kelo), 0) << Log();
}

// A client asks for the release of the record the device starts and
// answers the password question with John Doe's password: the release is
// heard, the record's signature is valid, and every setter on the released
// record is refused and leaves the signature valid.
TEST_F(DeviceRecordsAutomation, AClientReleasesTheDevicesRecordWhoseSignatureThenValidatesAndWhoseSettersAreRefused) {
  const fs::path incoming = root() / "incoming";
  pid_t kelo = -1;
  ASSERT_NO_FATAL_FAILURE(ServeWithSigningPeople(incoming, kelo));
  const pid_t client = Listen("release", {fixtures::kUserPassword}, "client.log");
  ASSERT_TRUE(WaitListening("client.log"));
  // The cycle comes in two pieces: the record is still being written when
  // the client asks for its release.
  DeviceWrites(incoming, "cycle-1.txt", 0, 40);
  ASSERT_TRUE(WaitUntil([&] { return Log("client.log").find("Request") != std::string::npos; }, 60000))
      << Log("client.log");
  DeviceWrites(incoming, "cycle-2.txt", 40, kWholeCycle);
  EXPECT_EQ(WaitExit(client, 120000), 0) << Log("client.log") << Log() << ReadTree(DataFolder() / "Log");
  const std::regex heard(
      "listening\nRequest 00000000\nquestions 1\noutcome 3\n"
      "SetChargeNumber 80070005\nSetCycleCounter 80070005\nSetProgramName 80070005\nSetProperty 80070005\n"
      "file (.+\\.vsf)\n");
  std::smatch record;
  const std::string lines = Log("client.log");
  ASSERT_TRUE(std::regex_match(lines, record, heard)) << lines;
  PostExit();
  EXPECT_EQ(WaitExit(kelo), 0) << Log();
  EXPECT_EQ(ValidateSignature(record[1].str()), S_OK);
  EXPECT_EQ(sys::testing::SecretsLeftIn(root(), {fixtures::kUserPassword}), "");
}

// John Doe, verified by his password in each order, reads the device list
// and the device's record, adds a user field to the record and changes it
// by name, releases the record, whose signature and PDF then validate and
// whose PDF a client hears of, is refused a second release, reads the
// users as an administrator, and has a record shown.
TEST_F(DeviceRecordsAutomation, AVerifiedUsersOrdersReadChangeReleaseAndShowTheDevicesRecord) {
  const fs::path incoming = root() / "incoming";
  pid_t kelo = -1;
  ASSERT_NO_FATAL_FAILURE(ServeWithSigningPeople(incoming, kelo));
  const fs::path cycle = RecordOfACycle(incoming);
  ASSERT_FALSE(cycle.empty());
  // The window the cycle opened holds its file: the orders work on copies
  // beside it, records of the device that no window holds, one released
  // and one shown.
  const fs::path record = cycle.parent_path() / ("copy-" + cycle.filename().string());
  const fs::path shown = cycle.parent_path() / ("shown-" + cycle.filename().string());
  for (const fs::path& copy : {record, shown}) fs::copy_file(cycle, copy);
  const std::string john = std::string("User=\"John Doe\" Password=\"") + fixtures::kUserPassword + "\"";
  const auto field = [&](const char* value) {
    return Storage(kRecord, record.string(),
                   Storage(kDevice, "", Storage(kUserFields, "", std::string("<KeloProperty Name=\"Tray\" Value=\"") +
                                                                     value + "\"/>")));
  };
  const struct {
    std::string order;
    const char* line;  // a pattern
  } rows[] = {
      {Order("Id=\"verify\" Command=\"Verify\" " + john), "answer verify:0:0"},
      {Order("Id=\"devices\" Type=\"Content\" " + john, Storage(kDevices)), "answer devices:-:[1-9][0-9]*"},
      {Order("Id=\"add\" Command=\"Set\" " + john, field("A1")), "answer add:0:0"},
      {Order("Id=\"change\" Command=\"Set\" " + john, field("B2")), "answer change:0:0"},
      {Order("Id=\"record\" Type=\"Content\" " + john, Storage(kRecord, record.string())),
       "answer record:-:[1-9][0-9]*"},
      {Order("Id=\"release\" Command=\"Clearing\" " + john, Storage(kRecord, record.string())), "answer release:0:1"},
      {Order("Id=\"again\" Command=\"Clearing\" " + john, Storage(kRecord, record.string())),
       "answer again:2147500037:0"},
      {Order("Id=\"users\" Type=\"Childs\" " + john, Storage(kUsers)), "answer users:-:[1-9][0-9]*"},
      {Order("Id=\"show\" Command=\"Gui\" " + john, Storage(kRecord, shown.string())), "answer show:-:0"},
  };
  fs::create_directories(root() / "answers");
  std::vector<std::string> command{"ask", (root() / "answers").string()};
  std::string expected;
  for (const auto& row : rows) {
    command.push_back(row.order);
    expected += std::string(row.line) + "\n";
  }
  const std::string lines = Client(command);
  // The notifications come after the answers; the record's PDF is told
  // once.
  const std::size_t notes = lines.find("note ");
  EXPECT_TRUE(std::regex_match(lines.substr(0, notes), std::regex(expected))) << lines;
  const std::regex pdf_notes("note PdfClearingAvailable\n");
  const std::string heard = notes == std::string::npos ? std::string() : lines.substr(notes);
  EXPECT_EQ(std::distance(std::sregex_iterator(heard.begin(), heard.end(), pdf_notes), std::sregex_iterator()), 1)
      << lines;
  for (std::size_t n = 1; n <= std::size(rows); ++n) {
    const fs::path answer = root() / "answers" / ("answer" + std::to_string(n) + ".xml");
    const auto checked =
        kelo::sys::testing::RunCommand("xmllint --noout --relaxng " KELO_ANSWER_SCHEMA " " + answer.string());
    EXPECT_EQ(checked.status, 0) << checked.output << testing::ReadAll(answer);
  }
  // Read after both changes: the field has its changed value only.
  const std::string content = testing::ReadAll(root() / "answers/answer5.xml");
  EXPECT_NE(content.find("Value=\"B2\""), std::string::npos) << content;
  EXPECT_EQ(content.find("Value=\"A1\""), std::string::npos);

  // Shown in a window of its own, which a client's collection lists as
  // open.
  EXPECT_TRUE(WaitUntil([&] { return Client({"walk", "1"}).find(shown.filename().string()) != std::string::npos; },
                        30000))
      << Client({"walk", "1"});
  PostExit();
  EXPECT_EQ(WaitExit(kelo), 0) << Log();

  EXPECT_EQ(ValidateSignature(record), S_OK);
  const fs::path pdf = AttributeIn(testing::ReadAll(root() / "answers/answer6.xml"), "Name");
  ASSERT_TRUE(fs::exists(pdf)) << pdf;
  const std::string report = PdfSignatureReport(pdf);
  EXPECT_NE(report.find("Signature is Valid."), std::string::npos) << report;
  EXPECT_NE(report.find("Total document signed"), std::string::npos) << report;
}

// After a restart nobody is logged in. The release of the record the
// device wrote, chosen from the main window's menu, first offers the
// log-in above the main window; with John Doe's password typed the release
// goes on, and its wizard and the password it asks stand above their
// parents too. The record is then released and signed.
class RestartedProgram : public DeviceRecordsAutomation {
 protected:
  // The build's own views, as a user's start has them.
  RestartedProgram() { register_test_views_ = false; }
};

TEST_F(RestartedProgram, TheReleaseOffersTheLogInAndGoesOnWithTheUsersPassword) {
  const char* manager = std::getenv("KELO_GUI_TEST_WM");
  if (!manager || !*manager) GTEST_SKIP() << "the stacking order is the window manager's";
  const fs::path incoming = root() / "incoming";
  pid_t kelo = -1;
  ASSERT_NO_FATAL_FAILURE(ServeWithSigningPeople(incoming, kelo));
  const fs::path cycle = RecordOfACycle(incoming);
  ASSERT_FALSE(cycle.empty());
  const testing::ManagedWindows windows;
  const std::vector<Window> own = windows.Of(kelo);
  ASSERT_FALSE(own.empty());
  const Window main_window = own.back();
  ASSERT_EQ(kelo::sys::testing::RunCommand("xdotool windowactivate --sync " + std::to_string(main_window)).status, 0);
  // Edit > Release > Release...
  ASSERT_TRUE(testing::PressKeys("alt+e l r"));
  const struct {
    const char* name;
    Window parent;
    const char* keys;
    bool password;
    bool ok;  // then a click on OK, left of Cancel in the bottom-right corner
  } steps[] = {
      {"release-login", main_window, "Return", false, false},
      {"release-login-password", main_window, "Return", true, false},
      // The passed value, the last row, and the rating above it: each
      // row's list opened with Enter, its next entry chosen.
      {"release-wizard", main_window, "End Return Down Return Up Return Down Return", false, true},
      {"release-password", main_window, "Return", true, false},
  };
  Window before = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    Window dialog = 0;
    if (!WaitUntil([&] { return (dialog = windows.DialogOnTop(kelo)) != 0 && dialog != before; }, 60000)) {
      windows.KeepDrawn(windows.Root(), std::string(step.name) + "-missing");
      FAIL() << "no dialog above its parent" << Log();
    }
    EXPECT_EQ(windows.TransientFor(dialog), step.parent);
    EXPECT_TRUE(WaitUntil([&] { return windows.KeepDrawn(dialog, step.name); }, 10000)) << "not drawn";
    if (step.password) ASSERT_TRUE(testing::TypeText(fixtures::kUserPassword));
    if (step.password) windows.KeepDrawn(dialog, std::string(step.name) + "-typed");
    ASSERT_TRUE(testing::PressKeys(step.keys));
    if (step.ok) {
      windows.KeepDrawn(dialog, std::string(step.name) + "-filled");
      const wxSize size = windows.Capture(dialog).GetSize();
      ASSERT_TRUE(testing::ClickIn(dialog, size.x - 148, size.y - 28));
    }
    before = dialog;
  }
  // Released, the record's window closes with it.
  EXPECT_TRUE(WaitUntil([&] { return windows.DialogOnTop(kelo) == 0 && windows.Of(kelo).size() == 1; }, 60000));
  PostExit();
  EXPECT_EQ(WaitExit(kelo), 0) << Log();
  EXPECT_EQ(ValidateSignature(cycle), S_OK);
}

// An oven on loopback whose temperature leaves its band raises the alarm
// of the program's device list, which a client of the running program
// hears; the user disconnects the oven from the list's context menu, which
// ends its monitoring, and the client hears the alarm go.
TEST_F(DeviceRecordsAutomation, AClientHearsTheAlarmOfAnOvenOutOfItsBandAndItsEndWhenTheUserDisconnectsTheOven) {
  const fs::path port_file = root() / "oven.port";
  const fs::path go_file = root() / "oven.go";
  // Set point 120 with the oven's default tolerances: 100 is out of the
  // band from the first value on.
  const pid_t oven = Spawn({"/usr/bin/python3", KELO_SOURCE_DIR "/programs/kelo/tests/oven_peer.py", port_file.string(),
                            go_file.string(), "100", "120"},
                           "oven.log");
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(port_file); })) << Log("oven.log");
  ASSERT_NO_FATAL_FAILURE(StartOnce());
  ASSERT_NO_FATAL_FAILURE(FileOven(testing::ReadAll(port_file)));
  // The device list that counts the alarms, in place of the test's.
  ASSERT_NO_FATAL_FAILURE(RegisterView("view_device.so"));
  const pid_t kelo = StartServing({"-NoCheckup"});
  ASSERT_TRUE(WaitDeviceConnected()) << ReadTree(DataFolder() / "Log") << Log();
  const pid_t client = Listen("alarm", {"2"}, "alarm.log");
  ASSERT_TRUE(WaitListening("alarm.log")) << Log("alarm.log");
  std::ofstream(go_file) << "go";
  ASSERT_TRUE(WaitUntil([&] { return Log("alarm.log") == "listening\nalarm on\n"; }, 60000))
      << Log("alarm.log") << Log() << ReadTree(DataFolder() / "Log");
  ASSERT_NO_FATAL_FAILURE(ChooseInDeviceMenu(kelo, "d"));
  EXPECT_EQ(WaitExit(client, 60000), 0) << Log("alarm.log") << Log() << ReadTree(DataFolder() / "Log");
  EXPECT_EQ(Log("alarm.log"), "listening\nalarm on\nalarm off\n");
  // Its monitoring ended, the oven's record is complete: nothing keeps
  // the program from ending.
  PostExit();
  EXPECT_EQ(WaitExit(kelo), 0) << Log();
  kill(oven, SIGKILL);
  EXPECT_NE(WaitExit(oven), -1);
}

// The program under the western page (the machine's AnsiCodePage 1252, as
// an installation in a western language sets it) with its profile below a
// folder whose name the page holds but UTF-8 spells otherwise.
class WesternPageProgram : public DeviceRecordsAutomation {
 protected:
  WesternPageProgram() { data_home_ = "\xC3\x86r\xC3\xB8/data"; }  // "Ærø"
  void SetUp() override {
    DeviceRecordsAutomation::SetUp();
    const InsideProfile inside(Environment());
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quorvane\\Kelo", 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const DWORD western = 1252;
    const LSTATUS written =
        RegSetValueExA(key, "AnsiCodePage", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&western), sizeof western);
    RegCloseKey(key);
    ASSERT_EQ(written, ERROR_SUCCESS);
  }
  // Every name below the test's folder that holds the page's bytes of the
  // profile's folder: what a path taken as the file system's would make.
  std::vector<std::string> MisspelledNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root()))
      if (entry.path().filename().string().find("\xC6r\xF8") != std::string::npos)
        names.push_back(entry.path().string());
    return names;
  }
  // The names in the log folder that begin with the prefix.
  std::vector<std::string> LogFolderNames(const std::string& prefix) const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(DataFolder() / "Log", error))
      if (entry.path().filename().string().rfind(prefix, 0) == 0) names.push_back(entry.path().filename().string());
    return names;
  }
};

// The log, the tidying of old logs, the device's trace and a crash report
// all land in the profile's own folders, and nothing is made under the
// page's spelling of their names.
TEST_F(WesternPageProgram, LogsTracesAndACrashReportLandBelowTheProfilesOwnFolder) {
  const fs::path incoming = root() / "incoming";
  ASSERT_NO_FATAL_FAILURE(StartOnce());
  ASSERT_FALSE(LogFolderNames("2").empty()) << ReadTree(root());
  // A log of two months ago, which the next start removes.
  const fs::path old_log = DataFolder() / "Log" / "20000101000000.Log";
  std::ofstream(old_log) << "an old log";
  fs::last_write_time(old_log, fs::file_time_type::clock::now() - std::chrono::hours(24 * 60));
  ASSERT_NO_FATAL_FAILURE(FileDemoDevice(incoming));
  const pid_t kelo = StartServing({"-NoCheckup"});
  ASSERT_TRUE(WaitDeviceConnected()) << ReadTree(DataFolder() / "Log") << Log();
  EXPECT_FALSE(fs::exists(old_log));

  DeviceWritesACycle(incoming);
  const auto traced = [&] {
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(DataFolder() / "Traces", error); !error && it != fs::end(it);
         it.increment(error))
      if (it->path().filename() == "TraceFle.bin" && fs::file_size(it->path(), error) > 0) return true;
    return false;
  };
  EXPECT_TRUE(WaitUntil(traced, 60000)) << Log();

  ASSERT_EQ(::kill(kelo, SIGSEGV), 0);
  const int ended = WaitExit(kelo);
  EXPECT_TRUE(ended != 0 && ended != -1) << ended << Log();
  EXPECT_EQ(LogFolderNames("Crash-").size(), 1u) << Log();
  EXPECT_EQ(MisspelledNames(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kelo::main
