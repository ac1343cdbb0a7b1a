#include "platform/registry/registry_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace kelo::registry {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string HomeFolder() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

// The user's configuration folder by the XDG rules: a relative
// $XDG_CONFIG_HOME is ignored.
std::string UserConfigFolder() {
  std::string config = Env("XDG_CONFIG_HOME");
  if (!config.empty() && config.front() == '/') return config;
  return HomeFolder() + "/.config";
}

}  // namespace

std::string HivePath(bool user) {
  // Read on every call: a test or the build may point the registry elsewhere.
  std::string dir = Env("KELO_REGISTRY_DIR");
  if (dir.empty()) dir = user ? UserConfigFolder() + "/kelo/registry" : "/etc/kelo/registry";
  return dir + (user ? "/user.reg" : "/machine.reg");
}

}  // namespace kelo::registry
