// The SimCon devices run as the devices engine runs them (module, file
// transport with each model's forced settings, and the Mmm parser from the
// registry): a charge document, or the Java model's archived charge,
// dropped into the folder becomes a record file, and the transport leaves
// its marker beside the document. A broken document before it gives no
// record of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/device_module_identities.h"
#include "devices/mmm/mmm_models.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/sys/testing/wait_for.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_process_data.h"
#include "store/kelo_store_record.h"

#include <minizip/zip.h>

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreProcessData;
using kelo::store::CKeloStoreRecord;

using kelo::devices::mmm::CComDeviceMmmGeneric;

namespace {

using kelo::storage::smfMultiReader;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace fs = std::filesystem;
using kelo::devices::kit::testing::RunResult;
using kelo::devices::kit::testing::RunWithConnection;
using kelo::parsers::testing::CTestFolder;
using kelo::parsers::testing::ReadFixture;

constexpr const char* kXml = "{3D2ED14D-7D67-4C7C-BD5D-3785B8AE9441}";
constexpr const char* kJava = "{90F675F8-FC6B-44B7-8573-FBB4EDE3C52B}";
constexpr const char* kXmlPlus = "{59C45E85-CDDD-4F12-B0A6-F8384FFA7670}";
constexpr ULONG kMainPath = 6;
constexpr const char* kMarker = ".~~~";

const std::string kFixtures = KELO_SOURCE_DIR "/parsers/mmm_xml/tests/fixtures/";

using MmmRun = kelo::devices::shell::testing::ShellModuleFixture<CComDeviceMmmGeneric>;

struct DroppedFile {
  std::string name;
  std::string bytes;
};

// The files are written beside the folder and moved in, in the order given,
// each one second older than the next, so that the transport reads them
// whole and in that order. The run ends once a record was asked for.
RunResult RunWithFiles(const CKeloStorage& device, const fs::path& folder, const std::vector<DroppedFile>& files) {
  const fs::path incoming = folder / "in";
  fs::create_directories(incoming);
  device.GetStorage(kelo::devices::kClassConnection)
      .GetStorage(kelo::devices::kClassFileParameters)
      .CreateProperty(kMainPath)
      .SetValueString(incoming.c_str(), false, true);
  bool dropped = false;
  const CLSID module = kelo::devices::kShellModules[kelo::devices::ShellModuleIndex("device_mmm_generic")].clsid;
  return RunWithConnection(module, device, folder, [&](int asked) {
    if (!dropped) {
      dropped = true;
      const auto now = fs::file_time_type::clock::now();
      for (std::size_t i = 0; i < files.size(); ++i) {
        const fs::path staged = folder / files[i].name;
        std::ofstream(staged, std::ios::binary) << files[i].bytes;
        fs::last_write_time(staged, now - std::chrono::seconds(files.size() - i));
        fs::rename(staged, incoming / files[i].name);
      }
    }
    return asked > 0;
  });
}

// The markers the transport left for the dropped files (each named after
// its file, with the marker's extension in place of the file's).
std::vector<std::string> Markers(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 4 && name.compare(name.size() - 4, 4, kMarker) == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The bytes of an archive that holds one member.
std::string Zipped(const fs::path& folder, const char* member, const std::string& content) {
  const fs::path path = folder / "archive.zip";
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (zip == nullptr) return {};
  zip_fileinfo info{};
  zipOpenNewFileInZip64(zip, member, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0);
  zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size()));
  zipCloseFileInZip(zip);
  zipClose(zip, nullptr);
  const std::string bytes = ReadFixture(path.string());
  fs::remove(path);
  return bytes;
}

struct Record {
  std::string cycle;
  std::string program;
};

Record ReadRecord(const RunResult& run) {
  CKeloStoreRecord file(CKeloStorage::OpenFile(run.record_path.c_str(), smfMultiReader));
  CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
  if (!copy) return {};
  CManagedObjectPtr<CKeloStoreDeviceInformation> information = copy->GetDeviceInformation(false, false);
  CManagedObjectPtr<CKeloStoreProcessData> process = copy->GetProcessData();
  return {information ? std::string(information->GetCycleCounter().GetString()) : std::string(),
          process ? std::string(process->GetProgramName().GetString()) : std::string()};
}

TEST_F(MmmRun, EveryModelCreatesItsParser) { ExpectEveryParserInstalled(kelo::devices::mmm::Models()); }

TEST_F(MmmRun, EachDocumentModelMakesARecordFileOfADroppedCharge) {
  struct Case {
    const char* model;
    const char* fixture;
    const char* file;
    const char* cycle;
    const char* program;
  } cases[] = {{kXml, "charge.xml", "charge.xml", "4711", "134 C Universal"},
               {kXmlPlus, "brisel.xml", "CHARGE.XML", "815", "134 C Prion"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    CTestFolder folder("kelo-mmm-run");
    CKeloStorage device = Construct(c.model, kelo::devices::kClsidFile);
    const RunResult run = RunWithFiles(device, folder.Path(), {{c.file, ReadFixture(kFixtures + c.fixture)}});
    ASSERT_EQ(run.create, S_OK);
    ASSERT_EQ(run.connect, S_OK);
    EXPECT_TRUE(run.consumed);
    ASSERT_TRUE(run.filed);
    const Record record = ReadRecord(run);
    EXPECT_EQ(record.cycle, c.cycle);
    EXPECT_EQ(record.program, c.program);
    EXPECT_EQ(Markers(folder.Path()), std::vector<std::string>{fs::path(c.file).stem().string() + kMarker});
  }
}

// The Java model's export: the serialised charge as the member CONTENT.ZNE
// of an archive named *.MMM.
TEST_F(MmmRun, TheJavaModelMakesARecordFileOfAnArchivedCharge) {
  CTestFolder folder("kelo-mmm-java");
  CKeloStorage device = Construct(kJava, kelo::devices::kClsidFile);
  const std::string archive =
      Zipped(folder.Path(), "CONTENT.ZNE", ReadFixture(KELO_SOURCE_DIR "/parsers/java_stream/tests/fixtures/charge_first.ser"));
  ASSERT_FALSE(archive.empty());
  const RunResult run = RunWithFiles(device, folder.Path(), {{"CHARGE.MMM", archive}});
  ASSERT_EQ(run.connect, S_OK);
  ASSERT_TRUE(run.filed);
  const Record record = ReadRecord(run);
  EXPECT_EQ(record.cycle, "17");
  EXPECT_EQ(record.program, "134\xb0" "C Universal");
}

// The broken document is read first and left with its marker; the record
// file is the next document's.
TEST_F(MmmRun, ABrokenDocumentGivesNoRecordAndTheNextFileIsRead) {
  const std::string charge = ReadFixture(kFixtures + "charge.xml");
  std::string other = charge;
  other.replace(other.find("<string>4711</string>"), 21, "<string>4712</string>");
  CTestFolder folder("kelo-mmm-broken");
  CKeloStorage device = Construct(kXml, kelo::devices::kClsidFile);
  const RunResult run = RunWithFiles(device, folder.Path(),
                                     {{"a_broken.xml", charge.substr(0, charge.size() / 2)}, {"b_charge.xml", other}});
  ASSERT_EQ(run.connect, S_OK);
  ASSERT_TRUE(run.filed);
  EXPECT_EQ(ReadRecord(run).cycle, "4712");
  EXPECT_EQ(Markers(folder.Path()), (std::vector<std::string>{"a_broken.~~~", "b_charge.~~~"}));
}

}  // namespace
