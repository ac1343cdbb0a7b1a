// The document windows in a frame of the test's own, on a profile with the
// build's plug-ins registered: every kind opens with its view and shows
// its data through the real list, property and protocol view controls; a
// control that is not installed leaves a line in its place. The host is
// the test's, so that rights, audit settings and engines are the test's
// to set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/atl/ccombstr.h"
#include "platform/com/class_factory.h"
#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/contracts/view_interfaces.h"
#include "frame/app/kelo_app.h"
#include "frame/app/resource_library.h"
#include "frame/app/testing/fake_engines.h"
#include "frame/app/testing/storage_texts.h"
#include "frame/app/testing/temporary_profile.h"
#include "frame/dialogs/audit/dialog_audit_details.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "frame/dialogs/fields/dialog_property_edit_ext.h"
#include "frame/dialogs/service_notes/dialog_service_note_condition.h"
#include "frame/dialogs/service_notes/dialog_service_notes.h"
#include "platform/ui/testing/modal_dialogs.h"
#include "frame/views/doc_list.h"
#include "frame/views/doc_user.h"
#include "frame/views/document_window.h"
#include "frame/views/documents.h"
#include "frame/views/export_printout.h"
#include "frame/views/script_host.h"
#include "frame/views/view_calendar.h"
#include "frame/views/view_list_files.h"
#include "frame/views/view_property_document.h"
#include "frame/views/view_protocol.h"
#include "frame/views/view_script.h"
#include "frame/views/view_settings.h"
#include "frame/views/view_user.h"
#include "frame/views/view_validator.h"
#include "devices/quorvane_demo/road/demo_road.h"
#include "engines/export/export_interfaces.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_file_routine_test.h"
#include "store/kelo_store_file_service_notes.h"
#include "store/kelo_store_protocols.h"
#include "store/kelo_store_table.h"
#include "store/kelo_store_service_notes.h"
#include "store/kelo_store_user_defined.h"

using kelo::app::IEngineScripting;
using kelo::devices_engine::IEngineDevices;
using kelo::views::file_list::IGuiFileListView;

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreFileRoutineTest;
using kelo::store::CKeloStoreFileServiceNote;
using kelo::store::CKeloStoreFileServiceNotes;
using kelo::store::CKeloStoreProtocol;
using kelo::store::CKeloStoreRoutineTest;
using kelo::store::CKeloStoreServiceNote;
using kelo::store::CKeloStoreServiceNotes;
using kelo::store::CKeloStoreTable;
using kelo::store::CKeloStoreUserDefined;
using kelo::store::CKeloStoreUserFields;

using kelo::database::IEngineDatabase;
using kelo::exports::IExport;
using kelo::protocol::IEngineProtocol;
using kelo::protocol::IID_IEngineProtocol;

namespace kelo::views {

using kelo::data_stock::IEngineDataStock;
using kelo::scripts::DIID__IScriptHostEvents;
using kelo::storage::smfSingleReader;
using kelo::storage::smfSingleWriter;
using kelo::user::IEngineUser;
using kelo::user::IUserSession;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace fs = std::filesystem;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// One recorded call of Control. The device pointer is kept without a reference of its own, so it
// serves to compare identities and is valid only while the test holds the device.
struct ControlCall {
  LONG hint;
  IUnknown* device;
};

// Stands in for the devices engine and keeps a log of what was sent to a device. Control is the
// one call here that succeeds; the others answer E_NOTIMPL, so code under test that starts to
// depend on one of them gets a failure rather than a made-up result.
class FakeDevicesEngine : public kelo::app::testing::FakeEngine<IEngineDevices> {
 public:
  HRESULT GetDeviceCollection(IDispatch*) override { return E_NOTIMPL; }
  HRESULT CreateDevices(VARIANT) override { return E_NOTIMPL; }
  HRESULT DestroyDevices(VARIANT) override { return E_NOTIMPL; }
  HRESULT ConnectDevices(VARIANT) override { return E_NOTIMPL; }
  HRESULT DisconnectDevices(VARIANT) override { return E_NOTIMPL; }
  HRESULT Control(VARIANT device, VARIANT hint, VARIANT, VARIANT*) override {
    // The hint is read as a long without a look at its type, so callers have to pass it as VT_I4.
    // A device that is not passed as VT_DISPATCH is logged as null, which makes a later comparison
    // with the expected device fail.
    controls.push_back({hint.lVal, device.vt == VT_DISPATCH ? device.pdispVal : nullptr});
    return S_OK;
  }
  std::vector<ControlCall> controls;
};

// The window's side as the test sets it: the user holds the rights in
// `rights` (asking grants them when `grant_on_ask` is set), every right is
// audited, the documents made are the test's.
class TestHost : public IViewHost {
 public:
  // Every question is logged before it is answered, so refused ones and those that do not prompt
  // are in `asked` too. A right is a bit number: right 4 is held when `rights[object]` contains 1
  // << 4 = 16. An object the test never named starts with an empty mask and is refused. With
  // `grant_on_ask` the bit is stored, so the user keeps the right for later questions, including
  // those that do not ask.
  bool IsRightEnabled(LPCSTR object, ULONG right, bool ask) override {
    asked.push_back({object, ask});
    if (ask && grant_on_ask) rights[object] |= 1u << right;
    return (rights[object] & (1u << right)) != 0;
  }
  bool IsAuditEnabled(LPCSTR, ULONG) override { return true; }
  CComPtr<IDispatch> GetUserSession() override { return session; }
  CString GetLoggedInUserName() override { return CString(); }
  // The returned pointer takes its own reference to the one fake the host keeps, so whatever the
  // view does through it can be read afterwards from `devices`.
  CComPtr<IEngineDevices> GetEngineDevices() override { return CComPtr<IEngineDevices>(devices.Get()); }
  CComPtr<IEngineProtocol> GetEngineProtocol() override {
    return audit_trail ? audit_trail : CComPtr<IEngineProtocol>(protocol.Get());
  }
  CComPtr<IEngineDatabase> GetEngineDatabase() override { return CComPtr<IEngineDatabase>(database.Get()); }
  // The user, scripting and data stock engines are absent in each test on this host, so the views
  // that ask for them have to open and close without one.
  CComPtr<IEngineUser> GetEngineUser() override { return nullptr; }
  CComPtr<IEngineScripting> GetEngineScripting() override { return nullptr; }
  CComPtr<IEngineDataStock> GetEngineDataStock() override { return nullptr; }
  bool OpenDocumentFile(const CString& path) override {
    opened_files.push_back(path.GetString());
    return true;
  }
  // Logs the request and makes no document. Callers get null together with `existed` set to false,
  // so they have to cope with a document that could not be made. `existed` itself is optional.
  CDocument* CreateDocument(UINT template_id, const CString& path, bool* existed) override {
    created.push_back({template_id, path.GetString()});
    if (existed) *existed = false;
    return nullptr;
  }
  void ActivateDocument(CDocument*) override {}
  // Logs the text and answers at once with 1, so that a message box can never stop a test by
  // waiting for a click.
  int ShowMessageBox(const CString& text, UINT) override {
    boxes.push_back(text.GetString());
    return 1;
  }
  // The clipboard is a plain string of the host. It leaves the desktop's clipboard alone and
  // survives the closing of a window, which lets a test copy in one document window and paste in
  // the next.
  CString GetClipboardText() override { return CString(clipboard.c_str()); }
  void SetClipboardText(const std::string& text) override { clipboard = text; }
  // The answer is taken from `save_to`: an empty string plays Cancel and returns false, and `path`
  // is then emptied as well. The filter and extension are logged so that a test can check what the
  // dialog would have offered.
  bool ChooseSaveFile(const CString&, const CString& filter, const CString& extension, CString& path) override {
    save_dialogs.push_back({filter.GetString(), extension.GetString()});
    path = save_to.c_str();
    return !save_to.empty();
  }
  // Works like the save dialog, with `copy_to` as the answer and an empty string as Cancel, but
  // nothing is logged.
  bool ChooseFolder(const CString&, CString& folder) override {
    folder = copy_to.c_str();
    return !copy_to.empty();
  }
  void WriteMessage(const CString& text) override { messages.push_back(text.GetString()); }

  // Maps an object name to its mask, in which bit n stands for right number n. Tests write it as
  // `1u << right` and clear the map to take all rights away, even while a window is open.
  std::map<std::string, ULONG> rights;
  bool grant_on_ask = false;
  // Each question about a right in the order it came: the object and whether the user was to be
  // prompted. Tests that look at back() rely on no other question following the one they mean.
  std::vector<std::pair<std::string, bool>> asked;
  // The fakes are made together with the host, so each test starts with empty logs. A test that
  // runs several cases in one body has to clear them between the cases itself.
  CComPtr<FakeDevicesEngine> devices = MakeComObject<FakeDevicesEngine>();
  CComPtr<kelo::app::testing::FakeProtocolEngine> protocol = MakeComObject<kelo::app::testing::FakeProtocolEngine>();
  // A real audit-trail engine, answered instead of the fake when set.
  CComPtr<IEngineProtocol> audit_trail;
  // Null until a test sets it; audit entries made before then have no user session to name.
  CComPtr<IDispatch> session;
  CComPtr<kelo::app::testing::FakeDatabaseEngine> database = MakeComObject<kelo::app::testing::FakeDatabaseEngine>();
  // Paths handed to OpenDocumentFile. No file is opened, so a test may use one whose content is no
  // valid document.
  std::vector<std::string> opened_files;
  std::vector<std::pair<UINT, std::string>> created;
  std::vector<std::string> boxes;
  std::vector<std::string> messages;
  std::string clipboard;
  // The save dialog's answer, none for Cancel.
  std::string save_to;
  // The folder dialog's answer, none for Cancel.
  std::string copy_to;
  // The filter and the default extension of each save dialog, cancelled ones included.
  std::vector<std::pair<std::string, std::string>> save_dialogs;
};

// The fixture for tests that need a window. Resources are loaded before the first window is made
// and unloaded after the last one is gone; each test opens its document window as a child of
// `frame_` through Open and ends it through Close or the next Open.
class ViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kelo::app::CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", "eng", "kelo", nullptr));
    // The frame belongs to wxWidgets and is ended with Destroy, never with delete. It is shown
    // because the tests take screenshots and drive real controls in it.
    frame_ = new wxFrame(nullptr, wxID_ANY, "Views", wxDefaultPosition, wxSize(900, 600));
    frame_->Show();
  }
  void TearDown() override {
    // Destroy on a top-level window only queues its deletion. Settling comes before the unload, so
    // that pending window work is done while the resources are still there.
    frame_->Destroy();
    Settle();
    kelo::app::CResourceLibrary::GetInstance().Unload();
  }

  // Opens a document window of the given kind in place of the one before, so at most one exists
  // and pointers to the former window, its document or its views are dead after this call. Returns
  // null when the template has no window. The frame owns the result.
  CDocumentWindow* Open(UINT template_id) {
    frame_->DestroyChildren();
    CDocumentWindow* window = CDocumentWindow::Create(frame_, template_id, host_);
    if (window) {
      // The frame already has its size, so the new child is fitted to it by hand; otherwise
      // controls and screenshots would depend on a size event that may not come.
      window->SetSize(frame_->GetClientSize());
      window->Layout();
    }
    Settle();
    return window;
  }
  // Ends the document window without opening another. The settings view writes its audit entry
  // when it closes, so tests that count entries have to call this first.
  void Close() {
    frame_->DestroyChildren();
    Settle();
  }

  // A device with a name in its device information.
  static CKeloStorage MakeDevice(CKeloStorage& root, const char* name) {
    // The storage is made under the given root and gets no class of its own. Tests that go on to
    // wrap it in CKeloStoreDevice set that class themselves.
    CKeloStorage device = root.CreateStorage("Device");
    CKeloStorage information = device.CreateStorage("DeviceInformation");
    information.SetClass(kClassDeviceInformation);
    // Property 4 is where a document's title gets the device name from: with "Washer 2" here the
    // settings are titled "Settings: Washer 2".
    information.CreateProperty(4).SetValueString(name, false, true);
    return device;
  }

  // Declared first and therefore destroyed last, so the folder and the registrations outlive the
  // host and the objects it holds.
  kelo::app::testing::TemporaryProfile profile_;
  // Passed to each window by reference, so a test can change rights or answers while the window is
  // open and the next question already sees them.
  TestHost host_;
  wxFrame* frame_ = nullptr;
};

// A one-page PDF with its cross-reference table, which the list reads.
std::string OnePagePdf(const std::string& title) {
  // Object numbers are positions plus one: the catalog is 1, the page tree 2, the page 3 and the
  // document information 4, and the references in the texts and in the trailer depend on that
  // order. The title goes into a PDF string unescaped, so it must hold no backslash and no
  // unbalanced parenthesis.
  const std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << >> >>",
      "<<\n/Producer (Kelo)\n/DeviceName (" + title + ")\n>>"};
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // The offset is taken before the object is appended, so it points at its first byte. The
    // header is 9 bytes, which puts object 1 at 9; its text takes 8 + 33 + 8 = 49 bytes, which
    // puts object 2 at 58.
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  // Also taken before the table is appended, because startxref has to name the byte where the word
  // xref begins.
  const std::size_t xref = pdf.size();
  // Four objects give a table of five entries, as entry 0 is the head of the free list and has to
  // be there.
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char entry[32];
    // An entry of the table is exactly 20 bytes long, which is why a space stands before the line
    // feed: 10 digits, a space, 5 digits, a space, n, a space and the line feed. Object 1 becomes
    // "0000000009 00000 n ". Readers find an entry by multiplying, so a shorter line would shift
    // all that follow.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  return pdf + "trailer\n<< /Size " + std::to_string(objects.size() + 1) + "\n/Root 1 0 R\n/Info 4 0 R\n>>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
}

// Null for a null window as well as for a document without such a view, so one check after the
// call covers both. The view stays owned by its window.
template <class V>
V* ViewOf(CDocumentWindow* window) {
  return window ? window->GetDocument().FindView<V>() : nullptr;
}

TEST_F(ViewsTest, EveryKindOpensWithItsViewItsTitleAndItsControlOrTheLineInItsPlace) {
  // What a kind has to show: its title with no storage attached, and whether its view control is
  // installed in the test's profile. Where it is not, the view is expected to show a text line
  // instead of the control.
  struct Kind {
    UINT template_id;
    const char* title;
    bool control_installed;
    const char* screenshot;
  };
  const Kind kinds[] = {
      {kTemplateSettings, "Settings", true, "view-settings"},
      {kTemplateRecords, "Record", true, "view-records"},
      {kTemplatePdfList, "PDF documents", true, "view-pdf-list"},
      {kTemplateUser, "Users", false, "view-users"},
      {kTemplateScript, "Script", false, "view-script"},
      {kTemplateScriptList, "Scripts", false, "view-script-list"},
      {kTemplateProtocol, "Audit trail", true, "view-audit-trail"},
      {kTemplateValidator, "Validation", true, "view-validator"},
      {kTemplateRoutineTest, "Routine test", true, "view-routine-test"},
      {kTemplateServiceNote, "Service note", true, "view-service-note"},
      {kTemplateCalendar, "Calendar", true, "view-calendar"},
  };
  const std::string missing = "This view cannot be shown: its view control is not installed.";
  for (const Kind& kind : kinds) {
    // Names the template in each failure, since all kinds run through the same checks.
    SCOPED_TRACE(kind.template_id);
    CDocumentWindow* window = Open(kind.template_id);
    ASSERT_NE(window, nullptr);
    CDocument& document = window->GetDocument();
    EXPECT_EQ(document.GetTemplateId(), kind.template_id);
    EXPECT_EQ(std::string(document.GetTitle().GetString()), kind.title);
    // The routine test's form with the records it covers below.
    ASSERT_EQ(document.GetViews().size(), kind.template_id == kTemplateRoutineTest ? 2u : 1u);
    // A hosted control, or the line saying it is missing.
    if (const CHostedControl* control = document.GetViews()[0]->GetHostedControl()) {
      // A control that could not be created still has a window, the static text that takes its
      // place. So the text is there exactly when the control is not.
      EXPECT_EQ(control->IsCreated(), kind.control_installed);
      auto* line = dynamic_cast<wxStaticText*>(control->GetWindow());
      EXPECT_EQ(line != nullptr, !kind.control_installed);
      if (line) {
        EXPECT_EQ(line->GetLabel().utf8_string(), missing);
      }
    } else {
      // Only the user administration and the validator may have no hosted control. For these two
      // the `control_installed` column is not consulted.
      EXPECT_TRUE(kind.template_id == kTemplateUser || kind.template_id == kTemplateValidator);
    }
    // Nothing of these kinds is saved through the save command, but the
    // script, whose view saves it.
    EXPECT_EQ(document.GetCommandState(ID_FILE_SAVE).value_or(true), kind.template_id == kTemplateScript);
    EXPECT_TRUE(Screenshot(frame_, kind.screenshot));
    Close();
  }
  // The database document and unknown templates have no window.
  EXPECT_EQ(CDocumentWindow::Create(frame_, kTemplateDatabase, host_), nullptr);
  EXPECT_EQ(CDocumentWindow::Create(frame_, 130, host_), nullptr);
}

TEST(CalendarEntries, OnlyARecordFileInsideTheRecordsFolderIsOpened) {
  // None of these files is made, so the answer has to come from the path alone. The cases that
  // matter most are those that begin with the right letters: "/data/RecordsOld" shares the prefix
  // without the separator, and "/data/Records/../Settings" has the whole prefix and yet leads out
  // of the folder.
  const struct {
    const char* path;
    bool opened;
  } cases[] = {
      {"/data/Records/Autoclave/2013/a.vsf", true},
      {"/data/Records/a.vsf", true},
      {"/data/Records/../Settings/a.vsf", false},
      {"/data/RecordsOld/a.vsf", false},
      {"/data/Records/a.pdf", false},
      {"/data/Records", false},
      {"Records/a.vsf", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsRecordFileIn(c.path, "/data/Records/", ".vsf"), c.opened) << c.path;
  }
}

TEST_F(ViewsTest, AListKnowsWhetherItShowsTheRootAndListsTheFilesOfItsFolder) {
  CKeloStorage root = CKeloStorage::CreateTemporary(1);
  CDocumentWindow* window = Open(kTemplatePdfList);
  auto& list = static_cast<CDocList&>(window->GetDocument());
  // A storage without device information counts as the root, which gives the plain title.
  // Attaching a device later turns the title and both command states round in the same window.
  list.AttachStorage(root);
  EXPECT_TRUE(list.IsRoot());
  EXPECT_EQ(std::string(list.GetTitle().GetString()), "PDF documents");
  // Comparing the optional state with false demands that the document answers. A command it does
  // not know has no state and would fail here.
  EXPECT_EQ(list.GetCommandState(ID_CMD_OPEN_PDF_LIST), false);
  EXPECT_EQ(list.GetCommandState(ID_CMD_DEVICE_PDF_LIST), true);

  const CKeloStorage device = MakeDevice(root, "Autoclave 1");
  list.AttachStorage(device);
  EXPECT_FALSE(list.IsRoot());
  EXPECT_EQ(std::string(list.GetTitle().GetString()), "PDF documents: Autoclave 1");
  EXPECT_EQ(list.GetCommandState(ID_CMD_OPEN_PDF_LIST), true);
  EXPECT_EQ(list.GetCommandState(ID_CMD_DEVICE_PDF_LIST), false);

  // A folder the archive opens: its PDFs are listed, the open command
  // opens the selection.
  const fs::path folder = profile_.root() / "archive";
  fs::create_directories(folder);
  // Written in binary so that no line end is translated; the byte offsets in the cross-reference
  // table would no longer fit otherwise.
  for (const char* name : {"a.pdf", "b.pdf"}) std::ofstream(folder / name, std::ios::binary) << OnePagePdf(name);
  // A path replaces the attached storage, which is why the document has no valid storage
  // afterwards.
  list.SetPath(folder.c_str());
  EXPECT_FALSE(list.GetStorage().IsValid());
  auto* view = ViewOf<CViewPdfList>(window);
  ASSERT_NE(view, nullptr);
  CComPtr<IGuiFileListView> control = view->GetListControl();
  ASSERT_TRUE(control);
  EXPECT_EQ(list.GetCommandState(ID_FILE_LIST_OPEN_SELECTED), false);
  // The list may fill after SetPath has returned. Selecting is therefore part of the polled
  // condition: done once in advance, it could catch no file or only the first.
  ASSERT_TRUE(WaitUntil([&] {
    control->SelectAll();
    ULONG count = 0;
    control->GetSelectedCount(&count);
    return count == 2;
  }));
  EXPECT_EQ(view->GetSelectedPaths().size(), 2u);
  EXPECT_EQ(list.GetCommandState(ID_FILE_LIST_OPEN_SELECTED), true);
  // The context menu offers what the selection allows, refreshing in the
  // list's own popup.
  std::vector<UINT> offered;
  // A named std::function, because the lambda calls itself for submenus. Entries with id 0 are no
  // commands and are not collected, but whatever lies below them is.
  std::function<void(const kelo::menus::Menu&)> collect = [&](const kelo::menus::Menu& menu) {
    for (const auto& entry : menu) {
      if (entry.id != 0) offered.push_back(entry.id);
      collect(entry.entries);
    }
  };
  collect(view->BuildContextMenu());
  EXPECT_NE(std::find(offered.begin(), offered.end(), ID_CMD_FILE_LIST_REFRESH), offered.end());
  EXPECT_EQ(std::find(offered.begin(), offered.end(), ID_FILE_SAVE_AS), offered.end()) << "two are selected";
  EXPECT_TRUE(Screenshot(frame_, "view-pdf-list-folder"));
}

// The records of the demonstration road written by the PDF export module,
// as a release writes them: the PDF list shows each with the values of its
// metadata.
TEST_F(ViewsTest, ThePdfsTheExportWritesOfDemonstrationRecordsAreListedWithTheirValues) {
  // Runs the demonstration into the test's own folder and yields two record files, the input for
  // the export below.
  const kelo::demo_road::RoadResult road = kelo::demo_road::RunDemonstration(
      {.root = profile_.root() / "demo", .prepared = kelo::demo_road::DefaultPreparedFolder()});
  ASSERT_TRUE(road.ok) << road.error;
  ASSERT_EQ(road.records.size(), 2u);
  const fs::path folder = profile_.root() / "Pdf";
  fs::create_directories(folder);
  CLSID clsid = GUID_NULL;
  ASSERT_EQ(CLSIDFromProgID(kelo::exports::kProgIdExportPdf, &clsid), S_OK);
  for (const std::string& path : road.records) {
    // The record is opened for reading alone, while the job below is a temporary storage that can
    // be written.
    const CKeloStorage record = CKeloStorage::OpenFile(path.c_str(), smfSingleReader);
    ASSERT_TRUE(record.IsValid()) << path;
    CComPtr<IExport> module;
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IExport::kIid, reinterpret_cast<void**>(&module)), S_OK);
    CKeloStorage job = CKeloStorage::CreateTemporary(smfSingleWriter);
    const fs::path target = folder / fs::path(path).filename().replace_extension(".pdf");
    // The export learns its target file from this property of the job storage. The file takes the
    // record's name with the extension replaced, so the two records cannot overwrite each other as
    // long as their names differ.
    ASSERT_TRUE(job.CreateProperty(kelo::exports::kJobStoragePathProperty).SetValueString(target.c_str(), false, true));
    ASSERT_EQ(module->Export(job.GetDispatch(), nullptr, record.GetDispatch()), S_OK) << path;
  }

  CDocumentWindow* window = Open(kTemplatePdfList);
  static_cast<CDocList&>(window->GetDocument()).SetPath(folder.c_str());
  auto* view = ViewOf<CViewPdfList>(window);
  ASSERT_NE(view, nullptr);
  // The rows are read from the list control on the screen and not from the view's data, so the
  // test covers what a user would see.
  auto* rows = dynamic_cast<wxListCtrl*>(view->GetControl().GetWindow());
  ASSERT_NE(rows, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return rows->GetItemCount() == 2; }));
  // Each row's cycle and program, as the list shows them.
  constexpr ULONG kCycleColumn = 10, kProgramColumn = 11;
  // With an empty item GetValue gives the heading of the column, with a real one the value of that
  // file. Anything that is not a string comes back as an empty text.
  auto text_of = [&](const CComVariant& item, ULONG column) {
    CComVariant value;
    view->GetListControl()->GetValue(item, column, &value);
    return value.vt == VT_BSTR ? std::string(CString(value.bstrVal).GetString()) : std::string();
  };
  // Finds the column on the screen by its heading and returns the texts of its rows, or nothing
  // when that column is not shown. The texts are sorted because the order of the rows is not what
  // is tested: rows showing 1022 and then 1021 give the same result as the reverse.
  auto shown = [&](ULONG column) {
    std::vector<std::string> texts;
    const std::string label = text_of(CComVariant(), column);
    for (int c = 0; c < rows->GetColumnCount(); ++c) {
      wxListItem heading;
      heading.SetMask(wxLIST_MASK_TEXT);
      rows->GetColumn(c, heading);
      if (heading.GetText().utf8_string() != label) continue;
      for (int row = 0; row < rows->GetItemCount(); ++row) texts.push_back(rows->GetItemText(row, c).utf8_string());
    }
    std::sort(texts.begin(), texts.end());
    return texts;
  };
  // Waited for separately from the row count, since a row can be there before the metadata of its
  // file has been read into it.
  ASSERT_TRUE(WaitUntil([&] { return shown(kCycleColumn) == std::vector<std::string>{"1021", "1022"}; }))
      << shown(kCycleColumn).size();
  EXPECT_EQ(shown(kProgramColumn), (std::vector<std::string>{"121 C Textil", "134 C Universal"}));
  EXPECT_TRUE(Screenshot(frame_, "view-pdf-list-exports"));
}

TEST_F(ViewsTest, SaveAsAndCopyToAFolderCopyTheSelectionAndSayWhetherItArrived) {
  const fs::path folder = profile_.root() / "pdfs";
  fs::create_directories(folder);
  std::ofstream(folder / "only.pdf", std::ios::binary) << OnePagePdf("only");
  CDocumentWindow* window = Open(kTemplatePdfList);
  CDocument& document = window->GetDocument();
  static_cast<CDocList&>(document).SetPath(folder.c_str());
  auto* view = ViewOf<CViewPdfList>(window);
  CComPtr<IGuiFileListView> control = view->GetListControl();
  ASSERT_TRUE(control);
  EXPECT_EQ(document.GetCommandState(ID_FILE_SAVE_AS), false) << "nothing selected";
  // Selects anew on each try, as the file may not be listed yet when the path has just been set.
  ASSERT_TRUE(WaitUntil([&] {
    control->SelectAll();
    ULONG count = 0;
    control->GetSelectedCount(&count);
    return count == 1;
  }));
  EXPECT_EQ(document.GetCommandState(ID_FILE_SAVE_AS), true);
  EXPECT_EQ(document.GetCommandState(ID_FILE_LIST_PRINT_LABELS), false) << "a PDF has no label";

  // Cancel copies nothing.
  EXPECT_FALSE(view->SaveSelectedAs());
  ASSERT_EQ(host_.save_dialogs.size(), 1u);
  EXPECT_EQ(host_.save_dialogs[0], (std::pair<std::string, std::string>{"PDF documents (*.pdf)|*.pdf||", "pdf"}));
  EXPECT_TRUE(host_.messages.empty());

  const fs::path target = profile_.root() / "copy.pdf";
  host_.save_to = target.string();
  // Sent as a command instead of calling the view, so that the way from the document to its view
  // is covered too.
  EXPECT_TRUE(document.OnCommand(ID_FILE_SAVE_AS));
  EXPECT_EQ(fs::file_size(target), fs::file_size(folder / "only.pdf"));
  EXPECT_EQ(host_.messages, std::vector<std::string>{"The file " + target.string() + " was written."});
  // Onto itself: the file stays and the copy counts as made.
  host_.messages.clear();
  // Source and target are now the same file. Opening the target for writing before reading the
  // source would leave it empty, hence the check on its size.
  host_.save_to = (folder / "only.pdf").string();
  EXPECT_TRUE(view->SaveSelectedAs());
  EXPECT_GT(fs::file_size(folder / "only.pdf"), 0u);

  // Copied into a folder, and onto itself in its own folder: both arrive.
  EXPECT_EQ(document.GetCommandState(ID_FILE_LIST_COPY_TO_FOLDER), true);
  EXPECT_FALSE(view->CopySelectedToFolder()) << "cancelled";
  const fs::path other = profile_.root() / "other";
  fs::create_directories(other);
  // The second folder is the file's own. Both passes expect the same wording, and the messages are
  // cleared at the start so that each pass sees only its own.
  for (const fs::path& into : {other, folder}) {
    host_.messages.clear();
    host_.copy_to = into.string();
    EXPECT_TRUE(document.OnCommand(ID_FILE_LIST_COPY_TO_FOLDER));
    EXPECT_EQ(host_.messages, std::vector<std::string>{(folder / "only.pdf").string() + " was copied to " +
                                                       into.string() + "."});
  }
  // Compared after both passes, so it also shows that copying onto itself left the source whole.
  EXPECT_EQ(fs::file_size(other / "only.pdf"), fs::file_size(folder / "only.pdf"));
}

TEST_F(ViewsTest, RecordListOpensTheRecordsItemsAsDocuments) {
  const fs::path folder = profile_.root() / "records";
  fs::create_directories(folder);
  // The content is no valid record on purpose: the view passes the path on to the host and does
  // not have to read the file to do so.
  std::ofstream(folder / "r.vsf") << "not a record";
  CDocumentWindow* window = Open(kTemplateRecords);
  static_cast<CDocList&>(window->GetDocument()).SetPath(folder.c_str());
  auto* view = ViewOf<CViewRecords>(window);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(std::string(view->GetFolder().GetString()), folder.string());
  view->OpenItem((folder / "r.vsf").c_str());
  EXPECT_EQ(host_.opened_files, std::vector<std::string>{(folder / "r.vsf").string()});
}

TEST_F(ViewsTest, DeviceSettingsAreEditableOnlyWithTheRightAndAChangeIsAuditedOnceOnClose) {
  CKeloStorage root = CKeloStorage::CreateTemporary(1);
  CKeloStorage device = MakeDevice(root, "Washer 2");
  // The one property that the last case changes. The audit entry is later checked for its text
  // before and after.
  CKeloProperty serial = device.CreateProperty(10);
  serial.SetName("Serial number");
  serial.SetControl(2);
  serial.SetType(0x10000);
  serial.SetDisplay(28);
  serial.SetValueString("before", false, true);
  // A sealed secret and a password of older days in clear: neither state of
  // the entry carries them.
  CKeloProperty sealed = device.CreateProperty(40);
  ASSERT_TRUE(sealed.SetName("Access") && sealed.SetValueString("sealed:00ff", false, true) &&
              sealed.SetFlags(sealed.GetFlags() | kelo::storage::spfSecure));
  CKeloProperty password = device.CreateProperty(41);
  ASSERT_TRUE(password.SetName("Password") && password.SetValueString("s3cret", false, true));

  // `entries` and `commits` are the audit entries and database commits expected once the window is
  // closed. Both stay 0 unless there is a right and a change.
  struct Case {
    bool right;
    bool change;
    size_t entries;
    int commits;
  };
  // The case that changes the device comes last: its old state has to read "before", and all three
  // cases share the same device.
  for (const Case& c : {Case{false, false, 0, 0}, Case{true, false, 0, 0}, Case{true, true, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << c.right << c.change);
    // The host lives through all three cases, so its rights and logs are set back before each
    // window opens.
    host_.rights.clear();
    if (c.right) host_.rights[kDeviceObjectName] = 1u << kRightModify;
    host_.protocol->entries.clear();
    host_.database->commits = 0;
    CDocumentWindow* window = Open(kTemplateSettings);
    window->GetDocument().AttachStorage(device);
    auto* view = ViewOf<CViewSettings>(window);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->GetControl().IsCreated());
    EXPECT_EQ(std::string(window->GetDocument().GetTitle().GetString()), "Settings: Washer 2");
    EXPECT_EQ(view->IsReadOnly(), !c.right);
    EXPECT_EQ(window->GetDocument().GetCommandState(ID_CMD_SETTINGS_EDIT), !c.right);
    // With the right, a copy of the device is taken when it is attached; the change is found
    // against this copy on closing. A view that can only read takes none.
    EXPECT_EQ(view->GetSnapshot().IsValid(), c.right);
    if (c.right && !c.change) {
      EXPECT_TRUE(Screenshot(frame_, "view-settings-device"));
    }
    // The change is made in the storage itself and not through the control, so the view has no
    // event of its own to count. It has to notice the difference on closing.
    if (c.change) device.GetProperty(10).SetValueString("after", false, true);
    Close();
    EXPECT_EQ(host_.protocol->entries.size(), c.entries);
    EXPECT_EQ(host_.database->commits, c.commits);
    if (c.entries == 1) {
      const kelo::app::testing::AuditEntry& entry = host_.protocol->entries[0];
      EXPECT_EQ(entry.object, kDeviceObjectName);
      EXPECT_EQ(entry.right, kRightModify);
      // Read with sofNoCreate so that looking up a property does not add it to the state being
      // checked.
      EXPECT_EQ(CKeloStorage(entry.old_value).GetProperty(10, kelo::storage::sofNoCreate).Build(), CString("before"));
      EXPECT_EQ(CKeloStorage(entry.new_value).GetProperty(10, kelo::storage::sofNoCreate).Build(), CString("after"));
      // Both states are searched for both secrets, as a secret that never changed would still be
      // carried along in a copy of the whole device.
      for (const char* secret : {"s3cret", "sealed:"})
        for (const CComVariant* state : {&entry.new_value, &entry.old_value})
          EXPECT_FALSE(kelo::app::testing::VariantHoldsText(*state, secret)) << secret;
    }
  }
}

TEST_F(ViewsTest, ObtainingTheRightMakesTheSettingsEditableAndTakesTheCopyThen) {
  CKeloStorage root = CKeloStorage::CreateTemporary(1);
  CKeloStorage device = MakeDevice(root, "Sealer");
  CDocumentWindow* window = Open(kTemplateSettings);
  window->GetDocument().AttachStorage(device);
  auto* view = ViewOf<CViewSettings>(window);
  EXPECT_TRUE(view->IsReadOnly());
  EXPECT_FALSE(view->GetSnapshot().IsValid());
  // From here on a question that prompts the user grants the right, while one that does not prompt
  // changes nothing.
  host_.grant_on_ask = true;
  // The command asks for the right, makes the control editable and takes the copy at that moment,
  // so later changes have a state to be compared with.
  EXPECT_TRUE(window->GetDocument().OnCommand(ID_CMD_SETTINGS_EDIT));
  EXPECT_NE(std::find(host_.asked.begin(), host_.asked.end(), std::pair<std::string, bool>{kDeviceObjectName, true}),
            host_.asked.end());
  EXPECT_FALSE(view->IsReadOnly());
  EXPECT_TRUE(view->GetSnapshot().IsValid());
  Close();
  EXPECT_TRUE(host_.protocol->entries.empty()) << "obtaining the right alone changes nothing";
}

// Focuses the property in the settings' control, as a click would.
void Focus(const CViewSettings& view, const CKeloProperty& property) {
  // The property view is reached through its COM interface, since the control is a plug-in that
  // the test knows by nothing else.
  CComPtr<IGuiPropertyView> control = view.GetControl().Query<IGuiPropertyView>();
  CComVariant item;
  item.vt = VT_DISPATCH;
  item.pdispVal = property.GetInterface();
  // The variant releases its pointer when it is destroyed, so the reference it gives back has to
  // be taken here. Without this the property would be released once too often.
  item.pdispVal->AddRef();
  // A failed ASSERT leaves only this helper, not the test that called it; the checks after the
  // call still run, with the old focus.
  ASSERT_EQ(control->SetFocusedItem(item, VARIANT_FALSE), S_OK);
}

TEST_F(ViewsTest, TheSettingsRemoveTheFocusedFieldOrNoteAndTheSectionWithItsLast) {
  CKeloStorage root = CKeloStorage::CreateTemporary(1);
  CKeloStorage device = MakeDevice(root, "Autoclave 4");
  device.SetClass(CKeloStoreDevice::GetClassId());
  CKeloStoreDevice store(device);
  // The first argument makes the section when the device has none. Later lookups pass false, so
  // that a check for a section does not bring it into being.
  CManagedObjectPtr<CKeloStoreUserFields> fields = store.GetUserFields(true, false);
  ASSERT_TRUE(fields);
  const CKeloProperty lot = fields->AddField("Lot", "7", 28, false, false, false);
  const CKeloProperty shift = fields->AddField("Shift", "early", 28, false, false, false);
  CManagedObjectPtr<CKeloStoreServiceNotes> notes = store.GetServiceNotes(true, false);
  ASSERT_TRUE(notes);
  CManagedObjectPtr<CKeloStoreServiceNote> note = notes->AddServiceNote(false);
  ASSERT_TRUE(note);
  // The note needs a property the control displays before the focus can be put on it; this one
  // serves as that target.
  CKeloProperty note_caption = note->GetStorage().CreateProperty(3);
  note_caption.SetName("Note");
  note_caption.SetControl(2);
  note_caption.SetType(0x10000);
  note_caption.SetDisplay(28);
  note_caption.SetValueString("Door seal", false, true);

  host_.rights[kDeviceObjectName] = 1u << kRightModify;
  CDocumentWindow* window = Open(kTemplateSettings);
  CDocument& document = window->GetDocument();
  document.AttachStorage(device);
  auto* view = ViewOf<CViewSettings>(window);
  Settle();

  // What the focus lies in decides which commands are on.
  struct Case {
    CKeloProperty focused;
    bool user_field, routine_field, note;
  };
  for (const Case& c : {Case{lot, true, false, false}, Case{note_caption, false, false, true}}) {
    // Focus is moved in the same open window, so the states have to be worked out anew each time
    // and cannot be kept from the first case.
    Focus(*view, c.focused);
    EXPECT_EQ(document.GetCommandState(ID_CMD_USER_FIELD_REMOVE), c.user_field);
    EXPECT_EQ(document.GetCommandState(ID_CMD_ROUTINE_TEST_FIELD_REMOVE), c.routine_field);
    EXPECT_EQ(document.GetCommandState(ID_CMD_SERVICE_NOTE_DELETE), c.note);
  }

  // Removing a routine-test field where a user field has the focus does nothing.
  Focus(*view, lot);
  EXPECT_FALSE(view->RemoveFocusedField(CViewSettings::kRoutineTest));
  // The id is read while the property still exists. After the removal only the number is left to
  // look for among the ids of the section.
  const ULONG lot_id = lot.GetId();
  EXPECT_TRUE(document.OnCommand(ID_CMD_USER_FIELD_REMOVE));
  const std::vector<ULONG> ids = device.GetStorage(CKeloStoreUserFields::GetClassId()).GetAllPropertyIds();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), lot_id), 0) << lot_id << " of " << ids.size();
  // "Shift" is still in it, so the section has to stay for now.
  EXPECT_TRUE(device.GetStorage(CKeloStoreUserFields::GetClassId()).IsValid());
  Focus(*view, shift);
  EXPECT_TRUE(view->RemoveFocusedField(CViewSettings::kUserFields));
  EXPECT_FALSE(device.GetStorage(CKeloStoreUserFields::GetClassId()).IsValid()) << "the last field takes its section";

  // Without the right nothing is removed.
  Focus(*view, note_caption);
  // Taken away while the window is open and still editable. The view has to ask at the moment of
  // deleting, and since `grant_on_ask` is off the answer is no.
  host_.rights.clear();
  EXPECT_FALSE(view->DeleteFocusedServiceNote());
  EXPECT_TRUE(device.GetStorage(CKeloStoreServiceNotes::GetClassId()).IsValid());
  host_.rights[kDeviceObjectName] = 1u << kRightModify;
  EXPECT_TRUE(view->DeleteFocusedServiceNote());
  EXPECT_FALSE(device.GetStorage(CKeloStoreServiceNotes::GetClassId()).IsValid()) << "the last note takes its list";
  Close();
  // Two fields and a note were removed, yet there is one entry: closing compares the whole device
  // with the copy taken on opening and does not count the single steps.
  EXPECT_EQ(host_.protocol->entries.size(), 1u) << "the changed device is audited once";
}

TEST_F(ViewsTest, TheSettingsAddAndEditFieldsThroughTheFieldDialogOnlyWithTheRight) {
  using kelo::dialogs::CDialogPropertyEdit;
  using kelo::dialogs::CDialogPropertyEditExt;
  using kelo::ui::testing::modal::Press;
  using kelo::ui::testing::modal::WhenShown;
  CKeloStorage root = CKeloStorage::CreateTemporary(1);
  CKeloStorage device = MakeDevice(root, "Autoclave 7");
  device.SetClass(CKeloStoreDevice::GetClassId());
  CDocumentWindow* window = Open(kTemplateSettings);
  CDocument& document = window->GetDocument();
  document.AttachStorage(device);
  auto* view = ViewOf<CViewSettings>(window);
  // Adding is offered even without the right, because the right is asked for when the command
  // runs.
  EXPECT_EQ(document.GetCommandState(ID_CMD_ROUTINE_TEST_FIELD_ADD), true);

  // Without the right no dialog shows and nothing is added.
  EXPECT_TRUE(document.OnCommand(ID_CMD_ROUTINE_TEST_FIELD_ADD));
  EXPECT_FALSE(device.GetStorage(CKeloStoreRoutineTest::GetClassId()).IsValid());

  host_.rights[kDeviceObjectName] = 1u << kRightModify;
  // Cancelled, nothing is added either.
  WhenShown<CDialogPropertyEditExt>([](CDialogPropertyEditExt& d) {
    d.GetNameEdit()->SetValue("Helix test");
    EXPECT_TRUE(Press(&d, kelo::dialogs::IDCANCEL));
  });
  // True says that the command was handled, not that it changed anything; the storage below tells
  // whether it did.
  EXPECT_TRUE(document.OnCommand(ID_CMD_ROUTINE_TEST_FIELD_ADD));
  EXPECT_FALSE(device.GetStorage(CKeloStoreRoutineTest::GetClassId()).IsValid());

  WhenShown<CDialogPropertyEditExt>([](CDialogPropertyEditExt& d) {
    EXPECT_EQ(d.GetTitle(), "Routine test");
    d.GetNameEdit()->SetValue("Helix test");
    // Two values are entered one after the other, each taken into the list by the Add button. The
    // count is checked when the field is opened for editing.
    for (const char* value : {"passed", "failed"}) {
      d.GetValueEdit()->SetValue(value);
      Press(&d, CDialogPropertyEdit::kIdAdd);
    }
    EXPECT_TRUE(Press(&d, kelo::dialogs::IDOK));
  });
  EXPECT_TRUE(document.OnCommand(ID_CMD_ROUTINE_TEST_FIELD_ADD));
  CKeloStoreRoutineTest test(device.GetStorage(CKeloStoreRoutineTest::GetClassId()));
  // Kept as a handle on the property and used again after the edit. That it then shows the new
  // name proves that editing changed this field and did not put another in its place.
  const CKeloProperty helix = test.FindFieldByName("Helix test");
  ASSERT_TRUE(helix.IsValid());
  EXPECT_EQ(std::string(test.GetStorage().GetProperty(CKeloStoreUserDefined::CAPTION).GetName()), "Routine test");
  // The new field has the focus: it is the one edited next.
  EXPECT_EQ(document.GetCommandState(ID_CMD_ROUTINE_TEST_FIELD_EDIT), true);
  EXPECT_EQ(document.GetCommandState(ID_CMD_USER_FIELD_EDIT), false);
  WhenShown<CDialogPropertyEditExt>([](CDialogPropertyEditExt& d) {
    EXPECT_EQ(d.GetValueList()->GetCount(), 2u);
    d.GetNameEdit()->SetValue("Helix test (PCD)");
    EXPECT_TRUE(Press(&d, kelo::dialogs::IDOK));
  });
  EXPECT_TRUE(document.OnCommand(ID_CMD_ROUTINE_TEST_FIELD_EDIT));
  EXPECT_EQ(std::string(helix.GetName()), "Helix test (PCD)");
  (void)view;
  Close();
  // Adding the field and renaming it in the same window come out as a single entry.
  EXPECT_EQ(host_.protocol->entries.size(), 1u) << "the changed device is audited once";
}

TEST_F(ViewsTest, TheSettingsMakeAndEditServiceNotesThroughTheirDialogOnlyWithTheRight) {
  using kelo::dialogs::CDialogServiceNoteCondition;
  using kelo::dialogs::CDialogServiceNotes;
  using kelo::ui::testing::modal::Press;
  using kelo::ui::testing::modal::WhenShown;
  kelo::app::CKeloApp app;  // the store model's texts
  CKeloStorage root = CKeloStorage::CreateTemporary(1);
  CKeloStorage device = MakeDevice(root, "Washer 4");
  device.SetClass(CKeloStoreDevice::GetClassId());
  CDocumentWindow* window = Open(kTemplateSettings);
  CDocument& document = window->GetDocument();
  document.AttachStorage(device);
  auto* view = ViewOf<CViewSettings>(window);
  EXPECT_EQ(document.GetCommandState(ID_CMD_SERVICE_NOTE_NEW), true);
  EXPECT_TRUE(document.OnCommand(ID_CMD_SERVICE_NOTE_NEW)) << "without the right no dialog shows";
  EXPECT_FALSE(device.GetStorage(CKeloStoreServiceNotes::GetClassId()).IsValid());

  host_.rights[kDeviceObjectName] = 1u << kRightModify;
  WhenShown<CDialogServiceNotes>([](CDialogServiceNotes& d) {
    static_cast<wxTextCtrl*>(d.GetControl(CDialogServiceNotes::kIdName))->SetValue("Filter");
    static_cast<wxTextCtrl*>(d.GetControl(CDialogServiceNotes::kIdDescription))->SetValue("Change the filter");
    static_cast<wxComboBox*>(d.GetControl(CDialogServiceNotes::kIdResult))->SetValue("changed");
    // The condition dialog opens on top of this one when Add is pressed. Its handler is therefore
    // registered inside the outer handler and ahead of the Press, which comes back only when the
    // inner dialog has closed.
    WhenShown<CDialogServiceNoteCondition>([](CDialogServiceNoteCondition& c) {
      c.GetEdit(CDialogServiceNoteCondition::kIdValue)->SetValue("100");
      EXPECT_TRUE(Press(&c, kelo::dialogs::IDOK));
    });
    EXPECT_TRUE(Press(&d, CDialogServiceNotes::kIdAdd));
    EXPECT_TRUE(Press(&d, kelo::dialogs::IDOK));
  });
  EXPECT_TRUE(document.OnCommand(ID_CMD_SERVICE_NOTE_NEW));
  // Looked up without creating, so a list that is found here was made by the dialog.
  CManagedObjectPtr<CKeloStoreServiceNotes> notes = CKeloStoreDevice(device).GetServiceNotes(false, false);
  ASSERT_TRUE(notes);
  CManagedObjectPtr<CKeloStoreServiceNote> note = notes->GetFirst();
  ASSERT_TRUE(note);
  EXPECT_EQ(std::string(note->GetName().GetString()), "Filter");

  // On the focused note, the dialog edits that note.
  Focus(*view, note->GetStorage().GetProperty(CKeloStoreServiceNote::NAME));
  EXPECT_EQ(document.GetCommandState(ID_CMD_SERVICE_NOTE_EDIT), true);
  // Lets go of the test's own hold on the note before the dialog opens it.
  note = nullptr;
  // The dialog is cancelled and so leaves nothing behind in the storage. This flag is what shows
  // that it appeared and that the checks in its handler ran.
  bool shown = false;
  WhenShown<CDialogServiceNotes>(
      [](CDialogServiceNotes& d) {
        EXPECT_EQ(d.GetNoteCombo()->GetString(0), "Filter");
        EXPECT_TRUE(Press(&d, kelo::dialogs::IDCANCEL));
      },
      &shown);
  EXPECT_TRUE(document.OnCommand(ID_CMD_SERVICE_NOTE_EDIT));
  EXPECT_TRUE(shown);
  Close();
  EXPECT_EQ(host_.protocol->entries.size(), 1u) << "the changed device is audited once";
}

TEST_F(ViewsTest, ARoutineTestShowsItsFormAndStoresItsRecordListOnce) {
  CKeloStorage root = CKeloStorage::CreateTemporary(1);
  CKeloStorage device = MakeDevice(root, "Autoclave 5");
  device.SetClass(CKeloStoreDevice::GetClassId());
  CKeloStoreDevice store(device);
  // The field is put into the device before the document opens, as the document works on a file of
  // its own made from it.
  CManagedObjectPtr<CKeloStoreRoutineTest> form = store.GetRoutineTest(true, false);
  ASSERT_TRUE(form);
  form->AddField("Bowie-Dick test", "passed", 28, false, false, false);

  CDocumentWindow* window = Open(kTemplateRoutineTest);
  auto& document = static_cast<CDocRoutineTest&>(window->GetDocument());
  // The document does not take the device as its storage. It builds a routine-test file from it
  // and keeps the device beside that, which the next checks tell apart.
  document.AttachStorage(device);
  ASSERT_TRUE(CKeloStoreFileRoutineTest::IsKindOf(document.GetStorage()));
  EXPECT_EQ(std::string(document.GetTitle().GetString()), "Routine test: Autoclave 5");
  // Two wrappers can stand for the same storage, so identity is compared through the COM object
  // behind them.
  EXPECT_EQ(document.GetDevice().GetUnknown(), device.GetUnknown());
  CComPtr<IGuiPropertyView> control = ViewOf<CViewRoutineTest>(window)->GetControl().Query<IGuiPropertyView>();
  ULONG mode = 0;
  ASSERT_TRUE(control);
  control->GetMode(&mode);
  EXPECT_EQ(mode, ULONG{pvmListen}) << "listening and editable";
  EXPECT_TRUE(Screenshot(frame_, "view-routine-test-device"));
  // The records pane lists the device's record folder but opens none of
  // the record list's option dialogs.
  auto* records = ViewOf<CViewRoutineTestRecords>(window);
  ASSERT_NE(records, nullptr);
  EXPECT_FALSE(records->GetFolder().IsEmpty());
  // The pane is built on the record list, whose choices are switched off here: each has to return
  // false at once, and a dialog that opened instead would hold up the test.
  EXPECT_FALSE(records->ChooseColumns());
  EXPECT_FALSE(records->ChooseSorting());
  EXPECT_FALSE(records->ChooseFilter());

  // Stores the table of the listed records in the document's file, where an export can find it.
  ASSERT_TRUE(document.PrepareExport());
  CKeloStoreFileRoutineTest file(document.GetStorage());
  CManagedObjectPtr<CKeloStoreTable> table = file.GetRecordsTable(false, false);
  ASSERT_TRUE(table);
  CString caption;
  ASSERT_TRUE(table->GetFirstCell(caption)) << "the list's column captions";
  // A second export keeps the first table.
  table->SetCell("kept", 1);
  ASSERT_TRUE(document.PrepareExport());
  CManagedObjectPtr<CKeloStoreTable> again = file.GetRecordsTable(false, false);
  ASSERT_TRUE(again);
  ASSERT_TRUE(again->GetFirstCell(caption));
  EXPECT_EQ(std::string(caption.GetString()), "kept");
  // Nothing of this reaches the device.
  EXPECT_FALSE(device.GetStorage(CKeloStoreTable::GetClassId()).IsValid());
}

// With the engines booted, for what the file-system engine reads and writes.
class ViewsWithEnginesTest : public ViewsTest {
 protected:
  // The base comes first, since the engines start on a profile and resources that have to be in
  // place.
  void SetUp() override {
    ViewsTest::SetUp();
    ASSERT_TRUE(app_.CreateEngineHost());
    ASSERT_EQ(app_.GetEngines()->BootUp(), S_OK);
  }
  void TearDown() override {
    // The window goes first, while the engines its view may still call are running. The settings
    // and the engines follow, then their host, and the base unloads the resources at the end.
    Close();
    app_.ReleaseSettings();
    app_.GetEngines()->ShutDown();
    app_.ReleaseEngineHost();
    ViewsTest::TearDown();
  }
  kelo::app::CKeloApp app_;
};

// The store section travels as text: copying writes it to the host's clipboard as a storage
// document, and pasting recognises it by the class id in that text and makes the section in the
// other device.
TEST_F(ViewsWithEnginesTest, ASectionCopiedFromOneDeviceIsPastedIntoAnotherAsItsOwn) {
  CKeloStorage root = CKeloStorage::CreateTemporary(1);
  CKeloStorage first = MakeDevice(root, "Autoclave 6");
  first.SetClass(CKeloStoreDevice::GetClassId());
  CManagedObjectPtr<CKeloStoreUserFields> fields = CKeloStoreDevice(first).GetUserFields(true, false);
  ASSERT_TRUE(fields);
  const CKeloProperty lot = fields->AddField("Lot", "7", 28, false, false, false);
  host_.rights[kDeviceObjectName] = 1u << kRightModify;

  CDocumentWindow* window = Open(kTemplateSettings);
  window->GetDocument().AttachStorage(first);
  auto* view = ViewOf<CViewSettings>(window);
  // Text that is a storage document of none of the sections is no paste.
  host_.clipboard = "<KeloStorage class=\"{11111111-2222-3333-4444-555555555555}\"/>";
  // The text is a well-formed storage document, but its class belongs to no section that can be
  // pasted, so the command stays off even though the right is held.
  EXPECT_EQ(window->GetDocument().GetCommandState(ID_EDIT_PASTE), false);
  EXPECT_EQ(window->GetDocument().GetCommandState(ID_EDIT_COPY), false) << "no focus";
  Focus(*view, lot);
  EXPECT_EQ(window->GetDocument().GetCommandState(ID_EDIT_COPY), true);
  EXPECT_TRUE(window->GetDocument().OnCommand(ID_EDIT_COPY));
  EXPECT_NE(host_.clipboard.find("<KeloStorage"), std::string::npos) << host_.clipboard;
  EXPECT_NE(host_.clipboard.find(CKeloStoreUserFields::GetClassId()), std::string::npos);
  Close();

  // Given a name different from that of the first device, under the same root, and no fields, so
  // whatever section it has later came from the clipboard.
  CKeloStorage second = root.CreateStorage("Second");
  second.SetClass(CKeloStoreDevice::GetClassId());
  window = Open(kTemplateSettings);
  window->GetDocument().AttachStorage(second);
  // The window is a new one, so the paste depends on nothing but the clipboard and the right.
  EXPECT_EQ(window->GetDocument().GetCommandState(ID_EDIT_PASTE), true);
  EXPECT_TRUE(window->GetDocument().OnCommand(ID_EDIT_PASTE));
  CManagedObjectPtr<CKeloStoreUserFields> pasted = CKeloStoreDevice(second).GetUserFields(false, false);
  ASSERT_TRUE(pasted) << "the section is made";
  EXPECT_TRUE(pasted->FindFieldByName("Lot").IsValid());
  EXPECT_EQ(std::string(pasted->GetStorage().GetProperty(CKeloStoreUserDefined::CAPTION).GetName().GetString()),
            "User fields");
  // Without the right paste stays off, and a paste that comes anyway
  // changes nothing.
  host_.rights.clear();
  EXPECT_EQ(window->GetDocument().GetCommandState(ID_EDIT_PASTE), false);
  // Removing the only field takes the section with it. This clears the way for the last check,
  // where a section found again could only come from a paste.
  pasted->RemoveField(pasted->FindFieldByName("Lot"), false);
  EXPECT_FALSE(CKeloStoreDevice(second).GetUserFields(false, false));
  // Sent although its state is off, as a shortcut might. It counts as handled, and the device must
  // stay as it is.
  EXPECT_TRUE(window->GetDocument().OnCommand(ID_EDIT_PASTE));
  EXPECT_FALSE(CKeloStoreDevice(second).GetUserFields(false, false));
}

TEST_F(ViewsTest, AChangeByAUserWhoObtainsTheRightOnlyForItIsAuditedToo) {
  CKeloStorage root = CKeloStorage::CreateTemporary(1);
  CKeloStorage device = MakeDevice(root, "Autoclave 7");
  device.SetClass(CKeloStoreDevice::GetClassId());
  CManagedObjectPtr<CKeloStoreUserFields> fields = CKeloStoreDevice(device).GetUserFields(true, false);
  const CKeloProperty lot = fields->AddField("Lot", "7", 28, false, false, false);
  // A second field keeps the section in place when "Lot" is removed, so the audited change is that
  // of a field alone.
  fields->AddField("Shift", "late", 28, false, false, false);
  CDocumentWindow* window = Open(kTemplateSettings);
  window->GetDocument().AttachStorage(device);
  auto* view = ViewOf<CViewSettings>(window);
  ASSERT_TRUE(view->IsReadOnly());
  Focus(*view, lot);
  host_.grant_on_ask = true;
  // The view was read-only and had no copy of the device. The right is granted inside this call,
  // and the copy has to be taken before the field goes: taken afterwards, the two states would be
  // equal and closing would write no entry.
  EXPECT_TRUE(view->RemoveFocusedField(CViewSettings::kUserFields));
  Close();
  ASSERT_EQ(host_.protocol->entries.size(), 1u);
  EXPECT_EQ(host_.protocol->entries[0].right, kRightModify);
}

// Runs a print job on a page of a bitmap, as a printer would, and keeps
// the first page among the screenshots; the number of pages drawn.
int PrintOnBitmap(CExportPrintout& printout, const wxSize& page, const std::string& name) {
  wxBitmap bitmap(page);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  // Page size and resolution are set before OnPreparePrinting, because the printout can lay out
  // its pages only when it knows them.
  printout.SetDC(&dc);
  printout.SetPageSizePixels(page.x, page.y);
  // At 72 dots per inch a pixel is a point, so the 842 by 595 used by the callers is an A4 page in
  // landscape.
  printout.SetPPIPrinter(72, 72);
  printout.SetPPIScreen(72, 72);
  printout.OnPreparePrinting();
  int pages = 0;
  // The limit ends the loop at 49 pages should a printout claim to have every page it is asked
  // for. A printout without pages gives 0 and saves no picture.
  for (int number = 1; printout.HasPage(number) && number < 50; ++number) {
    EXPECT_TRUE(printout.OnPrintPage(number));
    ++pages;
    if (number == 1) {
      // A bitmap should not be selected into a device context while it is saved. It is taken out
      // for the moment and put back so that the next pages have something to draw on; they paint
      // over the first, which is already on disk.
      dc.SelectObject(wxNullBitmap);
      bitmap.SaveFile(wxString::FromUTF8(kelo::ui::testing::ScreenshotFolder() + "/" + name + ".png"),
                      wxBITMAP_TYPE_PNG);
      dc.SelectObject(bitmap);
    }
  }
  printout.OnEndPrinting();
  return pages;
}

TEST_F(ViewsTest, TheRoutineTestPrintsInLandscapeWithItsRecordListAndNothingWithoutThePrinterModule) {
  CKeloStorage root = CKeloStorage::CreateTemporary(1);
  CKeloStorage device = MakeDevice(root, "Autoclave 8");
  device.SetClass(CKeloStoreDevice::GetClassId());
  CManagedObjectPtr<CKeloStoreRoutineTest> form = CKeloStoreDevice(device).GetRoutineTest(true, false);
  form->AddField("Bowie-Dick test", "passed", 28, false, false, false);
  CDocumentWindow* window = Open(kTemplateRoutineTest);
  window->GetDocument().AttachStorage(device);
  auto* view = ViewOf<CViewRoutineTest>(window);
  EXPECT_EQ(window->GetDocument().GetCommandState(ID_FILE_PRINT), true);
  // Making the printout already stores the record list in the document's file, as the check after
  // the next shows, even before any page is drawn.
  std::unique_ptr<CExportPrintout> printout = view->MakePrintout();
  EXPECT_TRUE(printout->IsLandscape());
  EXPECT_TRUE(CKeloStoreFileRoutineTest(window->GetDocument().GetStorage()).GetRecordsTable(false, false))
      << "the records are stored before printing";
  EXPECT_GE(PrintOnBitmap(*printout, wxSize(842, 595), "print-routine-test"), 1);

  // Takes the printer module out of this test's own profile. The next printout is made afterwards,
  // so that it looks for the module and does not find it; it then has no pages instead of failing.
  profile_.Unregister("{2121B50C-3357-4E5A-8D8A-6D65C31EE25D}");
  std::unique_ptr<CExportPrintout> without = view->MakePrintout();
  EXPECT_EQ(PrintOnBitmap(*without, wxSize(842, 595), "print-routine-test-without-module"), 0);
}

TEST_F(ViewsTest, TheServiceNotesPrintTheSelectedNotesOwnFile) {
  CKeloStorage root = CKeloStorage::CreateTemporary(1);
  CKeloStorage device = MakeDevice(root, "Washer 9");
  device.SetClass(CKeloStoreDevice::GetClassId());
  CManagedObjectPtr<CKeloStoreServiceNotes> notes = CKeloStoreDevice(device).GetServiceNotes(true, false);
  ASSERT_TRUE(notes);
  // Two notes, so that the test can tell whether the print follows the selection or just takes the
  // first.
  for (const char* name : {"Door seal", "Filter"}) {
    CManagedObjectPtr<CKeloStoreServiceNote> note = notes->AddServiceNote(false);
    ASSERT_TRUE(note);
    CKeloProperty caption = note->GetStorage().CreateProperty(3);
    caption.SetName("Note");
    caption.SetControl(2);
    caption.SetType(0x10000);
    caption.SetDisplay(28);
    caption.SetValueString(name, false, true);
  }
  CDocumentWindow* window = Open(kTemplateServiceNote);
  auto& document = static_cast<CDocServiceNote&>(window->GetDocument());
  // The document makes a service-notes file with a copy of the notes. The focus has to be put on
  // notes of this copy, as those of the device are other storages.
  document.AttachStorage(device);
  ASSERT_TRUE(CKeloStoreFileServiceNotes::IsKindOf(document.GetStorage()));
  EXPECT_EQ(std::string(document.GetTitle().GetString()), "Service note: Washer 9");
  EXPECT_TRUE(Screenshot(frame_, "view-service-note-device"));
  auto* view = ViewOf<CViewServiceNote>(window);
  EXPECT_FALSE(document.GetSelectedNote().IsValid());
  EXPECT_EQ(document.GetCommandState(ID_FILE_PRINT), false) << "no note selected";
  EXPECT_EQ(document.GetCommandState(ID_CMD_SERVICE_NOTE_RELEASE), false);

  // Each note of the copied list, focused, gives a release file of its own.
  CKeloStoreFileServiceNotes file(document.GetStorage());
  CManagedObjectPtr<CKeloStoreServiceNotes> copied = file.GetServiceNotes(false, false);
  ASSERT_TRUE(copied);
  std::vector<std::string> printed;
  for (CManagedObjectPtr<CKeloStoreServiceNote> note = copied->GetFirst(); note; note = copied->GetNext()) {
    CComPtr<IGuiPropertyView> control = view->GetControl().Query<IGuiPropertyView>();
    CComVariant item;
    item.vt = VT_DISPATCH;
    item.pdispVal = note->GetStorage().GetProperty(3).GetInterface();
    item.pdispVal->AddRef();
    // A note that cannot take the focus is passed over here; the count of two after the loop turns
    // this into a failure.
    if (FAILED(control->SetFocusedItem(item, VARIANT_FALSE))) continue;
    ASSERT_TRUE(document.GetSelectedNote().IsValid());
    EXPECT_EQ(document.GetCommandState(ID_FILE_PRINT), true);
    // The selected note is put into a release file of its own, with just that note in it, and this
    // is what gets printed.
    const CKeloStorage note_file = document.GetNoteFile(false);
    ASSERT_TRUE(CKeloStoreFileServiceNote::IsKindOf(note_file));
    CManagedObjectPtr<CKeloStoreServiceNote> in_file = CKeloStoreFileServiceNote(note_file).GetServiceNote();
    ASSERT_TRUE(in_file);
    printed.push_back(in_file->GetStorage().GetProperty(3).Build().GetString());
    // Asking again gives the same storage and not an equal one, so anything written to it between
    // two calls is kept.
    EXPECT_EQ(document.GetNoteFile(false).GetUnknown(), note_file.GetUnknown()) << "kept while the selection stays";
    std::unique_ptr<CExportPrintout> printout = view->MakePrintout();
    EXPECT_GE(PrintOnBitmap(*printout, wxSize(842, 595), "print-service-note-" + printed.back()), 1);
  }
  ASSERT_EQ(printed.size(), 2u) << "both notes can be focused";
  EXPECT_NE(printed[0], printed[1]);
  // Nothing of this reaches the device.
  EXPECT_EQ(CKeloStoreDevice(device).GetServiceNotes(false, false)->GetCount(), 2);
}

TEST_F(ViewsTest, TheValidatorListsItsProgramsAndControlsTheDeviceOnlyWithTheRight) {
  CKeloStorage root = CKeloStorage::CreateTemporary(1);
  CKeloStorage device = MakeDevice(root, "Autoclave 3");
  CDocumentWindow* window = Open(kTemplateValidator);
  window->GetDocument().AttachStorage(device);
  auto* view = ViewOf<CViewValidator>(window);
  ASSERT_NE(view, nullptr);
  wxListCtrl* list = view->GetList();
  // The programs come with the view and do not depend on the device, which holds nothing but its
  // name.
  ASSERT_EQ(list->GetItemCount(), 4);
  ASSERT_EQ(list->GetColumnCount(), 3);
  wxListItem header;
  header.SetMask(wxLIST_MASK_TEXT);
  list->GetColumn(2, header);
  EXPECT_EQ(header.GetText().utf8_string(), "Bemerkung");
  EXPECT_EQ(list->GetItemText(3, 1).utf8_string(), "Dryness, solid load, double wrapped");
  EXPECT_EQ(list->GetItemText(0, 0).utf8_string(), "A");
  EXPECT_TRUE(Screenshot(frame_, "view-validator-device"));

  // Without the right nothing reaches the device; the user was asked.
  EXPECT_FALSE(view->SendControl(1));
  EXPECT_TRUE(host_.devices->controls.empty());
  ASSERT_FALSE(host_.asked.empty());
  EXPECT_EQ(host_.asked.back(), (std::pair<std::string, bool>{kDeviceObjectName, true}));
  host_.rights[kDeviceObjectName] = 1u << kRightModify;
  EXPECT_TRUE(view->SendControl(1));
  // Sent after 1 so that the log can show both the value and the order.
  EXPECT_TRUE(view->SendControl(0));
  ASSERT_EQ(host_.devices->controls.size(), 2u);
  EXPECT_EQ(host_.devices->controls[0].hint, 1);
  EXPECT_EQ(host_.devices->controls[1].hint, 0);
  // Compared by identity: the command has to carry the attached device and not a copy of it.
  EXPECT_EQ(host_.devices->controls[0].device, device.GetUnknown());
}

TEST_F(ViewsTest, TheAuditTrailIsBoundOncePerStorage) {
  CKeloStorage trail = CKeloStorage::CreateTemporary(1);
  CDocumentWindow* window = Open(kTemplateProtocol);
  window->GetDocument().AttachStorage(trail);
  auto* view = ViewOf<CViewProtocol>(window);
  ASSERT_TRUE(view->GetControl().IsCreated());
  EXPECT_EQ(std::string(window->GetDocument().GetTitle().GetString()), "Audit trail");
  EXPECT_TRUE(Screenshot(frame_, "view-audit-trail-bound"));
}

// The audit trail of a real engine on a file of the test's own.
class ViewsAuditTrailTest : public ViewsTest {
 protected:
  // The engine is started before its file is opened. The file lies in the temporary profile, so
  // each test begins with an empty trail.
  void SetUp() override {
    ViewsTest::SetUp();
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(u"Quorvane.Kelo.Engine.Protocol", &clsid), S_OK);
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IEngineProtocol,
                               reinterpret_cast<void**>(&host_.audit_trail)),
              S_OK);
    ASSERT_EQ(host_.audit_trail->BootUp(), S_OK);
    ASSERT_EQ(host_.audit_trail->Open(CComVariant((profile_.root() / "audit.vpl").c_str())), S_OK);
  }
  // The view shows storages that belong to the engine, so the window goes before the trail is
  // closed.
  void TearDown() override {
    Close();
    // TearDown also runs when SetUp has failed, and then there may be no engine to close.
    if (host_.audit_trail) {
      host_.audit_trail->Close();
      host_.audit_trail->ShutDown();
    }
    // The host outlives this function, so its reference has to be dropped here for the engine to
    // go before the base tears down the rest.
    host_.audit_trail = nullptr;
    ViewsTest::TearDown();
  }
};

// Searches the window itself and then its children depth-first and gives the first list it meets,
// or null. The window must not be null, since its children are read without a check.
wxListCtrl* FindList(wxWindow* window) {
  if (auto* list = dynamic_cast<wxListCtrl*>(window)) return list;
  for (wxWindow* child : window->GetChildren())
    if (wxListCtrl* list = FindList(child)) return list;
  return nullptr;
}

TEST_F(ViewsAuditTrailTest, TheDetailsShowTheFocusedEntryByCommandWithTheRightOrByDoubleClick) {
  using kelo::dialogs::CDialogAuditDetails;
  using kelo::ui::testing::modal::Press;
  using kelo::ui::testing::modal::WhenShown;
  CComPtr<kelo::app::testing::FakeUserSession> session = MakeComObject<kelo::app::testing::FakeUserSession>();
  session->name = "Ann Reviewer";
  session->audit_type = "Devices";
  session->audit_action = "Modified";
  host_.session = CComPtr<IDispatch>(static_cast<IUserSession*>(session.Get()));
  // Two entries with different rights, which become rows 0 and 1. The test opens the second by
  // command and the first by double-click.
  for (ULONG right : {4u, 5u}) {
    CComPtr<IDispatch> entry;
    ASSERT_EQ(host_.audit_trail->Add(session.Get(), CComBSTR(kDeviceObjectName), right, CComVariant(), CComVariant(),
                                     &entry),
              S_OK);
  }
  CComPtr<IDispatch> trail;
  ASSERT_EQ(host_.audit_trail->GetProtocols(&trail), S_OK);
  CDocumentWindow* window = Open(kTemplateProtocol);
  window->GetDocument().AttachStorage(CKeloStorage(trail.Get()));
  auto* view = ViewOf<CViewProtocol>(window);
  wxListCtrl* list = FindList(view);
  ASSERT_NE(list, nullptr);
  // The view may fill its list after the storage is attached, and setting the state of a row that
  // is not there yet would have no effect.
  ASSERT_TRUE(WaitUntil([&] { return list->GetItemCount() == 2; }));
  EXPECT_EQ(window->GetDocument().GetCommandState(ID_CMD_AUDIT_DETAILS), false) << "no entry has the focus";

  // Sets the focus as well as the selection, since it is the focused entry whose details are
  // shown.
  list->SetItemState(1, wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED, wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED);
  EXPECT_EQ(window->GetDocument().GetCommandState(ID_CMD_AUDIT_DETAILS), true);
  // Without the right the command shows nothing.
  EXPECT_TRUE(window->GetDocument().OnCommand(ID_CMD_AUDIT_DETAILS));
  ASSERT_FALSE(host_.asked.empty());
  EXPECT_EQ(host_.asked.back(), (std::pair<std::string, bool>{"RsxbopgfJptwugwgNh5epsh3Me", true}));

  // The name has to be exactly the one the view asked for above, and the mask holds right 4 alone.
  host_.rights["RsxbopgfJptwugwgNh5epsh3Me"] = 1u << 4;
  bool shown = false;
  WhenShown<CDialogAuditDetails>(
      [](CDialogAuditDetails& d) {
        EXPECT_EQ(d.index, 1u);
        // With the right the remark can be written. The dialog is closed with OK so that the text
        // is stored.
        auto* remark = static_cast<wxTextCtrl*>(d.GetControl(CDialogAuditDetails::kIdRemark));
        EXPECT_TRUE(remark->IsEditable());
        remark->SetValue("Seen");
        EXPECT_TRUE(Screenshot(&d, "view-audit-trail-details"));
        EXPECT_TRUE(Press(&d, kelo::dialogs::IDOK));
      },
      &shown);
  EXPECT_TRUE(window->GetDocument().OnCommand(ID_CMD_AUDIT_DETAILS));
  EXPECT_TRUE(shown);
  CComPtr<IDispatch> second;
  // Read back from the engine and not from the view, which shows that the remark reached the trail
  // itself.
  ASSERT_EQ(host_.audit_trail->GetEntry(1, &second), S_OK);
  EXPECT_EQ(std::string(CKeloStoreProtocol(CKeloStorage(second.Get())).GetComments().GetString()), "Seen");
  second = nullptr;

  // A double click shows the entry without asking for a right.
  host_.rights.clear();
  host_.asked.clear();
  list->SetItemState(0, wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED, wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED);
  // A double click is played by sending the list's own event. The row index has to be filled in by
  // hand, because no mouse action stands behind it.
  wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
  activated.SetEventObject(list);
  activated.m_itemIndex = 0;
  list->GetEventHandler()->ProcessEvent(activated);
  // The view opens the dialog once the event has returned; the answer is
  // queued behind that, so that it runs inside the dialog's loop.
  WhenShown<CDialogAuditDetails>(
      [](CDialogAuditDetails& d) {
        EXPECT_EQ(d.index, 0u);
        // This way in shows the entry without a right, and so the remark can only be read.
        EXPECT_FALSE(static_cast<wxTextCtrl*>(d.GetControl(CDialogAuditDetails::kIdRemark))->IsEditable());
        EXPECT_TRUE(Press(&d, kelo::dialogs::IDCANCEL));
      },
      &shown);
  EXPECT_TRUE(WaitUntil([&] { return shown && !kelo::ui::testing::modal::FindShown<CDialogAuditDetails>(); }));
  // Questions that do not prompt are allowed, for instance for the state of a command. Only those
  // with the second value true would have bothered the user.
  EXPECT_TRUE(std::none_of(host_.asked.begin(), host_.asked.end(), [](const auto& a) { return a.second; }));
}

TEST_F(ViewsTest, TheUserAdministrationKeepsItsPreselectedPageAndLetsItsWindowClose) {
  CKeloStorage users = CKeloStorage::CreateTemporary(1);
  CDocumentWindow* window = Open(kTemplateUser);
  auto& document = static_cast<CDocUser&>(window->GetDocument());
  document.AttachStorage(users);
  // Set after the storage is attached; the document has to remember it for the view, which may
  // turn to the page later.
  document.SetPreselectedPage(8);
  EXPECT_EQ(document.GetPreselectedPage(), 8);
  auto* view = ViewOf<CViewUser>(window);
  EXPECT_TRUE(WaitUntil([&] { return view->GetShownPage() == 8; }));
  // True lets the window close: the user administration has nothing that would hold it back.
  EXPECT_TRUE(document.SaveModified());
  for (UINT command : {ID_FILE_SAVE_AS_PDF, ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW})
    EXPECT_EQ(document.GetCommandState(command), false) << command;
}

TEST_F(ViewsTest, ADatabaseFileSwitchesTheEngineAndOpensNoWindow) {
  // False on success too, as the result tells of a window and a database never gets one. Whether
  // the switch worked is seen from the messages: none means it did.
  EXPECT_FALSE(CDocumentWindow::OpenDatabaseFile("/data/other.vdb", host_));
  EXPECT_EQ(host_.database->opened, std::vector<std::string>{"/data/other.vdb"});
  EXPECT_TRUE(host_.messages.empty());
  // Makes the fake refuse from now on. The user then has to learn both that the file failed and
  // that the former database is still in use.
  host_.database->open_result = E_FAIL;
  EXPECT_FALSE(CDocumentWindow::OpenDatabaseFile("/data/broken.vdb", host_));
  EXPECT_EQ(host_.messages, (std::vector<std::string>{"The device database cannot be opened.",
                                                      "The database of the engine stays as it was."}));
}

TEST_F(ViewsTest, ScriptsWithoutEngineOrEditorNeitherRunNorSaveSilentlyWrong) {
  CDocumentWindow* window = Open(kTemplateScript);
  auto* script = ViewOf<CViewScript>(window);
  ASSERT_NE(script, nullptr);
  // A new script never stored runs nothing.
  EXPECT_FALSE(script->Run(false));
  EXPECT_TRUE(host_.boxes.empty()) << "a run saves silently";
  // The save command says that the script was not saved.
  EXPECT_TRUE(window->GetDocument().OnCommand(ID_FILE_SAVE));
  EXPECT_EQ(host_.boxes, std::vector<std::string>{"The script cannot be saved."});
  EXPECT_FALSE(window->GetDocument().GetStorage().IsValid());

  window = Open(kTemplateScriptList);
  auto* list = ViewOf<CViewScriptList>(window);
  // A selection that is no array of VARIANTs opens nothing, nor a VARIANT
  // that holds no storage.
  list->OpenSelection(CComVariant("not a list"));
  // A number is a valid VARIANT but holds no object, so this checks the single entry where the
  // line before checks the list.
  list->OpenScript(CComVariant(42));
  EXPECT_TRUE(host_.created.empty());
  list->NewScript();
  ASSERT_EQ(host_.created.size(), 1u);
  EXPECT_EQ(host_.created[0].first, kTemplateScript);
  CKeloStorage stored = CKeloStorage::CreateTemporary(1);
  // The form in which the list control hands over a selection: an array of VARIANTs, each with a
  // storage. It is built here because the control itself is not installed.
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, 1);
  CComVariant element;
  element.vt = VT_DISPATCH;
  element.pdispVal = stored.GetDispatch();
  element.pdispVal->AddRef();
  LONG index = 0;
  // The array takes a copy of the element with a reference of its own, so `element` can release
  // its reference as usual.
  SafeArrayPutElement(array, &index, &element);
  CComVariant selection;
  selection.vt = VT_ARRAY | VT_VARIANT;
  // The selection now owns the array and destroys it at the end of the test, so it must not be
  // destroyed separately.
  selection.parray = array;
  list->OpenSelection(selection);
  EXPECT_EQ(host_.created.size(), 2u);
}

TEST(ScriptHost, OffersOnlyItsOwnObjectUnderItsNameAndReportsErrorsLineByLine) {
  // There is no fixture here, so the test loads the resources itself and unloads them at the end.
  // The wording of the error position needs them.
  ASSERT_TRUE(kelo::app::CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", "eng", "kelo", nullptr));
  std::vector<std::string> lines;
  // The callback writes to `lines` by reference; `lines` is declared first and so outlives the
  // host.
  CComPtr<CComScriptHost> host = MakeComObject<CComScriptHost>(
      [&](const CString& line) { lines.push_back(line.GetString()); }, nullptr);

  // Upper and lower case make no difference, but the whole name has to match: "KeloDesk2" begins
  // with the right letters and is refused all the same.
  for (auto [name, found] : {std::pair{u"KeloDesk", true}, std::pair{u"KELODESK", true}, std::pair{u"kelodesk", true},
                             std::pair{u"Engines", false}, std::pair{u"KeloDesk2", false}, std::pair{u"", false}}) {
    IUnknown* object = nullptr;
    host->GetItemInfo(name, SCRIPTINFO_IUNKNOWN, &object, nullptr);
    EXPECT_EQ(object != nullptr, found);
    // An object that is handed out comes with a reference that belongs to the caller.
    if (object) object->Release();
  }
  ITypeInfo* info = nullptr;
  // The name is one the host knows, so the refusal concerns the type information that was asked
  // for.
  EXPECT_TRUE(FAILED(host->GetItemInfo(u"KeloDesk", SCRIPTINFO_ITYPEINFO, nullptr, &info)));
  // The engine host is never handed to a script.
  IDispatch* engines = nullptr;
  EXPECT_EQ(host->GetEngines(&engines), E_ACCESSDENIED);
  EXPECT_EQ(engines, nullptr);
  // Neither the host's own event interface nor the general one is offered, so a caller looking for
  // events gets the standard answer for no connection.
  for (const IID& iid : {DIID__IScriptHostEvents, IID_IDispatch}) {
    IUnknown* point = nullptr;
    EXPECT_EQ(host->FindConnectionPoint(iid, &point), CONNECT_E_NOCONNECTION);
  }

  // A line through the dispatch interface, as a script writes it.
  LPOLESTR name = const_cast<LPOLESTR>(u"writemessage");
  DISPID id = 0;
  ASSERT_EQ(host->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);
  CComVariant text(u"hello from a script");
  // One positional argument and no named ones. With more than one, Invoke would expect them in
  // reverse order.
  DISPPARAMS arguments{&text, nullptr, 1, 0};
  EXPECT_EQ(host->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &arguments, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(lines, std::vector<std::string>{"hello from a script"});

  lines.clear();
  ScriptError error;
  error.source = "Compilation error";
  error.description = "Expected ')'";
  error.has_position = true;
  error.line = 4;
  error.character = 0;
  error.source_line = "x = (1";
  host->OnScriptError(error);
  // The order is fixed: source, description, position and at last the line of the script itself.
  EXPECT_EQ(lines, (std::vector<std::string>{"Compilation error", "Expected ')'", "Error in line 5, column 1.",
                                             "x = (1"}));
  lines.clear();
  // Parts that are not set give no line at all, not an empty one, so only the description is left.
  ScriptError without_position;
  without_position.description = "Object required";
  host->OnScriptError(without_position);
  EXPECT_EQ(lines, std::vector<std::string>{"Object required"});
  kelo::app::CResourceLibrary::GetInstance().Unload();
}

}  // namespace
}  // namespace kelo::views
