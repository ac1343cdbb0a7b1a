// The resource archives the build puts in the program folder, read as the
// program reads them: every icon the program's lists name is a picture of
// its list's size, the editor's choice icons and the start page's and
// about page's pictures open at the size the pages give them, and the
// main window on that folder has every icon in its place, the error icon
// last, and shows the level icons in its message window.
#include <gtest/gtest.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "programs/orlan/core/mem_logger.h"
#include "programs/orlan/core/resources.h"
#include "programs/orlan/instruments/resource_image.h"
#include "programs/orlan/selection/selectable_list.h"
#include "programs/orlan/window/about_box.h"
#include "programs/orlan/window/log_list.h"
#include "programs/orlan/window/main_frame.h"
#include "programs/orlan/window/start_page.h"
#include "programs/orlan/window/tests/frame_start.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/top_level_window.h"

namespace kelo::orlan {
namespace {

using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

const std::filesystem::path kProgramFolder = KELO_BIN_DIR;

// The bytes of an archive member; empty when it does not open.
std::string Member(const std::string& address) {
  const wxString path = wxString::FromUTF8(address);
  if (!wxFileSystem::HasHandlerForPath(path)) wxFileSystem::AddHandler(new wxArchiveFSHandler);
  wxFileSystem files;
  const std::unique_ptr<wxFSFile> file(files.OpenFile(path));
  if (!file || file->GetStream() == nullptr) return {};
  wxMemoryOutputStream copy;
  copy.Write(*file->GetStream());
  const wxStreamBuffer& bytes = *copy.GetOutputStreamBuffer();
  return std::string(static_cast<const char*>(bytes.GetBufferStart()), copy.GetSize());
}

// The picture of an archive member as the toolkit reads it, unscaled.
wxImage Picture(const std::string& address) {
  const std::string bytes = Member(address);
  wxMemoryInputStream stream(bytes.data(), bytes.size());
  wxImage image;
  if (bytes.empty() || !image.LoadFile(stream, wxBITMAP_TYPE_ANY)) return {};
  return image;
}

// The picture's size; none for a member that is missing or no picture.
wxSize SizeOf(const std::string& address) {
  const wxImage image = Picture(address);
  return image.IsOk() ? image.GetSize() : wxSize();
}

std::string Archive(const std::string& name) {
  return GetResourcePath(name, kProgramFolder, kProgramFolder).string();
}

// The pictures a page names, with the size it shows them at.
struct PagePicture {
  std::string source;
  wxSize size;
};
std::vector<PagePicture> PicturesOf(const std::string& page) {
  static const std::regex kPicture("<img src=\"([^\"]+)\"(?: width=\"(\\d+)\" height=\"(\\d+)\")?");
  std::vector<PagePicture> pictures;
  for (std::sregex_iterator at(page.begin(), page.end(), kPicture), end; at != end; ++at) {
    const std::smatch& found = *at;
    pictures.push_back({found[1], found[2].matched ? wxSize(std::stoi(found[2]), std::stoi(found[3])) : wxDefaultSize});
  }
  return pictures;
}

TEST(ResourceArchives, EveryPictureTheProgramNamesIsInItsArchiveAtItsSize) {
  std::vector<std::string> warnings;
  ResourceIconSet icons(kProgramFolder, kProgramFolder,
                        [&](int, const std::string& text) { warnings.push_back(text); });
  icons.LoadAll();
  EXPECT_EQ(warnings, std::vector<std::string>{});
  EXPECT_EQ(icons.instrument_icons_a().members.size(), 153u);
  EXPECT_EQ(icons.instrument_icons_b().members.size(), 153u);
  EXPECT_EQ(icons.log_icons().members.size(), LogIconNames().size());
  EXPECT_EQ(icons.state_icons().members.size(), StateIconNames().size());
  const struct {
    const IconList& list;
    wxSize size;
  } lists[] = {{icons.instrument_icons_a(), {16, 16}},
               {icons.instrument_icons_b(), {16, 16}},
               {icons.log_icons(), {16, 16}},
               {icons.state_icons(), {48, 48}}};
  for (const auto& list : lists) {
    for (const std::string& member : list.list.members) EXPECT_EQ(SizeOf(member), list.size) << member;
  }

  // The editor's choice lists: the uncritical class and the sterile state
  // take their icons by the icon set, from the archive their rows name.
  for (const bool second_set : {false, true}) {
    for (const auto& [domain, id] : {std::pair{instruments::Domain::kRiskClass, 1}, {instruments::Domain::kState, 3}}) {
      const instruments::DomainChoice row{id, "", "", "InstrRes.dlr"};
      const std::string address = instruments::ChoiceIconAddress(domain, row, {kProgramFolder, kProgramFolder, second_set});
      EXPECT_EQ(SizeOf(address), wxSize(16, 16)) << address;
    }
  }

  // Each form of the start page, and the about page with its own pictures.
  const std::string startup = Archive("startup.dlr");
  ASSERT_FALSE(startup.empty());
  const std::string prefix = startup + "#zip:";
  std::vector<PagePicture> pictures;
  for (const StartPageForm form : {StartPageForm::kLoggedOut, StartPageForm::kLoggedIn}) {
    StartPageValues values;
    values.form = form;
    values.picture_prefix = prefix;
    for (const PagePicture& picture : PicturesOf(BuildStartPage(values))) pictures.push_back(picture);
  }
  const std::string about = Member(prefix + "about.htm");
  ASSERT_FALSE(about.empty());
  for (PagePicture picture : PicturesOf(about)) {
    picture.source = prefix + picture.source;
    pictures.push_back(picture);
  }
  ASSERT_GE(pictures.size(), 10u);
  for (const PagePicture& picture : pictures) {
    const wxSize size = SizeOf(picture.source);
    EXPECT_NE(size, wxSize()) << picture.source;
    if (picture.size != wxDefaultSize) EXPECT_EQ(size, picture.size) << picture.source;
  }
}

// Instruments of each risk class, with and without contents, inside a
// container or not, in each state, two with an external state and a
// deleted one: the list shows the icons side by side.
std::string InstrumentRows() {
  std::string rows;
  int id = 0;
  for (int risk = 0; risk < 7; ++risk) {
    for (int state = 0; state < 5; ++state) {
      ++id;
      const int children = id % 3 == 0 ? 1 : 0;
      const int parent = id % 4 == 0 ? 1 : 0;
      rows += (rows.empty() ? "" : ",") + std::string("(") + std::to_string(id) + ", 'Item " + std::to_string(id) +
              "', 0, 0, 0, " + std::to_string(parent) + ", " + std::to_string(state) + ", " + std::to_string(risk) +
              ", " + (id == 7 ? "1" : id == 8 ? "2" : "0") + ", " + std::to_string(children) + ")";
    }
  }
  return rows + ", (99, 'Deleted', 1, 0, 0, 0, 3, 1, 0, 0)";
}

TEST(ResourceArchives, TheMainWindowOnTheProgramFolderShowsEveryIconInItsPlace) {
  kelo::sqlite::Database main_db;
  kelo::sqlite::Database memory_db;
  ASSERT_TRUE(main_db.Open(":memory:") && memory_db.Open(":memory:"));
  ASSERT_TRUE(
      main_db.Run(std::string(testing::kInstrumentListTable) + "INSERT INTO tblInstruments VALUES " + InstrumentRows() + ";")
          .ok());
  MessageLog log{std::string{}, MessageLogHooks{}};
  CMemLogger logger{log};
  auto frame = testing::StartFrame(log, main_db, memory_db, kProgramFolder.string(), Archive("startup.dlr"));
  ASSERT_TRUE(WaitUntil([&] { return frame->startup_done(); }));
  Settle();
  Screenshot(frame.get(), "orlan_icons_start_page");

  wxImageList* icons = frame->status_icons();
  ASSERT_NE(icons, nullptr);
  ASSERT_EQ(icons->GetImageCount(), 153);
  // The last is the message window's error icon, as the list's fallback.
  const wxImage error = Picture(Archive("Logger.dlr") + "#zip:LogError.png");
  ASSERT_TRUE(error.IsOk());
  const wxImage last = icons->GetBitmap(152).ConvertToImage();
  ASSERT_EQ(last.GetSize(), error.GetSize());
  int differing = 0;
  for (int y = 0; y < error.GetHeight(); ++y) {
    for (int x = 0; x < error.GetWidth(); ++x) {
      if (error.GetAlpha(x, y) < 128) continue;
      const int distance = std::abs(last.GetRed(x, y) - error.GetRed(x, y)) +
                           std::abs(last.GetGreen(x, y) - error.GetGreen(x, y)) +
                           std::abs(last.GetBlue(x, y) - error.GetBlue(x, y));
      if (distance > 24) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);

  frame->ShowInstrumentView({});
  auto& list = frame->instrument_list();
  ASSERT_TRUE(WaitUntil([&] { return list.row_count() == 35; }));
  EXPECT_EQ(list.GetImageList(wxIMAGE_LIST_SMALL), icons);

  // One entry of each level; the newest row shows its level's icon.
  const struct {
    int level;
    LogEntry::Icon icon;
  } levels[] = {{1000, LogEntry::Icon::kFatal},       {1001, LogEntry::Icon::kError},
                {1002, LogEntry::Icon::kWarning},     {1003, LogEntry::Icon::kInformation},
                {1004, LogEntry::Icon::kEvent},       {1006, LogEntry::Icon::kQuestion}};
  frame->ToggleLogPane();
  auto* messages = dynamic_cast<LogList*>(frame->panes().GetPane("LogPane").window);
  ASSERT_NE(messages, nullptr);
  ASSERT_NE(messages->GetImageList(wxIMAGE_LIST_SMALL), nullptr);
  EXPECT_EQ(messages->GetImageList(wxIMAGE_LIST_SMALL)->GetImageCount(), 6);
  for (const auto& entry : levels) {
    log.Log(entry.level, "Level " + std::to_string(entry.level) + "@tester");
    frame->FollowLog();
    const long newest = messages->GetItemCount() - 1;
    EXPECT_EQ(messages->OnGetItemImage(newest), static_cast<int>(entry.icon)) << entry.level;
  }
  Settle();
  Screenshot(frame.get(), "orlan_icons_instrument_list_and_messages");
  for (const LogEntry& entry : log.entries()) EXPECT_EQ(entry.text.find("Unable to"), std::string::npos) << entry.text;

  kelo::ui::TopLevelWindowPtr<AboutBox> about =
      kelo::ui::MakeTopLevelWindow<AboutBox>(frame.get(), Archive("startup.dlr"), "https://www.quorvane.example");
  about->Show();
  ASSERT_TRUE(WaitUntil([&] { return about->IsShownOnScreen(); }));
  Settle();
  Screenshot(about.get(), "orlan_icons_about_box");
  // Shown as a page, not as its source.
  const wxString about_text = about->page().ToText();
  EXPECT_NE(about_text.Find("sterile goods management"), wxNOT_FOUND) << about_text;
  EXPECT_EQ(about_text.Find("<"), wxNOT_FOUND) << about_text;
  about.reset();
  frame.reset();
  Settle();
}

}  // namespace
}  // namespace kelo::orlan
