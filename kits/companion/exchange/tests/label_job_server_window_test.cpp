/*
 * Runs the label job server inside the test process on the active window event loop, with the
 * clients as programs of their own. Open descriptors are counted before the server exists, while
 * it listens, after a client has gone and after the server is destroyed, to show that nothing
 * stays behind.
 */
#include <stdlib.h>

#include <wx/evtloop.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kits/companion/jobs/testing/job_client_run.h"
#include "kits/companion/jobs/testing/open_descriptors.h"
#include "kits/companion/exchange/label_job_server.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::label {
namespace {

using controller::testing::OpenDescriptors;

// Under the window toolkit's own loop, as the release dialog runs it: one
// label program after the other gets the job, and each leaves no socket.
TEST(LabelJobServerWindowTest, ServesOneClientAfterTheOther) {
  sys::testing::TempFolder folder("label_job_window");
  ASSERT_EQ(::setenv("XDG_RUNTIME_DIR", folder.path().c_str(), 1), 0);
  const std::size_t descriptors = OpenDescriptors();
  {
    CLabelJobServer server(u"<J/>");
    ASSERT_TRUE(server.Listen("5874"));
    auto& loop = *static_cast<wxGUIEventLoop*>(wxEventLoopBase::GetActive());
    const std::size_t listening = OpenDescriptors();
    for (int client = 0; client < 3; ++client) {
      // The text has 4 characters, so the answer is 2 * 4 + 2 = 10 bytes, low byte first, with the
      // zero character at the end.
      EXPECT_EQ(controller::testing::RunJobClient(loop, JOB_CLIENT, folder / "client.out",
                                                  {server.socket_path().string(), kLabelJobTopic, "request",
                                                   kLabelJobItem}),
                "answer 10 3c004a002f003e000000\n")
          << client;
      // The server learns through the loop that a client has gone, so the count may fall back a
      // little later.
      EXPECT_TRUE(ui::testing::WaitUntil([&] { return OpenDescriptors() == listening; })) << client;
    }
    EXPECT_EQ(server.connection_count(), 0u);
  }
  ui::testing::Settle();
  EXPECT_EQ(OpenDescriptors(), descriptors);
}

}  // namespace
}  // namespace kelo::label
