// The label job's service against the job servers of this user that hold
// one already: theirs is never taken over.
#include "programs/releasedialog/release/label_service.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <string>

#include "kits/companion/jobs/job_socket.h"
#include "kits/companion/testing/console_app.h"

namespace kelo::release {
namespace {

class LabelServiceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(testing::StartConsoleApp()); }
  std::function<int()> Picks(std::deque<int> picks) {
    return [picks]() mutable {
      const int next = picks.empty() ? 0 : picks.front();
      if (!picks.empty()) picks.pop_front();
      return next;
    };
  }
  // Services of this test program alone, so that parallel runs meet none.
  const int first_ = 30000 + ::getpid() % 30000;
};

TEST_F(LabelServiceTest, AHeldServiceIsPassedOverAndKeepsItsServer) {
  label::CLabelJobServer running(u"<OrlanData/>");
  ASSERT_TRUE(running.Listen(std::to_string(first_)));
  label::CLabelJobServer next(u"<OrlanData/>");
  EXPECT_EQ(ListenOnFreeService(next, Picks({first_, 12, first_ + 1})), std::to_string(first_ + 1));
  EXPECT_TRUE(std::filesystem::exists(running.socket_path()));
  EXPECT_NE(running.socket_path(), next.socket_path());
  label::CLabelJobServer none(u"<OrlanData/>");
  EXPECT_EQ(ListenOnFreeService(none, Picks({first_, first_ + 1, 70000}), 3), "");
}

TEST_F(LabelServiceTest, RandomServicesStayAboveTheControllersAndWithinAPort) {
  for (int draw = 0; draw < 1000; ++draw) {
    const int service = RandomLabelService();
    ASSERT_GE(service, kFirstLabelService);
    ASSERT_LE(service, kLastLabelService);
  }
}

}  // namespace
}  // namespace kelo::release
