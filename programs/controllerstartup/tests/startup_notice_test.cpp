#include <gtest/gtest.h>

#include "kits/companion/notice/notice_window.h"
#include "kits/companion/admin/service_control.h"
#include "kits/companion/admin/testing/stand_in_service.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/top_level_window.h"

namespace kelo::controller_admin {
namespace {

// The notices of the stand-in's commands in the controller's window, in
// its success and failure forms.
TEST(StartupNoticeTest, CommandOutcomesShowInBothForms) {
  kelo::sys::testing::TempFolder folder("startup_notice");
  testing::StandInService service(folder.path());
  SteadyServiceClock clock;
  struct Case {
    std::vector<std::string> arguments;
    bool failed;
    const char* screenshot;
  };
  const Case cases[] = {
      {{"start"}, false, "controller_startup_notice_started"},
      {{}, true, "controller_startup_notice_failed"},
  };
  // Both cases share one service and one clock, so the empty argument list is run against the
  // service as "start" left it. Turning the cases round would change what each of them meets.
  for (const Case& c : cases) {
    const ServiceNotice notice = RunServiceCommand(c.arguments, service, clock);
    EXPECT_EQ(notice.failed, c.failed);
    auto window = kelo::ui::MakeTopLevelWindow<kelo::controller::CTaskBarMsg>(notice.text, notice.failed, notice.number);
    window->Show();
    kelo::ui::testing::Settle();
    EXPECT_TRUE(kelo::ui::testing::Screenshot(window.get(), c.screenshot));
  }
}

}  // namespace
}  // namespace kelo::controller_admin
