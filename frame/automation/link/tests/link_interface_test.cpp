/*
 * Drives the link interface from a record to the files it leaves in the link folder. The fixture
 * gives each test a temporary profile and a record file with chosen properties, kept open while
 * the ports read it. The tests set the profile switches, start the interface or the gateway,
 * notify it and compare the whole set of names in the folder, so an extra file fails like a
 * missing one. Python's configparser and desktop-file-validate judge the contents from outside.
 * The cleaning of names and values is tested without the fixture.
 */
#include "frame/automation/link/link_interface.h"
#include "frame/automation/link_gateway.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_app.h"
#include "frame/app/profile_settings.h"
#include "frame/app/testing/temporary_profile.h"
#include "platform/corelib/system/shortcut.h"
#include "platform/sys/testing/run_command.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_file.h"
#include "store/kelo_store_process_data.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_user_defined.h"

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreProcessData;
using kelo::store::CKeloStoreUserFields;

using kelo::store::CKeloStoreRecord;

namespace kelo::automation {

using kelo::storage::smfSingleWriter;
using kelo::storage::sofNone;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::CShortcut;
using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

namespace fs = std::filesystem;
using kelo::app::CFileSystemHandler;
using kelo::app::CProfileSettings;
using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;

// Gives the root of a new file the record class, because a port's Write first asks whether the
// storage is a record and answers false if not.
class RecordFile : public kelo::store::CKeloStoreFile {
 public:
  bool InitNewFile() override { return storage_.SetClass(CKeloStoreRecord::GetClassId()); }
};

struct Value {
  ULONG id;
  const char* name;
  const char* text;
};

// The ASSERT macros return from the function they stand in, so it has to be void; a failure leaves
// only this helper, and the caller goes on.
void SetValues(const CKeloStorage& storage, std::initializer_list<Value> values) {
  for (const Value& value : values) {
    CKeloProperty property = storage.CreateProperty(value.id, sofNone);
    ASSERT_TRUE(property.SetName(value.name));
    ASSERT_TRUE(property.SetValueString(value.text, false, true));
  }
}

CKeloStorage Section(const CKeloStorage& device, LPCSTR name, LPCSTR class_id) {
  CKeloStorage section = device.CreateStorage(name, sofNone);
  EXPECT_TRUE(section.SetClass(class_id));
  return section;
}

class LinkFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    records_ = fs::path(CFileSystemHandler::GetInstance()->GetFolder(CFileSystemHandler::kindRecords).GetString());
    link_ = fs::path(CFileSystemHandler::GetInstance()->GetFolder(CFileSystemHandler::kindLinkFolder).GetString());
    fs::create_directories(records_ / "dev");
  }

  // A record file "rec1.vsf" of a device with the given data; the file is
  // kept open as the storage the ports get.
  CKeloStorage MakeRecord(std::initializer_list<Value> information, std::initializer_list<Value> process,
                          std::initializer_list<Value> fields) {
    const fs::path path = records_ / "dev" / "rec1.vsf";
    EXPECT_TRUE(record_.Open(path.c_str(), smfSingleWriter, true));
    const CKeloStorage root = record_.GetStorage();
    CKeloStorage device = Section(root, CKeloStoreDevice::GetStorageName(), CKeloStoreDevice::GetClassId());
    // An empty list makes no section at all rather than an empty one, so the ports meet a device
    // without that data.
    if (information.size() > 0)
      SetValues(Section(device, CKeloStoreDeviceInformation::GetStorageName(), CKeloStoreDeviceInformation::GetClassId()),
                information);
    if (process.size() > 0)
      SetValues(Section(device, CKeloStoreProcessData::GetStorageName(), CKeloStoreProcessData::GetClassId()), process);
    if (fields.size() > 0)
      SetValues(Section(device, CKeloStoreUserFields::GetStorageName(), CKeloStoreUserFields::GetClassId()), fields);
    EXPECT_TRUE(root.Commit());
    return root;
  }
  // The odd values each serve a check: End exists but is empty, Tray holds a line break, field id
  // 12 needs padding and 100000 has six digits. Properties left out, such as the device id, must
  // have no section in the ini file.
  CKeloStorage StandardRecord() {
    return MakeRecord({{4, "Device", "STE1"}, {12, "Cycle", "42"}, {6, "Type", "Steriliser"}},
                      {{4, "Start", "01.02.24 10:00"}, {5, "End", ""}, {8, "Charge", "C7"}},
                      {{12, "Tray", "A1\r\nB2"}, {100000, "Nurse", "Meier"}});
  }
  CManagedObjectPtr<CPramixInterface> StartedInterface(bool link, bool ini) {
    EXPECT_TRUE(CProfileSettings::WriteProfileInt(kLinkSection, "Enabled", link ? 1 : 0));
    EXPECT_TRUE(CProfileSettings::WriteProfileInt(kLinkSection, "EnabledIni", ini ? 1 : 0));
    CManagedObjectPtr<CPramixInterface> made = MakeManagedAs<CPramixInterface, CPramixInterfaceFile>();
    EXPECT_TRUE(made->Init());
    return made;
  }
  std::set<std::string> LinkFolderFiles() const {
    std::set<std::string> names;
    std::error_code error;
    // With the error code, a folder that does not exist gives an empty set instead of an
    // exception, so a test can expect no files without it.
    for (const auto& entry : fs::directory_iterator(link_, error)) names.insert(entry.path().filename().string());
    return names;
  }

  // Members are made in this order and destroyed in reverse: the profile is there before the app
  // is made and outlives it, and record_ is destroyed first.
  kelo::app::testing::TemporaryProfile profile_;
  kelo::app::CKeloApp app_;
  fs::path records_;
  fs::path link_;
  RecordFile record_;
};

TEST_F(LinkFiles, TheIniFileReadsWithConfigparserInTheSectionsOrder) {
  const CKeloStorage record = StandardRecord();
  CManagedObjectPtr<CKeloStoreDevice> device = CKeloStoreRecord(record).GetDevice();
  const fs::path pdf(CPramixPortFile::GetExportPath(1, device.Get()).GetString());
  // Only files that exist are listed, so the PDF is put in place by hand. No CSV, XML or text file
  // is, and the expected keys are just Vsf and Pdf.
  fs::create_directories(pdf.parent_path());
  std::ofstream(pdf) << "%PDF";
  // What an attempt that broke off left behind.
  fs::create_directories(link_);
  std::ofstream(link_ / "rec1.~~~") << "[Stale]\nKey=1\n";

  ASSERT_TRUE(StartedInterface(false, true)->Notify(kLinkRecordWritten, record));
  EXPECT_EQ(LinkFolderFiles(), std::set<std::string>{"rec1.ini"});
  const fs::path script = profile_.root() / "read_ini.py";
  // Setting optionxform keeps the case of the keys, which configparser would otherwise lower;
  // without interpolation a "%" in a value stays plain, and latin-1 can decode any byte.
  std::ofstream(script) << "import configparser, sys\n"
                           "ini = configparser.ConfigParser(interpolation=None)\n"
                           "ini.optionxform = str\n"
                           "ini.read(sys.argv[1], encoding='latin-1')\n"
                           "print(' '.join(ini.sections()))\n"
                           "print(' '.join(ini['Files'].keys()))\n"
                           "print(ini['UserField_00012']['Name'] + '=' + ini['UserField_00012']['Value'])\n"
                           "print(ini['sdiidDeviceName']['Value'])\n";
  const auto read = RunCommand("python3 " + Quoted(script) + " " + Quoted(link_ / "rec1.ini"));
  ASSERT_EQ(read.status, 0) << read.output;
  // The sections follow the order of the tables, not the order in which the record was filled,
  // with the user fields last. Stale is missing, which shows that the leftover temporary file was
  // removed before writing.
  EXPECT_EQ(read.output,
            "Files sdiidType sdiidCycleCounter sdiidDeviceName spdidStartDateTime spdidEndDateTime "
            "spdidChargenNumber UserField_00012 UserField_100000\n"
            "Vsf Pdf\n"
            "Tray=A1 B2\n"
            "STE1\n");
}

TEST_F(LinkFiles, TheLinkIsNamedAfterTheRecordAndPassesTheDesktopFileCheck) {
  ASSERT_TRUE(StartedInterface(true, false)->Notify(kLinkRecordWritten, StandardRecord()));
  // The colon of 10:00 is gone, and the empty End leaves two separators in a row. The last part,
  // rec1, is the title of the record file.
  const std::string name = std::string("STE1 - 42 - 01.02.24 1000 -  - C7 - rec1") + CShortcut::kExtension;
  ASSERT_EQ(LinkFolderFiles(), std::set<std::string>{name});
  const auto checked = RunCommand("desktop-file-validate " + Quoted(link_ / name));
  EXPECT_EQ(checked.status, 0) << checked.output;
}

TEST_F(LinkFiles, ARecordWhoseDataGiveNoTextGetsNoLink) {
  ASSERT_TRUE(StartedInterface(true, true)->Notify(kLinkRecordWritten, MakeRecord({}, {}, {})));
  // The device has no data, so its description is empty and the link port stops. The ini port
  // needs no description and still lists the record's file.
  EXPECT_EQ(LinkFolderFiles(), std::set<std::string>{"rec1.ini"}) << "an ini file without property sections";
}

TEST_F(LinkFiles, PortsSwitchedOffAtTheStartStayOff) {
  CManagedObjectPtr<CPramixInterface> links = StartedInterface(false, false);
  // Init has already decided on the ports, so switching both on now must not change this
  // interface.
  ASSERT_TRUE(CProfileSettings::WriteProfileInt(kLinkSection, "Enabled", 1));
  ASSERT_TRUE(CProfileSettings::WriteProfileInt(kLinkSection, "EnabledIni", 1));
  EXPECT_TRUE(links->Notify(kLinkRecordWritten, StandardRecord()));
  EXPECT_EQ(links->GetPortCount(), 0u);
  EXPECT_TRUE(LinkFolderFiles().empty());
}

// The gateway passes a record whose outputs are written to the ports the
// profile switched on when it started, and to none switched on later.
TEST_F(LinkFiles, TheGatewayLeavesTheLinkFilesOfTheSwitchesAtItsStart) {
  const std::string link = std::string("STE1 - 42 - 01.02.24 1000 -  - C7 - rec1") + CShortcut::kExtension;
  const struct {
    bool link, ini;
    std::set<std::string> files;
  } cases[] = {
      {false, false, {}},
      {true, false, {link}},
      {false, true, {"rec1.ini"}},
      {true, true, {link, "rec1.ini"}},
  };
  const CKeloStorage record = StandardRecord();
  for (const auto& c : cases) {
    std::error_code ignored;
    // The folder is cleared in each round, or the files of an earlier case would be counted in
    // this one.
    fs::remove_all(link_, ignored);
    ASSERT_TRUE(CProfileSettings::WriteProfileInt(kLinkSection, "Enabled", c.link ? 1 : 0));
    ASSERT_TRUE(CProfileSettings::WriteProfileInt(kLinkSection, "EnabledIni", c.ini ? 1 : 0));
    CManagedObjectPtr<CPramixGateway> gateway = MakeManaged<CPramixGateway>();
    InitLinkGateway(*gateway);
    // Both switches go on after the start, so a gateway that read them again at Notify would leave
    // files the case does not expect.
    ASSERT_TRUE(CProfileSettings::WriteProfileInt(kLinkSection, "Enabled", 1));
    ASSERT_TRUE(CProfileSettings::WriteProfileInt(kLinkSection, "EnabledIni", 1));
    gateway->Notify(kLinkRecordWritten, record);
    EXPECT_EQ(LinkFolderFiles(), c.files) << c.link << c.ini;
  }
}

TEST(LinkNames, KeepNothingThatLeavesTheFolderOrBreaksALine) {
  const struct {
    const char* text;
    const char* name;
  } cases[] = {
      {"STE1 - 42 - 01.02.24 10:00", "STE1 - 42 - 01.02.24 1000"},
      {"a/b\\c//d", "abcd"},
      {"../../etc/passwd", "etcpasswd"},
      {"x<y>z|\"q\"*?", "xyzq"},
      {"line\nbreak\ttab\x7F", "linebreaktab"},
      {"...", "."},
      {"", ""},
  };
  // Slashes go before dots: "../../etc/passwd" first becomes "....etcpasswd" and then "etcpasswd".
  // Of "..." one pair is removed and a single dot stays.
  for (const auto& c : cases) EXPECT_STREQ(LinkFileName(c.text), c.name) << c.text;
  EXPECT_STREQ(LinkIniValue("a\r\nb\nc\rd"), "a b c d");
}

}  // namespace
}  // namespace kelo::automation
