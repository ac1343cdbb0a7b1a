// The RoVu switch where the administration program writes it, and its
// signal handed over to the running program as that program sends it.
#include "programs/orlan/window/rovu_switch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "programs/orlan/core/mem_logger.h"
#include "programs/orlan/editor/editor_commands.h"
#include "programs/orlan/window/main_frame.h"
#include "kits/companion/service/controller_startup.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/top_level_window.h"

namespace kelo::orlan {

using kelo::corelib::CInstanceChecker;

namespace {

using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// Binary mode keeps the \r\n line ends as the cases write them. The stream is a temporary that
// closes at the end of its statement, so the file is complete when the caller reads it, and a
// second call replaces the whole content.
void WriteServerIni(const std::filesystem::path& data, const std::string& text) {
  std::filesystem::create_directories(data / "conf");
  std::ofstream(data / "conf" / "server.ini", std::ios::binary) << text;
}

TEST(RovuSwitchTest, TheSwitchIsTheRovuSectionsEnabledOfServerIni) {
  kelo::sys::testing::TempFolder data("orlan_rovu");
  struct Case {
    const char* ini;
    bool active;
  };
  // The last case has a ROVU section without an ENABLED key. That reads as a switch that is off,
  // not as a failure: active holds false and is not empty.
  const Case cases[] = {
      {"[SRV_ADDR]\r\nHOST=srv\r\n[ROVU]\r\nENABLED=1\r\n[BACKUP]\r\nACTIVE=0\r\n", true},
      {"[ROVU]\r\nENABLED=0\r\n", false},
      // Another section's switch is not this one.
      {"[BACKUP]\r\nENABLED=1\r\n[ROVU]\r\n", false},
  };
  for (const Case& c : cases) {
    WriteServerIni(data.path(), c.ini);
    const RovuSwitch rovu = ReadRovuSwitch(data.path());
    ASSERT_TRUE(rovu.active.has_value()) << c.ini;
    EXPECT_EQ(*rovu.active, c.active) << c.ini;
  }
  // Without the file, active stays empty, which lets a caller tell "off" from "could not be read".
  // The rfind from position 0 tests that the failure text starts with its step.
  std::filesystem::remove(data.path() / "conf" / "server.ini");
  const RovuSwitch missing = ReadRovuSwitch(data.path());
  EXPECT_FALSE(missing.active.has_value());
  EXPECT_EQ(missing.failure.rfind("ERM1: ", 0), 0u);
}

// The running program's side published under a name of the test's own.
TEST(RovuSwitchTest, TheAdministrationProgramsSignalMakesTheWindowReadTheSwitchAgain) {
  kelo::sys::testing::TempFolder data("orlan_rovu_window");
  WriteServerIni(data.path(), "[ROVU]\r\nENABLED=0\r\n");
  kelo::sqlite::Database main_db;
  kelo::sqlite::Database memory_db;
  ASSERT_TRUE(main_db.Open(":memory:") && memory_db.Open(":memory:"));
  MessageLog log{std::string{}, MessageLogHooks{}};
  CMemLogger logger{log};
  MainFrameContext context;
  context.log = &log;
  context.main_db = &main_db;
  context.memory_db = &memory_db;
  // The path is captured by value and the file is opened at each call, so the window sees whatever
  // server.ini holds at that moment.
  context.read_rovu = [path = data.path()] { return ReadRovuSwitch(path); };
  auto frame = kelo::ui::MakeTopLevelWindow<MainFrame>(std::move(context));
  frame->Show();
  ASSERT_TRUE(WaitUntil([&] { return frame->startup_done(); }));
  EXPECT_FALSE(frame->rovu_active());
  EXPECT_TRUE(frame->instrument_notebook().panel().button(editor::kButtonNew)->IsEnabled());

  ProgramHandOvers hand_overs;
  int raised = 0;
  MainFrame* window = frame.get();
  // Both handlers only queue their work with CallAfter, so it runs later from the window's event
  // loop and not inside the call that delivers the hand-over. They hold the bare window pointer
  // and a reference to raised, which must both outlive them.
  hand_overs.Attach({[window, &raised] { window->CallAfter([&raised] { ++raised; }); },
                     [window] { window->CallAfter([window] { window->ReadRovuState(); }); }, {}});
  // The process id keeps test runs that go on at the same time from reaching each other's
  // instance.
  const std::string instance = "orlan_rovu_" + std::to_string(::getpid());
  CInstanceChecker published(instance.c_str());
  ASSERT_TRUE(published.PublishInstance(ProgramHandOverTag(), &hand_overs));
  WriteServerIni(data.path(), "[ROVU]\r\nENABLED=1\r\n");
  // A second checker on the same name plays the other program. Its result tells only that the
  // hand-over was delivered, not that the window acted on it.
  const auto send = [&](int code) {
    CInstanceChecker sender(instance.c_str());
    return sender.ActivateRunningInstance(kelo::controller::SettingsSignalHandOver(code).c_str(), ProgramHandOverTag());
  };
  // The controller's settings signal is not this program's.
  ASSERT_TRUE(send(7));
  // The file already says ENABLED=1 here, so a window that read it on any signal would now be
  // active. Only the code kRovuSignal may cause that.
  Settle();
  EXPECT_FALSE(frame->rovu_active());
  ASSERT_TRUE(send(kRovuSignal));
  ASSERT_TRUE(WaitUntil([&] { return frame->rovu_active(); }));
  EXPECT_FALSE(frame->instrument_notebook().panel().button(editor::kButtonNew)->IsEnabled());

  // A switch that cannot be read keeps what was read, and is logged.
  std::filesystem::remove(data.path() / "conf" / "server.ini");
  ASSERT_TRUE(send(kRovuSignal));
  ASSERT_TRUE(WaitUntil([&] {
    return !log.entries().empty() && log.entries().back().text.find("ERM1: ") != std::string::npos;
  }));
  EXPECT_TRUE(frame->rovu_active());
  // No signal, not even the foreign code 7, took the handler that counts raised.
  EXPECT_EQ(raised, 0);
  // The instance is withdrawn first, then the handlers are detached, and only then is the window
  // destroyed, so no late hand-over can reach a handler whose window is gone.
  CInstanceChecker::WithdrawInstance();
  hand_overs.Detach();
  frame.reset();
  Settle();
}

}  // namespace
}  // namespace kelo::orlan
