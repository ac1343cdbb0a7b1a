// The status image list decoded from resource archives made as the
// installation ships them.
#include "programs/orlan/window/status_icons.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <string>
#include <vector>

#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::orlan {
namespace {

using kelo::sys::testing::Quoted;

TEST(StatusIconsTest, EveryIconOfTheListIsDecodedInItsPlace) {
  // An archive that is missing (here the device states') shows no box.
  wxLogBuffer shown;
  wxLog* previous = wxLog::SetActiveTarget(&shown);
  kelo::sys::testing::TempFolder root("orlan_status_icons");
  const auto make = [&](const std::string& archive, const std::vector<std::string>& names) {
    std::string command = "python3 " + Quoted(std::string(KELO_ORLAN_TESTING_DIR) + "/make_archive.py") + " " +
                          Quoted((root.path() / archive).string());
    for (const std::string& name : names) command += " " + Quoted(name);
    ASSERT_EQ(kelo::sys::testing::RunCommand(command).status, 0);
  };
  make("InstrRes.dlr", InstrumentIconNames(false));
  make("Misc.dlr", MiscIconNames());
  make("Logger.dlr", LogIconNames());
  ResourceIconSet icons(root.path(), root.path(), {});
  icons.LoadAll();
  const std::unique_ptr<wxImageList> list = MakeStatusImageList(icons.instrument_icons_a());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetImageCount(), 153);
  EXPECT_EQ(list->GetSize(), wxSize(kStatusIconSize, kStatusIconSize));

  // A member that does not decode keeps the place of those after it.
  IconList gap;
  gap.members = {icons.instrument_icons_a().members[0], (root.path() / "Misc.dlr").string() + "#zip:none.png",
                 icons.instrument_icons_a().members[1]};
  const std::unique_ptr<wxImageList> kept = MakeStatusImageList(gap);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->GetImageCount(), 3);
  EXPECT_EQ(MakeStatusImageList(IconList{}), nullptr);
  wxLog::SetActiveTarget(previous);
  EXPECT_EQ(shown.GetBuffer(), "");
}

}  // namespace
}  // namespace kelo::orlan
