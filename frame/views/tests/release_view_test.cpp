// Releasing a routine test and a service note in their windows, over the
// real user and security engines and the PDF module of the build on a
// temporary profile: the releasing user logs in, the engine releases, the
// PDF of the released document is signed by that user and checked by qpdf
// and pikepdf, and the audit trail notes it; without the right nothing is
// released or written. While an export runs, its wait window stands over
// the main window, which takes no input until the export ended.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/com/com_object.h"
#include "platform/sys/testing/run_command.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/contracts/view_interfaces.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/outputs/export_pdf.h"
#include "frame/app/testing/fake_export_module.h"
#include "frame/dialogs/dialog_wait_export.h"
#include "frame/dialogs/testing/release_fixture.h"
#include "frame/views/document_window.h"
#include "frame/views/documents.h"
#include "frame/views/testing/app_view_host.h"
#include "frame/views/view_property_document.h"
#include "store/kelo_store_clearing.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_file_routine_test.h"
#include "store/kelo_store_file_service_notes.h"
#include "store/kelo_store_service_note_conditions.h"
#include "store/kelo_store_service_notes.h"
#include "store/kelo_store_user_defined.h"

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreClearing;
using kelo::store::CKeloStoreFileRoutineTest;
using kelo::store::CKeloStoreFileServiceNotes;
using kelo::store::CKeloStoreRoutineTest;
using kelo::store::CKeloStoreServiceNote;
using kelo::store::CKeloStoreServiceNoteCondition;
using kelo::store::CKeloStoreServiceNoteConditions;
using kelo::store::CKeloStoreServiceNotes;

using kelo::exports::IExport;

namespace kelo::views {

using kelo::storage::sofNoCreate;
using kelo::storage::sofNone;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace fs = std::filesystem;
using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// The caption id expected for a PDF export's wait window; the tests turn it into words with Text()
// and compare that with what the export asked for or showed.
constexpr UINT kStrWaitPdf = 4501;

// The property of the storage, made when it is not there yet.
CKeloProperty PropertyOf(const CKeloStorage& storage, ULONG id) {
  CKeloProperty property = storage.GetProperty(id, sofNoCreate);
  return property.IsValid() ? property : storage.CreateProperty(id, sofNone);
}

// Adds to the release fixture what a document window needs: a shown main frame, a device in
// temporary storage, and a database engine whose commits can be counted. Each test fills the
// device first, then opens a window and attaches the device to its document.
class ReleaseViewTest : public kelo::dialogs::testing::ReleaseTest {
 protected:
  void SetUp() override {
    // A fatal failure inside the base SetUp would only leave that function; the wrapper ends this
    // one too, so nothing below runs on a half-built fixture.
    ASSERT_NO_FATAL_FAILURE(ReleaseTest::SetUp());
    // Registered under the ProgID of the database engine, the fake is what a lookup by that id
    // finds, and database_ keeps a handle on it for reading the commits.
    engines_->Add(kelo::engines::kProgIdEngineDatabase, database_.Get());
    frame_ = new wxFrame(nullptr, wxID_ANY, "Release", wxDefaultPosition, wxSize(900, 600));
    frame_->Show();
    root_ = CKeloStorage::CreateTemporary(1);
    device_ = root_.CreateStorage(CKeloStoreDevice::GetStorageName());
    ASSERT_TRUE(device_.SetClass(CKeloStoreDevice::GetClassId()));
    ASSERT_TRUE(PropertyOf(device_, CKeloStoreDevice::FOLDER_GUID).SetValueString("washer-nine", false, true));
    CKeloStorage information = device_.CreateStorage("DeviceInformation");
    information.SetClass(kClassDeviceInformation);
    information.CreateProperty(4).SetValueString("Washer 9", false, true);
  }
  void TearDown() override {
    // wxWidgets deletes a destroyed top-level window later, from the event loop. Settle comes
    // before the base TearDown so that the windows are gone while the engines and dialogs they use
    // still exist.
    frame_->Destroy();
    Settle();
    ReleaseTest::TearDown();
  }

  // Puts a new document window into the main frame, which owns it as its parent. A window from an
  // earlier call is deleted first, so pointers to it or to its document must not be used after the
  // next Open.
  CDocumentWindow* Open(UINT template_id) {
    frame_->DestroyChildren();
    CDocumentWindow* window = CDocumentWindow::Create(frame_, template_id, view_host_);
    // The frame was shown and sized before this child existed, so the child is given the client
    // size by hand.
    if (window) window->SetSize(frame_->GetClientSize());
    Settle();
    return window;
  }
  // The release dialog's answer: John Doe, who gives his password.
  ReleaseChooser ChooseDoe() {
    // The password is queued when the release asks for a user, not when the chooser is made, and
    // the assignment replaces leftover answers. The lambda holds this, so it must not be called
    // after the fixture is gone.
    return [this](const CKeloStorage&) {
      host_->answers = {kelo::security::fixtures::kUserPassword};
      return user_;
    };
  }
  // Lists the PDFs in the device's folder. Directory order is unspecified, so the tests look at
  // front() only after checking that there is exactly one file.
  std::vector<fs::path> Pdfs() const {
    std::vector<fs::path> found;
    const CString folder =
        kelo::app::CFileSystemHandler::GetInstance()->GetDeviceFolder(device_, kelo::app::CFileSystemHandler::kindPdf, true);
    // Iterating over a missing directory throws. Before the first export the folder may not be
    // there, and that counts as no PDFs.
    if (!fs::is_directory(folder.GetString())) return found;
    for (const auto& entry : fs::directory_iterator(folder.GetString()))
      if (entry.path().extension() == ".pdf") found.push_back(entry.path());
    return found;
  }
  // Checks the PDF and that John Doe signed it.
  void ExpectSignedByDoe(const fs::path& pdf) const {
    // qpdf ends with status 0 only when it finds neither errors nor warnings; a file with mere
    // warnings gives 3 and fails here as well.
    const auto check = RunCommand("qpdf --check " + Quoted(pdf));
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(PdfSigner(pdf).find("Doe"), std::string::npos) << PdfSigner(pdf);
  }
  // The note of the list with that name.
  static CManagedObjectPtr<CKeloStoreServiceNote> NoteNamed(CKeloStoreServiceNotes* notes, const char* name) {
    // A null list makes the first note null, so the loop ends before notes is used. The walk uses
    // the list's own GetFirst and GetNext position, and of two notes with one name the first is
    // returned.
    for (CManagedObjectPtr<CKeloStoreServiceNote> note = notes ? notes->GetFirst() : nullptr; note; note = notes->GetNext())
      if (note->GetName() == name) return note;
    return nullptr;
  }
  // Focuses the note of the copied list with that name in the view.
  static bool FocusNote(CDocServiceNote& document, const char* name) {
    // The note is looked up in the document's storage and not in device_, because the view shows
    // the document's copy of the list.
    CManagedObjectPtr<CKeloStoreServiceNotes> notes =
        CKeloStoreFileServiceNotes(document.GetStorage()).GetServiceNotes(false, false);
    CManagedObjectPtr<CKeloStoreServiceNote> note = NoteNamed(notes.Get(), name);
    CComPtr<IGuiPropertyView> control = document.FindView<CViewServiceNote>()->GetControl().Query<IGuiPropertyView>();
    if (!note || !control) return false;
    CComVariant item;
    item.vt = VT_DISPATCH;
    item.pdispVal = note->GetStorage().GetProperty(CKeloStoreServiceNote::CAPTION).GetInterface();
    // Writing pdispVal directly takes no reference, yet the CComVariant releases one when it goes;
    // this AddRef balances that.
    item.pdispVal->AddRef();
    // Success of the control alone is not enough: the release command depends on the document's
    // selection, so the document must report a note as well.
    return SUCCEEDED(control->SetFocusedItem(item, VARIANT_FALSE)) && document.GetSelectedNote().IsValid();
  }
  // Must run before the device is attached to a document. The field's name is later searched for
  // in the text of the PDF.
  void AddRoutineTestForm() {
    CManagedObjectPtr<CKeloStoreRoutineTest> form = CKeloStoreDevice(device_).GetRoutineTest(true, false);
    ASSERT_TRUE(form);
    form->AddField("Bowie-Dick test", "passed", 28, false, false, false);
  }
  // Two notes, both due, so that a release can be seen to change one and leave the other alone:
  // "Filter" is released, "Door seal" is the control.
  void AddServiceNotes() {
    CManagedObjectPtr<CKeloStoreServiceNotes> notes = CKeloStoreDevice(device_).GetServiceNotes(true, false);
    ASSERT_TRUE(notes);
    for (const char* name : {"Door seal", "Filter"}) {
      CManagedObjectPtr<CKeloStoreServiceNote> note = notes->AddServiceNote(false);
      ASSERT_TRUE(note);
      ASSERT_TRUE(PropertyOf(note->GetStorage(), CKeloStoreServiceNote::NAME).SetValueString(name, false, true));
      ASSERT_TRUE(PropertyOf(note->GetStorage(), CKeloStoreServiceNote::STATE)
                      .SetValueULong(CKeloStoreServiceNote::STATE_DUE, false, true));
      // FocusNote hands this property to the control to select the note, so each note needs one.
      CKeloProperty caption = note->GetStorage().CreateProperty(CKeloStoreServiceNote::CAPTION);
      caption.SetName("Note");
      caption.SetControl(2);
      caption.SetType(0x10000);
      caption.SetDisplay(28);
      caption.SetValueString(name, false, true);
      // Every 30 days, and never done yet: due.
      CManagedObjectPtr<CKeloStoreServiceNoteConditions> conditions = note->GetConditions(true, false);
      ASSERT_TRUE(conditions);
      CComVariant days(30u);
      ASSERT_TRUE(conditions->AddIntervalCondition(CKeloStoreServiceNoteCondition::INTERVAL_DAYS, days, 0, 0, 0, 0, 0,
                                                   0, false));
    }
  }
  // Looks for the clearing without having it made; a storage that has none counts as not released,
  // which lets the same check serve before and after a release.
  static bool IsReleased(const CKeloStorage& clearing_holder) {
    CManagedObjectPtr<CKeloStoreClearing> clearing = CKeloStoreFileRoutineTest(clearing_holder).GetClearing(false, false);
    return clearing && clearing->IsReleased();
  }

  testing::CAppViewHost view_host_;
  // Its commits tell whether a release reached the device database: 1 after a released service
  // note, 0 after refused releases.
  CComPtr<kelo::app::testing::FakeDatabaseEngine> database_ = MakeComObject<kelo::app::testing::FakeDatabaseEngine>();
  // A plain pointer, since wxWidgets deletes the frame itself after Destroy.
  wxFrame* frame_ = nullptr;
  CKeloStorage root_;
  CKeloStorage device_;
};

TEST_F(ReleaseViewTest, ARoutineTestIsReleasedByTheUserWhoSignsItsPdfAndTheReleaseIsAudited) {
  ASSERT_NO_FATAL_FAILURE(GrantRecordRights(true));
  ASSERT_NO_FATAL_FAILURE(AddRoutineTestForm());
  CDocumentWindow* window = Open(kTemplateRoutineTest);
  // The cast is unchecked and relies on the template id passed to Open; the two must be changed
  // together.
  auto& document = static_cast<CDocRoutineTest&>(window->GetDocument());
  document.AttachStorage(device_);
  document.SetReleaseChooser(ChooseDoe());
  EXPECT_EQ(document.GetCommandState(ID_CMD_ROUTINE_TEST_RELEASE), true);
  EXPECT_EQ(document.GetCommandState(ID_CMD_RELEASE), true);
  ASSERT_FALSE(IsReleased(document.GetStorage()));
  // Written before the release, the PDF shows none, and no one signs it.
  EXPECT_TRUE(document.OnCommand(ID_FILE_SAVE_AS_PDF_DIRECT));
  ASSERT_TRUE(fs::exists(document.GetPdfPath().GetString()));
  EXPECT_EQ(PdfText(document.GetPdfPath().GetString()).find("Released by"), std::string::npos);
  EXPECT_EQ(PdfSigner(document.GetPdfPath().GetString()), "");
  // The direct save above asked for a wait window too. Clearing the list makes the count of one
  // further down belong to the release alone.
  dialogs_.export_waits.clear();

  EXPECT_TRUE(document.OnCommand(ID_CMD_ROUTINE_TEST_RELEASE));
  EXPECT_TRUE(IsReleased(document.GetStorage()));
  const std::vector<fs::path> pdfs = Pdfs();
  // The unsigned PDF saved earlier lay under the same path, so the release replaces it: two
  // exports, one file. Service notes behave otherwise and get a new name for each export.
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_EQ(pdfs.front().string(), document.GetPdfPath().GetString());
  ExpectSignedByDoe(pdfs.front());
  const std::string text = PdfText(pdfs.front());
  EXPECT_NE(text.find("Bowie-Dick test"), std::string::npos) << text;
  EXPECT_NE(text.find("Released by Doe John"), std::string::npos) << text;
  // The export's wait window was asked for, with the PDF's caption.
  ASSERT_EQ(dialogs_.export_waits.size(), 1u);
  EXPECT_EQ(dialogs_.export_waits.front(), Text(kStrWaitPdf));
  ASSERT_EQ(AuditedOperations(), std::vector<ULONG>{5});
  // A refused release is audited under the same operation, 5; this flag tells them apart,
  // VARIANT_TRUE for released and VARIANT_FALSE for refused.
  EXPECT_EQ(RecordEntries().back().old_value.boolVal, VARIANT_TRUE);
  EXPECT_TRUE(dialogs_.boxes.empty());
  EXPECT_TRUE(Screenshot(frame_, "view-routine-test-released"));
}

TEST_F(ReleaseViewTest, AServiceNoteIsReleasedItsDeviceNoteIsDoneAndEachPdfHasANameOfItsOwn) {
  ASSERT_NO_FATAL_FAILURE(GrantRecordRights(true));
  ASSERT_NO_FATAL_FAILURE(AddServiceNotes());
  CDocumentWindow* window = Open(kTemplateServiceNote);
  auto& document = static_cast<CDocServiceNote&>(window->GetDocument());
  document.AttachStorage(device_);
  document.SetReleaseChooser(ChooseDoe());
  EXPECT_EQ(document.GetCommandState(ID_CMD_SERVICE_NOTE_RELEASE), false) << "no note selected";
  // The command counts as handled even without a selected note, so the return value says nothing
  // about a release; the empty folder does.
  EXPECT_TRUE(document.OnCommand(ID_CMD_SERVICE_NOTE_RELEASE));
  EXPECT_TRUE(Pdfs().empty());

  ASSERT_TRUE(FocusNote(document, "Filter"));
  EXPECT_EQ(document.GetCommandState(ID_CMD_SERVICE_NOTE_RELEASE), true);
  EXPECT_EQ(document.GetCommandState(ID_CMD_RELEASE), true);
  // Holding the old storage keeps its object alive, so its address cannot be reused and the later
  // comparison of the two IUnknown pointers really shows a new list.
  const CKeloStorage before = document.GetStorage();
  EXPECT_TRUE(document.OnCommand(ID_CMD_RELEASE));
  std::vector<fs::path> pdfs = Pdfs();
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_EQ(pdfs.front().string(), document.GetLastPdfPath().GetString());
  ExpectSignedByDoe(pdfs.front());
  const std::string text = PdfText(pdfs.front());
  EXPECT_NE(text.find("Filter"), std::string::npos) << text;
  EXPECT_NE(text.find("Released by Doe John"), std::string::npos) << text;
  // The device's note is done and the other still due; the list is built
  // anew from the device.
  CManagedObjectPtr<CKeloStoreServiceNotes> notes = CKeloStoreDevice(device_).GetServiceNotes(false, false);
  EXPECT_EQ(NoteNamed(notes.Get(), "Filter")->GetState(), ULONG{CKeloStoreServiceNote::STATE_NOT_DUE});
  EXPECT_EQ(NoteNamed(notes.Get(), "Door seal")->GetState(), ULONG{CKeloStoreServiceNote::STATE_DUE});
  EXPECT_EQ(database_->commits, 1) << "the device database keeps it";
  EXPECT_NE(document.GetStorage().GetUnknown(), before.GetUnknown());
  EXPECT_TRUE(CKeloStoreFileServiceNotes::IsKindOf(document.GetStorage()));
  ASSERT_EQ(AuditedOperations(), std::vector<ULONG>{5});
  EXPECT_EQ(RecordEntries().back().old_value.boolVal, VARIANT_TRUE);

  // Two more PDFs of a note within the same second: three files.
  ASSERT_TRUE(FocusNote(document, "Door seal"));
  // The release rebuilt the list, which is why a note had to be focused again before these saves.
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(document.OnCommand(ID_FILE_SAVE_AS_PDF_DIRECT));
  pdfs = Pdfs();
  // One PDF from the release and two from the loop make three; had the loop used one name twice,
  // the second save would have overwritten the first and left two.
  EXPECT_EQ(pdfs.size(), 3u);
}

TEST_F(ReleaseViewTest, WithoutTheRightNeitherARoutineTestNorAServiceNoteIsReleasedOrWritten) {
  ASSERT_NO_FATAL_FAILURE(GrantRecordRights(false));
  ASSERT_NO_FATAL_FAILURE(AddRoutineTestForm());
  ASSERT_NO_FATAL_FAILURE(AddServiceNotes());
  // Pairs each template with its own release command, so both kinds of document go through the
  // same checks.
  const struct {
    UINT template_id;
    UINT command;
  } kinds[] = {{kTemplateRoutineTest, ID_CMD_ROUTINE_TEST_RELEASE}, {kTemplateServiceNote, ID_CMD_SERVICE_NOTE_RELEASE}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.template_id);
    // Both kinds share one fixture. Without clearing the boxes and the protocol, the second round
    // would count the first round's refusal too and find two entries where one is expected.
    dialogs_.boxes.clear();
    protocol_->entries.clear();
    CDocumentWindow* window = Open(kind.template_id);
    CDocument& document = window->GetDocument();
    document.AttachStorage(device_);
    CKeloStorage subject;
    if (auto* test = dynamic_cast<CDocRoutineTest*>(&document)) {
      test->SetReleaseChooser(ChooseDoe());
      subject = test->GetStorage();
    } else {
      auto& notes = static_cast<CDocServiceNote&>(document);
      notes.SetReleaseChooser(ChooseDoe());
      ASSERT_TRUE(FocusNote(notes, "Filter"));
      subject = notes.GetNoteFile(false);
    }
    EXPECT_TRUE(document.OnCommand(kind.command));
    EXPECT_TRUE(Pdfs().empty());
    ASSERT_EQ(dialogs_.boxes.size(), 1u);
    EXPECT_EQ(dialogs_.boxes.front(), Text(kStrReleaseRefused));
    // The refusal itself is audited, so exactly one entry is expected although nothing was
    // released.
    ASSERT_EQ(AuditedOperations(), std::vector<ULONG>{5});
    EXPECT_EQ(RecordEntries().back().old_value.boolVal, VARIANT_FALSE);
  }
  CManagedObjectPtr<CKeloStoreServiceNotes> notes = CKeloStoreDevice(device_).GetServiceNotes(false, false);
  EXPECT_EQ(NoteNamed(notes.Get(), "Filter")->GetState(), ULONG{CKeloStoreServiceNote::STATE_DUE});
  // The refusal comes before any export begins: no wait window was even asked for.
  EXPECT_EQ(dialogs_.export_waits.size(), 0u);
  EXPECT_EQ(database_->commits, 0);
}

// A module that looks at the windows while it runs, and writes its file.
class WatchingExport : public kelo::app::testing::FakeExportModule {
 public:
  explicit WatchingExport(wxWindow* main) : main_(main) {}
  HRESULT Export(IDispatch* job, IDispatch*, IDispatch*) override {
    ++runs;
    main_enabled = main_->IsEnabled();
    // Cleared on every run, so that an empty caption after the second export means no window was
    // shown then, not that an old value was kept.
    wait_caption.clear();
    // wxTopLevelWindows is the toolkit's global list of top-level windows; the wait window is
    // found there by its type and counts only while shown.
    for (wxWindow* top : wxTopLevelWindows)
      if (auto* wait = dynamic_cast<kelo::dialogs::CDialogWaitExport*>(top); wait && wait->IsShown())
        wait_caption = wait->GetTitle().utf8_string();
    const CKeloStorage settings(job);
    // The job carries the target path. An empty file there is enough, since the test checks only
    // that the file exists.
    const std::string path = settings.GetProperty(kelo::exports::kJobStoragePathProperty, sofNoCreate).Build().GetString();
    FILE* file = std::fopen(path.c_str(), "w");
    if (file) std::fclose(file);
    return file ? S_OK : E_FAIL;
  }
  int runs = 0;
  // Starts as true, so the test's expectation of false can only be met by an Export that ran and
  // found the window disabled.
  bool main_enabled = true;
  std::string wait_caption;

 private:
  wxWindow* main_;
};

// Runs the real PDF export but supplies the given module in place of the one CreateModule would
// otherwise make.
class WatchedPdf : public kelo::app::CExportPdfDocument {
 public:
  WatchedPdf(kelo::app::IExportPdfDocument& document, IExport* module)
      : CExportPdfDocument(document, 1), module_(module) {}

 protected:
  // The same object is returned each time, so its run count adds up over several exports.
  CComPtr<IExport> CreateModule() override { return module_; }

 private:
  CComPtr<IExport> module_;
};

// The main window's wait window, as the frame's dialog provider shows it.
class WaitWindowDialogs : public kelo::app::testing::FakeDialogs {
 public:
  // Only the wait window is real here; the other dialogs stay those of FakeDialogs.
  explicit WaitWindowDialogs(wxWindow* main) : main_(main) {}
  std::unique_ptr<kelo::app::IExportWait> BeginExportWait(const CString& caption) override {
    return kelo::dialogs::BeginExportWait(main_, caption);
  }

 private:
  wxWindow* main_;
};

TEST_F(ReleaseViewTest, TheWaitWindowStandsOverTheDisabledMainWindowWhileTheModuleRuns) {
  ASSERT_NO_FATAL_FAILURE(AddRoutineTestForm());
  WaitWindowDialogs provider(frame_);
  app_.SetDialogProvider(&provider);
  CDocumentWindow* window = Open(kTemplateRoutineTest);
  auto& document = static_cast<CDocRoutineTest&>(window->GetDocument());
  document.AttachStorage(device_);
  // The wait window comes only over a main window that is on the screen, so the export must not
  // start before the frame is.
  ASSERT_TRUE(WaitUntil([&] { return frame_->IsShownOnScreen(); }));
  CComPtr<WatchingExport> module = MakeComObject<WatchingExport>(frame_);
  // The export runs to its end within this statement, and the temporary goes with it; what the
  // module saw is read from its fields afterwards.
  WatchedPdf(document, module.Get()).Execute(kelo::app::CExport::kNoLoginPrompt);
  ASSERT_EQ(module->runs, 1);
  EXPECT_FALSE(module->main_enabled);
  EXPECT_EQ(module->wait_caption, Text(kStrWaitPdf));
  EXPECT_TRUE(fs::exists(document.GetPdfPath().GetString()));
  // Afterwards the main window takes input again, and no wait window is left.
  EXPECT_TRUE(frame_->IsEnabled());
  // Deletion of a top-level window can be pending after the export has returned, so the event loop
  // gets its turn before the list is searched.
  Settle();
  for (wxWindow* top : wxTopLevelWindows)
    EXPECT_EQ(dynamic_cast<kelo::dialogs::CDialogWaitExport*>(top), nullptr);

  // A main window off the screen is disabled, and no wait window comes.
  frame_->Hide();
  ASSERT_TRUE(WaitUntil([&] { return !frame_->IsShownOnScreen(); }));
  WatchedPdf(document, module.Get()).Execute(kelo::app::CExport::kNoLoginPrompt);
  // The module is the one from before, so the second run brings the count to 2.
  ASSERT_EQ(module->runs, 2);
  EXPECT_FALSE(module->main_enabled);
  EXPECT_TRUE(module->wait_caption.empty());
  EXPECT_TRUE(frame_->IsEnabled());
  // The provider lives on this test's stack, so app_ is given the fixture's dialogs again before
  // it goes.
  app_.SetDialogProvider(&dialogs_);
}

}  // namespace
}  // namespace kelo::views
