// Facility, configuration and message stores: the stamp of a facility and
// the class checks of all three.
#include <gtest/gtest.h>

#include "store/kelo_store_facility.h"
#include "store/tests/store_test_support.h"

namespace kelo::store::test {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

namespace {

class FacilityTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    node_ = root_.CreateStorage(CKeloStoreFacility::GetStorageName());
    ASSERT_TRUE(node_.SetClass(CKeloStoreFacility::GetClassId()));
  }
  CKeloStorage node_;
};

TEST_F(FacilityTest, TimeStampsAreReadFieldByField) {
  struct Case {
    const char* stamp;  // null: no property
    COleDateTime::DateTimeStatus status;
    int year, month, day, hour, minute, second;
  };
  const Case cases[] = {
      {"20230102130405", COleDateTime::valid, 2023, 1, 2, 13, 4, 5},
      {"20230102130405 and more", COleDateTime::valid, 2023, 1, 2, 13, 4, 5},
      {"2023010213040", COleDateTime::invalid},
      {"20231302130405", COleDateTime::invalid},
      {"2023-01-02 13:04:05", COleDateTime::invalid},
      {"", COleDateTime::null},
      {nullptr, COleDateTime::null},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stamp ? c.stamp : "(none)");
    root_.RemoveStorage(CKeloStoreFacility::GetStorageName());
    CKeloStorage node = root_.CreateStorage(CKeloStoreFacility::GetStorageName());
    ASSERT_TRUE(node.SetClass(CKeloStoreFacility::GetClassId()));
    if (c.stamp) {
      ASSERT_TRUE(node.CreateProperty(5).SetValueString(c.stamp, false, true));
    }
    COleDateTime time = CKeloStoreFacility(node).GetTime();
    EXPECT_EQ(time.GetStatus(), c.status);
    if (c.status == COleDateTime::valid) {
      EXPECT_EQ(time, COleDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second));
    }
  }
  EXPECT_EQ(CKeloStoreFacility().GetTime().GetStatus(), COleDateTime::null);
}

TEST_F(FacilityTest, StampedWithModeTimeAndIdentifier) {
  CKeloStoreFacility facility(node_);
  ASSERT_TRUE(facility.IsValid());
  facility.SetMode(1);
  COleDateTime before = COleDateTime::GetCurrentTime();
  facility.SetTimeNow();
  facility.NewId();
  EXPECT_EQ(facility.GetPropertyNumber(4), 1u);
  CString id = facility.GetId();
  EXPECT_EQ(id.GetLength(), 38);
  EXPECT_EQ(id[0], '{');
  facility.NewId();
  EXPECT_STRNE(facility.GetId(), id);
  COleDateTime stamped = facility.GetTime();
  ASSERT_EQ(stamped.GetStatus(), COleDateTime::valid);
  EXPECT_LE(std::abs(double(stamped - before)) * 86400, 2.0);
}

TEST_F(FacilityTest, ClassesAreCheckedAndTheBaseFillsNothing) {
  EXPECT_FALSE(CKeloStoreFacility().Create());
  CKeloStoreFacility facility(node_);
  EXPECT_FALSE(facility.Create());
  EXPECT_TRUE(CKeloStoreFacility::IsKindOf(node_));
  EXPECT_FALSE(facility.GetStream());
  EXPECT_STREQ(facility.GetText(), "");

  CKeloStorage message = root_.CreateStorage(CKeloStoreMessage::GetStorageName());
  ASSERT_TRUE(message.SetClass(CKeloStoreMessage::GetClassId()));
  EXPECT_TRUE(CKeloStoreMessage(message).IsValid());
  EXPECT_FALSE(CKeloStoreConfig(message).IsValid());
  CKeloStoreFacility wrong(message);
  EXPECT_FALSE(wrong.IsValid());
  EXPECT_STREQ(wrong.GetId(), "");
  wrong.SetMode(1);
  wrong.NewId();
  EXPECT_FALSE(message.GetProperty(4, sofNoCreate).IsValid());
  EXPECT_FALSE(message.GetProperty(6, sofNoCreate).IsValid());
}

}  // namespace
}  // namespace kelo::store::test
