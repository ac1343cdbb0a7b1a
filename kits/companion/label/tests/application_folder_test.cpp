/*
 * Checks where FindApplicationFolder finds the program's folder, with a temporary PATH and
 * environment variable set up for one table of cases and put back after it.
 */
#include "kits/companion/label/application_folder.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sys/testing/temp_folder.h"

namespace kelo::label {
namespace {

TEST(ApplicationFolderTest, Lookup) {
  sys::testing::TempFolder folder{"label_folder"};
  const std::filesystem::path bin = folder / "bin";
  std::filesystem::create_directories(bin);
  std::ofstream(bin / "kelolabel") << "";
  // Copied into a string before setenv, which may invalidate the pointer getenv returned.
  const std::string path_before = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The first entry does not hold the program, so the search has to go on to the second.
  ASSERT_EQ(::setenv("PATH", ("/nowhere:" + bin.string()).c_str(), 1), 0);
  ASSERT_EQ(::setenv("KELO_LABEL_HOME", "/opt/labels", 1), 0);
  struct Case {
    std::string program;
    std::string current;
    std::string variable;
    std::string folder;
  };
  // The variable's folder is expected although PATH also holds kelolabel; an unset variable falls
  // through to PATH.
  const Case cases[] = {
      {"/usr/lib/kelo/kelolabel", "", "", "/usr/lib/kelo"},
      {"kelolabel", "", "KELO_LABEL_HOME", "/opt/labels"},
      {"kelolabel", "", "KELO_LABEL_UNSET", bin.string()},
      {"kelolabel", bin.string(), "", bin.string()},
      {"kelolabel", "", "", bin.string()},
      {"missing", folder.path().string(), "", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FindApplicationFolder(c.program, c.current, c.variable), c.folder) << c.program;
  ::setenv("PATH", path_before.c_str(), 1);
  ::unsetenv("KELO_LABEL_HOME");
}

}  // namespace
}  // namespace kelo::label
