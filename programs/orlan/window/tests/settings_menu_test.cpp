// The settings dialog as the main window's menu opens it: modal over the
// window, on the window's database, and a renamed user field reaching the
// main window as the notice 816.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/propgrid/propgrid.h>

#include <string>
#include <utility>
#include <vector>

#include "programs/orlan/core/mem_logger.h"
#include "programs/orlan/settings/settings_dialog.h"
#include "programs/orlan/window/main_frame.h"
#include "programs/orlan/window/notifications.h"
#include "kits/companion/data/testing/data_set_guard.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"
#include "platform/ui/top_level_window.h"

namespace kelo::orlan {
namespace {

using kelo::ui::testing::ClickOn;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// Walks the toolkit's global list of top-level windows and picks by dynamic type, so the main
// window in the same list is passed over. A dialog that exists but is hidden does not count; the
// result is null until one is shown.
settings::CSettingsDlg* OpenSettingsDialog() {
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* dialog = dynamic_cast<settings::CSettingsDlg*>(window); dialog != nullptr && dialog->IsShown()) {
      return dialog;
    }
  }
  return nullptr;
}

TEST(SettingsMenuTest, TheMenusDialogStoresTheRowsAndTellsTheWindowOfARenamedField) {
  kelo::controller::data::testing::DataSetGuard guard;
  kelo::sqlite::Database db;
  ASSERT_TRUE(db.Open(":memory:"));
  ASSERT_TRUE(db.Run("CREATE TABLE tblSystemSettings (SysSetName TEXT, SysSetValue TEXT, SysSetType INT,"
                     " SysSetUserEditable INT, SysSetDescrDE TEXT, SysSetDescrEN TEXT);"
                     "INSERT INTO tblSystemSettings VALUES ('USER_FIELD1', 'Feld 1', 3, 1, 'Feld eins', 'Field one');")
                  .ok());
  // The log and the database are handed to the frame as plain pointers, so both must stay alive
  // until frame.reset() at the end of the test.
  MessageLog log{std::string{}, MessageLogHooks{}};
  CMemLogger logger{log};
  MainFrameContext context;
  context.log = &log;
  context.main_db = &db;
  auto frame = kelo::ui::MakeTopLevelWindow<MainFrame>(std::move(context));
  frame->Show();
  ASSERT_TRUE(WaitUntil([&] { return frame->IsShownOnScreen(); }));
  frame->ShowInstrumentView({});
  Settle();
  // What reaches the window, before the window's own handling.
  std::vector<std::pair<long, std::string>> notices;
  // A handler bound later is asked first, so this one sees each notice before the window's own.
  // Skip() passes the event on; without it the window would not handle the notice.
  frame->Bind(wxEVT_ORLAN_NOTIFY, [&](wxCommandEvent& notice) {
    if (notice.GetInt() == kNoticeInstrumentPage) notices.emplace_back(notice.GetExtraLong(), notice.GetString().utf8_string());
    notice.Skip();
  });

  bool saved = false;
  // Queued before the menu event because the dialog is modal: ProcessEvent below returns only once
  // the dialog is closed, so the steps inside must run from the dialog's own event loop.
  frame->CallAfter([&] {
    ASSERT_TRUE(WaitUntil([] { return OpenSettingsDialog() != nullptr && OpenSettingsDialog()->IsShownOnScreen(); }));
    settings::CSettingsDlg& dialog = *OpenSettingsDialog();
    EXPECT_EQ(dialog.GetTitle(), settings::kSettingsTitle);
    dialog.grid().SetPropertyValue("USER_FIELD1", "Charge");
    // Setting a property from code sends no change event, unlike an edit by hand, so the button is
    // enabled here directly.
    dialog.save_button().Enable();
    ASSERT_TRUE(ClickOn(&dialog.save_button()));
    // The save button going grey again is taken as the sign that saving is done. The click on
    // close then ends the modal loop.
    saved = WaitUntil([&] { return !dialog.save_button().IsEnabled(); });
    ClickOn(dialog.FindWindow(settings::kCloseId));
  });
  wxCommandEvent chosen(wxEVT_MENU, kIdSettings);
  chosen.SetEventObject(frame->GetMenuBar());
  frame->GetEventHandler()->ProcessEvent(chosen);
  EXPECT_TRUE(saved);
  ASSERT_TRUE(WaitUntil([&] { return !notices.empty(); }));
  Settle();
  // Exactly one notice is expected. Settle() before it gives a surplus second one the time to
  // arrive and fail the comparison.
  EXPECT_EQ(notices, (std::vector<std::pair<long, std::string>>{{1, "Charge"}}));
  auto value = db.Prepare("SELECT SysSetValue FROM tblSystemSettings");
  ASSERT_TRUE(value && value->Step() == kelo::sqlite::Statement::StepResult::kRow);
  EXPECT_EQ(value->ColumnText(0), "Charge");
  frame.reset();
  Settle();
}

}  // namespace
}  // namespace kelo::orlan
