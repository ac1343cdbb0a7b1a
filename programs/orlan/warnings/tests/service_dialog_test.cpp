// The expiry warning as it opens: the stored warning days in the first
// list's head, both lists filled at a fixed instant, a row dragged out of
// it onto a text target leaving, and -1 filling nothing.
#include "programs/orlan/warnings/service_dialog.h"

#include <gtest/gtest.h>
#include <wx/dnd.h>

#include <string>
#include <vector>

#include "programs/orlan/warnings/expiry_query.h"
#include "programs/orlan/warnings/row_list.h"
#include "kits/companion/data/testing/data_set_guard.h"
#include "platform/registry/registry.h"
#include "platform/sys/clock.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/top_level_window.h"

namespace kelo::orlan::warnings {
namespace {

using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// 2026-02-27 09:00 UTC.
constexpr ULONGLONG kFixedInstant = 134166564000000000ULL;

// Takes the first column's texts in the order shown, so comparing the result checks the order of
// the rows as well as their number; an empty list gives an empty vector.
std::vector<std::string> Rows(MyListCtrl& list) {
  std::vector<std::string> rows;
  for (long row = 0; row < list.GetItemCount(); ++row) rows.push_back(list.GetItemText(row).utf8_string());
  return rows;
}

std::string Header(MyListCtrl& list) {
  wxListItem column;
  // The mask tells GetColumn which fields to fill; without the text bit the title would not be
  // fetched.
  column.SetMask(wxLIST_MASK_TEXT);
  list.GetColumn(0, column);
  return column.GetText().utf8_string();
}

// Each test starts with a new in-memory database and opens the dialog itself, after StoreDays has
// written the setting. The dialog is handed a pointer to db_ and a callback that appends to log_,
// so both have to outlive it: TearDown resets dialog_ while the other members still stand.
class ServiceDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(db_.Open(":memory:"));
    ASSERT_TRUE(db_.Run("CREATE TABLE tblInstruments (InstrID INTEGER PRIMARY KEY, InstrName TEXT, InstrScanID TEXT,"
                        " InstrIsDeleted INT, fkInstrExtStatID INT, InstrHasParent INT, InstrIsContainer INT,"
                        " InstrHasChildren BOOL, fkInstrStatID INT, InstrNoSterilising INT, fkInstrCritID INT,"
                        " InstrExpiryDate DATETIME)")
                    .ok());
    const ExpiryWindow window = CurrentExpiryWindow(0);
    auto insert = db_.Prepare(
        "INSERT INTO tblInstruments VALUES (?1, ?2, ?3, 0, 0, 0, 0, 0, 3, 0, 1, datetime(?4, ?5))");
    // The offsets lie on both sides of the limits under test: +10 days is within 14 but beyond 7,
    // +2 and +1 are within both, and -3 has already expired. The last name carries quotes, an
    // ampersand and angle brackets, which must reach the list unchanged.
    const struct {
      int id;
      const char* name;
      const char* offset;
    } rows[] = {{21, "Schere", "+10 days"}, {22, "Klemme", "+2 days"}, {23, "Haken", "-3 days"},
                {24, "Sieb 'A' & <B>", "+1 days"}};
    for (const auto& row : rows) {
      // SQLite takes no new bindings on a statement that has been stepped until it is reset, so
      // Reset comes first in every round.
      ASSERT_TRUE(insert->Reset() && insert->BindInt64(1, row.id) && insert->BindText(2, row.name) &&
                  insert->BindText(3, "SC" + std::to_string(row.id)) && insert->BindText(4, window.now) &&
                  insert->BindText(5, row.offset));
      ASSERT_EQ(insert->Step(), kelo::sqlite::Statement::StepResult::kDone);
    }
  }
  void StoreDays(const std::string& days) {
    HKEY key = nullptr;
    // Creates the key or opens the existing one, so a second StoreDays in the same test replaces
    // the earlier value.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Quorvane\\Orlan\\Application", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The size of a REG_SZ value counts the terminating null: "14" is written as 3 bytes.
    ASSERT_EQ(RegSetValueExA(key, "ExpiryWarn", 0, REG_SZ, reinterpret_cast<const BYTE*>(days.c_str()),
                             static_cast<DWORD>(days.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  void Open() {
    // The new dialog is built before the assignment drops an old one, so a test that opens twice
    // resets dialog_ in between to keep the two from overlapping.
    dialog_ = kelo::ui::MakeTopLevelWindow<CServiceDlg>(nullptr, wxID_ANY, kExpiryDialogTitle, &db_,
                                                        [this](int level, const std::string& text) {
                                                          log_.emplace_back(std::to_string(level) + " " + text);
                                                        });
    dialog_->Show();
    ASSERT_TRUE(WaitUntil([this] { return dialog_->IsShownOnScreen(); }));
    Settle();
  }
  void TearDown() override {
    dialog_.reset();
    Settle();
  }

  kelo::controller::data::testing::DataSetGuard guard_;
  // The override takes clock_, so clock_ is declared before it. Both are in place before SetUp
  // asks for the expiry window.
  kelo::sys::ManualClock clock_{0, kFixedInstant};
  kelo::sys::ScopedClockOverride fixed_{clock_};
  kelo::sqlite::Database db_;
  std::vector<std::string> log_;
  kelo::ui::TopLevelWindowPtr<CServiceDlg> dialog_;
};

TEST_F(ServiceDialogTest, TheStoredDaysHeadTheListsAndADraggedRowLeaves) {
  StoreDays("14");
  Open();
  EXPECT_EQ(dialog_->warning_days(), 14);
  EXPECT_EQ(Header(dialog_->expiring()), "The following instruments expire in >> 14 << days");
  EXPECT_EQ(Header(dialog_->expired()), "The following instruments have expired");
  // The expected order is by name; by id "Schere" would come first, by expiry date "Sieb".
  EXPECT_EQ(Rows(dialog_->expiring()), (std::vector<std::string>{"Klemme, ScanID: SC22", "Schere, ScanID: SC21",
                                                                 "Sieb 'A' & <B>, ScanID: SC24"}));
  EXPECT_EQ(Rows(dialog_->expired()), std::vector<std::string>{"Haken, ScanID: SC23"});
  EXPECT_TRUE(log_.empty());
  EXPECT_TRUE(dialog_->expiring().drag_allowed() && dialog_->expired().drag_allowed());
  Screenshot(dialog_.get(), "orlan_expiry_warning");

  std::vector<std::string> dropped;
  // Takes the place of a pointer drag: it notes the text offered and answers wxDragCopy, as a
  // target that took the drop would, and the list then removes the row.
  dialog_->expiring().SetDragRunner([&](MyListCtrl&, wxDataObject& data) {
    dropped.push_back(dynamic_cast<wxTextDataObject&>(data).GetText().utf8_string());
    return wxDragCopy;
  });
  // Row 1 in name order is "Schere" with id 21, hence the text "tblInstruments:21" and the two
  // rows left over.
  dialog_->expiring().SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  dialog_->expiring().BeginRowDrag();
  EXPECT_EQ(dropped, std::vector<std::string>{"tblInstruments:21"});
  EXPECT_EQ(Rows(dialog_->expiring()),
            (std::vector<std::string>{"Klemme, ScanID: SC22", "Sieb 'A' & <B>, ScanID: SC24"}));
}

TEST_F(ServiceDialogTest, MinusOneFillsNeitherListAndSevenIsTheDefault) {
  StoreDays("-1");
  Open();
  // All four instruments are still in the table, so -1 also keeps "Haken", three days past its
  // date, out of the expired list.
  EXPECT_EQ(dialog_->expiring().GetItemCount(), 0);
  EXPECT_EQ(dialog_->expired().GetItemCount(), 0);
  dialog_.reset();
  Settle();
  StoreDays("");
  Open();
  EXPECT_EQ(dialog_->warning_days(), 7);
  // Seven days ahead take in +1 and +2 but not +10, so "Schere" is missing here although 14 days
  // list it.
  EXPECT_EQ(Rows(dialog_->expiring()), (std::vector<std::string>{"Klemme, ScanID: SC22",
                                                                 "Sieb 'A' & <B>, ScanID: SC24"}));
  EXPECT_EQ(dialog_->expired().GetItemCount(), 1);
}

}  // namespace
}  // namespace kelo::orlan::warnings
