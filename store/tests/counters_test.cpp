// Counters: how AddCounter makes and describes a counter node, and how
// counters are found and walked.
#include <gtest/gtest.h>

#include "store/kelo_store_counters.h"
#include "store/tests/measurement_fixture.h"
#include "store/tests/measurement_store_manager.h"

namespace kelo::store::test {

using kelo::storage::spcStatic;
using kelo::storage::spdNone;
using kelo::storage::spdTitle;
using kelo::storage::sptDuration;
using kelo::storage::sptNone;
using kelo::storage::sptNumber;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

// counters_ is initialised from root_, so root_ must already be usable once the base class has
// been constructed, before SetUp runs. Each test starts with a new, empty section of the
// CounterList class.
class CounterTest : public MeasurementStoreTest {
 protected:
  CKeloStoreCounters counters_{AddSection(root_, "Counters", Section::CounterList)};
};

TEST_F(CounterTest, AddedCounterDescribesItsValueByKind) {
  // Kinds 1 and 2 are described as durations and 3 and 4 as numbers, while kind 5 leaves the
  // property without a type; sptNone marks that case here.
  struct Case {
    ULONG kind;
    ULONG type;
  };
  for (const Case& c : {Case{1, sptDuration}, Case{2, sptDuration}, Case{3, sptNumber}, Case{4, sptNumber},
                        Case{5, sptNone}}) {
    SCOPED_TRACE(c.kind);
    // The kind becomes one digit, so kind 3 gives "Counter3". This works for kinds up to 9 and
    // keeps the names distinct, which the count of five at the end relies on.
    std::u16string name = u"Counter" + std::u16string(1, static_cast<char16_t>(u'0' + c.kind));
    // The object only carries the description at first. AddCounter makes the node, writes the
    // description to it and attaches the object to it.
    CKeloStoreCounter counter(c.kind, "Loads", "0\n0\n0\n\n\n1", "([1-9][0-9]*)?");
    ASSERT_TRUE(counters_.AddCounter(name.c_str(), &counter, false));
    ASSERT_TRUE(counter.IsValid());
    EXPECT_TRUE(CKeloStoreCounter::IsKindOf(counter.GetStorage()));
    // Property 4 holds the counter's value and property 3 its caption.
    CKeloProperty value = counter.GetProperty(4);
    ASSERT_TRUE(value.IsValid());
    EXPECT_STREQ(value.GetName(), "Loads");
    EXPECT_STREQ(counter.GetFormatOf(4), "0\n0\n0\n\n\n1");
    EXPECT_STREQ(counter.GetMaskOf(4), "([1-9][0-9]*)?");
    EXPECT_EQ(value.GetDisplay(), ULONG{spdNone});
    EXPECT_EQ(value.GetControl(), ULONG{spcStatic});
    EXPECT_EQ(value.HasType(), c.type != sptNone);
    if (c.type != sptNone) {
      EXPECT_EQ(value.GetType(), c.type);
    }
    // AddCounter describes the value but sets none, so a counter never written to can be told from
    // one that stands at 0.
    EXPECT_FALSE(value.HasValue());
    EXPECT_EQ(counter.GetKind(), c.kind);
    EXPECT_STREQ(counter.GetPropertyName(3), "Caption");
  }
  EXPECT_EQ(counters_.GetCount(), 5);
}

TEST_F(CounterTest, ExistingNamesAndHeldNodesAreNotMadeAgain) {
  CKeloStoreCounter first(3, "Loads", nullptr, nullptr);
  ASSERT_TRUE(counters_.AddCounter(u"X1n2kb01VsjjevksIb0pefjfRh", &first, true));
  ASSERT_TRUE(first.SetValueText("17", false));

  CKeloStoreCounter again(1, "Hours", nullptr, nullptr);
  // A name already in the list counts as success, but the object passed in gets no node. A caller
  // has to ask IsValid before using it, as the true result alone does not tell the two outcomes
  // apart.
  EXPECT_TRUE(counters_.AddCounter(u"X1n2kb01VsjjevksIb0pefjfRh", &again, false));
  EXPECT_FALSE(again.IsValid());
  auto found = counters_.GetCounter("X1n2kb01VsjjevksIb0pefjfRh");
  ASSERT_TRUE(found);
  // The first description stays whole: value 17, kind 3 and the name "Loads", with nothing taken
  // from the second object's kind 1 or "Hours".
  EXPECT_STREQ(found->GetValueText(), "17");
  EXPECT_EQ(found->GetKind(), 3u);
  EXPECT_STREQ(counters_.GetCounter(u"X1n2kb01VsjjevksIb0pefjfRh")->GetValueName(), "Loads");

  // A counter that already holds a node is refused and nothing is made.
  EXPECT_FALSE(counters_.AddCounter(u"Uqfsm2t34l21enk4Nuqlowna3f", &first, false));
  EXPECT_TRUE(counters_.GetCounter("Uqfsm2t34l21enk4Nuqlowna3f") == nullptr);
  // The object still holds no node here, so it is the null name that is refused.
  EXPECT_FALSE(counters_.AddCounter(nullptr, &again, false));
  EXPECT_FALSE(counters_.AddCounter(u"Name", nullptr, false));
  EXPECT_EQ(counters_.GetCount(), 1);
}

TEST_F(CounterTest, CountersAreWalkedAndCountedAfresh) {
  EXPECT_FALSE(counters_.HasCounters());
  EXPECT_TRUE(counters_.GetFirst() == nullptr);
  for (const char16_t* name : {u"A", u"B", u"C"}) {
    // A new object is needed on each pass, because one that already holds a node would be refused.
    // Null for the name, format and mask is accepted.
    CKeloStoreCounter counter(3, nullptr, nullptr, nullptr);
    ASSERT_TRUE(counters_.AddCounter(name, &counter, false));
  }
  EXPECT_TRUE(counters_.HasCounters());
  EXPECT_EQ(counters_.GetCount(), 3);
  int walked = 0;
  // The list keeps the position of the walk: GetFirst starts it, GetNext moves it on, and a null
  // pointer ends it.
  for (auto counter = counters_.GetFirst(); counter; counter = counters_.GetNext()) {
    EXPECT_EQ(counter->GetKind(), 3u);
    EXPECT_EQ(counter->GetValue().vt, VT_EMPTY);
    ++walked;
  }
  EXPECT_EQ(walked, 3);
  // SetDefaults describes the list section itself, giving its caption, property 3, the title
  // display.
  ASSERT_TRUE(counters_.SetDefaults());
  EXPECT_EQ(counters_.GetProperty(3).GetDisplay(), ULONG{spdTitle});
}

TEST_F(CounterTest, ListOfAnotherClassHoldsNoNode) {
  // The section has the class of a single counter instead of a list. It gets a child so that the
  // false from HasCounters below comes from the class and not from an empty section.
  CKeloStorage other = AddSection(root_, "Counters2", Section::Counter);
  CKeloStorage child = other.CreateStorage("A");
  ASSERT_TRUE(child.IsValid());
  // The constructor does not attach to a section of the wrong class, and every later call on the
  // object then fails without touching the section.
  CKeloStoreCounters wrong(other);
  EXPECT_FALSE(wrong.IsValid());
  EXPECT_FALSE(wrong.HasCounters());
  EXPECT_TRUE(wrong.GetFirst() == nullptr);
  EXPECT_FALSE(wrong.SetDefaults());
  CKeloStoreCounter counter(3, nullptr, nullptr, nullptr);
  EXPECT_FALSE(wrong.AddCounter(u"B", &counter, false));
  EXPECT_FALSE(CKeloStoreCounter().SetValueText("1", false));
}

}  // namespace
}  // namespace kelo::store::test
