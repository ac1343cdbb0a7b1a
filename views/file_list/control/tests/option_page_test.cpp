// The column and sorting option pages: bound to a folder's cache, edited
// with their buttons, and committed into its column catalogue.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include "platform/contracts/view_ids.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/view_control.h"
#include "views/file_list/control/option_page.h"
#include "views/file_list/core/cache_location.h"
#include "views/file_list/core/cache_reader.h"
#include "views/file_list/core/cache_writer.h"
#include "views/file_list/core/record_columns.h"

namespace kelo::views::file_list {
namespace {

using kelo::sys::testing::TempFolder;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// Tests the column page and the sorting page, which share one window class with a left and a right
// list. The fixture writes a catalogue of three columns, and each test creates its page by class
// id, binds it to the folder and edits the lists through selections and buttons. The edits stay in
// the window until Commit writes them, so the tests read the catalogue back through a reader of
// their own. Labels reduces entries to their names, which lets a whole list be compared in order.
std::vector<std::string> Labels(const std::vector<CatalogueEntry>& entries) {
  std::vector<std::string> labels;
  for (const auto& entry : entries) labels.push_back(entry.label);
  return labels;
}

class OptionPage : public ::testing::Test {
 protected:
  // Leaves the host empty, since the two tests need different class ids and call Create
  // themselves.
  void SetUp() override {
    // A catalogue of three shown columns: A, B, C.
    CCacheWriter writer;
    writer.SetDatabaseFile(JoinCachePath(folder_.path().string(), kRecordCacheName));
    ASSERT_TRUE(writer.Open());
    int order = 0;
    // Label B belongs to record column 8, which the sorting test looks for at the end.
    for (auto [column, label] : {std::pair{3, "A"}, {8, "B"}, {10, "C"}}) {
      ColumnEntry entry;
      entry.label = label;
      entry.value = ColumnValue(std::string("x"));
      ASSERT_TRUE(writer.GetColumns()->InsertColumn(GetColumnKey(column), entry));
      auto show = writer.database().Prepare("UPDATE Columns SET ColumnOrder=? WHERE Key=?");
      // Gives A, B and C the places 0, 1 and 2, the order in which the column page first lists
      // them.
      show->BindInt64(1, order++);
      show->BindText(2, GetColumnKey(column));
      show->Step();
    }
    writer.Close();
    frame_ = new wxFrame(nullptr, wxID_ANY, "option page", wxDefaultPosition, wxSize(600, 360));
  }
  // The page pointers are local to the tests and already released here, so only the host and then
  // its parent frame remain to be destroyed.
  void TearDown() override {
    host_.Destroy();
    frame_->Destroy();
    Settle();
  }

  // Uses EXPECT because an ASSERT cannot leave a function that returns a value. After a failure
  // the caller may therefore get an empty pointer.
  template <class Face>
  CComPtr<Face> Create(REFCLSID clsid) {
    EXPECT_EQ(host_.Create(clsid, frame_, 4712), S_OK);
    frame_->Show();
    EXPECT_TRUE(WaitUntil([&] { return host_.GetWindow() && host_.GetWindow()->IsShownOnScreen(); }));
    CComPtr<Face> page = host_.Query<Face>();
    EXPECT_TRUE(page);
    return page;
  }

  // Opens the cache anew at each call, so it shows what is stored now and not what an earlier call
  // read. The reference belongs to the reader and is good only until the next call.
  CTableColumns& Catalogue() {
    reader_.Close();
    reader_.SetDatabaseFile(JoinCachePath(folder_.path().string(), kRecordCacheName));
    EXPECT_TRUE(reader_.Open());
    return *reader_.GetColumns();
  }

  TempFolder folder_{"file_list_page"};
  wxFrame* frame_ = nullptr;
  kelo::ui::CViewControlHost host_;
  CCacheReader reader_;
};

TEST_F(OptionPage, ColumnsAreHiddenAndReorderedOnlyOnCommit) {
  auto page = Create<IGuiFileListColumns>(CLSID_ComGuiFileListColumns);
  ASSERT_EQ(page->Commit(), S_OK);  // not bound: writes nothing
  CComVariant none;
  // As with the list control, a second argument of 2 is refused and 0 is taken.
  EXPECT_EQ(page->SetFolder(CComBSTR(folder_.path().c_str()), 2, none), E_FAIL);
  ASSERT_EQ(page->SetFolder(CComBSTR(folder_.path().c_str()), 0, none), S_OK);
  auto* window = dynamic_cast<COptionPageWindow*>(host_.GetWindow());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Labels(window->left()), (std::vector<std::string>{"A", "B", "C"}));
  window->Select(true, 0);
  // A real click on ">>".
  Settle();
  wxWindow* hide = window->FindWindow(COptionPageWindow::kMoveRight);
  ASSERT_NE(hide, nullptr);
  wxUIActionSimulator mouse;
  // The point lies 10 to the right of and 8 below the top left corner of the button, in screen
  // coordinates.
  mouse.MouseMove(hide->GetScreenRect().GetPosition() + wxPoint(10, 8));
  mouse.MouseClick();
  // The simulated click arrives through the event loop, so the move has to be waited for, unlike
  // the direct Command calls.
  ASSERT_TRUE(WaitUntil([&] { return window->right().size() == 1; }));
  // With A gone, the left list is B, C. Index 1 is C, and moving it up gives C, B.
  window->Select(true, 1);
  window->Command(COptionPageWindow::kUp);
  EXPECT_EQ(Labels(window->left()), (std::vector<std::string>{"C", "B"}));
  ASSERT_TRUE(Screenshot(frame_, "file-list-columns-page"));
  // The cache must still hold the old order here, which shows that the buttons alone store
  // nothing.
  EXPECT_EQ(Labels(Catalogue().GetVisibilityList(true)), (std::vector<std::string>{"A", "B", "C"}));
  ASSERT_EQ(page->Commit(), S_OK);
  EXPECT_EQ(Labels(Catalogue().GetVisibilityList(true)), (std::vector<std::string>{"C", "B"}));
  EXPECT_EQ(Labels(Catalogue().GetVisibilityList(false)), (std::vector<std::string>{"A"}));
}

TEST_F(OptionPage, ASortedColumnGetsAscendingAndKeepsItsDirection) {
  auto page = Create<IGuiFileListSorting>(CLSID_ComGuiFileListSorting);
  CComVariant none;
  ASSERT_EQ(page->SetFolder(CComBSTR(folder_.path().c_str()), 0, none), S_OK);
  auto* window = dynamic_cast<COptionPageWindow*>(host_.GetWindow());
  // No column is sorted yet, so all three stand on the right.
  ASSERT_EQ(window->right().size(), 3u);
  window->Select(false, 1);
  window->Command(COptionPageWindow::kMoveLeft);
  ASSERT_EQ(window->left().size(), 1u);
  // A column that had no direction gets 1, ascending, on entering the sorted list.
  EXPECT_EQ(window->left()[0].direction, 1);
  window->Select(true, 0);
  window->Command(COptionPageWindow::kDescending);
  window->Command(COptionPageWindow::kMoveRight);
  // A moved entry is added at the end of the other list, so the last index finds B again.
  window->Select(false, static_cast<int>(window->right().size()) - 1);
  window->Command(COptionPageWindow::kMoveLeft);
  // Still 2, descending: ascending is filled in only where no direction was set, so moving out and
  // back loses nothing.
  EXPECT_EQ(window->left()[0].direction, 2);
  ASSERT_EQ(page->Commit(), S_OK);
  const auto order = Catalogue().GetOrderBy();
  ASSERT_EQ(order.size(), 1u);
  EXPECT_EQ(order[0].key, GetColumnKey(8));
  EXPECT_EQ(order[0].direction, 2);
}

}  // namespace
}  // namespace kelo::views::file_list
