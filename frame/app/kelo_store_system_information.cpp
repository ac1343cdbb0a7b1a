#include "frame/app/kelo_store_system_information.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace kelo::app {

using kelo::corelib::CKeloStorage;

namespace {

// The processor architecture by the numbers the snapshot uses.
ULONG Architecture(const char* machine) {
  if (std::strcmp(machine, "x86_64") == 0) return 9;
  if (std::strcmp(machine, "aarch64") == 0) return 12;
  if (std::strncmp(machine, "arm", 3) == 0) return 5;
  if (machine[0] == 'i' && std::strcmp(machine + 2, "86") == 0) return 0;
  return 0xFFFF;
}

// The leading numbers of a release text ("6.1.0-18-amd64").
void ReleaseNumbers(const char* release, ULONG& major, ULONG& minor, ULONG& build) {
  char* end = nullptr;
  major = std::strtoul(release, &end, 10);
  minor = end && *end == '.' ? std::strtoul(end + 1, &end, 10) : 0;
  build = end && *end == '.' ? std::strtoul(end + 1, &end, 10) : 0;
}

}  // namespace

bool CKeloStoreSystemInformation::Collect() {
  const CKeloStorage section = BeginCollect(GetStorageName(), GetClassId());
  if (!section.IsValid()) return false;
  utsname system{};
  uname(&system);
  char host[512] = {};
  gethostname(host, sizeof host - 1);
  const passwd* user = getpwuid(getuid());
  ULONG major = 0, minor = 0, build = 0;
  ReleaseNumbers(system.release, major, minor, build);
  SetNumber(section, 4, "ProcessorArchitecture", Architecture(system.machine));
  SetNumber(section, 5, "NumberOfProcessors", static_cast<ULONG>(sysconf(_SC_NPROCESSORS_ONLN)));
  SetText(section, 6, "ComputerName", host);
  SetText(section, 7, "SystemDirectory", "/usr/lib");
  SetText(section, 8, "UserName", user && user->pw_name ? user->pw_name : "");
  SetNumber(section, 9, "OsMajorVersion", major);
  SetNumber(section, 10, "OsMinorVersion", minor);
  SetNumber(section, 11, "OsBuildNumber", build);
  SetNumber(section, 12, "OsPlatformId", 2);
  SetText(section, 13, "OsCsdVersion", system.version);
  SetText(section, 14, "WindowsDirectory", "/");
  return true;
}

}  // namespace kelo::app
