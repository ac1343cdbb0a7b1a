/*
 * Checks the comparison of two storage trees through a sink that records what it is told, and the
 * property map's ids, title and positions. Each difference has a kind: 0 for a property only in
 * the first tree, 1 for one that differs, 2 for one only in the second. Its key is the path of
 * storage names down to the property id. Compare returns true just when the trees are equal, and
 * it works without a sink as well.
 */
#include "platform/corelib/storage_client/kelo_storage_compare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/corelib/storage_client/property_map.h"
#include "platform/corelib/storage_client/tests/storage_fixture.h"

namespace kelo::corelib::test {

using kelo::storage::smfSingleWriter;
using kelo::storage::spcEdit;
using kelo::storage::spdTitle;

namespace {

// Collects every difference as "kind key"; stops after `limit` of them.
class Differences : public CKeloStorageCompare {
 public:
  // The default lies far above the number of differences in these tests, so such a sink never
  // stops the comparison.
  explicit Differences(size_t limit = 1000) : limit_(limit) {}
  bool OnDifference(int kind, CKeloStorageCompareMapContainer* first,
                    CKeloStorageCompareMapContainer* second) override {
    // Either side may be null when the property exists in one tree only; the other side then
    // supplies the key.
    const CKeloStorageCompareMapContainer* entry = first != nullptr ? first : second;
    seen.push_back(std::to_string(kind) + " " + entry->GetKey().str());
    // Returning true ends the comparison: with a limit of 1 that happens at the first difference.
    return seen.size() >= limit_;
  }
  std::vector<std::string> seen;

 private:
  size_t limit_;
};

// Two trees "Device" with a title, a value and a child section.
struct Pair {
  CKeloStorage a = CKeloStorage::CreateTemporary(smfSingleWriter).CreateStorage("Device");
  CKeloStorage b = CKeloStorage::CreateTemporary(smfSingleWriter).CreateStorage("Device");
  Pair() {
    // Both trees get the same content, so a difference found later comes from the change a case
    // makes. Id 5 is used in Device and in Sensors to show that properties are matched by path and
    // not by id alone.
    for (CKeloStorage* s : {&a, &b}) {
      CKeloProperty title = s->GetProperty(3);
      title.SetName("Title");
      title.SetDisplay(spdTitle);
      title.SetValueString("Steriliser", false, true);
      CKeloProperty count = s->GetProperty(5);
      count.SetName("Count");
      count.SetValueULong(5, false, true);
      s->CreateStorage("Sensors").GetProperty(5).SetValueULong(1, false, true);
    }
  }
};

// The number 5 is equal across integer types, but the text "5.0" differs from it. A changed title
// value is not reported, while a changed control is, even with equal values.
TEST(StorageCompareTest, TableOfDifferences) {
  struct Case {
    const char* what;
    void (*change)(Pair&);
    std::vector<std::string> expected;
  } cases[] = {
      {"equal trees", [](Pair&) {}, {}},
      {"same number in another type", [](Pair& p) { p.b.GetProperty(5).SetValueLong(5, false, true); }, {}},
      {"5 and 5.0", [](Pair& p) { p.b.GetProperty(5).SetValueString("5.0", false, true); }, {"1 Device\\5"}},
      {"only the title changed", [](Pair& p) { p.b.GetProperty(3).SetValueString("Washer", false, true); }, {}},
      {"control differs", [](Pair& p) { p.b.GetProperty(5).SetControl(spcEdit); }, {"1 Device\\5"}},
      {"property only in the first",
       [](Pair& p) { p.a.GetStorage("Sensors").GetProperty(9).SetValueULong(9, false, true); },
       {"0 Device\\Sensors\\9"}},
      {"value without a name only in the second", [](Pair& p) { p.b.GetProperty(7).SetValueULong(7, false, true); },
       {"2 Device\\7"}},
      {"child only in the second",
       [](Pair& p) { p.b.CreateStorage("Extra").GetProperty(4).SetValueULong(4, false, true); },
       {"2 Device\\Extra\\4"}},
  };
  for (const Case& c : cases) {
    // A new pair for each case, since the change writes into the trees.
    Pair pair;
    c.change(pair);
    Differences differences;
    EXPECT_EQ(pair.a.Compare(pair.b, &differences), c.expected.empty()) << c.what;
    EXPECT_EQ(differences.seen, c.expected) << c.what;
  }
}

TEST(StorageCompareTest, NamesOrderAndStopping) {
  Pair pair;
  CKeloStorage other = CKeloStorage::CreateTemporary(smfSingleWriter).CreateStorage("Other");
  other.GetProperty(5).SetValueULong(5, false, true);
  Differences differences;
  EXPECT_FALSE(pair.a.Compare(other, &differences));
  // The names of the compared storages are part of the keys, so Device\5 and Other\5 do not match
  // although both hold 5. The first tree's entries come before those of the second, and the title
  // with id 3 is not listed.
  EXPECT_EQ(differences.seen, (std::vector<std::string>{"0 Device\\5", "0 Device\\Sensors\\5", "2 Other\\5"}));

  Differences first(1);
  EXPECT_FALSE(pair.a.Compare(other, &first));
  EXPECT_EQ(first.seen.size(), 1u);

  CKeloStorage x = CKeloStorage::CreateTemporary(smfSingleWriter).CreateStorage("T");
  CKeloStorage y = CKeloStorage::CreateTemporary(smfSingleWriter).CreateStorage("T");
  // The same two children are made in opposite order in x and y.
  for (const char* name : {"A", "B"}) x.CreateStorage(name).GetProperty(3).SetValueULong(1, false, true);
  for (const char* name : {"B", "A"}) y.CreateStorage(name).GetProperty(3).SetValueULong(1, false, true);
  EXPECT_TRUE(x.Compare(y, nullptr)) << "child order does not matter";
  // Two empty wrappers are equal, but an empty one differs from a storage with content.
  EXPECT_TRUE(CKeloStorage().Compare(CKeloStorage(), nullptr));
  EXPECT_FALSE(CKeloStorage().Compare(x, nullptr));
}

TEST(StorageCompareTest, ChoicesCompareElementByElement) {
  auto withChoices = [](const std::vector<const char*>& texts) {
    CKeloStorage s = CKeloStorage::CreateTemporary(smfSingleWriter).CreateStorage("S");
    CStringArray list;
    for (const char* t : texts) list.Add(t);
    s.GetProperty(3).SetValueULong(0, false, true);
    s.GetProperty(3).SetChoiceList(list);
    return s;
  };
  EXPECT_TRUE(withChoices({"a", "b"}).Compare(withChoices({"a", "b"}), nullptr));
  EXPECT_FALSE(withChoices({"a", "b"}).Compare(withChoices({"a", "c"}), nullptr));
  // The shorter list matches the start of the longer one, so the lengths must be compared too.
  EXPECT_FALSE(withChoices({"a", "b"}).Compare(withChoices({"a", "b", "c"}), nullptr));
}

TEST(PropertyMapTest, FreeIdsTitleAndPositions) {
  CKeloStorage s = CKeloStorage::CreateTemporary(smfSingleWriter);
  CPropertyMap empty;
  EXPECT_EQ(empty.GetCount(false), 0);
  EXPECT_EQ(empty.GetFirst(), nullptr);
  EXPECT_EQ(empty.GetFreeId(), 3u);

  // A gap is filled first: 3, 4 and 7 give 5. Without a gap the answer is one above the highest
  // id, and a lone 10 leaves 3 free.
  struct Case {
    std::vector<ULONG> ids;
    ULONG freeId;
  } cases[] = {{{3, 4, 7}, 5}, {{3, 4, 5, 6, 7, 8}, 9}, {{10}, 3}, {{0xFFFFFFFF}, 0xFFFFFFFF}};
  for (const Case& c : cases) {
    CPropertyMap map;
    for (ULONG id : c.ids) map.Add(s.GetProperty(id));
    EXPECT_EQ(map.GetFreeId(), c.freeId) << c.ids.size();
  }

  CPropertyMap map;
  CKeloProperty title = s.GetProperty(4);
  // The display must be set before the property is added, because Add decides at that moment
  // whether it is the title.
  title.SetDisplay(spdTitle);
  map.Add(s.GetProperty(6));
  map.Add(title);
  map.Add(s.GetProperty(5));
  // The second entry for id 5 replaces the first, so four calls leave three entries, or two
  // without the title.
  map.Add(s.GetProperty(5));
  EXPECT_EQ(map.GetCount(false), 3);
  EXPECT_EQ(map.GetCount(true), 2);
  ASSERT_TRUE(map.HasTitleProperty());
  EXPECT_EQ(map.GetTitleProperty()->GetId(), 4u);
  EXPECT_EQ(map.GetFirst()->GetId(), 5u);
  EXPECT_EQ(map.GetAt(0)->GetId(), 5u) << "the title is skipped";
  EXPECT_EQ(map.GetAt(1)->GetId(), 6u);
  EXPECT_EQ(map.GetNext(), nullptr) << "numbering moved the cursor to the end";
  // GetAt has already numbered ids 5 and 6 as positions 0 and 1, so the new id 7 gets no position.
  map.Add(s.GetProperty(7));
  EXPECT_EQ(map.GetAt(2), nullptr) << "positions are numbered once";
}

}  // namespace
}  // namespace kelo::corelib::test
