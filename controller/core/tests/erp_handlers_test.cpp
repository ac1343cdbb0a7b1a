/*
 * Starts a whole controller on a temporary data folder, queues one request and reads the outcome
 * from the log file. The event loop has to run for the request to be handled, so the test polls
 * the log from within it.
 */
#include "controller/core/erp_handlers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "controller/core/controller.h"
#include "controller/core/request_codes.h"
#include "controller/core/testing/fixture_set.h"
#include "controller/core/testing/loop_runner.h"
#include "controller/data/schema.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/text/code_page.h"

namespace kelo::controller {
namespace {

// Moves on by one character after each hit, so overlapping hits count: "aa" is found twice in
// "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A missing file reads as empty text, so polling may begin before the log exists.
std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// With the switch on but no account, request 224 reaches the link, which
// tells the administrator what is missing instead of connecting.
TEST(ErpHandlersTest, RequestTwoTwentyFourReachesTheLinkThroughTheDispatcher) {
  testing::LoopRunner loop;
  kelo::sys::testing::TempFolder data("controller_erp");
  {
    kelo::sqlite::Database set;
    ASSERT_TRUE(set.OpenKeyed((data / "set.db").string(), "").ok());
    for (const char* file : {"MastData.db", "SysData.db"}) ASSERT_TRUE(data::ApplySchema(set, file).ok()) << file;
  }
  testing::WriteLoopbackSettings(data.path());
  // Appended, because WriteLoopbackSettings has put its own settings in place before; truncating
  // would lose them.
  std::ofstream(data / "conf" / "server.ini", std::ios::app) << "[ROVU]\r\nENABLED=1\r\n";
  testing::FixtureSet set(data / "set.db");
  testing::QuietUi ui;
  ControllerOptions options;
  options.data_path = data.path();
  options.database = &set;
  options.job_folder = data / "jobs";
  CController controller(options, ui);
  controller.Start();
  // Without this switch the request would not show what the test is about, so a wrong setting
  // stops it here.
  ASSERT_NE(controller.settings().rovu_active, 0);
  controller.QueueRequest(kErpInstrumentUpdate, kelo::text::Utf8ToUtf16("RovuSyncInst:RovuCMD#1"));
  const std::filesystem::path log = controller.log_path();
  EXPECT_TRUE(loop.RunUntil([&] { return Count(FileText(log), "or Rovu connection not enabled!") == 1; }));
  // Exactly one hit each: a request handled twice would fail here.
  EXPECT_EQ(Count(FileText(log), "No connection params (DSN, UID, PWD) specified"), 1u);
  EXPECT_EQ(Count(FileText(log), "Syncing Rovu instruments data finished."), 1u);
}

}  // namespace
}  // namespace kelo::controller
