// The desktop's choosers as the program's dialog provider opens them: on a
// folder that is there, whatever the caller names, so that the user can
// confirm a choice at once.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/frame.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/dialog_provider.h"
#include "platform/ui/testing/desktop_chooser.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/top_level_window.h"

namespace kelo::ui {
namespace {

namespace fs = std::filesystem;
using testing::ChooserView;

// Opens the chooser through `ask` and confirms it as the user would; what
// it showed then.
std::optional<ChooserView> ConfirmAsShown(const std::function<void()>& ask, const std::string& picture) {
  std::optional<ChooserView> shown;
  testing::CChooserAnswer confirm([&](wxDialog& chooser) { shown = testing::ConfirmOnceReady(chooser, picture); });
  ask();
  EXPECT_EQ(confirm.Answered(), 1);
  return shown;
}

// Named a folder, a folder below one that is missing, nothing, a relative
// name or a file, the folder chooser opens on the nearest folder that is
// there (a relative name taken in the working folder), with its Open
// button usable; the file chooser opens likewise on the folder of the file
// it is to save, with the file's name.
TEST(DesktopChooser, OpensOnTheNearestFolderThereAndTakesTheConfirmation) {
  const fs::path root = testing::PrivateFolder() / "chooser";
  const fs::path kept = root / "kept";
  fs::create_directories(kept);
  std::ofstream(kept / "notes.txt") << "notes";
  const std::string working = fs::current_path().string();
  ASSERT_FALSE(fs::exists("kept"));
  auto owner = MakeTopLevelWindow<wxFrame>(nullptr, wxID_ANY, "Chooser owner");
  owner->Show();

  struct Case {
    bool folder;  // a folder chooser, else a file chooser that saves
    std::string named;
    std::string opened_on;
    std::string chosen;
  };
  const Case cases[] = {
      {true, kept.string(), kept.string(), kept.string()},
      {true, (kept / "2027" / "new").string(), kept.string(), kept.string()},
      {true, "", working, working},
      {true, "kept/2027", working, working},
      {true, (kept / "notes.txt").string(), kept.string(), kept.string()},
      {false, (kept / "missing" / "report.pdf").string(), kept.string(), (kept / "report.pdf").string()},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE((c.folder ? "folder " : "file ") + c.named);
    std::optional<std::string> chosen;
    const std::optional<ChooserView> shown = ConfirmAsShown([&] {
      if (c.folder) {
        chosen = GetDialogProvider().ChooseFolder({owner.get(), "Choose a folder", c.named});
      } else {
        FileRequest request;
        request.parent = owner.get();
        request.title = "Save as";
        request.initial_path = c.named;
        chosen = GetDialogProvider().ChooseFile(request);
      }
    }, "desktop-chooser-" + std::to_string(++row));
    ASSERT_TRUE(shown && shown->folder) << "the chooser shows no folder";
    EXPECT_EQ(*shown->folder, c.opened_on);
    EXPECT_TRUE(shown->confirmable);
    EXPECT_EQ(chosen.value_or(""), c.chosen);
  }
}

}  // namespace
}  // namespace kelo::ui
