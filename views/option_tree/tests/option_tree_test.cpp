// The option tree's model: ids, insertion and deletion with their
// notifications, the keyboard selection walk, the column clamps, hit
// testing, the visible chain and the colour and label-colour rules.
#include "views/option_tree/option_font_faces.h"
#include "views/option_tree/option_tree_file_dlg.h"
#include "views/option_tree/option_tree.h"
#include "views/option_tree/option_tree_item_radio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <memory>
#include <utility>
#include <vector>

namespace kelo::views::option_tree {
namespace {

// One recorded notification. The defaulted comparison lets whole vectors of them be checked at
// once, and it compares the item by address without reading it.
struct Sent {
  int code;
  COptionTreeItem* item;
  bool operator==(const Sent&) const = default;
};

// A tree of a size, with its notifications recorded.
struct Tree {
  COptionTree tree;
  std::vector<Sent> sent;

  // The handler captures this, so a Tree must stay where it was built: a copy or a moved one would
  // still record into the first.
  explicit Tree(int width = 300, int height = 200) {
    tree.SetClientSize(width, height);
    tree.SetNotify(true, [this](int code, COptionTreeItem* item) {
      sent.push_back({code, item});
      return 0L;
    });
  }
  // Calls UpdatedItems after each row, so the tests can ask for visibility, positions and hits
  // right after adding. A test that expands or collapses later has to call it itself.
  COptionTreeItem* Add(COptionTreeItem* parent, bool expanded = true) {
    auto* row = tree.InsertItem(std::make_unique<COptionTreeItem>(), parent);
    row->Expand(expanded);
    tree.UpdatedItems();
    return row;
  }
  // Filters by code and keeps the order of sending, which the deletion test depends on.
  std::vector<Sent> Codes(int code) const {
    std::vector<Sent> found;
    for (const Sent& s : sent)
      if (s.code == code) found.push_back(s);
    return found;
  }
};

// Counts what reaches a row's binding.
class CountingBinding : public COptionTreeItemContainer {
 public:
  using COptionTreeItemContainer::COptionTreeItemContainer;
  // Counts calls and writes nothing, so a test sees how often the row reached its binding, not
  // what it wrote.
  void Commit() override { ++commits; }
  void Show() override { ++shows; }
  void UpdateModified() override {}
  int commits = 0;
  int shows = 0;
};

// The desktop's own face is passed in as Cantarell, so a result of that name means the table was
// not used or had no installed face.
TEST(OptionTreeFonts, WesternDesktopsGetTheFaceThatStandsForTahomaElseForMsSansSerif) {
  const struct {
    bool western;
    std::set<std::string> installed;
    const char* expected;
  } cases[] = {
      {true, {"Tahoma", "DejaVu Sans", "Liberation Sans"}, "Tahoma"},
      {true, {"DejaVu Sans", "Liberation Sans"}, "DejaVu Sans"},
      {true, {"Liberation Sans", "Noto Sans"}, "Liberation Sans"},
      {true, {"Noto Sans"}, "Noto Sans"},
      {true, {}, "Cantarell"},                        // nothing of the table: the desktop's face
      {false, {"Tahoma", "DejaVu Sans"}, "Cantarell"},  // other scripts keep the desktop's face
  };
  for (const auto& c : cases) {
    // Answers from the case's own set, so the result does not depend on the fonts of the machine
    // that runs the test.
    const auto installed = [&](const std::string& face) { return c.installed.count(face) > 0; };
    EXPECT_EQ(TreeFace(c.western, "Cantarell", installed), c.expected) << c.expected;
  }
  // With each face reported as installed, the empty answer for Arial can only mean that the table
  // does not hold it, not that the font is missing.
  const auto all = [](const std::string&) { return true; };
  EXPECT_EQ(DesktopFace("tahoma", all), "Tahoma");  // names compare without case
  EXPECT_EQ(DesktopFace("Arial", all), "");
}

// With several files allowed, the buffer holds the folder and then the bare names, each ended by a
// zero character: "/srv", "a.log", "b.log" gives "/srv/a.log" and "/srv/b.log". Without that flag
// the buffer is one path, blanks included.
TEST(OptionTreeFileDlg, NextPathNameWalksTheNamesAsTheDialogKeepsThem) {
  using namespace std::string_literals;
  constexpr unsigned kSeveral = COptionTreeFileDlg::kAllowMultiSelect;
  const struct {
    unsigned flags;
    // A std::string, because the zero characters between the names belong to the data; a plain C
    // string would end at the first one.
    std::string buffer;
    std::vector<std::string> paths;
  } cases[] = {
      {0, "/srv/a.log", {"/srv/a.log"}},
      {0, "/srv/with blank.log", {"/srv/with blank.log"}},
      {kSeveral, "/srv/a.log"s + '\0', {"/srv/a.log"}},  // a single name is the full path
      {kSeveral, "/srv"s + '\0' + "a.log" + '\0' + "b.log" + '\0' + '\0', {"/srv/a.log", "/srv/b.log"}},
      {kSeveral, "/srv/"s + '\0' + "a.log" + '\0', {"/srv/a.log"}},  // the folder ends in a separator
      {kSeveral, ""s + '\0' + "/x/a" + '\0' + "/y/b" + '\0', {"/x/a", "/y/b"}},  // whole paths
      {kSeveral, "", {}},
  };
  for (const auto& c : cases) {
    COptionTreeFileDlg dialog;
    dialog.Setup(true, "", "", c.flags, "", nullptr);
    EXPECT_TRUE(dialog.GetFlags() & COptionTreeFileDlg::kExplorer);
    dialog.SetBuffer(c.buffer);
    std::vector<std::string> paths;
    // NextPathName moves the position on by reference. The loop ends only when it reaches kEnd, so
    // an implementation that stays in place would hang here instead of failing.
    for (std::size_t position = dialog.GetStartPosition(); position != COptionTreeFileDlg::kEnd;)
      paths.push_back(dialog.NextPathName(position));
    EXPECT_EQ(paths, c.paths) << c.buffer;
  }
}

TEST(OptionTree, IdsCountFromOneAndFromTwoAfterDeletingEverythingAndHoldAPointer) {
  Tree t;
  EXPECT_EQ(t.Add(nullptr)->GetId(), 1u);
  EXPECT_EQ(t.Add(nullptr)->GetId(), 2u);
  // Two rows had ids 1 and 2. After this the count does not start over at 1: the next row gets 2,
  // so code must not expect the first row of a refilled tree to have id 1.
  t.tree.DeleteAllItems();
  COptionTreeItem* row = t.Add(nullptr);
  EXPECT_EQ(row->GetId(), 2u);
  // Callers may store an address as a row's id, so the id type has to be as wide as a pointer; a
  // narrower one would lose the upper half on 64-bit systems.
  const auto identity = reinterpret_cast<std::uintptr_t>(&t);
  row->SetId(identity);
  EXPECT_EQ(row->GetId(), identity);
  EXPECT_EQ(t.tree.FindById(identity), row);
}

TEST(OptionTree, DeletingARowTellsOfTheRowBeforeItsChildrenAndClearsTheSelection) {
  Tree t;
  COptionTreeItem* parent = t.Add(nullptr);
  COptionTreeItem* first = t.Add(parent);
  COptionTreeItem* second = t.Add(parent);
  COptionTreeItem* grandchild = t.Add(first);
  t.tree.SelectItem(grandchild);
  // Drops what the insertions and the selection sent, so that the deletion's own notifications
  // remain.
  t.sent.clear();
  t.tree.DeleteItem(parent);
  // Parent first, then each child with its whole subtree: first, its grandchild, and only then
  // second. A listener can therefore still look at a row's children when it hears of the row. The
  // rows are gone by now, so these pointers may be compared but not followed.
  const std::vector<Sent> expected = {
      {kNotifyItemDelete, parent}, {kNotifyItemDelete, first}, {kNotifyItemDelete, grandchild},
      {kNotifyItemDelete, second}};
  EXPECT_EQ(t.Codes(kNotifyItemDelete), expected);
  EXPECT_EQ(t.tree.GetSelection(), nullptr);
  EXPECT_TRUE(t.tree.GetVisible().empty());
  EXPECT_TRUE(t.tree.Root().GetChildren().empty());
}

TEST(OptionTree, NotificationsAreSilentUntilSwitchedOnAndOnlyTheSentCodesPass) {
  COptionTree tree;
  int heard = 0;
  // The comma expression counts the call and still returns the long that the handler has to give.
  tree.SetNotify(false, [&](int, COptionTreeItem*) { return ++heard, 0L; });
  tree.InsertItem(std::make_unique<COptionTreeItem>(), nullptr);
  EXPECT_EQ(heard, 0);
  tree.SetOption(kOptionNotify, true);
  // Calls Notify directly with a null item, so just the code decides. kNotifyClick and the two
  // bare numbers must be held back even though notifications are on.
  const struct {
    int code;
    bool sent;
  } cases[] = {{kNotifyItemInsert, true}, {kNotifyItemDelete, true}, {kNotifyDeleteAllItems, true},
               {-1104, false},            {kNotifyItemCommitted, true}, {kNotifySelectionChanged, true},
               {kNotifyItemChanged, true}, {-1114, false},            {kNotifyClick, false}};
  for (const auto& c : cases) {
    heard = 0;
    // The count is set to zero before each code, so one wrong code does not spoil the cases after
    // it.
    tree.Notify(c.code, nullptr);
    EXPECT_EQ(heard, c.sent ? 1 : 0) << c.code;
  }
}

TEST(OptionTree, TheKeyboardWalkStopsAtTheEndsAndSkipsReadOnlyRowsWhenAsked) {
  Tree t;
  COptionTreeItem* category = t.Add(nullptr);
  COptionTreeItem* a = t.Add(category);
  COptionTreeItem* b = t.Add(category);
  COptionTreeItem* c = t.Add(category);
  EXPECT_EQ(t.tree.SelectFirst(), category);
  EXPECT_EQ(t.tree.SelectNext(), a);
  EXPECT_TRUE(a->IsSelected());
  EXPECT_FALSE(category->IsSelected());
  EXPECT_EQ(t.tree.SelectLast(), c);
  t.sent.clear();
  // At the last row the walk returns null, keeps the selection and sends nothing, so a caller can
  // use the null to move the focus out of the tree.
  EXPECT_EQ(t.tree.SelectNext(), nullptr);
  EXPECT_EQ(t.tree.GetSelection(), c);
  EXPECT_TRUE(t.Codes(kNotifySelectionChanged).empty());
  t.tree.SelectItem(category);
  EXPECT_EQ(t.tree.SelectPrevious(), nullptr);
  EXPECT_EQ(t.tree.GetSelection(), category);

  // Both rows after a are read-only, so with skipping on there is no row to go to and a stays
  // selected. With skipping off the same call takes b and tells of it once.
  b->SetReadOnly(true);
  c->SetReadOnly(true);
  t.tree.SetOption(kOptionSkipReadOnly, true);
  t.tree.SelectItem(a);
  t.sent.clear();
  EXPECT_EQ(t.tree.SelectNext(), nullptr);
  EXPECT_EQ(t.tree.GetSelection(), a);
  t.tree.SetOption(kOptionSkipReadOnly, false);
  EXPECT_EQ(t.tree.SelectNext(), b);
  EXPECT_EQ(t.Codes(kNotifySelectionChanged), (std::vector<Sent>{{kNotifySelectionChanged, b}}));
}

TEST(OptionTree, TheColumnKeepsClearOfBothEdges) {
  // In a width of 300 the column stays 16 pixels from both edges, so 1000 becomes 284 and 0
  // becomes 16. A width of 0 means there is no size yet: the upper bound is left out and 1000
  // stays, while the lower one still lifts 3 to 16.
  const struct {
    int width;
    int x;
    int column;
  } cases[] = {{300, 1000, 284}, {300, 0, 16}, {300, 150, 150}, {0, 1000, 1000}, {0, 3, 16}};
  for (const auto& c : cases) {
    COptionTree tree;
    tree.SetClientSize(c.width, c.width ? 200 : 0);
    tree.SetColumn(c.x);
    EXPECT_EQ(tree.GetColumn(), c.column) << c.width << " " << c.x;
  }
  COptionTree tree;
  tree.SetClientSize(300, 200);
  // A dragged splitter has tighter bounds than SetColumn: at least 41, and 25 pixels from the
  // right edge, so 290 becomes 275 in a width of 300.
  const std::pair<int, int> tracked[] = {{10, 41}, {41, 41}, {200, 200}, {290, 275}};
  for (auto [x, column] : tracked) EXPECT_EQ(tree.ClampTrackedColumn(x), column) << x;

  // Narrow for a moment while its window is laid out, the tree shows the
  // column it was given again once it is wide enough.
  tree.SetColumn(150);
  // 40 - 16 = 24 is what the tree shows for now. The 150 has to be kept apart from the shown
  // value, or widening to 500 could not bring it back.
  tree.SetClientSize(40, 200);
  EXPECT_EQ(tree.GetColumn(), 24);
  tree.SetClientSize(500, 200);
  EXPECT_EQ(tree.GetColumn(), 150);
}

TEST(OptionTree, HitTestingTellsSplitterValueExpandBoxAndLabelApart) {
  Tree t;
  COptionTreeItem* category = t.Add(nullptr);
  COptionTreeItem* parent = t.Add(category);
  t.Add(parent);
  const int c = t.tree.GetColumn();
  const int row = 18;  // the parent row starts at y = 18
  // The splitter takes 5 pixels on either side of the column, and the sixth belongs to the label
  // or the value. A top-level row has no splitter, so c + 5 is still its label there. Three rows
  // of 18 pixels end at y = 54, which makes y = 55 a miss.
  const struct {
    int x;
    int y;
    int code;
    COptionTreeItem* item;
  } cases[] = {
      {c + 5, row + 4, kHitSplitter, parent}, {c - 5, row + 4, kHitSplitter, parent},
      {c + 6, row + 4, kHitValue, parent},    {c - 6, row + 4, kHitLabel, parent},
      {5, row + 4, kHitExpandBox, parent},    {c + 5, 4, kHitLabel, category},
      {5, 4, kHitExpandBox, category},        {c + 6, 4, kHitValue, category},
      {20, 3 * row + 1, kHitNothing, nullptr},
  };
  for (const auto& h : cases) {
    const OptionTreeHitResult hit = t.tree.HitTest({h.x, h.y});
    EXPECT_EQ(hit.code, h.code) << h.x << "," << h.y;
    EXPECT_EQ(hit.item, h.item) << h.x << "," << h.y;
  }
}

TEST(OptionTree, CollapsingTheParentOfTheSelectionReleasesItWithoutARow) {
  Tree t;
  COptionTreeItem* category = t.Add(nullptr);
  COptionTreeItem* child = t.Add(category);
  t.tree.SelectItem(child);
  category->Expand(false);
  // Rebuilds the visible chain after the collapse. The selection stays on the hidden child until
  // ReleaseHiddenSelection is called, which then sends a single change with a null item.
  t.tree.UpdatedItems();
  EXPECT_FALSE(t.tree.IsVisible(child));
  t.sent.clear();
  t.tree.ReleaseHiddenSelection();
  EXPECT_EQ(t.tree.GetSelection(), nullptr);
  EXPECT_FALSE(child->IsSelected());
  EXPECT_EQ(t.Codes(kNotifySelectionChanged), (std::vector<Sent>{{kNotifySelectionChanged, nullptr}}));
  // Selecting a hidden row expands its ancestors.
  t.tree.SelectItem(child);
  EXPECT_TRUE(category->IsExpanded());
  EXPECT_TRUE(t.tree.IsVisible(child));
}

TEST(OptionTree, SelectingARowBelowThePageScrollsItIntoView) {
  Tree t(300, 90);  // five rows fit
  COptionTreeItem* category = t.Add(nullptr);
  std::vector<COptionTreeItem*> rows;
  for (int n = 0; n < 20; ++n) rows.push_back(t.Add(category));
  // The category is at y = 0 and rows[0] at 18, so rows[10] is at 11 * 18 = 198. The offset of 144
  // puts it at 54 to 72 in the page of 90, with room for one more row under it.
  t.tree.SelectItem(rows[10]);  // at y = 198
  EXPECT_EQ(t.tree.GetScrollOffset(), 198 + 2 * 18 - 90);
  t.tree.SelectItem(category);
  EXPECT_EQ(t.tree.GetScrollOffset(), 0);
  // Far past the end, the offset is clamped. The 21 rows take 378 pixels, and 378 + 3 - 91 = 290
  // is the largest offset.
  t.tree.ScrollTo(100000);
  EXPECT_EQ(t.tree.GetScrollOffset(), 21 * 18 + 3 - 91);
}

TEST(OptionTree, CommittingTwiceWritesOnceAndCancelShowsTheBoundValueAgain) {
  Tree t;
  COptionTreeItem* row = t.Add(t.Add(nullptr));
  auto binding = std::make_unique<CountingBinding>(row);
  // The row takes over the binding in SetBinding; this plain pointer is for reading the counts and
  // is good as long as the row keeps the binding.
  CountingBinding* counted = binding.get();
  row->SetBinding(std::move(binding));
  row->Activate();
  t.sent.clear();
  // The first call ends the editing, so the second finds nothing to write and neither reaches the
  // binding nor notifies.
  row->Commit();
  row->Commit();
  EXPECT_EQ(counted->commits, 1);
  EXPECT_EQ(t.Codes(kNotifyItemCommitted).size(), 1u);
  row->Activate();
  // Cancel goes to the binding's Show, not to its Commit, so the bound value is displayed again
  // and the commit count stays at 1.
  EXPECT_TRUE(row->Cancel());
  EXPECT_FALSE(row->IsActive());
  EXPECT_EQ(counted->shows, 1);
  // Deselecting an active row commits it.
  row->Activate();
  row->Select(false);
  EXPECT_EQ(counted->commits, 2);
}

TEST(OptionColors, DefaultsFollowTheirReferencedIndexAndRowsTheirOwnEntries) {
  COptionTree tree;
  // Gives each system colour a number of its own, the enumerator plus 100, so the test sees which
  // one a default reads without asking the desktop.
  tree.SetSystemColours([](SystemColour colour) { return static_cast<ColorRef>(colour) + 100; });
  EXPECT_EQ(tree.GetColor(0), static_cast<ColorRef>(SystemColour::kWindow) + 100);
  EXPECT_EQ(tree.GetColor(10), static_cast<ColorRef>(SystemColour::kBtnText) + 100);
  // Entries 10 and 12 have no colour of their own here and follow entry 6, so setting 6 changes
  // all three. An index outside the table, such as 99, reads as 0.
  tree.SetColor(6, Rgb(255, 0, 0));
  EXPECT_EQ(tree.GetColor(10), Rgb(255, 0, 0));
  EXPECT_EQ(tree.GetColor(12), Rgb(255, 0, 0));
  EXPECT_EQ(tree.GetColor(99), 0u);

  COptionColors table;
  // For an entry it cannot resolve, the table returns false and leaves the output as it was, so
  // the caller has to set it beforehand.
  ColorRef untouched = 7;
  EXPECT_FALSE(table.GetColor(14, untouched, {}));
  EXPECT_EQ(untouched, 7u);

  COptionTreeItem* own = tree.InsertItem(std::make_unique<COptionTreeItem>(), nullptr);
  COptionTreeItem* other = tree.InsertItem(std::make_unique<COptionTreeItem>(), nullptr);
  // The colour goes into the row's own entries; the other row still reads the tree's.
  own->SetColor(2, Rgb(1, 2, 3));
  EXPECT_EQ(own->GetColor(2), Rgb(1, 2, 3));
  EXPECT_EQ(other->GetColor(2), tree.GetColor(2));
}

// The desktop's unfocused selection goes with its own text colour, unless
// the view chose the selection's colours itself.
TEST(OptionTreeItem, ASelectedLabelWithoutTheKeyboardTakesTheDesktopsUnfocusedSelectionText) {
  COptionTree tree;
  tree.SetSystemColours([](SystemColour colour) { return static_cast<ColorRef>(colour) + 100; });
  COptionTreeItem* row = tree.InsertItem(std::make_unique<COptionTreeItem>(), nullptr);
  const ColorRef unfocused_text = static_cast<ColorRef>(SystemColour::kInactiveCaptionText) + 100;
  row->Select(true);
  EXPECT_EQ(row->GetLabelColor(true, false), unfocused_text);
  EXPECT_EQ(row->GetLabelColor(true, true), tree.GetColor(7));
  row->Select(false);
  EXPECT_EQ(row->GetLabelColor(true, false), tree.GetColor(6));
  row->Select(true);
  // Either of these two entries set on the row itself is enough to turn the desktop's unfocused
  // text off, and the label then uses the row's entry 7 with or without the keyboard.
  for (int own : {4, 7}) {
    COptionTreeItem* chosen = tree.InsertItem(std::make_unique<COptionTreeItem>(), nullptr);
    chosen->SetColor(own, Rgb(9, 9, 9));
    chosen->Select(true);
    EXPECT_EQ(chosen->GetLabelColor(true, false), chosen->GetColor(7)) << own;
  }
}

TEST(OptionTreeItem, TheLabelColourPutsHighlightBeforeValidity) {
  COptionTree tree;
  COptionTreeItem* row = tree.InsertItem(std::make_unique<COptionTreeItem>(), nullptr);
  // A selected row that is highlighted and invalid gets 13, not the 11 for invalid, because
  // highlighting is asked first. An unselected disabled row gets 8 whatever its highlight and
  // validity.
  const struct {
    bool selected;
    bool enabled;
    bool highlighted;
    bool valid;
    int index;
  } cases[] = {
      {true, true, true, false, 13},  {true, true, false, true, 7},    {true, true, false, false, 11},
      {false, false, true, true, 8},  {false, false, false, false, 8}, {false, true, true, false, 12},
      {false, true, false, true, 6},  {false, true, false, false, 10},
  };
  // One row serves all cases, so each pass sets all three states again; a state left out would
  // leak in from the case before.
  for (const auto& c : cases) {
    row->Select(c.selected);
    row->SetHighlighted(c.highlighted);
    row->SetValid(c.valid);
    EXPECT_EQ(row->GetLabelColorIndex(c.enabled), c.index);
  }
}

TEST(OptionTreeItemRadio, TheRowGrowsBySixteenPixelsAnOptionAndTheCheckWalksWithinThem) {
  COptionTree tree;
  // The cast is sound because the row was made as a radio row in this same expression; InsertItem
  // returns the base type.
  auto* radio = static_cast<COptionTreeItemRadio*>(tree.InsertItem(std::make_unique<COptionTreeItemRadio>(), nullptr));
  for (int n = 0; n < 4; ++n) {
    radio->AddOption("option " + std::to_string(n), false);
    // Gives 18, 34, 50 and 66 for one to four options: 16 pixels an option and 2 for the row.
    EXPECT_EQ(radio->GetRowHeight(), 16 * (n + 1) + 2) << n;
  }
  EXPECT_EQ(radio->GetCheckedIndex(), -1);
  radio->MoveCheck(-1);  // Up without a check changes nothing
  EXPECT_EQ(radio->GetCheckedIndex(), -1);
  radio->MoveCheck(1);  // Down checks the first
  EXPECT_EQ(radio->GetCheckedIndex(), 0);
  // Index 3 is the last of four options, so the step down stays there and does not wrap round to
  // the first.
  radio->CheckIndex(3);
  radio->MoveCheck(1);
  EXPECT_EQ(radio->GetCheckedIndex(), 3);
  // An option added as checked takes the check from the one that had it, so there is one check at
  // most.
  radio->AddOption("checked", true);
  EXPECT_EQ(radio->GetCheckedIndex(), 4);
  // Five options end at index 4. The refused index returns false and leaves the check where it
  // was.
  EXPECT_FALSE(radio->CheckIndex(5));
  EXPECT_EQ(radio->GetCheckedIndex(), 4);
  radio->ClearCheck();
  EXPECT_EQ(radio->GetCheckedIndex(), -1);
  EXPECT_EQ(radio->FindOption("option 2"), radio->GetOption(2));
  EXPECT_EQ(radio->GetValueText(), "option 0\noption 1\noption 2\noption 3\nchecked");
}

}  // namespace
}  // namespace kelo::views::option_tree
