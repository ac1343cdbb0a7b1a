// The dialogs and docked windows as a user sees them: a sample settings
// sheet with a tree, a dynamic dialog, sample wizards with the page
// variants, the device window over a device list with the test device, the
// message window, the documents window with two open records, the record
// sheet, the shut-down countdown, the export wait and the print dialog's
// settings. Each writes screenshots into the build tree.
#include <gtest/gtest.h>
#include <wx/activityindicator.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/simplebook.h>
#include <wx/stattext.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "platform/contracts/view_ids.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "devices/framework/testing/test_device.h"
#include "frame/dialogs/dialog_check_listbox.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "frame/dialogs/dialog_print.h"
#include "frame/dialogs/dialog_shutdown.h"
#include "frame/dialogs/dialog_wait_export.h"
#include "kits/dialog_kit/dialog_services.h"
#include "kits/dialog_kit/property_page_complex.h"
#include "kits/dialog_kit/property_page_file.h"
#include "frame/dialogs/property_page_prop_view.h"
#include "frame/dialogs/property_page_record.h"
#include "kits/dialog_kit/property_page_selection.h"
#include "kits/dialog_kit/property_sheet_dynamic.h"
#include "frame/dialogs/property_sheet_record.h"
#include "frame/app/testing/storage_texts.h"
#include "frame/dialogs/testing/memory_profile.h"
#include "kits/dialog_kit/message_writer.h"
#include "frame/dialogs/window_device.h"
#include "frame/dialogs/window_documents.h"
#include "frame/dialogs/window_message.h"
#include "kits/dialog_kit/window_placement.h"
#include "kits/dialog_kit/window_styles.h"
#include "kits/dialog_kit/wizard_base_ext.h"
#include "kits/dialog_kit/wizard_buttons.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/dispatch_table.h"
#include "platform/stg/memory_stream.h"
#include "platform/sys/clock.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/dialog_provider.h"
#include "platform/ui/message_box.h"
#include "platform/ui/power_control.h"
#include "platform/ui/testing/gui_test_support.h"
#include "record_format/section_table.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_object_device.h"
#include "store/kelo_store_record.h"

using kelo::devices_engine::IEngineDevices;

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreObjectDevice;
using kelo::store::CKeloStoreRecord;

using kelo::protocol::IEngineProtocol;

namespace {

using kelo::storage::smfSingleWriter;
using kelo::views::IGuiMessageView;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManagedAs;

namespace fs = std::filesystem;
using namespace kelo::dialogs;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// The storage and the test views, in a registry of this program's own: the
// test views answer the real views' class ids, so they never enter the
// build's registry.
class OwnRegistry : public ::testing::Environment {
 public:
  // Runs kelo_regsvr once for each module as a child process and fails the environment when either
  // run fails. The order matters: the folder exists first, then the variable points into it, and
  // only then do the children start, because they inherit the environment as it is at that moment.
  void SetUp() override {
    folder_ = std::make_unique<kelo::sys::testing::TempFolder>("kelo_dialogs_window");
    // The last argument 1 replaces a value the caller's shell may already have set, so the tests
    // do not end up in a registry chosen outside this program.
    setenv("KELO_REGISTRY_DIR", (*folder_ / "registry").c_str(), 1);
    // The link names the running program itself, so the tool and the modules are looked for beside
    // the test program, whatever the working directory is.
    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    for (const char* module : {"storage_generic.so", "dialogs_test_views.so"}) {
      // The single quotes keep a module path with spaces in one argument. The tool's normal output
      // is dropped, so the exit status checked below is what decides.
      const std::string command = (bin / "kelo_regsvr").string() + " '" + (bin / module).string() + "' >/dev/null";
      const int status = std::system(command.c_str());
      // std::system gives back a wait status and not the exit code: on Linux an exit code of 1
      // arrives as 256. WIFEXITED has to hold before WEXITSTATUS means anything, since a child
      // ended by a signal has no exit code.
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    }
  }
  void TearDown() override { folder_.reset(); }

 private:
  std::unique_ptr<kelo::sys::testing::TempFolder> folder_;
};
// The initialiser runs before main, so the environment is known when the tests start. googletest
// takes ownership of the object, which is why nothing here deletes it; the pointer exists only to
// give the call a place to run.
const auto* const g_registry = ::testing::AddGlobalTestEnvironment(new OwnRegistry);

using kelo::dialogs::testing::MemoryProfile;
using kelo::dialogs::testing::TestServices;

// Installs the services for one test.
class ServicesTest : public ::testing::Test {
 protected:
  // The services are installed as a bare pointer to a member of the fixture. googletest makes a
  // new fixture for each test, so each one starts with its own profile.
  void SetUp() override { SetDialogServices(&services_); }
  // Settle comes first so that events still pending, such as the deferred deletion of a window
  // after Destroy, run while the services are installed. Only then is the pointer taken back,
  // before the fixture and its services_ go away. A fixture that overrides this has to call it
  // last.
  void TearDown() override {
    Settle();
    SetDialogServices(nullptr);
  }
  TestServices services_;
};

// ---- a sample sheet ---------------------------------------------------------

constexpr int kIdList = 1001;
constexpr int kIdNote = 1002;
constexpr int kIdBrowse = 1003;

// A page of a list that takes the room, a note line below it and a button
// at the top right, under a group of the tree.
class CSamplePage : public CPropertyPageComplex {
 public:
  // The group decides under which node of the tree the page hangs; the wizards, which show no
  // tree, pass an empty one. The header line and footer are the same for all sample pages, and a
  // caller may replace them afterwards with SetText.
  CSamplePage(const char* group, const char* title, const char* header) {
    SetText(kTextGroup, group);
    SetText(kTextTitle, title);
    SetText(kTextHeaderTitle, header);
    SetText(kTextHeaderLine, "Changes take effect when the sheet is closed with OK.");
    // A hex escape swallows every hex digit that follows it. It ends after 01 here only because R
    // is not one; a text starting with a letter from A to F would have to be split into two
    // literals.
    SetText(kTextFooter, "\x01Ready.");
  }
  // What IsPageComplete answers. Tests change it directly, which raises no event, so a wizard has
  // to be told with UpdateWizardButtons before its buttons follow.
  bool complete = true;

 protected:
  // Places the controls from the room that is given. For 200 by 100 the list gets 200 - 50 - 4 =
  // 146 by 100 - 14 - 4 = 82, the note line starts at 86 with the list's width, and the button
  // starts at 150. The gap of 4 therefore remains on both sides of the list.
  void BuildContent(CControlDefinitions& list, int width, int height) override {
    constexpr int kNoteHeight = 14, kButtonWidth = 50, kButtonHeight = 14, kGap = 4;
    const int list_width = width - kButtonWidth - kGap;
    list.Add("", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 0, 0, list_width,
             height - kNoteHeight - kGap, kIdList, kClassListBox);
    list.Add("Serial line 1", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, height - kNoteHeight,
             list_width, kNoteHeight, kIdNote, kClassEdit);
    list.Add("Browse...", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, width - kButtonWidth, 0, kButtonWidth, kButtonHeight,
             kIdBrowse, kClassButton);
    // Two anchors tie opposite corners, so a control stretches with the page; a single anchor only
    // moves it. The list stretches both ways, the note line only in width while it follows the
    // bottom edge, and the button keeps its size. The ids have to be those added above.
    GetAnchors().Add(kIdList, kTopLeft, kBottomRight);
    GetAnchors().Add(kIdNote, kBottomLeft, kBottomRight);
    GetAnchors().Add(kIdBrowse, kTopRight);
  }
  // The base class goes first, and its refusal is passed on before any control is touched. The
  // list is filled only when it is found under its id and is a wxListBox.
  bool OnInitDialog() override {
    if (!CPropertyPageComplex::OnInitDialog()) return false;
    if (auto* list = GetControlAs<wxListBox>(kIdList)) list->Append({"Steriliser 1", "Washer 2", "Sealer 3"});
    return true;
  }
  bool IsPageComplete() override { return complete; }
};

// A working set over a storage that the test keeps.
class CSampleWorkingSet : public IPageWorkingSet {
 public:
  explicit CSampleWorkingSet(const CKeloStorage& storage) : storage_(storage) {}
  CKeloStorage GetStorage() const override { return storage_; }
  bool IsWritable() const override { return true; }
  // Commit and Discard report success without doing anything, so a commit that fails in the tests
  // below cannot have failed here.
  bool Commit() override { return true; }
  bool Discard() override { return true; }
  void SetFlags(int) override {}

 private:
  CKeloStorage storage_;
};

// A property view page that is given its storage from outside through BindStorage. The page itself
// holds no values; it only wraps whatever storage it is handed in a working set.
class CSamplePropertiesPage : public CPropertyPagePropView {
 public:
  CSamplePropertiesPage() {
    SetText(kTextGroup, "Records");
    SetText(kTextTitle, "Properties");
    SetText(kTextHeaderTitle, "Record properties");
    SetText(kTextHeaderLine, "The values every new record starts with.");
  }

 protected:
  // The flag is ignored: each call gives a writable working set over the very storage passed in,
  // whatever the caller asked for.
  CManagedObjectPtr<IPageWorkingSet> MakeWorkingSet(const CKeloStorage& storage, bool) override {
    return MakeManagedAs<IPageWorkingSet, CSampleWorkingSet>(storage);
  }
};

// A page without a single control: its template cannot be built.
class CEmptyPage : public CPropertyPageDynamic {};

// A settings sheet in tree mode with three usable pages and one that has to be refused. The
// storage is kept as a member because the pages are made in CreatePages, after the constructor has
// returned.
class CSampleSheet : public CPropertySheetDynamic {
 public:
  explicit CSampleSheet(const CKeloStorage& properties) : properties_(properties) {
    SetSheetCaption("Settings");
    SetTreeViewMode(true);
  }
  // Starts as true so that a false can only come from CreatePages having run and AddPage having
  // refused the empty page.
  bool empty_page_added = true;

 protected:
  // The section of the profile under which placement and tree width are stored. The restart test
  // reads the same section by name, so the two have to stay equal.
  CString GetStateSection() const override { return "Dialogs\\SampleSheet"; }
  // Adds the pages in the order of their indexes. The second argument is the id that FindPageIndex
  // looks up: id 2 is found at index 1, while id 9 is found nowhere because its page is refused.
  void CreatePages() override {
    AddPage(std::make_unique<CSamplePage>("Devices", "Serial line", "Devices on a serial line"), 1);
    AddPage(std::make_unique<CSamplePage>("Devices", "Network", "Devices in the network"), 2);
    auto owned = std::make_unique<CSamplePropertiesPage>();
    // The plain pointer has to be taken before the move, which leaves the unique_ptr empty. It is
    // used only when AddPage said yes, since a refused page does not belong to the sheet and must
    // not be touched any more.
    CSamplePropertiesPage* properties = owned.get();
    if (AddPage(std::move(owned), 3)) properties->BindStorage(properties_);
    empty_page_added = AddPage(std::make_unique<CEmptyPage>(), 9);
  }

 private:
  CKeloStorage properties_;
};

// The rectangle of a page's control relative to the page's window.
wxRect RectOf(CPropertyPageDynamic* page, int id) {
  // A missing control gives an empty rectangle rather than a crash. Two missing controls would
  // compare as equal, so the tests first check that a rectangle they measure from is not empty.
  wxWindow* control = page->GetControl(id);
  return control ? control->GetRect() : wxRect();
}

// A page whose window has not been made yet counts as 0 by 0, so it can be compared before and
// after its creation.
wxSize PageSize(CPropertyPageDynamic* page) { return page->GetWindow() ? page->GetWindow()->GetSize() : wxSize(); }

// Resizes the sheet and waits until the page followed.
bool ResizeSheet(CPropertySheet* sheet, CPropertyPageDynamic* page, const wxSize& size) {
  // The old size has to be read before SetSize, since the wait looks for a change against it. Both
  // conditions are needed: the sheet may already have its new size while the page is still laid
  // out for the old one. Asking for the size the sheet already has would change nothing, and the
  // wait would run out.
  const wxSize before = PageSize(page);
  sheet->SetSize(size);
  return WaitUntil([&] { return sheet->GetSize() == size && PageSize(page) != before; });
}

// Makes a temporary storage with two named text properties, under the ids 4 and 5. The property
// view shows one row for each, which is where the count of 2 in the sheet test comes from.
CKeloStorage SampleProperties() {
  CKeloStorage storage = CKeloStorage::CreateTemporary(smfSingleWriter);
  storage.CreateProperty(4).SetName(u"Program");
  storage.GetProperty(4).SetValueString("134 C instruments", false, true);
  storage.CreateProperty(5).SetName(u"Batch");
  storage.GetProperty(5).SetValueString("B-2041", false, true);
  return storage;
}

class SampleSheetTest : public ServicesTest {};

TEST_F(SampleSheetTest, TheTreeGroupsThePagesAndTheControlsFollowTheirAnchorsAtTwoSizes) {
  CKeloStorage properties = SampleProperties();
  // The sheet is a window, so it is made with new and ended with Destroy, which wxWidgets carries
  // out later. It must not be owned by a smart pointer or live on the stack.
  auto* sheet = new CSampleSheet(properties);
  ASSERT_TRUE(sheet->CreateModeless());
  ASSERT_TRUE(WaitUntil([&] { return sheet->IsShownOnScreen(); }));
  Settle();

  // "Devices::Serial line" and "Devices::Network" share one group node.
  wxTreeCtrl* tree = sheet->GetTree();
  ASSERT_NE(tree, nullptr);
  wxTreeItemIdValue cookie;
  const wxTreeItemId root = tree->GetRootItem();
  std::vector<wxString> groups;
  // Walks only the direct children of the root, so groups are collected and the pages below them
  // are not. The cookie carries the position between the calls and has to be the same variable in
  // both.
  for (wxTreeItemId node = tree->GetFirstChild(root, cookie); node.IsOk(); node = tree->GetNextChild(root, cookie))
    groups.push_back(tree->GetItemText(node));
  EXPECT_EQ(groups, (std::vector<wxString>{"Devices", "Records"}));
  // Four pages were offered and three were kept; the two under Devices count one each although
  // they share a node.
  EXPECT_EQ(sheet->GetPageCount(), 3);
  EXPECT_FALSE(sheet->empty_page_added);
  EXPECT_EQ(sheet->FindPageIndex(9), -1);
  EXPECT_EQ(sheet->FindPageIndex(2), 1);
  EXPECT_TRUE(sheet->GetButton(IDOK)->IsShown());
  EXPECT_TRUE(sheet->GetButton(IDCANCEL)->IsShown());
  EXPECT_FALSE(sheet->GetButton(ID_APPLY_NOW)->IsEnabled());  // nothing is modified yet

  // The sheet hands out its active page as a more general type. The cast gives null when the page
  // is of another kind, and the next line ends the test in that case.
  auto* page = dynamic_cast<CPropertyPageDynamic*>(sheet->GetActivePage());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Screenshot(sheet, "sheet-serial-line"));

  // The starting measures, taken once after the layout has settled. Each later size is compared
  // with these and not with the step before, so a small error that adds up from one resize to the
  // next would show.
  const wxSize page0 = PageSize(page);
  const wxRect list0 = RectOf(page, kIdList), note0 = RectOf(page, kIdNote), browse0 = RectOf(page, kIdBrowse);
  const wxRect footer0 = RectOf(page, kIdFooter);
  ASSERT_FALSE(list0.IsEmpty());
  const wxSize laid_out = sheet->GetSize();
  // Both steps count from the first layout: the second asks for 260 by 180 more than laid_out,
  // which is only 140 by 100 more than the first step.
  for (const wxSize grow : {wxSize(120, 80), wxSize(260, 180)}) {
    SCOPED_TRACE(::testing::Message() << "grown by " << grow.x << "x" << grow.y);
    ASSERT_TRUE(ResizeSheet(sheet, page, laid_out + grow));
    Settle();
    // The change is measured on the page, since the sheet's growth need not reach the page in
    // full. If the page grows by 120 by 80, the list must grow by just that, the note line must
    // move down 80 and widen by 120, and the button must move right by 120.
    const wxSize change = PageSize(page) - page0;
    EXPECT_GT(change.x, 0);
    EXPECT_GT(change.y, 0);
    // The list takes all of the change, the note line moves down and
    // widens, the button moves right, the footer down.
    EXPECT_EQ(RectOf(page, kIdList), wxRect(list0.GetPosition(), list0.GetSize() + change));
    EXPECT_EQ(RectOf(page, kIdNote),
              wxRect(note0.GetPosition() + wxPoint(0, change.y), note0.GetSize() + wxSize(change.x, 0)));
    EXPECT_EQ(RectOf(page, kIdBrowse), wxRect(browse0.GetPosition() + wxPoint(change.x, 0), browse0.GetSize()));
    // Only the top edge is compared, so the footer's width and height are left open here.
    EXPECT_EQ(RectOf(page, kIdFooter).GetTop(), footer0.GetTop() + change.y);
  }
  ASSERT_TRUE(Screenshot(sheet, "sheet-serial-line-large"));

  // It cannot be made smaller than it was laid out.
  sheet->SetSize(laid_out - wxSize(100, 100));
  Settle();
  // The sheet was still 260 by 180 larger than laid_out, so the request was a true reduction by
  // 360 by 280. The size has to stop at the first layout, and a little more is accepted.
  EXPECT_GE(sheet->GetSize().x, laid_out.x);
  EXPECT_GE(sheet->GetSize().y, laid_out.y);

  // The third page embeds the property view, which shows the storage.
  ASSERT_TRUE(sheet->SetActivePage(2));
  Settle();
  auto* properties_page = dynamic_cast<CSamplePropertiesPage*>(sheet->GetActivePage());
  ASSERT_NE(properties_page, nullptr);
  ASSERT_TRUE(properties_page->GetView());
  // The search starts at the page's window because an id need not be unique in the program: the
  // device window's rows are found under the same number. The cast also checks that the control
  // found is a list box.
  auto* rows = dynamic_cast<wxListBox*>(wxWindow::FindWindowById(201, properties_page->GetWindow()));
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->GetCount(), 2u);
  ASSERT_TRUE(Screenshot(sheet, "sheet-record-properties"));

  // The sheet is modeless, so no call returns its result. The return code is read from the object
  // after closing, and Destroy has to come after that.
  EXPECT_TRUE(sheet->PressButton(IDOK));
  Settle();
  EXPECT_EQ(sheet->GetReturnCode(), IDOK);
  sheet->Destroy();
}

// Two sheets are made one after the other in the same process. What stands for the restart is that
// the second is a new object and shares nothing with the first but the properties and the profile
// in services_.
TEST_F(SampleSheetTest, PlacementAndTreeWidthComeBackAfterARestart) {
  CKeloStorage properties = SampleProperties();
  const wxRect placed(140, 90, 900, 620);
  {
    auto* sheet = new CSampleSheet(properties);
    ASSERT_TRUE(sheet->CreateModeless());
    ASSERT_TRUE(WaitUntil([&] { return sheet->IsShownOnScreen(); }));
    sheet->SetSize(placed);
    sheet->SetTreeWidth(230);
    // A window manager applies a move or a new size with some delay. Closing the sheet before both
    // values have arrived could store a rectangle other than the one expected below.
    ASSERT_TRUE(WaitUntil([&] { return sheet->GetRect() == placed && sheet->GetTreeWidth() == 230; }));
    // The sheet is left with Cancel on purpose: dropping the changes on the pages must still keep
    // the placement and the tree width.
    EXPECT_TRUE(sheet->PressButton(IDCANCEL));
    sheet->Destroy();
    // Lets the deferred deletion of the first sheet run before the profile is read and the second
    // sheet is made.
    Settle();
  }
  EXPECT_EQ(services_.profile.GetProfileString("Dialogs\\SampleSheet", kPlacementValue, ""), FormatPlacement(placed));
  EXPECT_EQ(services_.profile.GetProfileInt("Dialogs\\SampleSheet", kTreeWidthValue, 0), 230);

  auto* sheet = new CSampleSheet(properties);
  ASSERT_TRUE(sheet->CreateModeless());
  // The new sheet is given no size here, so the rectangle can come only from the stored value. On
  // failure the message prints where the sheet really is.
  ASSERT_TRUE(WaitUntil([&] { return sheet->IsShownOnScreen() && sheet->GetRect() == placed; }))
      << "at " << sheet->GetRect().x << "," << sheet->GetRect().y << " " << sheet->GetRect().width << "x"
      << sheet->GetRect().height;
  EXPECT_TRUE(WaitUntil([&] { return sheet->GetTreeWidth() == 230; })) << sheet->GetTreeWidth();
  ASSERT_TRUE(Screenshot(sheet, "sheet-restored"));
  sheet->EndDialog(IDCANCEL);
  sheet->Destroy();
}

// ---- a dynamic dialog ----------------------------------------------------------

// Closes with OK only once a user is checked.
class CSampleChecks : public CDialogCheckListbox {
 public:
  // The section names the place where the placement is kept; with an empty one the dialog keeps
  // none. Tests use both.
  explicit CSampleChecks(const char* section) : section_(section) {}

 protected:
  CString GetCaption() const override { return "Print users"; }
  CString GetPrompt() const override { return "Choose the users whose list is printed."; }
  // Only the bare name is given here, while the value turns up in the profile under
  // Dialogs\\SampleChecks. That differs from the sample sheet above, which returns its section
  // with the prefix already in it.
  CString GetStateSection() const override { return section_; }
  bool OnInitControls() override {
    GetList()->Append({"Anna Berger", "Carl Dorn", "Eva Fink"});
    return true;
  }
  // Asked when OK is pressed, not while the user checks lines, so OK stays enabled throughout. The
  // array is filled only because the call demands it; what counts is the number returned.
  bool CanCloseWithOk() override {
    wxArrayInt checked;
    return GetList()->GetCheckedItems(checked) > 0;
  }

 private:
  CString section_;
};

class DynamicDialogTest : public ServicesTest {};

TEST_F(DynamicDialogTest, TheCheckListFollowsTheSizeOkWaitsForACheckAndThePlacementIsKeptByName) {
  auto* dialog = new CSampleChecks("SampleChecks");
  ASSERT_TRUE(dialog->CreateModeless());
  ASSERT_TRUE(WaitUntil([&] { return dialog->IsShownOnScreen(); }));
  Settle();
  wxCheckListBox* list = dialog->GetList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(dialog->GetTitle(), "Print users");
  EXPECT_EQ(list->GetCount(), 3u);
  ASSERT_TRUE(Screenshot(dialog, "check-list-dialog"));

  // The list takes the growth; OK and Cancel keep to the top right.
  const wxRect list0 = list->GetRect(), ok0 = dialog->GetControl(IDOK)->GetRect();
  const wxSize client0 = dialog->GetClientSize();
  // Moves and enlarges the dialog in one step, by 150 in width and 100 in height. The same
  // rectangle serves the layout check now and the stored placement further down.
  const wxRect placed(200, 150, dialog->GetSize().x + 150, dialog->GetSize().y + 100);
  dialog->SetSize(placed);
  // Waits for the outer rectangle and for the client area, because the controls are laid out in
  // the latter and it may follow later.
  ASSERT_TRUE(WaitUntil([&] { return dialog->GetRect() == placed && dialog->GetClientSize() != client0; }));
  Settle();
  // Taken from the client area, since title bar and borders belong to the outer size but give the
  // controls no room.
  const wxSize change = dialog->GetClientSize() - client0;
  EXPECT_EQ(list->GetRect(), wxRect(list0.GetPosition(), list0.GetSize() + change));
  EXPECT_EQ(dialog->GetControl(IDOK)->GetRect(), wxRect(ok0.GetPosition() + wxPoint(change.x, 0), ok0.GetSize()));
  ASSERT_TRUE(Screenshot(dialog, "check-list-dialog-large"));

  // OK with nothing checked keeps the dialog open.
  wxCommandEvent ok(wxEVT_BUTTON, IDOK);
  // The event is sent straight to the button's handler, and ProcessEvent returns only after the
  // handlers have run. The event object has to be set, as a real click would carry it. The same
  // event is used again after a line is checked.
  ok.SetEventObject(dialog->GetControl(IDOK));
  dialog->GetControl(IDOK)->GetEventHandler()->ProcessEvent(ok);
  Settle();
  EXPECT_TRUE(dialog->IsShown());
  // Index 1 is the second line, Carl Dorn. Checking from code raises no event in wxWidgets, so the
  // dialog can learn of it only by asking the list when OK is pressed.
  list->Check(1);
  dialog->GetControl(IDOK)->GetEventHandler()->ProcessEvent(ok);
  Settle();
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(dialog->GetReturnCode(), IDOK);
  dialog->Destroy();
  Settle();
  EXPECT_EQ(services_.profile.GetProfileString("Dialogs\\SampleChecks", kPlacementValue, ""), FormatPlacement(placed));

  // The next one opens where the last was left; one without a name keeps nothing.
  dialog = new CSampleChecks("SampleChecks");
  ASSERT_TRUE(dialog->CreateModeless());
  EXPECT_TRUE(WaitUntil([&] { return dialog->IsShownOnScreen() && dialog->GetRect() == placed; }));
  dialog->EndDialog(IDCANCEL);
  dialog->Destroy();
  dialog = new CSampleChecks("");
  ASSERT_TRUE(dialog->CreateModeless());
  ASSERT_TRUE(WaitUntil([&] { return dialog->IsShownOnScreen(); }));
  dialog->EndDialog(IDCANCEL);
  dialog->Destroy();
  Settle();
  // One value in total: the placement under the named section. The second named dialog wrote over
  // the value of the first instead of adding one, and the nameless dialog added nothing.
  EXPECT_EQ(services_.profile.GetValueCount(), 1u);
}

// ---- a sample wizard ----------------------------------------------------------

class CSampleWizard : public CWizardBaseExt {
 public:
  CSampleWizard() { SetSheetCaption("New device"); }
  // Pointers to the pages for the tests; the wizard owns the pages. They are null until
  // CreatePages has run and must not be used once the wizard is gone.
  CSamplePage* pages[3] = {};

 protected:
  // The last page is the finish page: with three pages that is index 2. The count is asked each
  // time, so a page added later moves the finish along.
  bool IsFinishPage(const CPropertyPageDynamic* page) override { return GetPageIndex(page) == GetPageCount() - 1; }
  void CreatePages() override {
    const char* const titles[][2] = {{"Choose a device", "Which device is to be added?"},
                                     {"Connection", "How is the device connected?"},
                                     {"Finish", "The device is ready to be added."}};
    for (int i = 0; i < 3; ++i) {
      auto page = std::make_unique<CSamplePage>("", titles[i][0], titles[i][1]);
      // The sample page's constructor sets a footer of its own, which a wizard page is not meant
      // to show here.
      page->SetText(kTextFooter, "");
      pages[i] = page.get();
      AddPage(std::move(page));
    }
  }
};

// What can be seen of the three wizard buttons, as pairs of shown and enabled for Back, Next and
// Finish in that order. The tests write it as a plain list of six flags, so the order of the
// fields must not change.
struct ButtonState {
  bool back_shown, back_enabled, next_shown, next_enabled, finish_shown, finish_enabled;
  friend bool operator==(const ButtonState&, const ButtonState&) = default;
  // Makes a failed comparison readable. A visible Back that can be pressed, a visible Next that
  // cannot, and a hidden Finish print as "back 11 next 10 finish 00".
  friend std::ostream& operator<<(std::ostream& out, const ButtonState& s) {
    return out << "back " << s.back_shown << s.back_enabled << " next " << s.next_shown << s.next_enabled
               << " finish " << s.finish_shown << s.finish_enabled;
  }
};

// Reads the state from the real buttons. A button the wizard does not have counts as neither shown
// nor enabled. The two questions are kept apart because a hidden button could still be enabled,
// and a visible one disabled.
ButtonState ButtonsOf(CPropertySheet* wizard) {
  auto state = [&](int id, bool enabled) {
    wxButton* button = wizard->GetButton(id);
    return button && (enabled ? button->IsEnabled() : button->IsShown());
  };
  return {state(ID_WIZBACK, false), state(ID_WIZBACK, true),  state(ID_WIZNEXT, false),
          state(ID_WIZNEXT, true),  state(ID_WIZFINISH, false), state(ID_WIZFINISH, true)};
}

class SampleWizardTest : public ServicesTest {};

TEST_F(SampleWizardTest, BackIsHiddenOnTheFirstPageAndAnIncompletePageOffersNoWayOn) {
  auto* wizard = new CSampleWizard;
  ASSERT_TRUE(wizard->CreateModeless());
  ASSERT_TRUE(WaitUntil([&] { return wizard->IsShownOnScreen(); }));
  // The state is polled instead of read once, because the buttons may change only with a later
  // event. The wait ends as soon as all six flags fit, so a state passed through on the way does
  // no harm.
  const auto buttons_become = [&](const ButtonState& expected) {
    return WaitUntil([&] { return ButtonsOf(wizard) == expected; }, 30000);
  };
  // First page (option 2, the default): no Back at all, Next, Finish not in sight.
  EXPECT_TRUE(buttons_become({false, false, true, true, false, false})) << ButtonsOf(wizard);
  // The ampersand marks the letter for the keyboard and belongs to the label as wxWidgets returns
  // it.
  EXPECT_EQ(wizard->GetButton(ID_WIZNEXT)->GetLabel(), "&Next >");
  ASSERT_TRUE(Screenshot(wizard, "wizard-first-page"));

  ASSERT_TRUE(wizard->PressButton(ID_WIZNEXT));
  EXPECT_TRUE(WaitUntil([&] { return wizard->GetActiveIndex() == 1; }));
  EXPECT_TRUE(buttons_become({true, true, true, true, false, false})) << ButtonsOf(wizard);

  // While a page works nothing leads away, and Cancel does not end the wizard.
  wizard->pages[1]->SetBusy(true);
  EXPECT_TRUE(wizard->IsBusy());
  EXPECT_TRUE(buttons_become({true, false, true, false, false, false})) << ButtonsOf(wizard);
  // PressButton refuses a disabled button and says so with false. A true means that the press was
  // taken, not that the page changed.
  EXPECT_FALSE(wizard->PressButton(ID_WIZNEXT));
  // The return value of this press is left open; what counts is that the wizard is still there
  // afterwards.
  wizard->PressButton(IDCANCEL);
  Settle();
  EXPECT_TRUE(wizard->IsShown());
  wizard->pages[1]->SetBusy(false);
  EXPECT_FALSE(wizard->IsBusy());
  EXPECT_TRUE(buttons_become({true, true, true, true, false, false})) << ButtonsOf(wizard);

  // Option 4: an incomplete page offers neither Back nor Next.
  wizard->SetOptions(kSheetDefaultOptions | kSheetPagesMustBeComplete);
  wizard->pages[1]->complete = false;
  // The page's flag was changed behind the wizard's back, so it has to look again. An incomplete
  // page differs from a busy one: here Back disappears and Next stays in sight disabled, while a
  // busy page leaves both in sight and disabled.
  wizard->UpdateWizardButtons();
  EXPECT_TRUE(buttons_become({false, false, true, false, false, false})) << ButtonsOf(wizard);
  EXPECT_FALSE(wizard->PressButton(ID_WIZNEXT));
  wizard->pages[1]->complete = true;
  wizard->UpdateWizardButtons();
  EXPECT_TRUE(buttons_become({true, true, true, true, false, false})) << ButtonsOf(wizard);

  // The finish page: Finish instead of Next; incomplete, a disabled Finish.
  ASSERT_TRUE(wizard->PressButton(ID_WIZNEXT));
  EXPECT_TRUE(WaitUntil([&] { return wizard->GetActiveIndex() == 2; }));
  EXPECT_TRUE(buttons_become({true, true, false, false, true, true})) << ButtonsOf(wizard);
  ASSERT_TRUE(Screenshot(wizard, "wizard-finish-page"));
  wizard->pages[2]->complete = false;
  wizard->UpdateWizardButtons();
  // The finish page follows the same rule with the other button: Back disappears, and Finish takes
  // the part of Next as the one shown but disabled.
  EXPECT_TRUE(buttons_become({false, false, false, false, true, false})) << ButtonsOf(wizard);
  ASSERT_TRUE(Screenshot(wizard, "wizard-finish-disabled"));
  EXPECT_FALSE(wizard->PressButton(ID_WIZFINISH));

  wizard->pages[2]->complete = true;
  wizard->UpdateWizardButtons();
  ASSERT_TRUE(buttons_become({true, true, false, false, true, true})) << ButtonsOf(wizard);
  EXPECT_TRUE(wizard->PressButton(ID_WIZFINISH));
  // A finished wizard answers with the id of its Finish button and not with IDOK, so a caller must
  // compare with ID_WIZFINISH.
  EXPECT_EQ(wizard->GetReturnCode(), ID_WIZFINISH);
  wizard->Destroy();
}

TEST_F(SampleWizardTest, WithoutOptionTwoBackStaysInSightAndFinishReadsOkWithOptionOne) {
  auto* wizard = new CSampleWizard;
  // SetOptions replaces the whole set instead of adding to it, so the default that hides Back on
  // the first page is lost here. To keep it, a caller has to combine the defaults with the new
  // option, as the test above does.
  wizard->SetOptions(kSheetFinishReadsOk);
  ASSERT_TRUE(wizard->CreateModeless());
  ASSERT_TRUE(WaitUntil([&] { return wizard->IsShownOnScreen(); }));
  // Back is there on the first page, disabled.
  EXPECT_TRUE(WaitUntil([&] { return ButtonsOf(wizard) == ButtonState{true, false, true, true, false, false}; }))
      << ButtonsOf(wizard);
  // The label is already in place while the first page is active and the button is still hidden.
  EXPECT_EQ(wizard->GetButton(ID_WIZFINISH)->GetLabel(), "OK");
  // Goes straight from the first page to the last, past the middle one and without pressing Next.
  ASSERT_TRUE(wizard->SetActivePage(2));
  EXPECT_TRUE(WaitUntil([&] { return ButtonsOf(wizard) == ButtonState{true, true, false, false, true, true}; }))
      << ButtonsOf(wizard);
  ASSERT_TRUE(Screenshot(wizard, "wizard-finish-reads-ok"));
  EXPECT_TRUE(wizard->PressButton(IDCANCEL));
  wizard->Destroy();
}

// A page whose Next waits in a modal form over the wizard, as a commit
// that asks for a password does; while the form is up, the wizard's Next
// is clicked again (an Enter that reaches the wizard behind the form).
class CAskingPage : public CSamplePage {
 public:
  CAskingPage() : CSamplePage("", "Name", "Who is the new user?") {}
  // Counts the calls of OnWizardNext. A press that gets in while the form is open would raise it
  // to 2.
  int nexts = 0;

 protected:
  // The wizard calls this in the middle of its own Next press, and the form keeps the call open.
  // The second click therefore arrives while the first is still being handled, which is the case
  // under test. Only after the form has closed does the base class decide whether the page is
  // left.
  int OnWizardNext() override {
    ++nexts;
    wxDialog form(GetPropertySheet(), wxID_ANY, "Password");
    // This has to be queued before ShowModal, which does not return until the form ends; the
    // queued call then runs inside the form's own event loop. The reference to the local form
    // stays valid because EndModal is the last step of the call and the form is destroyed only
    // after ShowModal has returned.
    form.CallAfter([this, &form] {
      wxButton* next = GetPropertySheet()->GetButton(ID_WIZNEXT);
      wxCommandEvent click(wxEVT_BUTTON, ID_WIZNEXT);
      click.SetEventObject(next);
      // The click goes directly to the button's handler, since a modal form keeps the user's real
      // clicks away from the window behind it.
      next->GetEventHandler()->ProcessEvent(click);
      form.EndModal(wxID_OK);
    });
    form.ShowModal();
    return CSamplePage::OnWizardNext();
  }
};

class CAskingWizard : public CWizardBaseExt {
 public:
  CAskingPage* asking = nullptr;

 protected:
  bool IsFinishPage(const CPropertyPageDynamic* page) override { return GetPageIndex(page) == GetPageCount() - 1; }
  void CreatePages() override {
    auto page = std::make_unique<CAskingPage>();
    asking = page.get();
    AddPage(std::move(page));
    AddPage(std::make_unique<CSamplePage>("", "Rights", "What may the user do?"));
    AddPage(std::make_unique<CSamplePage>("", "Finish", "The user is ready to be made."));
  }
};

TEST_F(SampleWizardTest, NextPressedAgainWhileThePageWaitsInAFormNeitherCommitsTwiceNorSkipsAPage) {
  auto* wizard = new CAskingWizard;
  ASSERT_TRUE(wizard->CreateModeless());
  // Waits for Next to be enabled as well, because a press on a disabled button would be refused
  // and the form would never open.
  ASSERT_TRUE(WaitUntil([&] { return wizard->IsShownOnScreen() && ButtonsOf(wizard).next_enabled; }));
  ASSERT_TRUE(wizard->PressButton(ID_WIZNEXT));
  Settle();
  // One call and one page forward, from index 0 to index 1. Had the inner click counted, there
  // would be two calls, or the wizard would stand at index 2.
  EXPECT_EQ(wizard->asking->nexts, 1);
  EXPECT_EQ(wizard->GetActiveIndex(), 1);
  // The wizard answers again once the first press is done.
  EXPECT_TRUE(wizard->PressButton(ID_WIZNEXT));
  EXPECT_TRUE(WaitUntil([&] { return wizard->GetActiveIndex() == 2; }));
  EXPECT_TRUE(wizard->PressButton(IDCANCEL));
  wizard->Destroy();
}

// ---- the page variants in a wizard ---------------------------------------------

constexpr int kValueFile = 11;  // the sheet value the file page stores its path in
// The values that stand for the kinds start at 1. The radio buttons are numbered by position from
// kFirstOptionId instead, so kKindSealer with value 3 belongs to the control kFirstOptionId + 2.
constexpr int kKindSteriliser = 1, kKindWasher = 2, kKindSealer = 3;

class CKindPage : public CPropertyPageSelectionSingle {
 public:
  CKindPage() {
    SetText(kTextHeaderTitle, "Which kind of device is it?");
    AddOption(kKindSteriliser, "Steriliser", true);
    AddOption(kKindWasher, "Washer");
    AddOption(kKindSealer, "Sealer");
  }
};

class CFilePage : public CPropertyPageFile {
 public:
  // The link ties the page's path to the sheet value kValueFile. Whoever needs the path reads it
  // from the wizard's values and not from the page. A path that is refused never gets there.
  CFilePage() : CPropertyPageFile(kMustExist) {
    SetText(kTextHeaderTitle, "Where does the device write its records?");
    LinkValue(kValueFile, kValuePath);
  }
};

class CCommitPage : public CPropertyPagePropView {
 public:
  CCommitPage() { SetText(kTextHeaderTitle, "The device's settings"); }

 protected:
  CManagedObjectPtr<IPageWorkingSet> MakeWorkingSet(const CKeloStorage& storage, bool) override {
    return MakeManagedAs<IPageWorkingSet, CSampleWorkingSet>(storage);
  }
  // Only a failed commit has words of its own; for every other code the text is empty. It carries
  // no full stop, while the footer shows one, so adding it here would double it.
  CString GetResultMessage(int code) override {
    return code == kSaveCommitFailed ? CString("The settings could not be taken over") : CString();
  }
};

class CVariantsWizard : public CWizardBaseExt {
 public:
  explicit CVariantsWizard(const CKeloStorage& settings) : settings_(settings) {
    SetSheetCaption("New device");
  }
  // The three pointers stay null until CreatePages has run, and also when the wizard refused the
  // page. The wizard owns the pages.
  CKindPage* kind = nullptr;
  CFilePage* file = nullptr;
  CCommitPage* commit = nullptr;

 protected:
  // Goes by the page itself and not by its position. If the commit page had been refused, commit
  // would be null and no page would be the finish page.
  bool IsFinishPage(const CPropertyPageDynamic* page) override { return page == commit; }
  void CreatePages() override {
    // The order of these calls is the order of the pages, so the tests find the kind at index 0,
    // the file at 1 and the commit page at 2.
    kind = Add(std::make_unique<CKindPage>());
    file = Add(std::make_unique<CFilePage>());
    commit = Add(std::make_unique<CCommitPage>());
    if (commit != nullptr) commit->BindStorage(settings_);
  }

 private:
  // The page, kept by the wizard; none when the wizard refused it.
  template <class Page>
  Page* Add(std::unique_ptr<Page> page) {
    // Taken before the move, which empties the unique_ptr. The pointer is handed out only when
    // AddPage accepted the page.
    Page* added = page.get();
    return AddPage(std::move(page)) ? added : nullptr;
  }

  CKeloStorage settings_;
};

TEST_F(SampleWizardTest, TheVariantPagesChooseOneKindRefuseAMissingFileAndStayWhenTheViewCannotCommit) {
  kelo::sys::testing::TempFolder folder("kelo_dialogs_variants");
  const fs::path records = folder / "records.csv";
  // The unnamed stream is destroyed at the end of this statement, which writes the text out and
  // closes the file. The file is therefore complete before any page looks for it.
  std::ofstream(records) << "cycle;program\n";
  CKeloStorage settings = SampleProperties();
  auto* wizard = new CVariantsWizard(settings);
  ASSERT_TRUE(wizard->CreateModeless());
  ASSERT_TRUE(WaitUntil([&] { return wizard->IsShownOnScreen(); }));
  Settle();

  // One kind at a time, on the page and in its radio buttons.
  wizard->kind->SetOptionChecked(kKindWasher, true);
  // The second call has to take the check from the washer that the first one gave it; the lines
  // below look at both the page's own state and the real radio buttons.
  wizard->kind->SetOptionChecked(kKindSealer, true);
  EXPECT_FALSE(wizard->kind->IsChecked(kKindSteriliser));
  EXPECT_FALSE(wizard->kind->IsChecked(kKindWasher));
  EXPECT_TRUE(wizard->kind->IsChecked(kKindSealer));
  auto* sealer = wizard->kind->GetControlAs<wxRadioButton>(CPropertyPageSelection::kFirstOptionId + 2);
  auto* washer = wizard->kind->GetControlAs<wxRadioButton>(CPropertyPageSelection::kFirstOptionId + 1);
  ASSERT_NE(sealer, nullptr);
  ASSERT_NE(washer, nullptr);
  EXPECT_TRUE(sealer->GetValue());
  EXPECT_FALSE(washer->GetValue());
  ASSERT_TRUE(Screenshot(wizard, "wizard-kind-page"));
  ASSERT_TRUE(wizard->PressButton(ID_WIZNEXT));
  ASSERT_TRUE(WaitUntil([&] { return wizard->GetActiveIndex() == 1; }));

  // A path to a missing file keeps the wizard on the page and stores nothing.
  wizard->file->SetPath(FromWx(wxString::FromUTF8((folder / "missing.csv").string())));
  // The press is taken and answered with true, yet the page refuses to be left. That is why the
  // active index is checked afterwards rather than the return value alone.
  EXPECT_TRUE(wizard->PressButton(ID_WIZNEXT));
  Settle();
  EXPECT_EQ(wizard->GetActiveIndex(), 1);
  // The path lies in neither of the offered folders: neither is checked.
  EXPECT_FALSE(wizard->file->GetControlAs<wxRadioButton>(CPropertyPageFile::kIdDesktop)->GetValue());
  EXPECT_FALSE(wizard->file->GetControlAs<wxRadioButton>(CPropertyPageFile::kIdBaseFolder)->GetValue());
  CString stored;
  // Fails only when a value is there and has text in it. A missing value and an empty one are both
  // accepted as nothing stored.
  EXPECT_FALSE(wizard->GetValues().GetString(kValueFile, &stored) && !stored.IsEmpty()) << stored.GetString();
  ASSERT_TRUE(Screenshot(wizard, "wizard-file-page"));
  wizard->file->SetPath(FromWx(wxString::FromUTF8(records.string())));
  EXPECT_TRUE(wizard->PressButton(ID_WIZNEXT));
  ASSERT_TRUE(WaitUntil([&] { return wizard->GetActiveIndex() == 2; }));
  // The value is there only now, after Next went through with a path that exists.
  ASSERT_TRUE(wizard->GetValues().GetString(kValueFile, &stored));
  EXPECT_EQ(std::string(stored.GetString()), records.string());

  // The view cannot commit: the footer says so and Finish does not end the wizard.
  ASSERT_TRUE(wizard->commit->GetView());
  // The caption is the signal by which the test view is told to refuse its commit; clearing it
  // further down lets the same view commit again.
  ASSERT_EQ(wizard->commit->GetView()->put_Caption(CComBSTR("fail-commit")), S_OK);
  ASSERT_TRUE(WaitUntil([&] { return wizard->GetButton(ID_WIZFINISH)->IsEnabled(); }));
  EXPECT_TRUE(wizard->PressButton(ID_WIZFINISH));
  Settle();
  EXPECT_TRUE(wizard->IsShown());
  auto* footer = wizard->commit->GetControl(kIdFooter);
  ASSERT_NE(footer, nullptr);
  EXPECT_EQ(footer->GetLabel(), "The settings could not be taken over.");
  ASSERT_TRUE(Screenshot(wizard, "wizard-commit-failed"));
  ASSERT_EQ(wizard->commit->GetView()->put_Caption(CComBSTR("")), S_OK);
  // The same page on the same wizard can be finished after a failed attempt, so the failure must
  // not leave anything behind that blocks a second press.
  EXPECT_TRUE(wizard->PressButton(ID_WIZFINISH));
  EXPECT_EQ(wizard->GetReturnCode(), ID_WIZFINISH);
  wizard->Destroy();
}

// ---- the device window --------------------------------------------------------

class CRecordingDocument : public IFrameDocument {
 public:
  void Activate() override { ++activations; }
  void AttachStorage(const CKeloStorage& attached) override { storage = attached; }
  void SetPreselectedPage(int kind) override { preselected = kind; }
  int activations = 0;
  // Keeps -1 until a page has been asked for, so a request for kind 0 can be told from none at
  // all.
  int preselected = -1;
  CKeloStorage storage;
};

// A main window that grants every right, audits nothing and has no engines. It notes what the
// device window asks of it, and the deletion test derives from it to change just the answers it
// needs.
class CTestDeviceHost : public IDeviceWindowHost {
 public:
  CComPtr<IEngineDevices> GetEngineDevices() override { return nullptr; }
  CComPtr<IEngineProtocol> GetEngineProtocol() override { return nullptr; }
  CComPtr<IDispatch> GetUserSession() override { return nullptr; }
  bool IsRightEnabled(LPCSTR, ULONG, bool) override { return true; }
  bool IsAuditEnabled(LPCSTR, ULONG) override { return false; }
  CString GetDocumentName(const CKeloStorage& storage) override { return storage.GetName(); }
  // Notes each request, then tells whether a document for that template was there before. The
  // count has to be taken before the subscript below, which creates the entry. The first request
  // for a template gives existed as false and the second gives true.
  IFrameDocument* CreateDocument(int template_id, const CString& name, bool* existed) override {
    opened.emplace_back(template_id, std::string(name.GetString()));
    *existed = documents.count(template_id) != 0;
    // One document for each template, whatever name is asked for. A std::map does not move its
    // elements when others are added, so the pointer stays good for as long as the host lives.
    return &documents[template_id];
  }
  CKeloStorage GetUsersStorage() override { return CKeloStorage(); }
  bool HasCompany() override { return false; }
  bool IsAssignAvailable() override { return false; }
  bool IsSurveillance() override { return false; }
  bool IsDeviceLoadEnabled() override { return false; }
  void HandOverToAssign(const std::vector<CKeloStorage>&) override {}
  CString GetRegistryPath() override { return "Software\\Kelo\\Tests"; }
  void ShowDeviceContextMenu(wxWindow*, const CKeloStorage& device) override { context_menus.push_back(device); }
  void SetAlarmState(bool alarm) override { alarms.push_back(alarm); }

  std::vector<std::pair<int, std::string>> opened;
  std::map<int, CRecordingDocument> documents;
  std::vector<CKeloStorage> context_menus;
  std::vector<bool> alarms;
};

// A device list with one device, built by the test device module from its
// full model and named as a user names it.
CKeloStorage DeviceListWithTestDevice() {
  // Every failing step gives back an empty storage, so a test has to check IsValid before using
  // the list. The list must have the class of the devices section before a device is put into it.
  CKeloStorage list = CKeloStorage::CreateTemporary(smfSingleWriter);
  if (!list.SetClass(kelo::record_format::SectionClass(kelo::record_format::Section::Devices))) return CKeloStorage();
  CKeloStorage device = list.CreateUniqueStorage();
  CStringArray texts;
  texts.Add(kModelFull);
  texts.Add(kTestTransportText);
  CComVariant parameters;
  // The module takes its parameters as one array of strings, and the order counts: the model
  // first, then the transport.
  CComSafeArrayExt::FromStringArray(texts, &parameters);
  // The module is handed the new device's storage as its target and fills it in Construct. The
  // information section read below exists only after that.
  CComVariant target(device.GetDispatch());
  CComPtr<CComDeviceTest> module = MakeComObject<CComDeviceTest>();
  if (FAILED(module->Construct(parameters, &target))) return CKeloStorage();
  using kelo::record_format::Section;
  CKeloStorage information = device.GetStorage(kelo::record_format::SectionClass(Section::Information));
  if (!information.IsValid()) return CKeloStorage();
  const std::pair<ULONG, const char*> texts_of_user[] = {{CKeloStoreDeviceInformation::DEVICE_NAME, "Steriliser 1"},
                                                        {CKeloStoreDeviceInformation::COMPANY, "Test maker"},
                                                        {CKeloStoreDeviceInformation::TYPE, "Full test model"}};
  for (const auto& [id, text] : texts_of_user) {
    // The three texts give the device what a user would have typed in; the first two are what the
    // window test expects in the columns 0 and 1.
    if (!information.CreateProperty(id).SetValueString(text, false, true)) return CKeloStorage();
  }
  return list;
}

// The device window in a frame of its own, over a device list.
class DeviceWindowTest : public ServicesTest {
 protected:
  // The frame goes first and takes the device window with it. The base class then lets the
  // deletion run while the services are still installed. The other way round, the window would be
  // closing after the services had been taken away.
  void TearDown() override {
    if (frame_) frame_->Destroy();
    ServicesTest::TearDown();
  }
  // The view's rows, null when the window or its view could not be made.
  wxListCtrl* Open(IDeviceWindowHost& host, const CKeloStorage& list) {
    // The frame is kept at once, so TearDown clears it away on each of the early returns below
    // too.
    frame_ = new wxFrame(nullptr, wxID_ANY, "Devices", wxDefaultPosition, wxSize(520, 260));
    window_ = new CWindowDevice(host);
    if (!window_->Create(frame_, wxID_ANY)) return nullptr;
    // The storage is given after Create, which is where the window gets its view.
    window_->SetDeviceStorage(list);
    frame_->Show();
    if (!WaitUntil([&] { return frame_->IsShownOnScreen(); })) return nullptr;
    return dynamic_cast<wxListCtrl*>(wxWindow::FindWindowById(201, window_));
  }
  static void SelectRow(wxListCtrl* rows, long row) {
    // The first argument of states says what to set, the second which states the call may touch.
    // Both name selected and focused, so the row gets both as if it had been clicked.
    rows->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  }
  wxFrame* frame_ = nullptr;
  CWindowDevice* window_ = nullptr;
};

TEST_F(DeviceWindowTest, ListsTheTestDeviceAndOpensItsDocumentsForTheSelection) {
  CKeloStorage list = DeviceListWithTestDevice();
  ASSERT_TRUE(list.IsValid());
  CTestDeviceHost host;
  wxListCtrl* rows = Open(host, list);
  ASSERT_NE(rows, nullptr);
  Settle();
  CWindowDevice* window = window_;
  ASSERT_TRUE(window->GetView());
  ASSERT_EQ(rows->GetItemCount(), 1);
  EXPECT_EQ(rows->GetItemText(0, 0), "Steriliser 1");
  EXPECT_EQ(rows->GetItemText(0, 1), "Test maker");

  // Nothing selected: the device commands are off, the view commands on.
  EXPECT_FALSE(window->IsCommandEnabled(ID_DEVICE_RECORDS));
  EXPECT_FALSE(window->IsCommandEnabled(ID_DEVICE_SETTINGS));
  EXPECT_TRUE(window->IsCommandEnabled(ID_SORT_DEVICE_NAME));
  EXPECT_TRUE(window->IsCommandChecked(ID_VIEW_DEVICES_REPORT));
  // A command that is disabled is refused with false here too, so a caller who does not ask
  // IsCommandEnabled first still opens nothing.
  EXPECT_FALSE(window->ExecuteCommand(ID_DEVICE_RECORDS));

  SelectRow(rows, 0);
  Settle();
  ASSERT_TRUE(Screenshot(frame_, "device-window"));
  std::vector<CKeloStorage> selected;
  ASSERT_TRUE(window->GetSelection(&selected));
  ASSERT_EQ(selected.size(), 1u);
  // The selection gives the device's own storage; that it is the right one is shown by the name,
  // compared with the first entry of the list.
  EXPECT_EQ(selected[0].GetName(), CKeloStorageEnumerator(list.GetStorageEnumerator()).GetFirst().GetName());

  // The records of the selected device open once, then come to the front.
  EXPECT_TRUE(window->IsCommandEnabled(ID_DEVICE_RECORDS));
  EXPECT_TRUE(window->ExecuteCommand(ID_DEVICE_RECORDS));
  EXPECT_TRUE(window->ExecuteCommand(ID_DEVICE_RECORDS));
  // Both runs asked the host for a document, but only one document exists. The first run got a new
  // one and attached the storage; the second was told that it existed and activated it. That
  // leaves two requests and a single activation.
  ASSERT_EQ(host.opened.size(), 2u);
  EXPECT_EQ(host.opened[0].first, kTemplateRecords);
  EXPECT_EQ(host.opened[0].second, std::string(selected[0].GetName().GetString()));
  EXPECT_EQ(host.documents[kTemplateRecords].storage.GetName(), selected[0].GetName());
  EXPECT_EQ(host.documents[kTemplateRecords].activations, 1);

  // A device without a routine test has no routine-test command, and its
  // double click opens nothing.
  EXPECT_FALSE(window->IsCommandEnabled(ID_DEVICE_ROUTINE_TEST));
  // A double click made by hand: the list's id, the list as the sender and the row have to be set,
  // since the event did not come from the control.
  wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, rows->GetId());
  activated.SetEventObject(rows);
  activated.m_itemIndex = 0;
  rows->GetEventHandler()->ProcessEvent(activated);
  EXPECT_EQ(host.opened.size(), 2u);

  // The view mode follows the commands.
  EXPECT_TRUE(window->ExecuteCommand(ID_VIEW_DEVICES_ICONS));
  EXPECT_TRUE(window->IsCommandChecked(ID_VIEW_DEVICES_ICONS));
  EXPECT_FALSE(window->IsCommandChecked(ID_VIEW_DEVICES_REPORT));

  // A right click asks the main window for the device's context menu.
  wxListEvent right(wxEVT_LIST_ITEM_RIGHT_CLICK, rows->GetId());
  right.SetEventObject(rows);
  right.m_itemIndex = 0;
  rows->GetEventHandler()->ProcessEvent(right);
  ASSERT_EQ(host.context_menus.size(), 1u);
  EXPECT_EQ(host.context_menus[0].GetName(), selected[0].GetName());

  window->SetDeviceStorage(CKeloStorage());
  // An empty storage clears the rows without closing the window.
  EXPECT_EQ(rows->GetItemCount(), 0);
}

// An engine that only records what it is asked; every other operation is
// refused.
template <class Face>
class CRecordingEngine : public ComObject<kelo::com::DispatchImpl<CRecordingEngine<Face>, Face>> {
 public:
  // The table is empty, so nothing can be called by name through IDispatch; the window reaches the
  // engine through the virtual methods of the interface.
  static std::span<const kelo::com::DispatchMember<CRecordingEngine>> DispatchMembers() { return {}; }
  HRESULT put_LocaleID(ULONG) override { return S_OK; }
  HRESULT get_LocaleID(ULONG*) override { return E_NOTIMPL; }
  HRESULT SetNoticeObject(IDispatch*) override { return S_OK; }
  HRESULT BootUp() override { return S_OK; }
  HRESULT ShutDown() override { return S_OK; }
  HRESULT Maintenance() override { return E_NOTIMPL; }
  HRESULT CheckUp(VARIANT*) override { return E_NOTIMPL; }
};

class CTestEngineDevices : public CRecordingEngine<IEngineDevices> {
 public:
  HRESULT GetDeviceCollection(IDispatch*) override { return E_NOTIMPL; }
  HRESULT CreateDevices(VARIANT) override { return E_NOTIMPL; }
  // Notes the device instead of letting go of anything. An argument that is not an object is still
  // noted, as a storage made from null, so the number of calls stays right.
  HRESULT DestroyDevices(VARIANT storage) override {
    destroyed.emplace_back(storage.vt == VT_DISPATCH ? storage.pdispVal : nullptr);
    return S_OK;
  }
  HRESULT ConnectDevices(VARIANT) override { return E_NOTIMPL; }
  HRESULT DisconnectDevices(VARIANT) override { return E_NOTIMPL; }
  HRESULT Control(VARIANT, VARIANT, VARIANT, VARIANT*) override { return E_NOTIMPL; }
  std::vector<CKeloStorage> destroyed;
};

class CTestEngineProtocol : public CRecordingEngine<IEngineProtocol> {
 public:
  // One call of Add. Of the new value only the type is kept, because the test needs to know no
  // more than that it is empty.
  struct Entry {
    std::string object;
    ULONG kind;
    VARTYPE new_type;
    CKeloStorage old_value;
  };
  HRESULT Open(VARIANT) override { return E_NOTIMPL; }
  HRESULT Close() override { return E_NOTIMPL; }
  HRESULT GetProtocols(IDispatch**) override { return E_NOTIMPL; }
  HRESULT GetEntryCount(ULONG*) override { return E_NOTIMPL; }
  HRESULT GetEntry(ULONG, IDispatch**) override { return E_NOTIMPL; }
  HRESULT Add(IDispatch*, BSTR object, ULONG kind, VARIANT new_value, VARIANT old_value, IDispatch**) override {
    entries.push_back({std::string(CString(object).GetString()), kind, new_value.vt,
                       old_value.vt == VT_DISPATCH ? CKeloStorage(old_value.pdispVal) : CKeloStorage()});
    return S_OK;
  }
  HRESULT GetNext(IDispatch*, IDispatch**) override { return E_NOTIMPL; }
  HRESULT GetPrev(IDispatch*, IDispatch**) override { return E_NOTIMPL; }
  HRESULT SetRemark(IDispatch*, IDispatch*, BSTR) override { return E_NOTIMPL; }
  HRESULT Find(VARIANT, ULONG*) override { return E_NOTIMPL; }
  std::vector<Entry> entries;
};

// A host with working engines whose user at first may not delete. Each question about a right is
// noted before it is answered, so a test can tell a refusal from a question never asked.
class CDeletingHost : public CTestDeviceHost {
 public:
  CComPtr<IEngineDevices> GetEngineDevices() override { return CComPtr<IEngineDevices>(devices.Get()); }
  CComPtr<IEngineProtocol> GetEngineProtocol() override { return CComPtr<IEngineProtocol>(protocol.Get()); }
  bool IsRightEnabled(LPCSTR object_name, ULONG rights, bool) override {
    asked.emplace_back(object_name, rights);
    return may_delete;
  }
  // The settings audit nothing, but this host's session names nobody: what
  // nobody changes is audited whatever the settings say.
  bool IsAuditEnabled(LPCSTR, ULONG) override { return false; }

  bool may_delete = false;
  std::vector<std::pair<std::string, ULONG>> asked;
  CComPtr<CTestEngineDevices> devices = MakeComObject<CTestEngineDevices>();
  CComPtr<CTestEngineProtocol> protocol = MakeComObject<CTestEngineProtocol>();
};

// Stands in for the message boxes: it notes the text and answers at once, so no modal box waits
// for a user. The answer is No until a test changes it. File and folder requests come back without
// a choice.
class AnsweringProvider : public kelo::ui::IDialogProvider {
 public:
  int ShowMessageBox(const kelo::ui::MessageBoxRequest& request) override {
    questions.push_back(request.text);
    return answer;
  }
  std::optional<std::string> ChooseFile(const kelo::ui::FileRequest&) override { return std::nullopt; }
  std::optional<std::string> ChooseFolder(const kelo::ui::FolderRequest&) override { return std::nullopt; }
  int answer = kelo::ui::IDNO;
  std::vector<std::string> questions;
};

TEST_F(DeviceWindowTest, ADeletionNeedsTheRightAndAYesAndIsAuditedWithTheDeviceAsTheOldValue) {
  CKeloStorage list = DeviceListWithTestDevice();
  ASSERT_TRUE(list.IsValid());
  const CKeloStorage device = CKeloStorageEnumerator(list.GetStorageEnumerator()).GetFirst();
  // A property the audit entry must not carry over. Its text is looked for in the old value at the
  // end.
  kelo::corelib::CKeloProperty pin = device.CreateProperty(40);
  ASSERT_TRUE(pin.SetName("Device PIN") && pin.SetValueString("4711", false, true));
  // Read now, because the device is gone from the list by the time the name is compared.
  const CString device_name = device.GetName();
  CDeletingHost host;
  AnsweringProvider provider;
  kelo::ui::SetDialogProvider(&provider);
  // A failed ASSERT leaves the test by return, so the provider is taken back by a destructor. The
  // guard is declared after the provider and is therefore destroyed before it, which means the
  // global pointer never outlives the object.
  struct ProviderGuard {
    ~ProviderGuard() { kelo::ui::SetDialogProvider(nullptr); }
  } provider_guard;
  wxListCtrl* rows = Open(host, list);
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->GetItemCount(), 1);
  SelectRow(rows, 0);
  CWindowDevice* window = window_;
  // The command is enabled by the selection alone, although this user may not delete. The right is
  // asked only when the command is carried out.
  ASSERT_TRUE(window->IsCommandEnabled(ID_DEVICE_DELETE));

  // Without the devices right (delete with modify) nothing is asked or deleted.
  EXPECT_TRUE(window->ExecuteCommand(ID_DEVICE_DELETE));
  // The command counts as handled even when the right is refused, so its return value says nothing
  // about a deletion. The host's notes have to show it.
  ASSERT_EQ(host.asked.size(), 1u);
  EXPECT_EQ(host.asked[0].first, CKeloStoreObjectDevice::GetStorageName());
  EXPECT_EQ(host.asked[0].second, 6u);
  EXPECT_TRUE(provider.questions.empty());

  // No keeps the device.
  host.may_delete = true;
  EXPECT_TRUE(window->ExecuteCommand(ID_DEVICE_DELETE));
  ASSERT_EQ(provider.questions.size(), 1u);
  EXPECT_EQ(provider.questions[0], "Do you really want to delete the selected device?");
  EXPECT_TRUE(host.devices->destroyed.empty());
  EXPECT_TRUE(list.GetStorage(device.GetName()).IsValid());

  // Yes: the engine lets the device go, the audit trail holds the device
  // as the old value and nothing as the new one, and the list loses it.
  provider.answer = kelo::ui::IDYES;
  EXPECT_TRUE(window->ExecuteCommand(ID_DEVICE_DELETE));
  ASSERT_EQ(host.devices->destroyed.size(), 1u);
  EXPECT_EQ(host.devices->destroyed[0].GetName(), device.GetName());
  ASSERT_EQ(host.protocol->entries.size(), 1u);
  const CTestEngineProtocol::Entry& entry = host.protocol->entries[0];
  EXPECT_EQ(entry.object, CKeloStoreObjectDevice::GetStorageName());
  EXPECT_EQ(entry.kind, static_cast<ULONG>(CKeloStoreObjectDevice::DELETE));
  EXPECT_EQ(entry.new_type, VT_EMPTY);
  // The old value can still be read and still bears the device's name, although the device itself
  // has left the list.
  EXPECT_EQ(entry.old_value.GetName(), device_name);
  EXPECT_FALSE(kelo::app::testing::StorageHoldsText(entry.old_value, "4711")) << "the deleted device's PIN";
  EXPECT_FALSE(list.GetStorage(device_name).IsValid());
}

// ---- the message window ------------------------------------------------------

// The first window of that kind below `parent`, depth first.
template <class T>
T* FindChild(wxWindow* parent) {
  // Each child is tested before its own children, and its whole branch is searched before the next
  // sibling. The cast also accepts classes derived from T. The result is null when the tree holds
  // none, so callers have to check it.
  for (wxWindow* child : parent->GetChildren()) {
    if (auto* found = dynamic_cast<T*>(child)) return found;
    if (T* found = FindChild<T>(child)) return found;
  }
  return nullptr;
}

class MessageWindowTest : public ServicesTest {};

TEST_F(MessageWindowTest, TextsWrittenBeforeTheBindingArriveWithTheNextWriteLatestFirst) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Messages", wxDefaultPosition, wxSize(420, 200));
  auto* window = new CWindowMessage;
  ASSERT_TRUE(window->Create(frame, wxID_ANY, "messages.Log"));
  ASSERT_TRUE(window->HasView());
  ASSERT_TRUE(window->GetViewDispatch());
  CComPtr<IGuiMessageView> view;
  ASSERT_EQ(window->GetViewDispatch()->QueryInterface(IGuiMessageView::kIid, reinterpret_cast<void**>(&view)), S_OK);
  // Starts as TRUE so that a FALSE has to come from the view and not from a call that left the
  // variable alone.
  BOOL border = TRUE;
  ASSERT_EQ(view->get_BorderVisible(&border), S_OK);
  EXPECT_FALSE(border) << "the message window shows its view without a border";
  auto* lines = FindChild<wxListBox>(window);
  ASSERT_NE(lines, nullptr);
  frame->Show();
  ASSERT_TRUE(WaitUntil([&] { return frame->IsShownOnScreen(); }));

  // The writer is the process's: what earlier cases left queued goes
  // elsewhere first.
  CMessageWriter* writer = CMessageWriter::GetInstance();
  CComPtr<IStream> drain;
  // With a null handle the stream allocates its own memory, and TRUE lets it free that memory when
  // the last reference goes.
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &drain), S_OK);
  writer->SetTarget(drain);
  // Setting a target sends nothing by itself; what is queued goes out with the next write. The
  // empty message is that write, and it carries the leftovers into the drain before the target is
  // taken away again.
  writer->WriteMessage("");
  Settle();
  writer->SetTarget(nullptr);

  // The texts are written from a second thread, as work in the background would do it, and with no
  // target set. join makes sure all three are queued before the list is looked at.
  std::thread worker([writer] {
    for (const char* text : {"Steriliser 1 connected.", "Cycle 2041 started.", "Cycle 2041 ended."})
      writer->WriteMessage(text);
  });
  worker.join();
  Settle();
  EXPECT_EQ(lines->GetCount(), 0u) << "nothing is shown before the frame binds the view";

  writer->SetTarget(window->GetViewStream());
  std::thread([writer] { writer->WriteMessage("Record 2041 saved."); }).join();
  // Three queued texts and the new one make four lines. Binding the stream alone would have left
  // the list empty.
  ASSERT_TRUE(WaitUntil([&] { return lines->GetCount() == 4; })) << lines->GetCount();
  EXPECT_EQ(lines->GetString(0), "Record 2041 saved.");
  EXPECT_EQ(lines->GetString(1), "Cycle 2041 ended.");
  EXPECT_EQ(lines->GetString(2), "Cycle 2041 started.");
  EXPECT_EQ(lines->GetString(3), "Steriliser 1 connected.");
  ASSERT_TRUE(Screenshot(frame, "message-window"));

  // The writer lives on after this test, so it has to let go of the window's stream before the
  // window is destroyed.
  writer->SetTarget(nullptr);
  frame->Destroy();
}

// ---- the documents window -----------------------------------------------------

class CTestRecord : public IRecordListDocument {
 public:
  // The title and colour are fixed here, and can_finish is what the window has to respect. The two
  // counters show whether it activated or finished the record.
  CTestRecord(const char* suffix, wxColour colour, bool can_finish)
      : suffix_(suffix), colour_(colour), can_finish_(can_finish) {}
  CString GetTitleSuffix() const override { return suffix_; }
  wxColour GetListColor() const override { return colour_; }
  void ActivateFrame() override { ++activations; }
  bool CanFinish() const override { return can_finish_; }
  void FinishWithConfirmation() override { ++finishes; }
  int activations = 0;
  int finishes = 0;

 private:
  CString suffix_;
  wxColour colour_;
  bool can_finish_;
};

class DocumentsWindowTest : public ServicesTest {};

TEST_F(DocumentsWindowTest, TwoOpenRecordsInTheirColoursActivateAndFinishFromTheList) {
  CTestRecord running("Steriliser 1 - Cycle 2041 (running)", wxColour(0, 0, 192), false);
  CTestRecord done("Washer 2 - Cycle 77 (released)", wxColour(0, 192, 0), true);
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Documents", wxDefaultPosition, wxSize(420, 200));
  auto* window = new CWindowDocuments;
  ASSERT_TRUE(window->Create(frame, wxID_ANY));
  // The window gets plain pointers to records on this test's stack, so each of them has to be
  // removed again before the test ends.
  window->AddDocument(&running);
  window->AddDocument(&done);
  window->AddDocument(&running);  // listed once, at the end
  frame->Show();
  ASSERT_TRUE(WaitUntil([&] { return frame->IsShownOnScreen(); }));
  Settle();

  wxListCtrl* list = window->GetList();
  ASSERT_EQ(list->GetItemCount(), 2);
  // Adding the running record a second time moved it behind the other one, so the order is the
  // reverse of the first two calls.
  EXPECT_EQ(window->GetDocument(0), &done);
  EXPECT_EQ(window->GetDocument(1), &running);
  EXPECT_EQ(list->GetItemText(0), "Washer 2 - Cycle 77 (released)");
  EXPECT_EQ(list->GetItemText(1), "Steriliser 1 - Cycle 2041 (running)");
  EXPECT_EQ(list->GetItemTextColour(0), wxColour(0, 192, 0));
  EXPECT_EQ(list->GetItemTextColour(1), wxColour(0, 0, 192));
  // The column grows to the widest line, so no line is cut.
  EXPECT_TRUE(WaitUntil([&] { return list->GetColumnWidth(0) >= CWindowDocuments::GetColumnWidth(); }));
  EXPECT_GT(list->GetColumnWidth(0), list->GetTextExtent(list->GetItemText(1)).x);
  ASSERT_TRUE(Screenshot(frame, "documents-window"));

  // Selecting a line brings its record to the front.
  list->SetItemState(1, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  EXPECT_TRUE(WaitUntil([&] { return running.activations == 1; }));
  EXPECT_EQ(done.activations, 0);

  // Activating a line finishes a record only when it can be finished.
  wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
  // No row is set in the event, and the same event is sent three times in this test. What it does
  // depends on the line selected at that moment: nothing for the running record, a finish for the
  // released one, and nothing in the empty list.
  activated.SetEventObject(list);
  list->GetEventHandler()->ProcessEvent(activated);
  EXPECT_EQ(running.finishes, 0);
  list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  EXPECT_TRUE(WaitUntil([&] { return done.activations == 1; }));
  list->GetEventHandler()->ProcessEvent(activated);
  EXPECT_EQ(done.finishes, 1);

  // A record that closes leaves the list.
  window->RemoveDocument(&done);
  Settle();
  ASSERT_EQ(list->GetItemCount(), 1);
  EXPECT_EQ(list->GetItemText(0), "Steriliser 1 - Cycle 2041 (running)");
  window->RemoveDocument(&running);
  EXPECT_EQ(list->GetItemCount(), 0);
  // Enter in the empty list finishes nothing.
  list->GetEventHandler()->ProcessEvent(activated);
  EXPECT_EQ(done.finishes, 1);
  EXPECT_EQ(running.finishes, 0);
  frame->Destroy();
}

}  // namespace

// ---- the record sheet ---------------------------------------------------------

namespace {

using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;

constexpr char kReportSection[] = "{21092620-26D6-4FE9-BCBB-92D1959E5EB2}";  // "StreamData"
constexpr char kLogSection[] = "{F8DF51BC-2166-4BEE-AB98-98E45EA2E88D}";     // "StreamLog"

// A record whose device holds a cycle report and a log.
CKeloStorage RecordWithReportAndLog() {
  // Builds a record that holds a device, which holds the two sections. The pages need this nesting
  // as well as the class ids. There is no chart section in it.
  CKeloStorage record = CKeloStorage::CreateTemporary(smfSingleWriter);
  record.SetClass(CKeloStoreRecord::GetClassId());
  CKeloStorage device = record.CreateStorage("Device");
  device.SetClass(CKeloStoreDevice::GetClassId());
  device.CreateStorage("StreamData").SetClass(kReportSection);
  device.CreateStorage("StreamLog").SetClass(kLogSection);
  return record;
}

// A missing page or control gives a text of its own instead of null, so a failed comparison shows
// what went wrong rather than ending in a crash.
wxString ShownBy(CPropertyPageRecord* page) {
  auto* text = page ? dynamic_cast<wxStaticText*>(wxWindow::FindWindowById(4712, page)) : nullptr;
  return text ? text->GetLabel() : wxString("<no control>");
}

class RecordSheetTest : public ServicesTest {};

TEST_F(RecordSheetTest, APageWhoseControlIsMissingIsLeftOutTheOthersBindOnceAndThePagesGoRound) {
  auto* view = new wxFrame(nullptr, wxID_ANY, "Record", wxDefaultPosition, wxSize(640, 420));
  // The sheet is made as a child of the frame, so destroying the frame at the end takes the sheet
  // with it.
  auto* sheet = new CPropertySheetRecord(view);
  // No chart view is installed here: its page is the one left out.
  EXPECT_FALSE(sheet->AddChartPage());
  EXPECT_TRUE(sheet->AddReportPage());
  EXPECT_TRUE(sheet->AddLogPage());
  EXPECT_FALSE(sheet->AddLogPage());  // once only
  EXPECT_EQ(sheet->GetPageCount(), 2u);
  EXPECT_EQ(sheet->GetChartControl(), nullptr);
  view->Show();
  ASSERT_TRUE(WaitUntil([&] { return view->IsShownOnScreen(); }));

  const CKeloStorage record = RecordWithReportAndLog();
  sheet->SetRecord(record);
  sheet->SetRecord(record);  // the same record binds nothing again
  Settle();
  EXPECT_EQ(ShownBy(sheet->GetReportPage()), "StreamData 1");
  EXPECT_EQ(ShownBy(sheet->GetLogPage()), "StreamLog 1");
  // Two calls with the same record bound the page once. The labels alone would not prove that, as
  // a second binding could show the same text.
  EXPECT_EQ(sheet->GetReportPage()->GetBindCount(), 1);
  ASSERT_TRUE(Screenshot(view, "record-sheet"));

  // Next after the last is the first, previous before the first the last.
  EXPECT_EQ(sheet->GetSelection(), 0);
  // With two pages each direction is taken twice: next leads from 0 to 1 and round to 0, previous
  // from 0 round to 1 and back to 0. The steps build on each other, so their order counts.
  for (const auto& [command, expected] : {std::pair{ID_CMD_NEXT_PAGE, 1}, std::pair{ID_CMD_NEXT_PAGE, 0},
                                          std::pair{ID_CMD_PREVIOUS_PAGE, 1}, std::pair{ID_CMD_PREVIOUS_PAGE, 0}}) {
    EXPECT_TRUE(sheet->RunCommand(command));
    EXPECT_EQ(sheet->GetSelection(), expected);
  }
  // Without a chart page no chart layout is saved, and nothing is written.
  CKeloStorage print = CKeloStorage::CreateTemporary(smfSingleWriter);
  EXPECT_FALSE(sheet->SaveChartSettings(print));
  EXPECT_FALSE(print.GetStream("Chart").IsValid());
  // A command the sheet does not carry out is answered with false, so the caller can offer it
  // elsewhere.
  EXPECT_FALSE(sheet->RunCommand(32784));

  // A record without the sections leaves the pages as they were.
  sheet->SetRecord(CKeloStorage::CreateTemporary(smfSingleWriter));
  EXPECT_EQ(sheet->GetReportPage()->GetBindCount(), 1);
  view->Destroy();
  Settle();
}

}  // namespace

// ---- the small dialogs of the frame -------------------------------------------

namespace {

// Counts the requests instead of switching the computer off, and always reports success.
class FakePower : public kelo::ui::IPowerControl {
 public:
  bool PowerOff() override {
    ++calls;
    return true;
  }
  int calls = 0;
};

class SmallDialogsTest : public ServicesTest {
 protected:
  // The time moves only when a test says so, which lets a minute pass at once. The clock has to be
  // declared before the override that refers to it: members are destroyed in reverse, so the
  // override is gone before the clock.
  kelo::sys::ManualClock clock_{1000000, 0};
  kelo::sys::ScopedClockOverride use_clock_{clock_};
};

TEST_F(SmallDialogsTest, TheCountdownShowsWholeSecondsAndPowersOffOnlyWhenAskedAndNothingRecords) {
  struct Case {
    const char* name;
    bool power_off;          // the caller's setting
    bool recording_started;  // during the countdown
    bool stopped;            // OK before the end
    int power_offs;
  };
  // Each case changes one thing against the first one, and only the first may switch off. The last
  // number is the count of PowerOff calls expected.
  const Case cases[] = {
      {"asked", true, false, false, 1},
      {"a recording started", true, true, false, 0},
      {"not asked", false, false, false, 0},
      {"stopped", true, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakePower power;
    bool recording = false;
    // The dialog gets a question to ask and not a value. The variable is captured by reference, so
    // a recording that starts during the countdown is seen when the time is up.
    auto* dialog = new CDialogShutdown(power, c.power_off, [&] { return recording; });
    ASSERT_TRUE(dialog->CreateModeless());
    ASSERT_TRUE(WaitUntil([&] { return dialog->IsShownOnScreen(); }));
    EXPECT_EQ(dialog->GetCountdownText(), FormatCountdown(60000));
    // All four cases look the same at this point, so only one of them takes the picture.
    if (c.power_off && !c.recording_started && !c.stopped) {
      ASSERT_TRUE(Screenshot(dialog, "shutdown-countdown"));
    }
    clock_.Advance(500);  // 59.5 seconds left
    // The dialog's own timer shows it within about a second.
    EXPECT_TRUE(WaitUntil([&] { return dialog->GetCountdownText() == FormatCountdown(59500); }));
    // 59.5 seconds have to read as 59: a part of a second is dropped and not rounded up to 60.
    EXPECT_NE(dialog->GetCountdownText().Find("59"), -1);
    if (c.stopped) {
      wxCommandEvent ok(wxEVT_BUTTON, IDOK);
      ok.SetEventObject(dialog->FindWindow(IDOK));
      dialog->FindWindow(IDOK)->GetEventHandler()->ProcessEvent(ok);
    }
    // Set only now, after the dialog has opened and counted, so the dialog has to ask again at the
    // end instead of relying on what held at the start.
    recording = c.recording_started;
    // Together with the first step 60.5 seconds have gone by, which is past the full minute.
    clock_.Advance(60000);
    // Two ticks after the end: the first closes the dialog, and the second must not switch off
    // again, so the count stays at 1. In the stopped case both reach a dialog that OK has already
    // ended and must do nothing.
    dialog->Tick();
    dialog->Tick();
    EXPECT_TRUE(WaitUntil([&] { return !dialog->IsShown(); }, 5000));
    EXPECT_EQ(power.calls, c.power_offs);
    EXPECT_EQ(dialog->PoweredOff(), c.power_offs > 0);
    dialog->Destroy();
    Settle();
  }
}

TEST_F(SmallDialogsTest, TheExportWaitAnimatesOnWhiteAndThePrintDialogOffersNeitherSelectionNorPagesNorFile) {
  auto* wait = new CDialogWaitExport;
  ASSERT_TRUE(wait->Create(nullptr));
  wait->SetTitle("PDF export");
  ASSERT_TRUE(WaitUntil([&] { return wait->IsShownOnScreen(); }));
  Settle();
  ASSERT_NE(wait->GetAnimation(), nullptr);
  EXPECT_TRUE(wait->GetAnimation()->IsRunning());
  EXPECT_GE(wait->GetAnimation()->GetSize().x, 140);
  EXPECT_EQ(wait->GetBackgroundColour(), *wxWHITE);
  ASSERT_TRUE(Screenshot(wait, "export-wait"));
  wait->Destroy();
  Settle();

  // The dialog is only constructed and never shown, since showing it would wait for a user. Its
  // settings are already complete at this point.
  CDialogPrint print;
  const wxPrintDialogData& data = print.GetPrintDialogData();
  EXPECT_EQ(data.GetMinPage(), 1);
  EXPECT_EQ(data.GetMaxPage(), 65535);
  EXPECT_FALSE(data.GetEnableSelection());
  EXPECT_FALSE(data.GetEnablePageNumbers());
  EXPECT_FALSE(data.GetEnablePrintToFile());
}

}  // namespace
