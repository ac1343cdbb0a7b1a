// The tests' reading of a GDT patient file through gdt_check.py: one
// "field content" line per line of the file, or the checker's fault.
#pragma once

#include <filesystem>
#include <string>

#include "platform/sys/testing/run_command.h"

namespace kelo::controller::assign::testing {

inline std::filesystem::path GdtCheckScript() {
  return std::filesystem::path(KELO_SOURCE_DIR) / "programs" / "kelocontroller" / "assign" / "testing" / "gdt_check.py";
}

inline std::string CheckedGdtFields(const std::filesystem::path& file) {
  using sys::testing::Quoted;
  return sys::testing::RunCommand("python3 " + Quoted(GdtCheckScript()) + " " + Quoted(file) + " 2>&1").output;
}

}  // namespace kelo::controller::assign::testing
