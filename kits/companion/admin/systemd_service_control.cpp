#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "kits/companion/admin/service_control.h"

extern char** environ;

namespace kelo::controller_admin {
namespace {

struct ToolRun {
  int status = -1;  // the exit status, or an errno value when it did not run
  std::string output;
};

// An argument vector, never a shell line: the unit name stays one argument.
ToolRun RunTool(const std::vector<std::string>& arguments) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return {errno, {}};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_ends[1]);
  ToolRun run;
  char chunk[512];
  for (ssize_t got; spawned == 0 && (got = ::read(pipe_ends[0], chunk, sizeof chunk)) > 0;) run.output.append(chunk, got);
  ::close(pipe_ends[0]);
  if (spawned != 0) return {spawned, {}};
  int status = 0;
  if (::waitpid(child, &status, 0) < 0) return {errno, run.output};
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : ECHILD;
  while (!run.output.empty() && (run.output.back() == '\n' || run.output.back() == '\r')) run.output.pop_back();
  return run;
}

}  // namespace

ServiceState StateOfActiveState(std::string_view active_state) {
  if (active_state == "active" || active_state == "reloading") return ServiceState::kRunning;
  if (active_state == "activating") return ServiceState::kStartPending;
  if (active_state == "deactivating") return ServiceState::kStopPending;
  return ServiceState::kStopped;
}

SystemdServiceControl::SystemdServiceControl(std::string unit) : unit_(std::move(unit)) {}

// Root may; anyone else only as the machine's policy grants the unit
// management action, asked without an interactive prompt.
int SystemdServiceControl::Connect() {
  if (::geteuid() == 0) return 0;
  const ToolRun check = RunTool({"pkcheck", "--action-id", "org.freedesktop.systemd1.manage-units", "--process",
                                 std::to_string(::getpid())});
  return check.status == 0 ? 0 : EACCES;
}

int SystemdServiceControl::OpenUnit() {
  const ToolRun show = RunTool({"systemctl", "show", "--property=LoadState", "--value", unit_});
  if (show.status != 0) return show.status;
  return show.output == "loaded" ? 0 : ENOENT;
}

// systemd keeps no progress counter; its own time-outs end a pending change,
// so the hint is the longest single wait.
StatusQuery SystemdServiceControl::Query() {
  const ToolRun show = RunTool({"systemctl", "show", "--property=ActiveState", "--value", unit_});
  if (show.status != 0) return {show.status, {}};
  return {0, {StateOfActiveState(show.output), 0, kLongestWait}};
}

int SystemdServiceControl::Start() { return RunTool({"systemctl", "start", "--no-block", unit_}).status; }

int SystemdServiceControl::Stop() { return RunTool({"systemctl", "stop", "--no-block", unit_}).status; }

}  // namespace kelo::controller_admin
