/*
 * Pins down how one map stores, finds and splits named values, how a group of maps addressed by
 * number filters what it takes, and how a dumper receives the entries. Values go in through
 * SetValue and come back through Lookup or Items. Each test builds its own maps, so no order
 * between tests is needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "parsers/value_maps/values_map.h"
#include "parsers/value_maps/values_map_dumper.h"
#include "parsers/value_maps/values_maps.h"
#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/safearray.h"

using kelo::parsers::CValuesMap;
using kelo::parsers::CValuesMapDumper;
using kelo::parsers::CValuesMaps;
using kelo::parsers::kValuesKeepFirst;
using kelo::parsers::kValuesSkipEmpty;
using kelo::parsers::kValuesSkipFalse;

namespace {

using kelo::corelib::CManagedObjectPtr;

// Items runs in key order, so the list shows the map's ordering as well as its contents.
std::vector<std::string> Keys(const CValuesMap& map) {
  std::vector<std::string> keys;
  for (const auto& entry : map.Items()) keys.push_back(entry.first);
  return keys;
}

CComVariant Bool(bool value) { return CComVariant(value); }

CComVariant Null() {
  CComVariant value;
  value.vt = VT_NULL;
  return value;
}

// The keys go in unsorted. Bytes compare as unsigned, so the key starting with 0xE9 sorts after b
// rather than before B, where signed characters would put it.
TEST(ValuesMapTest, KeysInByteOrderAPrefixFirst) {
  CValuesMap map;
  for (const char* key : {"b", "ab", "a", "\xE9t\xE9", "B"}) map.SetValue(key, CComVariant(1));
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"B", "a", "ab", "b", "\xE9t\xE9"}));
  EXPECT_EQ(map.GetKey(), "B");
  EXPECT_EQ(map.GetKey("ab"), "ab");
  EXPECT_EQ(map.GetKey("abc"), "");
  EXPECT_EQ(CValuesMap().GetKey(), "");
}

TEST(ValuesMapTest, StoresCopiesReplacingAndNullAsEmpty) {
  CValuesMap map;
  CComVariant text("first");
  map.SetValue("k", text);
  // Changing the source afterwards shows that the map holds a copy.
  text = CComVariant("changed");
  EXPECT_EQ(map.Lookup("k"), CComVariant("first"));
  map.SetValue("k", CComVariant(42));
  EXPECT_EQ(map.Lookup("k"), CComVariant(42));
  // Storing an empty value is not a removal: the key stays, and Has tells it from an absent one,
  // since Lookup gives VT_EMPTY for both.
  map.SetValue("k", CComVariant());
  EXPECT_TRUE(map.Has("k"));
  EXPECT_EQ(map.Lookup("k").vt, VT_EMPTY);
  EXPECT_FALSE(map.SetValue(nullptr, text));
  EXPECT_EQ(map.Lookup("absent").vt, VT_EMPTY);
  EXPECT_EQ(map.Lookup(nullptr).vt, VT_EMPTY);
  map.Remove("k");
  map.Remove("absent");
  EXPECT_TRUE(map.IsEmpty());
}

TEST(ValuesMapTest, AFailedCopyIsStoredAsAnError) {
  // A value of a type that does not exist cannot be copied.
  VARIANT broken{};
  broken.vt = 0x7FFF;
  CValuesMap map;
  map.SetValue("bad", broken);
  CComVariant stored = map.Lookup("bad");
  // SetValue returns true for such a value all the same, so the failure shows only in what was
  // stored.
  EXPECT_EQ(stored.vt, VT_ERROR);
  EXPECT_TRUE(FAILED(stored.scode));
}

// With prefix P, the key P makes the map but is not stored, PX and PY go in as X and Y, and Q ends
// the run. If A and Q are the only keys, nothing matches and the result is null.
TEST(ValuesMapTest, ExtractPrefixKeepsTheLongerKeysByTheirRest) {
  struct Case {
    std::vector<const char*> keys;
    const char* prefix;
    bool made;
    std::vector<std::string> rest;
  } cases[] = {
      {{"P", "PX", "PY", "Q"}, "P", true, {"X", "Y"}},
      {{"P", "Q"}, "P", true, {}},
      {{"A", "Q"}, "P", false, {}},
      {{"Cycle|Start", "Cycle|End", "Cycle", "Cyclone|x"}, "Cycle|", true, {"End", "Start"}},
      {{"a", "b"}, "", true, {"a", "b"}},
      {{}, "P", false, {}},
  };
  for (const Case& c : cases) {
    CValuesMap map;
    // Each key doubles as its value, so prefix plus rest gives the value expected further down.
    for (const char* key : c.keys) map.SetValue(key, CComVariant(key));
    CManagedObjectPtr<CValuesMap> extracted = map.ExtractPrefix(c.prefix);
    ASSERT_EQ(static_cast<bool>(extracted), c.made) << c.prefix;
    if (!extracted) continue;
    EXPECT_EQ(Keys(*extracted), c.rest) << c.prefix;
    for (const std::string& rest : c.rest) {
      EXPECT_EQ(extracted->Lookup(rest.c_str()), CComVariant((std::string(c.prefix) + rest).c_str()));
    }
  }
  EXPECT_FALSE(CValuesMap().ExtractPrefix(nullptr));
}

TEST(ValuesMapsTest, FlagsDecideWhatIsStored) {
  struct Case {
    const char* what;
    CComVariant value;
    unsigned flags;
    bool stored;
  } cases[] = {
      {"null, skip empty", Null(), kValuesSkipEmpty, false},
      {"empty, skip empty", CComVariant(), kValuesSkipEmpty, false},
      {"three spaces", CComVariant("   "), kValuesSkipEmpty, false},
      {"tab and line feed", CComVariant("\t\n"), kValuesSkipEmpty, false},
      {"empty text", CComVariant(""), kValuesSkipEmpty, false},
      {"a word", CComVariant(" x "), kValuesSkipEmpty, true},
      {"false, skip empty", Bool(false), kValuesSkipEmpty, true},
      {"false, skip false", Bool(false), kValuesSkipFalse, false},
      {"true, skip false", Bool(true), kValuesSkipFalse, true},
      {"integer 0, skip false", CComVariant(0), kValuesSkipFalse, true},
      {"null, no flags", Null(), 0, true},
      {"null, keep first", Null(), kValuesKeepFirst, true},
  };
  for (const Case& c : cases) {
    // A fresh container for each case: a map left by an earlier case would make HasMap true even
    // when the value was refused.
    CValuesMaps maps;
    EXPECT_EQ(maps.SetValue(1, "k", c.value, c.flags), c.stored) << c.what;
    EXPECT_EQ(maps.HasMap(1), c.stored) << c.what;
  }
}

TEST(ValuesMapsTest, ABooleanOnceTrueStaysWithSkipFalse) {
  CValuesMaps maps;
  maps.SetValue(1, "DoorAlarm", Bool(true), kValuesSkipFalse);
  // The false is refused rather than stored, so it cannot overwrite the true set before it.
  maps.SetValue(1, "DoorAlarm", Bool(false), kValuesSkipFalse);
  EXPECT_EQ(maps.Lookup(1, "DoorAlarm"), Bool(true));
  // Skip empty keeps the last reading that was not empty.
  maps.SetValue(1, "Program", CComVariant("P1"), kValuesSkipEmpty);
  maps.SetValue(1, "Program", CComVariant(" "), kValuesSkipEmpty);
  EXPECT_EQ(maps.Lookup(1, "Program"), CComVariant("P1"));
}

TEST(ValuesMapsTest, LookupOfWhatIsAbsentIsEmpty) {
  CValuesMaps maps;
  maps.SetValue(1, "k", CComVariant(7));
  EXPECT_EQ(maps.Lookup(2, "k").vt, VT_EMPTY);
  EXPECT_EQ(maps.Lookup(1, "other").vt, VT_EMPTY);
  EXPECT_EQ(maps.Lookup(1, "k"), CComVariant(7));
  // Coming after the lookups, this also shows that looking into map 2 did not create it.
  EXPECT_FALSE(maps.GetMap(2));
}

TEST(ValuesMapsTest, AMapHandedOutOutlivesItsRemoval) {
  CValuesMaps maps;
  maps.SetValue(-5, "k", CComVariant(7));
  // The pointer holds a reference of its own, so Remove drops the map from the container without
  // destroying it.
  CManagedObjectPtr<CValuesMap> held = maps.GetMap(-5);
  ASSERT_TRUE(held);
  maps.Remove(-5);
  EXPECT_FALSE(maps.HasMap(-5));
  EXPECT_EQ(held->Lookup("k"), CComVariant(7));
  // A new value makes a new map; the one held is not touched.
  maps.SetValue(-5, "k", CComVariant(8));
  EXPECT_EQ(held->Lookup("k"), CComVariant(7));
}

class CRefusingMaps : public CValuesMaps {
 public:
  // Turns away id 3 alone, so one object can show both a refusal and an acceptance.
  bool AcceptsMap(LONG id) const override { return id != 3; }
};

TEST(ValuesMapsTest, AMapNotAcceptedIsNeverMade) {
  CRefusingMaps maps;
  EXPECT_FALSE(maps.SetValue(3, "k", CComVariant(1)));
  EXPECT_FALSE(maps.HasMap(3));
  EXPECT_TRUE(maps.SetValue(4, "k", CComVariant(1)));
}

class CRecordingDumper : public CValuesMapDumper {
 public:
  void DumpEntry(const std::string& key, const VARIANT& value) override { entries.emplace_back(key, CComVariant(value)); }
  std::vector<std::pair<std::string, CComVariant>> entries;
};

TEST(ValuesMapDumperTest, OneEntryPerKeyInOrder) {
  CValuesMap map;
  // The key b goes in before a, so the order recorded must come from the keys and not from
  // insertion.
  map.SetValue("b", CComVariant(2));
  map.SetValue("a", CComVariant(1));
  CRecordingDumper dumper;
  CValuesMapDumper::Dump(&map, &dumper);
  ASSERT_EQ(dumper.entries.size(), 2u);
  EXPECT_EQ(dumper.entries[0].first, "a");
  EXPECT_EQ(dumper.entries[1].second, CComVariant(2));
  // The default dumper and a missing map write nothing and do not fail.
  CValuesMapDumper::Dump(&map);
  CValuesMapDumper::Dump(nullptr, &dumper);
  CValuesMaps maps;
  maps.SetValue(1, "k", CComVariant(1));
  maps.DumpMap(1);
  maps.DumpMap(2);
  maps.DumpAll();
  // Still the two entries of the first dump: the missing map and the dumps without this dumper
  // added nothing.
  EXPECT_EQ(dumper.entries.size(), 2u);
}

}  // namespace
