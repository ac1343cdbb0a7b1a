#include "platform/corelib/system/ps_api_dll.h"

#include <elf.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/corelib/system/file_helpers.h"
#include "platform/sys/kernel_object.h"

namespace kelo::corelib {

namespace {

struct LoadedModule {
  std::uintptr_t base = 0;
  std::uintptr_t size = 0;
  std::string path;  // as the file system names it
};

std::string ProgramPath() {
  char buffer[4096];
  ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

int CollectModule(dl_phdr_info* info, size_t, void* data) {
  auto* modules = static_cast<std::vector<LoadedModule>*>(data);
  LoadedModule module;
  bool first = modules->empty();
  // The program comes first and has no name; an entry without a path of
  // its own (the kernel's virtual library) is no module on disk.
  if (first && (info->dlpi_name == nullptr || *info->dlpi_name == '\0')) {
    module.path = ProgramPath();
  } else if (info->dlpi_name != nullptr && info->dlpi_name[0] == '/') {
    module.path = info->dlpi_name;
  } else {
    return 0;
  }
  std::uintptr_t low = UINTPTR_MAX, high = 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD) continue;
    std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
    low = std::min(low, start);
    high = std::max(high, start + segment.p_memsz);
  }
  if (low >= high || module.path.empty()) return 0;
  module.base = low;
  module.size = high - low;
  modules->push_back(std::move(module));
  return 0;
}

std::vector<LoadedModule> LoadedModules() {
  std::vector<LoadedModule> modules;
  dl_iterate_phdr(&CollectModule, &modules);
  return modules;
}

bool IsCurrentProcess(HANDLE process) { return process == GetCurrentProcess(); }

// The loaded module with that base; null names the program.
bool FindModule(HANDLE process, HMODULE handle, LoadedModule* found) {
  if (!IsCurrentProcess(process)) return false;
  std::vector<LoadedModule> modules = LoadedModules();
  if (modules.empty()) return false;
  if (handle == nullptr) {
    *found = modules.front();
    return true;
  }
  auto base = reinterpret_cast<std::uintptr_t>(handle);
  for (const LoadedModule& module : modules) {
    if (module.base == base) {
      *found = module;
      return true;
    }
  }
  return false;
}

DWORD CopyText(const CString& text, LPSTR buffer, DWORD size) {
  if (buffer == nullptr || size == 0 || text.IsEmpty()) return 0;
  DWORD length = std::min<DWORD>(static_cast<DWORD>(text.GetLength()), size - 1);
  std::memcpy(buffer, text.GetString(), length);
  buffer[length] = '\0';
  return length;
}

CString BaseName(const std::string& path) {
  size_t slash = path.rfind('/');
  return kelo::corelib::AnsiPath(slash == std::string::npos ? path : path.substr(slash + 1));
}

}  // namespace

bool CPsApiDll::EnumProcessModules(HANDLE process, HMODULE* modules, DWORD size, DWORD* needed) {
  if (!IsCurrentProcess(process) || needed == nullptr) return false;
  std::vector<LoadedModule> loaded = LoadedModules();
  *needed = static_cast<DWORD>(loaded.size() * sizeof(HMODULE));
  size_t room = modules == nullptr ? 0 : size / sizeof(HMODULE);
  for (size_t i = 0; i < loaded.size() && i < room; ++i) {
    modules[i] = reinterpret_cast<HMODULE>(loaded[i].base);
  }
  return true;
}

bool CPsApiDll::GetModuleInformation(HANDLE process, HMODULE module, MODULEINFO* info,
                                     DWORD size) {
  LoadedModule found;
  if (info == nullptr || size < sizeof(MODULEINFO) || !FindModule(process, module, &found)) {
    return false;
  }
  info->lpBaseOfDll = reinterpret_cast<LPVOID>(found.base);
  info->SizeOfImage = static_cast<DWORD>(std::min<std::uintptr_t>(found.size, 0xFFFFFFFFu));
  info->EntryPoint = nullptr;
  return true;
}

DWORD CPsApiDll::GetModuleFileNameEx(HANDLE process, HMODULE module, LPSTR buffer, DWORD size) {
  LoadedModule found;
  if (!FindModule(process, module, &found)) return 0;
  return CopyText(kelo::corelib::AnsiPath(found.path), buffer, size);
}

DWORD CPsApiDll::GetModuleBaseName(HANDLE process, HMODULE module, LPSTR buffer, DWORD size) {
  LoadedModule found;
  if (!FindModule(process, module, &found)) return 0;
  return CopyText(BaseName(found.path), buffer, size);
}

DWORD CPsApiDll::GetProcessImageFileName(HANDLE process, LPSTR buffer, DWORD size) {
  if (!IsCurrentProcess(process)) return 0;
  return CopyText(kelo::corelib::AnsiPath(ProgramPath()), buffer, size);
}

bool CPsApiDll::GetModuleList(std::vector<Module>& list) {
  for (const LoadedModule& loaded : LoadedModules()) {
    Module module;
    module.path = kelo::corelib::AnsiPath(loaded.path);
    module.baseName = BaseName(loaded.path);
    module.baseAddress = loaded.base;
    module.size = loaded.size;
    list.push_back(std::move(module));
  }
  return !list.empty();
}

}  // namespace kelo::corelib
