/*
 * Checks the containers below the calendar: the lane matrix, the lists of rectangles and strings,
 * the item collections and the colour stores. The weight is on the edges, where reads outside a
 * container give a neutral value and writes there are dropped. Reference counts and lookup by key
 * are checked too, since callers depend on both.
 */
#include <gtest/gtest.h>

#include "views/calendar/model/collections.h"
#include "views/calendar/model/color_table.h"
#include "views/calendar/model/matrix.h"
#include "views/calendar/model/item.h"
#include "views/calendar/model/tests/calendar_fixture.h"

namespace kelo::calendar {

using kelo::corelib::MakeManaged;

namespace {

using testing::At;

// Rows are days and columns are lanes. Value 2 wants rows 2 to 4, but value 1 holds row 2 of lane
// 0, so it gets lane 1. Value 4 finds lane 0 taken by 3 in rows 5 and 6 and goes to lane 1,
// although its span runs past the last row, 6. A first row after the last gives -1.
TEST(CalendarMatrix, OccupyTakesTheFirstFreeLaneAndFindSearchesByColumn) {
  CCalendarMatrix matrix(7, 3);
  const struct {
    int32_t value, first, last, lane;
  } steps[] = {{1, 0, 2, 0}, {2, 2, 4, 1}, {3, 5, 6, 0}, {4, 5, 9, 1}, {5, 3, 1, -1}};
  for (const auto& s : steps) {
    EXPECT_EQ(matrix.Occupy(s.value, s.first, s.last), s.lane) << s.value;
  }
  int32_t row = 0;
  int32_t column = 0;
  EXPECT_TRUE(matrix.Find(2, &row, &column));
  EXPECT_EQ(row, 2);
  EXPECT_EQ(column, 1);
  // A failed search still writes both outputs, as -1.
  EXPECT_FALSE(matrix.Find(9, &row, &column));
  EXPECT_EQ(row, -1);
  EXPECT_EQ(column, -1);
  // Rows beyond the matrix count as free and are not written.
  EXPECT_EQ(matrix.Get(6, 1), 4);
  EXPECT_EQ(matrix.Get(9, 1), 0);
}

TEST(CalendarMatrix, AValueWithoutAFreeLaneGetsANewOne) {
  // Only Occupy widens the matrix: with its one lane full, value 2 opens a second. Set outside the
  // matrix does not.
  CCalendarMatrix matrix(3, 1);
  EXPECT_EQ(matrix.Occupy(1, 0, 2), 0);
  EXPECT_EQ(matrix.Occupy(2, 1, 1), 1);
  EXPECT_EQ(matrix.GetColumnCount(), 2);
  EXPECT_EQ(matrix.Get(1, 1), 2);
  EXPECT_EQ(matrix.Get(-1, 0), 0);
  matrix.Set(5, 5, 7);  // dropped
  EXPECT_EQ(matrix.Get(5, 5), 0);
}

TEST(CalendarVector, IndicesOutsideTheListReadNoneAndRemoveNothing) {
  CCalendarCollectionRectangles rectangles;
  for (int i = 0; i < 3; ++i) rectangles.Add(MakeManaged<CCalendarRectangle>(i, 0, 1, 1));
  // A null pointer is not stored, so the count stays at 3.
  rectangles.Add(nullptr);
  EXPECT_EQ(rectangles.GetCount(), 3);
  for (const int32_t index : {-1, 3}) {
    EXPECT_FALSE(rectangles.GetAt(index)) << index;
    rectangles.RemoveAt(index);
    EXPECT_EQ(rectangles.GetCount(), 3) << index;
  }
}

TEST(CalendarVector, ReverseEvenAndOddAndClearReleases) {
  for (const int count : {4, 5}) {
    CCalendarCollectionRectangles rectangles;
    for (int i = 0; i < count; ++i) rectangles.Add(MakeManaged<CCalendarRectangle>(i, 0, 1, 1));
    rectangles.Reverse();
    for (int i = 0; i < count; ++i) EXPECT_EQ(rectangles.GetAt(i)->GetX(), count - 1 - i);
  }
  auto kept = MakeManaged<CCalendarRectangle>();
  {
    CCalendarCollectionRectangles rectangles;
    for (int i = 0; i < 10; ++i) rectangles.Add(kept);
    // The numbers are the references held before the call: kept's own and ten in the list, later
    // kept's own alone. The Release after it undoes the probe.
    EXPECT_EQ(kept->AddRef(), 11u);
    kept->Release();
    rectangles.Clear();
    EXPECT_EQ(rectangles.GetCount(), 0);
    EXPECT_EQ(kept->AddRef(), 1u);
    kept->Release();
  }
}

TEST(CalendarCollections, ItemsOfEqualBeginShareAKey) {
  testing::CalendarFixture fixture;
  CCalendarCollectionItems items;
  auto first = MakeManaged<CCalendarItem>(fixture.calendar.Get(), At(2013, 3, 4, 9), At(2013, 3, 4, 10), "a");
  auto second = MakeManaged<CCalendarItem>(fixture.calendar.Get(), At(2013, 3, 4, 9), At(2013, 3, 4, 11), "b");
  items.Add(first);
  items.Add(second);
  // The key is the begin alone: end and caption differ, yet the search for the second finds the
  // place of the first.
  EXPECT_EQ(items.IndexOf(second), 0);
  EXPECT_EQ(items.IndexOf(nullptr), -1);

  CCalendarAssortment<CCalendarItem> assortment;
  assortment.Add(first);
  assortment.Add(first);
  EXPECT_EQ(assortment.GetCount(), 2);
  assortment.RemoveAt(-1);
  assortment.RemoveAt(2);
  EXPECT_EQ(assortment.GetCount(), 2);
  // Takes out one of the two equal entries, not both.
  assortment.Remove(first);
  EXPECT_EQ(assortment.GetCount(), 1);
  EXPECT_TRUE(assortment.Contains(second));  // by key
}

TEST(CalendarCollections, UnknownColourIsOpaqueBlackAndStaysUnknown) {
  CCalendarColorTable table;
  EXPECT_EQ(table.GetColor(40), CCalendarColor::kOpaqueBlack);
  EXPECT_FALSE(table.Contains(40));
  table.SetColor(40, 0xFF112233);
  EXPECT_EQ(table.GetColor(40), 0xFF112233u);

  CCalendarCollectionColors<CCalendarItem::Color> colours;
  // An unset colour reads as 0 here, where the table above gives opaque black.
  EXPECT_EQ(colours.Get(CCalendarItem::Color::kText), 0u);
  EXPECT_FALSE(colours.Contains(CCalendarItem::Color::kText));

  CCalendarCollectionStrings strings;
  strings.Add("Mo");
  EXPECT_EQ(strings.GetAt(1), "");
  EXPECT_EQ(strings.GetAt(-1), "");
}

}  // namespace
}  // namespace kelo::calendar
