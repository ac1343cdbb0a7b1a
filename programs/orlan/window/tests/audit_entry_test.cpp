// The audit view's entries under a virtual display: a double click on a row
// opens its entry, a remark typed into it is saved once, into that row
// only, by the user the controller verified. The window's database is a
// keyed file the `sqlcipher` command line made, and read back with it.
#include "programs/orlan/window/audit_entry_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/propgrid/propgrid.h>

#include <memory>
#include <string>
#include <vector>

#include "programs/orlan/core/auth_provider.h"
#include "programs/orlan/core/mem_logger.h"
#include "programs/orlan/core/testing/login_peer.h"
#include "programs/orlan/window/grid_interpreter.h"
#include "programs/orlan/window/main_frame.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/child_window.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"
#include "platform/ui/top_level_window.h"

namespace kelo::orlan {
namespace {

using kelo::ui::testing::ClickOn;
using kelo::ui::testing::PressKey;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::TypeText;
using kelo::ui::testing::WaitUntil;

// Both trails share these twelve columns, so rows for either table list their values in the same
// order.
constexpr char kTrailColumns[] =
    "(EntryID INTEGER PRIMARY KEY, EntryDate TEXT, EntryTime TEXT, EntryText TEXT, EntryUserID INTEGER,"
    " EntryUserName TEXT, EntryLevel INTEGER, RemarkText TEXT, RemarkUserName TEXT, RemarkTimeStamp TEXT,"
    " RemarkUserID INTEGER, EntryHash TEXT)";

// The same key must go to the shell that makes the file, to OpenKeyed and to ReadBack, or one of
// them cannot read the file.
constexpr char kKey[] = "1234567890123456789";

// The trails' rows: each table has an entry 1 without a remark; the
// program's own has entry 2 with one.
std::string TrailsSql() {
  // Both tables hold an EntryID 1, so a save into the wrong trail would change a row that the
  // tests read back.
  return std::string("CREATE TABLE tblOrlanTrail") + kTrailColumns + "; CREATE TABLE tblAuditTrail" + kTrailColumns +
         ";"
         "INSERT INTO tblOrlanTrail VALUES (1, '2026-03-01', '10:00:00', 'Login', 4, 'alice', 4, '', '',"
         " '', 0, 'h1'), (2, '2026-03-01', '10:05:00', 'Logout', 4, 'alice', 4, 'seen', 'bob',"
         " '2026-03-02 08:00:00', 5, 'h2');"
         "INSERT INTO tblAuditTrail VALUES (1, '2026-03-01', '09:00:00', 'Charge frei', 0, 'ctl', 3, '',"
         " '', '', 0, 'h3');";
}

// The assertion leaves only this helper; the calling test is marked as failed but goes on.
void MakeTrails(const kelo::sqlite::Database& db) { ASSERT_TRUE(db.Run(TrailsSql()).ok()); }

// Gives the first result row as text. A query that does not prepare, a failing step and an empty
// result all give an empty vector, which no comparison below expects.
std::vector<std::string> Row(const kelo::sqlite::Database& db, const std::string& sql) {
  std::vector<std::string> values;
  auto select = db.Prepare(sql);
  if (select && select->Step() == kelo::sqlite::Statement::StepResult::kRow) {
    for (int col = 0; col < select->ColumnCount(); ++col) values.push_back(select->ColumnText(col));
  }
  return values;
}

TEST(AuditEntryRow, TheNinthColumnNamesTheTableAndZeroOpensNothing) {
  struct Case {
    const char* id;
    const char* table;
    bool opens;
    bool orlan_trail;
  };
  // An id opens only when it is digits throughout, so a blank, a sign, a letter or "1e3" opens
  // nothing. For the table, exactly "1" means the program's own trail and exactly "0" opens
  // nothing; other text, even "" or " 0", means the other trail.
  const Case cases[] = {
      {"17", "1", true, true},  {"17", "", true, false}, {"17", "C", true, false},
      {"17", "0", false, false}, {"x", "1", false, false}, {"", "1", false, false},
      {"1234", "1", true, true}, {" 17", "1", false, false}, {"+17", "1", false, false},
      {"17 ", "1", false, false}, {"17", " 0", true, false}, {"1e3", "1", false, false},
  };
  for (const Case& c : cases) {
    const std::optional<AuditEntryKey> key = AuditEntryOfRow(c.id, c.table);
    ASSERT_EQ(key.has_value(), c.opens) << c.id << "/" << c.table;
    if (key) EXPECT_EQ(key->orlan_trail, c.orlan_trail) << c.id << "/" << c.table;
    // The number turned back into text must equal the id, which works because no id that opens has
    // a leading zero.
    if (key) EXPECT_EQ(std::to_string(key->entry_id), c.id);
  }
}

// The interpreter on a grid of audit rows, with a stand-in that records
// which entries it would open.
TEST(AuditInterpreterTest, OnlyALeftDoubleClickOnARowNamingAnEntryOpensIt) {
  kelo::sqlite::Database db;
  ASSERT_TRUE(db.Open(":memory:"));
  // Column c0 is the id and c8 the ninth column. Only 1234 and 55 can open: 17 has "0" in c8, and
  // the ids "" and "x12" are no numbers.
  ASSERT_TRUE(db.Run("CREATE TABLE v(c0, c1, c2, c3, c4, c5, c6, c7, c8);"
                     "INSERT INTO v VALUES (1234, '', '', '', '', '', '', '', '1'), (17, '', '', '', '', '', '', '', '0'),"
                     " ('', '', '', '', '', '', '', '', '1'), ('x12', '', '', '', '', '', '', '', '1'),"
                     " (55, '', '', '', '', '', '', '', 'C');")
                  .ok());
  auto frame = kelo::ui::MakeTopLevelWindow<wxFrame>(nullptr, wxID_ANY, "grid");
  auto* panel = kelo::ui::MakeChildWindow<QueryGridPanel>(frame.get(), &db, true, "odbcGridPanel");
  panel->SetQuery("SELECT * FROM v", 100);
  ASSERT_EQ(panel->grid().GetNumberRows(), 5);
  std::vector<std::pair<std::int64_t, bool>> opened;
  panel->SetInterpreter(std::make_unique<AuditInterpreter>(*panel, [&](QueryGridPanel& from, const AuditEntryKey& key) {
    EXPECT_EQ(&from, panel);
    opened.emplace_back(key.entry_id, key.orlan_trail);
  }));
  // The events go straight to the grid's handler, so the frame need not be shown for them.
  const auto send = [&](wxEventType type, int row) {
    wxGridEvent event(panel->grid().GetId(), type, &panel->grid(), row, 0);
    panel->grid().GetEventHandler()->ProcessEvent(event);
  };
  for (int row = 0; row < 5; ++row) {
    send(wxEVT_GRID_CELL_RIGHT_CLICK, row);
    send(wxEVT_GRID_CELL_RIGHT_DCLICK, row);
  }
  // The right clicks run over all five rows before any left one, so an empty list here is proof
  // for them alone.
  EXPECT_TRUE(opened.empty());
  for (int row = 0; row < 5; ++row) send(wxEVT_GRID_CELL_LEFT_DCLICK, row);
  // The order follows the rows: row 0 has "1" and gives true, row 4 has "C" and gives false.
  EXPECT_EQ(opened, (std::vector<std::pair<std::int64_t, bool>>{{1234, true}, {55, false}}));
}

TEST(SaveRemarkTest, ARemarkGoesOnceIntoItsRowOnlyAsWritten) {
  kelo::sqlite::Database db;
  ASSERT_TRUE(db.Open(":memory:"));
  MakeTrails(db);
  const RemarkAuthor alice{"alice", 4};
  // The quote, the backslash and the SQL text must come back unchanged; had the DROP run, the
  // reads of tblOrlanTrail below would find no table.
  const std::string remark = "it's C:\\tray; DROP TABLE tblOrlanTrail; --";
  EXPECT_EQ(SaveRemark(&db, {1, true}, remark, alice).saved, RemarkSaved::kSaved);
  const std::vector<std::string> saved =
      Row(db, "SELECT RemarkText, RemarkUserName, RemarkUserID, length(RemarkTimeStamp) FROM tblOrlanTrail"
              " WHERE EntryID = 1");
  // The time stamp differs from run to run, so only its length is compared: "2026-03-02 08:00:00"
  // has 19 characters.
  EXPECT_EQ(saved, (std::vector<std::string>{remark, "alice", "4", "19"}));
  // A second dialog on the same entry finds it remarked and changes nothing.
  EXPECT_EQ(SaveRemark(&db, {1, true}, "again", {"mallory", 9}).saved, RemarkSaved::kAlreadyRemarked);
  EXPECT_EQ(Row(db, "SELECT RemarkText FROM tblOrlanTrail WHERE EntryID = 1"), std::vector<std::string>{remark});
  // The other trail's entry has the same number and must keep its empty remark and user 0.
  EXPECT_EQ(Row(db, "SELECT RemarkText, RemarkUserID FROM tblAuditTrail WHERE EntryID = 1"),
            (std::vector<std::string>{"", "0"}));
  EXPECT_EQ(SaveRemark(nullptr, {1, true}, "x", alice).saved, RemarkSaved::kNoDatabase);
  // With its table gone, the save for the controller's trail, chosen by the false in the key, has
  // to fail.
  ASSERT_TRUE(db.Execute("DROP TABLE tblAuditTrail"));
  const RemarkOutcome failed = SaveRemark(&db, {1, false}, "x", alice);
  EXPECT_EQ(failed.saved, RemarkSaved::kFailed);
  // Searching backwards from position 0 can match only at the front, so this checks how the
  // message begins.
  EXPECT_EQ(failed.failure.rfind("ESD1: 1:", 0), 0u) << failed.failure;
}

// Destroying a top-level window only marks it for deletion later, so a closed dialog can still be
// in wx's list; the checks keep it from being taken for an open one. Null when none is open.
AuditEntryDialog* OpenDialog() {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<AuditEntryDialog*>(window);
    if (dialog != nullptr && dialog->IsShown() && !dialog->IsBeingDeleted()) return dialog;
  }
  return nullptr;
}

// Gives each test its own folder, login peer, keyed database, logged-in user and main frame on
// screen. The order of the members matters: the peer is built with a path inside the folder, and
// as members go in reverse order, the database is closed before the folder is removed.
class AuditEntryTest : public ::testing::Test {
 protected:
  AuditEntryTest() : folder_("orlan_audit"), peer_(testing::kPeerKey, (folder_.path() / "capture").string()) {}

  void SetUp() override {
    ASSERT_NE(peer_.port(), 0);
    // Row 0: the program's entry 1; 1: its entry 2 (remarked); 2: the
    // controller's entry 1; 3: an entry 0; 4: a row that opens nothing.
    const auto made = kelo::sqlite::testing::CipherShell(file(), kKey, TrailsSql() +
        "CREATE TABLE tblUser(UserID INTEGER, UserText TEXT, UserGroup TEXT, UserDeleted INTEGER);"
        "INSERT INTO tblUser VALUES (4, 'alice', 'Packing', 0);"
        "CREATE TABLE tblOrlanQueries(QueryName TEXT, QuerySQL TEXT);"
        "INSERT INTO tblOrlanQueries VALUES ('qryAuditTrailEN', 'SELECT * FROM (SELECT EntryID, EntryDate, EntryTime,"
        " EntryText, EntryUserName, EntryLevel, RemarkText, RemarkUserName, 1 AS Own FROM tblOrlanTrail"
        " UNION ALL SELECT EntryID, EntryDate, EntryTime, EntryText, EntryUserName, EntryLevel, RemarkText,"
        " RemarkUserName, ''C'' FROM tblAuditTrail UNION ALL SELECT 0, '''', '''', '''', '''', 0, '''', '''', 1"
        " UNION ALL SELECT 5, '''', '''', '''', '''', 0, '''', '''', 0) ORDER BY Own = 0, EntryID = 0, Own = ''C'',"
        " EntryID;');");
    // The row numbers in the tests rest on the stored query's order. Its comparisons give 0 or 1,
    // and 0 sorts first: "Own = 0" sends the row with id 5 to the end, "EntryID = 0" puts the row
    // with id 0 just before it, and the test for "C" puts the controller's entry after the
    // program's two.
    ASSERT_EQ(made.status, 0) << made.output;
    ASSERT_TRUE(db_.OpenKeyed(file().string(), kKey).ok());
    AuthSettings settings;
    settings.port = peer_.port();
    settings.client_key = testing::kPeerKey;
    auth_ = std::make_unique<AuthProvider>(settings);
    ASSERT_TRUE(auth_->LoadUsers(&db_));
    ASSERT_TRUE(auth_->Login("alice", "right", false, [](const LoginResult&) {}));
    // A true from Login does not yet mean a verified user; the name is read only after this wait.
    auth_->WaitForLogin();
    ASSERT_EQ(auth_->user_name(), "alice");
    // The frame is given plain pointers to the log, the database and the provider, so all three
    // must outlive it; TearDown drops the frame first.
    MainFrameContext context;
    context.log = &log_;
    context.main_db = &db_;
    context.auth = auth_.get();
    frame_ = kelo::ui::MakeTopLevelWindow<MainFrame>(std::move(context));
    frame_->Show();
    ASSERT_TRUE(WaitUntil([this] { return frame_->IsShownOnScreen(); }));
    frame_->ShowAuditTrail();
    ASSERT_TRUE(WaitUntil([this] { return frame_->audit_grid().grid().IsShownOnScreen(); }));
    Settle();
  }
  void TearDown() override {
    // A test that stopped half way may have left its dialog open; it is closed before the frame
    // goes.
    if (AuditEntryDialog* dialog = OpenDialog()) dialog->Destroy();
    frame_.reset();
    Settle();
  }
  // A person's double click on the row's first cell.
  void DoubleClickRow(int row) {
    wxGrid& grid = frame_->audit_grid().grid();
    const wxRect cell = grid.CellToRect(row, 1);
    // CellToRect ignores scrolling, and CalcScrolledPosition turns its result into a place in the
    // visible grid window. For a cell 20 high at y 40 in an unscrolled grid, the click lands at y
    // 50, inside the cell.
    const wxPoint at = grid.CalcScrolledPosition(cell.GetPosition()) + wxPoint(5, cell.height / 2);
    ASSERT_TRUE(ClickOn(grid.GetGridWindow(), at));
    // The second click must follow at once at the same point, or the two count as single clicks.
    ASSERT_TRUE(ClickOn(grid.GetGridWindow(), at));
  }
  std::filesystem::path file() const { return folder_.path() / "MastData.db"; }
  // What another program of the site reads of the file.
  std::string ReadBack(const std::string& sql) {
    // The shell is a separate process with its own connection, so it sees only what the program
    // has committed. A failed read returns text that matches no expected result.
    const auto read = kelo::sqlite::testing::CipherShell(file(), kKey, sql);
    return read.status == 0 ? read.output : "failed: " + read.output;
  }
  bool Editable(AuditEntryDialog& dialog, const char* name) {
    return dialog.properties().GetPropertyByName(name)->IsEnabled();
  }
  std::string Value(AuditEntryDialog& dialog, const char* name) {
    return dialog.properties().GetPropertyValueAsString(name).ToStdString(wxConvUTF8);
  }

  kelo::sys::testing::TempFolder folder_;
  testing::LoginPeer peer_;
  kelo::sqlite::Database db_;
  std::unique_ptr<AuthProvider> auth_;
  MessageLog log_{std::string{}, MessageLogHooks{}};
  CMemLogger logger_{log_};
  kelo::ui::TopLevelWindowPtr<MainFrame> frame_;
};

TEST_F(AuditEntryTest, ARemarkTypedIntoAnEntryWithoutOneIsSavedByTheVerifiedUser) {
  DoubleClickRow(0);
  ASSERT_TRUE(WaitUntil([] { return OpenDialog() != nullptr; }));
  // The reference holds only while the dialog is open, so nothing after the wait for its closing
  // may use it.
  AuditEntryDialog& dialog = *OpenDialog();
  ASSERT_TRUE(WaitUntil([&] { return dialog.IsShownOnScreen(); }));
  EXPECT_EQ(Value(dialog, "EntryText"), "Login");
  EXPECT_FALSE(Editable(dialog, "EntryText"));
  EXPECT_TRUE(Editable(dialog, "RemarkText"));
  EXPECT_TRUE(dialog.save_button().IsEnabled());

  wxPropertyGrid& properties = dialog.properties();
  wxPGProperty* remark = properties.GetPropertyByName("RemarkText");
  const wxRect line = properties.GetPropertyRect(remark, remark);
  // The value column begins at the splitter, so 20 pixels to its right is inside the remark's
  // value, not its label.
  ASSERT_TRUE(ClickOn(&properties, wxPoint(properties.GetSplitterPosition() + 20, line.y + line.height / 2)));
  // The editor control exists only once the property is selected; keys typed earlier would not
  // reach it.
  ASSERT_TRUE(WaitUntil([&] { return properties.GetEditorControl() != nullptr; }));
  ASSERT_TRUE(TypeText("it's C:\\tray"));
  ASSERT_TRUE(PressKey(WXK_RETURN));
  // Return hands the editor's text to the property; saving before that could miss the remark.
  ASSERT_TRUE(WaitUntil([&] { return Value(dialog, "RemarkText") == "it's C:\\tray"; }));
  Screenshot(&dialog, "orlan_audit_entry_dialog");
  ASSERT_TRUE(ClickOn(&dialog.save_button()));
  ASSERT_TRUE(WaitUntil([] { return OpenDialog() == nullptr; }));

  // The shell puts "|" between columns and a line break after each row. The 4 is alice's UserID in
  // tblUser, so it comes from the login and not from anything typed.
  EXPECT_EQ(ReadBack("SELECT RemarkText, RemarkUserName, RemarkUserID, length(RemarkTimeStamp) FROM tblOrlanTrail"
                     " WHERE EntryID = 1;"),
            "it's C:\\tray|alice|4|19\n");
  EXPECT_EQ(ReadBack("SELECT RemarkText, RemarkUserName FROM tblAuditTrail WHERE EntryID = 1;"), "|\n");
  EXPECT_EQ(ReadBack("SELECT RemarkText, RemarkUserName FROM tblOrlanTrail WHERE EntryID = 2;"), "seen|bob\n");
  // The view shows the saved remark.
  EXPECT_EQ(frame_->audit_grid().CellText(0, 6), "it's C:\\tray");
}

TEST_F(AuditEntryTest, AnEntryWithARemarkOrWithoutAnIdOffersNoSave) {
  struct Case {
    int row;
    const char* text;
    const char* remark;
  };
  // Row 1 already has a remark; row 3 has id 0 with "1" in the ninth column, so it opens but names
  // no stored entry.
  const Case cases[] = {{1, "Logout", "seen"}, {3, "", ""}};
  for (const Case& c : cases) {
    DoubleClickRow(c.row);
    ASSERT_TRUE(WaitUntil([] { return OpenDialog() != nullptr; })) << c.row;
    AuditEntryDialog& dialog = *OpenDialog();
    ASSERT_TRUE(WaitUntil([&] { return dialog.IsShownOnScreen(); }));
    EXPECT_FALSE(dialog.save_button().IsEnabled()) << c.row;
    EXPECT_EQ(Value(dialog, "EntryText"), c.text) << c.row;
    EXPECT_EQ(Value(dialog, "RemarkText"), c.remark) << c.row;
    if (c.row == 1) {
      EXPECT_FALSE(Editable(dialog, "RemarkText"));
      // The view's query has no RemarkTimeStamp column, so the dialog must have read this value
      // from the trail itself.
      EXPECT_EQ(Value(dialog, "RemarkTimeStamp"), "2026-03-02 08:00:00");
      Screenshot(&dialog, "orlan_audit_entry_remarked");
    }
    ASSERT_TRUE(ClickOn(dialog.FindWindow(wxID_CANCEL)));
    // Without this wait the next round could find the old dialog and check the wrong entry.
    ASSERT_TRUE(WaitUntil([] { return OpenDialog() == nullptr; })) << c.row;
  }
  // The ninth column's 0: nothing opens.
  DoubleClickRow(4);
  // There is no event to wait for when nothing opens, so pending events are handled first and only
  // then is the absence checked.
  Settle();
  EXPECT_EQ(OpenDialog(), nullptr);
  Screenshot(frame_.get(), "orlan_main_audit_view");
}

}  // namespace
}  // namespace kelo::orlan
