// The colour pop-up's model: the window layout with and without its boxes
// and on the screen's edges, the marked cell, hit testing and the walk of
// the arrow keys.
#include "views/colour_popup/colour_popup_model.h"

#include <gtest/gtest.h>

namespace kelo::views::colour {
namespace {

constexpr PopupSize kScreen{1024, 768};
constexpr int kMargin = 2;

// Each model is laid out at (100, 100), far from every edge of kScreen, so these tests see plain
// sizes and no shifting. An empty text stands for a box that does not exist; the text sizes are
// passed in either case.
CColourPopupModel Model(bool with_default, bool with_custom) {
  CColourPopupModel model(kMargin);
  model.SetTexts(with_default ? "Automatic" : "", with_custom ? "More Colors..." : "");
  model.Layout(100, 100, {60, 13}, {80, 13}, kScreen, 20);
  return model;
}

TEST(ColourPopup, WithoutTextsTheWindowIsTheGridAndItsMargin) {
  const CColourPopupModel model = Model(false, false);
  // Eight columns and five rows of 18 pixel cells: 8 * 18 + 4 = 148 wide and 5 * 18 + 4 = 94 high.
  EXPECT_EQ(model.GetWindowRect().Width(), 8 * 18 + 2 * kMargin);
  EXPECT_EQ(model.GetWindowRect().Height(), 5 * 18 + 2 * kMargin);
  // Keys wrap within the grid only.
  EXPECT_EQ(model.CellDown(39), 0);
  // Up from any column of the top row is not a walk within that column: without boxes cell 3 leads
  // to the last cell, 39, not to 35.
  EXPECT_EQ(model.CellUp(3), 39);
  EXPECT_EQ(model.CellRight(39), 0);
  EXPECT_EQ(model.CellLeft(0), 39);
  EXPECT_EQ(model.CellRight(7), 8);
  EXPECT_EQ(model.CellLeft(8), 7);
}

TEST(ColourPopup, TheBoxesGrowTheWindowAndTheKeysWalkThroughThem) {
  const CColourPopupModel model = Model(true, true);
  // With a 13 pixel text and a margin of 2 this is 13 + 8 + 2 = 23, so the default box is 23 + 4 -
  // 2 = 25 high and the whole window 152.
  const int text_height = 13 + 4 * kMargin + 2;
  const int default_box = text_height + 2 * kMargin - kMargin;
  EXPECT_EQ(model.GetDefaultBox().Height(), default_box);
  EXPECT_EQ(model.GetWindowRect().Height(),
            5 * 18 + 2 * kMargin + default_box + 2 * kMargin + kMargin + text_height + 2 * kMargin);
  // The walk is one ring: default box, grid, custom box, and back to the default box. Each row
  // gives a key, the cell it starts from and the cell it must reach.
  const struct {
    int (CColourPopupModel::*step)(int) const;
    int from;
    int to;
  } walks[] = {
      {&CColourPopupModel::CellDown, kDefaultCell, 0},   {&CColourPopupModel::CellDown, 35, kCustomCell},
      {&CColourPopupModel::CellDown, kCustomCell, kDefaultCell}, {&CColourPopupModel::CellUp, 3, kDefaultCell},
      {&CColourPopupModel::CellUp, kDefaultCell, kCustomCell}, {&CColourPopupModel::CellUp, kCustomCell, 39},
      {&CColourPopupModel::CellRight, 39, kCustomCell},  {&CColourPopupModel::CellLeft, 0, kDefaultCell},
      {&CColourPopupModel::CellLeft, kCustomCell, 39},   {&CColourPopupModel::CellRight, kDefaultCell, 0},
  };
  for (const auto& w : walks) EXPECT_EQ((model.*w.step)(w.from), w.to) << w.from;
  // The first grid cell lies under the default box.
  const auto cell = model.GetCellRect(0);
  ASSERT_TRUE(cell);
  // 2 + 25 + 2 puts the top of cell 0 at 29.
  EXPECT_EQ(cell->top, kMargin + default_box + kMargin);
  EXPECT_EQ(model.HitTest(cell->left + kMargin + 1, cell->top + kMargin + 1), 0);
  EXPECT_EQ(model.HitTest(model.GetDefaultBox().left + 1, model.GetDefaultBox().top + 1), kDefaultCell);
  EXPECT_EQ(model.HitTest(model.GetCustomBox().left + 1, model.GetCustomBox().top + 1), kCustomCell);
  // The grid ends at cell 39, so 40 has no rectangle.
  EXPECT_FALSE(model.GetCellRect(40));
}

TEST(ColourPopup, TheMarkedCellFollowsTheColourTheBoxesAndAConcreteDefault) {
  CColourPopupModel model = Model(true, true);
  EXPECT_EQ(model.FindCellForColour(kPalette[13].colour), 13);
  EXPECT_EQ(model.FindCellForColour(kDefaultColour), kDefaultCell);
  EXPECT_EQ(model.FindCellForColour(0x123456), kCustomCell);
  // The custom box catches colours outside the palette only while it exists; without it nothing is
  // marked.
  EXPECT_EQ(Model(false, false).FindCellForColour(0x123456), kNoCell);
  EXPECT_EQ(model.ColourOfCell(kDefaultCell, 5), kDefaultColour);
  model.SetConcreteDefault(0x00ABCDEF);
  EXPECT_EQ(model.FindCellForColour(0x00ABCDEF), kDefaultCell);
  EXPECT_EQ(model.ColourOfCell(kDefaultCell, 5), 0x00ABCDEFu);
  // The initial colour, here 5, comes back for the custom box alone; a concrete default does not
  // change that.
  EXPECT_EQ(model.ColourOfCell(kCustomCell, 5), 5u);
  EXPECT_EQ(model.ColourOfCell(16, 5), kPalette[16].colour);
}

TEST(ColourPopup, ThePopUpStaysOnTheScreenAndOpensAboveAButtonAtTheBottom) {
  CColourPopupModel model(kMargin);
  model.Layout(1000, 740, {}, {}, kScreen, 20);
  const PopupRect& rect = model.GetWindowRect();
  // The window is 148 wide, so opening at 1000 would end at 1148; it is moved left until it ends
  // at 1024.
  EXPECT_EQ(rect.right, kScreen.width);
  // 740 + 94 passes the screen's 768, so the window goes above the owner: 740 - 20 - 94 = 626.
  EXPECT_EQ(rect.top, 740 - 20 - rect.Height());
  model.Layout(-30, 10, {}, {}, kScreen, 20);
  EXPECT_EQ(model.GetWindowRect().left, 0);
  EXPECT_EQ(model.GetWindowRect().top, 10);
}

TEST(ColourPopup, TheCellArithmeticKnowsOnlyTheBoxesThatExist) {
  const CColourPopupModel bare = Model(false, false);
  EXPECT_EQ(bare.CellIndex(kCustomCell, 0), kNoCell);
  EXPECT_EQ(bare.CellRow(kDefaultCell), kNoCell);
  // 4 * 8 + 7 = 39 is the last cell; row 5 would start at 40 and is refused.
  EXPECT_EQ(bare.CellIndex(4, 7), 39);
  EXPECT_EQ(bare.CellIndex(5, 0), kNoCell);
  const CColourPopupModel boxed = Model(true, true);
  EXPECT_EQ(boxed.CellIndex(kCustomCell, 3), kCustomCell);
  EXPECT_EQ(boxed.CellColumn(kDefaultCell), kDefaultCell);
  // A margin of 8 needs 23 pixels, more than the usual 18. A margin of 2 needs only 11, which is
  // why the other tests count with 18.
  EXPECT_EQ(CColourPopupModel(8).GetCellSize(), 2 * 8 + 7);
}

}  // namespace
}  // namespace kelo::views::colour
