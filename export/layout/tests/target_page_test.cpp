/*
 * Checks the named objects of a render target, a page without a root, and the exact text that
 * CRenderTargetRecording collects when a table is drawn. The drawing tests build a table, Render
 * it into a rectangle, Draw it and compare the whole list, so a change in order, position or
 * numbering shows up as a text difference.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "export/layout/render_content_object.h"
#include "export/layout/render_div_with_table.h"
#include "export/layout/render_page.h"
#include "export/layout/testing/render_target_recording.h"
#include "export/layout/tests/layout_test_support.h"
#include "platform/com/com_object.h"

namespace kelo::layout {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using test::CountOf;
using testing::CRenderTargetRecording;

// Adds no methods to IUnknown: the tests need only objects that can be told apart by identity.
struct IDrawable : IUnknown {
  KELO_IID(0x5A0C1B1E, 0x2E47, 0x4C6B, 0x9D, 0x1A, 0x40, 0x3E, 0x66, 0x0B, 0x21, 0x7C);
  using Base = IUnknown;
};

class CDrawable : public ComObject<IDrawable> {};

// The reference counts show ownership: 2 is the local pointer plus the target's entry, and 1 after
// the replacement means that the target has let go of the old font.
TEST(RenderTarget, NamedObjectsAreReplacedByNameAndNamesKeepTheirCase) {
  CRenderTargetRecording target;
  auto first = MakeManaged<CRenderStyleFont>("Helvetica", 8, 0);
  auto second = MakeManaged<CRenderStyleFont>("Helvetica", 9, 0);
  target.SetNamedObject(kFontContent, first);
  EXPECT_EQ(CountOf(first), 2u);
  target.SetNamedObject(kFontContent, second);
  EXPECT_EQ(CountOf(first), 1u);
  EXPECT_EQ(target.GetNamedObject(kFontContent), second.Get());
  EXPECT_EQ(target.GetNamedFont(kFontContent), second.Get());
  EXPECT_EQ(target.GetNamedObject("content"), nullptr);

  // A null object does not erase the entry, and a null name stores nothing, so the second font is
  // still found after both calls.
  target.SetNamedObject(kFontContent, nullptr);
  target.SetNamedObject(nullptr, first);
  EXPECT_EQ(target.GetNamedObject(kFontContent), second.Get());
  EXPECT_EQ(target.GetNamedObject(nullptr), nullptr);
}

TEST(RenderPage, APageWithoutRootPlacesAndDrawsNothing) {
  CRenderTargetRecording target;
  auto page = MakeManaged<CRenderPage>(CRenderRectangle(0, 0, 100, 100));
  EXPECT_FALSE(page->Render(&target));
  EXPECT_FALSE(page->Draw(&target));
  EXPECT_TRUE(target.GetEntries().empty());
}

// Rows of text in a table with an inner border, as the stages build them.
CManagedObjectPtr<CRenderDivWithTable> TextRows(const std::vector<const char*>& texts) {
  // One border object serves as all four outer sides and as the inner border, so the outline and
  // the separators have the same width and colour.
  auto styles = MakeManaged<CRenderStyles>();
  auto border = MakeManaged<CRenderStyleBorder>(1, kColorBlack);
  styles->SetBorders(MakeManaged<CRenderStyleBorders>(border, border, border, border, border));
  auto table = MakeManaged<CRenderDivWithTable>(styles);
  for (size_t row = 0; row < texts.size(); ++row) {
    table->SetLine(static_cast<int>(row), 0,
                   test::TextBox(texts[row], 12, test::SizeStyles(0, kUnitFit, 0, kUnitFit)), nullptr);
  }
  return table;
}

// The outer border takes the first unit, so the first row runs from 1 to 16 and its baseline is 16
// - 3 = 13. The separator fills 16, the second row runs from 17 to 32, and its baseline is 29.
// Both cells reach from 1 to 25, since the wider text sets the column. The outline follows the
// rectangle given to Render, not the text.
TEST(RenderTargetRecording, AFittedTextLineStaysInsideItsCellDescendersIncluded) {
  CRenderTargetRecording target;
  auto table = TextRows({"Tag", "gjpq"});
  table->Render(&target, CRenderRectangle(0, 0, 100, 200));
  table->Draw(&target);
  // Rows of 15 (ascent 12, descent 3) in a column as wide as the widest
  // text, below a border at 0 and with the separator at 16: each baseline
  // lies the descent above its cell's bottom.
  EXPECT_EQ(target.GetText(),
            "line 0,0 0,200 width 1 color 000000\n"
            "line 0,0 100,0 width 1 color 000000\n"
            "line 100,0 100,200 width 1 color 000000\n"
            "line 0,200 100,200 width 1 color 000000\n"
            "line 1,16 99,16 width 1 color 000000\n"
            "text 1,1,25,16 baseline 13 font 012Helvetica \"Tag\"\n"
            "text 1,17,25,32 baseline 29 font 012Helvetica \"gjpq\"\n");
}

// The same page built twice draws the same list, whatever addresses its
// objects were given.
std::string DrawTwoObjects(bool allocate_second_first) {
  // Creates the two objects in either order and then builds the same table from them, so that only
  // their addresses can differ between the two results.
  CComPtr<IDrawable> a;
  CComPtr<IDrawable> b;
  if (allocate_second_first) {
    b = new CDrawable;
    std::vector<std::unique_ptr<char[]>> noise;
    // The blocks are still held while the other object is created, which makes it less likely that
    // the two end up side by side in memory.
    for (int i = 0; i < 64; ++i) noise.emplace_back(new char[48]);
    a = new CDrawable;
  } else {
    a = new CDrawable;
    b = new CDrawable;
  }
  auto styles = test::SizeStyles(0, kUnitFit, 0, kUnitFit);
  styles->SetObject(MakeManaged<CRenderStyleObject>(1, 1));
  auto table = MakeManaged<CRenderDivWithTable>(nullptr);
  table->SetLine(0, 0, MakeManaged<CRenderDivWithContent>(MakeManaged<CRenderContentObject>(a, 20, 10), styles), nullptr);
  table->SetLine(0, 1, MakeManaged<CRenderDivWithContent>(MakeManaged<CRenderContentObject>(b, 20, 10), styles), nullptr);
  // The first object is used a second time, to show that a known object keeps its number instead
  // of getting a third.
  table->SetLine(1, 0, MakeManaged<CRenderDivWithContent>(MakeManaged<CRenderContentObject>(a, 20, 10), styles), nullptr);
  CRenderTargetRecording target;
  table->Render(&target, CRenderRectangle(0, 0, 40, 20));
  table->Draw(&target);
  return target.GetText();
}

// Numbers are given at the first drawing: the object at 0,0 becomes #1, its neighbour #2, and the
// row below shows #1 again. Numbering by address could swap them between the two builds.
TEST(RenderTargetRecording, ObjectsAreNumberedInDrawingOrderNotByAddress) {
  const std::string expected =
      "object #1 0,0,20,10 aspect 1 index 1\n"
      "object #2 20,0,40,10 aspect 1 index 1\n"
      "object #1 0,10,20,20 aspect 1 index 1\n";
  EXPECT_EQ(DrawTwoObjects(false), expected);
  EXPECT_EQ(DrawTwoObjects(true), expected);
}

}  // namespace
}  // namespace kelo::layout
