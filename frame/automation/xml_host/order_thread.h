// The order thread: takes the orders off the order queue one after another,
// carries each out and hands its answer to the answer callback, which puts
// it where the GUI thread picks it up. The callback runs on this thread and
// must not touch a window. An order that gives no answer (a broken
// document) is dropped.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/corelib/system/managed_object.h"
#include "platform/corelib/system/thread_base.h"
#include "frame/automation/xml_host/order_queue.h"

namespace kelo::automation {

class OrderThread : public kelo::corelib::CThreadBase {
 public:
  using Execute = std::function<std::optional<std::string>(std::string_view order)>;
  using Deliver = std::function<void(HostId host, std::string answer)>;

  OrderThread(kelo::corelib::CManagedObjectPtr<OrderQueue> orders, Execute execute, Deliver deliver);
  ~OrderThread() override;

  // Entry 1 wakes the body for new orders.
  int GetEventCount() override { return 2; }
  int GetHandleCount() override { return 2; }

 protected:
  void Run() override;
  void OnStart() override;

 private:
  void ProcessPending();

  kelo::corelib::CManagedObjectPtr<OrderQueue> orders_;
  Execute execute_;
  Deliver deliver_;
};

}  // namespace kelo::automation
