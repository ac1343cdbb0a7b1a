// Starting and stopping the controller's service: one interface, so that
// only the system's service manager (systemd, through systemctl) ever runs
// the real unit and tests put a stand-in process in its place; and the start
// and stop sequences on it, every wait capped and each sequence bounded, so
// a service that hangs never holds the tool.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::controller_admin {

// The numbers the notices show.
enum class ServiceState { kStopped = 1, kStartPending = 2, kStopPending = 3, kRunning = 4 };

struct ServiceStatus {
  ServiceState state = ServiceState::kStopped;
  unsigned check_point = 0;  // advances while a pending change makes progress
  std::chrono::milliseconds wait_hint{0};
};

// `error` is 0 or the back end's number (an errno value, or the exit status
// of the service manager's tool).
struct StatusQuery {
  int error = 0;
  ServiceStatus status;
};

class IServiceControl {
 public:
  virtual ~IServiceControl() = default;
  // 0 when this user may control services, else the access-denied number.
  virtual int Connect() = 0;
  // 0 when the unit is known, else the back end's number.
  virtual int OpenUnit() = 0;
  virtual StatusQuery Query() = 0;
  virtual int Start() = 0;
  virtual int Stop() = 0;
};

// The sequences wait on this, so tests run a hint of minutes in no time.
class IServiceClock {
 public:
  virtual ~IServiceClock() = default;
  virtual std::chrono::steady_clock::time_point Now() = 0;
  virtual void Sleep(std::chrono::milliseconds duration) = 0;
};

class SteadyServiceClock : public IServiceClock {
 public:
  std::chrono::steady_clock::time_point Now() override;
  void Sleep(std::chrono::milliseconds duration) override;
};

struct ServiceNotice {
  std::string text;
  bool failed = false;
  int number = 0;
  bool operator==(const ServiceNotice&) const = default;
};

constexpr int kAlreadyRunning = 100;
constexpr int kStopPendingTimeout = 200;
// Each wait of a pending change, and the longest a start may keep waiting
// on a check point that goes on advancing.
constexpr std::chrono::milliseconds kLongestWait{10000};
constexpr std::chrono::milliseconds kLongestStart{120000};

ServiceNotice StartService(IServiceControl& service, IServiceClock& clock);
ServiceNotice StopService(IServiceControl& service, IServiceClock& clock);

// The command word's notice: "start" anywhere in it starts (so "restart"
// does), else "stop" stops, else "noservice" reports the controller's end.
// `arguments` are those after the program's name.
ServiceNotice RunServiceCommand(const std::vector<std::string>& arguments, IServiceControl& service,
                                IServiceClock& clock);

// The unit the controller runs as; its description is "KeloServerService".
inline constexpr char kControllerUnit[] = "kelocontroller.service";

// systemd through systemctl: inactive and failed read as stopped,
// activating, deactivating and active as the pending and running states.
class SystemdServiceControl : public IServiceControl {
 public:
  explicit SystemdServiceControl(std::string unit = kControllerUnit);
  int Connect() override;
  int OpenUnit() override;
  StatusQuery Query() override;
  int Start() override;
  int Stop() override;

 private:
  std::string unit_;
};

// The systemd state of an "ActiveState" value; stopped for what it does not
// know.
ServiceState StateOfActiveState(std::string_view active_state);

}  // namespace kelo::controller_admin
