/*
 * Checks when a service note falls due and what a reset does to it. A list of conditions sits
 * below a note node, and the device is a separate node beside it that is passed to IsDue and Reset
 * on each call. Conditions over hours to years compare start plus interval with the fixed test
 * clock, counter conditions do the same with a device counter, and the cycle condition compares
 * the cycle counter with its start. Resetting takes the present time or count as the new start.
 * The later tests cover display modes, copying, walking and removing.
 */
#include <gtest/gtest.h>

#include "platform/corelib/variants/com_variant_ext.h"
#include "store/kelo_store_counters.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_service_note_conditions.h"
#include "store/tests/service_store_fixture.h"

using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreServiceNoteCondition;

using kelo::store::CKeloStore;
using kelo::store::CKeloStoreCounter;
using kelo::store::CKeloStoreCounters;
using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreServiceNoteConditions;

namespace kelo::store_test {

using kelo::storage::sptDateTime;
using kelo::storage::sptDuration;
using kelo::storage::sptNone;
using kelo::storage::sptNumber;
using kelo::corelib::CComVariantExt;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

using Condition = CKeloStoreServiceNoteCondition;

// A counter name for the wrap test, which adds the counter and later removes it by this same text.
constexpr char16_t kLoads[] = u"X1n2kb01VsjjevksIb0pefjfRh";

// Device and note are siblings below root_, so a condition can reach a counter only through the
// device handed to it.
class ServiceNoteConditionTest : public FixedClockTest {
 protected:
  void SetUp() override {
    FixedClockTest::SetUp();
    root_ = NewRoot();
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on these
    // objects.
    ASSERT_TRUE(root_.IsValid());
    CKeloStorage node = root_.CreateStorage("Device");
    // The class is set before the device store is attached to the node.
    ASSERT_TRUE(node.SetClass(CKeloStoreDevice::GetClassId()));
    device_.Attach(node);
    CKeloStore note(root_.CreateStorage("Note"));
    // The note store is local to SetUp, while the list made from it is used by all the tests.
    conditions_ = note.GetChildStore<CKeloStoreServiceNoteConditions>(true, false);
    ASSERT_TRUE(conditions_);
    ASSERT_TRUE(conditions_->SetDefaults());
  }

  // A counter of the device with the value, made the way device modules do.
  CManagedObjectPtr<CKeloStoreCounter> AddCounter(LPCOLESTR name, ULONG kind, const VARIANT& value) {
    // Makes the counters section on the first call and finds it again on later ones.
    auto counters = device_.GetChildStore<CKeloStoreCounters>(true, false);
    CKeloStoreCounter definition(kind, "Counter", "", "");
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns one.
    EXPECT_TRUE(counters->AddCounter(name, &definition, false));
    auto counter = counters->GetCounter(name);
    // Property 4 is the counter's current value, the one conditions compare and Reset copies.
    EXPECT_TRUE(counter->GetStorage().CreateProperty(4).SetValue(value, false, true));
    return counter;
  }

  // Can be called repeatedly to change the count. With nullptr the property gets no name, and the
  // cycle test depends on that difference.
  void SetCycleCounter(const char* name, ULONG value) {
    auto information = device_.GetDeviceInformation(true, false);
    CKeloProperty cycles = information->GetStorage().CreateProperty(CKeloStoreDeviceInformation::CYCLE_COUNTER);
    if (name != nullptr) cycles.SetName(name);
    cycles.SetValueULong(value, false, true);
  }

  // Start times are kept as a plain number of days, so the date goes in as VT_R8 and not as
  // VT_DATE.
  static CComVariant Days(const COleDateTime& date) { return CComVariant(static_cast<double>(date), VT_R8); }

  CKeloStorage root_;
  CKeloStoreDevice device_;
  CManagedObjectPtr<CKeloStoreServiceNoteConditions> conditions_;
};

// The end of the period counts as due: from 10:00 with an interval of 5 hours, 14:59:59 is too
// early and 15:00:00 is due.
TEST_F(ServiceNoteConditionTest, PeriodsFallDueAtTheEndOfTheirInterval) {
  struct Case {
    ULONG kind;
    ULONG interval;
    COleDateTime start;
    COleDateTime now;
    bool due;
  };
  // Most periods are tested one second before their end and exactly at it. One month from 31
  // January 10:15 ends on 29 February 2024 at 00:00, and in 2023 on 28 February, so the time of
  // day of the start is dropped.
  const Case cases[] = {
      {Condition::INTERVAL_HOURS, 5, Date(2024, 1, 15, 10), Date(2024, 1, 15, 14, 59, 59), false},
      {Condition::INTERVAL_HOURS, 5, Date(2024, 1, 15, 10), Date(2024, 1, 15, 15), true},
      {Condition::INTERVAL_DAYS, 30, Date(2024, 1, 1, 10), Date(2024, 1, 31, 9, 59, 59), false},
      {Condition::INTERVAL_DAYS, 30, Date(2024, 1, 1, 10), Date(2024, 1, 31, 10), true},
      {Condition::INTERVAL_WEEKS, 2, Date(2024, 1, 1, 8), Date(2024, 1, 15, 7, 59, 59), false},
      {Condition::INTERVAL_WEEKS, 2, Date(2024, 1, 1, 8), Date(2024, 1, 15, 8), true},
      // Months and years end at midnight, clamped to the end of the month.
      {Condition::INTERVAL_MONTHS, 1, Date(2024, 1, 31, 10, 15), Date(2024, 2, 28, 23, 59, 59), false},
      {Condition::INTERVAL_MONTHS, 1, Date(2024, 1, 31, 10, 15), Date(2024, 2, 29), true},
      {Condition::INTERVAL_MONTHS, 1, Date(2023, 1, 31, 10, 15), Date(2023, 2, 28), true},
      {Condition::INTERVAL_YEARS, 1, Date(2023, 6, 1, 12), Date(2024, 5, 31, 23, 59, 59), false},
      {Condition::INTERVAL_YEARS, 1, Date(2023, 6, 1, 12), Date(2024, 6, 1), true},
      // A period that would end past the calendar never falls due.
      {Condition::INTERVAL_YEARS, 0xFFFFFFFF, Date(2023, 6, 1, 12), Date(2024, 6, 1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", interval " << c.interval << ", now "
                                    << c.now.Format("%Y-%m-%d %H:%M:%S").GetString());
    // VT_UI4 keeps 0xFFFFFFFF a large unsigned interval instead of -1.
    auto condition = conditions_->AddIntervalCondition(c.kind, CComVariant(c.interval, VT_UI4), 0, 0, 0, 0, 0, 0, false);
    ASSERT_TRUE(condition);
    ASSERT_TRUE(condition->SetStartValue(Days(c.start), false));
    // IsDue reads the fixed clock, so the time has to be set before it is asked.
    SetNow(c.now.GetYear(), c.now.GetMonth(), c.now.GetDay(), c.now.GetHour(), c.now.GetMinute(), c.now.GetSecond());
    EXPECT_EQ(condition->IsDue(&device_), c.due);
    // The list outlives the loop, so each condition is taken out again before the next case.
    conditions_->RemoveCondition(condition, false);
  }
}

TEST_F(ServiceNoteConditionTest, PeriodWithoutStartIsDueAndResetStartsItAgain) {
  auto condition = conditions_->AddIntervalCondition(Condition::INTERVAL_DAYS, CComVariant(30u), 0, 0, 0, 0, 0, 0, false);
  ASSERT_TRUE(condition);
  EXPECT_EQ(condition->GetPropertyType(Condition::START_VALUE), static_cast<ULONG>(sptDateTime));
  // No device is needed for a period, so nullptr is fine here. Without a start the condition is
  // due at once.
  EXPECT_TRUE(condition->IsDue(nullptr));
  // A start value that is no date counts as no start.
  condition->SetStartValue(CComVariant("soon"), false);
  EXPECT_TRUE(condition->IsDue(nullptr));

  SetNow(2024, 1, 15, 9, 30);
  // Resetting the list passes the reset on to its conditions. RESET_START writes the present time
  // as the new start.
  EXPECT_TRUE(conditions_->Reset(nullptr, Condition::RESET_START));
  EXPECT_EQ(condition->GetStartValue().vt, VT_R8);
  EXPECT_EQ(COleDateTime(condition->GetStartValue().dblVal), Date(2024, 1, 15, 9, 30));
  // RESET_START alone leaves the current value empty.
  EXPECT_EQ(condition->GetCurrentValue().vt, VT_EMPTY);
  EXPECT_FALSE(conditions_->IsDue(nullptr));
  // 30 days from 15 January 09:30 end on 14 February 09:30, so this is one second too early.
  SetNow(2024, 2, 14, 9, 29, 59);
  EXPECT_FALSE(conditions_->IsDue(nullptr));
  SetNow(2024, 2, 14, 9, 30);
  EXPECT_TRUE(conditions_->IsDue(nullptr));
}

TEST_F(ServiceNoteConditionTest, CountersFallDueByTheirKind) {
  struct Case {
    ULONG counterKind;
    CComVariant current;
    bool due;
  };
  // Start 100 and interval 50 for counts; 1.5 and 0.5 days for times.
  const Case cases[] = {
      {CKeloStoreCounter::COUNT, CComVariant(149u), false},
      {CKeloStoreCounter::COUNT, CComVariant(150u), true},
      {CKeloStoreCounter::COUNT, CComVariant("151"), true},
      {CKeloStoreCounter::OPERATING_TIME, CComVariant(1.99), false},
      {CKeloStoreCounter::OPERATING_TIME, CComVariant(2.0), true},
      {CKeloStoreCounter::REMAINING_TIME, CComVariant(1000.0), false},
      {CKeloStoreCounter::EVENTS, CComVariant(1000u), false},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << index);
    // Counters stay on the device between cases, so each gets its own name: CounterA, CounterB and
    // so on.
    std::u16string name = u"Counter" + std::u16string(1, char16_t(u'A' + index++));
    auto counter = AddCounter(name.c_str(), c.counterKind, c.current);
    // Only the operating time uses fractions of days; the other kinds get whole numbers.
    const bool time = c.counterKind == CKeloStoreCounter::OPERATING_TIME;
    auto condition = conditions_->AddCounterCondition(
        Condition::INTERVAL_COUNTER, time ? CComVariant(0.5) : CComVariant(50u), counter, false);
    ASSERT_TRUE(condition);
    condition->SetStartValue(time ? CComVariant(1.5) : CComVariant(100u), false);
    EXPECT_EQ(condition->GetCounterName(), CString(name.c_str()));
    // The counter's kind decides the type of the interval value: a duration for kinds up to 2, a
    // plain number above that.
    EXPECT_EQ(condition->GetPropertyType(Condition::VALUE),
              static_cast<ULONG>(c.counterKind <= 2 ? sptDuration : sptNumber));
    EXPECT_EQ(condition->IsDue(&device_), c.due);
    // Without a device there is no counter to read, so the condition cannot be due.
    EXPECT_FALSE(condition->IsDue(nullptr));
  }
}

TEST_F(ServiceNoteConditionTest, CountWrapsAndResetTakesTheCounterValue) {
  auto counter = AddCounter(kLoads, CKeloStoreCounter::COUNT, CComVariant(5u));
  auto condition = conditions_->AddCounterCondition(Condition::INTERVAL_COUNTER, CComVariant(10u), counter, false);
  condition->SetStartValue(CComVariant(0xFFFFFFFAu), false);
  // The counter stands at 5, which has already passed the wrapped limit of 4.
  EXPECT_TRUE(condition->IsDue(&device_));  // 0xFFFFFFFA + 10 wraps to 4

  // Both flags take the counter's 5, so the next limit is 15 and the condition is no longer due.
  EXPECT_TRUE(condition->Reset(&device_, Condition::RESET_START | Condition::RESET_CURRENT));
  EXPECT_EQ(CComVariantExt(condition->GetStartValue()).GetULong(), 5u);
  EXPECT_EQ(CComVariantExt(condition->GetCurrentValue()).GetULong(), 5u);
  EXPECT_FALSE(condition->IsDue(&device_));
  // With no flag given there is nothing to reset, and the call returns false.
  EXPECT_FALSE(condition->Reset(&device_, 0));

  // The counter removed from the device: never due, and nothing to reset to.
  device_.GetChildStore<CKeloStoreCounters>(false, false)->RemoveChildA(CString(kLoads));
  condition->SetStartValue(CComVariant(0u), false);
  EXPECT_FALSE(condition->IsDue(&device_));
  EXPECT_FALSE(condition->Reset(&device_, Condition::RESET_START));
}

// This kind has no interval, hence the empty variant; what matters is whether the cycle counter
// differs from the start value.
TEST_F(ServiceNoteConditionTest, CycleConditionFollowsTheCycleCounter) {
  auto condition = conditions_->AddIntervalCondition(Condition::INTERVAL_CYCLE, CComVariant(), 0, 0, 0, 0, 0, 0, false);
  EXPECT_FALSE(condition->IsDue(nullptr));
  EXPECT_FALSE(condition->IsDue(&device_));  // no device information

  SetCycleCounter(nullptr, 7);  // a cycle counter without a name
  // A nameless cycle counter makes the condition due. Reset still succeeds but stores no start, as
  // the empty variant below shows.
  EXPECT_TRUE(condition->IsDue(&device_));
  EXPECT_TRUE(condition->Reset(&device_, Condition::RESET_START));
  EXPECT_EQ(condition->GetStartValue().vt, VT_EMPTY);

  SetCycleCounter("Cycles", 7);
  // Now that the counter has a name, the reset takes 7 as the start.
  EXPECT_TRUE(condition->Reset(&device_, Condition::RESET_START));
  struct Case {
    ULONG cycles;
    bool due;
  };
  // Any difference from 7 is due, also a lower count such as 6, so a counter that was set back is
  // noticed too.
  for (const Case& c : {Case{7, false}, Case{8, true}, Case{6, true}}) {
    SetCycleCounter("Cycles", c.cycles);
    EXPECT_EQ(condition->IsDue(&device_), c.due) << c.cycles;
  }
}

// Setting the interval kind also sets the types of properties 5, 6 and 7, and the type decides
// whether a format and mask are kept.
TEST_F(ServiceNoteConditionTest, KindBindsTypesFormatsAndModes) {
  auto condition = conditions_->AddCondition(false);
  ASSERT_TRUE(condition);
  EXPECT_EQ(condition->GetInterval(), 0u);
  ASSERT_TRUE(condition->SetInterval(Condition::INTERVAL_CYCLE, nullptr));
  for (ULONG id : {5u, 6u, 7u}) {
    EXPECT_EQ(condition->GetPropertyType(id), static_cast<ULONG>(sptNone));
    // Reports success although nothing is stored, because under the cycle kind these properties
    // have no type.
    EXPECT_TRUE(condition->SetFormatAndMask(id, "%H", "[0-9]+"));
    EXPECT_EQ(condition->GetPropertyFormat(id), "");
    EXPECT_EQ(condition->GetPropertyMask(id), "");
  }
  ASSERT_TRUE(condition->SetInterval(Condition::INTERVAL_HOURS, nullptr));
  EXPECT_TRUE(condition->SetFormatAndMask(5, "0", "[0-9]+"));
  EXPECT_EQ(condition->GetPropertyFormat(5), "0");
  // The condition has no property 42, and that is an error, unlike the properties without a type
  // above.
  EXPECT_FALSE(condition->SetFormatAndMask(42, "0", "0"));
  // A kind above the cycle is stored but binds nothing.
  ASSERT_TRUE(condition->SetInterval(Condition::INTERVAL_UNKNOWN, nullptr));
  // The date type is left over from INTERVAL_HOURS set before.
  EXPECT_EQ(condition->GetPropertyType(6), static_cast<ULONG>(sptDateTime));
  EXPECT_FALSE(condition->IsDue(&device_));
  // Reset succeeds for this kind as well, although it does not fall due.
  EXPECT_TRUE(condition->Reset(&device_, Condition::RESET_START));

  struct Mode {
    ULONG mode;
    ULONG startDisplay;
    ULONG currentFlags;
  };
  // Only mode 1 clears bit 0x02 in the display of property 6, turning 0x0E into 0x0C. The flags of
  // property 7 are 3 in all three modes.
  for (const Mode& m : {Mode{0, 0x0E, 3}, Mode{1, 0x0C, 3}, Mode{2, 0x0E, 3}}) {
    conditions_->ApplyMode(m.mode);
    EXPECT_EQ(condition->GetProperty(6).GetDisplay(), m.startDisplay) << m.mode;
    EXPECT_EQ(condition->GetProperty(7).GetFlags(), m.currentFlags) << m.mode;
  }
  // Applied right after mode 2, so the display has to stay at 0x0E.
  conditions_->ApplyMode(9);  // unknown modes change nothing
  EXPECT_EQ(condition->GetProperty(6).GetDisplay(), 0x0Eu);
}

TEST_F(ServiceNoteConditionTest, ListsCopiesAndEmptyLists) {
  // An empty list is not due, and resetting it returns false because no condition was reset.
  EXPECT_FALSE(conditions_->IsDue(&device_));
  EXPECT_FALSE(conditions_->Reset(&device_, Condition::RESET_START));
  EXPECT_FALSE(conditions_->HasConditions());

  auto first = conditions_->AddIntervalCondition(Condition::INTERVAL_DAYS, CComVariant(3u), 0, 0, 0, 0, 0, 0, false);
  first->SetOptions(Condition::OPTION_FIXED, false);
  // A copy takes over interval, options and value but gets a new name of 26 characters, so both
  // can be found by name in one list.
  auto copy = conditions_->AddCopy(first, false);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy->GetName(), first->GetName());
  EXPECT_EQ(copy->GetName().GetLength(), 26);
  EXPECT_EQ(copy->GetInterval(), Condition::INTERVAL_DAYS);
  EXPECT_EQ(copy->GetOptions(), static_cast<ULONG>(Condition::OPTION_FIXED));
  EXPECT_EQ(CComVariantExt(copy->GetValue()).GetULong(), 3u);
  EXPECT_FALSE(conditions_->AddCopy(nullptr, false));
  EXPECT_EQ(conditions_->GetCount(), 2);
  EXPECT_TRUE(conditions_->GetByName(copy->GetName()));
  EXPECT_FALSE(conditions_->GetByName(nullptr));

  int seen = 0;
  // GetNext takes no argument, so the list object itself remembers the position. Two walks over
  // the same object would disturb each other.
  for (auto c = conditions_->GetFirst(); c; c = conditions_->GetNext()) ++seen;
  EXPECT_EQ(seen, 2);
  // The copy leaves the list and the original stays, so the count goes from 2 to 1.
  EXPECT_TRUE(conditions_->RemoveCondition(copy, false));
  EXPECT_FALSE(conditions_->RemoveCondition(nullptr, false));
  EXPECT_EQ(conditions_->GetCount(), 1);

  // A list node of another class is no list.
  CKeloStorage other = root_.CreateStorage("Other");
  other.SetClass(CKeloStoreDevice::GetClassId());
  // The class check leaves this store without a node, and adding a condition to it gives nothing
  // back.
  CKeloStoreServiceNoteConditions wrong(other);
  EXPECT_FALSE(wrong.HasNode());
  EXPECT_FALSE(wrong.AddCondition(false));
}

}  // namespace
}  // namespace kelo::store_test
