// The editor's two grids under a virtual display, clicked and typed into
// as a person would; boxes and file choices answered by the test's dialog
// provider.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/dnd.h>
#include <wx/frame.h>
#include <wx/mstream.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "programs/orlan/core/testing/login_peer.h"
#include "programs/orlan/instruments/editor_actions.h"
#include "programs/orlan/instruments/instrument_custom_prop_grid.h"
#include "programs/orlan/instruments/instrument_prop_grid.h"
#include "kits/companion/data/schema.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "platform/ui/child_window.h"
#include "platform/ui/testing/answering_dialogs.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"
#include "platform/ui/top_level_window.h"

namespace kelo::orlan::instruments {
namespace {

namespace fs = std::filesystem;
using kelo::ui::testing::ClickOn;
using kelo::ui::testing::PressKey;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::TypeText;
using kelo::ui::testing::WaitUntil;

// Stands in for the editor around the grids. The status holds the last call's text and colour,
// while shown ids and pictures pile up in call order; save_enabled stays true once set.
struct RecordingOwner : GridOwner {
  void EnableSave() override { save_enabled = true; }
  void ShowStatus(const std::string& text, const std::string& colour) override {
    status = text;
    status_colour = colour;
  }
  void ShowInstrument(std::int64_t id) override { shown.push_back(id); }
  void ShowPicture(const std::string& path) override { pictures.push_back(path); }
  bool save_enabled = false;
  std::string status;
  std::string status_colour;
  std::vector<std::int64_t> shown;
  std::vector<std::string> pictures;
};

// Answers each file request with the next path of the queue, so a test lists its choices in the
// order it will click; an empty queue answers with no file.
struct ChoosingDialogs : kelo::ui::testing::CAnsweringDialogs {
  std::optional<std::string> ChooseFile(const kelo::ui::FileRequest&) override {
    if (files.empty()) return std::nullopt;
    std::string next = files.front();
    files.pop_front();
    return next;
  }
  std::deque<std::string> files;
};

// Gives each test a folder, a real database file in it, a store over that file and, after Open(),
// both grids in one frame. The grids report to the recording members below, which the tests
// compare at the end.
class InstrumentGridsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests running side by side out of each other's
    // folders; what an earlier run may have left under the same name is removed first.
    root_ = fs::temp_directory_path() / ("kelo_grids_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "images");
    ASSERT_TRUE(db_.Open((root_ / "MastData.db").string()));
    ASSERT_TRUE(kelo::controller::data::ApplySchema(db_, "MastData.db").ok());
    // Record 1 is an individual instrument with one document whose folder does not exist; record 2
    // is a collective one (state 4, count 10). The tests count on these ids: the next instrument
    // gets 3, and the document row has id 1.
    ASSERT_TRUE(db_.Run("INSERT INTO tblInstrCritDomain (InstrCritID, InstrCritText) VALUES (0, 'none'), (1, 'low');"
                        "INSERT INTO tblInstrPackageDomain VALUES (0, 'no packaging'), (1, 'tray'), (2, 'box');"
                        "INSERT INTO tblInstrStatDomain (InstrStatID, InstrStatText) VALUES (0, 'ready'), "
                        "(1, 'used'), (2, 'clean'), (3, 'sterile'), (4, 'collective');"
                        "INSERT INTO tblExtInstrStatusDomain (InstrExtStatID, InstrExtStatText) VALUES (0, 'home'), "
                        "(1, 'lent');"
                        "INSERT INTO tblInstruments (InstrID, InstrName, InstrScanID, InstrSerial, fkInstrStatID, "
                        "InstrIsTemplate, InstrHasChildren, InstrActProc, InstrCount) VALUES "
                        "(1, 'Scissors', 'S-1', 'SN', 2, 0, 0, 3, 1), (2, 'Swabs', '', '', 4, 1, 0, 0, 10);"
                        "INSERT INTO tblInstrFiles (fkIstrID, InstrFileName, InstrFilePath) VALUES "
                        "(1, 'manual.pdf', '/nowhere/');")
                    .ok());
    // The provider is set for the whole process and points into this fixture, so TearDown() must
    // take it back before dialogs_ goes.
    kelo::ui::SetDialogProvider(&dialogs_);
  }
  void TearDown() override {
    // The grids go first, while the store, the owner and the dialogs they use still stand. The
    // database is closed before its folder is deleted.
    frame_.reset();
    Settle();
    kelo::ui::SetDialogProvider(nullptr);
    db_.Close();
    fs::remove_all(root_);
  }

  GridChoices Choices() {
    // Read afresh at each Open(), so domain rows and icon settings that a test changes beforehand
    // reach the grid.
    return {store_.LoadDomain(Domain::kRiskClass), store_.LoadDomain(Domain::kPackaging),
            store_.LoadDomain(Domain::kState), store_.LoadDomain(Domain::kExternalState), choice_icons_};
  }
  // Both grids side by side, built for the mode and shown with the record.
  void Open(EditorMode mode, bool erp, std::int64_t id) {
    // Assigning also drops the frame of an earlier Open(); left_ and right_ are set anew right
    // after, since the old grids went with their parent.
    frame_ = kelo::ui::MakeTopLevelWindow<wxFrame>(nullptr, wxID_ANY, "editor", wxDefaultPosition, wxSize(900, 700));
    left_ = kelo::ui::MakeChildWindow<InstrumentPropGrid>(frame_.get(), mode, owner_, ImageFolders{root_ / "images", {}});
    // Documents saved or removed through this grid are audited as "anna". Its own messages go to
    // log_, those of the store to store_log_, so a test can tell which of the two spoke.
    right_ = kelo::ui::MakeChildWindow<InstrumentCustomPropGrid>(
        frame_.get(), mode, owner_, store_, [] { return Actor{"anna", 7}; },
        [this](int level, const std::string& text) { log_.emplace_back(level, text); });
    auto sizer = std::make_unique<wxBoxSizer>(wxHORIZONTAL);
    sizer->Add(left_, 1, wxEXPAND);
    sizer->Add(right_, 1, wxEXPAND);
    frame_->SetSizer(sizer.release());  // the frame owns its sizer
    // Build() comes before LoadInstrument(), which fills the properties that building made. Id 0
    // skips the loading and leaves the grids as built, the state of a new record.
    left_->Build(Choices(), erp);
    DetailsGridSettings settings;
    settings.user_field_captions = {"TKZ", "VAN", "Version"};
    settings.erp_active = erp;
    settings.data_folder = root_;
    settings.image_folders = {root_ / "images", {}};
    settings.open_document = [this](const std::string& path) { opened_.push_back(path); };
    right_->Build(settings);
    if (id != 0) {
      const auto row = store_.LoadInstrument(id);
      ASSERT_TRUE(row);
      left_->LoadInstrument(*row);
      right_->LoadInstrument(*row);
    }
    frame_->Show();
    frame_->Layout();
    // The helpers below send real clicks and keys, which need both grids laid out and on the
    // screen.
    ASSERT_TRUE(WaitUntil([this] { return left_->IsShownOnScreen() && right_->IsShownOnScreen(); }));
    Settle();
  }
  // Clicks into the value cell of the property, `dx` pixels into it.
  void ClickValue(wxPropertyGrid* grid, const char* name, int dx = 40) {
    wxPGProperty* property = grid->GetPropertyByName(name);
    ASSERT_NE(property, nullptr) << name;
    // Scrolled into view before the rectangle is taken, because a click can land only on a visible
    // row.
    grid->EnsureVisible(property);
    Settle();
    const wxRect rect = grid->GetPropertyRect(property, property);
    // The value column starts at the splitter: with the splitter at 200 and dx 40 the click goes
    // to x = 240, at half the row's height. CalcScrolledPosition() takes the scroll offset off, as
    // ClickOn() is given a point in the window.
    const wxPoint at = grid->CalcScrolledPosition(wxPoint(grid->GetSplitterPosition() + dx, rect.y + rect.height / 2));
    ASSERT_TRUE(ClickOn(grid, at)) << name;
    Settle();
  }
  void TypeInto(wxPropertyGrid* grid, const char* name, const std::string& text) {
    ClickValue(grid, name);
    // The keys go to whatever has the focus, so typing waits until the click has opened the cell's
    // editor. Return then commits the text to the property.
    ASSERT_TRUE(WaitUntil([grid] { return grid->GetEditorControl() != nullptr; })) << name;
    ASSERT_TRUE(TypeText(text));
    ASSERT_TRUE(PressKey(WXK_RETURN));
    Settle();
  }
  // Picks the next entry of a choice with the keyboard.
  void ChooseNext(wxPropertyGrid* grid, const char* name, int steps) {
    ClickValue(grid, name);
    ASSERT_TRUE(WaitUntil([grid] { return grid->GetEditorControl() != nullptr; })) << name;
    // Focus is put on the choice itself so that each Down key moves its selection by one entry.
    grid->GetEditorControl()->SetFocus();
    Settle();
    for (int i = 0; i < steps; ++i) ASSERT_TRUE(PressKey(WXK_DOWN));
    Settle();
  }
  void Tick(wxPropertyGrid* grid, const char* name) {
    const bool before = grid->GetPropertyValueAsBool(name);
    // The box is drawn at the cell's left edge.
    ClickValue(grid, name, 8);
    // The first click may do no more than select the row; a second one follows when the value has
    // not changed. Clicking twice regardless could switch the box back.
    if (grid->GetPropertyValueAsBool(name) == before) ClickValue(grid, name, 8);
    ASSERT_TRUE(WaitUntil([&] { return grid->GetPropertyValueAsBool(name) != before; })) << name;
  }
  bool Enabled(wxPropertyGrid* grid, const char* name) { return grid->GetPropertyByName(name)->IsEnabled(); }

  fs::path root_;
  kelo::sqlite::Database db_;
  std::vector<std::pair<int, std::string>> store_log_;
  // Takes the address of db_, which therefore stands above it. SetUp() opens the database later,
  // before the store is used.
  InstrumentStore store_{&db_, [this](int level, const std::string& text) { store_log_.emplace_back(level, text); }};
  RecordingOwner owner_;
  ChoosingDialogs dialogs_;
  std::vector<std::pair<int, std::string>> log_;
  std::vector<std::string> opened_;
  kelo::ui::TopLevelWindowPtr<wxFrame> frame_;
  // Owned by the frame as its child windows, like right_: both pointers are dead after
  // frame_.reset() until the next Open().
  InstrumentPropGrid* left_ = nullptr;
  ChoiceIconSource choice_icons_;
  InstrumentCustomPropGrid* right_ = nullptr;
};

TEST_F(InstrumentGridsTest, EachModeAndErpFlagEnablesWhatItMay) {
  // Each row names a mode, the ERP flag and a record, then whether five properties can be edited.
  // Editing record 1 with ERP on leaves just the picture open; editing without it locks the count
  // of record 1 but not that of the collective record 2.
  const struct {
    EditorMode mode;
    bool erp;
    std::int64_t id;
    bool name, collective, count, remark, picture;
    int menu;  // entries of a stored document's menu
  } cases[] = {
      {EditorMode::kView, false, 1, false, false, false, false, false, 1},
      {EditorMode::kCreate, false, 0, true, true, true, true, true, 3},
      {EditorMode::kCreate, true, 0, false, true, true, false, true, 3},
      {EditorMode::kCreateFromTemplate, false, 1, true, true, true, true, true, 3},
      {EditorMode::kEdit, false, 1, true, false, false, true, true, 3},
      {EditorMode::kEdit, true, 1, false, false, false, false, true, 3},
      {EditorMode::kEdit, false, 2, true, false, true, true, true, 3},
      {EditorMode::kDisplay, false, 1, false, false, false, false, false, 1},
      {EditorMode::kDisplay, true, 1, false, false, false, false, false, 1},
  };
  for (const auto& c : cases) {
    // Names the table row in a failure message: kCreate with ERP on and no record reads "1 erp id
    // 0".
    const std::string label = std::to_string(static_cast<int>(c.mode)) + (c.erp ? " erp" : "") + " id " +
                              std::to_string(c.id);
    Open(c.mode, c.erp, c.id);
    EXPECT_EQ(Enabled(left_, "InstrName"), c.name) << label;
    EXPECT_EQ(Enabled(left_, "InstrIsTemplate"), c.collective) << label;
    EXPECT_EQ(Enabled(left_, "InstrCount"), c.count) << label;
    EXPECT_EQ(Enabled(right_, "InstrRemark"), c.remark) << label;
    EXPECT_EQ(Enabled(right_, "InstrPicturePath"), c.picture) << label;
    // The clone switch exists in the template mode alone; in the others looking it up gives null.
    EXPECT_EQ(left_->GetPropertyByName(kCloneContents) != nullptr, c.mode == EditorMode::kCreateFromTemplate) << label;
    if (c.mode == EditorMode::kCreateFromTemplate) {
      // The template holds nothing to clone.
      EXPECT_FALSE(Enabled(left_, kCloneContents));
      EXPECT_FALSE(left_->GetPropertyValueAsBool(kCloneContents));
      // Record 1 has the serial "SN", which belongs to that one piece and must not pass to a copy.
      // Both ids are 0 because the new record is not stored yet, so the template's id must not be
      // taken for its own.
      EXPECT_EQ(left_->GetPropertyValueAsString("InstrSerial"), "");
      EXPECT_EQ(left_->instrument_id(), 0);
      EXPECT_EQ(right_->current_id(), 0);
    }
    const auto entries = right_->DocumentEntries();
    if (c.id == 1) {
      // One stored document and the empty entry that the grid keeps at the end for the next
      // choice. The stored one offers a menu, of one entry in the two reading modes and three
      // elsewhere; the empty entry and the file field inside an entry offer none.
      ASSERT_EQ(entries.size(), 2u) << label;
      EXPECT_EQ(right_->ContextMenuFor(*entries[0]).size(), static_cast<std::size_t>(c.menu)) << label;
      EXPECT_TRUE(right_->ContextMenuFor(*entries[1]).empty()) << label;
      EXPECT_TRUE(right_->ContextMenuFor(*entries[0]->file_field()).empty()) << label;
    }
    if (c.mode == EditorMode::kView || c.mode == EditorMode::kDisplay) {
      // Nothing takes a click.
      ClickValue(left_, "InstrName");
      EXPECT_EQ(left_->GetEditorControl(), nullptr) << label;
    }
    if (!c.erp && (c.mode == EditorMode::kCreate || c.mode == EditorMode::kEdit)) {
      EXPECT_TRUE(Screenshot(frame_.get(), "orlan_instrument_grids_mode" + std::to_string(static_cast<int>(c.mode))));
    }
    // The grids are built for one mode, so every row of the table starts from a new frame.
    frame_.reset();
    Settle();
  }
}

TEST_F(InstrumentGridsTest, PackagingAndTheCollectiveFlagKeepTheStatesInStep) {
  Open(EditorMode::kCreate, false, 0);
  // Ticking the flag moves the state to 4 and clears the external state, the process count and the
  // expiry date. The state is locked as well, so it cannot be moved away from 4 while the flag
  // stands.
  Tick(left_, "InstrIsTemplate");
  EXPECT_EQ(left_->GetPropertyValueAsLong("fkInstrStatID"), kCollectiveState);
  EXPECT_EQ(left_->GetPropertyValueAsLong("fkInstrExtStatID"), 0);
  EXPECT_EQ(left_->GetPropertyValueAsLong("InstrActProc"), 0);
  EXPECT_EQ(left_->GetPropertyValueAsString("InstrExpiryDate"), "");
  EXPECT_FALSE(Enabled(left_, "fkInstrStatID"));
  EXPECT_TRUE(owner_.save_enabled);
  // A packaging is never collective.
  ChooseNext(left_, "fkInstrPackage", 1);
  ASSERT_TRUE(WaitUntil([this] { return left_->GetPropertyValueAsLong("fkInstrPackage") == 1; }));
  EXPECT_FALSE(left_->GetPropertyValueAsBool("InstrIsTemplate"));
  EXPECT_FALSE(Enabled(left_, "InstrIsTemplate"));
  EXPECT_EQ(left_->GetPropertyValueAsLong("fkInstrStatID"), 0);
  EXPECT_TRUE(Enabled(left_, "fkInstrStatID"));
  // State 4 is reserved for collective instruments.
  ChooseNext(left_, "fkInstrStatID", 4);
  ASSERT_TRUE(WaitUntil([this] { return !dialogs_.texts.empty(); }));
  EXPECT_EQ(dialogs_.texts[0], "This state is reserved for collective instruments and cannot be set manually!");
  EXPECT_EQ(left_->GetPropertyValueAsLong("fkInstrStatID"), 0);
  const CollectedValues collected = left_->CollectValues();
  EXPECT_EQ(FindValue(collected.values, "InstrIsContainer"), "1");
  // A flag that is off is left out of the collected values instead of being written as "0",
  // whereas the packaging adds InstrIsContainer by itself.
  EXPECT_EQ(FindValue(collected.values, "InstrIsTemplate"), std::nullopt);
  EXPECT_EQ(FindValue(collected.values, "fkInstrStatID"), "0");
}

TEST_F(InstrumentGridsTest, ANameAndAScanCodeOfAtMost127CharactersPass) {
  Open(EditorMode::kCreate, false, 0);
  // A new record starts without a name, so the first check fails before anything is typed.
  EXPECT_FALSE(left_->Validate());
  EXPECT_EQ(owner_.status, "Please enter a name for this instrument!");
  EXPECT_EQ(owner_.status_colour, kStatusAlarm);
  // Quotes and a backslash are typed on purpose: the text must come back from the grid exactly as
  // entered, with nothing escaped or doubled.
  TypeInto(left_, "InstrName", "Clamp 'A' \\ 2");
  // One character above kMaxScanIdLength. The same text with 127 characters passes further down,
  // which pins the limit from both sides.
  TypeInto(left_, "InstrScanID", std::string(128, 'x'));
  EXPECT_FALSE(left_->Validate());
  EXPECT_EQ(owner_.status, "ScanID too long! Only 127 characters allowed!");
  // The failed check selects the property at fault, so the user lands on the field to correct.
  EXPECT_EQ(left_->GetSelection(), left_->GetPropertyByName("InstrScanID"));
  left_->SetPropertyValue("InstrScanID", wxString(127, 'x'));
  EXPECT_TRUE(left_->Validate());
  EXPECT_EQ(owner_.status_colour, kStatusClear);
  const CollectedValues collected = left_->CollectValues();
  EXPECT_EQ(FindValue(collected.values, "InstrName"), "Clamp 'A' \\ 2");
  EXPECT_EQ(collected.quantity, 1);
}

TEST_F(InstrumentGridsTest, ADropShowsOnlyAnInstrumentOfItsOwnTable) {
  Open(EditorMode::kDisplay, false, 1);
  // What the toolkit calls when the text is let go over the grid.
  auto* target = dynamic_cast<wxTextDropTarget*>(left_->GetDropTarget());
  ASSERT_NE(target, nullptr);
  // Another table, id 0, no id, a longer table name that merely begins alike, no colon at all, and
  // an empty text. The target still answers true to each of them; what counts is that the owner is
  // asked to show nothing.
  for (const char* text : {"tblLoad:5", "tblInstruments:0", "tblInstruments:", "tblInstrumentsX:3", "2", ""}) {
    EXPECT_TRUE(target->OnDropText(0, 0, text)) << text;
  }
  EXPECT_TRUE(owner_.shown.empty());
  // The id is what follows the last colon.
  EXPECT_TRUE(target->OnDropText(0, 0, "tblInstruments:2"));
  // The extra part "copy" between table and id does no harm: the text begins with the right table
  // and its colon, and the last part gives 1.
  EXPECT_TRUE(target->OnDropText(0, 0, "tblInstruments:copy:1"));
  EXPECT_EQ(owner_.shown, (std::vector<std::int64_t>{2, 1}));
}

TEST_F(InstrumentGridsTest, ChosenDocumentsAreCopiedUnderNamesOfTheirOwn) {
  fs::create_directories(root_ / "a");
  fs::create_directories(root_ / "b");
  // Two files of one name with different contents, so that overwriting the first copy with the
  // second would show.
  std::ofstream(root_ / "a" / "report.pdf") << "a";
  std::ofstream(root_ / "b" / "report.pdf") << "b";
  dialogs_.files = {(root_ / "a" / "report.pdf").string(), (root_ / "b" / "report.pdf").string()};
  Open(EditorMode::kEdit, false, 1);
  for (int chosen = 0; chosen < 2; ++chosen) {
    // The last entry is the empty one. Choosing a file fills it and adds a new empty entry behind
    // it, so the list grows from 2 to 3 and then to 4, which the wait at the end of the loop
    // checks.
    CustomFileProp* empty = right_->DocumentEntries().back();
    right_->SelectProperty(empty, true);
    Settle();
    ClickValue(right_, empty->GetName().utf8_string().c_str());
    // The button stands at the cell's right end.
    wxWindow* button = right_->GetEditorControlSecondary();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(ClickOn(button));
    ASSERT_TRUE(WaitUntil([this, chosen] { return right_->DocumentEntries().size() == static_cast<std::size_t>(3 + chosen); }));
  }
  // Reads the file from outside the program's connection, so it sees what was really stored. Ids
  // above 1 leave out the seeded document, and the comparison yields 1 when the folder was stored
  // with its closing separator. "report (2).pdf" sorts first because a blank comes before a dot.
  EXPECT_EQ(kelo::sqlite::testing::CipherShell(root_ / "MastData.db", "",
                                               "SELECT InstrFileName, InstrFilePath = '" +
                                                   (root_ / kDocumentFolder / "").string() +
                                                   "' FROM tblInstrFiles WHERE InstrFileID > 1 ORDER BY 1;")
                .output,
            "report (2).pdf|1\nreport.pdf|1\n");
  // Still "a": the second file went to a name of its own and did not replace the first.
  std::ifstream first(root_ / kDocumentFolder / "report.pdf");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}), "a");
  EXPECT_TRUE(Screenshot(frame_.get(), "orlan_instrument_documents"));
}

TEST_F(InstrumentGridsTest, AChosenImageIsFiledUnderAFreeNameAndOneInTheFolderStaysAsItIs) {
  fs::create_directories(root_ / "camera");
  std::ofstream(root_ / "camera" / "tray.png") << "new";
  // The image folder already holds a tray.png, so the one from the camera must become "tray
  // (2).png". kept.png lies in the folder already and is taken without a copy, and gone.png is
  // never created.
  std::ofstream(root_ / "images" / "tray.png") << "old";
  std::ofstream(root_ / "images" / "kept.png") << "kept";
  dialogs_.files = {(root_ / "camera" / "tray.png").string(), (root_ / "images" / "kept.png").string(),
                    (root_ / "camera" / "gone.png").string()};
  Open(EditorMode::kCreate, false, 0);
  const struct {
    const char* stored;
    const char* status;
  } steps[] = {{"tray (2).png", ""}, {"kept.png", ""}, {"kept.png", "Invalid image file!"}};
  for (const auto& step : steps) {
    // Emptied before each step so that a status seen afterwards comes from this step and not from
    // an earlier one.
    owner_.status.clear();
    ClickValue(right_, "InstrPicturePath");
    wxWindow* button = right_->GetEditorControlSecondary();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(ClickOn(button));
    Settle();
    // After the missing file the value is still "kept.png": a refused choice leaves the former
    // picture in place.
    EXPECT_EQ(FindValue(right_->CollectValues(), "InstrPicturePath"), step.stored);
    EXPECT_EQ(owner_.status, step.status);
  }
  // The folder is kept in a property of its own, with the closing separator, apart from the bare
  // file name.
  EXPECT_EQ(right_->GetPropertyValueAsString("__InstrPicturePath").utf8_string(), (root_ / "images" / "").string());
  // tray.png, kept.png and "tray (2).png": choosing kept.png made no second copy, and the refused
  // file left nothing behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "images"), fs::directory_iterator()), 3);
  std::ifstream old_file(root_ / "images" / "tray.png");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old_file), {}), "old");
  EXPECT_TRUE(right_->Validate());
}

TEST_F(InstrumentGridsTest, RemovingADocumentTakesEffectAtOnce) {
  Open(EditorMode::kEdit, false, 1);
  InstrumentCustomPropGrid* grid = right_;
  // The stored entry and an unsaved one, as the grid of a stored record.
  right_->RemoveDocument(*grid->DocumentEntries().back());
  EXPECT_EQ(grid->DocumentEntries().size(), 1u);
  right_->RemoveDocument(*grid->DocumentEntries().front());
  EXPECT_TRUE(grid->DocumentEntries().empty());
  // The row is gone without any save of the record: on a stored instrument a removal writes at
  // once.
  EXPECT_EQ(kelo::sqlite::testing::CipherShell(root_ / "MastData.db", "", "SELECT COUNT(*) FROM tblInstrFiles;").output,
            "0\n");
  EXPECT_EQ(store_log_, (std::vector<std::pair<int, std::string>>{{kLevelAudit, "Document deleted ID:0@anna"},
                                                                   {kLevelAudit, "Document deleted ID:1@anna"}}));
}

TEST_F(InstrumentGridsTest, AMovedSourceValidatesByItsFiledCopyAndAMissingOneIsReported) {
  Open(EditorMode::kEdit, false, 1);
  CustomFileProp* manual = right_->DocumentEntries().front();
  // The seeded path "/nowhere/" does not exist and the document folder has no copy either, so
  // showing the document is answered with an error line and the check fails.
  right_->DisplayDocument(*manual);
  EXPECT_EQ(log_, (std::vector<std::pair<int, std::string>>{{kLevelShownError, "File manual.pdf does not exist!"}}));
  EXPECT_FALSE(right_->Validate());
  EXPECT_EQ(owner_.status, "Invalid document file!");
  fs::create_directories(root_ / kDocumentFolder);
  std::ofstream(root_ / kDocumentFolder / "manual.pdf") << "m";
  // With a file of that name in the document folder the check passes. It also has an effect: the
  // entry takes over that folder and the new path is written to the row, as the last query
  // confirms.
  EXPECT_TRUE(right_->Validate());
  EXPECT_EQ(manual->Folder(), (root_ / kDocumentFolder / "").string());
  right_->DisplayDocument(*manual);
  EXPECT_EQ(opened_, std::vector<std::string>{(root_ / kDocumentFolder / "manual.pdf").string()});
  EXPECT_EQ(kelo::sqlite::testing::CipherShell(root_ / "MastData.db", "", "SELECT InstrFilePath FROM tblInstrFiles;")
                .output,
            (root_ / kDocumentFolder / "").string() + "\n");
}


// Keeps what the editor's actions ask of the main window. A notice is stored as code, id and text
// with blanks between, so Notify(784, 3, "") becomes "784 3 " with the blank at its end.
struct RecordingHooks : EditorHooks {
  void RequestLogin(int command) override { logins.push_back(command); }
  void Notify(int code, std::int64_t id, const std::string& text) override {
    notices.push_back(std::to_string(code) + " " + std::to_string(id) + " " + text);
  }
  void ClosePane() override { closed = true; }
  std::vector<int> logins;
  std::vector<std::string> notices;
  bool closed = false;
};

// Save and Delete as the editor's buttons run them, with the login of the
// program against the test's controller peer.
class EditorActionsTest : public InstrumentGridsTest {
 protected:
  void SetUp() override {
    // The base comes first because it opens the database that receives the user. The users are
    // loaded last, once Alice is in the table.
    InstrumentGridsTest::SetUp();
    ASSERT_NE(peer_.port(), 0);
    ASSERT_TRUE(db_.Run("INSERT INTO tblUser (UserID, UserName, UserText, UserGroup, UserDeleted) "
                        "VALUES (5, 'Alice', 'alice', 'Staff', 0);")
                    .ok());
    ASSERT_TRUE(auth_.LoadUsers(&db_));
  }
  void TearDown() override {
    InstrumentGridsTest::TearDown();
    fs::remove(capture_);
  }
  AuthSettings Settings() {
    AuthSettings settings;
    settings.port = peer_.port();
    settings.client_key = testing::kPeerKey;
    settings.timeout_ms = 10000;
    return settings;
  }
  // The actions take the store as a parameter, so a test can pass one with its own log or one
  // without a database. The right grid goes on using store_.
  void OpenActions(EditorMode mode, std::int64_t id, InstrumentStore& store) {
    Open(mode, false, id);
    // Built after Open(), since it is given references to the grids made there.
    actions_ = std::make_unique<InstrumentEditorActions>(mode, *left_, *right_, store, auth_, owner_, hooks_);
  }
  // The login dialog's check, answered to the editor as the program's 798.
  void LogIn(const std::string& user, const std::string& password) {
    bool answered = false;
    long code = -1;
    // The answer arrives through the callback, and WaitForLogin() holds the test until the login
    // has finished. Only then is the result passed on, as the dialog would do it; code 0 stands
    // for a confirmed user in these tests.
    ASSERT_TRUE(auth_.Login(user, password, false, [&](const LoginResult& result) {
      code = result.code;
      answered = true;
    }));
    auth_.WaitForLogin();
    ASSERT_TRUE(answered);
    actions_->OnLoginAnswered(user, code);
  }
  std::string Rows(const std::string& sql) {
    return kelo::sqlite::testing::CipherShell(root_ / "MastData.db", "", sql).output;
  }

  const fs::path capture_ = fs::temp_directory_path() / ("kelo_login_capture_" + std::to_string(::getpid()));
  testing::LoginPeer peer_{testing::kPeerKey, capture_.string()};
  // Members are built in the order they are declared: Settings() reads the port of peer_, and
  // peer_ is given the path in capture_, so this order must stay.
  AuthProvider auth_{Settings()};
  RecordingHooks hooks_;
  std::unique_ptr<InstrumentEditorActions> actions_;
};

TEST_F(EditorActionsTest, SavingNeedsAConfirmedUserAndIsAttributedToThem) {
  std::vector<std::pair<int, std::string>> audit;
  InstrumentStore store(&db_, [&](int level, const std::string& text) { audit.emplace_back(level, text); });
  OpenActions(EditorMode::kCreate, 0, store);
  TypeInto(left_, "InstrName", "Clamp");
  // Nobody has logged in yet, so saving merely asks for a login and names the command it is wanted
  // for.
  actions_->OnSave();
  EXPECT_EQ(hooks_.logins, std::vector<int>{kCommandSave});
  LogIn("alice", "wrong");
  // The rejected password counts as no login: the save asks a second time, no row appears and the
  // pane stays open.
  actions_->OnSave();
  EXPECT_EQ(hooks_.logins.size(), 2u);
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblInstruments WHERE InstrName = 'Clamp';"), "0\n");
  EXPECT_FALSE(hooks_.closed);
  LogIn("alice", "right");
  actions_->OnSave();
  EXPECT_EQ(hooks_.logins.size(), 2u);
  // Id 3 follows the two seeded records, and 5 is the id of Alice, taken from the login and not
  // from the grid's "anna".
  EXPECT_EQ(Rows("SELECT InstrID, fkInstrCreationPersID, InstrDurability FROM tblInstruments WHERE InstrName = 'Clamp';"),
            "3|5|180\n");
  // The audit line gives the first and the last id created; for one record both are 3.
  EXPECT_EQ(audit, (std::vector<std::pair<int, std::string>>{{kLevelAudit, "1 instruments created ID: 3-3@alice"}}));
  EXPECT_EQ(hooks_.notices, (std::vector<std::string>{"784 3 ", "782 0 tblInstruments"}));
  EXPECT_TRUE(hooks_.closed);
}

TEST_F(EditorActionsTest, AFailedSaveKeepsTheEditorOpenWithItsReason) {
  // Without a database the store answers every save as not ready, which gives the second case its
  // message.
  InstrumentStore closed(nullptr, {});
  const struct {
    const char* name;
    bool ready;
    const char* trigger;
    const char* status;
  } cases[] = {{"", true, "", "Please enter a name for this instrument!"},
               {"Clamp", false, "", "Database not ready - saving"},
               {"Clamp", true, "CREATE TRIGGER refuse BEFORE INSERT ON tblInstruments BEGIN SELECT RAISE(ABORT, 'no'); END;",
                "Insert failed: 19:no"}};
  for (const auto& c : cases) {
    // The trigger stays in the database once created, so the case that needs it must come last;
    // the empty texts before it run no statement. 19 is SQLite's code for a violated constraint,
    // which RAISE(ABORT) reports along with its text.
    ASSERT_TRUE(db_.Run(c.trigger).ok());
    OpenActions(EditorMode::kCreate, 0, c.ready ? store_ : closed);
    left_->SetPropertyValue("InstrName", wxString(c.name));
    actions_->OnLoginAnswered("alice", 0);
    actions_->OnSave();
    EXPECT_EQ(owner_.status, c.status);
    EXPECT_EQ(owner_.status_colour, kStatusAlarm);
    EXPECT_FALSE(hooks_.closed) << c.status;
    EXPECT_TRUE(hooks_.notices.empty()) << c.status;
    // Still the two seeded records: no failed save leaves a row behind.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblInstruments;"), "2\n") << c.status;
    frame_.reset();
    Settle();
  }
}

TEST_F(EditorActionsTest, ManyIndividualRecordsAreMadeOnlyAfterTheUsersYes) {
  OpenActions(EditorMode::kCreate, 0, store_);
  // The "##" is replaced by the number of the record, so a quantity of 3 gives "Drill 1" to "Drill
  // 3".
  left_->SetPropertyValue("InstrName", wxString("Drill ##"));
  left_->SetPropertyValue("InstrCount", 3L);
  // Taken in this order: the first save is declined and returns false, the second is confirmed and
  // writes the three records.
  dialogs_.answers = {kelo::ui::IDNO, kelo::ui::IDYES};
  EXPECT_FALSE(actions_->Save("alice"));
  EXPECT_EQ(dialogs_.texts, std::vector<std::string>{"You are creating 3 individual data records! Would you like to continue?"});
  EXPECT_TRUE(actions_->Save("alice"));
  EXPECT_EQ(Rows("SELECT group_concat(InstrName) FROM tblInstruments WHERE InstrID > 2;"), "Drill 1,Drill 2,Drill 3\n");
}

TEST_F(EditorActionsTest, DeletingAsksFirstAndTellsTheMainWindow) {
  OpenActions(EditorMode::kEdit, 1, store_);
  dialogs_.answers = {kelo::ui::IDNO, kelo::ui::IDYES};
  EXPECT_FALSE(actions_->Delete("alice"));
  // COALESCE covers a seeded row whose flag was never set and may be NULL.
  EXPECT_EQ(Rows("SELECT COALESCE(InstrIsDeleted, 0) FROM tblInstruments WHERE InstrID = 1;"), "0\n");
  EXPECT_TRUE(actions_->Delete("alice"));
  // Deleting marks the record and keeps its row; its document row stays too, hence 1 and 1.
  EXPECT_EQ(Rows("SELECT InstrIsDeleted FROM tblInstruments WHERE InstrID = 1; SELECT COUNT(*) FROM tblInstrFiles;"),
            "1\n1\n");
  EXPECT_EQ(hooks_.notices, (std::vector<std::string>{"782 1 tblInstruments", "784 1 "}));
  EXPECT_TRUE(hooks_.closed);
}

// A resource archive of one-colour PNG members, as the program's ".dlr"
// files are zip archives of images.
void WriteIconArchive(const fs::path& path, const std::vector<std::pair<std::string, wxColour>>& members) {
  wxFFileOutputStream file(wxString::FromUTF8(path.string()));
  wxZipOutputStream zip(file);
  for (const auto& [name, colour] : members) {
    wxImage image(16, 16);
    image.SetRGB(wxRect(0, 0, 16, 16), colour.Red(), colour.Green(), colour.Blue());
    wxMemoryOutputStream png;
    // Encoded in memory first, then copied into the archive as one member. SaveFile() needs the
    // PNG handler, so the caller has to register it before.
    ASSERT_TRUE(image.SaveFile(png, wxBITMAP_TYPE_PNG));
    zip.PutNextEntry(wxString::FromUTF8(name));
    std::vector<char> bytes(png.GetSize());
    png.CopyTo(bytes.data(), bytes.size());
    zip.Write(bytes.data(), bytes.size());
  }
  // Closing writes the archive's directory at its end, without which the members could not be
  // found.
  ASSERT_TRUE(zip.Close());
}

// The colour in the middle of a choice's icon; black when it has none.
wxColour IconColour(const wxPGProperty& property, unsigned index) {
  // The members are filled with one colour, so the middle pixel tells which member was drawn, even
  // after scaling. No member is black, which keeps black free to mean no icon.
  const wxBitmapBundle& icon = property.GetChoices().Item(index).GetBitmap();
  if (!icon.IsOk()) return *wxBLACK;
  const wxImage image = icon.GetBitmap(wxSize(16, 16)).ConvertToImage();
  return wxColour(image.GetRed(8, 8), image.GetGreen(8, 8), image.GetBlue(8, 8));
}

TEST_F(InstrumentGridsTest, ChoicesShowTheirRowsIconsAndTheIconSetDecidesTwoOfThem) {
  wxImage::AddHandler(new wxPNGHandler);  // the toolkit owns its handlers
  WriteIconArchive(root_ / "Res.dlr", {{"NONE.PNG", *wxRED},
                                        {"UNCRIT_G.PNG", *wxGREEN},
                                        {"UNCRIT_B.PNG", *wxBLUE},
                                        {"CLEAN_G.PNG", wxColour(0, 128, 0)},
                                        {"CLEAN_B.PNG", wxColour(0, 0, 128)},
                                        {"HOME.PNG", *wxYELLOW}});
  // Every risk and state row names the red NONE.PNG. Risk class 1 and state 3 therefore show green
  // or blue only if the icon set overrides their own file name; any other row of the two stays
  // red.
  ASSERT_TRUE(db_.Run("UPDATE tblInstrCritDomain SET IconFile = 'NONE.PNG', ResContainer = 'Res.dlr';"
                      "UPDATE tblInstrStatDomain SET IconFile = 'NONE.PNG', ResContainer = 'Res.dlr';"
                      "UPDATE tblExtInstrStatusDomain SET IconFile = 'HOME.PNG', ResContainer = 'Res.dlr' "
                      "WHERE InstrExtStatID = 0;"
                      "UPDATE tblExtInstrStatusDomain SET IconFile = 'MISSING.PNG', ResContainer = 'Res.dlr' "
                      "WHERE InstrExtStatID = 1;")
                  .ok());
  struct Case {
    bool second_set;
    wxColour low_risk;
    wxColour sterile;
  };
  for (const Case& c : {Case{false, *wxGREEN, wxColour(0, 128, 0)}, Case{true, *wxBLUE, wxColour(0, 0, 128)}}) {
    // Set before Open(), which copies the icon source into the grid's choices. Both lookup folders
    // are the test's root, where Res.dlr lies.
    choice_icons_ = {root_, root_, c.second_set};
    Open(EditorMode::kEdit, false, 1);
    const wxPGProperty* risk = left_->GetProperty("fkInstrCritID");
    const wxPGProperty* state = left_->GetProperty("fkInstrStatID");
    const wxPGProperty* external = left_->GetProperty("fkInstrExtStatID");
    const wxPGProperty* packaging = left_->GetProperty("fkInstrPackage");
    ASSERT_TRUE(risk && state && external && packaging);
    EXPECT_EQ(IconColour(*risk, 0), *wxRED) << c.second_set;
    // With the first set, row 1 resolves to UNCRIT_G.PNG and is green; with the second it resolves
    // to UNCRIT_B.PNG and is blue.
    EXPECT_EQ(IconColour(*risk, 1), c.low_risk) << c.second_set;
    EXPECT_EQ(IconColour(*state, 2), *wxRED) << c.second_set;
    EXPECT_EQ(IconColour(*state, 3), c.sterile) << c.second_set;
    EXPECT_EQ(IconColour(*external, 0), *wxYELLOW);
    EXPECT_FALSE(external->GetChoices().Item(1).GetBitmap().IsOk()) << "a member the archive lacks shows none";
    EXPECT_FALSE(packaging->GetChoices().Item(0).GetBitmap().IsOk()) << "packagings have no icons";
  }
  Screenshot(frame_.get(), "orlan_grid_choice_icons");
}

}  // namespace
}  // namespace kelo::orlan::instruments
