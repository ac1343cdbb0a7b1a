#include <wx/evtloop.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "programs/orlan/integration/job_server.h"
#include "kits/companion/jobs/testing/job_client_run.h"
#include "kits/companion/jobs/testing/open_descriptors.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::orlan {
namespace {

using controller::testing::OpenDescriptors;

// Under the window toolkit's own loop, as the program runs it: the label
// program and the release dialog, one after the other, each get the job
// and leave no socket.
TEST(OrlanJobServerWindowTest, ServesOneClientAfterTheOther) {
  sys::testing::TempFolder folder("orlan_job_window");
  const std::size_t descriptors = OpenDescriptors();
  {
    JobServer server([](const std::u16string&) {}, [](int, const std::string&) {});
    ASSERT_TRUE(server.Listen(folder / "jobs"));
    server.SetJobText(u"<J/>");
    auto& loop = *static_cast<wxGUIEventLoop*>(wxEventLoopBase::GetActive());
    const std::size_t listening = OpenDescriptors();
    for (const char* topic : {kLabelJobTopic, kReleaseJobTopic, kLabelJobTopic}) {
      EXPECT_EQ(controller::testing::RunJobClient(loop, JOB_CLIENT, folder / "client.out",
                                                  {server.socket_path().string(), topic, "request", "OrlanData"}),
                "answer 10 3c004a002f003e000000\n")
          << topic;
      EXPECT_TRUE(ui::testing::WaitUntil([&] { return OpenDescriptors() == listening; })) << topic;
      EXPECT_FALSE(server.has_conversation()) << topic;
    }
  }
  ui::testing::Settle();
  EXPECT_EQ(OpenDescriptors(), descriptors);
}

}  // namespace
}  // namespace kelo::orlan
