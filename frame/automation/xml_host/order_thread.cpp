#include "frame/automation/xml_host/order_thread.h"

#include <algorithm>
#include <utility>

#include "platform/sys/events.h"
#include "platform/sys/waiting.h"

namespace kelo::automation {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::WaitForHandlesPumping;

OrderThread::OrderThread(CManagedObjectPtr<OrderQueue> orders, Execute execute, Deliver deliver)
    : orders_(std::move(orders)), execute_(std::move(execute)), deliver_(std::move(deliver)) {}

OrderThread::~OrderThread() {
  // The body uses this class's members.
  Stop();
  if (orders_) orders_->SetWake(nullptr);
}

void OrderThread::OnStart() {
  // Set before the body runs, so that an order added in between is not
  // missed: its wake-up leaves the event signalled.
  if (orders_) orders_->SetWake([this] { SetEvent(GetEvent(1)); });
}

void OrderThread::Run() {
  if (!orders_ || !execute_ || !deliver_) return;
  for (;;) {
    // Reset before the queue is emptied: an order added meanwhile signals
    // again, so none is left waiting.
    ResetEvent(GetEvent(1));
    ProcessPending();
    if (WaitForHandlesPumping(2, GetEvents(), INFINITE) != WAIT_OBJECT_0 + 1) break;
  }
  // Orders added from now on wait in the queue for the next start.
  orders_->SetWake(nullptr);
}

void OrderThread::ProcessPending() {
  while (!IsStopSignaled()) {
    std::optional<QueuedText> order = orders_->Pop();
    if (!order) return;
    std::optional<std::string> answer = execute_(order->text);
    // The order text may hold a password.
    std::fill(order->text.begin(), order->text.end(), '\0');
    if (answer) deliver_(order->host, std::move(*answer));
  }
}

}  // namespace kelo::automation
