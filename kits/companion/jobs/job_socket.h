// Where a job server of the system listens, for its server and its clients
// alike: the service name (a decimal number, as every job service is named)
// is a Unix socket of that name in the folder "jobs" of the user's private
// runtime folder, so that no other account can fetch a job or poke a
// result, and nothing listens on a network.
#pragma once

#include <sys/types.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/sys/shell_folders.h"

namespace kelo::controller {

// Empty when the runtime folder cannot be made private.
inline std::filesystem::path JobSocketFolder() {
  const std::string runtime = sys::RuntimeFolder();
  if (runtime.empty()) return {};
  return std::filesystem::path(runtime) / "jobs";
}

// Empty for a name that is not a short decimal number, so that no path
// can be named through it.
inline std::filesystem::path JobSocketPath(std::string_view service) {
  const bool decimal = !service.empty() && service.size() <= 10 &&
                       std::all_of(service.begin(), service.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  const std::filesystem::path folder = JobSocketFolder();
  if (!decimal || folder.empty()) return {};
  return folder / std::string(service);
}

// Whether a server accepts connections on the socket at `path`. The
// toolkit's server removes whatever file stands at its path before it
// binds, so a second server of one service would take the socket from a
// running one; a socket file that nobody answers is left over from a run
// that ended without removing it.
bool SocketAnswers(const std::filesystem::path& path);

// Whether the process at the other end of the connected Unix socket `fd`
// runs under `uid`. The socket's folder already keeps other accounts out;
// this holds also when its mode was changed.
bool PeerRunsAs(int fd, uid_t uid);

}  // namespace kelo::controller
