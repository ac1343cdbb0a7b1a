/*
 * Runs a real sleep process as the service and keeps its pid in a file, so whether it runs is read
 * from the process itself and not from a flag. Start writes the file, Stop signals the pid found
 * there and removes the file, and Query turns running() into a state. The switches in answers_ can
 * replace these replies.
 */
#include "kits/companion/admin/testing/stand_in_service.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

extern char** environ;

namespace kelo::controller_admin::testing {

StandInService::StandInService(std::filesystem::path folder) : folder_(std::move(folder)) {}

StandInService::~StandInService() {
  // With stuck still set, Stop would return before the kill and the sleep would outlive the test.
  answers_.stuck.reset();
  if (running()) static_cast<void>(Stop());
}

int StandInService::Connect() { return answers_.denied ? EACCES : 0; }

int StandInService::OpenUnit() { return answers_.unknown_unit ? ENOENT : 0; }

std::optional<pid_t> StandInService::ReadPid() const {
  std::ifstream file(pid_file());
  pid_t pid = 0;
  if (!(file >> pid) || pid <= 0) return std::nullopt;
  return pid;
}

bool StandInService::running() const {
  const std::optional<pid_t> pid = ReadPid();
  if (!pid || ::kill(*pid, 0) != 0) return false;
  if (child_ != pid) return true;
  // Our own child that has ended stays a zombie until reaped.
  int status = 0;
  // waitpid gives 0 while the child still runs; for an ended child it reaps it and gives its pid,
  // so the result is false.
  return ::waitpid(*pid, &status, WNOHANG) == 0;
}

StatusQuery StandInService::Query() {
  if (answers_.answers_left == 0) return {ESHUTDOWN, {}};
  if (answers_.answers_left > 0) --answers_.answers_left;
  if (answers_.stuck) return {0, *answers_.stuck};
  return {0, {running() ? ServiceState::kRunning : ServiceState::kStopped, 0, std::chrono::milliseconds(500)}};
}

int StandInService::Start() {
  char program[] = "sleep";
  char duration[] = "600";
  char* argv[] = {program, duration, nullptr};
  pid_t pid = 0;
  if (const int error = ::posix_spawnp(&pid, program, nullptr, nullptr, argv, environ); error != 0) return error;
  child_ = pid;
  std::ofstream(pid_file()) << pid << '\n';
  return 0;
}

int StandInService::Stop() {
  if (answers_.stuck) return 0;  // taken, but the state stays
  const std::optional<pid_t> pid = ReadPid();
  if (!pid) return ESRCH;
  if (::kill(*pid, SIGTERM) != 0) return errno;
  if (child_ == pid) {
    // The blocking wait lets Stop return with the process gone and reaped.
    int status = 0;
    ::waitpid(*pid, &status, 0);
    child_.reset();
  }
  std::error_code ignored;
  std::filesystem::remove(pid_file(), ignored);
  return 0;
}

}  // namespace kelo::controller_admin::testing
