/*
 * Checks how resource files are located, how export names get their time stamp and how the icon
 * lists are filled from archives. The path tests use tiny placeholder files, while the icon test
 * has a script build real archives, because the icons are read out of them through wx's file
 * systems. LoadAll has to run before the lists are read, and icons that cannot be loaded end up as
 * warnings.
 */
#include "programs/orlan/core/resources.h"

#include <gtest/gtest.h>
#include <wx/init.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::orlan {
namespace {

using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;
using kelo::sys::testing::TempFolder;

void MakeArchive(const std::filesystem::path& archive, const std::vector<std::string>& names) {
  std::string command = "python3 " + Quoted(std::string(KELO_ORLAN_TESTING_DIR) + "/make_archive.py") + " " +
                        Quoted(archive.string());
  // The command goes through a shell, so each name is quoted on its own.
  for (const std::string& name : names) command += " " + Quoted(name);
  const auto made = RunCommand(command);
  ASSERT_EQ(made.status, 0) << made.output;
}

// Creates the parent folders too; the single byte is enough, as the path search does not read the
// content.
void Touch(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << "x";
}

TEST(ResourcePathTest, FoldersAreTriedInTheirOrderAndOnlyFilesCount) {
  TempFolder root("orlan_resources");
  const std::filesystem::path program = root / "inst" / "bin" / "orlan";
  const std::filesystem::path current = root / "cwd";
  std::filesystem::create_directories(program);
  std::filesystem::create_directories(current);
  Touch(program / "Resources" / "startup.dlr");
  Touch(program / "Both.htm");
  Touch(program / "Resources" / "Both.htm");
  // A folder with the wanted name sits in the first place searched. It must be passed over in
  // favour of the real file in Data.
  std::filesystem::create_directories(program / "Folder.htm");
  Touch(program / "Data" / "Folder.htm");
  Touch(current / "Here.htm");
  Touch(root / "inst" / "Resources" / "Far.htm");
  Touch(root / "inst" / "bin" / "Data" / "Near.htm");
  // The program folder comes before its Resources, as Both.htm shows. Far.htm lies two levels
  // above the program folder and Near.htm one level above, so the search also climbs. For
  // startup.dlr only the archive must exist, and the member name is carried along.
  const struct {
    const char* name;
    std::filesystem::path expected;
  } cases[] = {
      {"startup.dlr#zip:about.htm", program / "Resources" / "startup.dlr#zip:about.htm"},
      {"Both.htm", program / "Both.htm"},
      {"Folder.htm", program / "Data" / "Folder.htm"},
      {"Here.htm", current / "Here.htm"},
      {"Far.htm", root / "inst" / "Resources" / "Far.htm"},
      {"Near.htm", root / "inst" / "bin" / "Data" / "Near.htm"},
      {"Gone.htm", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetResourcePath(c.name, program, current), c.expected.lexically_normal()) << c.name;
}

TEST(ResourcePathTest, TimestampedNamesTakeOneDotBeforeTheExtension) {
  std::tm local{};
  ASSERT_NE(strptime("2026-01-02 03:04:05", "%Y-%m-%d %H:%M:%S", &local), nullptr);
  // A negative value lets mktime work out whether daylight saving applies; the zero from the
  // initialisation would claim that it does not.
  local.tm_isdst = -1;
  // The time is built from local fields, so the expected names hold in whatever time zone the test
  // runs.
  const auto when = std::chrono::system_clock::from_time_t(std::mktime(&local));
  // Colons become hyphens and the space an underscore. The extension may be given with or without
  // its dot, and both forms give the same name.
  EXPECT_EQ(MakeTimestampedName("Export_", ".zip", when), "Export_2026-01-02_03-04-05.zip");
  EXPECT_EQ(MakeTimestampedName("Export_", "zip", when), "Export_2026-01-02_03-04-05.zip");
  EXPECT_EQ(MakeTimestampedName("", "", when), "2026-01-02_03-04-05");
}

TEST(ResourceIconSetTest, ListAHoldsEveryInstrumentIconTheExtrasAndTheErrorIcon) {
  TempFolder root("orlan_icons");
  const std::filesystem::path resources = root / "Resources";
  std::filesystem::create_directories(resources);
  std::vector<std::string> instruments = InstrumentIconNames(false);
  const std::vector<std::string> alternative = InstrumentIconNames(true);
  // Both icon lists are read from the one InstrRes.dlr, so the archive gets the names of both
  // sets.
  instruments.insert(instruments.end(), alternative.begin(), alternative.end());
  MakeArchive(resources / "InstrRes.dlr", instruments);
  MakeArchive(resources / "Misc.dlr", MiscIconNames());
  MakeArchive(resources / "Logger.dlr", LogIconNames());
  // One state icon is no image and one is missing: both are left out.
  MakeArchive(resources / "KeloStates.dlr", {"StateUnknown.ico", "-StateReadyBox.ico", "StateReady.ico"});

  // The program's application object sets up wx's file systems.
  wxInitializer wx;
  // wx is set up before the icon set is made and, being declared earlier, is shut down after it is
  // gone.
  ASSERT_TRUE(wx.IsOk());
  std::vector<std::string> warnings;
  ResourceIconSet icons(root.path(), root.path(), [&](int, const std::string& text) { warnings.push_back(text); });
  icons.LoadAll();
  // Index 152, the last of 153, is the error icon from Logger.dlr. Icons are picked by position,
  // so a name added or dropped in the middle would shift the ones after it.
  ASSERT_EQ(icons.instrument_icons_a().members.size(), 153u);
  EXPECT_EQ(icons.instrument_icons_b().members.size(), 153u);
  EXPECT_EQ(icons.instrument_icons_a().members[152], (resources / "Logger.dlr").string() + "#zip:LogError.png");
  EXPECT_EQ(icons.instrument_icons_a().members[36], (resources / "InstrRes.dlr").string() + "#zip:CXX_R.PNG");
  EXPECT_EQ(icons.instrument_icons_b().members[8], (resources / "InstrRes.dlr").string() + "#zip:BX_B.PNG");
  // Only StateUnknown.ico and StateReady.ico load.
  EXPECT_EQ(icons.state_icons().members.size(), 2u);
  EXPECT_EQ(warnings.size(), 6u);
  // The archive has no entry of this name. Such a gap gives a warning and loading goes on with the
  // next icon.
  EXPECT_EQ(warnings[0], "Unable to load StateNotInitialized.ico");
}

}  // namespace
}  // namespace kelo::orlan
