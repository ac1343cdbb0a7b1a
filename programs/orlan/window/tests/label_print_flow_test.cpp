// The instrument label as a user prints it: Print in the edit pane hands
// the label job to the program's job server and starts the real label
// program, which fetches the job, prints on the test's own print scheduler
// and ends; the printed picture scans as the instrument's code.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "programs/orlan/core/mem_logger.h"
#include "programs/orlan/editor/editor_commands.h"
#include "programs/orlan/window/main_frame.h"
#include "programs/orlan/window/tests/scissors_database.h"
#include "kits/companion/codes/code128.h"
#include "kits/companion/data/testing/data_set_guard.h"
#include "kits/companion/jobs/job_socket.h"
#include "kits/companion/label/testing/printed_pages.h"
#include "kits/companion/label/testing/printer_setting.h"
#include "kits/companion/label/testing/private_cups.h"
#include "platform/sys/testing/open_to_others.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"
#include "platform/ui/top_level_window.h"

namespace kelo::orlan {
namespace {

using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// An environment value of the test's while it lives; the old one after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// The label program, started under an open mask, leaves nothing it wrote
// (its logs, its settings) to other accounts.
TEST(LabelPrintFlowTest, PrintInTheEditPanePrintsTheInstrumentsCodeThroughTheRealLabelProgram) {
  // What the test prepares is its own; only the label program starts under
  // the open mask.
  std::optional<kelo::sys::testing::ScopedMask> mask(std::in_place, 077);
  kelo::controller::data::testing::DataSetGuard guard;
  // The job server's socket and the label program's logs are the test's.
  std::filesystem::create_directories(guard.path() / "run");
  ::chmod((guard.path() / "run").c_str(), 0700);
  ScopedEnv runtime("XDG_RUNTIME_DIR", (guard.path() / "run").string());
  ScopedEnv state("XDG_STATE_HOME", (guard.path() / "state").string());
  label::testing::PrivateCups cups;
  ASSERT_TRUE(cups.running());
  ASSERT_TRUE(cups.AddQueue("Zebra"));
  ASSERT_NO_FATAL_FAILURE(label::testing::SetLabelPrinter("Zebra"));

  kelo::sqlite::Database db;
  ASSERT_NO_FATAL_FAILURE(testing::OpenScissorsDatabase(db, guard.path()));
  MessageLog log{std::string{}, MessageLogHooks{}};
  CMemLogger logger{log};
  MainFrameContext context;
  context.log = &log;
  context.main_db = &db;
  context.job_folder = kelo::controller::JobSocketFolder();
  ASSERT_FALSE(context.job_folder.empty());
  context.label_program_folder = KELO_BIN_DIR;
  auto frame = kelo::ui::MakeTopLevelWindow<MainFrame>(std::move(context));
  frame->Show();
  ASSERT_TRUE(WaitUntil([&] { return frame->IsShownOnScreen(); }));
  ASSERT_NE(frame->job_server(), nullptr);
  frame->ShowInstrumentView("REINIT:17");
  Settle();

  ASSERT_TRUE(kelo::ui::testing::ClickOn(frame->instrument_notebook().panel().button(editor::kButtonEdit)));
  ASSERT_TRUE(WaitUntil([&] { return frame->FloatingEditor("EditInstrumentPane") != nullptr; }));
  editor::IntrumentAuiNotebook* edit = frame->FloatingEditor("EditInstrumentPane");
  ASSERT_TRUE(WaitUntil([&] { return edit->panel().IsShownOnScreen(); }));
  Settle();
  EXPECT_TRUE(cups.Printed("Zebra").empty());
  mask.reset();
  mask.emplace(022);
  ASSERT_TRUE(kelo::ui::testing::ClickOn(edit->panel().button(editor::kButtonPrint)));

  // The label program talks to the job server on this loop: wait pumping it.
  ASSERT_TRUE(WaitUntil([&] { return !cups.ToolOutput("lpstat -W completed -o Zebra").empty(); }, 60000));
  mask.reset();
  mask.emplace(077);
  kelo::ui::testing::Screenshot(edit->panel().GetParent(), "orlan_label_printed_from_edit_pane");
  const std::vector<std::string> pages = label::testing::PagesAsPbm(cups.Printed("Zebra"), "orlan_label_printed_");
  ASSERT_EQ(pages.size(), 1u);
  const std::string scanned = Trimmed(label::testing::Scan(pages[0]));
  controller::Code128 read;
  ASSERT_EQ(read.ParseScan(scanned), controller::ScanContent::kPair) << scanned;
  EXPECT_EQ(read.kind_letter(), 'I');
  EXPECT_EQ(read.number1(), 0u);
  EXPECT_EQ(read.number2(), static_cast<std::uint32_t>(testing::kScissorsId));

  ASSERT_TRUE(kelo::ui::testing::ClickOn(edit->panel().button(editor::kButtonCancel)));
  ASSERT_TRUE(WaitUntil([&] { return frame->FloatingEditor("EditInstrumentPane") == nullptr; }));
  frame.reset();
  Settle();
  EXPECT_EQ(kelo::sys::testing::OpenToOthers(guard.path()), "");
}

}  // namespace
}  // namespace kelo::orlan
