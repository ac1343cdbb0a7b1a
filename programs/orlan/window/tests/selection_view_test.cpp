// The instrument selection as the main window shows it: the program's
// instrument list in the panel, filled once the start-up tasks ran, the
// window's notice 814 narrowing it to the free instruments and back, its
// notice 782 querying it again, and the lists it hosts drawing their state
// icons from the program's status image list.
#include <gtest/gtest.h>
#include <wx/choice.h>

#include <string>
#include <vector>

#include "programs/orlan/core/mem_logger.h"
#include "programs/orlan/core/resources.h"
#include "programs/orlan/selection/instr_select_panel.h"
#include "programs/orlan/selection/selectable_list.h"
#include "programs/orlan/warnings/row_list.h"
#include "programs/orlan/warnings/service_dialog.h"
#include "programs/orlan/window/main_frame.h"
#include "programs/orlan/window/notifications.h"
#include "programs/orlan/window/tests/frame_start.h"
#include "kits/companion/data/testing/data_set_guard.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"
#include "platform/ui/top_level_window.h"

namespace kelo::orlan {
namespace {

using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

using testing::StartFrame;

// Of the four instruments 'Alt' is marked deleted, which leaves 3 rows in the list. Mode 1 narrows
// them to 1, mode 0 brings back 3, and the row inserted later makes 4. Each step waits for its
// count, because a posted notice is handled later by the event loop and not within PostNotice.
TEST(SelectionViewTest, TheWindowsListShowsTheInstrumentsNotDeletedAndItsNoticesNarrowAndRequeryIt) {
  kelo::sqlite::Database main_db;
  kelo::sqlite::Database memory_db;
  ASSERT_TRUE(main_db.Open(":memory:") && memory_db.Open(":memory:"));
  ASSERT_TRUE(main_db.Run(std::string(testing::kInstrumentListTable) +
                          "INSERT INTO tblInstruments VALUES (1, 'Schere', 0, 0, 0, 0, 1, 0, 0, 0),"
                          " (2, 'Sieb', 0, 1, 0, 0, 1, 0, 0, 0), (3, 'Alt', 1, 0, 0, 0, 1, 0, 0, 0),"
                          " (4, 'Inhalt', 0, 0, 0, 1, 1, 0, 0, 0);")
                  .ok());
  MessageLog log{std::string{}, MessageLogHooks{}};
  CMemLogger logger{log};
  auto frame = StartFrame(log, main_db, memory_db);
  ASSERT_TRUE(WaitUntil([&] { return frame->startup_done(); }));
  frame->ShowInstrumentView({});
  auto& list = frame->instrument_list();
  ASSERT_TRUE(WaitUntil([&] { return list.row_count() == 3; }));
  EXPECT_EQ(frame->instrument_selection().choice().GetStringSelection(), "All");
  Settle();
  kelo::ui::testing::Screenshot(frame.get(), "orlan_main_instrument_selection");

  // A person's double click on a row shows its instrument in the editor.
  wxRect row;
  // The rectangle is asked for only after the rows have arrived, and 40 pixels from its left edge
  // at half its height puts the pointer well inside the row.
  ASSERT_TRUE(list.GetItemRect(1, row));
  const wxPoint at(row.x + 40, row.y + row.height / 2);
  // Two clicks on the same point make the double click. Nothing slow may come between them, or the
  // toolkit sees two single clicks and the instrument is not opened.
  ASSERT_TRUE(kelo::ui::testing::ClickOn(&list, at));
  ASSERT_TRUE(kelo::ui::testing::ClickOn(&list, at));
  // The id is taken from the list and not written as a number, so the test does not depend on the
  // order in which the list sorts its rows.
  const std::int64_t wanted = list.GetRowId(1);
  EXPECT_TRUE(WaitUntil([&] { return frame->instrument_notebook().panel().shown_id() == wanted; })) << wanted;
  Settle();
  kelo::ui::testing::Screenshot(frame.get(), "orlan_main_instrument_activated");

  PostNotice(*frame, kNoticeSelectionMode, 1, {});
  ASSERT_TRUE(WaitUntil([&] { return list.row_count() == 1; }));
  // The choice control has to follow a mode set by a notice, or it would name a selection the list
  // does not show.
  EXPECT_EQ(frame->instrument_selection().choice().GetStringSelection(), "Free instruments");
  PostNotice(*frame, kNoticeSelectionMode, 0, {});
  ASSERT_TRUE(WaitUntil([&] { return list.row_count() == 3; }));
  EXPECT_EQ(frame->instrument_selection().choice().GetStringSelection(), "All");

  // A save elsewhere in the program: only the notice for the instruments
  // tells the list, and not through the table copies.
  ASSERT_TRUE(main_db.Run("INSERT INTO tblInstruments VALUES (5, 'Neu', 0, 0, 0, 0, 1, 0, 0, 0);").ok());
  // The new row is already in the database, so a list that queried again on any table's name would
  // show 4 here. The count can be checked only after Settle, since there is no change to wait for.
  PostNotice(*frame, kNoticeInstrumentsChanged, 5, "tblLoad");
  Settle();
  EXPECT_EQ(list.row_count(), 3u);
  PostNotice(*frame, kNoticeInstrumentsChanged, 5, "tblInstruments");
  ASSERT_TRUE(WaitUntil([&] { return list.row_count() == 4; }));
  EXPECT_EQ(frame->instrument_reloads(), 0);
  frame.reset();
  Settle();
}

// The program folder holds the resource archives as the installation ships
// them; each icon is a one-pixel picture.
void MakeResourceArchives(const std::filesystem::path& folder) {
  using kelo::sys::testing::Quoted;
  // The lambda returns nothing, as ASSERT_EQ requires, and a failure leaves only the lambda. The
  // later archives are still attempted, and the caller has to check for the failure.
  const auto make = [&](const std::string& archive, const std::vector<std::string>& names) {
    std::string command = "python3 " + Quoted(std::string(KELO_ORLAN_TESTING_DIR) + "/make_archive.py") + " " +
                          Quoted((folder / archive).string());
    for (const std::string& name : names) command += " " + Quoted(name);
    ASSERT_EQ(kelo::sys::testing::RunCommand(command).status, 0);
  };
  // The member names come from the program's own lists, so the archives stay in step when an icon
  // is added to one of them.
  make("InstrRes.dlr", InstrumentIconNames(false));
  make("Misc.dlr", MiscIconNames());
  make("Logger.dlr", LogIconNames());
}

TEST(SelectionViewTest, TheHostedListsDrawTheirStateIconsFromTheProgramsList) {
  kelo::controller::data::testing::DataSetGuard guard;
  kelo::sys::testing::TempFolder folder("orlan_hosted_icons");
  // Without this wrapper a failed archive command would not stop the test, and the missing icons
  // would show up only as puzzling errors further down.
  ASSERT_NO_FATAL_FAILURE(MakeResourceArchives(folder.path()));
  kelo::sqlite::Database main_db;
  kelo::sqlite::Database memory_db;
  ASSERT_TRUE(main_db.Open(":memory:") && memory_db.Open(":memory:"));
  // Status 3 and risk class 2: icon 3 + 5 * 2, one expiring within the
  // hour and one expired a day ago.
  ASSERT_TRUE(main_db.Run("CREATE TABLE tblInstruments (InstrID INTEGER PRIMARY KEY, InstrName TEXT, InstrScanID TEXT,"
                          " InstrIsDeleted INT, InstrIsContainer INT, InstrIsTemplate INT, InstrHasParent INT,"
                          " fkInstrStatID INT, fkInstrCritID INT, fkInstrExtStatID INT, InstrHasChildren INT,"
                          " InstrNoSterilising INT, InstrExpiryDate DATETIME);"
                          "INSERT INTO tblInstruments VALUES"
                          " (1, 'Schere', 'SC1', 0, 0, 0, 0, 3, 2, 0, 0, 0, datetime('now', 'localtime', '+1 hours')),"
                          " (2, 'Sieb', 'SC2', 0, 0, 0, 0, 3, 2, 0, 0, 0, datetime('now', 'localtime', '-1 days'));")
                  .ok());
  MessageLog log{std::string{}, MessageLogHooks{}};
  CMemLogger logger{log};
  // The folder with the archives made above is passed as well, so that the frame builds its status
  // icons from them.
  auto frame = StartFrame(log, main_db, memory_db, folder.path().string());
  ASSERT_TRUE(WaitUntil([&] { return frame->startup_done(); }));
  wxImageList* icons = frame->status_icons();
  ASSERT_NE(icons, nullptr);
  EXPECT_EQ(icons->GetImageCount(), 153);

  frame->ShowInstrumentView({});
  auto& list = frame->instrument_list();
  ASSERT_TRUE(WaitUntil([&] { return list.row_count() == 2; }));
  // The pointers are compared, not the pictures: the list must use the program's one image list
  // and not a copy of it.
  EXPECT_EQ(list.GetImageList(wxIMAGE_LIST_SMALL), icons);
  // Both instruments have status 3 and risk class 2, so row 0 shows icon 3 + 5 * 2 = 13 whichever
  // of them is sorted first.
  EXPECT_EQ(list.OnGetItemImage(0), 13);
  Settle();
  kelo::ui::testing::Screenshot(frame.get(), "orlan_main_selection_icons");

  // The two expiry dates were set relative to the current time, so on any day the row an hour
  // ahead falls into the expiring list and the row a day back into the expired one, one row each.
  frame->OpenExpiryWarning();
  warnings::CServiceDlg* dialog = frame->expiry_dialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return dialog->IsShownOnScreen(); }));
  for (warnings::MyListCtrl* rows : {&dialog->expiring(), &dialog->expired()}) {
    EXPECT_EQ(rows->GetImageList(wxIMAGE_LIST_SMALL), icons);
    ASSERT_EQ(rows->GetItemCount(), 1);
    wxListItem row;
    row.SetId(0);
    // GetItem fills in only the fields named by the mask, so both the row and the image mask must
    // be set before the call for GetImage to return the row's icon.
    row.SetMask(wxLIST_MASK_IMAGE);
    ASSERT_TRUE(rows->GetItem(row));
    EXPECT_EQ(row.GetImage(), 13);
  }
  Settle();
  kelo::ui::testing::Screenshot(dialog, "orlan_expiry_state_icons");
  // The frame was given both databases and the log, so it is destroyed while they still exist. The
  // pointers icons and dialog came from it and must not be used after this.
  frame.reset();
  Settle();
}

}  // namespace
}  // namespace kelo::orlan
