#include "kits/companion/admin/service_control.h"

#include <algorithm>
#include <thread>

namespace kelo::controller_admin {
namespace {

using std::chrono::milliseconds;

ServiceNotice Failure(const char* text, int number) { return {text, true, number}; }

struct PendingWait {
  int error = 0;
  bool timed_out = false;
  ServiceStatus status;
};

// Waits while `status` stays `pending`, as long as its check point advances
// or its wait hint has not passed since it last did, and never longer than
// `longest` in all.
PendingWait WaitWhilePending(ServiceState pending, ServiceStatus status, milliseconds longest,
                             IServiceControl& service, IServiceClock& clock) {
  const auto begun = clock.Now();
  auto progressed = begun;
  unsigned check_point = status.check_point;
  while (status.state == pending) {
    if (clock.Now() - begun > longest) return {0, true, status};
    clock.Sleep(std::clamp(status.wait_hint / 10, milliseconds(1000), kLongestWait));
    const StatusQuery query = service.Query();
    if (query.error != 0) return {query.error, false, status};
    status = query.status;
    if (status.state != pending) break;
    if (status.check_point != check_point) {
      check_point = status.check_point;
      progressed = clock.Now();
    } else if (clock.Now() - progressed > status.wait_hint) {
      return {0, true, status};
    }
  }
  return {0, false, status};
}

}  // namespace

std::chrono::steady_clock::time_point SteadyServiceClock::Now() { return std::chrono::steady_clock::now(); }

void SteadyServiceClock::Sleep(milliseconds duration) { std::this_thread::sleep_for(duration); }

ServiceNotice StartService(IServiceControl& service, IServiceClock& clock) {
  if (const int error = service.Connect(); error != 0) return Failure("Opening the service database failed.", error);
  if (const int error = service.OpenUnit(); error != 0) return Failure("Opening the service failed.", error);
  StatusQuery query = service.Query();
  if (query.error != 0) return Failure("Querying service state failed.", query.error);
  const ServiceState state = query.status.state;
  if (state != ServiceState::kStopped && state != ServiceState::kStopPending)
    return {"Service is already running.", false, kAlreadyRunning};
  const PendingWait stopping = WaitWhilePending(ServiceState::kStopPending, query.status, kLongestStart, service, clock);
  if (stopping.error != 0) return Failure("Querying service state failed.", stopping.error);
  if (stopping.timed_out) return Failure("Timeout when stopping the service.", kStopPendingTimeout);
  if (const int error = service.Start(); error != 0) return Failure("Starting the service failed.", error);
  query = service.Query();
  if (query.error != 0) return Failure("Querying service state failed.", query.error);
  const PendingWait starting = WaitWhilePending(ServiceState::kStartPending, query.status, kLongestStart, service, clock);
  if (starting.error != 0) return Failure("Querying service state failed.", starting.error);
  if (starting.status.state == ServiceState::kRunning) return {"Service successfully startet.", false, 0};
  return Failure("Couldn't start the Service.", static_cast<int>(starting.status.state));
}

ServiceNotice StopService(IServiceControl& service, IServiceClock& clock) {
  const auto begun = clock.Now();
  if (const int error = service.Connect(); error != 0) return Failure("Opening the service database failed.", error);
  if (const int error = service.OpenUnit(); error != 0) return Failure("Opening the service failed.", error);
  StatusQuery query = service.Query();
  if (query.error != 0) return Failure("Querying the service state failed.", query.error);
  if (query.status.state == ServiceState::kStopped) return {"Service is already stopped.", false, 0};
  if (query.status.state != ServiceState::kStopPending) {
    if (const int error = service.Stop(); error != 0) return Failure("Accessing the service failed.", error);
  }
  while (query.status.state != ServiceState::kStopped) {
    if (clock.Now() - begun > kLongestWait) return Failure("Timeout when stopping the service.", kStopPendingTimeout);
    clock.Sleep(std::clamp(query.status.wait_hint, milliseconds(100), kLongestWait));
    query = service.Query();
    if (query.error != 0) return Failure("Querying the service state failed.", query.error);
  }
  return {"Service successfully stopped.", false, 0};
}

ServiceNotice RunServiceCommand(const std::vector<std::string>& arguments, IServiceControl& service,
                                IServiceClock& clock) {
  if (arguments.size() != 1) return Failure("Too few arguments", -2);
  const std::string& word = arguments.front();
  if (word.find("start") != std::string::npos) return StartService(service, clock);
  if (word.find("stop") != std::string::npos) return StopService(service, clock);
  if (word.find("noservice") != std::string::npos) return {"Controller successfully terminated", false, 0};
  return Failure("Unknown command", -1);
}

}  // namespace kelo::controller_admin
