#include "kits/companion/admin/startup_outcome.h"

#include <gtest/gtest.h>

#include "kits/companion/admin/testing/test_stamp.h"

#include <fstream>
#include <iterator>

#include "kits/companion/admin/testing/stand_in_service.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller_admin {
namespace {

using kelo::sys::testing::TempFolder;

TEST(StartupOutcomeTest, WithoutDisplayTheOutcomeGoesToTheControllersLog) {
  TempFolder data("startup_outcome");
  testing::StandInService service(data.path());
  SteadyServiceClock clock;
  const ServiceNotice started = RunServiceCommand({"start"}, service, clock);
  const ServiceNotice unknown = RunServiceCommand({"hello"}, service, clock);
  ASSERT_TRUE(LogNotice(data.path(), started, testing::TestStamp(5, 9)));
  ASSERT_TRUE(LogNotice(data.path(), unknown, testing::TestStamp(5, 9)));
  std::ifstream log(data.path() / "svr.log", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()),
            "30.12.2026 22:05:09: Service successfully startet.\r\n30.12.2026 22:05:09: Unknown command (-1)\r\n");
  EXPECT_EQ(ExitCodeOf(started), 0);
  EXPECT_EQ(ExitCodeOf(unknown), 1);
  EXPECT_FALSE(LogNotice({}, started, testing::TestStamp(5, 9)));
}

}  // namespace
}  // namespace kelo::controller_admin
