/*
 * Checks how the stored values become an Installation, with the registry and the disk replaced by
 * lambdas. Read hands ReadInstallation a present key, a lookup in a map and a folder test. The
 * table then compares the result, the number of messages and the four fields.
 */
#include "programs/keloassign/core/installation.h"

#include <gtest/gtest.h>

#include <map>

namespace kelo::assign {
namespace {

using Values = std::map<std::string, std::string>;

// A folder exists here if its path starts with C:\, so a row makes one missing by putting it on
// D:.
InstallationRead Read(const Values& values) {
  return ReadInstallation(
      true,
      [&values](const char* name) -> std::optional<std::string> {
        const auto found = values.find(name);
        // An absent name gives nullopt while an empty value gives "", and the table covers both.
        if (found == values.end()) return std::nullopt;
        return found->second;
      },
      [](const std::string& folder) { return folder.rfind("C:\\", 0) == 0; });
}

TEST(InstallationTest, ReadsTheValuesOfTheKey) {
  const Values full = {{"BaseAppPath", "C:\\app\\"}, {"BaseDataPath", "C:\\data\\"}, {"Version", "1.7.1"},
                       {"MyKeloActive", "1"}};
  const struct {
    const char* what;
    Values values;
    // Only a missing app folder makes this 1. A missing data folder adds a message, leaves the
    // field empty and still gives 0.
    int result;
    std::size_t messages;
    // The app folder loses its trailing backslash, but the data folder keeps it: "C:\app\" becomes
    // "C:\app" and "C:\data\" stays. An absent or empty version becomes ClientVersion().
    // MyKeloActive counts as set for "1", but not for "0" or "yes".
    Installation expected;
  } cases[] = {
      {"all set", full, 0, 0, {"C:\\app", "C:\\data\\", "1.7.1", true}},
      {"no trailing backslash", {{"BaseAppPath", "C:\\app"}, {"BaseDataPath", "C:\\d"}}, 0, 0,
       {"C:\\app", "C:\\d", ClientVersion(), false}},
      {"no data folder", {{"BaseAppPath", "C:\\app"}}, 0, 1, {"C:\\app", "", ClientVersion(), false}},
      {"missing data folder", {{"BaseAppPath", "C:\\app"}, {"BaseDataPath", "D:\\gone"}}, 0, 1,
       {"C:\\app", "", ClientVersion(), false}},
      {"MyKelo 0", {{"BaseAppPath", "C:\\a"}, {"BaseDataPath", "C:\\d"}, {"MyKeloActive", "0"}}, 0, 0,
       {"C:\\a", "C:\\d", ClientVersion(), false}},
      {"MyKelo yes", {{"BaseAppPath", "C:\\a"}, {"BaseDataPath", "C:\\d"}, {"MyKeloActive", "yes"}}, 0, 0,
       {"C:\\a", "C:\\d", ClientVersion(), false}},
      {"empty version", {{"BaseAppPath", "C:\\a"}, {"BaseDataPath", "C:\\d"}, {"Version", ""}}, 0, 0,
       {"C:\\a", "C:\\d", ClientVersion(), false}},
      {"no app folder", {{"BaseDataPath", "C:\\d"}}, 1, 1, {"", "C:\\d", ClientVersion(), false}},
      {"empty app folder", {{"BaseAppPath", ""}, {"BaseDataPath", "C:\\d"}}, 1, 1, {"", "C:\\d", ClientVersion(), false}},
      {"app folder gone", {{"BaseAppPath", "D:\\a"}, {"BaseDataPath", "C:\\d"}}, 1, 1,
       {"", "C:\\d", ClientVersion(), false}},
  };
  for (const auto& c : cases) {
    const InstallationRead read = Read(c.values);
    EXPECT_EQ(read.result, c.result) << c.what;
    EXPECT_EQ(read.messages.size(), c.messages) << c.what;
    EXPECT_EQ(read.values.app_folder, c.expected.app_folder) << c.what;
    EXPECT_EQ(read.values.data_folder, c.expected.data_folder) << c.what;
    EXPECT_EQ(read.values.version, c.expected.version) << c.what;
    EXPECT_EQ(read.values.my_kelo, c.expected.my_kelo) << c.what;
  }
}

TEST(InstallationTest, AMissingKeyStopsTheStart) {
  // The lookup and the folder test succeed for any input, so the failure can come only from the
  // missing key.
  const InstallationRead read = ReadInstallation(
      false, [](const char*) { return std::optional<std::string>("C:\\x"); }, [](const std::string&) { return true; });
  EXPECT_EQ(read.result, 1);
  // Fatal, because the next line reads the first message.
  ASSERT_EQ(read.messages.size(), 1u);
  EXPECT_EQ(read.messages[0].text, "REGISTRY ERROR: Can't load configuration!");
}

}  // namespace
}  // namespace kelo::assign
