// The first start of the built program as a user makes it: a fresh
// profile, the plug-ins as the build registers them, the program's own main
// and event loop, on a display with a window manager. The checks look from
// outside the program, as the user does: the window manager's stacking
// order and what the screen shows of each window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "main/tests/managed_windows.h"
#include "main/tests/program_fixture.h"
#include "platform/sys/testing/run_command.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::main {
namespace {

using kelo::ui::testing::WaitUntil;
using testing::KeloProgram;
using testing::ManagedWindows;

// The first start as the program is started by hand: no test views.
class FirstStart : public KeloProgram {
 protected:
  FirstStart() { register_test_views_ = false; }

  ManagedWindows windows_;
};

TEST_F(FirstStart, UnderAWindowManagerTheCompanyPageAndTheAssistantOpenDrawnAboveTheMainWindow) {
  const char* manager = std::getenv("KELO_GUI_TEST_WM");
  if (!manager || !*manager) GTEST_SKIP() << "the stacking order is the window manager's";
  locale_ = "C.UTF-8";
  const pid_t kelo = Spawn({bin("kelo")}, "kelo.log");
  ASSERT_GT(kelo, 0);
  // The main window, then the company page over it.
  ASSERT_TRUE(WaitUntil([&] {
    for (Window window : windows_.Of(kelo))
      if (windows_.TransientFor(window) != 0) return true;
    return false;
  }, 120000)) << Log();
  Window company = 0;
  EXPECT_TRUE(WaitUntil([&] { return (company = windows_.DialogOnTop(kelo)) != 0; }, 10000))
      << "the first dialog stands below its parent or is not active";
  ASSERT_NE(company, 0u);
  EXPECT_EQ(windows_.Title(company), "Users");
  const Window main_window = windows_.TransientFor(company);
  // Drawn while it stays on top: a window raised above it later hides it.
  EXPECT_TRUE(WaitUntil([&] { return windows_.KeepDrawn(company, "first-start-company") && windows_.DialogOnTop(kelo) == company; },
                        10000))
      << "not drawn on top";
  // It takes the mouse: a click on Cancel, the last button of its
  // bottom-right corner, leaves it for the set-up assistant.
  const wxSize size = windows_.Capture(company).GetSize();
  ASSERT_EQ(kelo::sys::testing::RunCommand("xdotool mousemove --window " + std::to_string(company) + " " +
                                           std::to_string(size.x - 70) + " " + std::to_string(size.y - 28) +
                                           " click 1")
                .status,
            0);
  Window assistant = 0;
  ASSERT_TRUE(WaitUntil([&] { return (assistant = windows_.DialogOnTop(kelo)) != 0 && assistant != company; }, 60000))
      << "no dialog above the main window after the company page";
  EXPECT_EQ(windows_.TransientFor(assistant), main_window);
  EXPECT_TRUE(WaitUntil([&] { return windows_.KeepDrawn(assistant, "first-start-assistant") && windows_.DialogOnTop(kelo) == assistant; },
                        10000))
      << "not drawn on top";
}

}  // namespace
}  // namespace kelo::main
