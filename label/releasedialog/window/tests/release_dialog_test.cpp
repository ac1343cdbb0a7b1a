// The release window over assignment databases written by the sqlite3
// shell, its boxes answered by the test, fed the main program's replies
// through its link as they arrive from the host.
#include "label/releasedialog/window/release_dialog.h"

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

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controller/codes/code128.h"
#include "controller/data/database_key.h"
#include "label/kelolabel/core/bar_code.h"
#include "label/releasedialog/app/release_job.h"
#include "label/releasedialog/testing/decoded_label.h"
#include "label/releasedialog/testing/sqlite_fixture.h"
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

// Two devices split the tests: W1 (DevID 7, class 2) opens the window with load lists, W0 (DevID
// 8, class 0) without them. Rows for tblLoad are added per test and must name device 7 to reach
// W1.
constexpr char kProcTables[] =
    "CREATE TABLE tblDevices (DevID INTEGER, DevKeloID TEXT, fkDevClass INTEGER, DevLabelPrint INTEGER, "
    "DevDeleted INTEGER);"
    "CREATE TABLE tblLoad (LoadID INTEGER, LoadAssignedDevice INTEGER, fkLoadProcID INTEGER, "
    "LoadAssignedProcess INTEGER, LoadXMLFile TEXT);"
    "INSERT INTO tblDevices VALUES (7, 'W1', 2, 1, 0), (8, 'W0', 0, 1, 0);";
// The ids return in the scan codes and load XML below: Set 1 contains Clamp 2, Scissors 3 and Hook
// 5 are singles, Template tray 4 is a template. InstrScanID is added afterwards, so only rows 4
// and 5 have a value in it and the others hold NULL.
constexpr char kMastRows[] =
    "INSERT INTO tblInstruments VALUES (1,'Set','S-1',2,3,1,0,1,0,0,0,1), (2,'Clamp','',0,0,0,1,0,0,0,0,0),"
    "(3,'Scissors','SC-3',1,1,0,0,0,0,0,0,0), (4,'Template tray','',0,0,0,0,1,1,0,0,0),"
    "(5,'Hook','H-5',1,2,0,0,0,0,0,0,0);"
    "INSERT INTO tblInstrContains VALUES (1,2);"
    "ALTER TABLE tblInstruments ADD COLUMN InstrScanID TEXT;"
    "UPDATE tblInstruments SET InstrScanID = 'TRAY4' WHERE InstrID = 4;"
    "UPDATE tblInstruments SET InstrScanID = 'HK5' WHERE InstrID = 5;";

// Each test first writes its databases with MakeDatabases, then calls Open, which reads them and
// shows the window. After that the test acts as the user through Scan or the mouse, or as the host
// through Reply, and reads the result from the window's controls.
class ReleaseDialogTest : public ::testing::Test {
 protected:
  // The environment and the dialog provider must be in place before Open, because the window may
  // already raise a box while it loads, as the unreadable load does.
  void SetUp() override {
    ::setenv("KELO_REGISTRY_DIR", (folder_.path() / "registry").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (folder_.path() / "state").c_str(), 1);
    fs::create_directories(folder_.path() / "registry");
    fs::create_directories(folder_.path() / "data" / "data");
    ui::SetDialogProvider(&dialogs_);
  }
  // Destroy on a top-level window is deferred by wxWidgets, so Settle lets the deletion run while
  // the provider still exists. Only then is the provider withdrawn; the reverse order would leave
  // a closing window without the test's answers.
  void TearDown() override {
    if (window_ != nullptr) window_->Destroy();
    kelo::ui::testing::Settle();
    ui::SetDialogProvider(nullptr);
  }
  // The databases lie one "data" folder below the data path that Open puts into the settings,
  // hence the doubled name.
  fs::path Data(const char* name) const { return folder_.path() / "data" / "data" / name; }
  // The SQL in loads runs after the tables are created. An empty string from MakeReleaseDatabases
  // means success, so on failure the assertion prints the text it returned.
  void MakeDatabases(const std::string& loads) {
    ASSERT_EQ(testing::MakeReleaseDatabases(folder_.path() / "data" / "data", std::string(kProcTables) + loads,
                                            std::string(testing::kInstrumentTables) + kMastRows),
              "");
  }
  // Runs in a process of its own, so it sees only what the window has committed. The statement
  // stands between double quotes on the command line and must not contain any itself; the output
  // has one line per row with columns parted by "|".
  std::string Shell(const std::string& sql) {
    return kelo::sys::testing::RunCommand("sqlite3 -batch " + kelo::sys::testing::Quoted(Data("ProcData.db")) +
                                          " \"" + sql + "\"")
        .output;
  }
  // An empty result leaves entry "10" out of the job, and the grid then has no Result property.
  // The assertions end only this helper, so after a failure here window_ may still be null.
  void Open(const std::string& device, const std::string& result = {}) {
    ReleaseContext context;
    context.settings.data_path = (folder_.path() / "data").string();
    context.settings.last_user = "Berg, Anna";
    context.job.Append("D4", std::string("Washer 1"));
    context.job.Append("DevKeloID", device);
    context.job.Append("9", std::string("134 Universal"));
    if (!result.empty()) context.job.Append("10", result);
    controller::data::DatabaseSecrets secrets{"4711", "abcdefgh", "qwerty"};
    context.database = OpenReleaseDatabases(context.settings.data_path, secrets);
    ASSERT_TRUE(context.database);
    kelo::sqlite::Outcome failure;
    ASSERT_TRUE(ReadDeviceData(*context.database, device, context.device, failure)) << failure.message;
    // Nothing in the fixture creates this socket, so no real host takes part and replies come from
    // Reply alone.
    context.link_options.socket_path = (folder_.path() / "no_host").string();
    // Reads quantity_ when asked, not when the window opens, so a test can change the answer
    // between two scans.
    context.ask_quantity = [this] {
      ++quantity_asked_;
      return quantity_;
    };
    window_ = new CReleaseDialog(std::move(context));
    window_->Show();
    kelo::ui::testing::Settle();
  }
  // The id is entered as pending first, so that the response finds a request it belongs to.
  // Callers then wait for the effect in the window rather than reading it at once.
  void Reply(const std::string& id, const std::string& body) {
    ASSERT_TRUE(window_->link().AddPending(id));
    window_->link().OnResponse("<Pramix><Response Id=\"" + id + "\">" + body + "</Response></Pramix>");
  }
  // Group headings are items too, so the expected lists contain "Sets" and the like beside the
  // instruments, in the order of the tree.
  std::vector<std::string> Names(const CPackTreeList& list) const {
    std::vector<std::string> names;
    for (const wxTreeListItem item : list.Items()) names.push_back(list.GetItemText(item).utf8_string());
    return names;
  }
  void Scan(const std::string& text) {
    // A scanner types into whatever holds the focus: scan mode keeps it there.
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == window_->scan_field(); }, 10000));
    ASSERT_TRUE(kelo::ui::testing::TypeText(text));
    // Return may be pressed only when the whole text has arrived, or a part of the code would be
    // submitted.
    ASSERT_TRUE(WaitUntil([&] { return window_->scan_field()->GetValue().utf8_string() == text; }, 10000))
        << window_->scan_field()->GetValue() << " for " << text;
    ASSERT_TRUE(kelo::ui::testing::PressKey(WXK_RETURN));
    // The emptied field shows that the window has taken the code. Without this wait the next scan
    // could be typed behind the old text.
    ASSERT_TRUE(WaitUntil([&] { return window_->scan_field()->IsEmpty(); }, 10000));
  }

  kelo::sys::testing::TempFolder folder_{"release_window"};
  kelo::ui::testing::CAnsweringDialogs dialogs_;
  // Not owned by a smart pointer: wxWidgets deletes the window after Destroy in TearDown.
  CReleaseDialog* window_ = nullptr;
  // The answer to the quantity question. Two adds two copies; the tests also use 0 and -1, which
  // add nothing.
  long quantity_ = 2;
  int quantity_asked_ = 0;
};

// Four user fields arrive from the host, and OK must stay disabled until both fixed judgements,
// the Charge text and the Tray choice are filled. Note and Room are never set, which proves that
// they do not hold OK back.
TEST_F(ReleaseDialogTest, OkWaitsForEveryMandatoryChoiceAndField) {
  MakeDatabases("");
  Open("W0");
  ASSERT_FALSE(window_->has_load_lists());
  wxPropertyGrid* grid = window_->grid();
  EXPECT_EQ(grid->GetProperty("Result"), nullptr);
  EXPECT_EQ(grid->GetPropertyValueAsString("Program"), "134 Universal");
  Reply("[0C02$(W0)$1]",
        "<KeloStorage Class=\"{14CD5392-E791-4E60-A1A4-5A16D5C1F879}\">"
        "<KeloProperty Id=\"1\" Name=\"Charge\" Ui=\"0x09\"/>"
        "<KeloProperty Id=\"2\" Name=\"Tray\" Choices=\"-\nA\nB\" Ui=\"0x9\"/>"
        "<KeloProperty Id=\"3\" Name=\"Note\" Ui=\"0x1\"/>"
        "<KeloProperty Id=\"4\" Name=\"Room\" Ui=\"9\"/></KeloStorage>");
  ASSERT_TRUE(WaitUntil([&] { return window_->user_field_names().size() == 4; }, 10000));
  const std::vector<std::string> names = window_->user_field_names();
  // The digit before the colon comes from the Ui attribute, read as hexadecimal with its prefix:
  // 0x09 and 0x9 both give 9, 0x1 gives 1, while a bare 9 gives 0 and so does not make Room
  // mandatory.
  EXPECT_EQ(names[0].substr(0, 2), "9:");
  EXPECT_EQ(names[1].substr(0, 2), "9:");
  EXPECT_EQ(names[2].substr(0, 2), "1:");
  EXPECT_EQ(names[3].substr(0, 2), "0:");
  const auto set = [&](const std::string& name, const wxVariant& value) {
    // ChangePropertyValue acts like an edit by the user and sends the change event, which
    // SetPropertyValue would not do; the button state depends on that event.
    grid->ChangePropertyValue(wxString::FromUTF8(name), value);
    kelo::ui::testing::Settle();
    return window_->ok_button()->IsEnabled();
  };
  struct Step {
    std::string name;
    wxVariant value;
    bool ok;
  };
  // The steps build on each other. OK first comes on when Tray becomes 2 ("B"), goes off at 0 (the
  // "-" entry), and on again at 1 ("A"). Setting Produktfreigabe back to 0 turns it off although
  // all else is filled, and 2 restores it.
  const std::vector<Step> steps{
      {"9:Prozessbeurteilung", wxVariant(1L), false}, {"9:Produktfreigabe", wxVariant(1L), false},
      {names[0], wxVariant("B-17"), false},            {names[1], wxVariant(2L), true},
      {names[1], wxVariant(0L), false},                {names[1], wxVariant(1L), true},
      {"9:Produktfreigabe", wxVariant(0L), false},     {"9:Produktfreigabe", wxVariant(2L), true},
  };
  for (const Step& step : steps) EXPECT_EQ(set(step.name, step.value), step.ok) << step.name;
  EXPECT_TRUE(kelo::ui::testing::Screenshot(window_, "release_window_process_page"));
}

// The last user in the settings is "Berg, Anna", which fits both U1 and U2. The list keeps both
// entries instead of merging them, and the selection is index 1, the one that arrived later.
TEST_F(ReleaseDialogTest, UsersOfOneNameAreBothListedAndTheLaterIsChosen) {
  MakeDatabases("");
  Open("W0", "passed");
  EXPECT_EQ(window_->grid()->GetPropertyValueAsString("Result"), "passed");
  for (const char* id : {"U1", "U2", "U3"}) {
    const std::string first = std::string(id) == "U3" ? "Carl" : "Anna";
    // Property 5 is the surname and 4 the first name, so U1 is listed as "Berg, Anna" and U3 as
    // "Berg, Carl".
    Reply(std::string("[0BBA$(") + id + ")$1]",
          "<KeloStorage Class=\"{85C97C85-9B19-4DE6-8C68-FC1E1A5F3173}\" Name=\"" + std::string(id) +
              "\"><KeloProperty Id=\"4\" Value=\"" + first + "\"/><KeloProperty Id=\"5\" Value=\"Berg\"/>"
              "</KeloStorage>");
  }
  wxComboBox* users = window_->user_list();
  ASSERT_TRUE(WaitUntil([&] { return users->GetCount() == 3; }, 10000));
  EXPECT_EQ(users->GetString(0), "Berg, Anna");
  EXPECT_EQ(users->GetString(1), "Berg, Anna");
  EXPECT_EQ(users->GetSelection(), 1);
}

// The doubled quotes are SQL escapes, and the database holds InstrID='3', the Scissors. The text
// behind the closing tag must not keep the load from being read.
constexpr char kPackedLoad[] =
    "<OrlanData><ReleaseJob><InstData><Instrument InstrID=''3'' fkInstrParent=''0''/></InstData></ReleaseJob>"
    "</OrlanData>trailing";

// Follows one load from the database through scan mode and back. Two identical loads wait for
// device 7, yet only the first is taken, so Scissors appears once.
TEST_F(ReleaseDialogTest, LoadIsAssembledFromThePackedLoadAndScans) {
  MakeDatabases(std::string("INSERT INTO tblLoad VALUES (21, 7, 0, 0, '") + kPackedLoad +
                "'), (22, 7, 0, 0, '" + kPackedLoad + "');");
  Open("W1");
  ASSERT_TRUE(window_->has_load_lists());
  EXPECT_TRUE(dialogs_.texts.empty());
  EXPECT_EQ(window_->GetTitle(), "Kelo Instruments Release - Database connected");
  CPackTreeList& choice = *window_->choice_list();
  CPackTreeList& load = *window_->load_list();
  // Scissors is missing here because the packed load has already moved it, and Clamp because it is
  // offered only as part of Set.
  EXPECT_EQ(Names(choice), (std::vector<std::string>{"  ", "Sets", "Set", "Template tray", "Single instruments",
                                                     "Hook"}));
  EXPECT_EQ(Names(load), std::vector<std::string>{"Scissors"});
  EXPECT_TRUE(window_->packed_load().marked);
  // Load 21 is marked with -1 and 22 keeps its 0, so the second load is still there for a later
  // release.
  EXPECT_EQ(Shell("SELECT LoadID, LoadAssignedProcess FROM tblLoad;"), "21|-1\n22|0\n");
  EXPECT_TRUE(kelo::ui::testing::Screenshot(window_, "release_window_load_lists"));

  ASSERT_TRUE(kelo::ui::testing::ClickOn(window_->scan_button()));
  ASSERT_TRUE(WaitUntil([&] { return window_->scanning(); }, 10000));
  EXPECT_EQ(window_->filter()->GetString(0), kScanFilterText);
  EXPECT_EQ(window_->notebook()->GetPageText(0), "Scanning");
  EXPECT_TRUE(window_->scan_field()->IsEnabled());
  EXPECT_EQ(window_->scan_button()->GetLabel(), "Scan OFF");
  EXPECT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == window_->scan_field(); }, 10000));

  // A template's scan id asks for a quantity and keeps it offered.
  Scan("TRAY4");
  EXPECT_EQ(quantity_asked_, 1);
  // Kind T does the same; kind C goes in once and leaves the offer.
  controller::Code128 code;
  // The middle number is the instrument id, 4 for Template tray. In a pair the id comes last, as 5
  // for Hook below.
  code.MakeTriple(1, 4, 9);
  Scan(std::string(code.digit_text()));
  EXPECT_EQ(quantity_asked_, 2);
  code.MakePair('C', 1, 5);
  Scan(std::string(code.digit_text()));
  // An unknown code only empties the field: no entry is added and, as checked below, no box
  // appears.
  Scan("nothing known");
  quantity_ = -1;
  Scan("TRAY4");
  // Scissors comes from the packed load, two trays from the scan id and two more from the T code,
  // then one Hook. The last TRAY4 is answered with -1 and adds none, so four trays remain.
  EXPECT_EQ(Names(load), (std::vector<std::string>{"Scissors", "Template tray", "Template tray", "Template tray",
                                                   "Template tray", "Hook"}));
  EXPECT_FALSE(Names(choice).back() == "Hook");
  EXPECT_TRUE(dialogs_.texts.empty());
  EXPECT_TRUE(kelo::ui::testing::Screenshot(window_, "release_window_scanning"));

  ASSERT_TRUE(kelo::ui::testing::ClickOn(window_->scan_button()));
  ASSERT_TRUE(WaitUntil([&] { return !window_->scanning(); }, 10000));
  EXPECT_EQ(window_->filter()->GetStringSelection(), "All");
  // Leaving scan mode gives the page its title back, the "Washer 1" that Open put into the job.
  EXPECT_EQ(window_->notebook()->GetPageText(0), "Washer 1");
  EXPECT_FALSE(window_->scan_field()->IsEnabled());
}

// Takes each code through a label and back: the digits decoded from the label must equal those
// encoded before they are scanned, so a reading error is told apart from a wrong lookup.
TEST_F(ReleaseDialogTest, PrintedLabelsScanIntoTheLoad) {
  MakeDatabases("");
  Open("W1");
  ASSERT_TRUE(kelo::ui::testing::ClickOn(window_->scan_button()));
  ASSERT_TRUE(WaitUntil([&] { return window_->scanning(); }, 10000));
  controller::Code128 code;
  struct Case {
    std::string digits;
    std::string stem;
  };
  // One encoder serves all three cases, so the digits are copied into a string before the next
  // Make call replaces them.
  code.MakePair('C', 2, 1);
  const Case container{std::string(code.digit_text()), "release_label_c"};
  code.MakePair('I', 2, 5);
  const Case instrument{std::string(code.digit_text()), "release_label_i"};
  code.MakeTriple(2, 4, 17);
  const Case template_label{std::string(code.digit_text()), "release_label_t"};
  for (const Case& label : {container, instrument, template_label}) {
    const std::string decoded = testing::DecodedLabel(label.digits, label.stem);
    ASSERT_EQ(decoded, label.digits) << label.stem;
    Scan(decoded);
  }
  // Set and hook once and gone from the offer; the template by its quantity.
  EXPECT_EQ(Names(*window_->load_list()),
            (std::vector<std::string>{"Set", "Clamp", "Hook", "Template tray", "Template tray"}));
  EXPECT_EQ(quantity_asked_, 1);
  EXPECT_EQ(Names(*window_->choice_list()),
            (std::vector<std::string>{"  ", "Sets", "Template tray", "Instruments", "Scissors"}));
}

TEST_F(ReleaseDialogTest, DoubleClicksMoveSinglesAndCopyTemplates) {
  MakeDatabases("");
  Open("W1");
  CPackTreeList& choice = *window_->choice_list();
  CPackTreeList& load = *window_->load_list();
  // The assertion leaves only this lambda, so a missing item is reported and the test goes on to
  // its next check.
  const auto double_click = [&](CPackTreeList& list, const std::string& name) {
    wxTreeListItem item;
    for (const wxTreeListItem each : list.Items())
      if (list.GetItemText(each).utf8_string() == name) item = each;
    ASSERT_TRUE(item.IsOk()) << name;
    wxDataViewCtrl* view = list.GetDataView();
    const wxRect cell = view->GetItemRect(wxDataViewItem(item.GetID()), view->GetColumn(0));
    wxUIActionSimulator mouse;
    // GetItemRect answers in coordinates of the view's main window, while the simulator needs
    // screen coordinates. The point lies 40 pixels into the cell at half its height.
    mouse.MouseMove(view->GetMainWindow()->ClientToScreen(wxPoint(cell.x + 40, cell.y + cell.height / 2)));
    kelo::ui::testing::Settle();
    mouse.MouseDblClick();
    kelo::ui::testing::Settle();
  };
  struct Step {
    bool in_choice;
    std::string item;
    long quantity;
    std::vector<std::string> load;
  };
  // Each step names the whole load expected after it: Scissors moves over, the tray is copied
  // twice, a quantity of 0 changes nothing, and a double click in the load takes Scissors out
  // again.
  const std::vector<Step> steps{
      {true, "Scissors", 1, {"Scissors"}},
      {true, "Template tray", 2, {"Scissors", "Template tray", "Template tray"}},
      {true, "Template tray", 0, {"Scissors", "Template tray", "Template tray"}},
      {false, "Scissors", 1, {"Template tray", "Template tray"}},
  };
  for (const Step& step : steps) {
    // Set before the click, because the quantity is read while the click is handled.
    quantity_ = step.quantity;
    double_click(step.in_choice ? choice : load, step.item);
    EXPECT_TRUE(WaitUntil([&] { return Names(load) == step.load; }, 10000)) << step.item;
  }
  // The single is offered again, the template never left.
  EXPECT_EQ(Names(choice), (std::vector<std::string>{"  ", "Sets", "Set", "Template tray", "Single instruments",
                                                     "Hook", "Scissors"}));
}

// The XML breaks off with its elements still open. The user gets exactly one message, the load
// list stays empty, and the row keeps 0, so the load is not used up by the failed attempt.
TEST_F(ReleaseDialogTest, UnreadableLoadIsToldAndLeftUnmarked) {
  MakeDatabases("INSERT INTO tblLoad VALUES (31, 7, 0, 0, '<OrlanData><ReleaseJob><InstData>');");
  Open("W1");
  EXPECT_EQ(dialogs_.texts, std::vector<std::string>{"Error parsing XML load data."});
  EXPECT_FALSE(window_->packed_load().marked);
  EXPECT_EQ(Names(*window_->load_list()), std::vector<std::string>{});
  EXPECT_EQ(Shell("SELECT LoadAssignedProcess FROM tblLoad;"), "0\n");
}

}  // namespace
}  // namespace kelo::release
