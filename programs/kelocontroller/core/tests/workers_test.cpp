/*
 * Runs paced workers on real threads and feeds task names to a set of release keys, checking
 * order, pace, shutdown and admission. A worker's callback appends each item with its steady-clock
 * time to a locked list, which the test thread polls until the expected count is there. The key
 * tests use no worker and depend on the order of their calls alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "programs/kelocontroller/core/paced_worker.h"
#include "programs/kelocontroller/core/release_task_keys.h"
#include "platform/base/mutex.h"
#include "platform/sys/testing/wait_for.h"
#include "platform/sys/threads.h"

namespace kelo::controller {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using kelo::sys::testing::WaitFor;

struct Delivered {
  kelo::Mutex lock;
  std::vector<std::pair<std::string, Clock::time_point>> items KELO_GUARDED_BY(lock);
  std::size_t Count() {
    kelo::MutexLock held(lock);
    return items.size();
  }
  std::vector<std::pair<std::string, Clock::time_point>> Copy() {
    kelo::MutexLock held(lock);
    return items;
  }
};

// The callback keeps a reference to the list, so the list must outlive the worker. The tests
// declare it first, which destroys it last.
CManagedObjectPtr<CPacedWorker<std::string>> MakeWorker(PacedTimings timings, Delivered& delivered) {
  return MakeManaged<CPacedWorker<std::string>>(timings, [&delivered](std::string item) {
    kelo::MutexLock held(delivered.lock);
    delivered.items.emplace_back(std::move(item), Clock::now());
  });
}

TEST(WorkersTest, ItemsGoOnInArrivalOrderAtTheirPace) {
  struct Case {
    const char* what;
    PacedTimings timings;
    std::chrono::milliseconds least_gap;
  };
  const Case cases[] = {
      {"release tasks", kReleaseTimings, 450ms},
      {"prompt items", PacedTimings{0ms, 300ms, true}, 0ms},
  };
  for (const Case& c : cases) {
    Delivered delivered;
    auto worker = MakeWorker(c.timings, delivered);
    // All three are queued before the start, so the gaps measured below come from the worker's
    // pace and not from the pushes.
    for (const char* item : {"RecordStart", "RecordEnd", "ReleaseTriggered"}) ASSERT_TRUE(worker->Push(item));
    const Clock::time_point queued = Clock::now();
    ASSERT_TRUE(worker->Start(THREAD_PRIORITY_LOWEST));
    ASSERT_TRUE(WaitFor([&] { return delivered.Count() == 3; })) << c.what;
    const auto items = delivered.Copy();
    EXPECT_EQ(items[0].first, "RecordStart") << c.what;
    EXPECT_EQ(items[1].first, "RecordEnd") << c.what;
    EXPECT_EQ(items[2].first, "ReleaseTriggered") << c.what;
    for (std::size_t i = 1; i < items.size(); ++i) EXPECT_GE(items[i].second - items[i - 1].second, c.least_gap) << c.what;
    worker->Stop();
    // A push must rouse a worker that started on an empty queue: the item has to arrive in less
    // than the 300ms its timings carry.
    if (c.timings.wake_on_push) {
      Delivered prompt;
      auto running = MakeWorker(c.timings, prompt);
      ASSERT_TRUE(running->Start(THREAD_PRIORITY_LOWEST));
      const Clock::time_point pushed = Clock::now();
      running->Push("one");
      ASSERT_TRUE(WaitFor([&] { return prompt.Count() == 1; }));
      EXPECT_LT(prompt.Copy()[0].second - pushed, 300ms);
      running->Stop();
    }
    (void)queued;
  }
}

TEST(WorkersTest, NothingGoesOnAfterShutdownBegins) {
  Delivered delivered;
  auto worker = MakeWorker(kReleaseTimings, delivered);
  ASSERT_TRUE(worker->Push("a"));
  ASSERT_TRUE(worker->Push("b"));
  ASSERT_TRUE(worker->Start(THREAD_PRIORITY_LOWEST));
  // The release gap, at least 450ms in the test above, keeps "b" queued while shutdown begins.
  // Shutdown then drops it, so the size is 0 and the count stays 1.
  ASSERT_TRUE(WaitFor([&] { return delivered.Count() == 1; }));
  worker->BeginShutdown();
  EXPECT_FALSE(worker->Push("c"));
  EXPECT_EQ(worker->Size(), 0u);
  worker->Stop();
  EXPECT_EQ(delivered.Count(), 1u);
}

TEST(WorkersTest, ReleaseAndClearingTasksAreQueuedOncePerKey) {
  CReleaseTaskKeys keys;
  struct Step {
    const char* task;
    bool admitted;
  };
  // The steps share one set, so order matters. A release and a clearing request use the same key,
  // the case-sensitive text before the dollar sign; the PDF task is admitted each time.
  const Step steps[] = {
      {"rec1$ReleaseTriggered", true},  {"rec1$ReleaseTriggered", false}, {"rec1$ClearingRequest", false},
      {"rec1$PdfClearingAvailable", true}, {"rec1$PdfClearingAvailable", true}, {"rec2$ClearingRequest", true},
      {"Rec2$ClearingRequest", true},
  };
  for (const Step& step : steps) EXPECT_EQ(keys.Admit(step.task), step.admitted) << step.task;
}

TEST(WorkersTest, PastAThousandKeysTheNewestHundredAndOneStay) {
  CReleaseTaskKeys keys;
  for (int i = 0; i < 1001; ++i) ASSERT_TRUE(keys.Admit("rec" + std::to_string(i) + "$ReleaseTriggered"));
  // The 1001st key triggers the trimming: rec900 to rec1000 stay, which makes 101, and the
  // forgotten rec0 is admitted again.
  EXPECT_EQ(keys.size(), 101u);
  EXPECT_TRUE(keys.Holds("rec900"));
  EXPECT_FALSE(keys.Holds("rec899"));
  EXPECT_TRUE(keys.Admit("rec0$ReleaseTriggered"));
}

}  // namespace
}  // namespace kelo::controller
