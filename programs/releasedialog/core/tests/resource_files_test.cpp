/*
 * Checks the search for resource and data files by building small folder trees and comparing the
 * full path returned. The expected paths keep their ".." steps, so the tests fix the spelling of a
 * result as well as the file it names. An empty string means that nothing was found.
 */
#include "programs/releasedialog/core/resource_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/sys/testing/temp_folder.h"

namespace kelo::release {
namespace {

namespace fs = std::filesystem;

class ResourceFilesTest : public ::testing::Test {
 protected:
  // The tree an installation has: bin/app/ holds the program.
  void Make(const std::string& relative) {
    const fs::path file = folder_.path() / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
  }
  ResourcePlaces Places() const { return {folder_ / "root/bin/app", folder_ / "work"}; }
  fs::path Root() const { return folder_ / "root/bin/app"; }

  kelo::sys::testing::TempFolder folder_{"release_resources"};
};

TEST_F(ResourceFilesTest, PlacesAreTriedInOrder) {
  const struct {
    std::vector<std::string> files;
    std::string winner;  // relative to the temporary folder; empty: none
  } cases[] = {
      {{"root/bin/app/Resources/InstrRes.dlr", "root/bin/app/Data/InstrRes.dlr"},
       "root/bin/app/Resources/InstrRes.dlr"},
      {{"root/bin/app/InstrRes.dlr", "root/bin/app/Resources/InstrRes.dlr"}, "root/bin/app/InstrRes.dlr"},
      {{"work/InstrRes.dlr", "root/Resources/InstrRes.dlr"}, "work/InstrRes.dlr"},
      {{"root/Data/InstrRes.dlr", "root/bin/Resources/InstrRes.dlr"}, "root/bin/app/../../Data/InstrRes.dlr"},
      {{"root/bin/Data/InstrRes.dlr"}, "root/bin/app/../Data/InstrRes.dlr"},
      {{"root/bin/app/Resources/InstrRes.dlr/inner"}, ""},  // a folder of that name is no file
      {{}, ""},
  };
  for (const auto& check : cases) {
    // Each case starts from an empty tree, since a file left by an earlier case could win the
    // search.
    fs::remove_all(folder_.path());
    fs::create_directories(folder_.path());
    // The program folder must exist even when a case puts nothing in it: on POSIX systems a path
    // such as "app/../Data" does not resolve if "app" is missing.
    fs::create_directories(Root());
    for (const std::string& file : check.files) Make(file);
    const std::string expected = check.winner.empty() ? "" : (folder_.path() / check.winner).string();
    EXPECT_EQ(FindResourceFile("InstrRes.dlr", Places()), expected) << check.winner;
  }
}

// The part from "#" on is set aside for the search and put back on the result. The file made here
// is no real archive, so the member itself is not looked up.
TEST_F(ResourceFilesTest, ArchiveMemberIsFoundByTheArchiveAlone) {
  Make("root/bin/app/Data/InstrRes.dlr");
  EXPECT_EQ(FindResourceFile("InstrRes.dlr#zip:XX_X.PNG", Places()),
            (Root() / "Data" / "InstrRes.dlr#zip:XX_X.PNG").string());
  EXPECT_EQ(FindResourceFile("Missing.dlr#zip:InstrRes.dlr", Places()), "");
}

TEST_F(ResourceFilesTest, DataFilesBelowTheBaseFolder) {
  // MastData.db lies both in the base folder's "data" and in the one beside the base folder; the
  // latter must win. An empty base folder finds nothing.
  const fs::path base = folder_ / "root/bin";
  Make("root/bin/data/MastData.db");
  Make("root/data/MastData.db");
  Make("root/bin/conf/server.ini");
  EXPECT_EQ(FindDataFile("MastData.db", base), (base / ".." / "data" / "MastData.db").string());
  EXPECT_EQ(FindDataFile("server.ini#part", base), (base / "conf" / "server.ini#part").string());
  EXPECT_EQ(FindDataFile("MastData.db", ""), "");
  EXPECT_EQ(FindDataFile("none.db", base), "");
}

TEST_F(ResourceFilesTest, ProgramFolderOfAnAbsolutePath) {
  EXPECT_EQ(PlacesOfProgram("/opt/kelo/bin/releasedialog").program_folder, fs::path("/opt/kelo/bin"));
}

}  // namespace
}  // namespace kelo::release
