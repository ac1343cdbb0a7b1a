/*
 * Builds small boxes, renders them into a recording target and compares the resulting rectangles
 * with numbers worked out by hand. A test sets up styles and children first, calls Render with an
 * outer rectangle, then reads back frames, status or a measure count. The tests cover line
 * breaking in a parent, the insets of a box, the refusal when room is short, the skipping of
 * unchanged boxes and alignment.
 */
#include <gtest/gtest.h>

#include <vector>

#include "export/layout/render_div_with_childs.h"
#include "export/layout/render_div_with_content.h"
#include "export/layout/testing/render_target_recording.h"
#include "export/layout/tests/layout_test_support.h"

namespace kelo::layout {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using test::AlignStyles;
using test::FixedBox;
using test::InnerOf;
using test::OuterOf;
using testing::CRenderTargetRecording;

// A box of a fixed minimum size that counts how often it is measured.
class CCountingBox : public CRenderDivBase {
 public:
  CCountingBox(LONG width, LONG height) : CRenderDivBase(nullptr), width_(width), height_(height) {}
  bool Layout(CRenderTarget*) override { return true; }
  LONG GetMinWidth(CRenderTarget*) override {
    ++asked_;
    return width_;
  }
  LONG GetMinHeight(CRenderTarget*) override { return height_; }
  // Counts questions for the width; those for the height leave it alone. Public so that a test can
  // compare it before and after a Render.
  int asked_ = 0;

 private:
  LONG width_;
  LONG height_;
};

struct Child {
  LONG width;
  LONG height;
};

// One set of children and what must come of it: lines holds the width and height of the lines that
// Break forms, placed the outer rectangles in the order of children. An alignment of 0 gives the
// parent no styles at all.
struct LineCase {
  const char* name;
  LONG box_width;
  ULONG alignment;
  std::vector<Child> children;
  std::vector<CRenderSize> lines;
  std::vector<CRenderRectangle> placed;
};

// In a width of 100, 60 + 30 = 90 fits and 90 + 50 = 140 does not, so the third child opens a
// second line at top 20, the height of the tallest in the first. Children are stretched to the
// height of their line, so the first ends at 20 though its content is 10 high. Centred in 200, the
// free 60 is halved and the line starts at 30.
TEST(RenderDivWithChilds, ChildrenFlowIntoLinesAtTheirMinimumWidth) {
  const std::vector<Child> three = {{60, 10}, {30, 20}, {50, 40}};
  const LineCase cases[] = {
      {"two lines in 100", 100, 0, three, {{90, 20}, {50, 40}}, {{0, 0, 60, 20}, {60, 0, 90, 20}, {0, 20, 50, 60}}},
      {"one line in 200", 200, 0, three, {{140, 40}}, {{0, 0, 60, 40}, {60, 0, 90, 40}, {90, 0, 140, 40}}},
      {"one line in 200, centred", 200, kAlignCentre, three, {{140, 40}},
       {{30, 0, 90, 40}, {90, 0, 120, 40}, {120, 0, 170, 40}}},
      {"a child wider than the box", 100, 0, {{150, 10}}, {{150, 10}}, {{0, 0, 150, 10}}},
  };
  CRenderTargetRecording target;
  for (const LineCase& c : cases) {
    auto box = MakeManaged<CRenderDivWithChilds>(c.alignment ? AlignStyles(c.alignment, 0) : nullptr);
    std::vector<CManagedObjectPtr<CRenderDivWithContent>> children;
    for (const Child& child : c.children) {
      children.push_back(FixedBox(child.width, child.height));
      box->AddChild(children.back(), nullptr);
    }
    CRenderDivWithChilds::CLines lines;
    std::vector<CManagedObjectPtr<CRenderDivBase>> as_boxes(children.begin(), children.end());
    lines.Break(c.box_width, &target, as_boxes);
    EXPECT_EQ(lines.GetLines(), c.lines) << c.name;

    EXPECT_TRUE(box->Render(&target, CRenderRectangle(0, 0, c.box_width, 100))) << c.name;
    for (size_t i = 0; i < children.size(); ++i) EXPECT_EQ(OuterOf(children[i]), c.placed[i]) << c.name << " " << i;
  }
  CRenderDivWithChilds::CLines lines;
  std::vector<CManagedObjectPtr<CRenderDivBase>> children = {FixedBox(60, 10), FixedBox(30, 20), FixedBox(50, 40)};
  lines.Break(100, &target, children);
  // The widest is the larger of 90 and 50, the total the sum of the line heights 20 and 40.
  EXPECT_EQ(lines.GetWidest(), 90);
  EXPECT_EQ(lines.GetTotal(), 60);
}

TEST(RenderDivWithChilds, LinesOfHeightZeroAreNotRecorded) {
  CRenderTargetRecording target;
  // All children 0 high: no line, nothing placed.
  auto flat = MakeManaged<CRenderDivWithChilds>(nullptr);
  auto first = FixedBox(60, 0);
  flat->AddChild(first, nullptr);
  EXPECT_TRUE(flat->Render(&target, CRenderRectangle(10, 10, 110, 110)));
  // The child keeps its empty rectangle although Render succeeded: having no lines at all is not a
  // failure.
  EXPECT_EQ(OuterOf(first), CRenderRectangle());

  // Only the last line 0 high: placing stops there.
  auto box = MakeManaged<CRenderDivWithChilds>(nullptr);
  auto placed = FixedBox(60, 10);
  auto dropped = FixedBox(60, 0);
  box->AddChild(placed, nullptr);
  box->AddChild(dropped, nullptr);
  EXPECT_FALSE(box->Render(&target, CRenderRectangle(0, 0, 100, 100)));
  EXPECT_EQ(box->TakeStatus(), kStatusOutOfLines);
  // Taking the status also clears it, so the second call answers 0.
  EXPECT_EQ(box->TakeStatus(), 0u);
  EXPECT_EQ(OuterOf(placed), CRenderRectangle(0, 0, 60, 10));
  EXPECT_EQ(OuterOf(dropped), CRenderRectangle());
}

// With a margin of 3 the frame shrinks to 3..97 by 3..47, and the left border of 1 then moves just
// the left padding edge, to 4. A margin of -5 puts the left edge at -5, outside the rectangle that
// was passed in.
TEST(RenderDivBase, InsetsAreTakenOffInOrderWithTheirSigns) {
  CRenderTargetRecording target;
  struct Case {
    const char* name;
    LONG margin_left;
    LONG margin;  // top, right and bottom
    LONG left_border;
    CRenderRectangle border;
    CRenderRectangle padding;
  } cases[] = {
      {"margin 3 and a left border", 3, 3, 1, {3, 3, 97, 47}, {4, 3, 97, 47}},
      {"a negative margin moves the edge outwards", -5, 0, 0, {-5, 0, 100, 50}, {-5, 0, 100, 50}},
  };
  for (const Case& c : cases) {
    auto styles = MakeManaged<CRenderStyles>();
    styles->GetMargin(true)->Set(c.margin_left, c.margin, c.margin, c.margin);
    if (c.left_border) {
      styles->SetBorders(MakeManaged<CRenderStyleBorders>(MakeManaged<CRenderStyleBorder>(c.left_border, 0), nullptr,
                                                          nullptr, nullptr, nullptr));
    }
    auto box = MakeManaged<CRenderDivWithContent>(styles);
    EXPECT_TRUE(box->Render(&target, CRenderRectangle(0, 0, 100, 50))) << c.name;
    EXPECT_EQ(box->GetBorderRectangle(), c.border) << c.name;
    EXPECT_EQ(box->GetPaddingRectangle(), c.padding) << c.name;
    EXPECT_EQ(box->GetContentRectangle(), c.padding) << c.name;
    EXPECT_EQ(InnerOf(box), c.padding) << c.name;
  }
}

TEST(RenderDivBase, ABoxThatDoesNotFitReportsItAndTriesAgainWhenPlacedAgain) {
  CRenderTargetRecording target;
  auto box = FixedBox(50, 10);
  EXPECT_FALSE(box->Render(&target, CRenderRectangle(0, 0, 49, 10)));
  EXPECT_EQ(box->TakeStatus(), kStatusNoFit);
  // A refused layout leaves the box dirty, so the next Render does the work again.
  EXPECT_TRUE(box->IsDirty());
  EXPECT_TRUE(box->Render(&target, CRenderRectangle(0, 0, 50, 10)));
  EXPECT_FALSE(box->IsDirty());

  // Insets larger than the rectangle: no layout at all.
  auto styles = MakeManaged<CRenderStyles>();
  styles->GetPadding(true)->Set(60, 0, 60, 0);
  auto padded = test::TextBox("never measured", 8, styles);
  EXPECT_FALSE(padded->Render(&target, CRenderRectangle(0, 0, 100, 50)));
  EXPECT_EQ(padded->TakeStatus(), kStatusNoFit);
  // 100 less 60 on either side is -20. The width stays negative instead of being cut to 0, and the
  // text is not measured.
  EXPECT_LT(InnerOf(padded).GetWidth(), 0);
  EXPECT_EQ(target.GetMeasureCount(), 0);
}

TEST(RenderDivBase, AnUnchangedBoxInTheSameRectangleIsNotLaidOutAgain) {
  CRenderTargetRecording target;
  auto box = MakeManaged<CRenderDivWithChilds>(nullptr);
  auto child = MakeManaged<CCountingBox>(10, 10);
  box->AddChild(child, nullptr);
  EXPECT_TRUE(box->Render(&target, CRenderRectangle(0, 0, 100, 100)));
  const int asked = child->asked_;
  EXPECT_GT(asked, 0);
  EXPECT_TRUE(box->Render(&target, CRenderRectangle(0, 0, 100, 100)));
  EXPECT_EQ(child->asked_, asked);
}

// Content 49 wide leaves 1 free in 50, and the frame stays. With 48 the left edge moves by 2.
// Centred, 47 leaves 3: each side gives up 1, and the last unit stays inside the frame, to the
// right of the content.
TEST(RenderDivBase, AlignmentMovesTheFrameOnlyForAFreeExtentOfTwoOrMore) {
  CRenderTargetRecording target;
  struct Case {
    const char* name;
    ULONG horizontal;
    LONG content_width;
    CRenderRectangle inner;
  } cases[] = {
      {"right, 1 free: stays", kAlignRight, 49, {0, 0, 50, 10}},
      {"right, 2 free", kAlignRight, 48, {2, 0, 50, 10}},
      {"centred, odd remainder on the right", kAlignCentre, 47, {1, 0, 49, 10}},
      {"left", kAlignLeft, 40, {0, 0, 50, 10}},
  };
  for (const Case& c : cases) {
    auto box = FixedBox(c.content_width, 10, AlignStyles(c.horizontal, 0));
    EXPECT_TRUE(box->Render(&target, CRenderRectangle(0, 0, 50, 10))) << c.name;
    EXPECT_EQ(InnerOf(box), c.inner) << c.name;
    // A box laid out again in the same rectangle after a change is aligned
    // in the whole rectangle, not in what its last alignment left.
    box->SetContent(MakeManaged<CRenderContentObject>(nullptr, 10, 10), nullptr);
    EXPECT_TRUE(box->Render(&target, CRenderRectangle(0, 0, 50, 10))) << c.name;
    // Right-aligned content 10 wide leaves the frame at 40..50. Content of 48 would not fit in
    // that, so this second change succeeds only if layout starts again from the full 0..50.
    box->SetContent(MakeManaged<CRenderContentObject>(nullptr, c.content_width, 10), nullptr);
    EXPECT_TRUE(box->Render(&target, CRenderRectangle(0, 0, 50, 10))) << c.name;
    EXPECT_EQ(InnerOf(box), c.inner) << c.name << ", again";
  }
}

}  // namespace
}  // namespace kelo::layout
