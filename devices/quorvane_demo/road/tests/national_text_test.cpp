// A program name in the installation's own letters, from the device's
// printout to the record file, the record list and the PDF export: the
// installation's page comes from its locale as the programs choose it at
// their start.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "devices/quorvane_demo/road/demo_road.h"
#include "export/pdf/export_pdf_interfaces.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/com/class_factory.h"
#include "platform/registry/ansi_code_page_setting.h"
#include "platform/sys/testing/run_command.h"
#include "platform/text/code_page.h"
#include "platform/text/testing/scoped_ansi_code_page.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_process_data.h"
#include "store/kelo_store_record.h"
#include "views/file_list/core/record_columns.h"
#include "views/file_list/core/scanner_vsf.h"

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreProcessData;
using kelo::store::CKeloStoreRecord;

using kelo::exports::IExport;

namespace {

using kelo::storage::smfMultiReader;
using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace fs = std::filesystem;
using kelo::parsers::testing::CTestFolder;
using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;

// The installation of one locale for the test's time, its page chosen as
// the programs choose it at their start.
class CInstallation {
 public:
  explicit CInstallation(const char* locale)
      : locale_("LC_ALL", locale), choice_(kelo::registry::UseInstallationAnsiCodePage()) {}
  ~CInstallation() { kelo::text::SetSingleByteAnsiCodePage(kelo::text::kCodePageWindows1252); }
  UINT CodePage() const { return choice_.codePage; }
  UINT SingleBytePage() const { return choice_.singleBytePage; }

 private:
  kelo::text::testing::ScopedAnsiCodePage restored_{GetACP()};
  kelo::text::testing::ScopedLocaleVariable locale_;
  kelo::registry::AnsiCodePageChoice choice_;
};

// The shipped first printout with another program name, in the bytes the
// device writes.
fs::path PreparedPrintout(const fs::path& folder, const std::string& program) {
  std::ifstream in(KELO_SOURCE_DIR "/devices/quorvane_demo/demo/demo_cycle_1.txt", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string shipped = "134 C Universal";
  const std::size_t at = text.find(shipped);
  EXPECT_NE(at, std::string::npos);
  text.replace(at, shipped.size(), program);
  fs::create_directories(folder);
  std::ofstream(folder / "demo_cycle_1.txt", std::ios::binary) << text;
  return folder;
}

// Whether a stream of the record file, as python3-olefile reads it, holds
// the text as UTF-16. The text goes as hex digits: the peer's arguments
// would be decoded in the test's locale, which need not be installed.
bool RecordHoldsUtf16(const std::string& path, const std::string& utf8) {
  std::string hex;
  for (unsigned char byte : utf8) hex += "0123456789abcdef"[byte >> 4], hex += "0123456789abcdef"[byte & 15];
  const std::string script =
      "import olefile,sys\n"
      "f=olefile.OleFileIO(sys.argv[1]); n=bytes.fromhex(sys.argv[2]).decode(\"utf-8\").encode(\"utf-16-le\")\n"
      "sys.exit(0 if any(n in f.openstream(e).read() for e in f.listdir()) else 1)\n";
  return RunCommand("/usr/bin/python3 -c " + Quoted(script) + " " + Quoted(path) + " " + hex).status == 0;
}

CComPtr<IExport> CreatePdfExport() {
  CLSID clsid = GUID_NULL;
  EXPECT_EQ(CLSIDFromProgID(kelo::exports::kProgIdExportPdf, &clsid), S_OK);
  CComPtr<IExport> module;
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IExport::kIid, reinterpret_cast<void**>(&module)), S_OK);
  return module;
}

TEST(NationalText, AProgramNameInTheInstallationsLettersReachesTheRecordItsListAndItsPdf) {
  // A UTF-8 installation reads its devices in the page of its language, as
  // one of a legacy character set does.
  struct Case {
    const char* locale;
    UINT code_page;
    UINT device_page;
    std::string printed;  // by the device, in the page of the installation's language
    std::string utf8;
  } cases[] = {
      {"en_GB.UTF-8", 65001, 1252, "134 C M\xFCller \xA7", "134 C M\u00FCller \u00A7"},
      {"pl_PL.UTF-8", 65001, 1250, "134 C Za\xBF\xF3\xB3\xE6 \xA3\xEA" "czyca",
       "134 C Za\u017C\u00F3\u0142\u0107 \u0141\u0119" "czyca"},
      {"el_GR.ISO-8859-7", 1253, 1253, "134 C \xC1\xF0\xEF\xF3\xF4\xE5\xDF\xF1\xF9\xF3\xE7",
       "134 C \u0391\u03C0\u03BF\u03C3\u03C4\u03B5\u03AF\u03C1\u03C9\u03C3\u03B7"},
      {"ru_RU.UTF-8", 65001, 1251, "134 C \xD1\xF2\xE5\xF0\xE8\xEB\xE8\xE7\xE0\xF6\xE8\xFF",
       "134 C \u0421\u0442\u0435\u0440\u0438\u043B\u0438\u0437\u0430\u0446\u0438\u044F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    CInstallation installation(c.locale);
    ASSERT_EQ(installation.CodePage(), c.code_page);
    ASSERT_EQ(installation.SingleBytePage(), c.device_page);
    CTestFolder folder("kelo-demo-national");
    kelo::demo_road::RoadOptions options{.root = folder.Path(),
                                         .prepared = PreparedPrintout(folder.Path() / "prepared", c.printed)};
    const kelo::demo_road::RoadResult result = kelo::demo_road::RunDemonstration(options);
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.records.size(), 1u);
    const std::string& path = result.records.front();
    EXPECT_TRUE(RecordHoldsUtf16(path, c.utf8));

    // The list opens the file for one reader, before the export does.
    kelo::views::file_list::CScannerVsf list_scanner;
    ASSERT_TRUE(list_scanner.Scan(path));
    const kelo::views::file_list::ColumnEntry* listed = list_scanner.values().Find(
        kelo::views::file_list::MakeColumnKey(kelo::views::file_list::section::kProcessData, 9));
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->value, kelo::views::file_list::ColumnValue(c.utf8));

    CKeloStorage file = CKeloStorage::OpenFile(path.c_str(), smfMultiReader);
    {
      CManagedObjectPtr<CKeloStoreRecord> record(new CKeloStoreRecord(file));
      CManagedObjectPtr<CKeloStoreDevice> device = record->GetDevice();
      ASSERT_TRUE(device);
      CManagedObjectPtr<CKeloStoreProcessData> data = device->GetProcessData();
      ASSERT_TRUE(data);
      EXPECT_EQ(kelo::text::AnsiToUtf8(data->GetProgramName().GetString()), c.utf8);
    }

    const fs::path pdf = folder.Path() / "record.pdf";
    CKeloStorage job = CKeloStorage::CreateTemporary(smfSingleWriter);
    ASSERT_TRUE(job.CreateProperty(kelo::exports::kJobStoragePathProperty).SetValueString(pdf.c_str(), false, true));
    CComPtr<IExport> module = CreatePdfExport();
    ASSERT_TRUE(module);
    ASSERT_EQ(module->Export(job.GetDispatch(), nullptr, file.GetDispatch()), S_OK);
    const auto text = RunCommand("pdftotext -enc UTF-8 " + Quoted(pdf) + " -");
    ASSERT_EQ(text.status, 0) << text.output;
    EXPECT_NE(text.output.find(c.utf8.substr(6)), std::string::npos) << text.output;
  }
}

// Under a page that is not UTF-8, the road's folders reach the storages
// and the device as they are named: a folder that the page holds gets the
// records and the copies of the printouts, and no record file is made
// anywhere else; one that it cannot hold is refused, named, before
// anything is made.
TEST(NationalText, TheRoadsFoldersAreTheOnesNamedUnderAPageThatIsNotUtf8) {
  kelo::text::testing::ScopedAnsiCodePage page(kelo::text::kCodePageWindows1252);
  ASSERT_TRUE(page.switched());
  const struct Case {
    const char* folder;
    bool held;
  } cases[] = {{"\xC3\x86r\xC3\xB8", true}, {"\xC5\x81\xC3\xB3" "d\xC5\xBA", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    CTestFolder parent("kelo-demo-page");
    const fs::path root = parent.Path() / c.folder;
    const kelo::demo_road::RoadResult result =
        kelo::demo_road::RunDemonstration({.root = root, .prepared = KELO_SOURCE_DIR "/devices/quorvane_demo/demo"});
    if (!c.held) {
      EXPECT_FALSE(result.ok);
      EXPECT_NE(result.error.find(root.string()), std::string::npos) << result.error;
      EXPECT_TRUE(fs::is_empty(parent.Path()));
      continue;
    }
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.records.size(), 2u);
    std::vector<std::string> made;
    for (const auto& entry : fs::recursive_directory_iterator(parent.Path()))
      if (entry.path().extension() == ".vsf" || entry.path().parent_path().filename() == "Backups")
        made.push_back(entry.path().string());
    std::sort(made.begin(), made.end());
    const std::vector<std::string> expected = {(root / "Backups" / "demo_cycle_1.txt").string(),
                                               (root / "Backups" / "demo_cycle_2.txt").string(), result.records[0],
                                               result.records[1]};
    EXPECT_EQ(made, expected);
    for (const std::string& record : result.records) {
      EXPECT_EQ(record.rfind(root.string() + "/Records/", 0), 0u) << record;
      EXPECT_NE(kelo::demo_road::ReadRecordedCycle(record), kelo::demo_road::RecordedCycle::kUnreadable) << record;
    }
  }
}

}  // namespace
