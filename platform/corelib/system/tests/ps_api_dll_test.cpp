#include "platform/corelib/system/ps_api_dll.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/sys/events.h"

namespace {

using kelo::corelib::CPsApiDll;
using kelo::corelib::MODULEINFO;

std::string ProgramPath() {
  char buffer[4096];
  ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return std::string(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

TEST(PsApiDllTest, ModuleListNamesProgramAndLibrariesAtFullWidth) {
  CPsApiDll psapi;
  std::vector<CPsApiDll::Module> modules;
  ASSERT_TRUE(psapi.GetModuleList(modules));
  EXPECT_EQ(std::string(modules.front().path), ProgramPath());
  EXPECT_STREQ(modules.front().baseName, "system_utils_tests");

  // The library that holds a known function, found by its address.
  auto address = reinterpret_cast<std::uintptr_t>(&CreateEventW);
  const CPsApiDll::Module* holder = nullptr;
  for (const auto& m : modules) {
    EXPECT_GT(m.size, 0u);
    if (address >= m.baseAddress && address < m.baseAddress + m.size) holder = &m;
  }
  ASSERT_NE(holder, nullptr);
  EXPECT_STREQ(holder->baseName, "libkelo_sys.so");
  EXPECT_GT(holder->baseAddress, 0xFFFFFFFFu);  // 64-bit addresses are not cut
}

TEST(PsApiDllTest, ProcessFunctionsAnswerForThisProcessOnly) {
  CPsApiDll psapi;
  DWORD needed = 0;
  ASSERT_TRUE(psapi.EnumProcessModules(GetCurrentProcess(), nullptr, 0, &needed));
  ASSERT_GE(needed, sizeof(HMODULE));
  std::vector<HMODULE> handles(needed / sizeof(HMODULE));
  ASSERT_TRUE(psapi.EnumProcessModules(GetCurrentProcess(), handles.data(), needed, &needed));
  MODULEINFO info{};
  ASSERT_TRUE(psapi.GetModuleInformation(GetCurrentProcess(), handles[0], &info, sizeof info));
  EXPECT_EQ(info.lpBaseOfDll, static_cast<LPVOID>(handles[0]));

  char buffer[8];
  EXPECT_EQ(psapi.GetModuleBaseName(GetCurrentProcess(), handles[0], buffer, sizeof buffer), 7u);
  EXPECT_STREQ(buffer, "system_");  // cut to the buffer
  char path[4096];
  EXPECT_EQ(psapi.GetModuleFileNameEx(GetCurrentProcess(), nullptr, path, sizeof path),
            ProgramPath().size());
  EXPECT_EQ(psapi.GetProcessImageFileName(GetCurrentProcess(), path, sizeof path),
            ProgramPath().size());
  EXPECT_EQ(std::string(path), ProgramPath());

  HANDLE other = CreateEventW(nullptr, TRUE, FALSE, nullptr);  // not a process
  EXPECT_FALSE(psapi.EnumProcessModules(other, handles.data(), needed, &needed));
  EXPECT_FALSE(psapi.GetModuleInformation(other, handles[0], &info, sizeof info));
  EXPECT_EQ(psapi.GetProcessImageFileName(other, path, sizeof path), 0u);
  EXPECT_EQ(psapi.GetModuleFileNameEx(GetCurrentProcess(), reinterpret_cast<HMODULE>(16), path,
                                      sizeof path),
            0u);
  CloseHandle(other);
}

}  // namespace
