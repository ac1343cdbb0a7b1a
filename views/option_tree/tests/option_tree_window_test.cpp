// The option tree's windows under a virtual display: the wheel scrolls a
// line a notch, shortened labels get a tip, the splitter drag ends inside
// its bounds or not at all on Escape, expanding by key records nothing
// without a binding, and the rows paint with their expand boxes.
#include "views/option_tree/option_tree_window.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/dialog_provider.h"
#include "platform/ui/screenshot.h"
#include "platform/ui/testing/gui_test_support.h"
#include "views/option_tree/option_fonts.h"
#include "views/option_tree/option_tree_info.h"
#include "views/option_tree/option_tree_wx.h"
#include "views/option_tree/option_tree_item_edit.h"
#include "views/option_tree/option_tree_item_combo_box.h"
#include "views/option_tree/option_tree_item_file.h"
#include "views/option_tree/option_tree_item_static.h"
#include "views/option_tree/option_tree_list.h"
#include "views/option_tree/option_tree_metrics.h"

namespace kelo::views::option_tree {
namespace {

using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

class OptionTreeWindowTest : public ::testing::Test {
 protected:
  // Waits for a real client height, because the window system shows and sizes the frame later and
  // the tests measure columns and rows. The windows belong to their wx parents, so the fixture
  // keeps plain pointers and deletes none of them.
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "option tree", wxDefaultPosition, wxSize(320, 240));
    window_ = new COptionTreeWindow(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0x18);
    frame_->Show();
    ASSERT_TRUE(WaitUntil([&] { return window_->IsShownOnScreen() && List().GetClientSize().y > 0; }));
  }
  void TearDown() override {
    // wx deletes a top-level window later, from the event loop, so Settle follows to keep one
    // test's frame out of the next one's screen.
    frame_->Destroy();
    Settle();
  }
  COptionTree& Tree() { return window_->Model(); }
  COptionTreeList& List() { return *window_->GetList(); }
  // Unlike the model tests' helper this does not call UpdatedItems, so Paint has to follow before
  // a test reads positions or truncation.
  COptionTreeItem* Add(COptionTreeItem* parent, const std::string& label, const std::string& value = "") {
    auto row = std::make_unique<COptionTreeItemStatic>();
    row->SetLabel(label);
    row->SetStaticText(value);
    auto* added = Tree().InsertItem(std::move(row), parent);
    added->Expand(true);
    return added;
  }
  // The order matters: the model's rows are laid out first, Refresh then only marks the list as
  // dirty, and Update paints it at once.
  void Paint() {
    Tree().UpdatedItems();
    List().Refresh();
    List().Update();
    Settle();
  }

  wxFrame* frame_ = nullptr;
  COptionTreeWindow* window_ = nullptr;
};

TEST_F(OptionTreeWindowTest, TheWheelScrollsALineANotchAndNothingWhenEverythingFits) {
  COptionTreeItem* category = Add(nullptr, "Category");
  // Forty rows are far more than a frame 240 pixels high can show, so there is something to
  // scroll.
  for (int n = 0; n < 40; ++n) Add(category, "Row " + std::to_string(n), "value");
  Paint();
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  // -360 is three times the delta of 120, yet the list moves by one kLineStep: it goes by the
  // direction of an event, not by its size. One event the other way therefore brings it back to 0.
  wheel.m_wheelRotation = -360;  // three notches' worth in one event
  wheel.m_wheelDelta = 120;
  // Handles the event synchronously, without the event queue, so the offset can be read on the
  // next line.
  List().GetEventHandler()->ProcessEvent(wheel);
  EXPECT_EQ(Tree().GetScrollOffset(), COptionTreeList::kLineStep);
  wheel.m_wheelRotation = 120;
  List().GetEventHandler()->ProcessEvent(wheel);
  EXPECT_EQ(Tree().GetScrollOffset(), 0);
  EXPECT_TRUE(Screenshot(frame_, "option_tree_rows"));

  Tree().DeleteAllItems();
  Add(Add(nullptr, "Only"), "Row");
  Paint();
  wheel.m_wheelRotation = -120;
  List().GetEventHandler()->ProcessEvent(wheel);
  EXPECT_EQ(Tree().GetScrollOffset(), 0);
}

TEST_F(OptionTreeWindowTest, AShortenedLabelGetsATipAndAFittingOneNone) {
  COptionTreeItem* category = Add(nullptr, "Category");
  // Sixty wide letters cannot fit the label column of this frame, whatever font the desktop
  // supplies.
  COptionTreeItem* long_row = Add(category, std::string(60, 'W'), "value");
  COptionTreeItem* short_row = Add(category, "Short", "value");
  Paint();
  EXPECT_TRUE(long_row->GetTruncation() & kLabelTruncated);
  EXPECT_FALSE(short_row->GetTruncation() & kLabelTruncated);
  // The stored label rectangle still covers the whole text.
  EXPECT_GT(long_row->GetLabelTextRect().right, Tree().GetColumn());
  const int column = Tree().GetColumn();
  // Asks 20 pixels left of the column and 4 below the row's top, which lies on the label and clear
  // of the splitter's 5 pixels. The tip holds the full label, not the shortened one.
  EXPECT_EQ(List().TipAt({column - 20, long_row->GetLocation().y + 4}).utf8_string(), long_row->GetLabel());
  EXPECT_TRUE(List().TipAt({column - 20, short_row->GetLocation().y + 4}).empty());
}

TEST_F(OptionTreeWindowTest, TheSplitterDragEndsWithinItsBoundsAndEscapeLeavesIt) {
  Add(Add(nullptr, "Category"), "Row", "value");
  Paint();
  const int width = List().GetClientSize().x;
  const int before = Tree().GetColumn();
  List().StartTracking();
  ASSERT_TRUE(List().IsTracking());
  // Moves the dragged line and not yet the column, so Escape has nothing to restore.
  List().SetTrackingX(2);
  Paint();
  EXPECT_TRUE(Screenshot(frame_, "option_tree_splitter"));
  List().HandleKey(WXK_ESCAPE, false, false);
  EXPECT_FALSE(List().IsTracking());
  EXPECT_EQ(Tree().GetColumn(), before);
  List().StartTracking();
  List().SetTrackingX(2);
  // Enter ends the drag and applies it: x = 2 is raised to the tracking minimum of 41.
  List().HandleKey(WXK_RETURN, false, false);
  EXPECT_EQ(Tree().GetColumn(), 41);
  List().StartTracking();
  // An arrow key moves the line by 16 pixels, or by 1 when the last argument is true, so it goes
  // from 41 to 57 and then 58.
  List().HandleKey(WXK_RIGHT, false, false);
  List().HandleKey(WXK_RIGHT, false, true);
  EXPECT_EQ(List().GetTrackingX(), 41 + 16 + 1);
  List().SetTrackingX(width);
  // With true the drag is applied, and the right edge is pulled in by 25 pixels.
  List().StopTracking(true);
  EXPECT_EQ(Tree().GetColumn(), width - 25);
}

TEST_F(OptionTreeWindowTest, LeftAndRightCollapseAndExpandTheSelectedRow) {
  COptionTreeItem* category = Add(nullptr, "Category");
  COptionTreeItem* child = Add(category, "Child");
  Paint();
  Tree().SelectItem(category);
  // Left collapses the category and hides its child without a call to UpdatedItems here, so
  // HandleKey has to bring the visible chain up to date itself.
  List().HandleKey(WXK_LEFT, false, false);
  EXPECT_FALSE(category->IsExpanded());
  EXPECT_FALSE(Tree().IsVisible(child));
  List().HandleKey(WXK_RIGHT, false, false);
  EXPECT_TRUE(category->IsExpanded());
  Tree().SelectItem(child);
  List().HandleKey(WXK_LEFT, false, false);  // nothing to collapse
  EXPECT_EQ(Tree().GetSelection(), child);
  // Disabling reaches the parent frame as well, and HandleKey returns false without moving the
  // selection. Each such call needs its counterpart, or the frame stays disabled.
  window_->DisableInput(true);
  EXPECT_FALSE(frame_->IsEnabled());
  EXPECT_FALSE(List().HandleKey(WXK_UP, false, false));
  EXPECT_EQ(Tree().GetSelection(), child);
  window_->DisableInput(false);
  EXPECT_TRUE(frame_->IsEnabled());
}

TEST_F(OptionTreeWindowTest, AnEditRowTakesItsOptionsAnewAndReadsNumbersOnlyWithDigits) {
  COptionTreeItem* category = Add(nullptr, "Category");
  auto* edit = static_cast<COptionTreeItemEdit*>(Tree().InsertItem(std::make_unique<COptionTreeItemEdit>(), category));
  ASSERT_TRUE(edit->CreateEditItem(List(), 0, 0));
  edit->SetText("12");
  // Starts at 5 to show that a failed read does not leave the variable alone: it is set to 0, so
  // the caller must look at the result and not at the number.
  double number = 5;
  EXPECT_FALSE(edit->GetNumber(number));  // not without the digits option
  EXPECT_EQ(number, 0);
  // The option is set on an existing editor, and the text has to survive the change.
  edit->SetOption(COptionTreeItemEdit::kOptionNumber, true);
  EXPECT_EQ(edit->GetText(), "12");
  // Digits with blanks around them are a number; a sign or an exponent is not, so "-3" and "1e5"
  // give false and 0.
  const struct {
    const char* text;
    bool number;
    long value;
  } cases[] = {{"12", true, 12}, {"-3", false, 0}, {"1e5", false, 0}, {"", false, 0}, {"  7 ", true, 7}};
  for (const auto& c : cases) {
    edit->SetText(c.text);
    // -1 is no expected result, so a read that fails to write its output shows up.
    long value = -1;
    EXPECT_EQ(edit->GetNumber(value), c.number) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  // 2.6 is rounded to 3, not cut to 2.
  edit->SetNumber(2.6);
  EXPECT_EQ(edit->GetText(), "3");
  // The row shows one star for the one character of "3".
  edit->SetOption(COptionTreeItemEdit::kOptionPassword, true);
  EXPECT_EQ(edit->GetValueText(), "*");
  edit->SetOption(COptionTreeItemEdit::kOptionMultiLine, true);
  EXPECT_TRUE(edit->IsMultiLine());
  EXPECT_EQ(edit->GetRowHeight(), 44);
  // Growing to 44 pixels is one way: back on a single line the row stays that high, so the height
  // cannot tell whether it is multi-line.
  edit->SetOption(COptionTreeItemEdit::kOptionMultiLine, false);
  EXPECT_FALSE(edit->IsMultiLine());
  EXPECT_EQ(edit->GetRowHeight(), 44);  // the row keeps its height
}

TEST_F(OptionTreeWindowTest, TheTreesShareOneFontTableWhileOneLives) {
  COptionFonts* shared = COptionFonts::Shared();
  ASSERT_TRUE(shared);
  EXPECT_TRUE(shared->GetFont(kFontBold).GetWeight() == wxFONTWEIGHT_BOLD);
  EXPECT_TRUE(shared->GetFont(kFontUnderlined).GetUnderlined());
  EXPECT_EQ(shared->GetFont(7), shared->GetFont(kFontNormal));  // an unknown index: the normal font
  // Indexes run from 0 to 2, so 3 is refused, whereas reading an unknown index gives the normal
  // font.
  EXPECT_FALSE(shared->SetFont(3, wxNullFont));
  auto* second = new COptionTreeWindow(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
  EXPECT_EQ(COptionFonts::Shared(), shared);
  // A child window is deleted at once by Destroy, unlike a frame, so the check below already sees
  // the second tree gone.
  second->Destroy();
  EXPECT_EQ(COptionFonts::Shared(), shared);  // the first tree still lives
  // A table made by hand starts without fonts, and its answer is an invalid font. OptionTreeFont
  // tests for that case before using a shared font.
  COptionFonts empty;
  EXPECT_FALSE(empty.GetFont(0).IsOk());
}

TEST_F(OptionTreeWindowTest, TheInfoPaneDescribesTheSelectionOrAsksForOne) {
  COptionTreeItem* category = Add(nullptr, "Category");
  category->SetInfo("What the category holds.");
  COptionTreeItem* child = Add(category, "Child");
  window_->ShowInfoWindow(true);
  COptionTreeInfo& info = *window_->GetInfo();
  // With nothing selected the pane has neither title nor text, until the placeholder option below
  // asks it for a hint.
  EXPECT_EQ(info.GetShownTexts(), (std::pair<std::string, std::string>{}));
  Tree().SetOption(kOptionInfoPlaceholder, true);
  EXPECT_EQ(info.GetShownTexts().first, COptionTreeInfo::kNoSelectionTitle);
  Tree().SelectItem(child);  // a row without its own text shows its parent's
  EXPECT_EQ(info.GetShownTexts(), (std::pair<std::string, std::string>{"Child", "What the category holds."}));
  Paint();
  EXPECT_TRUE(Screenshot(frame_, "option_tree_info"));
}

}  // namespace
}  // namespace kelo::views::option_tree

namespace kelo::views::option_tree {
namespace {

// Answers a choice of several files as a user would, and keeps the request.
class CFilesAnswer : public kelo::ui::IDialogProvider {
 public:
  // Registers itself as the dialog provider, and the destructor removes it again. The enclosing
  // block therefore decides how long it answers, and two must not overlap: the inner one's end
  // would unregister the outer one too.
  explicit CFilesAnswer(std::optional<std::vector<std::string>> answer) : answer_(std::move(answer)) {
    kelo::ui::SetDialogProvider(this);
  }
  ~CFilesAnswer() override { kelo::ui::SetDialogProvider(nullptr); }
  int ShowMessageBox(const kelo::ui::MessageBoxRequest&) override { return 0; }
  // Counts calls instead of failing, so the test can show that a row of several files never takes
  // the single choice.
  std::optional<std::string> ChooseFile(const kelo::ui::FileRequest&) override {
    ++single_choices;
    return std::nullopt;
  }
  std::optional<std::string> ChooseFolder(const kelo::ui::FolderRequest&) override { return std::nullopt; }
  std::optional<std::vector<std::string>> ChooseFiles(const kelo::ui::FileRequest& request) override {
    // Keeps a copy of the request, which the test reads once the choice is over.
    asked = request;
    return answer_;
  }
  kelo::ui::FileRequest asked;
  int single_choices = 0;

 private:
  std::optional<std::vector<std::string>> answer_;
};

TEST_F(OptionTreeWindowTest, AFileRowOfSeveralFilesShowsEachOnALineOfItsOwn) {
  COptionTreeItem* category = Add(nullptr, "Category");
  auto* row = static_cast<COptionTreeItemFile*>(Tree().InsertItem(std::make_unique<COptionTreeItemFile>(), category));
  row->SetLabel("Logs");
  row->SetTitle("Logs");
  constexpr unsigned kSeveral = 0x200;
  ASSERT_TRUE(row->CreateFileItem(List(), "/srv/logs/a.log", "log", "Logs (*.log)|*.log|",
                                  COptionTreeItemFile::kOptionOpen | COptionTreeItemFile::kOptionFullPath, kSeveral));
  // The height with one path, kept to compare with the three-line height and the height after
  // going back to one file.
  const int height = row->GetRowHeight();
  {
    CFilesAnswer answer(std::vector<std::string>{"/srv/logs/a.log", "/srv/logs/b.log", "/srv/logs/c.log"});
    // Runs the whole choice synchronously through the provider, so the new paths are there when it
    // returns.
    row->ShowEditor();
    EXPECT_EQ(answer.asked.title, "Logs");
    EXPECT_EQ(answer.asked.initial_path, "/srv/logs/a.log");
    EXPECT_TRUE(answer.asked.must_exist);
    EXPECT_EQ(answer.single_choices, 0);
  }
  EXPECT_EQ(row->GetPaths(), (std::vector<std::string>{"/srv/logs/a.log", "/srv/logs/b.log", "/srv/logs/c.log"}));
  EXPECT_EQ(row->GetValueText(), "/srv/logs/a.log\n/srv/logs/b.log\n/srv/logs/c.log");
  EXPECT_TRUE(row->IsMultiLine());
  const int three_lines = row->GetRowHeight();
  EXPECT_GT(three_lines, height);
  Paint();
  EXPECT_TRUE(Screenshot(frame_, "option_tree_several_files"));
  {
    // A cancelled choice keeps the paths.
    CFilesAnswer answer(std::nullopt);
    // An answer of nullopt means cancelled, which is not the same as an empty list of files.
    row->ShowEditor();
  }
  EXPECT_EQ(row->GetPaths().size(), 3u);
  {
    CFilesAnswer answer(std::vector<std::string>{"/srv/logs/d.log"});
    // A new answer replaces the old paths rather than adding to them, and the row has to shrink
    // again.
    row->ShowEditor();
  }
  EXPECT_EQ(row->GetPaths(), (std::vector<std::string>{"/srv/logs/d.log"}));
  // One line again: the row's own height, or one line's where the font is taller.
  EXPECT_LT(row->GetRowHeight(), three_lines);
  EXPECT_GE(row->GetRowHeight(), height);
}

}  // namespace
}  // namespace kelo::views::option_tree

namespace kelo::views::option_tree {
namespace {

using kelo::ui::testing::CountScreenPixels;

// The theme's dark text (labels, list entries).
constexpr unsigned long kDarkText = 0x36342E;

// An open list row shows its entry whole in the row's height, and once the
// keyboard has gone to another window the selected row's label stands out
// against its unfocused selection.
TEST_F(OptionTreeWindowTest, AnOpenListShowsItsEntryWholeAndTheSelectedLabelStaysReadableWithoutTheKeyboard) {
  COptionTreeItem* category = Add(nullptr, "Category");
  auto* combo =
      static_cast<COptionTreeItemComboBox*>(Tree().InsertItem(std::make_unique<COptionTreeItemComboBox>(), category));
  combo->SetLabel("Evaluation");
  ASSERT_TRUE(combo->CreateComboBoxItem(List(), 0));
  for (const char* entry : {"In order", "Not in order"}) combo->AddString(entry);
  ASSERT_TRUE(combo->SelectString("In order"));
  Add(category, "Next", "value");
  // A control outside the tree window, so that the keyboard can leave the tree while the frame
  // stays open.
  auto* elsewhere = new wxTextCtrl(frame_, wxID_ANY, "", wxPoint(0, 200), wxSize(100, 25));
  Paint();
  Tree().SelectItem(combo);
  combo->Activate();
  wxChoice* choice = combo->GetChoice();
  // Paints again on each try, because the native list appears and draws in its own time. More than
  // 40 dark pixels count as an entry that is drawn and not cut away.
  ASSERT_TRUE(WaitUntil([&] {
    Paint();
    return choice->IsShownOnScreen() && CountScreenPixels(choice, kDarkText) > 40;
  })) << "the entry is cut: " << CountScreenPixels(choice, kDarkText) << " pixels of text";
  // wx caches a control's best size; dropping it makes the next line measure the list with its
  // present font and entries.
  choice->InvalidateBestSize();
  EXPECT_LE(choice->GetBestSize().y, choice->GetSize().y) << "the list needs more than its row";
  EXPECT_TRUE(Screenshot(frame_, "option_tree_open_list"));

  elsewhere->SetFocus();
  // Focus changes arrive as events, so the test waits until the focus has both reached the other
  // control and left the tree.
  ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == elsewhere && !window_->HasFocusWithin(); }));
  Paint();
  EXPECT_TRUE(Screenshot(frame_, "option_tree_selected_without_keyboard"));
  const OptionRect label = combo->GetLabelTextRect();
  // The label's rectangle is in the list's coordinates and the image covers the whole display, so
  // its corner has to be converted before the cut.
  const wxRect shown(List().ClientToScreen(wxPoint(label.left, label.top)), wxSize(label.Width(), label.Height()));
  const wxImage display = kelo::ui::testing::DisplayImage();
  ASSERT_TRUE(display.IsOk());
  EXPECT_GT(kelo::ui::testing::CountPixels(display.GetSubImage(shown), kDarkText), 20) << "the label is not readable";
}

// The pixels of the info pane's text, inside its frame (whose length
// changes with the pane's height).
int TextPixelsOf(COptionTreeInfo& info) {
  const unsigned long text = SystemWx(SystemColour::kBtnText).GetRGB();
  if (CountScreenPixels(&info, text) < 0) return -1;  // once it is drawn
  // Captures the pane and counts inside a border of 2 pixels: a pane of 300 by 60 is searched in
  // 296 by 56. The frame would otherwise add more pixels the higher the pane is and spoil the
  // comparison. -1 means there was no picture.
  const wxImage shown = kelo::ui::CaptureWindow(&info);
  if (!shown.IsOk()) return -1;
  return kelo::ui::testing::CountPixels(shown.GetSubImage(wxRect(shown.GetSize()).Deflate(2)), text);
}

// A description longer than the pane's least height holds, at the width of
// a dialog's view: the pane grows to show it whole, as much text as when it
// has all the room it could want.
TEST_F(OptionTreeWindowTest, TheInfoPaneShowsTheLongestDescriptionWholeAtTheViewsWidth) {
  constexpr char kRules[] =
      "Mindestl\u00E4nge des Kennworts: 6, Gro\u00DFbuchstaben erforderlich, Kleinbuchstaben erforderlich, "
      "Ziffern erforderlich";
  COptionTreeInfo& info = *window_->GetInfo();
  // Without the title the counted pixels are those of the description.
  info.SetOptions(COptionTreeInfo::kHideTitle);
  COptionTreeItem* category = Add(nullptr, "Kennwortregeln");
  COptionTreeItem* rules = Add(category, "Neues Kennwort");
  rules->SetInfo(kRules);
  window_->ShowInfoWindow(true);
  Tree().SelectItem(rules);
  Paint();
  // Counted at the height the window's own layout chose, so it has to come before the pane is
  // resized by hand.
  const int laid_out = TextPixelsOf(info);
  EXPECT_TRUE(Screenshot(frame_, "option_tree_info_whole"));
  const wxSize pane = info.GetSize();
  EXPECT_GE(List().GetClientSize().y, window_->GetClientSize().y / 2) << "the rows keep half the window";

  // From here the pane is resized directly, past the window's layout: first to the least height,
  // then to the full window, at the same width so that the lines break alike.
  info.SetSize(pane.x, GetOptionMetricPixels(kMetricInfoHeight));
  const int least = TextPixelsOf(info);
  info.SetSize(pane.x, window_->GetClientSize().y);
  const int whole = TextPixelsOf(info);
  // Shows first that the text is cut at the least height; if it fitted there, the equality below
  // would hold without the pane growing.
  ASSERT_LT(least, whole) << "the description fits the least height: it shows nothing here";
  EXPECT_EQ(laid_out, whole) << "the pane cuts its text at " << pane.y << " pixels";
}

}  // namespace
}  // namespace kelo::views::option_tree
