/*
 * Checks the value types beneath the layout: rectangles that are cut, styles that add up their
 * insets, font keys, shared borders and vectors. No box or target is involved. Several getters
 * take a flag that decides whether a missing part is created or reported as null, and the tests
 * check both answers.
 */
#include <gtest/gtest.h>

#include "export/layout/render_rectangle.h"
#include "export/layout/render_styles.h"
#include "export/layout/render_vector.h"
#include "export/layout/tests/layout_test_support.h"

namespace kelo::layout {

using kelo::corelib::MakeManaged;

namespace {

using test::CountOf;

struct CutCase {
  const char* name;
  bool across;  // CutWidth rather than CutHeight
  LONG n;
  bool from_far_side;  // from the right (bottom)
  CRenderRectangle expected;
};

// The start is 40 wide and 20 high. Cutting 30 from the top would reach 130, so the edge stops at
// the bottom, 120, and a rectangle of height 0 remains, never one turned inside out.
TEST(RenderRectangle, ACutNeverCrossesTheOtherEdge) {
  const CRenderRectangle start(10, 100, 50, 120);
  const CutCase cases[] = {
      {"down from the top", false, 5, false, {10, 105, 50, 120}},
      {"down from the top, stopping at the bottom", false, 30, false, {10, 120, 50, 120}},
      {"up from the bottom, stopping at the top", false, 30, true, {10, 100, 50, 100}},
      {"in from the right", true, 15, true, {10, 100, 35, 120}},
      {"in from the left, stopping at the right", true, 40, false, {50, 100, 50, 120}},
  };
  for (const CutCase& c : cases) {
    // Cuts change the rectangle in place, so each case works on a fresh copy.
    CRenderRectangle r = start;
    if (c.across) {
      r.CutWidth(c.n, c.from_far_side);
    } else {
      r.CutHeight(c.n, c.from_far_side);
    }
    EXPECT_EQ(r, c.expected) << c.name;
  }
}

TEST(RenderStyles, InsetsSumMarginBordersAndPaddingWithoutSigns) {
  EXPECT_EQ(HorizontalInsets(nullptr), 0);
  auto styles = MakeManaged<CRenderStyles>();
  EXPECT_EQ(HorizontalInsets(styles), 0);
  EXPECT_EQ(VerticalInsets(styles), 0);
  // Asking without create leaves the set as it was.
  EXPECT_EQ(styles->GetMargin(), nullptr);
  // The calls of HorizontalInsets and VerticalInsets above must not have created a margin either.
  EXPECT_EQ(styles->GetMargin(false), nullptr);

  styles->GetMargin(true)->Set(-5, 3, 3, 3);
  auto border = MakeManaged<CRenderStyleBorder>(2, kColorBlack);
  styles->SetBorders(MakeManaged<CRenderStyleBorders>(border, nullptr, border, border, border));
  styles->GetPadding(true)->Set(1, 0, 1, 4);
  // 5 + 3 of margin, 2 + 2 of border, 1 + 1 of padding; the inner border never counts.
  EXPECT_EQ(HorizontalInsets(styles), 14);
  // 3 + 3, no top border and 2 at the bottom, 0 + 4.
  EXPECT_EQ(VerticalInsets(styles), 12);
  EXPECT_EQ(InnerBorderWidth(styles), 2);
}

// The key has no separators: flags 0, size 9 and Courier give 09Courier, while bold at size 10
// gives 1, 10 and the face. Both calls return the same address, so the key is kept in the font and
// not built for the caller.
TEST(RenderStyleFont, TheKeyRunsFlagsSizeAndFaceTogether) {
  const CRenderStyleFont courier("Courier", 9, 0);
  EXPECT_EQ(courier.GetKey().str(), "09Courier");
  EXPECT_EQ(&courier.GetKey(), &courier.GetKey());
  EXPECT_EQ(CRenderStyleFont("Helvetica", 10, kFontBold).GetKey().str(), "110Helvetica");
  EXPECT_EQ(CRenderStyleFont(nullptr, 12, 0).GetFaceName().str(), "");
}

TEST(RenderStyleBorders, OneBorderInAllFivePlacesLivesUntilTheLastLetsGo) {
  auto border = MakeManaged<CRenderStyleBorder>(1, kColorBlack);
  {
    auto borders = MakeManaged<CRenderStyleBorders>(border, border, border, border, border);
    // One reference is the test's own, and each of the five places holds another, even though they
    // share one object.
    EXPECT_EQ(CountOf(border), 6u);
  }
  EXPECT_EQ(CountOf(border), 1u);
}

TEST(RenderVector, MissingPointsAreMadeOnlyWhenAsked) {
  CRenderVector vector(nullptr, nullptr);
  EXPECT_EQ(vector.GetFrom(false), nullptr);
  CRenderPoint* from = vector.GetFrom(true);
  ASSERT_NE(from, nullptr);
  EXPECT_EQ(from->GetX(), 0);
  // The point made on request is stored in the vector, so asking without create now finds it.
  EXPECT_EQ(vector.GetFrom(false), from);
  CRenderVector line(1, 2, 3, 4);
  EXPECT_EQ(line.GetTo(false)->GetY(), 4);
}

}  // namespace
}  // namespace kelo::layout
