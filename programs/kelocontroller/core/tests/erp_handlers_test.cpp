/*
 * Runs a whole controller on a temporary data folder and checks what an instrument update leaves
 * in its log and status word. Start builds the set and the settings, starts the controller and
 * queues the request; each test then turns the loop until an expected line shows up in the log,
 * and only after that checks the rest. The account text decides the case: none at all, or one
 * whose login fails.
 */
#include "programs/kelocontroller/core/erp_handlers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "programs/kelocontroller/core/controller.h"
#include "kits/companion/wire/request_codes.h"
#include "kits/companion/service/server_settings.h"
#include "kits/companion/service/status_word.h"
#include "programs/kelocontroller/core/testing/fixture_set.h"
#include "kits/companion/testing/loop_runner.h"
#include "kits/companion/data/schema.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/text/code_page.h"

namespace kelo::controller {
namespace {

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // The search resumes one character on, so overlapping matches count too: "aa" is found twice in
  // "aaa".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

std::string FileText(const std::filesystem::path& file) {
  // A file that cannot be opened reads as an empty text, so a wait on the log simply goes on until
  // the file is there.
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The ERP switch on, with the account text or without one.
class ErpHandlersTest : public ::testing::Test {
 protected:
  void Start(const std::optional<std::u16string>& account) {
    {
      // The inner block closes this connection before FixtureSet opens the same file.
      kelo::sqlite::Database set;
      ASSERT_TRUE(set.OpenKeyed((data_ / "set.db").string(), "").ok());
      for (const char* file : {"MastData.db", "SysData.db"}) ASSERT_TRUE(data::ApplySchema(set, file).ok()) << file;
    }
    testing::WriteLoopbackSettings(data_.path());
    // Appended, because WriteLoopbackSettings has just written the addresses and ports to this
    // file. The temporary stream is closed at the end of the statement, before the controller
    // starts.
    std::ofstream(data_ / "conf" / "server.ini", std::ios::app) << "[ROVU]\r\nENABLED=1\r\n";
    if (account) {
      const std::filesystem::path side_file = data_ / "conf" / "RovuConnParam";
      std::ofstream(side_file, std::ios::binary) << kelo::text::Utf16ToUtf8(ScrambleText(*account, DefaultKey()));
      std::filesystem::permissions(side_file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    set_ = std::make_unique<testing::FixtureSet>(data_ / "set.db");
    ControllerOptions options;
    options.data_path = data_.path();
    options.database = set_.get();
    options.job_folder = data_ / "jobs";
    controller_ = std::make_unique<CController>(options, ui_);
    controller_->Start();
    ASSERT_NE(controller_->settings().rovu_active, 0);
    // The fetch's key starts the update of every instrument after it.
    controller_->QueueRequest(kErpInstrumentUpdate, kelo::text::Utf8ToUtf16("RovuSyncInst:RovuCMD#1"));
  }
  std::string Log() const { return FileText(controller_->log_path()); }

  // Members are destroyed in reverse order: the controller goes first, while the UI, the set, the
  // folder and the loop it was given or runs on still exist.
  testing::LoopRunner loop_;
  kelo::sys::testing::TempFolder data_{"controller_erp"};
  std::unique_ptr<testing::FixtureSet> set_;
  testing::QuietUi ui_;
  std::unique_ptr<CController> controller_;
};

TEST_F(ErpHandlersTest, WithoutAnAccountRequestTwoTwentyFourOnlyTellsWhatIsMissing) {
  Start(std::nullopt);
  EXPECT_TRUE(loop_.RunUntil([&] { return Count(Log(), "or Rovu connection not enabled!") == 1; }));
  EXPECT_EQ(Count(Log(), "No connection params (DSN, UID, PWD) specified"), 1u);
  EXPECT_EQ(Count(Log(), "Syncing Rovu instruments data finished."), 1u);
  EXPECT_EQ(controller_->status() & kErpConnectionFailed, 0u);
}

TEST_F(ErpHandlersTest, AFailedLoginIsOneLineWithoutThePasswordAndShowsInTheStatus) {
  Start(u"DSN=KeloNoSuchSource;Uid=erp;Pwd=pw-never-logged;");
  EXPECT_TRUE(loop_.RunUntil([&] { return Count(Log(), "Database Exception -> Error Code:") == 1; }));
  EXPECT_NE(controller_->status() & kErpConnectionFailed, 0u);
  EXPECT_EQ(Count(Log(), "pw-never-logged"), 0u);
  // The semicolon makes this look for a piece of the account text as it was written; the source's
  // name alone may appear in the line.
  EXPECT_EQ(Count(Log(), "KeloNoSuchSource;"), 0u);
}

}  // namespace
}  // namespace kelo::controller
