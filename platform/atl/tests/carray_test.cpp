/*
 * Exercises the growable array with plain integers and with texts: editing and resizing, the
 * exceptions for bad positions, and the ownership of elements. The first test carries one array
 * through a chain of edits, so each expectation depends on the steps before it.
 */
#include "platform/atl/carray.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/atl/cstringarray.h"

namespace {

TEST(CArrayTest, GrowsInsertsAndRemoves) {
  CArray<int, int> a;
  EXPECT_EQ(a.Add(1), 0);
  EXPECT_EQ(a.Add(4), 1);
  a.InsertAt(1, 2);
  a.InsertAt(2, 3, 1);
  a.InsertAt(6, 9);  // beyond the end: the gap is filled with zeros
  ASSERT_EQ(a.GetSize(), 7);
  const int expected[] = {1, 2, 3, 4, 0, 0, 9};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(a[i], expected[i]) << i;

  a.RemoveAt(4, 2);
  a.SetAt(4, 5);
  a.ElementAt(0) = 0;
  EXPECT_EQ(a.GetCount(), 5);
  // The edits have turned the array into 0, 2, 3, 4, 5.
  EXPECT_EQ(a.GetData()[4], 5);
  EXPECT_EQ(a.GetUpperBound(), 4);

  CArray<int, int> b;
  b.Copy(a);
  // Append returns the index of the first element added, which is the old size.
  EXPECT_EQ(b.Append(a), 5);
  EXPECT_EQ(b.Append(b), 10);  // appending itself
  EXPECT_EQ(b.GetSize(), 20);

  b.SetSize(2);
  EXPECT_EQ(b.GetSize(), 2);
  b.SetSize(4);
  // This slot held 4 before the array shrank; growing again must give a fresh zero.
  EXPECT_EQ(b[3], 0);
  b.RemoveAll();
  EXPECT_TRUE(b.IsEmpty());
}

TEST(CArrayTest, IndexesOutsideTheArrayThrow) {
  CArray<int, int> a;
  a.Add(1);
  EXPECT_THROW(a.GetAt(1), std::out_of_range);
  EXPECT_THROW(a.SetAt(-1, 0), std::out_of_range);
  EXPECT_THROW(a.RemoveAt(0, 2), std::out_of_range);
  EXPECT_THROW(a.InsertAt(-1, 0), std::out_of_range);
  // The failed calls must leave the array as it was.
  EXPECT_EQ(a.GetSize(), 1);
}

TEST(CArrayTest, StringArrayOwnsItsTexts) {
  CStringArray texts;
  {
    CString temporary("one");
    texts.Add(temporary);
  }
  texts.Add("two");
  texts.InsertAt(0, texts[1]);  // an element of the array itself
  ASSERT_EQ(texts.GetSize(), 3);
  EXPECT_EQ(texts[0], "two");
  EXPECT_EQ(texts[1], "one");
  // Deleting through CObject needs a virtual destructor there for the texts to be released.
  CObject* base = new CStringArray(texts);
  delete base;  // destroys through the root class
}

}  // namespace
