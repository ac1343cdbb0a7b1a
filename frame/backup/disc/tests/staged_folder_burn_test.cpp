// A backup's two halves together: the staging tree of real source files,
// as a backup job builds it, written to a disc image by the burner, twice,
// and read back by the disc tools.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/backup/disc/disc_master.h"
#include "frame/backup/staging/folder_storage.h"
#include "platform/com/com_object.h"
#include "platform/com/com_ptr.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::backup {
namespace {

namespace fs = std::filesystem;
using sys::testing::Quoted;
using sys::testing::RunCommand;
using sys::testing::TempFolder;

class StagedFolderBurnTest : public ::testing::Test {
 protected:
  // A source file below the practice's folder, its folders made as needed.
  fs::path Source(const std::string& relative, const std::string& bytes) {
    const fs::path path = practice_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
  }

  // Stages the sources at their paths from the practice's folder and writes
  // them as one session to the image.
  bool Burn(const std::vector<fs::path>& sources) {
    CComPtr<CFolderStorage> tree = MakeComObject<CFolderStorage>();
    for (const fs::path& source : sources) {
      EXPECT_EQ(tree->AddFile(source, practice_, ""), S_OK) << source;
    }
    CDiscMaster2 burner;
    if (!burner.Open()) return false;
    burner.AddImageRecorder(image_.string());
    burner.SelectRecorder(image_.string());
    const bool written = burner.PrepareDisc() && burner.CheckMedia() && burner.AddData(tree) && burner.Write();
    EXPECT_TRUE(written) << burner.GetLastErrorText();
    burner.ReleaseDisc();
    return written;
  }

  std::string Run(const std::string& command) {
    const sys::testing::CommandResult result = RunCommand(command);
    EXPECT_EQ(result.status, 0) << command << "\n" << result.output;
    return result.output;
  }

  TempFolder folder_{"kelo_staged_burn"};
  fs::path practice_ = folder_ / "practice";
  fs::path image_ = folder_ / "backup.iso";
};

TEST_F(StagedFolderBurnTest, TheStagedFilesComeBackFromTheImageAsTheyAreOnDiskAfterASecondSession) {
  std::string curve(300000, '\0');
  for (size_t i = 0; i < curve.size(); ++i) curve[i] = static_cast<char>(i * 31 % 253);
  const fs::path record = Source("Records/2026/Cycle 0001.kel", curve);
  const fs::path users = Source("Users.kus", "company and users\n");
  const fs::path audit = Source("Audit/Trail.kau", "first entries\n");
  ASSERT_TRUE(Burn({record, users, audit}));

  // The next backup: the audit trail has grown and a new record is there;
  // the earlier record is not staged again and stays on the disc.
  Source("Audit/Trail.kau", "first entries\nand the next ones\n");
  const fs::path second_record = Source("Records/2026/Cycle 0002.kel", "second cycle\n");
  ASSERT_TRUE(Burn({audit, second_record}));

  const std::string toc = Run("xorriso -indev " + Quoted(image_) + " -toc 2>&1");
  EXPECT_NE(toc.find("ISO session  :   1 ,"), std::string::npos) << toc;
  EXPECT_NE(toc.find("ISO session  :   2 ,"), std::string::npos) << toc;

  const fs::path extracted = folder_ / "extracted";
  Run("osirrox -indev " + Quoted(image_) + " -extract / " + Quoted(extracted) + " 2>&1");
  for (const char* relative : {"Records/2026/Cycle 0001.kel", "Records/2026/Cycle 0002.kel", "Users.kus",
                               "Audit/Trail.kau"}) {
    Run("cmp " + Quoted(extracted / relative) + " " + Quoted(practice_ / relative));
  }
  EXPECT_FALSE(fs::exists(extracted / "practice"));
}

}  // namespace
}  // namespace kelo::backup
