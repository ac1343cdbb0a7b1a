// The release window over assignment databases written by the sqlite3
// shell, its boxes answered by the test, its link served by a scripted XML
// host on the remote layer.
#include "programs/releasedialog/window/release_dialog.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "kits/companion/codes/code128.h"
#include "kits/companion/data/database_key.h"
#include "kits/companion/label/bar_code.h"
#include "programs/releasedialog/app/release_job.h"
#include "programs/releasedialog/testing/decoded_label.h"
#include "programs/releasedialog/testing/menu_keys.h"
#include "programs/releasedialog/testing/release_host.h"
#include "programs/releasedialog/testing/sqlite_fixture.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/dialog_provider.h"
#include "platform/ui/testing/answering_dialogs.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"

namespace kelo::release {
namespace {

namespace fs = std::filesystem;
using kelo::ui::testing::WaitUntil;

// Drives a real release window with simulated mouse and keys and checks its lists, grid and
// buttons against small databases. A test writes the databases first, starts a scripted host if it
// needs one, then calls Open, which builds the context and shows the window. Number and message
// boxes are answered by dialogs_, which also records what was asked, so a test can count questions
// as well as results. Input is handled by the event loop, so most checks wait for a state instead
// of reading it at once.
constexpr char kProcTables[] =
    "CREATE TABLE tblDevices (DevID INTEGER, DevKeloID TEXT, fkDevClass INTEGER, DevLabelPrint INTEGER, "
    "DevDeleted INTEGER);"
    "CREATE TABLE tblLoad (LoadID INTEGER, LoadAssignedDevice INTEGER, fkLoadProcID INTEGER, "
    "LoadAssignedProcess INTEGER, LoadXMLFile TEXT);"
    "INSERT INTO tblDevices VALUES (7, 'W1', 2, 1, 0), (8, 'W0', 0, 1, 0);";
// Instrument 1 contains instrument 2, so the clamp comes into the load with its set. The scan id
// column is added after the rows, whose twelve values fit the table as it was first created; the
// updates then let TRAY4 lead to instrument 4.
constexpr char kMastRows[] =
    "INSERT INTO tblInstruments VALUES (1,'Set','S-1',2,3,1,0,1,0,0,0,1), (2,'Clamp','',0,0,0,1,0,0,0,0,0),"
    "(3,'Scissors','SC-3',1,1,0,0,0,0,0,0,0), (4,'Template tray','',0,0,0,0,1,1,0,0,0),"
    "(5,'Hook','H-5',1,2,0,0,0,0,0,0,0);"
    "INSERT INTO tblInstrContains VALUES (1,2);"
    "ALTER TABLE tblInstruments ADD COLUMN InstrScanID TEXT;"
    "UPDATE tblInstruments SET InstrScanID = 'TRAY4' WHERE InstrID = 4;"
    "UPDATE tblInstruments SET InstrScanID = 'HK5' WHERE InstrID = 5;";

// Each test gets its own folder for registry, state and databases, so that no setting or load of
// one test reaches the next. MakeDatabases has to run before Open, which asserts that the
// databases can be opened.
class ReleaseDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("KELO_REGISTRY_DIR", (folder_.path() / "registry").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (folder_.path() / "state").c_str(), 1);
    // Both folders have to exist before anything is written below them. The settings name the
    // outer data folder, and the databases lie in the data folder inside it.
    fs::create_directories(folder_.path() / "registry");
    fs::create_directories(folder_.path() / "data" / "data");
    ui::SetDialogProvider(&dialogs_);
    // Every quantity box is answered with 2 unless a test changes it, so one template scan
    // normally adds two rows.
    dialogs_.number = 2;
  }
  void TearDown() override {
    // Destroy only schedules the deletion of a top-level window. Settle lets the event loop carry
    // it out while the dialog provider is still in place.
    if (window_ != nullptr) window_->Destroy();
    kelo::ui::testing::Settle();
    ui::SetDialogProvider(nullptr);
  }
  fs::path Data(const char* name) const { return folder_.path() / "data" / "data" / name; }
  // The loads are SQL statements appended to the process tables, so a test gives whole INSERT
  // statements or an empty string. The fixture answers with an empty string on success, and
  // anything else is shown as the failure.
  void MakeDatabases(const std::string& loads) {
    ASSERT_EQ(testing::MakeReleaseDatabases(folder_.path() / "data" / "data", std::string(kProcTables) + loads,
                                            std::string(testing::kInstrumentTables) + kMastRows),
              "");
  }
  // Reads the database through a separate process, so a test sees what the window has really
  // written to the file. The statement is put between double quotes for the shell and must not
  // contain one itself.
  std::string Shell(const std::string& sql) {
    return kelo::sys::testing::RunCommand("sqlite3 -batch " + kelo::sys::testing::Quoted(Data("ProcData.db")) +
                                          " \"" + sql + "\"")
        .output;
  }
  // The window of the device's job, its link to the host on `socket`
  // (none: a host that is not there).
  void Open(const std::string& device, const std::string& result = {}, const std::string& socket = {}) {
    ReleaseContext context;
    context.settings.data_path = (folder_.path() / "data").string();
    context.settings.last_user = "Berg, Anna";
    context.job.Append("D4", std::string("Washer 1"));
    context.job.Append("DevKeloID", device);
    context.job.Append("9", std::string("134 Universal"));
    // Without a result the job has no entry "10", and the grid then shows no Result property.
    if (!result.empty()) context.job.Append("10", result);
    controller::data::DatabaseSecrets secrets{"4711", "abcdefgh", "qwerty"};
    context.database = OpenReleaseDatabases(context.settings.data_path, secrets);
    ASSERT_TRUE(context.database);
    kelo::sqlite::Outcome failure;
    // The device's row fills context.device, which has to be complete before the context is moved
    // into the window.
    ASSERT_TRUE(ReadDeviceData(*context.database, device, context.device, failure)) << failure.message;
    context.link_options.socket_path = socket.empty() ? (folder_.path() / "no_host").string() : socket;
    window_ = new CReleaseDialog(std::move(context));
    window_->Show();
    kelo::ui::testing::Settle();
  }
  // Gives the rows in the list's own order, headings included, so one comparison checks content,
  // grouping and order together.
  std::vector<std::string> Names(const CPackTreeList& list) const {
    std::vector<std::string> names;
    for (const wxTreeListItem item : list.Items()) names.push_back(list.GetItemText(item).utf8_string());
    return names;
  }
  // Counts over the whole test, not since the last call: after two template scans it is 2.
  std::size_t QuantitiesAsked() const { return dialogs_.number_requests.size(); }
  // An ASSERT that fails in here ends this helper only, and the calling test goes on with its next
  // line.
  void Scan(const std::string& text) {
    // The user clicks the field, then the scanner types into it.
    ASSERT_TRUE(kelo::ui::testing::ClickOn(window_->scan_field()));
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == window_->scan_field(); }, 10000));
    ASSERT_TRUE(kelo::ui::testing::TypeText(text));
    // Enter must not overtake the typed keys, or the window would look up a part of the text.
    ASSERT_TRUE(WaitUntil([&] { return window_->scan_field()->GetValue().utf8_string() == text; }, 10000))
        << window_->scan_field()->GetValue() << " for " << text;
    ASSERT_TRUE(kelo::ui::testing::PressKey(WXK_RETURN));
    // OnScanEnter empties the field and moves the instrument in the same handler, so an empty
    // field tells that the scan has been dealt with.
    ASSERT_TRUE(WaitUntil([&] { return window_->scan_field()->IsEmpty(); }, 10000));
  }

  kelo::sys::testing::TempFolder folder_{"release_window"};
  kelo::ui::testing::CAnsweringDialogs dialogs_;
  // Not owned by the fixture: the toolkit deletes the window after Destroy.
  CReleaseDialog* window_ = nullptr;
};

// Whether the focus is in the window or one of its children.
bool HoldsFocus(const wxWindow* window) {
  // An editor can be made of several windows with the focus in an inner one, so the parents are
  // climbed up to the top. A null window matches nothing and gives false.
  for (const wxWindow* focus = wxWindow::FindFocus(); focus != nullptr; focus = focus->GetParent())
    if (focus == window) return true;
  return false;
}

// Clicks the property's value cell, as a user starts to change it, and
// waits for its editor to take the keys.
bool ClickValue(wxPropertyGrid& grid, const std::string& name) {
  wxPGProperty* property = grid.GetProperty(wxString::FromUTF8(name));
  if (property == nullptr) return false;
  // A row scrolled out of view cannot be clicked. Its rectangle is read only after the scrolling
  // has settled.
  grid.EnsureVisible(property);
  kelo::ui::testing::Settle();
  const wxRect row = grid.GetPropertyRect(property, property);
  // Thirty pixels right of the splitter lies in the value column, and half the row's height avoids
  // its borders: a row at y 40 with height 20 is hit at y 50. The result is converted from the
  // scrolled content's coordinates to the window's.
  const wxPoint at = grid.CalcScrolledPosition(wxPoint(grid.GetSplitterPosition() + 30, row.y + row.height / 2));
  if (!kelo::ui::testing::ClickOn(&grid, at)) return false;
  // The selection alone is not enough, since keys sent before the editor holds the focus would go
  // elsewhere.
  return WaitUntil([&] { return grid.GetSelection() == property && HoldsFocus(grid.GetEditorControl()); }, 10000);
}

// Types the text into a text property and ends it with Enter.
bool TypeValue(wxPropertyGrid& grid, const std::string& name, const std::string& text) {
  // The steps run in order and the first that fails ends the chain, so no text is typed into a
  // grid whose editor did not open.
  if (!ClickValue(grid, name) || !kelo::ui::testing::TypeText(text) || !kelo::ui::testing::PressKey(WXK_RETURN))
    return false;
  // Compares the grid's stored value, not the editor's text, so it becomes true only once Enter
  // has handed the text over.
  return WaitUntil([&] { return grid.GetPropertyValueAsString(wxString::FromUTF8(name)).utf8_string() == text; },
                   10000);
}

// Steps a choice property to its entry with the arrow keys.
bool ChooseValue(wxPropertyGrid& grid, const std::string& name, int entry) {
  if (!ClickValue(grid, name)) return false;
  const wxPGProperty* property = grid.GetProperty(wxString::FromUTF8(name));
  // The selection is read once and then counted along with the keys. From entry 2 to entry 0 that
  // is two Up keys; from no selection, -1, to entry 1 it is two Down keys.
  for (int now = property->GetChoiceSelection(); now != entry; now += now < entry ? 1 : -1)
    if (!kelo::ui::testing::PressKey(now < entry ? WXK_DOWN : WXK_UP)) return false;
  if (!kelo::ui::testing::PressKey(WXK_RETURN)) return false;
  return WaitUntil([&] { return property->GetChoiceSelection() == entry; }, 10000);
}

// The class the host's user records carry, in the list of users and in the single replies alike.
constexpr char kUserClass[] = "{85C97C85-9B19-4DE6-8C68-FC1E1A5F3173}";

// Property 4 is the first name and property 5 the last, which the window shows as "Berg, Anna".
// The values are put into the XML unescaped, so they must not contain a double quote, an ampersand
// or an opening angle bracket.
std::string UserReply(const std::string& id, const std::string& first, const std::string& last) {
  return std::string("<KeloStorage Class=\"") + kUserClass + "\" Name=\"" + id + "\"><KeloProperty Id=\"4\" Value=\"" +
         first + "\"/><KeloProperty Id=\"5\" Value=\"" + last + "\"/></KeloStorage>";
}

// The process page as the host fills it: its users, two of one name, and
// the device's user fields, whose flags decide which must be filled.
TEST_F(ReleaseDialogTest, HostFillsTheProcessPageAndOkWaitsForTheMandatoryOnes) {
  MakeDatabases("");
  testing::ReleaseHost host(folder_.path());
  // The host first answers with bare ids, and the window then asks for each of them by its own
  // request. U1 and U2 share a name to show that equal names are not merged.
  std::string list;
  for (const char* id : {"U1", "U2", "U3"})
    list += std::string("<KeloStorage Class=\"") + kUserClass + "\" Name=\"" + id + "\"/>";
  host.SetReply("07D2", "", list);
  host.SetReply("0BBA", "U1", UserReply("U1", "Anna", "Berg"));
  host.SetReply("0BBA", "U2", UserReply("U2", "Anna", "Berg"));
  host.SetReply("0BBA", "U3", UserReply("U3", "Carl", "Berg"));
  // The Ui values are written in different ways on purpose of the checks below: "0x09" and "0x9"
  // both give a name starting "9:", "0x1" gives "1:", and "9" without the 0x prefix gives "0:".
  host.SetReply("0C02", "W0",
                "<KeloStorage Class=\"{14CD5392-E791-4E60-A1A4-5A16D5C1F879}\">"
                "<KeloProperty Id=\"1\" Name=\"Charge\" Ui=\"0x09\"/>"
                "<KeloProperty Id=\"2\" Name=\"Tray\" Choices=\"-\nA\nB\" Ui=\"0x9\"/>"
                "<KeloProperty Id=\"3\" Name=\"Note\" Ui=\"0x1\"/>"
                "<KeloProperty Id=\"4\" Name=\"Room\" Ui=\"9\"/></KeloStorage>");
  ASSERT_TRUE(host.Start());
  Open("W0", {}, host.socket());
  // W0 differs from W1 in its device class, 0 instead of 2, and gets a window without load lists.
  ASSERT_FALSE(window_->has_load_lists());
  wxPropertyGrid& grid = *window_->grid();
  EXPECT_EQ(grid.GetProperty("Result"), nullptr);
  EXPECT_EQ(grid.GetPropertyValueAsString("Program"), "134 Universal");

  wxComboBox* users = window_->user_list();
  // The users come over the link after the window is shown, so their number is waited for.
  ASSERT_TRUE(WaitUntil([&] { return users->GetCount() == 3; }, 30000)) << users->GetCount();
  EXPECT_EQ(users->GetString(0), "Berg, Anna");
  EXPECT_EQ(users->GetString(1), "Berg, Anna");
  EXPECT_EQ(users->GetString(2), "Berg, Carl");
  // Two entries equal the last user of the settings, "Berg, Anna"; the second of them, index 1, is
  // the one selected.
  EXPECT_EQ(users->GetSelection(), 1);

  ASSERT_TRUE(WaitUntil([&] { return window_->user_field_names().size() == 4; }, 30000));
  const std::vector<std::string> names = window_->user_field_names();
  EXPECT_EQ(names[0].substr(0, 2), "9:");
  EXPECT_EQ(names[1].substr(0, 2), "9:");
  EXPECT_EQ(names[2].substr(0, 2), "1:");
  EXPECT_EQ(names[3].substr(0, 2), "0:");
  // Nothing has been filled in yet, so the release cannot be confirmed.
  EXPECT_FALSE(window_->ok_button()->IsEnabled());
  // One change to the grid and whether the OK button is enabled after it.
  struct Step {
    std::string name;
    std::string text;  // typed; empty: the entry is chosen
    int entry;
    bool ok;
  };
  // OK needs both assessments and the two "9:" fields. It comes on when Tray gets entry 2, goes
  // off when Produktfreigabe returns to 0, stays off while Tray is at 0 even though
  // Produktfreigabe is at 2, and comes on again with Tray at 1. Note and Room are left untouched
  // throughout and do not hold it back.
  const std::vector<Step> steps{
      {"9:Prozessbeurteilung", "", 1, false}, {"9:Produktfreigabe", "", 1, false},
      {names[0], "B-17", 0, false},           {names[1], "", 2, true},
      {"9:Produktfreigabe", "", 0, false},    {names[1], "", 0, false},
      {"9:Produktfreigabe", "", 2, false},    {names[1], "", 1, true},
  };
  for (const Step& step : steps) {
    if (step.text.empty()) ASSERT_TRUE(ChooseValue(grid, step.name, step.entry)) << step.name;
    else ASSERT_TRUE(TypeValue(grid, step.name, step.text)) << step.name;
    // Waits for the expected state and does not end the test on a miss, so the later steps still
    // report theirs.
    EXPECT_TRUE(WaitUntil([&] { return window_->ok_button()->IsEnabled() == step.ok; }, 10000))
        << step.name << " " << step.entry;
  }
  EXPECT_TRUE(kelo::ui::testing::Screenshot(window_, "release_window_process_page"));
}

// The quotes are doubled because the text is set into an SQL string; the database holds
// InstrID='3'. The word after the closing tag shows that a load followed by other text is still
// read.
constexpr char kPackedLoad[] =
    "<OrlanData><ReleaseJob><InstData><Instrument InstrID=''3'' fkInstrParent=''0''/></InstData></ReleaseJob>"
    "</OrlanData>trailing";

TEST_F(ReleaseDialogTest, LoadIsAssembledFromThePackedLoadAndScans) {
  // Two loads wait for device 7. Only load 21 is taken and marked with -1, while load 22 keeps its
  // 0.
  MakeDatabases(std::string("INSERT INTO tblLoad VALUES (21, 7, 0, 0, '") + kPackedLoad +
                "'), (22, 7, 0, 0, '" + kPackedLoad + "');");
  Open("W1", "passed");
  ASSERT_TRUE(window_->has_load_lists());
  EXPECT_TRUE(dialogs_.texts.empty());
  EXPECT_EQ(window_->grid()->GetPropertyValueAsString("Result"), "passed");
  EXPECT_EQ(window_->GetTitle(), "Kelo Instruments Release - Database connected");
  CPackTreeList& choice = *window_->choice_list();
  CPackTreeList& load = *window_->load_list();
  // The scissors are missing from the offer because the packed load holds them, and the clamp is
  // missing because it belongs to the set.
  EXPECT_EQ(Names(choice), (std::vector<std::string>{"  ", "Sets", "Set", "Template tray", "Single instruments",
                                                     "Hook"}));
  EXPECT_EQ(Names(load), std::vector<std::string>{"Scissors"});
  EXPECT_TRUE(window_->packed_load().marked);
  EXPECT_EQ(Shell("SELECT LoadID, LoadAssignedProcess FROM tblLoad;"), "21|-1\n22|0\n");
  EXPECT_TRUE(kelo::ui::testing::Screenshot(window_, "release_window_load_lists"));

  // The grid's editor had the focus last, with a text not yet entered: scan
  // mode keeps the text and never gives the editor the focus back.
  ASSERT_TRUE(ClickValue(*window_->grid(), "Result"));
  // Selects the old text first, so that "failed" replaces "passed" instead of being added to it.
  ASSERT_TRUE(kelo::ui::testing::PressKey('A', wxMOD_CONTROL));
  ASSERT_TRUE(kelo::ui::testing::TypeText("failed"));
  ASSERT_TRUE(kelo::ui::testing::ClickOn(window_->scan_button()));
  ASSERT_TRUE(WaitUntil([&] { return window_->scanning(); }, 10000));
  EXPECT_EQ(window_->filter()->GetString(0), kScanFilterText);
  EXPECT_EQ(window_->notebook()->GetPageText(0), "Scanning");
  EXPECT_TRUE(window_->scan_field()->IsEnabled());
  EXPECT_EQ(window_->scan_button()->GetLabel(), "Scan OFF");
  EXPECT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == window_->scan_field(); }, 10000));
  // No window of the stored process page takes the focus while scanning,
  // not even for a moment: a scanner's keys would land there.
  int process_page_focus = 0;
  // The grid's parent is the process page. Focus events of children travel up to it, so one
  // handler there sees the grid and its editors.
  window_->grid()->GetParent()->Bind(wxEVT_CHILD_FOCUS, [&](wxChildFocusEvent& event) {
    event.Skip();
    if (window_->scanning()) ++process_page_focus;
  });

  // A template's scan id asks for a quantity and keeps it offered.
  Scan("TRAY4");
  EXPECT_EQ(QuantitiesAsked(), 1u);
  // Kind T does the same; kind C goes in once and leaves the offer.
  controller::Code128 code;
  // The second number is the instrument, 4, the template tray. The scan needs no database lookup,
  // as the id stands in the label.
  code.MakeTriple(1, 4, 9);
  Scan(std::string(code.digit_text()));
  EXPECT_EQ(QuantitiesAsked(), 2u);
  code.MakePair('C', 1, 5);
  Scan(std::string(code.digit_text()));
  // Neither a label nor a known scan id: the load stays as it is and no box appears.
  Scan("nothing known");
  // From here the quantity box is cancelled, so the last TRAY4 scan asks but adds nothing.
  dialogs_.number = std::nullopt;
  Scan("TRAY4");
  // The four trays are two from the scan id and two from the kind T label; the cancelled scan adds
  // none. The hook comes last and once.
  EXPECT_EQ(Names(load), (std::vector<std::string>{"Scissors", "Template tray", "Template tray", "Template tray",
                                                   "Template tray", "Hook"}));
  EXPECT_FALSE(Names(choice).back() == "Hook");
  EXPECT_EQ(process_page_focus, 0);
  EXPECT_TRUE(dialogs_.texts.empty());
  EXPECT_TRUE(kelo::ui::testing::Screenshot(window_, "release_window_scanning"));

  ASSERT_TRUE(kelo::ui::testing::ClickOn(window_->scan_button()));
  ASSERT_TRUE(WaitUntil([&] { return !window_->scanning(); }, 10000));
  // Leaving scan mode restores the filter entries, the page and the disabled scan field.
  EXPECT_EQ(window_->filter()->GetStringSelection(), "All");
  EXPECT_EQ(window_->notebook()->GetPageText(0), "Washer 1");
  EXPECT_FALSE(window_->scan_field()->IsEnabled());
  EXPECT_TRUE(window_->grid()->IsEnabled());
  // The text typed before scan mode was entered when the mode began and has survived the page's
  // stay outside the notebook.
  EXPECT_EQ(window_->grid()->GetPropertyValueAsString("Result"), "failed");
}

TEST_F(ReleaseDialogTest, PrintedLabelsScanIntoTheLoad) {
  MakeDatabases("");
  Open("W1");
  ASSERT_TRUE(kelo::ui::testing::ClickOn(window_->scan_button()));
  ASSERT_TRUE(WaitUntil([&] { return window_->scanning(); }, 10000));
  controller::Code128 code;
  // The digits a label carries, and the name under which its decoded picture is handled.
  struct Case {
    std::string digits;
    std::string stem;
  };
  code.MakePair('C', 2, 1);
  const Case container{std::string(code.digit_text()), "release_label_c"};
  code.MakePair('I', 2, 5);
  const Case instrument{std::string(code.digit_text()), "release_label_i"};
  code.MakeTriple(2, 4, 17);
  const Case template_label{std::string(code.digit_text()), "release_label_t"};
  for (const Case& label : {container, instrument, template_label}) {
    // The digits make the trip through a printed symbol and a decoder before they are scanned. A
    // difference is caught here and not as a puzzling load later on.
    const std::string decoded = testing::DecodedLabel(label.digits, label.stem);
    ASSERT_EQ(decoded, label.digits) << label.stem;
    Scan(decoded);
  }
  // Set and hook once and gone from the offer; the template by its quantity.
  EXPECT_EQ(Names(*window_->load_list()),
            (std::vector<std::string>{"Set", "Clamp", "Hook", "Template tray", "Template tray"}));
  EXPECT_EQ(QuantitiesAsked(), 1u);
  EXPECT_EQ(Names(*window_->choice_list()),
            (std::vector<std::string>{"  ", "Sets", "Template tray", "Instruments", "Scissors"}));
}

TEST_F(ReleaseDialogTest, MenuAndDoubleClickMoveSinglesAndCopyTemplates) {
  MakeDatabases("");
  Open("W1");
  CPackTreeList& choice = *window_->choice_list();
  CPackTreeList& load = *window_->load_list();
  // The menus are answered by the test, since an open menu would wait for a user.
  testing::AnswerMenusWithTheirFirstEntry(choice);
  testing::AnswerMenusWithTheirFirstEntry(load);
  enum class Gesture { kMenu, kDoubleClick };
  // Performs one gesture on the row of the given name. A failed ASSERT leaves only this lambda, so
  // the step's later checks still run.
  const auto act = [&](Gesture gesture, CPackTreeList& list, const std::string& name) {
    wxTreeListItem item;
    // Takes the first row of that name, which matters in the load, where the tray can stand
    // several times.
    for (const wxTreeListItem each : list.Items())
      if (!item.IsOk() && list.GetItemText(each).utf8_string() == name) item = each;
    ASSERT_TRUE(item.IsOk()) << name;
    wxDataViewCtrl* view = list.GetDataView();
    // The row's rectangle comes from the data view inside the tree list, and both click paths aim
    // at that view's main window.
    const wxRect cell = view->GetItemRect(wxDataViewItem(item.GetID()), view->GetColumn(0));
    const wxPoint at(cell.x + 40, cell.y + cell.height / 2);
    wxUIActionSimulator mouse;
    if (gesture == Gesture::kDoubleClick) {
      mouse.MouseMove(view->GetMainWindow()->ClientToScreen(at));
      // The pointer's move is handled before the double click, so that the click meets the row it
      // was aimed at.
      kelo::ui::testing::Settle();
      mouse.MouseDblClick();
    } else {
      // The menu acts on the selected item: select it first.
      ASSERT_TRUE(kelo::ui::testing::ClickOn(view->GetMainWindow(), at));
      ASSERT_TRUE(WaitUntil([&] { return list.IsSelected(item); }, 10000)) << name;
      mouse.MouseClick(wxMOUSE_BTN_RIGHT);
    }
    kelo::ui::testing::Settle();
  };
  // One gesture, the answer to its quantity box if one opens, and the whole load expected
  // afterwards.
  struct Step {
    Gesture gesture;
    bool in_choice;
    std::string item;
    std::optional<long> quantity;  // none: the number box is cancelled
    std::vector<std::string> load;
  };
  const std::string tray = "Template tray";
  // Both ways are tried in both directions. Quantity 2 adds two trays, 0 and a cancelled box add
  // none, and removing a tray takes away one row, not all of that name: from three trays the last
  // step leaves two.
  const std::vector<Step> steps{
      {Gesture::kMenu, true, "Scissors", 1, {"Scissors"}},
      {Gesture::kMenu, true, tray, 2, {"Scissors", tray, tray}},
      {Gesture::kMenu, true, tray, 0, {"Scissors", tray, tray}},
      {Gesture::kMenu, false, tray, 1, {"Scissors", tray}},
      {Gesture::kMenu, false, "Scissors", 1, {tray}},
      {Gesture::kDoubleClick, true, "Hook", 1, {tray, "Hook"}},
      {Gesture::kDoubleClick, true, tray, 2, {tray, "Hook", tray, tray}},
      {Gesture::kDoubleClick, true, tray, std::nullopt, {tray, "Hook", tray, tray}},
      {Gesture::kDoubleClick, false, "Hook", 1, {tray, tray, tray}},
      {Gesture::kDoubleClick, false, tray, 1, {tray, tray}},
  };
  for (const Step& step : steps) {
    // Set before the gesture, since the box is answered while the gesture is being handled.
    dialogs_.number = step.quantity;
    act(step.gesture, step.in_choice ? choice : load, step.item);
    EXPECT_TRUE(WaitUntil([&] { return Names(load) == step.load; }, 10000))
        << step.item << " in step " << (&step - steps.data());
    // The template never leaves the offer; a single is offered while it is
    // not in the load.
    const std::vector<std::string> offered = Names(choice);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), tray), 1);
    // Scissors are 3 and the hook is 5. Unequal answers mean that exactly one of the lists holds
    // the instrument, so it is neither lost nor doubled.
    for (const long single : {3L, 5L}) EXPECT_NE(choice.ContainsInstrument(single), load.ContainsInstrument(single));
  }
  // Only a template going in asks for its quantity, in the box's bounds.
  ASSERT_EQ(QuantitiesAsked(), 4u);
  EXPECT_EQ(dialogs_.number_requests[0].prompt, "Please indicate the quantity:");
  EXPECT_EQ(dialogs_.number_requests[0].caption, "Quantity of choosen instruments");
  EXPECT_EQ(dialogs_.number_requests[0].minimum, 0);
  EXPECT_EQ(dialogs_.number_requests[0].maximum, 100);
  EXPECT_EQ(dialogs_.number_requests[0].parent, window_);
  EXPECT_TRUE(dialogs_.texts.empty());
}

TEST_F(ReleaseDialogTest, UnreadableLoadIsToldAndLeftUnmarked) {
  // The document breaks off inside InstData, so it cannot be parsed.
  MakeDatabases("INSERT INTO tblLoad VALUES (31, 7, 0, 0, '<OrlanData><ReleaseJob><InstData>');");
  Open("W1");
  EXPECT_EQ(dialogs_.texts, std::vector<std::string>{"Error parsing XML load data."});
  // A load that could not be read is not claimed: its row keeps 0 and the load list stays empty.
  EXPECT_FALSE(window_->packed_load().marked);
  EXPECT_EQ(Names(*window_->load_list()), std::vector<std::string>{});
  EXPECT_EQ(Shell("SELECT LoadAssignedProcess FROM tblLoad;"), "0\n");
}

}  // namespace
}  // namespace kelo::release
