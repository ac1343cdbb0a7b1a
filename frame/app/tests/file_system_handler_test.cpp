// Where every kind of file and folder lies, for the program and for one
// device; the names of new record files; the file behind a storage; the
// folders the devices sink answers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/sys/clock.h"
#include "platform/corelib/system/file_helpers.h"
#include "platform/corelib/system/ini.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_app.h"
#include "frame/app/profile_access.h"
#include "frame/app/profile_settings.h"
#include "frame/app/resource_library.h"
#include "frame/app/sink_devices.h"
#include "frame/app/testing/temporary_profile.h"
#include "frame/app/testing/western_page.h"
#include "store/kelo_store_device.h"

using kelo::store::CKeloStoreDevice;

namespace kelo::app {

using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CFileHelpers;
using kelo::corelib::CIni;

namespace {

namespace fs = std::filesystem;
using testing::TemporaryProfile;
using Handler = CFileSystemHandler;

// Names the device's folder below each kind. It differs from the device's own identifier in every
// group, so a mix-up of the two shows in a path.
constexpr char kFolderGuid[] = "{11111111-2222-3333-4444-555555555555}";
constexpr char kDeviceGuid[] = "{66666666-7777-8888-9999-AAAAAAAAAAAA}";

// Gives the tests a device storage inside a temporary record. Nesting it matters:
// device_.GetParent() is then a valid storage that is no device, which several tests use as the
// odd input.
class FileSystemHandler : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", "deu", "", nullptr));
    CKeloStorage record = scratch_.CreateStorage("Record");
    record.SetClass("{9F9703FC-BE65-4876-BC96-1B6E38B83508}");
    // Name and class both come from CKeloStoreDevice, which is how the handler can recognise the
    // storage as a device; the record above it has another class.
    device_ = record.CreateStorage(CKeloStoreDevice::GetStorageName());
    device_.SetClass(CKeloStoreDevice::GetClassId());
    // The two identifiers the device folders are built from, written straight as properties so the
    // expected paths are known in advance.
    device_.CreateProperty(CKeloStoreDevice::FOLDER_GUID).SetValueString(kFolderGuid, false, true);
    device_.CreateProperty(CKeloStoreDevice::DEVICE_GUID).SetValueString(kDeviceGuid, false, true);
  }
  void TearDown() override { CResourceLibrary::GetInstance().Unload(); }

  static std::string Path(int kind) { return Handler::GetInstance()->GetFolder(kind).GetString(); }
  static std::string File(int kind) { return Handler::GetInstance()->GetFileName(kind).GetString(); }
  // Works out the day without the handler, in local time and padded with zeros: 1 June 2024 gives
  // 20240601. Eight digits and the closing null fit the buffer well.
  std::string Today() const {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char text[16];
    std::snprintf(text, sizeof text, "%04u%02u%02u", now.wYear, now.wMonth, now.wDay);
    return text;
  }

  TemporaryProfile profile_;
  CKeloStorage scratch_ = CKeloStorage::CreateTemporary(smfSingleWriter);
  CKeloStorage device_;
};

// A kind is either a bare folder, whose file name is empty, or a file whose folder is where it
// lies: kind 13 gives the base folder and base/Kelo.vpl. The log file, kind 29, has a test of its
// own because its name is not fixed.
TEST_F(FileSystemHandler, EveryKindWithNothingConfigured) {
  const std::string base = profile_.base().string();
  struct Case {
    int kind;
    std::string folder;
    std::string file;
  };
  // clang-format off
  const Case cases[] = {
      {0,  base,                 base + "/Kelo"},
      {2,  base + "/Records",    ""},
      {3,  base + "/Traces",     ""},
      {4,  base + "/Backups",    ""},
      {5,  base + "/Sync",       ""},
      {6,  base + "/Cache",      ""},
      {7,  base + "/Import",     ""},
      {8,  base + "/Transfer",   ""},
      {9,  base + "/Link",       ""},
      {10, base,                 base + "/KeloLink.ini"},
      {11, base,                 base + "/Kelo.vdb"},
      {12, base,                 base + "/Kelo.vus"},
      {13, base,                 base + "/Kelo.vpl"},
      {14, base,                 base + "/Kelo.vsc"},
      {15, base,                 base + "/Kelo.vsg"},
      {16, base,                 base + "/Kelo.vds"},
      {17, base + "/Vsf",        ""},
      {18, base + "/Pdf",        ""},
      {19, base + "/Csv",        ""},
      {20, base + "/Xml",        ""},
      {21, base + "/Txt",        ""},
      // Without an installation identifier there are no transfer files.
      {22, base + "/Transfer",   ""},
      {23, base + "/Transfer",   ""},
      {25, base + "/Transfer",   ""},
      {28, base + "/Transfer",   ""},
      {30, base + "/Markers",    ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(Path(c.kind), c.folder);
    EXPECT_EQ(File(c.kind), c.file);
  }
  // One below the range, one just past 30, the highest in the table, and one far out. The answer
  // has to be an empty string and not a null pointer, which EXPECT_STREQ would not take as equal.
  for (int kind : {-1, 31, 1000}) {
    EXPECT_EQ(Path(kind), "");
    EXPECT_EQ(File(kind), "");
    EXPECT_STREQ(Handler::GetInstance()->GetExtension(kind), "");
  }
  EXPECT_STREQ(Handler::GetInstance()->GetSubFolderName(1), "Quorvane/Kelo");
  // What applies with nothing configured: the folder of the single user. The value 0x23, written
  // in later tests, chooses the folder for all users.
  EXPECT_EQ(Handler::GetInstance()->GetPreferredSpecialFolder(), 0x1C);
}

// A configured folder stands as it is, with no Records or Link added below it, while kinds without
// a setting stay under the base folder.
TEST_F(FileSystemHandler, ConfiguredPathsReplaceAKindAsAWhole) {
  CProfileSettings::WriteProfileString("FileSystem", "RecordsFolder", "/srv/records");
  // An extension other than the usual .vdb, to show that the configured name is taken literally.
  CProfileSettings::WriteProfileString("FileSystem", "DatabaseFile", "/srv/db/devices.data");
  CProfileSettings::WriteProfileString("PramixLnk", "LinkFolder", "/srv/links");
  EXPECT_EQ(Path(2), "/srv/records");
  EXPECT_EQ(Path(3), profile_.base().string() + "/Traces");
  EXPECT_EQ(File(11), "/srv/db/devices.data");  // no extension is added
  EXPECT_EQ(Path(9), "/srv/links");
  // For all users the base folder moves to the common data folder.
  CProfileSettings::WriteProfileInt("FileSystem", "PreferredSpecialFolder", 0x23);
  // The handler is one shared instance and has already answered with the old base, so this passes
  // only if it reads the setting again at each call.
  EXPECT_EQ(Path(0), (profile_.root() / "common" / "Quorvane" / "Kelo").string());
}

// Whatever mask the program was started with, what it makes in its profile
// is the user's alone for one user, and its group's for all users, with the
// group passed on to every folder below; an open base folder of its own is
// closed.
TEST_F(FileSystemHandler, TheProfileIsTheUsersOrItsGroupsAlone) {
  struct Case {
    int special_folder;
    mode_t folder_mode;
    mode_t file_mode;
  };
  // For one user the group and others get nothing. For all users the leading 2 is the set-group-ID
  // bit, through which new folders and files below take over the folder's group.
  const Case cases[] = {{0x1C, 0700, 0600}, {0x23, 02770, 0660}};
  // The mask belongs to the whole process, so the one found here is kept and put back at the end;
  // otherwise later tests would create files under the last mask set.
  const mode_t started = ::umask(022);
  for (const Case& c : cases) {
    CProfileSettings::WriteProfileInt("FileSystem", "PreferredSpecialFolder", c.special_folder);
    const fs::path base = Path(0);
    fs::create_directories(base);
    // Sets the open state outright, since what create_directories gives depends on the mask. With
    // 0755 others can read the folder, which confining has to take back.
    fs::permissions(base, fs::perms(0755));
    ::umask(022);
    // An empty text means it worked; a problem comes back as a sentence.
    EXPECT_EQ(ConfineProfile(*Handler::GetInstance()), "") << base;
    // Takes a path that ends in a file name and makes the folder above it, so Log exists
    // afterwards and x.Log is still free for the stream to create.
    ASSERT_TRUE(CFileHelpers::CreateFolderPath((base / "Log" / "x.Log").c_str(), true));
    // The stream asks for 0666 and the mask takes bits away: 0666 without 077 leaves 0600, without
    // 007 it leaves 0660. The file's mode thus shows the mask in force after confining.
    std::ofstream(base / "Log" / "x.Log") << "line";
    struct stat info {};
    for (const auto& [path, mode] : {std::pair{base, c.folder_mode}, {base / "Log", c.folder_mode},
                                     {base / "Log" / "x.Log", c.file_mode}}) {
      ASSERT_EQ(::lstat(path.c_str(), &info), 0) << path;
      // Masking with 07777 drops the file type but keeps the special bits; with 0777 the expected
      // 02770 could never match.
      EXPECT_EQ(info.st_mode & 07777, mode) << path;
    }
  }
  ::umask(started);
}

// Under the western page (as a Latin-1 locale or the registry's
// AnsiCodePage sets it) the data folder is the profile's only where the
// page holds its name: the page's form of any other name is another
// folder, so then no kind has a path, and confining the profile names the
// folder and makes nothing.
TEST_F(FileSystemHandler, UnderTheWesternPageTheDataFolderIsTheProfilesOnlyWhereThePageHoldsItsName) {
  // The names directly below the profile's root, sorted because a directory iterator promises no
  // order.
  const auto listing = [this] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(profile_.root())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  // Taken before anything is made. The listing at the end is compared with this one plus the
  // single name that may be added.
  std::vector<std::string> made = listing();
  const mode_t mask = ::umask(022);
  // Lives until the test ends, so both cases and the last listing run under this page.
  const testing::WesternPage western;
  const struct {
    const char* below;
    bool held;
  } cases[] = {{testing::kNameThePageHolds, true}, {testing::kNameThePageCannotHold, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.below);
    const fs::path data = profile_.root() / c.below / "data";
    // The data folder is set anew in each round and must take effect at the next call, on the same
    // handler.
    profile_.Set("XDG_DATA_HOME", data.string());
    if (c.held) {
      // The handler answers in the bytes of the ANSI page; NativePath turns them into the name as
      // it stands on disk, which is what the file system library compares with.
      EXPECT_EQ(kelo::corelib::NativePath(Handler::GetInstance()->GetFolder(0)), (data / "Quorvane" / "Kelo").string());
      EXPECT_EQ(kelo::corelib::NativePath(Handler::GetInstance()->GetFileName(13)),
                (data / "Quorvane" / "Kelo" / "Kelo.vpl").string());
      EXPECT_EQ(ConfineProfile(*Handler::GetInstance()), "");
      EXPECT_TRUE(fs::is_directory(data / "Quorvane" / "Kelo"));
      continue;
    }
    // Joined so that one comparison covers both: the sum is empty only when the folder and the
    // file name are both empty. The log file, kind 29, is included.
    for (int kind : {0, 2, 11, 12, 13, 15, 29})
      EXPECT_EQ(Handler::GetInstance()->GetFolder(kind) + Handler::GetInstance()->GetFileName(kind), "") << kind;
    // The folder is named in its native form, since the page has no way to write it.
    const std::string problem =
        "The data folder below " + data.string() + " cannot be used: the ANSI code page 1252 cannot hold its name.";
    EXPECT_EQ(ConfineProfile(*Handler::GetInstance()), problem);
  }
  // The held one's folder and nothing else: none of the page's form of the other.
  made.push_back(testing::kNameThePageHolds);
  // The added name went to the end, so the list is sorted again to match what listing gives.
  std::sort(made.begin(), made.end());
  EXPECT_EQ(listing(), made);
  ::umask(mask);
}

TEST_F(FileSystemHandler, TheLogFileKeepsItsNameForTheRun) {
  const std::string first = File(29);
  // Searching backwards from position 0 can match only at the start, so this asks whether the path
  // begins with the Log folder. The rest of the name varies between runs and is not compared.
  EXPECT_EQ(first.rfind(profile_.base().string() + "/Log/", 0), 0u) << first;
  EXPECT_EQ(first.substr(first.size() - 4), ".Log");
  // A second call must not make up a new name, or one run would spread its lines over several
  // files.
  EXPECT_EQ(File(29), first);
}

// Traces lie below both identifiers and take no day even when asked for one; backups and outputs
// get the day as their last folder. Records and PDFs share the device's folder under Records,
// while CSV, XML and text have top folders of their own. Kinds without a folder per device answer
// an empty path.
TEST_F(FileSystemHandler, TheFoldersOfOneDevice) {
  const std::string base = profile_.base().string();
  const std::string folder = std::string("/") + kFolderGuid;
  struct Case {
    int kind;
    bool dated;
    std::string expected;
  };
  const Case cases[] = {
      {3, true, base + "/Traces" + folder + "/" + kDeviceGuid},
      {3, false, base + "/Traces" + folder + "/" + kDeviceGuid},
      {4, true, base + "/Backups" + folder + "/" + Today()},
      {17, true, base + "/Records" + folder + "/Vsf/" + Today()},
      {18, true, base + "/Records" + folder + "/Pdf/" + Today()},
      {19, true, base + "/Csv" + folder + "/" + Today()},
      {20, true, base + "/Xml" + folder + "/" + Today()},
      {21, true, base + "/Txt" + folder + "/" + Today()},
      {30, false, base + "/Markers" + folder},
      {11, true, ""},
      {2, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_STREQ(Handler::GetInstance()->GetDeviceFolder(device_, c.kind, c.dated), c.expected.c_str());
  }
  // A storage that is no device gets the start folder unchanged.
  EXPECT_EQ(std::string(Handler::GetInstance()->GetDeviceFolder(device_.GetParent(), 4, true)), base + "/Backups");
}

TEST_F(FileSystemHandler, RecordNamesOfOneSecondCountOn) {
  // 2024-06-01 10:00:00 UTC, standing still.
  kelo::sys::ManualClock clock(0, 133617096000000000ULL);
  // Names are made from the time, so with the clock standing still the calls compete for one name.
  // Declared after the clock, the override ends before the clock is destroyed.
  kelo::sys::ScopedClockOverride frozen(clock);
  const CString first = CSinkDevices::GetRecordName(device_);
  ASSERT_FALSE(first.IsEmpty());
  const fs::path path(first.GetString());
  // Asked of the handler under the same frozen clock, so both sides speak of the same day.
  EXPECT_EQ(path.parent_path().string(), Handler::GetInstance()->GetDeviceFolder(device_, 17, true).GetString());
  EXPECT_GE(path.stem().string().size(), 8u);
  EXPECT_EQ(path.extension(), ".vsf");
  fs::create_directories(path.parent_path());
  // GetRecordName just proposes a name. Without a file of that name on disk the next call would
  // have no reason to count on.
  std::ofstream(path).put('x');
  const std::string stem = path.stem().string();
  const CString second = CSinkDevices::GetRecordName(device_);
  // The first name has no number, the second file of that second gets -0 and the third -1.
  EXPECT_EQ(fs::path(second.GetString()).filename().string(), stem + "-0.vsf");
  std::ofstream(second.GetString()).put('x');
  const CString third = CSinkDevices::GetRecordName(device_);
  EXPECT_EQ(fs::path(third.GetString()).filename().string(), stem + "-1.vsf");
  // No device, no folder to put a record in: the answer is an empty name.
  EXPECT_STREQ(CSinkDevices::GetRecordName(device_.GetParent()), "");
}

TEST_F(FileSystemHandler, TheFileBehindAStorageAndItsCacheCopy) {
  const fs::path file = profile_.root() / "one.vsf";
  CKeloStorage root = CKeloStorage::CreateFile(file.c_str(), smfSingleWriter);
  ASSERT_TRUE(root.IsValid());
  // Two levels down, so the handler has to find the file from any depth and not just from the root
  // or its direct child.
  CKeloStorage child = root.CreateStorage("Child").CreateStorage("Grandchild");
  Handler* handler = Handler::GetInstance();
  EXPECT_STREQ(handler->GetRecordFileName(root, false, 0), file.c_str());
  EXPECT_STREQ(handler->GetRecordFileName(child, false, 0), file.c_str());
  EXPECT_STREQ(handler->GetStoreFileName(nullptr, false, 0), "");

  // The record cache names a local copy of the file.
  const fs::path cache = profile_.base() / "Cache";
  fs::create_directories(cache);
  // The entry is found by the source path: its hash is the name of the ini file in the cache
  // folder.
  CIni entry((cache / (std::string(CFileHelpers::HashName(file.c_str(), false)) + ".ini")).c_str());
  entry.WriteString("Copy", "Source", file.c_str());
  // No such file is ever made, so the answer below comes from the entry itself and not from a look
  // at the disk.
  entry.WriteString("Copy", "Target", "/local/copy.vsf");
  EXPECT_STREQ(handler->GetRecordFileName(child, false, 0), file.c_str());  // cache off
  // The same entry and the same storage as in the line before; the switch alone changes the answer
  // from the original to the copy.
  CProfileSettings::SetCacheEnabled(true);
  EXPECT_STREQ(handler->GetRecordFileName(child, false, 0), "/local/copy.vsf");
}

TEST_F(FileSystemHandler, OutputFilesOfARecord) {
  CKeloApp app;
  const fs::path file = profile_.root() / "B00C0FFE.vsf";
  // Lies outside the Records folder on purpose: the output path takes just the stem B00C0FFE from
  // it, and the folders from the device's identifier.
  CKeloStorage record = CKeloStorage::CreateFile(file.c_str(), smfSingleWriter);
  CKeloStorage device = record.CreateStorage(CKeloStoreDevice::GetStorageName());
  device.SetClass(CKeloStoreDevice::GetClassId());
  device.CreateProperty(CKeloStoreDevice::FOLDER_GUID).SetValueString(kFolderGuid, false, true);
  CKeloStoreDevice store(device);
  const std::string folder = profile_.base().string() + "/Records/" + kFolderGuid + "/Pdf/" + Today();
  // For the record itself the answer is the file where it really lies, not a place built from the
  // identifiers.
  EXPECT_STREQ(app.___GetFilename(CKeloApp::folderRecord, &store), file.c_str());
  EXPECT_EQ(std::string(app.___GetFilename(CKeloApp::folderPdf, &store)), folder + "/B00C0FFE.pdf");
  EXPECT_EQ(std::string(app.___GetFilename(CKeloApp::folderCsv, &store)),
            profile_.base().string() + "/Csv/" + kFolderGuid + "/" + Today() + "/B00C0FFE.csv");
  // A value that names no output and a missing device both give an empty name.
  EXPECT_STREQ(app.___GetFilename(static_cast<CKeloApp::Folder_t>(5), &store), "");
  EXPECT_STREQ(app.___GetFilename(CKeloApp::folderPdf, nullptr), "");
}

TEST_F(FileSystemHandler, FolderRequestsOfDevices) {
  const std::string base = profile_.base().string();
  struct Case {
    CComVariant type;
    std::string expected;
  };
  // Type 1 is traces, 2 backups and 3 markers. Text that is no number is treated like type 1,
  // while an unknown number gives nothing.
  const Case cases[] = {
      {CComVariant(1), base + "/Traces/" + kFolderGuid + "/" + kDeviceGuid},
      {CComVariant(2), base + "/Backups/" + kFolderGuid + "/" + Today()},
      {CComVariant(3), base + "/Markers/" + kFolderGuid},
      {CComVariant("text"), base + "/Traces/" + kFolderGuid + "/" + kDeviceGuid},
      {CComVariant(4), ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(CSinkDevices::GetFolder(c.type, device_), c.expected.c_str());
  CProfileSettings::SetTraceCommunication(false);
  // With the recording of communication off there is no trace folder to hand out, though the
  // device is the same.
  EXPECT_STREQ(CSinkDevices::GetFolder(CComVariant(1), device_), "");
}

}  // namespace
}  // namespace kelo::app
