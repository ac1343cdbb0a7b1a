// The expiry warning as the main window opens it: after the start-up tasks
// only when "ExpiryWarnActive" is 1, and from the menu at any time.
#include <gtest/gtest.h>
#include <wx/menu.h>

#include <string>

#include "programs/orlan/core/mem_logger.h"
#include "programs/orlan/warnings/row_list.h"
#include "programs/orlan/window/main_frame.h"
#include "kits/companion/data/testing/data_set_guard.h"
#include "platform/registry/registry.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/top_level_window.h"

namespace kelo::orlan {
namespace {

using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// Creates the key or opens the existing one, so each later round overwrites the value of the round
// before.
void StoreAtStart(DWORD value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Quorvane\\Orlan\\Application", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(key, "ExpiryWarnActive", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                           sizeof value),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST(ExpiryStartTest, TheWarningOpensAfterStartUpOnlyWhenSwitchedOn) {
  kelo::controller::data::testing::DataSetGuard guard;
  // The 2 shows that the switch is the exact value 1 and not just anything other than zero.
  for (const DWORD at_start : {DWORD{0}, DWORD{2}, DWORD{1}}) {
    // Stored before the frame is made, because its start-up tasks decide by this value whether to
    // open the warning.
    StoreAtStart(at_start);
    // The databases and the log are handed over as pointers, so they are declared ahead of the
    // frame and outlive it.
    kelo::sqlite::Database main_db;
    kelo::sqlite::Database memory_db;
    ASSERT_TRUE(main_db.Open(":memory:") && memory_db.Open(":memory:"));
    MessageLog log{std::string{}, MessageLogHooks{}};
    CMemLogger logger{log};
    MainFrameContext context;
    context.log = &log;
    context.main_db = &main_db;
    context.memory_db = &memory_db;
    auto frame = kelo::ui::MakeTopLevelWindow<MainFrame>(std::move(context));
    frame->Show();
    ASSERT_TRUE(WaitUntil([&] { return frame->startup_done(); }));
    // Lets events still pending after start-up run, so that a missing dialog in the rounds with 0
    // and 2 means it was not opened.
    Settle();
    EXPECT_EQ(frame->expiry_dialog() != nullptr, at_start == 1) << at_start;
    if (at_start == 1) {
      EXPECT_EQ(frame->expiry_dialog()->GetTitle(), "KeloAssign plus - sterile goods - check expiration date");
      ASSERT_TRUE(WaitUntil([&] { return frame->expiry_dialog()->IsShownOnScreen(); }));
      kelo::ui::testing::Screenshot(frame->expiry_dialog(), "orlan_expiry_at_start");
      // Its close box ends it.
      frame->expiry_dialog()->Close();
      // The pointer has to be null again before the menu is tried, or the old dialog would satisfy
      // the check after it.
      ASSERT_TRUE(WaitUntil([&] { return frame->expiry_dialog() == nullptr; }));
    }
    // Sent straight to the frame in every round, so the menu is shown to work with 0 and 2 as
    // well. ProcessEvent returns after the handler has run, which is why the dialog is checked
    // without a wait.
    wxCommandEvent chosen(wxEVT_MENU, kIdCheckExpiry);
    chosen.SetEventObject(frame->GetMenuBar());
    frame->GetEventHandler()->ProcessEvent(chosen);
    ASSERT_NE(frame->expiry_dialog(), nullptr);
    EXPECT_TRUE(frame->expiry_dialog()->expiring().drag_allowed());
    // Ends the frame with the warning still open, and lets its pending events finish before this
    // round's log and databases go.
    frame.reset();
    Settle();
  }
}

}  // namespace
}  // namespace kelo::orlan
