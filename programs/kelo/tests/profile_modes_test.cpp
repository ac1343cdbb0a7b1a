// What a first start makes of the profile is the user's alone, whatever the
// mask the program was started with.
#include <sys/stat.h>

#include <sstream>

#include "programs/kelo/tests/program_fixture.h"

namespace kelo::main::testing {
namespace {

TEST_F(KeloProgram, AFirstStartUnderAnOpenMaskLeavesNothingOfTheProfileToOthers) {
  const mode_t before = ::umask(022);
  const pid_t kelo = Spawn({bin("kelo"), "-lang:eng"}, "kelo.log");
  ::umask(before);
  ASSERT_GT(kelo, 0);
  ASSERT_TRUE(WaitStarted()) << Log();
  PostExit();
  ASSERT_EQ(WaitExit(kelo), 0) << Log();

  std::ostringstream made;
  std::ostringstream open;
  for (const fs::path& folder : {root() / "data", root() / "config", root() / "registry"}) {
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::end(it); it.increment(error)) {
      struct stat info {};
      if (::lstat(it->path().c_str(), &info) != 0) continue;
      const std::string line = fs::relative(it->path(), root()).string() + " " +
                               (std::ostringstream() << std::oct << (info.st_mode & 07777)).str() + "\n";
      made << line;
      // The machine's part of the registry is the test's copy of the
      // installation's, which every account reads.
      const bool machine = it->path().filename().string().rfind("machine.reg", 0) == 0;
      if ((info.st_mode & 077) != 0 && !machine) open << line;
    }
  }
  EXPECT_EQ(open.str(), "") << made.str();
  EXPECT_NE(made.str().find("data/Quorvane/Kelo/Kelo.vus 600\n"), std::string::npos) << made.str();
}

}  // namespace
}  // namespace kelo::main::testing
