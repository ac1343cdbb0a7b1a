// The PDF export module as its callers create it, by ProgID: the export
// contract, and real record files written as documents that the checker
// accepts and whose text reads back, or, when anything fails, no file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "platform/contracts/security_interfaces.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "export/pdf/export_pdf_interfaces.h"
#include "export/pdf/settings.h"
#include "export/pdf/tests/pdf_module.h"
#include "export/stages/record_layouts.h"
#include "export/stages/record_sections.h"
#include "export/stages/testing/edge_record.h"
#include "export/stages/testing/record_builder.h"
#include "platform/atl/ccombstr.h"
#include "platform/oleaut/bstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/class_factory.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/error_info.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"
#include "store/kelo_store_clearing.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_users.h"

using kelo::store::CKeloStoreClearing;
using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreRecord;
using kelo::store::CKeloStoreUser;

namespace kelo::exports::pdf {

using kelo::security::ISecuritySession;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace fs = std::filesystem;
using kelo::layout::test::AddChild;
using kelo::layout::test::AddText;
using kelo::layout::test::CRecordFile;
using kelo::exports::pdf::test::CreateExport;
using kelo::exports::pdf::test::Job;
using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;
using kelo::sys::testing::TempFolder;

// Reads the error object that a failed COM call leaves for its thread. GetErrorInfo hands that
// object over and clears it, so the text can be read once per failure and a second call gives an
// empty string. Call it right after the export whose error is wanted.
std::string ErrorText() {
  CComPtr<IErrorInfo> info;
  // With no error object pending GetErrorInfo answers S_FALSE, not a failure code, hence the
  // comparison with S_OK rather than a FAILED test.
  if (GetErrorInfo(0, &info) != S_OK || !info) return std::string();
  CComBSTR text;
  info->GetDescription(&text);
  return std::string(CString(text.m_str).GetString());
}

// Every file below the folder, by its name relative to it.
std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  // Folders are passed over, so one made for a target does not count by itself; a temporary file
  // left beside a target does.
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), folder).string());
  // The iterator gives entries in no set order. Sorting lets the tests compare with a literal
  // list, which must itself be in ascending order.
  std::sort(names.begin(), names.end());
  return names;
}

// The trailing "-" sends the text to standard output, where RunCommand collects it. UTF-8 output
// is what lets the accented literals of the tests match byte for byte. A failed run is recorded
// but does not stop the test, so the searches after it work on whatever was printed.
std::string PdfText(const fs::path& path) {
  const auto text = RunCommand("pdftotext -enc UTF-8 -layout " + Quoted(path) + " -");
  EXPECT_EQ(text.status, 0) << text.output;
  return text.output;
}

// A session that holds no key: every signature fails.
class CSessionWithoutKey : public ComObject<ISecuritySession> {
 public:
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT GetCertificates(VARIANT*) override { return E_FAIL; }
  HRESULT Clearing(VARIANT) override { return E_FAIL; }
  // This refusal is what the failing export with a session rests on: the session is a valid object
  // of the right interface, and only its work fails.
  HRESULT Sign(VARIANT, VARIANT*) override { return E_FAIL; }
  HRESULT GetKeyBlockLength(ULONG*) override { return E_FAIL; }
  // The one call that succeeds, so asking for the signer's name is not what makes an export fail.
  // As COM has it for out parameters, the caller frees the string.
  HRESULT GetName(BSTR* name) override {
    *name = SysAllocString(u"Anna Berg");
    return S_OK;
  }
};

TEST(PdfExportModule, AnswersTheExportContract) {
  CComPtr<IExport> module = CreateExport();
  ASSERT_TRUE(module);
  LONG value = 0;
  EXPECT_EQ(module->get_Value(&value), S_OK);
  EXPECT_EQ(value, 1024);
  // The property is a plain store: a value put must come back unchanged.
  EXPECT_EQ(module->put_Value(5), S_OK);
  EXPECT_EQ(module->get_Value(&value), S_OK);
  EXPECT_EQ(value, 5);
  // A null out pointer gives E_POINTER here but E_INVALIDARG from the methods below; callers may
  // tell the two apart, so the difference is part of the contract.
  EXPECT_EQ(module->get_Value(nullptr), E_POINTER);

  CComBSTR page;
  EXPECT_EQ(module->GetGuiClassId(&page), S_OK);
  EXPECT_EQ(std::u16string(page.m_str), u"{25F48EA7-5F50-4EC2-ABE7-948CF9B960D1}");
  EXPECT_EQ(module->GetGuiClassId(nullptr), E_INVALIDARG);
  LONG capability = 0;
  EXPECT_EQ(module->GetCapability(&capability), S_OK);
  EXPECT_EQ(capability, 1);
  EXPECT_EQ(module->GetCapability(nullptr), E_INVALIDARG);
  EXPECT_EQ(module->SetLogo(nullptr), E_INVALIDARG);

  CComPtr<IExportPdf2> second;
  ASSERT_EQ(module->QueryInterface(IExportPdf2::kIid, reinterpret_cast<void**>(&second)), S_OK);
  // The argument is a VARIANT and its type is checked: a number is refused, a text is taken.
  EXPECT_EQ(second->SetRegistry(CComVariant(7L)), E_FAIL);
  EXPECT_EQ(second->SetRegistry(CComVariant("Software\\Quorvane\\Kelo")), S_OK);
  // Each interface is asked of the same object. The pointer is declared inside the loop, so it
  // starts empty and gives its reference back on every round.
  for (const IID* iid : {&IExportPdf::kIid, &IConnectionPointContainer::kIid, &ISupportErrorInfo::kIid}) {
    CComPtr<IUnknown> face;
    EXPECT_EQ(module->QueryInterface(*iid, reinterpret_cast<void**>(&face)), S_OK);
  }
}

TEST(PdfExportModule, AProcessRecordBecomesACheckedDocumentInFoldersMadeForIt) {
  TempFolder folder{"kelo_export_pdf"};
  // Neither "Pdf" nor "today" exists yet, so the export succeeds only if it makes both levels
  // itself.
  const fs::path target = folder / "Pdf" / "today" / "record.pdf";
  CRecordFile file;
  CKeloStorage record = kelo::layout::test::BuildEdgeRecord(file);
  CComPtr<IExport> module = CreateExport();
  ASSERT_TRUE(module);
  ASSERT_EQ(module->Export(Job(target).GetDispatch(), nullptr, record.GetDispatch()), S_OK) << ErrorText();

  EXPECT_EQ(FilesIn(folder.path()), (std::vector<std::string>{"Pdf/today/record.pdf"})) << "nothing else is left";
  const auto check = RunCommand("qpdf --check " + Quoted(target));
  EXPECT_EQ(check.status, 0) << check.output;
  // Every page's content is compressed; the XMP packet stays readable as it
  // stands, as PDF/A asks.
  std::ifstream in(target, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Takes the object number out of each page's reference to its content. For "/Contents 12 0 R"
  // the group holds "12", and the loop then looks for an object that starts with "12 0 obj".
  const std::regex contents("/Contents (\\d+) 0 R");
  int pages = 0;
  for (auto at = std::sregex_iterator(bytes.begin(), bytes.end(), contents); at != std::sregex_iterator(); ++at) {
    ++pages;
    // The leading line break keeps object 12 from being found inside "112 0 obj". The text also
    // fixes how the writer sets out a stream's dictionary, with the filter as its first entry on
    // the opening line; another order of entries would fail here though the PDF stayed valid.
    const std::string object = "\n" + (*at)[1].str() + " 0 obj\n<< /Filter /FlateDecode\n";
    EXPECT_NE(bytes.find(object), std::string::npos) << "the contents " << (*at)[1].str();
  }
  EXPECT_EQ(pages, 5);
  std::smatch metadata;
  // Excluding ">" keeps the match within one dictionary, so a filter of a neighbouring object
  // cannot be mistaken for the packet's. It holds as long as no entry before the end contains a
  // ">" itself.
  ASSERT_TRUE(std::regex_search(bytes, metadata, std::regex("<<[^>]*/Type /Metadata[^>]*>>")));
  EXPECT_EQ(metadata.str().find("/Filter"), std::string::npos) << metadata.str();
  // This program runs no GUI: the chart view draws its picture all the
  // same, and the chart's page comes first, as in a program with a window.
  const auto info = RunCommand("pdfinfo " + Quoted(target));
  // The blanks before the 5 and the line break after it rule out counts such as 15 or 50.
  EXPECT_TRUE(std::regex_search(info.output, std::regex("Pages:\\s+5\n"))) << info.output;
  // A4 lying on its side, in points of 1/72 inch: 297 mm / 25.4 * 72 = 841.89 wide and 210 mm /
  // 25.4 * 72 = 595.28 high.
  EXPECT_TRUE(std::regex_search(info.output, std::regex("Page size:\\s+841.89 x 595.28 pts \\(A4\\)"))) << info.output;
  // Unsigned: no form; described all the same.
  EXPECT_TRUE(std::regex_search(info.output, std::regex("Form:\\s+none\n"))) << info.output;
  EXPECT_TRUE(std::regex_search(info.output, std::regex("Producer:\\s+KeloDesk\n"))) << info.output;
  const std::string text = PdfText(target);
  for (const char* expected : {"Rapport", "Protocoles", "Valeurs mesurées", "Informations", "Date de création:",
                               "Page 1", "Page 5", "record.vrf", "Étape", "Graphique"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }

  // A second export on the same object lays the record out afresh.
  const fs::path again = folder / "again.pdf";
  // Pages kept from the first export would show up as a count above five.
  ASSERT_EQ(module->Export(Job(again).GetDispatch(), nullptr, record.GetDispatch()), S_OK) << ErrorText();
  const auto info_again = RunCommand("pdfinfo " + Quoted(again));
  EXPECT_TRUE(std::regex_search(info_again.output, std::regex("Pages:\\s+5\n"))) << info_again.output;
}

// A record nobody released, exported as nobody's export runs (no
// session), is never taken for a released one: every page's title says so,
// and the document has no form that could hold a signature. Once its
// release is written the title says nothing of the kind.
TEST(PdfExportModule, EveryPageTitleSaysWhetherTheRecordIsReleased) {
  TempFolder folder{"kelo_export_pdf"};
  const struct {
    const char* name;
    bool released;
  } cases[] = {{"unreleased", false}, {"released", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path target = folder / (std::string(c.name) + ".pdf");
    CRecordFile file;
    // The callback changes the record while it is being built, before the export sees it. The
    // unreleased case returns at once and keeps the record as built. A failed ASSERT in here
    // leaves only the lambda: the failure is recorded, yet the export below still runs.
    CKeloStorage record = kelo::layout::test::BuildEdgeRecord(file, [&](const CKeloStorage& root) {
      if (!c.released) return;
      CManagedObjectPtr<CKeloStoreDevice> device = CKeloStoreRecord(root).GetDevice();
      ASSERT_TRUE(device);
      CManagedObjectPtr<CKeloStoreClearing> clearing = device->GetClearing(true, false);
      ASSERT_TRUE(clearing);
      ASSERT_TRUE(clearing->SetDefaults(CKeloStoreClearing::TYPE_RECORD));
      ASSERT_TRUE(clearing->SetReleasedBy("Morel, Claire", false));
      ASSERT_TRUE(clearing->SetReleasedAt(COleDateTime(2026, 3, 2, 9, 30, 0), false));
    });
    CComPtr<IExport> module = CreateExport();
    ASSERT_TRUE(module);
    ASSERT_EQ(module->Export(Job(target).GetDispatch(), nullptr, record.GetDispatch()), S_OK) << ErrorText();
    const std::string text = PdfText(target);
    std::size_t marked = 0;
    // Counts every occurrence by searching on from one byte past the last hit, until find reports
    // npos.
    for (std::size_t at = text.find("(non libéré)"); at != std::string::npos; at = text.find("(non libéré)", at + 1))
      ++marked;
    // One mark for each of the five pages, so a single page without it fails the unreleased case.
    EXPECT_EQ(marked, c.released ? 0u : 5u) << text;
    const auto info = RunCommand("pdfinfo " + Quoted(target));
    EXPECT_TRUE(std::regex_search(info.output, std::regex("Form:\\s+none\n"))) << info.output;
    // qpdf lists the objects decoded, including those packed into compressed object streams, which
    // a search of the raw file would miss. The search for "/Sig" also catches longer names such as
    // "/SigFlags".
    const auto objects = RunCommand("qpdf --json " + Quoted(target));
    ASSERT_EQ(objects.status, 0) << objects.output;
    EXPECT_EQ(objects.output.find("/Sig"), std::string::npos) << "no signature field, nor anything like one";
  }
}

TEST(PdfExportModule, TheOptionsLeaveTheMeasuredValuesOut) {
  TempFolder folder{"kelo_export_pdf"};
  const fs::path target = folder / "record.pdf";
  CRecordFile file;
  CKeloStorage record = kelo::layout::test::BuildEdgeRecord(file);
  CSettings settings;
  settings.PrintMeasuredValues = 0;
  CComPtr<IExport> module = CreateExport();
  ASSERT_EQ(module->Export(Job(target, &settings).GetDispatch(), nullptr, record.GetDispatch()), S_OK)
      << ErrorText();
  const std::string text = PdfText(target);
  EXPECT_EQ(text.find("Valeurs mesurées"), std::string::npos) << text;
  // Guards the check above: an empty or unreadable text would lack the measured values too.
  EXPECT_NE(text.find("Informations"), std::string::npos) << text;
}

TEST(PdfExportModule, AnEvidenceOfTrainingIsWrittenOnPortraitPages) {
  TempFolder folder{"kelo_export_pdf"};
  const fs::path target = folder / "training.pdf";
  CRecordFile file;
  // The class given to the record is what sets this export apart from the others; the callback
  // adds just a user with a name, and no device.
  CKeloStorage record = file.Build(kelo::layout::kEvidenceOfTrainingClass, [](const CKeloStorage& root) {
    CKeloStorage user = AddChild(root, kelo::layout::kSectionUser, "User");
    EXPECT_TRUE(user.CreateProperty(CKeloStoreUser::FIRST_NAME).SetValueString("Anna", false, true));
    EXPECT_TRUE(user.CreateProperty(CKeloStoreUser::LAST_NAME).SetValueString("Berg", false, true));
  });
  CComPtr<IExport> module = CreateExport();
  ASSERT_EQ(module->Export(Job(target).GetDispatch(), nullptr, record.GetDispatch()), S_OK) << ErrorText();
  const auto info = RunCommand("pdfinfo " + Quoted(target));
  // Width comes first, so the smaller number in front means portrait.
  EXPECT_TRUE(std::regex_search(info.output, std::regex("Page size:\\s+595.28 x 841.89 pts \\(A4\\)"))) << info.output;
  EXPECT_NE(PdfText(target).find("Nomination et initiation"), std::string::npos);
}

TEST(PdfExportModule, WithoutATargetNothingIsWrittenAndTheCallSucceeds) {
  CRecordFile file;
  CKeloStorage record = kelo::layout::test::BuildEdgeRecord(file);
  CComPtr<IExport> module = CreateExport();
  EXPECT_EQ(module->Export(nullptr, nullptr, record.GetDispatch()), S_OK);
  // Without a target a missing record is no error either.
  EXPECT_EQ(module->Export(nullptr, nullptr, nullptr), S_OK);
  // Objects that are no storages cannot be bound.
  CComPtr<CSessionWithoutKey> other = MakeComObject<CSessionWithoutKey>();
  // The session stands in as a COM object that is no storage, first as the job, then as the
  // record.
  EXPECT_EQ(module->Export(other.Get(), nullptr, record.GetDispatch()), E_FAIL);
  // Fails although there is no target: the record is bound even when nothing will be written, so a
  // missing target does not hide a bad record.
  EXPECT_EQ(module->Export(nullptr, nullptr, other.Get()), E_FAIL);
}

TEST(PdfExportModule, AFailedExportLeavesNoFileAndAnEarlierOneAsItWas) {
  TempFolder folder{"kelo_export_pdf"};
  CRecordFile file;
  CKeloStorage record = kelo::layout::test::BuildEdgeRecord(file);
  CRecordFile empty_file("empty.vrf");
  // A record with a class but no content, as no callback fills it; the export finds no pages to
  // lay out.
  CKeloStorage no_device = empty_file.Build("{00000000-0000-0000-0000-000000000001}", nullptr);
  const fs::path blocker = folder / "blocker";
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // first listing. Being a plain file, it cannot have the folder "sub" made below it.
  std::ofstream(blocker) << "a file where a folder should be";
  CComPtr<CSessionWithoutKey> session = MakeComObject<CSessionWithoutKey>();
  const struct {
    const char* what;
    CKeloStorage source;
    fs::path target;
    // A borrowed pointer: the session above owns the object and must outlive the table.
    IDispatch* session;
  } cases[] = {
      {"a record without pages", no_device, folder / "none.pdf", nullptr},
      {"a folder that cannot be made", record, blocker / "sub" / "record.pdf", nullptr},
      {"a session that cannot sign", record, folder / "signed.pdf", session.Get()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CComPtr<IExport> module = CreateExport();
    EXPECT_EQ(module->Export(Job(c.target).GetDispatch(), c.session, c.source.GetDispatch()), E_FAIL);
    // Reading the text also clears it, so each case proves that its own failure left a
    // description.
    EXPECT_FALSE(ErrorText().empty());
    // The list stays the same after every case, so neither a target nor a partly written file
    // remains from any of them.
    EXPECT_EQ(FilesIn(folder.path()), (std::vector<std::string>{"blocker"}));
  }
  // A document already there stays as it was.
  const fs::path earlier = folder / "earlier.pdf";
  std::ofstream(earlier) << "earlier";
  CComPtr<IExport> module = CreateExport();
  // The record itself is exportable and the folder exists, so the signature is what fails, with an
  // earlier document already at the target.
  EXPECT_EQ(module->Export(Job(earlier).GetDispatch(), session.Get(), record.GetDispatch()), E_FAIL);
  std::ifstream in(earlier);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier");
  // Besides the untouched content, no working file may be left next to the earlier document.
  EXPECT_EQ(FilesIn(folder.path()), (std::vector<std::string>{"blocker", "earlier.pdf"}));
}

}  // namespace
}  // namespace kelo::exports::pdf
