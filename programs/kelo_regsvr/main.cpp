// kelo_regsvr: registers a plug-in's classes into the registry, or with /u
// removes them, by calling the module's own registration entry. The entry's
// changes are written in one batch: the hive is read and written once, and
// the lock between processes is held only for that, so that registrations
// of many plug-ins built side by side do not wait on each other. A failed
// entry leaves the registry as it was.
//
//   kelo_regsvr <module>
//   kelo_regsvr /u <module>
#include <dlfcn.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/hresult.h"
#include "platform/base/winerror.h"
#include "platform/registry/change_batch.h"
#include "platform/sys/file_size_signal.h"

namespace kelo::regsvr {
namespace {

using RegistrationEntry = HRESULT (*)();

int Usage() {
  std::fprintf(stderr, "usage: kelo_regsvr [/u] <module>\n");
  return 2;
}

int Run(const char* module, bool unregister) {
  char resolved[PATH_MAX];
  if (!realpath(module, resolved)) {
    std::fprintf(stderr, "kelo_regsvr: %s: %s\n", module, std::strerror(errno));
    return 1;
  }
  void* handle = dlopen(resolved, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::fprintf(stderr, "kelo_regsvr: cannot load %s: %s\n", resolved, dlerror());
    return 1;
  }
  const char* name = unregister ? "DllUnregisterServer" : "DllRegisterServer";
  auto entry = reinterpret_cast<RegistrationEntry>(dlsym(handle, name));
  if (!entry) {
    std::fprintf(stderr, "kelo_regsvr: %s exports no %s\n", resolved, name);
    return 1;
  }
  kelo::registry::ChangeBatch batch;
  HRESULT hr = entry();
  if (FAILED(hr)) {
    std::fprintf(stderr, "kelo_regsvr: %s of %s failed with 0x%08X\n", name, resolved,
                 static_cast<unsigned>(hr));
    return 1;
  }
  if (LONG rc = batch.Commit(); rc != ERROR_SUCCESS) {
    std::fprintf(stderr, "kelo_regsvr: the registry changes of %s could not be written (error %ld)\n", resolved,
                 static_cast<long>(rc));
    return 1;
  }
  // The module stays loaded until exit: its registrations may still be
  // flushing from static destructors.
  return 0;
}

}  // namespace
}  // namespace kelo::regsvr

int main(int argc, char** argv) {
  kelo::sys::IgnoreFileSizeSignal();
  bool unregister = false;
  int i = 1;
  if (i < argc && (std::strcmp(argv[i], "/u") == 0 || std::strcmp(argv[i], "-u") == 0)) {
    unregister = true;
    ++i;
  }
  if (i + 1 != argc) return kelo::regsvr::Usage();
  return kelo::regsvr::Run(argv[i], unregister);
}
