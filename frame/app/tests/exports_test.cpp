// The export wrappers: where a record's outputs go, what the module is
// handed, and what is said when no file came out; against the export
// engine's test module and a module of the test's own that records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/com/com_object.h"
#include "platform/text/code_page.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "record_format/device.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_app.h"
#include "frame/app/outputs/export_pdf.h"
#include "frame/app/outputs/export_text.h"
#include "frame/app/resource_library.h"
#include "frame/app/testing/fake_export_module.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app/testing/message_sink.h"
#include "frame/app/testing/temporary_profile.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_record.h"

using kelo::corelib::IKeloNotification;
using kelo::exports::IPictureDisp;

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreRecord;

using kelo::exports::IExport;

namespace kelo::app {

using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace fs = std::filesystem;
namespace format = kelo::record_format;
using namespace testing;

// Writes a file at the job's path and remembers what it was given.
class RecordingExport : public FakeExportModule {
 public:
  // Reads the job the wrapper built as a storage. The lookups use sofNoCreate, so asking for a
  // property or the Options storage does not add it, and IsValid tells whether the wrapper had
  // really put it there.
  HRESULT Export(IDispatch* job, IDispatch* session, IDispatch* storage) override {
    const CKeloStorage settings(job);
    path = settings.GetProperty(kelo::exports::kJobStoragePathProperty, sofNoCreate).Build().GetString();
    options = settings.GetStorage("Options", sofNoCreate).IsValid();
    prepared = settings.GetProperty(kPreparedProperty, sofNoCreate).IsValid();
    // Raw pointers without a reference of their own: the tests compare them for identity or null
    // while the fixture still holds the record, and do not call through them.
    source = storage;
    this->session = session;
    // The file is written before the answer goes back, so write left true together with a failing
    // answer gives both a file and an error.
    if (write) std::ofstream(path) << "export";
    return answer;
  }
  // A module that refuses a logo must still get to export: the tests expect its file all the same.
  HRESULT SetLogo(IPictureDisp*) override { return E_INVALIDARG; }

  bool write = true;
  HRESULT answer = S_OK;
  std::string path;
  bool options = false;
  IDispatch* source = nullptr;
  IDispatch* session = nullptr;
  bool prepared = false;
  // Property the record window's callback sets and Export looks up. The number must differ from
  // the ones the wrapper itself writes into a job, or prepared would be true without the callback.
  static constexpr ULONG kPreparedProperty = 4712;
};

// A routine test or service note as its export sees it.
class PdfDocument : public IExportPdfDocument {
 public:
  // Counts its calls, so that a test can tell that one export asks for the source once.
  CKeloStorage PrepareExportSource() override {
    ++prepared;
    return source;
  }
  CString GetPdfPath() override { return path; }
  // Creates the session in the member and returns that holder. The member is empty until this is
  // called, so a test can see from it that the export asked its document for the session.
  CUserSession::Holder GetReleaseSession() override {
    CUserSession::Create(session, false);
    return session;
  }

  CKeloStorage source;
  CString path;
  int prepared = 0;
  CUserSession::Holder session;
};

// Puts a ready module in place of the one a wrapper would create. The module comes first and the
// remaining arguments go on to the wrapper's own constructor, so one template serves record, text,
// document and storage exports.
template <class Base>
class WithModule : public Base {
 public:
  template <class... Args>
  explicit WithModule(IExport* module, Args&&... args) : Base(std::forward<Args>(args)...), module_(module) {}

 protected:
  // Hands out the same instance at each call, so two Execute calls on one wrapper write into one
  // recorder and the second overwrites what the first left.
  CComPtr<IExport> CreateModule() override { return module_; }

 private:
  CComPtr<IExport> module_;
};

// The export engine's test module, created by its ProgID as the wrappers do.
class PdfThroughTestModule : public CExportPdfRecord {
 public:
  using CExportPdfRecord::CExportPdfRecord;

 protected:
  const char16_t* GetModuleProgId() const override { return u"Kelo.Test.Export.Module"; }
};

// The PDF module as the wrapper creates it, by its ProgID.
class PdfModuleOf : public CExportPdfRecord {
 public:
  using CExportPdfRecord::CExportPdfRecord;
  using CExportPdf::CreateModule;
};

// Sets up an app with a fake bus and fake dialogs, and one record of one device on disk. The order
// of the members matters: they go in reverse, so the record is released while its profile folder
// still exists, and the app goes before the bus and dialogs it was given pointers to.
class Exports : public ::testing::Test {
 protected:
  void SetUp() override {
    // The strings must be there before an export runs, because the expected messages and the wait
    // caption are read from the same library.
    ASSERT_TRUE(CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", "eng", "", nullptr));
    bus_.message_view = CComPtr<IDispatch>(static_cast<IKeloNotification*>(messages_.Get()));
    app_.SetCommandBus(&bus_);
    app_.SetDialogProvider(&dialogs_);
    // A record file of a device, where the record road puts it.
    record_path_ = profile_.base() / "Records" / "device-one" / "Vsf" / "4A3B2C1D.vsf";
    fs::create_directories(record_path_.parent_path());
    // The stem of this file is what the outputs are named after: 4A3B2C1D.vsf leads to
    // 4A3B2C1D.pdf, 4A3B2C1D.csv and so on.
    record_ = CKeloStorage::CreateFile(record_path_.c_str(), smfSingleWriter);
    record_.SetClass(CKeloStoreRecord::GetClassId());
    CKeloStorage device = record_.CreateStorage(format::SectionName(format::device::kSection));
    device.SetClass(format::SectionClass(format::device::kSection));
    // Output folders are built from the device inside the record, so without this section and its
    // folder name there would be no device folder to expect.
    CKeloStoreDevice(device).SetFolderGuid("device-one", false);
    record_.Commit();
  }
  void TearDown() override { CResourceLibrary::GetInstance().Unload(); }
  // Asks the handler for the dated folder of the record's device, so expectations follow the day
  // the test runs on. It names the folder without making it, which the check that the folder is
  // missing before an export depends on.
  std::string Today(int kind) {
    CManagedObjectPtr<CKeloStoreDevice> device = CKeloStoreRecord(record_).GetDevice();
    return CFileSystemHandler::GetInstance()->GetDeviceFolder(device->GetStorage(), kind, true).GetString();
  }
  // Builds the expected text by putting the path where string 7103 has %1. The string must be
  // loaded and hold the mark: otherwise find gives npos and replace throws std::out_of_range.
  std::string Message7103(const std::string& path) {
    std::string text = kelo::text::Utf16ToUtf8(CResourceLibrary::GetInstance().GetString(7103).value_or(u""));
    return text.replace(text.find("%1"), 2, path);
  }

  TemporaryProfile profile_;
  FakeCommandBus bus_;
  FakeDialogs dialogs_;
  CKeloApp app_;
  CComPtr<MessageSink> messages_ = MakeComObject<MessageSink>();
  fs::path record_path_;
  CKeloStorage record_;
};

TEST_F(Exports, ARecordsOutputsGoToTheDevicesFoldersOfTodayNamedAfterTheRecord) {
  struct Case {
    const char* what;
    // A plain function pointer, which a lambda converts to only without captures; hence the module
    // and the record come in as parameters.
    std::unique_ptr<CExport> (*make)(IExport*, const CKeloStorage&);
    int kind;
    const char* extension;
  } cases[] = {
      {"pdf", [](IExport* m, const CKeloStorage& r) -> std::unique_ptr<CExport> {
         return std::make_unique<WithModule<CExportPdfRecord>>(m, r);
       }, CFileSystemHandler::kindPdf, ".pdf"},
      {"csv", [](IExport* m, const CKeloStorage& r) -> std::unique_ptr<CExport> {
         return std::make_unique<WithModule<CExportText>>(m, r, CExportText::kCsv);
       }, CFileSystemHandler::kindCsv, ".csv"},
      {"xml", [](IExport* m, const CKeloStorage& r) -> std::unique_ptr<CExport> {
         return std::make_unique<WithModule<CExportText>>(m, r, CExportText::kXml);
       }, CFileSystemHandler::kindXml, ".xml"},
      {"txt", [](IExport* m, const CKeloStorage& r) -> std::unique_ptr<CExport> {
         return std::make_unique<WithModule<CExportText>>(m, r, CExportText::kTxt);
       }, CFileSystemHandler::kindTxt, ".txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Today's folder is made by the export.
    ASSERT_FALSE(fs::exists(Today(c.kind)));
    // A new recorder for each kind, so a path left by the kind before cannot pass for this one's.
    CComPtr<RecordingExport> module = MakeComObject<RecordingExport>();
    std::unique_ptr<CExport> output = c.make(module.Get(), record_);
    output->Execute(CExport::kNoLoginPrompt);
    const std::string expected = Today(c.kind) + "/4A3B2C1D" + c.extension;
    EXPECT_EQ(module->path, expected);
    // Compares identity: the module works on the record's own storage, not on a copy of it.
    EXPECT_EQ(module->source, record_.GetDispatch());
    EXPECT_TRUE(fs::exists(expected));
  }
  EXPECT_TRUE(messages_->texts.empty());
  EXPECT_TRUE(dialogs_.export_dialogs.empty());  // direct: no dialog
}

TEST_F(Exports, AModuleRunsOnlyUnderItsWaitWindow) {
  CComPtr<RecordingExport> module = MakeComObject<RecordingExport>();
  WithModule<CExportPdfRecord> pdf(module.Get(), record_);
  // The main window is shown, but its wait window cannot be made.
  dialogs_.export_wait_refused = true;
  pdf.Execute(CExport::kNoLoginPrompt);
  EXPECT_TRUE(module->path.empty());
  ASSERT_EQ(messages_->Lines().size(), 1u) << "the user is told";
  EXPECT_EQ(messages_->Lines()[0], Message7103(Today(CFileSystemHandler::kindPdf) + "/4A3B2C1D.pdf"));
  dialogs_.export_wait_refused = false;
  pdf.Execute(CExport::kNoLoginPrompt);
  EXPECT_FALSE(module->path.empty());
  // The refused attempt counts too: one entry from the first Execute and one from the second.
  ASSERT_EQ(dialogs_.export_waits.size(), 2u);
  const std::string caption = kelo::text::Utf16ToUtf8(CResourceLibrary::GetInstance().GetString(4501).value_or(u""));
  // Checked before the comparison, because a missing string becomes an empty text here and would
  // equal an empty caption.
  EXPECT_FALSE(caption.empty());
  EXPECT_EQ(dialogs_.export_waits[0], caption);
  // Without the engines no one signs.
  EXPECT_EQ(module->session, nullptr);
}

TEST_F(Exports, TheRecordWindowAddsToTheJobBeforeTheModuleRuns) {
  CComPtr<RecordingExport> module = MakeComObject<RecordingExport>();
  int calls = 0;
  // The empty holder fills the session's place so that the callback can follow it.
  WithModule<CExportPdfRecord> pdf(module.Get(), record_, CUserSession::Holder(),
                                   [&](const CKeloStorage& settings) {
                                     ++calls;
                                     settings.CreateProperty(RecordingExport::kPreparedProperty).SetValueULong(1, false, true);
                                   });
  pdf.Execute(CExport::kNoLoginPrompt);
  EXPECT_EQ(calls, 1);
  // Export looks for the property at the moment it is called, so finding it proves the order:
  // callback first, module second. The value 1 is not looked at, just that the property exists.
  EXPECT_TRUE(module->prepared);
}

TEST_F(Exports, ARoutineTestOrServiceNoteIsWrittenWhereItsDocumentSaysOrWhereTheUserChooses) {
  const struct {
    const char* what;
    int mode;
  } kinds[] = {{"routine test", 1}, {"service note", 2}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.what);
    // The fake dialogs outlive a round of the loop. Without clearing them the second kind would
    // find two recorded dialogs, and the path chosen in the first round would still be set.
    dialogs_.export_dialogs.clear();
    dialogs_.export_path.Empty();
    PdfDocument document;
    document.source = record_;
    document.path = (profile_.root() / "direct.pdf").c_str();
    CComPtr<RecordingExport> module = MakeComObject<RecordingExport>();
    // The wrapper works on this very document, as the counter checked below shows, so the document
    // is declared first and outlives it.
    WithModule<CExportPdfDocument> pdf(module.Get(), document, kind.mode);
    pdf.Execute(CExport::kNoLoginPrompt);
    EXPECT_EQ(module->path, document.path.GetString());
    EXPECT_EQ(document.prepared, 1);
    EXPECT_TRUE(document.session) << "the document's release session is the export's";
    const fs::path chosen = profile_.root() / "chosen.pdf";
    dialogs_.export_path = chosen.c_str();
    // The document still has its direct path, yet the file goes where the dialog said: in an
    // interactive export the user's choice wins.
    pdf.Execute(CExport::kInteractive | CExport::kNoLoginPrompt);
    EXPECT_EQ(module->path, chosen.string());
    ASSERT_EQ(dialogs_.export_dialogs.size(), 1u);
    // The mode given to the wrapper, 1 or 2, reaches the dialog unchanged; a record's export shows
    // up there as 0.
    EXPECT_EQ(dialogs_.export_dialogs[0].mode, kind.mode);
  }
}

TEST_F(Exports, AFileThatDidNotComeOutIsReported) {
  PdfThroughTestModule pdf(record_);
  // No flags means a direct export. The module leaves no file at the target, and the report has to
  // name exactly that target.
  pdf.Execute(0);
  const std::string target = Today(CFileSystemHandler::kindPdf) + "/4A3B2C1D.pdf";
  ASSERT_EQ(std::string(pdf.GetTargetPath().GetString()), target);
  ASSERT_EQ(messages_->Lines().size(), 1u);
  EXPECT_EQ(messages_->Lines()[0], Message7103(target));
  EXPECT_TRUE(dialogs_.boxes.empty());  // a direct export shows no box

  // Interactive: the box too, with the same text.
  const fs::path chosen = profile_.root() / "chosen.pdf";
  dialogs_.export_path = chosen.c_str();
  pdf.Execute(CExport::kInteractive);
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  // The path in the box follows the choice in the dialog, not the direct target of the run before.
  EXPECT_EQ(dialogs_.boxes[0], Message7103(chosen.string()));
}

TEST_F(Exports, AFailureTheModuleAnswersIsReportedThoughAFileIsThere) {
  fs::create_directories(Today(CFileSystemHandler::kindPdf));
  CComPtr<RecordingExport> module = MakeComObject<RecordingExport>();
  // Since write stays true, the file is there when the failure comes back. A wrapper that merely
  // looked for the file would take this for a success.
  module->answer = E_FAIL;  // an earlier export's file stays where it was
  WithModule<CExportPdfRecord> pdf(module.Get(), record_);
  pdf.Execute(CExport::kNoLoginPrompt);
  const std::string target = Today(CFileSystemHandler::kindPdf) + "/4A3B2C1D.pdf";
  ASSERT_TRUE(fs::exists(target));
  ASSERT_EQ(messages_->Lines().size(), 1u);
  EXPECT_EQ(messages_->Lines()[0], Message7103(target));
}

TEST_F(Exports, ThePdfModuleGetsTheRegistryPathThroughItsOwnInterface) {
  PdfModuleOf pdf(record_);
  // CreateModule is protected in the wrapper; PdfModuleOf makes it public so the module can be
  // examined without running an export.
  CComPtr<IExport> module = pdf.CreateModule();
  ASSERT_TRUE(module);
  // The call reached SetRegistry, not the slot of put_Value in its place.
  LONG value = 0;
  // The variable starts at 0, so 1024 can have come from nowhere but the module.
  EXPECT_EQ(module->get_Value(&value), S_OK);
  EXPECT_EQ(value, 1024);
}

TEST_F(Exports, TheSaveDialogChoosesTheFileAndItsOptionsTravelWithTheJob) {
  CComPtr<RecordingExport> module = MakeComObject<RecordingExport>();
  WithModule<CExportPdfRecord> pdf(module.Get(), record_);
  // Cancelled: nothing is written.
  pdf.Execute(CExport::kInteractive);
  // The dialog was shown although no file resulted; an empty export_path is how the fake dialog
  // answers a cancel.
  ASSERT_EQ(dialogs_.export_dialogs.size(), 1u);
  EXPECT_EQ(dialogs_.export_dialogs[0].mode, 0);
  EXPECT_EQ(dialogs_.export_dialogs[0].extension, ".pdf");
  // It proposes the file the direct export writes, so Enter alone saves.
  EXPECT_EQ(dialogs_.export_dialogs[0].proposed, Today(CFileSystemHandler::kindPdf) + "/4A3B2C1D.pdf");
  EXPECT_TRUE(module->path.empty());

  const fs::path chosen = profile_.root() / "mine.pdf";
  dialogs_.export_path = chosen.c_str();
  // Options are a child storage and need a root to live in, so a temporary one carries them. It
  // stays in scope until the export has run.
  CKeloStorage holder = CKeloStorage::CreateTemporary(smfSingleWriter);
  CKeloStorage options = holder.CreateStorage("Options");
  options.CreateProperty(4).SetValueULong(1, false, true);
  dialogs_.export_options = options;
  pdf.Execute(CExport::kInteractive);
  EXPECT_EQ(module->path, chosen.string());
  // Tells that an Options storage arrived in the job; the property inside it is not compared.
  EXPECT_TRUE(module->options);
  EXPECT_TRUE(fs::exists(chosen));

  // The audit trail and a user sheet have no direct form.
  CComPtr<RecordingExport> other = MakeComObject<RecordingExport>();
  WithModule<CExportPdfStorage> sheet(other.Get(), record_, CExportPdfStorage::kModeUser);
  sheet.Execute(0);
  EXPECT_TRUE(other->path.empty());
  // Without a source nothing happens at all.
  WithModule<CExportPdfRecord> nothing(other.Get(), CKeloStorage());
  nothing.Execute(CExport::kInteractive);
  // Still the two dialogs from above, one cancelled and one answered: neither the direct user
  // sheet nor the export without a source opened another, although the last one ran interactively.
  EXPECT_EQ(dialogs_.export_dialogs.size(), 2u);
}

}  // namespace
}  // namespace kelo::app
