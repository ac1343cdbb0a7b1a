/*
 * Tests the path of an order from OrderQueue through the worker's handler to the function that
 * delivers answers. The handler and the delivery run on the worker thread and hold references to
 * locals of the test, so those locals must outlive the thread's work. Answers carries the results
 * back to the test's thread under a lock.
 */
#include "frame/automation/xml_host/order_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/sys/threads.h"

namespace kelo::automation {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// The answers as the GUI side would receive them.
class Answers {
 public:
  void Add(HostId host, std::string text) {
    std::lock_guard<std::mutex> hold(lock_);
    received_.emplace_back(host, std::move(text));
    changed_.notify_all();
  }
  // Returns a copy taken under the lock, after at most 10 seconds. It can hold fewer entries than
  // asked for after a timeout, or more, so callers check what they got.
  std::vector<std::pair<HostId, std::string>> WaitFor(std::size_t count) {
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait_for(hold, std::chrono::seconds(10), [&] { return received_.size() >= count; });
    return received_;
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<std::pair<HostId, std::string>> received_;
};

TEST(OrderThread, AnswersEachHostInTheOrderOfItsOrdersAndDropsWhatGivesNoAnswer) {
  CManagedObjectPtr<OrderQueue> orders = MakeManaged<OrderQueue>();
  Answers answers;
  std::mutex gate;
  gate.lock();  // the first order waits, so that the others queue up behind it
  CManagedObjectPtr<OrderThread> thread = MakeManaged<OrderThread>(
      orders,
      [&](std::string_view order) -> std::optional<std::string> {
        if (order == "first") {
          std::lock_guard<std::mutex> wait(gate);
        }
        if (order == "broken") return std::nullopt;
        return "answer to " + std::string(order);
      },
      [&](HostId host, std::string answer) { answers.Add(host, std::move(answer)); });
  ASSERT_TRUE(thread->Start(THREAD_PRIORITY_NORMAL));
  ASSERT_TRUE(orders->Add(1, "first"));
  EXPECT_FALSE(orders->Add(0, "to nobody"));
  ASSERT_TRUE(orders->Add(2, "second"));
  ASSERT_TRUE(orders->Add(1, "broken"));
  ASSERT_TRUE(orders->Add(1, "third"));
  gate.unlock();
  const auto received = answers.WaitFor(3);
  // Four orders were accepted but three answers arrive, because broken gives none and does not
  // hold up third behind it.
  EXPECT_EQ(received, (std::vector<std::pair<HostId, std::string>>{
                          {1, "answer to first"}, {2, "answer to second"}, {1, "answer to third"}}));
  thread->Stop();
}

TEST(OrderThread, OrdersAddedAfterAStopWaitInTheQueue) {
  CManagedObjectPtr<OrderQueue> orders = MakeManaged<OrderQueue>();
  Answers answers;
  CManagedObjectPtr<OrderThread> thread = MakeManaged<OrderThread>(
      orders, [](std::string_view order) -> std::optional<std::string> { return std::string(order); },
      [&](HostId host, std::string answer) { answers.Add(host, std::move(answer)); });
  ASSERT_TRUE(thread->Start(THREAD_PRIORITY_NORMAL));
  orders->Add(1, "one");
  ASSERT_EQ(answers.WaitFor(1).size(), 1u);
  thread->Stop();
  orders->Add(1, "two");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // One answer is already there, so this returns at once; the pause before it gives a worker that
  // was still running time to add a second.
  EXPECT_EQ(answers.WaitFor(1).size(), 1u);
  ASSERT_TRUE(orders->Pop().has_value());
}

}  // namespace
}  // namespace kelo::automation
