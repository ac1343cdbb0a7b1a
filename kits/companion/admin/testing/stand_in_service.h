// A service for tests: a real stand-in process ("sleep") started and
// stopped by its pid file in a folder of the test's own, with switches for
// what a service manager may answer (no rights, an unknown unit, a pending
// state that never advances, a manager that stops answering).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>

#include "kits/companion/admin/service_control.h"

namespace kelo::controller_admin::testing {

struct StandInAnswers {
  bool denied = false;
  bool unknown_unit = false;
  std::optional<ServiceStatus> stuck;  // answered in place of the real state; commands taken, nothing changes
  int answers_left = -1;               // queries until the manager is gone; -1 for ever
};

class StandInService : public IServiceControl {
 public:
  explicit StandInService(std::filesystem::path folder);
  ~StandInService() override;
  StandInService(const StandInService&) = delete;
  StandInService& operator=(const StandInService&) = delete;

  int Connect() override;
  int OpenUnit() override;
  StatusQuery Query() override;
  int Start() override;
  int Stop() override;

  std::filesystem::path pid_file() const { return folder_ / "kelocontroller.pid"; }
  bool running() const;

  StandInAnswers& answers() { return answers_; }

 private:
  std::optional<pid_t> ReadPid() const;

  std::filesystem::path folder_;
  StandInAnswers answers_;
  std::optional<pid_t> child_;  // ours to reap
};

}  // namespace kelo::controller_admin::testing
