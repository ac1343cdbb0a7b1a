// Information about the modules of the running process: the program and
// every shared library it has loaded. A module is named by its base address
// (as HMODULE); base addresses and sizes keep the full width of a pointer.
//
// Only the current process can be asked (GetCurrentProcess()): the
// platform has no handles of other processes, so every call about another
// process answers false or 0, which callers treat as having no information.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"

namespace kelo::corelib {

struct MODULEINFO {
  LPVOID lpBaseOfDll;
  DWORD SizeOfImage;
  LPVOID EntryPoint;
};

class CPsApiDll {
 public:
  struct Module {
    CString path;
    CString baseName;
    std::uintptr_t baseAddress = 0;
    std::uintptr_t size = 0;
  };

  virtual ~CPsApiDll() = default;

  // Fills up to size / sizeof(HMODULE) entries; `needed` receives the bytes
  // the whole list takes.
  bool EnumProcessModules(HANDLE process, HMODULE* modules, DWORD size, DWORD* needed);
  bool GetModuleInformation(HANDLE process, HMODULE module, MODULEINFO* info, DWORD size);
  // Null names the program. The text is cut to size - 1 characters and
  // terminated; the answer is the length copied, 0 on failure.
  DWORD GetModuleFileNameEx(HANDLE process, HMODULE module, LPSTR buffer, DWORD size);
  DWORD GetModuleBaseName(HANDLE process, HMODULE module, LPSTR buffer, DWORD size);
  DWORD GetProcessImageFileName(HANDLE process, LPSTR buffer, DWORD size);

  // The modules of the current process, appended to `list`; true when the
  // list holds records.
  bool GetModuleList(std::vector<Module>& list);
};

}  // namespace kelo::corelib
