// Files born under a birth name: a name is taken once, also by threads that
// claim it at the same moment; a born file moves into place without ever
// replacing one; and what a crash left behind is moved into place when it
// is whole and taken away when not, while a file still being written stays.
#include "platform/sys/file_birth.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/sys/testing/new_file_mode_cases.h"
#include "platform/sys/testing/open_to_others.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::sys {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

std::string Read(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

TEST(FileBirth, ANameIsTakenOnceAndTheBornFileNeverReplacesOne) {
  TempFolder folder{"file_birth"};
  const fs::path name = folder / "295CC064.vsf";
  EXPECT_EQ(BirthName(name), folder / "295CC064.vsf.part");
  ASSERT_EQ(ClaimBirth(name), BirthClaim::kTaken);
  EXPECT_TRUE(fs::exists(BirthName(name)));
  EXPECT_FALSE(fs::exists(name));
  EXPECT_EQ(ClaimBirth(name), BirthClaim::kExists);

  Write(BirthName(name), "whole");
  ASSERT_TRUE(PlaceBornFile(name));
  EXPECT_EQ(Read(name), "whole");
  EXPECT_FALSE(fs::exists(BirthName(name)));
  // Placed, the name stays taken, and no second birth replaces it.
  EXPECT_EQ(ClaimBirth(name), BirthClaim::kExists);
  EXPECT_FALSE(fs::exists(BirthName(name)));
  Write(BirthName(name), "second");
  EXPECT_FALSE(PlaceBornFile(name));
  EXPECT_EQ(Read(name), "whole");
  EXPECT_EQ(Read(BirthName(name)), "second");
  ReleaseBirth(name);
  EXPECT_FALSE(fs::exists(BirthName(name)));

  EXPECT_EQ(ClaimBirth(folder / "missing" / "a.vsf"), BirthClaim::kFailed);
}

// The birth file decides the born file's mode: its owner's alone, and its
// group's too in a folder shared with a group (set-group-id), even under a
// mask that would let others read.
TEST(FileBirth, ABornFileHasTheModeOfANewFileInItsFolder) {
  const testing::ScopedMask open_mask(002);
  TempFolder folder{"file_birth"};
  for (const testing::NewFileModeCase& c : testing::kNewFileModeCases) {
    SCOPED_TRACE(c.folder);
    const fs::path name = testing::MakeCaseFolder(folder.path(), c) / "295CC064.vsf";
    ASSERT_EQ(ClaimBirth(name), BirthClaim::kTaken);
    Write(BirthName(name), "whole");
    ASSERT_TRUE(PlaceBornFile(name));
    struct stat status {};
    ASSERT_EQ(::stat(name.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, c.file_mode);
  }
}

TEST(FileBirth, OfThreadsClaimingOneNameAtOnceOneGetsIt) {
  TempFolder folder{"file_birth_threads"};
  for (int round = 0; round < 20; ++round) {
    const fs::path name = folder / ("name" + std::to_string(round) + ".vsf");
    std::atomic<int> taken{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
      threads.emplace_back([&] {
        if (ClaimBirth(name) == BirthClaim::kTaken) {
          ++taken;
          PlaceBornFile(name);
        }
      });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(taken.load(), 1) << name;
  }
}

// What a crash leaves, and what the next start makes of it.
TEST(FileBirth, RecoveryPlacesWhatIsWholeAndTakesAwayWhatIsNot) {
  enum class Name { kNone, kSameFile, kOther };
  const struct Case {
    const char* what;
    const char* birth;  // the birth file's content
    Name name;
    bool held_open;
    bool keeps_name;
    bool birth_stays;
    const char* name_holds;  // null: there is no file of the name
  } cases[] = {
      {"whole, never moved", "whole", Name::kNone, false, false, false, "whole"},
      {"broken", "torn", Name::kNone, false, false, false, nullptr},
      {"taken, never written", "", Name::kNone, false, false, false, nullptr},
      {"taken for a file made elsewhere", "", Name::kNone, false, true, true, nullptr},
      {"a move cut short", "whole", Name::kSameFile, false, false, false, "whole"},
      {"taken, the name made by another", "", Name::kOther, false, false, false, "other"},
      {"whole, the name made by another", "whole", Name::kOther, false, false, true, "other"},
      {"still being written", "whole", Name::kNone, true, false, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder{"file_birth_recovery"};
    const fs::path name = folder / "2A3B4C5D.vsf";
    Write(BirthName(name), c.birth);
    if (c.name == Name::kSameFile) fs::create_hard_link(BirthName(name), name);
    if (c.name == Name::kOther) Write(name, "other");
    Write(folder / "2A3B4C5D.pdf.part", "torn");  // another kind's, not looked at
    int held = -1;
    if (c.held_open) {
      held = ::open(BirthName(name).c_str(), O_RDONLY | O_CLOEXEC);
      struct flock lock {};
      lock.l_type = F_RDLCK;
      lock.l_whence = SEEK_SET;
      ASSERT_EQ(::fcntl(held, F_OFD_SETLK, &lock), 0);
    }
    const BirthJudge judge{[](const fs::path& birth) { return Read(birth) == "whole"; },
                           [&](const fs::path&) { return c.keeps_name; }};
    const int placed = RecoverBirths(folder.path(), ".vsf", judge);
    if (held >= 0) ::close(held);
    EXPECT_EQ(fs::exists(BirthName(name)), c.birth_stays);
    EXPECT_EQ(fs::exists(name), c.name_holds != nullptr);
    if (c.name_holds) EXPECT_EQ(Read(name), c.name_holds);
    EXPECT_EQ(placed, c.name == Name::kNone && c.name_holds ? 1 : 0);
    EXPECT_EQ(Read(folder / "2A3B4C5D.pdf.part"), "torn");
  }
}

}  // namespace
}  // namespace kelo::sys
