// The frame's own stores against the build's real engines: the XML text of
// storages (checked by xmllint), the facility snapshot and what it must
// never carry, the file hashes (checked by md5sum and sha256sum), the
// effective paths, the surface settings and the store manager's table.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_app.h"
#include "frame/app/kelo_storage_compare_device.h"
#include "frame/app/kelo_store_file_facility.h"
#include "frame/app/kelo_store_file_hashes.h"
#include "frame/app/kelo_store_file_system_effective.h"
#include "frame/app/kelo_store_settings_surface.h"
#include "frame/app/kelo_xml.h"
#include "platform/corelib/system/process_launcher.h"
#include "frame/app/profile_settings.h"
#include "frame/app/testing/temporary_profile.h"
#include "store/kelo_store_backups.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_manager.h"
#include "store/kelo_store_manager_kelo.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_service_notes.h"

using kelo::store::CKeloStoreManagerKelo;
using kelo::store::CKeloStoreServiceNote;
using kelo::store::CKeloStoreSettings;
using kelo::store::CKeloStoreStrongRoom;
using kelo::store::KeloStoreManagerEntry;

using kelo::database::IEngineDatabase;

using kelo::filesystem::fsxfLf;
using kelo::filesystem::fsxfNoRoot;
using kelo::filesystem::fsxfXmlDeclaration;

namespace kelo::app {

using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCreate;
using kelo::storage::spfSecure;
using kelo::storage::sptColor;
using kelo::storage::sptPassword;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace fs = std::filesystem;
using testing::TemporaryProfile;

// Each test here starts with a fresh profile folder, an application and the booted engines, and
// the stores under test read through that application. Text the stores produce goes out to
// command-line tools, so the expected results do not come from the code being tested. The engines
// need the host to exist first, and shutting down runs the other way round.
class Stores : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without
    // engines. The host must come first, because GetEngines is used on the very next line.
    ASSERT_TRUE(app_.CreateEngineHost());
    ASSERT_EQ(app_.GetEngines()->BootUp(), S_OK);
  }
  void TearDown() override {
    // The settings are let go while the engines still run, and the host goes last because ShutDown
    // is reached through it.
    app_.ReleaseSettings();
    app_.GetEngines()->ShutDown();
    app_.ReleaseEngineHost();
  }

  // The output of a command, and whether it ended with 0.
  static bool Command(const std::string& command, std::string* output = nullptr) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return false;
    std::string text;
    char buffer[4096];
    // The loop drains the pipe to its end before pclose, so a command with much output is not cut
    // off. Appending by the count read keeps zero bytes, which a C string append would lose.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    // pclose waits for the shell and gives its wait status, which is 0 only for a normal exit with
    // code 0. A signal, a missing tool or a non-zero exit code therefore makes Command return
    // false.
    const int status = pclose(pipe);
    // The output is handed over even when the command failed; only a failed popen leaves the
    // caller's string untouched.
    if (output) *output = text;
    return status == 0;
  }
  // xmllint's verdict on a document: well-formed with nothing after its end.
  bool WellFormed(const std::string& text) {
    const fs::path file = profile_.root() / "document.xml";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // xmllint opens the file. Binary mode keeps the line ends the text was made with. Each call
    // overwrites the same file.
    std::ofstream(file, std::ios::binary) << text;
    // The error stream joins the pipe, where Command reads it and drops it, since no output string
    // is passed. Only the exit status counts.
    return Command("xmllint --noout '" + file.string() + "' 2>&1");
  }

  // Members are destroyed in reverse order, so the profile folder outlives the application that
  // works in it.
  TemporaryProfile profile_;
  CKeloApp app_;
};

TEST_F(Stores, TheXmlTextOfStorages) {
  const CComPtr<kelo::filesystem::IEngineFileSystem> files = app_.GetEngineFileSystem();
  CKeloStorage root = CKeloStorage::CreateTemporary(smfSingleWriter);
  root.SetClass("{11111111-2222-3333-4444-555555555555}");
  CKeloStorage child = root.CreateStorage("Child");
  child.SetClass("{AAAAAAAA-2222-3333-4444-555555555555}");
  CKeloProperty greeting = child.CreateProperty(4);
  greeting.SetName("Greeting");
  // The value holds an ampersand and angle brackets on purpose: written without escaping, they
  // would break the document and the WellFormed checks below would fail.
  greeting.SetValueString("hello & <goodbye>", false, true);

  // A root: its class and children, no extra level.
  const std::string whole = CKeloXml::StorageToText(files.Get(), root, 0);
  // Calling rfind with position 0 tests only the start of the text, so 0 means "begins with". Any
  // level wrapped around the root would push this element away from position 0.
  EXPECT_EQ(whole.rfind("<KeloStorage Class=\"{11111111-2222-3333-4444-555555555555}\"", 0), 0u) << whole;
  EXPECT_NE(whole.find("Name=\"Child\""), std::string::npos);
  EXPECT_TRUE(WellFormed(whole));
  // Nothing after the document's end.
  EXPECT_EQ(whole.substr(whole.size() - 14), "</KeloStorage>");
  // A child: one child named after it.
  const std::string part = CKeloXml::StorageToText(files.Get(), child, 0);
  // The closing bracket is part of the pattern, so the class comes first, then the name, and no
  // further attribute follows.
  EXPECT_NE(part.find("<KeloStorage Class=\"{AAAAAAAA-2222-3333-4444-555555555555}\" Name=\"Child\">"),
            std::string::npos);
  EXPECT_TRUE(WellFormed(part));
  // A property: inside a storage of its parent's name and class.
  const std::string single = CKeloXml::StreamToText(CKeloXml::PropertyToStream(files.Get(), greeting, 0));
  // The pattern runs from the parent's name straight into the property, which shows that the
  // property is the first thing inside its wrapper and keeps both its number 4 and its name.
  EXPECT_NE(single.find("Name=\"Child\"><KeloProperty Id=\"4\" Name=\"Greeting\""), std::string::npos) << single;
  EXPECT_TRUE(WellFormed(single));
  // Flags choose the form: no root element, a declaration and line ends.
  const std::string bare = CKeloXml::StorageToText(files.Get(), root, fsxfNoRoot);
  // Without the root element the text begins at the child, whose class starts with AAAAAAAA where
  // the root's starts with 11111111.
  EXPECT_EQ(bare.rfind("<KeloStorage Class=\"{AAAAAAAA", 0), 0u) << bare;
  const std::string declared = CKeloXml::StorageToText(files.Get(), root, fsxfLf | fsxfNoRoot | fsxfXmlDeclaration);
  EXPECT_EQ(declared.rfind("<?xml", 0), 0u);
  // This passes only because the root has a single child. With two, leaving out the root would
  // give two top-level elements, which XML does not allow in one document.
  EXPECT_TRUE(WellFormed(declared));

  // Empty input is no error at any of the three entry points: an empty storage gives empty text,
  // an empty property gives no stream, and no stream gives empty text again. The results can thus
  // be chained without a check between them.
  EXPECT_EQ(CKeloXml::StorageToText(files.Get(), CKeloStorage(), 0), "");
  EXPECT_FALSE(CKeloXml::PropertyToStream(files.Get(), CKeloProperty(), 0));
  EXPECT_EQ(CKeloXml::StreamToText(nullptr), "");
}

// Every property name and every storage class of a tree.
void Walk(const CKeloStorage& storage, std::set<std::string>& names, std::set<std::string>& classes,
          std::set<std::string>& children, int depth = 0) {
  classes.insert(storage.GetClass().GetString());
  for (ULONG id : storage.GetAllPropertyIds()) {
    // Opening with sofNoCreate keeps the walk from adding properties to the tree it inspects.
    CKeloProperty property = storage.GetProperty(id, sofNoCreate);
    names.insert(property.GetName().GetString());
    // Value texts go into the same set as the names, so one lookup tells whether a word occurs as
    // either. The facility test relies on this when it looks for "Access", a name, and
    // "device-secret", a value, in one loop.
    names.insert(property.Build().GetString());
  }
  CKeloStorageEnumerator enumerator(storage.GetStorageEnumerator());
  for (CKeloStorage child = enumerator.GetFirst(); child.IsValid(); child = enumerator.GetNext()) {
    // Only the names directly under the starting storage are kept here; deeper storages add to the
    // other two sets alone. A storage called "Kelo.vdb" further down would therefore not satisfy
    // the check on sections.
    if (depth == 0) children.insert(child.GetName().GetString());
    Walk(child, names, classes, children, depth + 1);
  }
}

TEST_F(Stores, TheFacilityCarriesNoUserFileKeysOrPasswords) {
  // A device whose connection has a password, in the real database.
  CComPtr<IEngineDatabase> database = app_.GetEngineDatabase();
  ASSERT_TRUE(database);
  const CString path = CFileSystemHandler::GetInstance()->GetFileName(CFileSystemHandler::kindDatabase);
  // The database has to be open before app_.GetDatabase() is used below, as the device is written
  // into that database and not into a copy.
  ASSERT_EQ(database->Open(CComVariant(path)), S_OK);
  CKeloStorage devices(app_.GetDatabase().Get());
  CKeloStorage device = devices.GetOrCreateStorage("Devices", "Devices").CreateStorage("Autoclave");
  CKeloProperty name = device.CreateProperty(4);
  name.SetName("Name");
  name.SetValueString("Autoclave 1", false, true);
  CKeloProperty password = device.CreateProperty(5);
  password.SetName("Access");
  // This password is marked by its type, while the settings value further down is marked by a flag
  // and the strong room by its class. Each is a separate way for a secret to be recognised, so
  // each needs its own sample.
  password.SetType(sptPassword);
  password.SetValueString("device-secret", false, true);
  CKeloStorage room = device.CreateStorage("StrongRoom");
  room.SetClass(CKeloStoreStrongRoom::GetClassId());
  // This property has neither a name nor a password type, so only the class of the storage around
  // it marks it as secret.
  room.CreateProperty(4).SetValueString("room-secret", false, true);
  // A sealed password of the program in the user's registry key.
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Quorvane\\Kelo\\Internet", 0, nullptr, 0, KEY_WRITE,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // The size of 6 covers the letters of "sealed" without a terminator, as the value is binary. The
  // text value on the next line passes 20, which is 19 characters and the terminating zero.
  RegSetValueExA(key, "Password", 0, REG_BINARY, reinterpret_cast<const BYTE*>("sealed"), 6);
  RegSetValueExA(key, "Host", 0, REG_SZ, reinterpret_cast<const BYTE*>("service.example.org"), 20);
  RegCloseKey(key);
  // A secure value in the settings file.
  CManagedObjectPtr<CKeloStoreSettings> settings = app_.___GetSettings();
  ASSERT_TRUE(settings);
  CKeloProperty pin = settings->GetStorage().CreateProperty(9);
  // The name is looked for later as well as the value, so leaving out the value while keeping a
  // property called "Unlock" would still fail the test.
  pin.SetName("Unlock");
  pin.SetFlags(spfSecure);
  pin.SetValueString("settings-secret", false, true);
  // The file hashes come from a file given on the command line.
  const fs::path hashes = profile_.root() / "Hashes.vsf";
  {
    // The inner block lets go of the storage after its commit, before the command line hands the
    // path to the application.
    CKeloStorage given = CKeloStorage::CreateFile(hashes.c_str(), smfSingleWriter);
    given.SetClass(CKeloStoreFileHashes::GetClassId());
    given.CreateProperty(4).SetValueString("given hashes", false, true);
    given.Commit();
  }
  // The option must be parsed before the facility is made. The text "given hashes" in the result
  // then proves that the given file was used, since hashing real files would not yield it.
  app_.ParseCommandLine({"-FILEHASHES:" + hashes.string()});

  CManagedObjectPtr<CKeloStoreFileFacility> file = CKeloStoreFileFacility::CreateTemporary();
  ASSERT_TRUE(file);
  // With false the call only looks, and a new file has no facility yet; with true it makes one.
  // The order matters, because after the second call the first expectation would no longer test an
  // empty file.
  EXPECT_FALSE(file->GetFacility(false));
  CManagedObjectPtr<CKeloStoreFacilityExt> facility = file->GetFacility(true);
  ASSERT_TRUE(facility);
  std::set<std::string> names, classes, children;
  Walk(facility->GetStorage(), names, classes, children);
  for (const char* expected : {"KeloTransfer", "Registries", "Kelo.vdb", "Kelo.vsg", "KeloSysInfo", "KeloSysMetric",
                               "KeloFsEffective", "KeloFileHashes"})
    EXPECT_TRUE(children.count(expected)) << expected;
  // The sections for the database and the other files are expected above, while this one must be
  // missing by name.
  EXPECT_FALSE(children.count("Kelo.vus"));
  // The device's ordinary name must survive next to its removed password. Without such positive
  // checks an empty snapshot would pass the search for secrets below.
  EXPECT_TRUE(names.count("Autoclave 1"));
  EXPECT_TRUE(names.count("service.example.org"));
  EXPECT_TRUE(names.count("given hashes"));
  for (const char* secret : {"device-secret", "room-secret", "settings-secret", "Password", "Access", "Unlock"})
    EXPECT_FALSE(names.count(secret)) << secret;
  // The strong room must be gone as a whole, not just its value, so its class may not turn up at
  // any depth.
  EXPECT_FALSE(classes.count(CKeloStoreStrongRoom::GetClassId()));

  const std::string document = CKeloXml::StreamToText(facility->GetStream());
  EXPECT_EQ(document.rfind("<?xml", 0), 0u);
  EXPECT_TRUE(WellFormed(document));
  // The three planted values all contain "secret", so one search of the text covers them,
  // including places the walk does not look at, such as attributes.
  EXPECT_EQ(document.find("secret"), std::string::npos);

  const CString fingerprint = facility->GetText();
  // The fingerprint is 32 upper-case hexadecimal digits, that is 128 bits, and asking twice must
  // give the same text.
  EXPECT_EQ(fingerprint.GetLength(), 32);
  EXPECT_EQ(fingerprint, facility->GetText());
  EXPECT_EQ(std::string(fingerprint).find_first_not_of("0123456789ABCDEF"), std::string::npos);
  EXPECT_FALSE(CKeloStoreFacilityExt().Fill(CKeloStorage()));
}

TEST_F(Stores, FileHashesOfEveryFileAtAnyDepth) {
  const fs::path folder = profile_.root() / "program";
  fs::create_directories(folder / "lib" / "deep");
  std::ofstream(folder / "kelo") << "program";
  // 100000 bytes are 1562 full blocks of 64 and 32 bytes over, so the digest must run across many
  // blocks and finish a partial one. The empty file next to it covers the other end, a digest of
  // no data.
  std::ofstream(folder / "lib" / "deep" / "module.so") << std::string(100000, 'm');
  std::ofstream(folder / "lib" / "empty");
  // The link points back to the folder above it, so a collector that followed it would meet the
  // same files again and again.
  fs::create_directory_symlink(folder, folder / "lib" / "loop");
  CKeloStoreFileHashes hashes;
  ASSERT_TRUE(hashes.CollectFolder(folder.string()));
  std::map<std::string, std::pair<std::string, std::string>> found;
  CKeloStorage section = hashes.GetSection();
  CKeloStorageEnumerator entries(section.GetStorageEnumerator());
  for (CKeloStorage entry = entries.GetFirst(); entry.IsValid(); entry = entries.GetNext()) {
    EXPECT_TRUE(entry.IsClass(CKeloStoreFileHashes::GetEntryClassId()));
    // In an entry, property 3 carries the path as its name, and properties 4 and 5 carry the MD5
    // and SHA-256 texts as values. The path is the map's key because the commands below need it to
    // find the file.
    found[entry.GetProperty(3, sofNoCreate).GetName().GetString()] = {
        entry.GetProperty(4, sofNoCreate).Build().GetString(), entry.GetProperty(5, sofNoCreate).Build().GetString()};
  }
  ASSERT_EQ(found.size(), 3u);  // files only, the linked folder not entered
  for (const auto& [path, digests] : found) {
    SCOPED_TRACE(path);
    std::string md5, sha256;
    ASSERT_TRUE(Command("md5sum '" + path + "'", &md5));
    ASSERT_TRUE(Command("sha256sum '" + path + "'", &sha256));
    // Both tools print the digest first and the file name after it: 128 bits make 32 hexadecimal
    // digits, 256 bits make 64. They print lower case and the store upper case, hence the
    // conversion.
    std::string expected_md5 = md5.substr(0, 32), expected_sha = sha256.substr(0, 64);
    for (char& c : expected_md5) c = static_cast<char>(toupper(c));
    for (char& c : expected_sha) c = static_cast<char>(toupper(c));
    EXPECT_EQ(digests.first, expected_md5);
    EXPECT_EQ(digests.second, expected_sha);
  }
  // A folder that cannot be read adds nothing, and still counts as done.
  EXPECT_TRUE(hashes.CollectFolder((profile_.root() / "missing").string()));
  // The object held three entries before this call, so the count of 0 also shows that a new
  // collection replaces the old one instead of adding to it.
  EXPECT_EQ(hashes.GetSection().GetChildCount(), 0u);
}

TEST_F(Stores, TheEffectivePathsShowWhereADevicesFoldersLie) {
  CKeloStoreFileSystemEffective paths;
  ASSERT_TRUE(paths.Collect());
  const CKeloStorage section = paths.GetSection();
  EXPECT_TRUE(section.IsClass(CKeloStoreFileSystemEffective::GetClassId()));
  const std::string base = profile_.base().string();
  EXPECT_EQ(std::string(section.GetStorage("Files", sofNoCreate).GetProperty(4, sofNoCreate).Build()),
            base + "/Kelo.vdb");
  EXPECT_EQ(std::string(section.GetStorage("Folders", sofNoCreate).GetProperty(7, sofNoCreate).Build()),
            base + "/Records");
  const CKeloStorage records = section.GetStorage("Records", sofNoCreate);
  // This test creates no device, yet a full record path is expected. The two identifiers below
  // Traces are fixed ones, which show where the device-dependent folder levels lie.
  EXPECT_EQ(std::string(records.GetProperty(9, sofNoCreate).Build()),
            base + "/Traces/{AEAEAEAE-FADE-FADE-FADE-AEAEAEAEAEAE}/{FADEFADE-AEAE-AEAE-AEAE-FADEFADEFADE}");
  EXPECT_EQ(std::string(records.GetProperty(9, sofNoCreate).GetName()), "Traces");
}

TEST_F(Stores, SurfaceSettingsDescribeAndApplyTheProfile) {
  // The colour is set before Describe runs, because Describe copies the profile's values into the
  // store. Property 5 is left alone and so shows the default, 0x003232FF.
  CProfileSettings::SetColorReleaseYes(0x00123456);
  CKeloStoreSettingsSurface surface;
  ASSERT_TRUE(surface.Create(smfSingleWriter));
  EXPECT_TRUE(surface.GetStorage().IsClass(CKeloStoreSettingsSurface::GetClassId()));
  ASSERT_TRUE(surface.Describe());
  CManagedObjectPtr<CKeloStoreSettingsSurfaceColors> colors = surface.GetColors();
  ASSERT_TRUE(colors);
  EXPECT_EQ(colors->GetProperty(4).GetValueULong(), 0x00123456u);
  EXPECT_EQ(colors->GetProperty(5).GetValueULong(), 0x003232FFu);
  EXPECT_EQ(colors->GetProperty(4).GetType(), static_cast<ULONG>(sptColor));
  CManagedObjectPtr<CKeloStoreSettingsSurfaceDialogClearing> clearing = surface.GetDialogs()->GetClearing();
  ASSERT_TRUE(clearing);
  EXPECT_FALSE(clearing->GetProperty(4).GetValueBool());

  // The user's choices go back to the profile; a removed colour stays.
  colors->GetProperty(4).SetValueULong(0x00ABCDEF, false, true);
  // Property 5 is removed and the profile's colour changed afterwards. If Apply wrote a default or
  // the value described earlier for the missing property, 0x00111111 would not survive.
  colors->GetStorage().RemoveProperty(5);
  CProfileSettings::SetColorReleaseNo(0x00111111);
  clearing->GetProperty(4).SetValueBool(true, false, true);
  EXPECT_TRUE(surface.Apply());
  EXPECT_EQ(CProfileSettings::GetColorReleaseYes(), 0x00ABCDEFu);
  EXPECT_EQ(CProfileSettings::GetColorReleaseNo(), 0x00111111u);
  EXPECT_TRUE(CProfileSettings::GetComboAsRadio());
  // A storage of another class makes an empty section store.
  EXPECT_FALSE(CKeloStoreSettingsSurfaceColors(surface.GetStorage()).HasNode());
}

TEST_F(Stores, DeviceComparisonsWalkEveryDifference) {
  CKeloStorage first = CKeloStorage::CreateTemporary(smfSingleWriter);
  CKeloStorage second = CKeloStorage::CreateTemporary(smfSingleWriter);
  for (ULONG id : {4u, 5u, 6u}) {
    first.CreateProperty(id).SetValueULong(id, false, true);
    // Each pair differs by one, 4 against 5, 5 against 6 and 6 against 7. A comparison that
    // stopped at the first mismatch would count 1 instead of 3.
    second.CreateProperty(id).SetValueULong(id + 1, false, true);
  }
  CKeloStorageCompareDevice compare;
  EXPECT_FALSE(first.Compare(second, &compare));
  EXPECT_EQ(compare.GetDifferences(), 3);
  CKeloStorageCompareDevice same;
  // A storage compared with itself must give true and count nothing, so the 3 above cannot come
  // from the walk itself.
  EXPECT_TRUE(first.Compare(first, &same));
  EXPECT_EQ(same.GetDifferences(), 0);
}

TEST(StoreManager, TheFramesTableNamesItsTexts) {
  CKeloStoreManagerKelo manager;
  const KeloStoreManagerEntry* entries = nullptr;
  int count = 0;
  ASSERT_TRUE(manager.GetTable(&entries, &count));
  // Adding or removing a table entry changes this number, so it has to be adjusted together with
  // the table.
  EXPECT_EQ(count, 27);
  EXPECT_EQ(manager.FindStringId("{120B1AA3-2FFD-4968-A9F9-EE3B32DE7063}", 17, 2), 57344u);
  // The class identifier comes from the store class here, not from a literal, so the table and the
  // class must agree on it.
  EXPECT_EQ(manager.FindStringId(CKeloStoreServiceNote::GetClassId(), 5, 2), 14423u);
  EXPECT_EQ(manager.FindStringId("{C115C572-CBEB-477F-BBAE-F306B8AC6E33}", 7, 1), 14464u);
  EXPECT_EQ(manager.FindStringId("{C78ABE32-D173-4AC7-9B67-B9B4FD6F1E22}", 9, 1), 9554u);
}

}  // namespace
}  // namespace kelo::app
